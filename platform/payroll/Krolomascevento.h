#pragma once
// TrolOMascEvento: the reference text of an event line by the event's
// reference kind (EVENTO.REFEREVENTO) and the company's reference set-up
// (EMPRESAREFEREVENTO: hour format, rounding of centesimal hours and the
// pictures of days, percentages and plain numbers). A report makes one and asks it for every line; events and
// companies are read once and kept.
//
// Decisions:
// - A company without a set-up row writes hours as hh:mm, without rounding,
//   and the other kinds with the default pictures of FormatarReferencia.
// - An event that is not registered has no kind: its reference prints as a
//   plain number.
// - The contract and the trailing flag of GetReferEventEx and
//   GetReferEventExMask belong to the callers' argument lists and do not
//   change the text: the set-up is the company's.
// - GetReferEventExMask answers "1" for an hour reference (the hour text) and
//   otherwise the picture that GetReferEventEx would apply.
#include <map>
#include <string>
#include <string_view>

namespace Krolomascevento {

class TrolOMascEvento {
 public:
  TrolOMascEvento() = default;

  // The company used by GetReferEventExMask (and by GetReferEventEx callers
  // that pass no company of their own).
  void SetCodigoEmpresa(int codigoEmpresa) { FCodigoEmpresa = codigoEmpresa; }
  void SetarCodigoEmpresa(int codigoEmpresa) { FCodigoEmpresa = codigoEmpresa; }
  int CodigoEmpresa() const { return FCodigoEmpresa; }

  std::string GetReferEventEx(int codigoEmpresa, int codigoFuncContr, int codigoEvento, double referencia,
                              bool flag = true);
  std::string GetReferEventExMask(int codigoFuncContr, int codigoEvento, double referencia = 0,
                                  bool flag = true);

 private:
  struct TCfgEmpresa {
    std::string HoraCent = "0";
    bool Arredonda = false;
    std::map<std::string, std::string> Mascaras;  // by reference kind
  };
  const TCfgEmpresa& Empresa(int codigoEmpresa);
  const std::string& TipoRefer(int codigoEvento);
  std::string Mascara(const TCfgEmpresa& cfg, const std::string& tipo) const;

  int FCodigoEmpresa = 0;
  std::map<int, TCfgEmpresa> FEmpresas;
  std::map<int, std::string> FEventos;
};

}  // namespace Krolomascevento
