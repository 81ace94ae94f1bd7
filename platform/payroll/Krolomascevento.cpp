/*
 * Turns an event's reference into its printed text, or gives the picture for it, from two lookups:
 * the company's set-up and the event's kind. Each lookup queries the database the first time a
 * code is asked for and then answers from a map, also when no row was found. Both public calls
 * leave the final text to Krolsfuncoes_u. GetReferEventExMask takes its company from the object,
 * so the company must be set before it is called.
 */
#include "payroll/Krolomascevento.h"

#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"

namespace Krolomascevento {

const TrolOMascEvento::TCfgEmpresa& TrolOMascEvento::Empresa(int codigoEmpresa) {
  auto it = FEmpresas.find(codigoEmpresa);
  if (it != FEmpresas.end()) return it->second;
  // Without a row these defaults are what gets stored, and Mascara then finds no picture and
  // returns an empty string.
  TCfgEmpresa cfg;
  auto ds = Kutildb::ExecutarSQL(
      "select HORACENT, ARRENDCENTHORA, MASCDIAS, MASCPERCENTUAL, MASCNUMERO "
      "from EMPRESAREFEREVENTO where CODIGOEMPRESA = :pCodigoEmpresa",
      rtl::Variant(codigoEmpresa));
  if (!ds->Eof()) {
    cfg.HoraCent = rtl::Trim(ds->FieldByName("HORACENT").AsString());
    cfg.Arredonda = rtl::Trim(ds->FieldByName("ARRENDCENTHORA").AsString()) == "1";
    cfg.Mascaras["1"] = rtl::Trim(ds->FieldByName("MASCDIAS").AsString());
    cfg.Mascaras["3"] = rtl::Trim(ds->FieldByName("MASCPERCENTUAL").AsString());
    cfg.Mascaras["0"] = rtl::Trim(ds->FieldByName("MASCNUMERO").AsString());
  }
  // Inserting into a std::map does not move its other elements, so references handed out earlier
  // stay valid as more companies are read.
  return FEmpresas.emplace(codigoEmpresa, std::move(cfg)).first->second;
}

const std::string& TrolOMascEvento::TipoRefer(int codigoEvento) {
  auto it = FEventos.find(codigoEvento);
  if (it != FEventos.end()) return it->second;
  auto ds = Kutildb::ExecutarSQL("select REFEREVENTO from EVENTO where CODIGOEVENTO = :pCodigoEvento",
                                 rtl::Variant(codigoEvento));
  std::string tipo = ds->Eof() ? std::string() : rtl::Trim(ds->FieldByName("REFEREVENTO").AsString());
  return FEventos.emplace(codigoEvento, std::move(tipo)).first->second;
}

// The company's picture for the kind; hours have none, other kinds take the
// plain-number picture.
std::string TrolOMascEvento::Mascara(const TCfgEmpresa& cfg, const std::string& tipo) const {
  if (tipo == "2") return {};
  auto it = cfg.Mascaras.find(tipo == "1" || tipo == "3" ? tipo : "0");
  return it == cfg.Mascaras.end() ? std::string() : it->second;
}

std::string TrolOMascEvento::GetReferEventEx(int codigoEmpresa, int, int codigoEvento, double referencia,
                                             bool) {
  const TCfgEmpresa& cfg = Empresa(codigoEmpresa);
  const std::string& tipo = TipoRefer(codigoEvento);
  return Krolsfuncoes_u::FormatarReferencia(tipo, referencia, cfg.HoraCent, cfg.Arredonda, Mascara(cfg, tipo));
}

std::string TrolOMascEvento::GetReferEventExMask(int, int codigoEvento, double, bool) {
  const TCfgEmpresa& cfg = Empresa(FCodigoEmpresa);
  const std::string& tipo = TipoRefer(codigoEvento);
  return Krolsfuncoes_u::MascaraReferencia(tipo, Mascara(cfg, tipo));
}

}  // namespace Krolomascevento
