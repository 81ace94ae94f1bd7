/*
 * Turns the JSON text of a report into a krw::ReportDefinition, or throws a DefinitionError at the
 * first fault found. ReadDefinitionFile loads the bytes and calls ParseDefinition, which parses
 * them and hands the root to a Reader, whose Definition method walks the tree with small typed
 * helpers. Those helpers write a field when its key is present, so the defaults of the definition
 * types stand for omitted keys. Order matters: the page comes before the sections measured against
 * it, and references between queries, parameters and sections are checked once both sides are
 * read.
 */
#include "DefinitionReader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "PluginLoader.h"

namespace krwhost {
namespace {

using nlohmann::json;

// Compares names without regard to case. The size test comes first because std::equal takes only
// the start of b and would run past a shorter one. The casts matter for UTF-8 bytes: where char is
// signed they are negative, and std::tolower is undefined for such values.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Holds just the source name for messages, so nothing carries over from one value to the next. Its
// checks leave through Fail; a helper that returns has accepted its value.
class Reader {
 public:
  explicit Reader(const std::string& source) : source_(source) {}

  // Joins source, path and reason into one message, such as "t.json: page.lines: out of range
  // (0)"; an empty path prints as (top). Being noreturn, it lets callers use the value right after
  // the check without an else branch.
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw DefinitionError(source_ + ": " + (path.empty() ? std::string("(top)") : path) + ": " + what);
  }

