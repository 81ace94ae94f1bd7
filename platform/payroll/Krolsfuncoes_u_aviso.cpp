// Service time and current union of a contract, as the notice-period
// look-ups read them; the checks of a term's end past the database's dates.
#include <cmath>
#include <cstdint>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

namespace Krolsfuncoes_u {

// Counts both end days, so d1 = d2 gives 1 and a d2 one day before d1 gives 0. The floor drops the
// time of day first, otherwise two times on the same days could change the count. An earlier d2 is
// clamped to 0 and never comes out negative.
int CalcularTempoServicoEmDias(int, int, rtl::TDateTime d1, rtl::TDateTime d2) {
  const double dias = std::floor(static_cast<double>(d2)) - std::floor(static_cast<double>(d1)) + 1;
  return dias < 0 ? 0 : static_cast<int>(dias);
}

// The row with the latest DATAINICIAL decides, and 0 stands for a contract without any union row.
int BuscarCodigoSindicatoFuncionarioAtual(int codigoEmpresa, int codigoFuncContr) {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOSIND FROM FUNCSINDICATO WHERE CODIGOEMPRESA = :E AND CODIGOFUNCCONTR = :C "
      "ORDER BY DATAINICIAL DESC",
      Kutildb::TValoresNomeados{{"E", codigoEmpresa}, {"C", codigoFuncContr}}, true, false, 1);
  return ds->IsEmpty() ? 0 : ds->FieldByName("CODIGOSIND").AsInteger();
}

namespace {

// A term's end past the database's dates, naming the contract and the
// stored values it comes from.
rtl::Exception EFimForaDasDatas(int empresa, int contrato, const std::string& prazo, const std::string& valores) {
  // Builds the exception without throwing it: each caller writes the throw itself, after its own
  // range test.
  return rtl::Exception("Empresa " + std::to_string(empresa) + ", contrato " + std::to_string(contrato) + ": " +
                        prazo + " não cabe nas datas do banco de dados (01/01/0001 a 31/12/9999): " + valores + ".");
}

// Whether a day (a date's serial, time dropped) is one the database holds.
bool CabeNasDatas(double dia) {
  // Both limits are inclusive. A time of day on 31/12/9999 would put the value above the upper
  // limit, which is why callers floor the date before adding days.
  return dia >= rtl::EncodeDate(1, 1, 1).Val && dia <= rtl::EncodeDate(9999, 12, 31).Val;
}

}  // namespace

// The admission day counts as day one, hence the minus 1 in the sum. Admitted on 01/03 with 45
// days, the term ends on 14/04; with an extension of 45 more it ends on 29/05. Raises when the
// result leaves the database's dates.
rtl::TDateTime FimPrazo(int empresa, int contrato, rtl::TDateTime admissao, int diasExperiencia, int diasProrrogacao,
                        TPrazoContrato prazo) {
  const bool prorrogacao = prazo == TPrazoContrato::Prorrogacao;
  // Widened to 64 bits before the addition, so two large stored day counts cannot overflow an int
  // and wrap back into the valid range.
  const std::int64_t dias = static_cast<std::int64_t>(diasExperiencia) + (prorrogacao ? diasProrrogacao : 0) - 1;
  const double fim = std::floor(admissao.Val) + static_cast<double>(dias);
  // The range is tested on the plain double, before a date is built from it, so nothing tries to
  // decode an impossible day.
  if (CabeNasDatas(fim)) return rtl::TDateTime(fim);
  std::string valores = "admissão (DATAADM) " + rtl::FormatDateTime("dd/mm/yyyy", admissao) + ", " +
                        std::to_string(diasExperiencia) + " dias de experiência (DIASEXPERIENCIA)";
  // The extension is named only when it entered the sum, so the message lists just the values that
  // produced the end.
  if (prorrogacao) valores += ", " + std::to_string(diasProrrogacao) + " de prorrogação (DIASPRORROGACAO)";
  throw EFimForaDasDatas(empresa, contrato, prorrogacao ? "o fim da prorrogação" : "o fim da experiência", valores);
}

