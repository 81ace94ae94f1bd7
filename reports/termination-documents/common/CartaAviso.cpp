/*
 * Builds the option lines of a worked notice, turns parameter texts into the dates, hours and day
 * counts a letter prints, and prints one letter within a fixed number of attempts. The routines
 * keep no state of their own and work through the report's parameters and layout objects.
 * ImprimirCarta drives a letter: page break, the caller's preparation, the section, and
 * CartaNaoImpressa if the section is still refused.
 */
#include "CartaAviso.h"

#include "PreparaNomeFuncSocial.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Xextval.h"
#include "report/Krwclass.h"
#include "rtl/Rounding.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace CartaAviso {

namespace {
constexpr std::string_view kOpcao1 =
    "(   ) 1 Opção:  Declaro-me ciente, optando pela redução de 2 (duas) horas diárias.";
constexpr std::string_view kOpcao2 =
    "(   ) 2 Opção:  Declaro-me ciente, optando pela ausência no trabalho de ____________ (__________________) "
    "dias corridos.";
constexpr std::string_view kOpcao1Dia =
    "(   ) 1 Opção:  Declaro-me ciente, optando pela redução de 2 (duas) horas diárias, último dia trabalhado em "
    "%0:s.";
constexpr std::string_view kOpcao2Dia =
    "(   ) 2 Opção:  Declaro-me ciente, optando pela ausência no trabalho de %0:s (%1:s) dias corridos, último dia "
    "trabalhado em %2:s.";
}  // namespace

void PreparaNomeFuncionario(Krwbasedll::TkrwBaseDll& rel) { Ferias::PreparaNomeFuncionario(rel, "pNomeFuncionario"); }

void PreencherOpcoesAviso(Krwbasedll::TkrwBaseDll& rel, std::string_view titulo, bool trabalhado,
                          rtl::TDateTime dataResc, const std::string& textoDataResc, bool linhasAntes) {
  auto& params = rel.GetParams();
  // Halves round to the even number, so "2,5" days read as 2 and "3,5" as 4; a text that is not a
  // number gives 0.
  const double n = rtl::RoundHalfEven(rtl::StrToFloatDef(params.GetValues("pDiasOpcao2"), 0));
  const std::string extenso = rtl::Trim(Xextval::ValorPorExtenso(n, " ", " ", 4));
  // The days of absence are taken off the end of the notice: with a termination on 31/03 and 7
  // days, the last day worked is 24/03.
  const std::string ultimoDia = rtl::DateTimeToStr(dataResc - n);
  auto* listar = params.ParamUnCheck("pListarUltimoDiaTrab");
  // The heading asks to choose one of the options: it prints only with them.
  rel.RepObjProperty(std::string(titulo), "Enabled", trabalhado && listar != nullptr);
  if (listar == nullptr) return;
  auto linhasSimples = [&] {
    params.Param("R3").SetAsString(kOpcao1);
    params.Param("R4").SetAsString(kOpcao2);
  };
  // The plain texts go in first because modes 1 and 2 replace just one line each; the other line
  // keeps its plain text. An unknown mode keeps both.
  if (linhasAntes || trabalhado) linhasSimples();
  if (trabalhado) {
    const std::string modo = listar->GetAsString();
    auto opcao1 = [&] { params.Param("R3").SetAsString(rtl::Format(kOpcao1Dia, {textoDataResc})); };
    auto opcao2 = [&] {
      params.Param("R4").SetAsString(rtl::Format(kOpcao2Dia, {rtl::FloatToStr(n), extenso, ultimoDia}));
    };
    if (modo == "0") {
      linhasSimples();
    } else if (modo == "1") {
      opcao1();
    } else if (modo == "2") {
      opcao2();
    } else if (modo == "3") {
      // Mode 3 gives both lines their last day: the termination date in R3, the earlier date in
      // R4.
      opcao2();
      opcao1();
    }
  }
  rel.RepObjProperty("Etiqueta30", "Enabled", trabalhado);
  rel.RepObjProperty("Etiqueta31", "Enabled", trabalhado);
}

std::string DiasTexto(const std::string& contagem, bool minusculas) {
  // Trimmed for the comparison only; the count prints as received. The test is on text, so "01"
  // takes the plural.
  const bool um = rtl::Trim(contagem) == "1";
  return contagem + (minusculas ? (um ? " dia" : " dias") : (um ? " Dia" : " Dias"));
}

std::string DataPgto(const std::string& texto) { return texto == " " ? std::string(kDataEmBranco) : texto; }

std::string HoraPorFormatTime(const std::string& textoMinutos) {
  const std::string hora = Krolsfuncoes_u::FormatTime(rtl::StrToIntDef(textoMinutos, 0), "0", "00");
  return hora == "00:00" ? std::string(kHoraEmBranco) : hora;
}

std::string HoraPorTexto(std::string_view descritor, const std::string& textoHora) {
  const std::string t = rtl::Trim(textoHora);
  if (t == "00:00" || t == "0" || t.empty()) return std::string(kHoraEmBranco);
  return Krolsfuncoes_u::kFormatStr(descritor, rtl::StrToIntDef(t, 0));
}

// Reads the contract from the main data set, so it must run before the caller moves to the next
// row.
void CartaNaoImpressa(Krwbasedll::TkrwBaseDll& rel) {
  rel.Rep()->MsgConfigurar("Mensagem");
  rel.Rep()->MsgMensagem("Carta não impressa: contrato " +
                         rel.DataSetPrincipal()->FieldByName("CODIGOFUNCCONTR").AsString());
}

bool ImprimirCarta(Krwbasedll::TkrwBaseDll& rel, int secao, const std::function<void()>& preparar) {
  CartaPorPagina(rel, secao);
  for (int chamada = 0; chamada < 3; ++chamada) {
    // Runs again before each attempt, so the caller's routine must give the same result when
    // repeated for one row.
    preparar();
    if (rel.RepPrintSection(secao)) return true;
  }
  CartaNaoImpressa(rel);
  return false;
}

}  // namespace CartaAviso
