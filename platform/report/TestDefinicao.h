/*
 * Fills the parameter, object and section structures of a report definition from a few arguments,
 * leaving every field not passed in at the structure's own default.
 */
#pragma once
// Small report definitions built in code for the engine's tests.
#include <string>
#include <utility>
#include <vector>

#include "report/Definition.h"

namespace krwteste {

inline krw::ParamDef Parametro(std::string name, std::string type = "string", std::string def = {},
                               std::string control = "edit") {
  krw::ParamDef p;
  p.Name = std::move(name);
  p.Type = std::move(type);
  p.Default = std::move(def);
  p.Control = std::move(control);
  return p;
}

inline krw::ObjectDef Objeto(std::string name, std::string text, std::string kind = "label") {
  krw::ObjectDef o;
  o.Name = std::move(name);
  o.Text = std::move(text);
  o.Kind = std::move(kind);
  return o;
}

// The objects are taken by value and moved in, so calls nest: Secao(1, 2, "", {Objeto("a", "b")})
// gives section 1 of height 2 with one label.
inline krw::SectionDef Secao(int number, int height, std::string role = {}, std::vector<krw::ObjectDef> objs = {}) {
  krw::SectionDef s;
  s.Number = number;
  s.Height = height;
  s.Role = std::move(role);
  s.Objects = std::move(objs);
  return s;
}

}  // namespace krwteste