// A null in `campo` is only a hint that the end did not fit. The contract's stored values are read
// again and FimPrazo repeats the sum, purely for the exception it may raise; its result is
// dropped.
void VerificarFimPrazo(Db::TkClientDataSet& ds, std::string_view campo, TPrazoContrato prazo) {
  if (!ds.FieldByName(campo).IsNull()) return;
  const int empresa = ds.FieldByName("CODIGOEMPRESA").AsInteger();
  const int contrato = ds.FieldByName("CODIGOFUNCCONTR").AsInteger();
  auto fc = Kutildb::ExecutarSQL(
      "SELECT DATAADM, DIASEXPERIENCIA, DIASPRORROGACAO FROM FUNCCONTRATO WHERE CODIGOEMPRESA = :E AND "
      "CODIGOFUNCCONTR = :C",
      Kutildb::TValoresNomeados{{"E", empresa}, {"C", contrato}});
  if (fc->IsEmpty()) return;
  const auto& adm = fc->FieldByName("DATAADM");
  const auto& exp = fc->FieldByName("DIASEXPERIENCIA");
  const auto& prorr = fc->FieldByName("DIASPRORROGACAO");
  // A missing input already explains the null end, so there is nothing to report. A null extension
  // matters only for the Prorrogacao term; for the other one it is passed on as 0 and FimPrazo
  // ignores it.
  if (adm.IsNull() || exp.IsNull() || (prazo == TPrazoContrato::Prorrogacao && prorr.IsNull())) return;
  // Raises when the sum passes the dates; an end inside them means the
  // statement's null had another reason.
  FimPrazo(empresa, contrato, adm.AsDateTime(), exp.AsInteger(), prorr.IsNull() ? 0 : prorr.AsInteger(), prazo);
}

// Unlike VerificarFimPrazo, this does not repeat the sum: a null end beside a filled notice date
// is itself taken as an end past the dates. Use it only on a field that has no other cause for
// being null.
void VerificarFimAviso(Db::TkClientDataSet& ds, std::string_view campo) {
  if (!ds.FieldByName(campo).IsNull()) return;
  const auto& aviso = ds.FieldByName("DATAAVPREVIO");
  if (aviso.IsNull()) return;
  throw EFimForaDasDatas(ds.FieldByName("CODIGOEMPRESA").AsInteger(), ds.FieldByName("CODIGOFUNCCONTR").AsInteger(),
                         "o fim do aviso prévio",
                         "aviso (DATAAVPREVIO) " + rtl::FormatDateTime("dd/mm/yyyy", aviso.AsDateTime()) + ", " +
                             ds.FieldByName("DIASAVISOTRAB").AsString() + " dias trabalhados (DIASAVISOTRAB)");
}

// No computed field is inspected here; the end is worked out from the row's own columns. A notice
// date of serial 0 is treated like a null one, as no notice given.
void VerificarFimPeriodoAviso(Db::TkClientDataSet& ds) {
  const auto& aviso = ds.FieldByName("DATAAVPREVIO");
  if (aviso.IsNull() || aviso.AsDateTime().Val == 0) return;
  const auto& inden = ds.FieldByName("DIASAVINDEN");
  const auto& trab = ds.FieldByName("DIASAVISOTRAB");
  const auto& reav = ds.FieldByName("DIASAVREAV");
  // INICIOCONTAGEM = 1 makes the notice day the first day counted, so one day less is added. With
  // 30 days in all from 10/05, the end is 08/06 when it is 1 and 09/06 otherwise. The first cast
  // keeps the whole sum in 64 bits.
  const std::int64_t dias = static_cast<std::int64_t>(inden.AsInteger()) + trab.AsInteger() + reav.AsInteger() -
                            (ds.FieldByName("INICIOCONTAGEM").AsInteger() == 1 ? 1 : 0);
  const double fim = std::floor(aviso.AsDateTime().Val) + static_cast<double>(dias);
  if (CabeNasDatas(fim)) return;
  throw EFimForaDasDatas(ds.FieldByName("CODIGOEMPRESA").AsInteger(), ds.FieldByName("CODIGOFUNCCONTR").AsInteger(),
                         "o fim do período do aviso prévio",
                         "aviso (DATAAVPREVIO) " + rtl::FormatDateTime("dd/mm/yyyy", aviso.AsDateTime()) + ", " +
                             inden.AsString() + " dias indenizados (DIASAVINDEN), " + trab.AsString() +
                             " trabalhados (DIASAVISOTRAB), " + reav.AsString() + " reavidos (DIASAVREAV)");
}