  // Comes before the other reads of an object. The type test is needed there, since find() on a
  // JSON array or number reports the key as absent and the defaults would be taken silently.
  void Keys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) const {
    if (!obj.is_object()) Fail(path, "expected an object");
    for (const auto& [key, value] : obj.items()) {
      bool known = false;
      for (const char* a : allowed) known = known || key == a;
      if (!known) Fail(Join(path, key), "unknown key");
    }
  }

  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }
  static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

  // An absent key leaves out untouched. A present null is no string and is refused, not taken as
  // absent. Empty text passes unless the key is required.
  void Text(const json& obj, const std::string& path, const char* key, std::string& out,
            bool required = false) const {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(Join(path, key), "missing");
      return;
    }
    if (!it->is_string()) Fail(Join(path, key), "expected a string");
    out = it->get<std::string>();
    if (required && out.empty()) Fail(Join(path, key), "must not be empty");
  }

  void Int(const json& obj, const std::string& path, const char* key, int& out, int min,
           bool required = false) const {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(Join(path, key), "missing");
      return;
    }
    // A number written 1.0 is a float to the library and is refused, as is the string "66".
    if (!it->is_number_integer()) Fail(Join(path, key), "expected an integer");
    // Compared as 64 bits before narrowing, so 5000000000 is refused as out of range instead of
    // being cut down to some int that might pass.
    const auto v = it->get<int64_t>();
    if (v < min || v > 1'000'000) Fail(Join(path, key), "out of range (" + std::to_string(v) + ")");
    out = static_cast<int>(v);
  }

  void Bool(const json& obj, const std::string& path, const char* key, bool& out) const {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_boolean()) Fail(Join(path, key), "expected true or false");
    out = it->get<bool>();
  }

  // Tests the value a field holds after reading, so for an omitted key it is the default that is
  // tested. Empty text passes only where the list contains ""; selection and document are
  // therefore tested for empty first.
  void OneOf(const std::string& path, const std::string& value, std::initializer_list<const char*> allowed) const {
    std::string list;
    for (const char* a : allowed) {
      if (value == a) return;
      list += list.empty() ? "" : ", ";
      list += a;
    }
    Fail(path, "\"" + value + "\" is not one of " + list);
  }

  // Returns a reference, either into obj or to one shared empty array, so an absent key makes the
  // caller's loop run zero times. The result must not outlive the parsed document.
  const json& Array(const json& obj, const std::string& path, const char* key) const {
    static const json empty = json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_array()) Fail(Join(path, key), "expected an array");
    return *it;
  }

  krw::ParamDef Param(const json& j, const std::string& path) const {
    Keys(j, path, {"name", "type", "default", "caption", "visible", "control", "choices", "min", "max", "selection",
                   "maxLength", "document", "handleOf", "heading"});
    krw::ParamDef p;
    Text(j, path, "name", p.Name, true);
    if (p.Name.size() > 128) Fail(Join(path, "name"), "longer than 128 characters");
    Text(j, path, "type", p.Type);
    OneOf(Join(path, "type"), p.Type, {"string", "integer", "float", "date", "boolean"});
    Text(j, path, "default", p.Default);
    Text(j, path, "caption", p.Caption);
    Bool(j, path, "visible", p.Visible);
    Bool(j, path, "heading", p.Heading);
    Text(j, path, "control", p.Control);
    OneOf(Join(path, "control"), p.Control, {"edit", "combo", "linkedit", "checklist"});
    // The bounds are read without Int, so they may be negative or above its million. The second
    // letter picks the field: the 'i' of min gives Min, the 'a' of max gives Max.
    for (const char* bound : {"min", "max"}) {
      auto it = j.find(bound);
      if (it == j.end()) continue;
      if (p.Type != "integer") Fail(Join(path, bound), "only integer parameters take a range");
      if (!it->is_number_integer()) Fail(Join(path, bound), "expected an integer");
      (bound[1] == 'i' ? p.Min : p.Max) = it->get<long long>();
    }
    if (p.Min && p.Max && *p.Min > *p.Max) Fail(Join(path, "min"), "greater than max");
    std::string selection;
    Text(j, path, "selection", selection);
    if (!selection.empty()) {
      OneOf(Join(path, "selection"), selection, {"numbers", "texts"});
      // These are the numbers a query filter uses for its type, which lets Definition compare the
      // two directly; 0 means no selection.
      p.Selection = selection == "numbers" ? 1 : 2;
    }
    Int(j, path, "maxLength", p.MaxLength, 1);
    Text(j, path, "document", p.Document);
    if (!p.Document.empty()) OneOf(Join(path, "document"), p.Document, {"cpf", "cnpj", "pis"});
    const bool text = p.Type == "string";
    // 0 can mean no maxLength here because the read above accepts 1 and up. A filter can still
    // turn a string parameter into a selection later, in Definition.
    if (!text && (p.Selection != 0 || p.MaxLength != 0 || !p.Document.empty()))
      Fail(path, "only string parameters take a selection, a maxLength or a document");
    if (!p.Document.empty() && p.Selection != 0) Fail(Join(path, "document"), "a selection is no document");
    Text(j, path, "handleOf", p.HandleOf);
    if (!p.HandleOf.empty() && p.Type != "integer") Fail(Join(path, "handleOf"), "only integer parameters take a handle");
    const json& choices = Array(j, path, "choices");
    for (size_t i = 0; i < choices.size(); ++i) {
      const std::string cp = Index(Join(path, "choices"), i);
      Keys(choices[i], cp, {"value", "caption"});
      std::string value, caption;
      Text(choices[i], cp, "value", value, true);
      Text(choices[i], cp, "caption", caption);
      p.Choices.emplace_back(value, caption);
    }
    return p;
  }

  krw::ObjectDef Object(const json& j, const std::string& path, int sectionHeight) const {
    Keys(j, path,
         {"name", "kind", "line", "column", "width", "text", "format", "alignment", "bold", "italic", "visible"});
    krw::ObjectDef o;
    Text(j, path, "name", o.Name, true);
    Text(j, path, "kind", o.Kind);
    OneOf(Join(path, "kind"), o.Kind, {"label", "field", "image", "memo", "richtext", "line"});
    Int(j, path, "line", o.Line, 0);
    if (o.Line >= sectionHeight) {
      Fail(Join(path, "line"), "line " + std::to_string(o.Line) + " is outside a section of height " +
                                   std::to_string(sectionHeight));
    }
    Int(j, path, "column", o.Column, 0);
    Int(j, path, "width", o.Width, 0);
    Text(j, path, "text", o.Text);
    Text(j, path, "format", o.Format);
    Text(j, path, "alignment", o.Alignment);
    OneOf(Join(path, "alignment"), o.Alignment, {"left", "right", "center"});
    Bool(j, path, "bold", o.Bold);
    Bool(j, path, "italic", o.Italic);
    Bool(j, path, "visible", o.Visible);
    return o;
  }

  krw::ReportDefinition Definition(const json& root) const {
    Keys(root, "",
         {"name", "title", "plugin", "page", "queries", "params", "variables", "sections", "labelSheet",
          "scripts"});
    krw::ReportDefinition d;
    Text(root, "", "name", d.Name, true);
    Text(root, "", "title", d.Title);
    Text(root, "", "plugin", d.Plugin);
    // An empty name passes as no plugin given; one with a path in it, such as "../lib/krolORX", is
    // refused.
    if (!d.Plugin.empty() && !IsValidDeliverableName(d.Plugin))
      Fail("plugin", "not a deliverable name: \"" + d.Plugin + "\"");
    if (auto it = root.find("page"); it != root.end()) {
      Keys(*it, "page", {"lines", "columns"});
      Int(*it, "page", "lines", d.PageLines, 1);
      Int(*it, "page", "columns", d.PageColumns, 1);
    }

    const json& queries = Array(root, "", "queries");
    for (size_t i = 0; i < queries.size(); ++i) {
      const std::string qp = Index("queries", i);
      Keys(queries[i], qp, {"name", "sql", "filters", "labels"});
      krw::QueryDef q;
      Text(queries[i], qp, "name", q.Name);
      Text(queries[i], qp, "sql", q.Sql, true);
      if (queries[i].contains("filters")) {
        const json& filters = Array(queries[i], qp, "filters");
        for (size_t k = 0; k < filters.size(); ++k) {
          const std::string fp = qp + "." + Index("filters", k);
          Keys(filters[k], fp, {"param", "column", "type"});
          krw::QueryFilter f;
          Text(filters[k], fp, "param", f.Param, true);
          Text(filters[k], fp, "column", f.Column, true);
          Int(filters[k], fp, "type", f.Type, 1);
          if (f.Type != 1 && f.Type != 2) Fail(fp + ".type", "expected 1 (numbers) or 2 (texts)");
          q.Filters.push_back(std::move(f));
        }
        // With at least one filter the SQL must contain the marker text; an empty filters array
        // asks for nothing.
        if (!q.Filters.empty() && q.Sql.find(krw::kMarcadorFiltros) == std::string::npos)
          Fail(qp + ".sql", std::string("filters need the marker ") + krw::kMarcadorFiltros);
      }
      if (auto lb = queries[i].find("labels"); lb != queries[i].end()) {
        if (!lb->is_object()) Fail(qp + ".labels", "expected an object of column: label");
        // The library keeps object keys sorted, so labels arrive in order of column name and not
        // in file order.
        for (const auto& [col, label] : lb->items()) {
          if (!label.is_string()) Fail(qp + ".labels." + col, "expected a text");
          q.Labels.emplace_back(col, label.get<std::string>());
        }
      }
      d.Queries.push_back(std::move(q));
    }

    // Parameters and variables share one name space, looked up without regard
    // to case: two entries that differ only in case would shadow each other.
    std::set<std::string> names;
    const json& params = Array(root, "", "params");
    for (size_t i = 0; i < params.size(); ++i) {
      d.Params.push_back(Param(params[i], Index("params", i)));
      Claim(names, d.Params.back().Name, Index("params", i) + ".name");
    }
    const json& variables = Array(root, "", "variables");
    for (size_t i = 0; i < variables.size(); ++i) {
      const std::string vp = Index("variables", i);
      if (!variables[i].is_string() || variables[i].get<std::string>().empty()) {
        Fail(vp, "expected a non-empty string");
      }
      d.Variables.push_back(variables[i].get<std::string>());
      if (d.Variables.back().size() > 128) Fail(vp, "longer than 128 characters");
      Claim(names, d.Variables.back(), vp);
    }
    // Needs the complete parameter list, since a filter may name a parameter declared anywhere in
    // the file.
    for (size_t i = 0; i < d.Queries.size(); ++i) {
      for (size_t k = 0; k < d.Queries[i].Filters.size(); ++k) {
        const auto& f = d.Queries[i].Filters[k];
        const bool declared = std::any_of(d.Params.begin(), d.Params.end(),
                                          [&](const krw::ParamDef& p) { return SameName(p.Name, f.Param); });
        if (!declared) Fail(Index("queries", i) + "." + Index("filters", k) + ".param", "no parameter " + f.Param);
        // The filter makes its parameter a selection of the filter's type.
        for (auto& p : d.Params) {
          if (!SameName(p.Name, f.Param)) continue;
          // A parameter with no selection yet takes the filter's type. If a first filter of type 2
          // made it 2, a second filter of type 1 on the same parameter is refused, as 2 differs
          // from 1.
          if (p.Type != "string" || (p.Selection != 0 && p.Selection != f.Type) || !p.Document.empty())
            Fail(Index("queries", i) + "." + Index("filters", k) + ".param",
                 "parameter " + p.Name + " is not a selection of this filter's type");
          p.Selection = f.Type;
        }
      }
    }

    // A handle names a query, matched without regard to case; a parameter without one is skipped.
    for (size_t i = 0; i < d.Params.size(); ++i) {
      const auto& h = d.Params[i].HandleOf;
      if (h.empty()) continue;
      const bool found = std::any_of(d.Queries.begin(), d.Queries.end(),
                                     [&](const krw::QueryDef& q) { return SameName(q.Name, h); });
      if (!found) Fail(Index("params", i) + ".handleOf", "no query " + h);
    }

    std::set<int> numbers;
    const json& sections = Array(root, "", "sections");
    for (size_t i = 0; i < sections.size(); ++i) {
      const std::string sp = Index("sections", i);
      Keys(sections[i], sp, {"number", "height", "role", "key", "objects"});
      krw::SectionDef s;
      Int(sections[i], sp, "number", s.Number, 0, true);
      // The set both finds duplicates and later answers whether the label sheet's section exists.
      if (!numbers.insert(s.Number).second) Fail(sp + ".number", "duplicate section " + std::to_string(s.Number));
      Int(sections[i], sp, "height", s.Height, 1);
      if (s.Height > d.PageLines) Fail(sp + ".height", "taller than the page");
      Text(sections[i], sp, "role", s.Role);
      OneOf(sp + ".role", s.Role, {"", "header", "footer", "group"});
      Text(sections[i], sp, "key", s.Key);
      if (s.Role == "group" && s.Key.empty()) Fail(sp + ".key", "a group section needs a key");
      if (s.Role != "group" && !s.Key.empty()) Fail(sp + ".key", "only a group section has a key");
      const json& objects = Array(sections[i], sp, "objects");
      for (size_t k = 0; k < objects.size(); ++k) {
        s.Objects.push_back(Object(objects[k], Index(sp + ".objects", k), s.Height));
      }
      d.Sections.push_back(std::move(s));
    }
    if (auto it = root.find("labelSheet"); it != root.end()) {
      krw::LabelSheetDef& l = d.Labels;
      Keys(*it, "labelSheet", {"section", "across", "down", "width", "height", "gapColumns", "gapLines"});
      Int(*it, "labelSheet", "section", l.Section, 0, true);
      Int(*it, "labelSheet", "across", l.Across, 1);
      Int(*it, "labelSheet", "down", l.Down, 0);
      Int(*it, "labelSheet", "width", l.Width, 1, true);
      Int(*it, "labelSheet", "height", l.Height, 1, true);
      Int(*it, "labelSheet", "gapColumns", l.GapColumns, 0);
      Int(*it, "labelSheet", "gapLines", l.GapLines, 0);
      if (!numbers.count(l.Section)) Fail("labelSheet.section", "no section " + std::to_string(l.Section));
      if (l.Height > d.PageLines) Fail("labelSheet.height", "taller than the page");
    }
    // Script functions are called by name without regard to case, like
    // parameters: two entries differing only in case would be one function.
    std::set<std::string> scriptNames;
    const json& scripts = Array(root, "", "scripts");
    for (size_t i = 0; i < scripts.size(); ++i) {
      const std::string sp = Index("scripts", i);
      if (!scripts[i].is_string() || scripts[i].get<std::string>().empty()) Fail(sp, "expected a non-empty string");
      d.Scripts.push_back(scripts[i].get<std::string>());
      // A separate set, so a script may bear the name of a parameter or variable.
      Claim(scriptNames, d.Scripts.back(), sp);
    }
    return d;
  }

 private:
  // Enters a name into a name space looked up without regard to case; a
  // name already there is a duplicate.
  void Claim(std::set<std::string>& space, const std::string& name, const std::string& path) const {
    // Folds A to Z only and keeps other bytes, so the result does not depend on the locale: "pA"
    // and "PA" both become "pa", while accented letters that differ in case stay distinct.
    std::string key;
    for (char c : name) key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    if (!space.insert(key).second) Fail(path, "duplicate name \"" + name + "\"");
  }

  std::string source_;
};

}  // namespace

// Faults of syntax and of content both leave as DefinitionError, so callers need one handler for a
// bad definition.
krw::ReportDefinition ParseDefinition(std::string_view text, const std::string& source) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // The library's text reads "[json.exception.parse_error.101] parse error at line 3, ...".
    std::string what = e.what();
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    throw DefinitionError(source + ": malformed JSON: " + what);
  }
  return Reader(source).Definition(root);
}

// Binary mode passes the bytes on unchanged. An empty file opens without error and is then refused
// by the parser as malformed JSON.
krw::ReportDefinition ReadDefinitionFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DefinitionError(path + ": report definition not found or not readable");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DefinitionError(path + ": read error");
  return ParseDefinition(text.str(), path);
}

}  // namespace krwhost
