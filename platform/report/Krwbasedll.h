#pragma once
// Krwbasedll: TkrwBaseDll, the base class of every report class, and the
// class descriptor (TkrwBaseDllClass) a plug-in registers and the host creates
// report objects from.
//
// Virtual operations in slot order: Versao, CriarListaSectionsParaZebrar,
// CriarListaSectionsTrocaCor, RepInterno, Create, ImprimirInterno,
// DoParamChange, DoParamEnter, DoParamExit, DoZebradoBeforeSection,
// DepoisConfigurar, AntesConfigurar. Create is the constructor: the class
// descriptor's Create(ARep) is the virtual constructor, and a report class's
// constructor runs the base's first, as an override of Create calls the
// inherited one first.
//
// Striping: the base stripes the sections CriarListaSectionsParaZebrar gives
// (asked once, at the first print): each print of one of them alternates the
// section's background white / light grey ($FFFFFF, $F0F0F0), starting white.
//
// The base does nothing observable in the parameter events and the two
// configuration hooks (reports that skip the inherited call behave the same).
// Its destructor takes off every handler the object installed on the host's
// report (section events, before-open, panel hooks), so the host never calls
// a freed object, whether or not the report class removed them itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/Kfracontrole.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "rtl/Variant.h"

namespace Db {
class TkClientDataSet;
}
namespace Kutilform {
class TkDMReport;
}
namespace Kdmpower_u {
class TkDMPower;
}

namespace Krwbasedll {

class TkrwBaseDll;

// The class descriptor ("class of TkrwBaseDll").
struct TkrwBaseDllClass {
  std::string ClassName;
  std::unique_ptr<TkrwBaseDll> (*Criar)(Krwclass::TkrwReport* ARep) = nullptr;
  std::unique_ptr<TkrwBaseDll> Create(Krwclass::TkrwReport* ARep) const { return Criar(ARep); }
};

template <class T>
const TkrwBaseDllClass& ClassOf(const char* className) {
  static const TkrwBaseDllClass cls{className, [](Krwclass::TkrwReport* rep) -> std::unique_ptr<TkrwBaseDll> {
                                      return std::make_unique<T>(rep);
                                    }};
  return cls;
}

class TkrwBaseDll {
 public:
  explicit TkrwBaseDll(Krwclass::TkrwReport* ARep);
  virtual ~TkrwBaseDll();
  TkrwBaseDll(const TkrwBaseDll&) = delete;
  TkrwBaseDll& operator=(const TkrwBaseDll&) = delete;

  // ---- virtual operations, in slot order
  virtual std::string Versao() = 0;
  virtual std::vector<int> CriarListaSectionsParaZebrar();
  virtual std::vector<int> CriarListaSectionsTrocaCor();
  // Runs a report data module's definition into this report's output.
  virtual void RepInterno(Kutilform::TkDMReport* modulo);
  virtual void ImprimirInterno() = 0;
  virtual void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam);
  virtual void DoParamEnter(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam);
  virtual void DoParamExit(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam);
  virtual void DoZebradoBeforeSection(Krwclass::TkrwReport* Sender, int Section);
  virtual void DepoisConfigurar(Kfracontrole::TkPainel* AParent);
  virtual void AntesConfigurar(Kfracontrole::TkPainel* AParent);

  // ---- helpers
  Krwclass::TkrwReport* Rep() const { return FRep; }
  Db::TkClientDataSet* DataSetPrincipal() const;
  // The report object's dataset. Decision: it is the main dataset itself, so
  // a report reading both sees one row at one position; a main query serving
  // both carries the columns of both.
  Db::TkClientDataSet* DataSetRelatorio() const { return DataSetPrincipal(); }
  Kpqclass::TkpqPowerParam& GetParams() const { return FRep->GetParams(); }
  // A parameter's or variable's text.
  std::string RepParam(std::string_view name) const;
  // Sets a variable (text, integer, double, date ...); answers the text it
  // had before.
  std::string RepParam(std::string_view name, const rtl::Variant& value);
  bool RepPrintSection(int number) { return FRep->RepPrintSection(number); }
  // The rows section `number` takes with the texts its memos show now: its
  // height, or more where a memo wraps below it.
  int LinhasSecao(int number) const;
  // Prints section `number` grown, for this print only, to LinhasSecao rows,
  // so that the bands after it start below its memos' last row.
  bool RepPrintSectionCrescida(int number);
  bool RepPrintLabel() { return FRep->RepPrintLabel(); }
  void RepObjCaption(std::string_view obj, std::string text) { FRep->RepObjCaption(obj, std::move(text)); }
  void RepObjProperty(std::string_view obj, std::string_view property, const rtl::Variant& value) {
    FRep->RepObjProperty(obj, property, value);
  }
  rtl::Variant RepObjProperty(std::string_view obj, std::string_view property) const {
    return FRep->RepObjProperty(obj, property);
  }
  void RepEndOfPage(bool end) { FRep->RepEndOfPage(end); }
  bool RepShowProgress(int done, int total) { return FRep->CSLShowProgress(done, total); }
  // The host's data module, its progress frame reporting to this report.
  Kdmpower_u::TkDMPower& GetDMPower() const;

  // Fonts of the caption objects (labels) of a section: the size of the
  // first one (Null when the section has none), and setters for all of them.
  rtl::Variant PegarTamanhoFonteObjCaptionDaSection(int section) const;
  void AjustaTamanhoFonteObjCaptionDaSection(int section, int size);
  void AjustaFonteObjCaptionDaSection(int section, bool bold, bool italic);

 private:
  // Every report class compiles against this header: the base's own state
  // lives in its source (TEstadoBase), so that changing it rebuilds the base
  // alone, not every plug-in.
  struct TEstadoBase;
  Krwclass::TkrwReport* FRep;
  std::unique_ptr<TEstadoBase> FEstadoBase;
};

}  // namespace Krwbasedll