void VerificarRetornoFerias(Db::TkClientDataSet& ds) {
  const auto& fim = ds.FieldByName("DATAFINALFERIAS");
  // FindField is used because this column may be absent from the dataset; FieldByName would raise.
  // An absent column leaves only the end date to be checked.
  const auto* retorno = ds.FindField("DATARETORNOFERIAS");
  if (!fim.IsNull() && (retorno == nullptr || !retorno->IsNull())) return;
  const auto& inicio = ds.FieldByName("DATAINICIALFERIAS");
  const auto& dias = ds.FieldByName("DIASFERIAS");
  if (inicio.IsNull() || dias.IsNull()) return;
  const int empresa = ds.FieldByName("CODIGOEMPRESA").AsInteger();
  const int contrato = ds.FieldByName("CODIGOFUNCCONTR").AsInteger();
  // Reached with a stored end only when the return day is present in the dataset but null.
  if (!fim.IsNull()) {
    // Every stored end but the database's last day has a return day after it.
    if (std::floor(fim.AsDateTime().Val) < rtl::EncodeDate(9999, 12, 31).Val) return;
    throw EFimForaDasDatas(empresa, contrato, "o retorno das férias",
                           "fim das férias (DATAFINALFERIAS) " + rtl::FormatDateTime("dd/mm/yyyy", fim.AsDateTime()));
  }
  // Without a stored end: null only where the start plus the days passes
  // the dates (a null for another reason passes).
  const double calculado =
      std::floor(inicio.AsDateTime().Val) + static_cast<double>(static_cast<std::int64_t>(dias.AsInteger()) - 1);
  // The start day counts as a vacation day: 30 days from 02/12/9999 end exactly on 31/12/9999 and
  // pass, while the same 30 days from 03/12/9999 raise.
  if (CabeNasDatas(calculado)) return;
  throw EFimForaDasDatas(empresa, contrato, "o fim das férias",
                         "início das férias (DATAINICIALFERIAS) " +
                             rtl::FormatDateTime("dd/mm/yyyy", inicio.AsDateTime()) + ", " + dias.AsString() +
                             " dias de férias (DIASFERIAS)");
}

void VerificarJanelaMedias(int empresa, int contrato, rtl::TDateTime fimPeriodo, int meses) {
  // Months counted from January of year 0: the window's first month is the
  // end's month less `meses` at the earliest (one less when the end is not a
  // month's last day).
  const int mesFim = rtl::YearOf(fimPeriodo) * 12 + rtl::MonthOf(fimPeriodo) - 1;
  // January of year 1 is month 12 in this count, the first one the database can hold. An end in
  // June of year 2 is month 29: a window of 17 months reaches 12 and passes, one of 18 reaches 11
  // and raises.
  if (mesFim - meses >= 12) return;
  throw EFimForaDasDatas(empresa, contrato, "a janela de " + std::to_string(meses) + " meses das médias",
                         "fim do período aquisitivo (DATAFINAL) " + rtl::FormatDateTime("dd/mm/yyyy", fimPeriodo));
}

rtl::TDateTime DiaAbono(Db::TkClientDataSet& ds, TDiaAbono dia, std::int64_t dias) {
  // Ties the column the sum starts from to its wording in the messages and to the signed number of
  // days added, so one sum and one pair of errors serve every case.
  struct Forma {
    const char *coluna, *nome, *prazo;
    std::int64_t deslocamento;
  };
  // With 10 days: an allowance starting 21/06 ends on 30/06 (its first day counts, so 9 are
  // added); a vacation starting 01/06 moves to 11/06; a vacation ending 30/06 moves back to 20/06.
  // Any value other than the two tested takes the last form, so a new TDiaAbono member needs its
  // own branch.
  const Forma f = dia == TDiaAbono::FimAbono ? Forma{"DATAABONO", "início do abono", "o fim do abono", dias - 1}
                  : dia == TDiaAbono::InicioFeriasAposAbono
                      ? Forma{"DATAINICIALFERIAS", "início das férias", "o início das férias após o abono", dias}
                      : Forma{"DATAFINALFERIAS", "fim das férias", "o fim das férias antes do abono", -dias};
  const auto& base = ds.FieldByName(f.coluna);
  const int empresa = ds.FieldByName("CODIGOEMPRESA").AsInteger();
  const int contrato = ds.FieldByName("CODIGOFUNCCONTR").AsInteger();
  // A null base date raises instead of being skipped as in the checks above, because this function
  // must return a day.
  if (base.IsNull())
    throw rtl::Exception("Empresa " + std::to_string(empresa) + ", contrato " + std::to_string(contrato) +
                         ": o recibo de férias de " +
                         rtl::FormatDateTime("dd/mm/yyyy", ds.FieldByName("DATAINICIALFERIAS").AsDateTime()) +
                         " tem " + ds.FieldByName("DIASABONO").AsString() + " dias de abono (DIASABONO) sem " +
                         f.nome + " (" + f.coluna + ").");
  const double calculado = std::floor(base.AsDateTime().Val) + static_cast<double>(f.deslocamento);
  if (CabeNasDatas(calculado)) return rtl::TDateTime(calculado);
  throw EFimForaDasDatas(empresa, contrato, f.prazo,
                         f.nome + std::string(" (") + f.coluna + ") " +
                             rtl::FormatDateTime("dd/mm/yyyy", base.AsDateTime()) + ", " +
                             ds.FieldByName("DIASABONO").AsString() + " dias de abono (DIASABONO)");
}

}  // namespace Krolsfuncoes_u
