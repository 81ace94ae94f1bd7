/*
 * Writes the fixed-width worker file of a competence and prints its verification listing. GenSefip
 * packs its arguments into a struct, shows it to the observer if one is set, and passes it to
 * Gerar, which does the work. Gerar runs one query ordered by company and contract, and in a
 * single pass prints the listing and fills two buffers, one of company records and one of worker
 * records. The file is put together and written after the listing, so an exception in the query or
 * the printing leaves no new file.
 */
#include "payroll/Krolosefip_u.h"

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Krolosefip_u {

namespace {

// A static inside a function is built on first use, so an observer can be set even while other
// static objects are still being initialised.
TObservadorSefip& Observador() {
  static TObservadorSefip o;
  return o;
}

const size_t kLargura = 120;

// The result has exactly largura characters, so the fields after it keep their positions: 42 in 6
// gives 000042, while 1234567 in 6 keeps its last digits, 234567. The sign is not written.
std::string Numero(long long v, size_t largura) {
  std::string t = std::to_string(v < 0 ? -v : v);
  if (t.size() > largura) t = t.substr(t.size() - largura);
  return std::string(largura - t.size(), '0') + t;
}

std::string Texto(std::string_view v, size_t largura) {
  // A byte-positional reader takes the file: accented letters lose their
  // accents and any other character outside ASCII becomes a blank, so every
  // character is one byte.
  std::string t;
  for (const unsigned char c : Kutil::LimparAcentuacao(rtl::Trim(v))) {
    // In UTF-8 a character outside ASCII is a lead byte followed by bytes of the form 10xxxxxx.
    // The lead byte gives the blank and the others are dropped, so the three bytes of a euro sign
    // become one blank.
    if (c < 0x80)
      t += static_cast<char>(c);
    else if ((c & 0xC0) != 0x80)
      t += ' ';
  }
  // Trimmed again because a replaced character at the start would leave a blank there and push the
  // text to the right.
  t = rtl::Trim(t);
  if (t.size() > largura) t.resize(largura);
  return t + std::string(largura - t.size(), ' ');
}

std::string Linha(std::string registro) {
  // The fields are ASCII (Numero, Texto): bytes and characters agree.
  registro.resize(kLargura, ' ');
  return registro + "\r\n";
}

// Rounds instead of truncating: 19.99 * 100 is slightly below 1999 in a double, and a plain cast
// would lose a cent.
long long Centavos(double v) { return std::llround(v * 100); }

std::string Dinheiro(double v) { return rtl::FormatFloat("#,##0.00", v); }

std::string Filtro(const char* coluna, const std::string& selecao) {
  // A blank selection adds no condition, so it selects everything.
  if (rtl::Trim(selecao).empty()) return {};
  return Kutilinclusao::FilterInterval(std::vector<std::string>{coluna}, selecao, std::vector<int>{1}, true, 0);
}

}  // namespace

void SetObservadorSefip(TObservadorSefip observador) { Observador() = std::move(observador); }

int TrolOSefip::GenSefip(const std::string& empresas, const std::string& estabs, int codigoOutEmp,
                         const std::string& contratos, const std::string& terceiros, const std::string& arg6,
                         int arg7, int arg8, int arg9, int tipoArq, int codigoImposto, int variacaoImposto,
                         int tipoGPS, bool arg14, rtl::TDateTime arg15, rtl::TDateTime arg16, rtl::TDateTime arg17,
                         rtl::TDateTime compet, int codigoGrupoProc, bool separado, int codigoFPAS, int arg22,
                         int arg23, intptr_t relatorio, int modalidade, const std::string& arg26, int arg27,
                         int arg28, int arg29, int controleBaixas, int codigoPerCalcAgrupador,
                         rtl::TDateTime competIni, rtl::TDateTime competFim, int arg34, bool arg35) {
  // The struct is filled by position, so this order must match its declaration. Many neighbours
  // share a type, and two of them swapped would still compile.
  TArgumentosSefip a{empresas, estabs, codigoOutEmp, contratos, terceiros, arg6,     arg7,     arg8,
                     arg9,     tipoArq, codigoImposto, variacaoImposto, tipoGPS, arg14, arg15, arg16,
                     arg17,    compet, codigoGrupoProc, separado, codigoFPAS, arg22, arg23, relatorio,
                     modalidade, arg26, arg27, arg28, arg29, controleBaixas, codigoPerCalcAgrupador, competIni,
                     competFim, arg34, arg35};
  if (Observador()) Observador()(a);
  return Gerar(a);
}

int TrolOSefip::Gerar(const TArgumentosSefip& a) {
  // The selections are read before anything else: a text that is not a
  // selection stops the call before a file or a line is written.
  std::string filtros = Filtro("F.CODIGOEMPRESA", a.Empresas) + Filtro("FL.CODIGOESTAB", a.Estabs) +
                        Filtro("F.CODIGOFUNCCONTR", a.Contratos);
  (void)Filtro("T.CODIGOTERC", a.Terceiros);
  Krwclass::TkrwReport* rep = Krwclass::TkrwReport::FromHandle(a.Relatorio);
  if (rep == nullptr) throw rtl::Exception("O relatório da conferência do SEFIP não está ativo.");

  // Any day of the month will do as Compet: 17 May gives 1 May, and periods are matched by
  // equality with that first day.
  const rtl::TDateTime inicio = rtl::StartOfTheMonth(a.Compet);
  const rtl::TDateTime fim = rtl::EndOfTheMonth(a.Compet);
  // GPS is joined with LEFT JOIN, so this condition also drops companies without a GPS row; with
  // code 0 they stay in.
  if (a.CodigoFPAS > 0) filtros += " AND G.CODIGOFPAS = " + std::to_string(a.CodigoFPAS);
  // The inner query adds up a contract's tax rows before the joins, so a monthly and a vacation
  // period give one worker row. The MAX subqueries pick the GPS setting and the workplace in
  // force; without them each older row would repeat the worker and count his pay again.
  const std::string sql =
      "SELECT F.CODIGOEMPRESA, E.NOMEEMPRESA, E.INSCRFEDERAL, G.CODIGOFPAS, F.CODIGOFUNCCONTR, F.NOMEFUNC, P.PIS, "
      "B.REMUNERACAO, B.FGTS "
      "FROM (SELECT I.CODIGOEMPRESA, I.CODIGOFUNCCONTR, SUM(I.BASEINSSEMP) AS REMUNERACAO, "
      "SUM(I.VALORFGTSNORM) AS FGTS FROM IMPOSTOCALCULO I JOIN PERIODOCALCULO PC ON PC.CODIGOEMPRESA = "
      "I.CODIGOEMPRESA AND PC.CODIGOPERCALCULO = I.CODIGOPERCALCULO WHERE PC.COMPET = :pInicio "
      "AND PC.CODIGOTIPOCALC NOT IN (21, 23) GROUP BY I.CODIGOEMPRESA, I.CODIGOFUNCCONTR "
      "HAVING SUM(I.BASEINSSEMP) > 0 OR SUM(I.BASEFGTSNORM) > 0) B "
      "JOIN FUNCCONTRATO F ON F.CODIGOEMPRESA = B.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = B.CODIGOFUNCCONTR "
      "JOIN EMPRESA E ON E.CODIGOEMPRESA = F.CODIGOEMPRESA "
      "LEFT JOIN FUNCIONARIO P ON P.CODIGOFUNC = F.CODIGOFUNC "
      "LEFT JOIN GPS G ON G.CODIGOEMPRESA = F.CODIGOEMPRESA AND G.CODIGOTABGPS = 1 AND G.DATAINICIAL = "
      "(SELECT MAX(G1.DATAINICIAL) FROM GPS G1 WHERE G1.CODIGOEMPRESA = F.CODIGOEMPRESA AND G1.CODIGOTABGPS = 1 "
      "AND G1.DATAINICIAL <= :pInicio) "
      "LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = F.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR "
      "AND FL.DATATRANSF = (SELECT MAX(FL2.DATATRANSF) FROM FUNCLOCAL FL2 WHERE FL2.CODIGOEMPRESA = "
      "F.CODIGOEMPRESA AND FL2.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR AND FL2.DATATRANSF <= :pFim) "
      "WHERE F.DATAADM <= :pFim AND (F.DATADEM IS NULL OR F.DATADEM >= :pInicio)" +
      filtros + " ORDER BY F.CODIGOEMPRESA, F.CODIGOFUNCCONTR";
  auto ds = Kutildb::ExecutarSQL(
      sql, Kutildb::TValoresNomeados{{"pInicio", rtl::Variant(inicio)}, {"pFim", rtl::Variant(fim)}});

  auto& vars = rep->GetParams();
  const std::string competencia = rtl::FormatDateTime("mm/yyyy", inicio);
  // Kept apart because all "10" records come before the first "30" record in the file, while the
  // loop meets them interleaved.
  std::string empresasTxt, trabalhadoresTxt;
  int nEmpresas = 0, nTrabalhadores = 0;
  double totRemun = 0, totFGTS = 0, empRemun = 0, empFGTS = 0;
  // -1 means no company is open yet, so fecharEmpresa prints no totals before the first company or
  // for an empty result.
  int empresaAtual = -1;
  auto fecharEmpresa = [&]() {
    if (empresaAtual < 0) return;
    vars.SetValues("SefipTotalRemuneracao", Dinheiro(empRemun));
    vars.SetValues("SefipTotalFGTS", Dinheiro(empFGTS));
    rep->RepPrintSection(9);
  };
  for (ds->First(); !ds->Eof(); ds->Next()) {
    const int empresa = ds->FieldByName("CODIGOEMPRESA").AsInteger();
    const int fpas = ds->FieldByName("CODIGOFPAS").AsInteger();
    // Relies on the ORDER BY: a company whose rows were not together would get more than one "10"
    // record.
    if (empresa != empresaAtual) {
      // Must run before the sums are reset below, since it prints those of the company just
      // finished.
      fecharEmpresa();
      empresaAtual = empresa;
      empRemun = empFGTS = 0;
      ++nEmpresas;
      empresasTxt += Linha("10" + Numero(empresa, 6) + Numero(rtl::StrToInt64Def(ds->FieldByName("INSCRFEDERAL").AsString(), 0), 14) +
                           Numero(fpas, 3) + Texto(ds->FieldByName("NOMEEMPRESA").AsString(), 60));
      vars.SetValues("SefipEmpresa", std::to_string(empresa) + " - " + ds->FieldByName("NOMEEMPRESA").AsString());
      vars.SetValues("SefipFPAS", std::to_string(fpas));
      vars.SetValues("SefipCompet", competencia);
      rep->RepPrintSection(10);
    }
    const double remun = ds->FieldByName("REMUNERACAO").AsFloat();
    const double fgts = ds->FieldByName("FGTS").AsFloat();
    const std::string pis = rtl::Trim(ds->FieldByName("PIS").AsString());
    // The fields add up to 2 + 6 + 8 + 11 + 60 + 15 + 15 = 117 characters, so Linha adds three
    // blanks and cuts nothing.
    trabalhadoresTxt += Linha("30" + Numero(empresa, 6) + Numero(ds->FieldByName("CODIGOFUNCCONTR").AsInteger(), 8) +
                              Texto(pis, 11) + Texto(ds->FieldByName("NOMEFUNC").AsString(), 60) +
                              Numero(Centavos(remun), 15) + Numero(Centavos(fgts), 15));
    ++nTrabalhadores;
    totRemun += remun;
    totFGTS += fgts;
    empRemun += remun;
    empFGTS += fgts;
    vars.SetValues("SefipPIS", pis);
    vars.SetValues("SefipNome", ds->FieldByName("NOMEFUNC").AsString());
    vars.SetValues("SefipRemuneracao", Dinheiro(remun));
    vars.SetValues("SefipFGTS", Dinheiro(fgts));
    vars.SetValues("SefipTrabalhadores", std::to_string(nTrabalhadores));
    rep->RepPrintSection(8);
  }
  // No change of company follows the last one, so its totals are printed here.
  fecharEmpresa();

  // Built after the loop because it holds the number of companies. May 2024 with FPAS code 515 and
  // 3 companies starts with 00052024515000003.
  std::string arquivo = Linha("00" + rtl::FormatDateTime("mmyyyy", inicio) + Numero(a.CodigoFPAS, 3) + Numero(nEmpresas, 6));
  arquivo += empresasTxt + trabalhadoresTxt;
  arquivo += Linha("90" + Numero(nTrabalhadores, 8) + Numero(Centavos(totRemun), 15) + Numero(Centavos(totFGTS), 15));
  // A run separated by FPAS code writes one file per code, named after it;
  // a code without workers writes none, so it replaces no earlier file.
  if (a.Separado && a.CodigoFPAS > 0) {
    if (nTrabalhadores > 0) krw::GravarArquivoSaida("SEFIP_" + std::to_string(a.CodigoFPAS) + ".RE", arquivo);
  } else {
    // Written even without workers; the file then holds just the "00" and "90" records, with zero
    // counts and totals.
    krw::GravarArquivoSaida("SEFIP.RE", arquivo);
  }
  return nTrabalhadores;
}

}  // namespace Krolosefip_u
