// The groups of the layout-001 listing: the header of a group when it opens
// and, when it closes, its caption, event totals, vacation statement,
// headcount by situation and summary lines (social security, FGTS, IRRF).
#include <algorithm>
#include <cmath>

#include "krolORCalculoEvento001.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/Kutilvariants.h"
#include "rtl/Rounding.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEvento001 {

using rtl::Variant;

namespace {
// Prints the heading of a group and, at its end, the totals gathered for it while its employees
// were processed. FecharNivel drives the closing: caption, event lines, vacation statement,
// headcount and summary are all read from the closing level's own sums. It then zeroes those sums
// and opens the next group, so printing has to come before clearing. Outer levels keep separate
// sums and are not disturbed when an inner one closes.
bool ColunaProventos(int tipo) { return tipo == 1 || tipo == 2 || tipo == 4 || tipo == 5; }
bool ColunaDescontos(int tipo) { return tipo == 3 || tipo == 6; }
}  // namespace

// The caption of a level: the situation's when it is the situation level,
// the org chart's for every org-chart level.
int TkrolORCalculoEvento001::IndiceTitulo(int nivel) const {
  // Index 6 is kept for the situation, wherever that level stands. The others are capped, so
  // levels 5 and 7 both use title 5.
  if (Grupos->NivelSituacao(nivel)) return 6;
  return std::min(nivel, 5);
}

// Level 3 prints no section and just refreshes the page heading parameters; the other levels print
// their caption in section 14.
void TkrolORCalculoEvento001::ImprimirCabecalhoNivel(int nivel, bool aposQuebra) {
  const std::string& chave = Grupos->Chave(nivel);
  const std::string& descricao = Grupos->Descricao(nivel);
  if (nivel == 3) {
    // The first company's heading is the run's.
    if (!aposQuebra) return;
    RepParam("pEmpresaNome", rtl::FormatFloat("0000", rtl::StrToIntDef(chave, 0)) + "-" + descricao);
    RepParam("pInscricaoFederal",
             "CNPJ/CPF: " + Kutildb::kDMSQLDataSet()
                                .PegarValorCampo("VESTABHISTORICOATUAL", "INSCRFEDERAL",
                                                 "CODIGOEMPRESA = :E AND CODIGOESTAB = 1",
                                                 Kutildb::TValoresNomeados{{"E", rtl::StrToIntDef(chave, 0)}})
                                .AsString());
    return;
  }
  const int w = IndiceTitulo(nivel);
  // FecharNivel uses the whole title, while the opening caption drops its first eight characters.
  // A title shorter than eight would make substr throw.
  std::string texto = TitulosQuebra[static_cast<size_t>(w)].substr(8) + chave + " ";
  if (w == 6)
    texto += Grupos->Situacoes[rtl::StrToIntDef(chave, 0)].Descricao;
  else if (nivel == 4)
    texto += descricao + " - CNPJ/CPF: " + Col(fInscrFederal).AsString();
  else
    texto += descricao;
  RepParam("R0", texto);
  if (aposQuebra) RepParam("pInscricaoFederal", InscricaoFederal());
  RepPrintSection(14);
}

void TkrolORCalculoEvento001::FecharNivel(int nivel) {
  const int w = IndiceTitulo(nivel);
  // The last line of this method stores the closed level in NivelInicial, so when several levels
  // close in a row this holds for the first one at most.
  if (NivelInicial == UltimoNivel + 1 && ApTipo == 2 && SepAnSi) {
    RepPrintSection(12);
    Rep()->SetCSLIsPageEnd(true);
  }
  if (ApTipo != 0) RepPrintSection(12);

  const std::string& chave = Grupos->Chave(nivel);
  RepParam("R0",
           TitulosQuebra[static_cast<size_t>(w)] + chave + " - " +
               (w == 6 ? Grupos->Situacoes[rtl::StrToIntDef(chave, 0)].Descricao : Grupos->Descricao(nivel)));
  if (ApTipo != 1) RepPrintSection(14);
  if (ApTipo != 0) RepPrintSection(9);

  // Column 1 is the event code, which is already the row order, so no sorting is needed for it.
  if (ColunasOrdemEvento[0].AsInteger() != 1) {
    // A sorted copy: the stored totals stay in code order.
    Variant copia = ChavesQuebra;
    // The range stops at 4999 so that the employee value rows, from 5000 up, are not mixed in with
    // the events.
    Kutilvariants::QSort(copia, rtl::VarArrayOf({0, UltimoNivel, ColunasOrdemEvento}), 1, 4999,
                         Kutilvariants::QSFuncCEItems);
    ImprimirEventosNivel(copia, nivel);
  } else {
    ImprimirEventosNivel(ChavesQuebra, nivel);
  }

  RepParam("R1", "");
  RepParam("R2", "Por situação:");
  RepParam("R3", "");
  if (ApTipo != 0) RepPrintSection(16);
  for (auto& [codigo, sit] : Grupos->Situacoes) {
    auto it = sit.Contagem.find(nivel);
    if (it == sit.Contagem.end() || it->second == 0) continue;
    RepParam("R1", std::to_string(codigo));
    RepParam("R2", sit.Descricao);
    RepParam("R3", std::to_string(it->second));
    // Reset even when nothing prints, so that the next group of this level counts from zero.
    it->second = 0;
    if (ApTipo != 0) RepPrintSection(16);
  }

  ImprimirResumoNivel(nivel);

  // Clears the event rows and the value rows up to 5059, but just in this level's column. It must
  // follow the summary, which still reads them.
  for (int r = 1; r <= 5059; ++r) ChavesQuebra(r, nivel) = 0.0;
  std::fill(TotaisReferencia[static_cast<size_t>(nivel)].begin(),
            TotaisReferencia[static_cast<size_t>(nivel)].end(), 0.0);
  // The captions above need the key of the closing group, so the next one is opened only after
  // them.
  if (HaLinhas) Grupos->AbrirGrupo(nivel);
  // The page ends once per employee change, at the outermost level closed.
  if ((NivelQuebraPagina == 5 || nivel <= NivelQuebraPagina) && HaLinhas &&
      (nivel == 3 || !Grupos->HouveQuebra(nivel - 1))) {
    RepPrintSection(12);
    Rep()->SetCSLIsPageEnd(true);
  }
  // Page numbering starts again with each company.
  if (nivel == 3) Rep()->SetPageNo(0);
  NivelInicial = nivel;
}

void TkrolORCalculoEvento001::ImprimirEventosNivel(const Variant& linhas, int nivel) {
  if (ApTipo != 0) {
    for (int i = 1; i <= 4999; ++i) {
      const double valor = linhas(i, nivel).AsFloat();
      if (valor == 0) continue;
      // The code comes from column 1 and not from i, because in a sorted copy the rows have moved.
      // TotaisReferencia is not sorted and is still indexed by code.
      const int codigo = linhas(i, 1).AsInteger();
      const int tipo = linhas(i, 0).AsInteger();
      RepParam("R1", std::to_string(codigo));
      RepParam("R2", linhas(i, 0).AsString());
      RepParam("R3", linhas(i, 2).AsString());
      const double minutos = TotaisReferencia[static_cast<size_t>(nivel)][static_cast<size_t>(codigo)];
      RepParam("R4", minutos == 0 ? std::string()
                                  : Krolsfuncoes_u::FormatTime(static_cast<double>(rtl::Round(minutos)),
                                                               TextoHoraCent, "000000"));
      RepParam("R5", ColunaProventos(tipo) ? Dinheiro(valor) : std::string());
      RepParam("R6", ColunaDescontos(tipo) ? Dinheiro(valor) : std::string());
      RepPrintSection(13);
    }
  }
  ImprimirDemonstrativoNivel(DemonstrativoNivel[static_cast<size_t>(nivel)]);
}

// Takes the stored list itself and empties it at the end, so the next group of the level starts
// with a new statement.
void TkrolORCalculoEvento001::ImprimirDemonstrativoNivel(TDemonstrativo& lista) {
  if (lista.empty()) return;
  RepParam("R0", "Total do Demostrativo de Férias");
  RepPrintSection(18);
  RepPrintSection(9);
  for (const auto& i : lista) {
    if (i.Valor == 0) continue;
    RepParam("R1", std::to_string(i.CodigoEvento));
    // No kind column here: the previous event line's must not show through.
    RepParam("R2", "");
    RepParam("R3", i.DescrEvento);
    // References in units other than hours are left blank, as FormatTime would show them as a
    // time.
    RepParam("R4", i.Referencia != 0 && i.ReferEventoEv == Krolsfuncoes_u::kReferenciaHoras
                       ? Krolsfuncoes_u::FormatTime(static_cast<double>(rtl::Round(i.Referencia)),
                                                    TextoHoraCent, "000000")
                       : std::string());
    RepParam("R5", ColunaProventos(i.TipoEvento) ? Dinheiro(i.Valor) : std::string());
    RepParam("R6", ColunaDescontos(i.TipoEvento) ? Dinheiro(i.Valor) : std::string());
    RepPrintSection(13);
  }
  lista.clear();
}

// The group's summary: the sums of its employees' values, the net social
// security with its floor, then the FGTS and IRRF lines.
void TkrolORCalculoEvento001::ImprimirResumoNivel(int nivel) {
  auto v = [&](int n) { return V(n, nivel); };
  double somaLiquido = 0, baseTerceiros = 0, dependentesIR = 0;
  for (int n = 0; n <= 57; ++n) {
    const std::string nome = "R" + std::to_string(n);
    // These three are head counts, of dependants and employees, so they print as whole numbers and
    // not as money.
    if (n == 17 || n == 18 || n == 19)
      RepParam(nome, std::to_string(std::llround(v(n))));
    else
      RepParam(nome, Dinheiro(v(n)));
    // Slot 50 is not added, being already inside slot 25. Slots 29 and 49 are subtracted below.
    if (n == 22 || n == 23 || n == 25 || n == 26 || n == 27 || n == 28) somaLiquido += v(n);
    if (n == 28) baseTerceiros = v(28);
    if (n == 29 || n == 49) somaLiquido -= v(n);
    if (n == 18) dependentesIR = v(18);
  }
  const double p = EventosCalculo::PegarPercentualGPS(FUltimo.CodigoEmpresa, FUltimo.Compet);
  // With 1000 in slot 28 and a percentage of 20 the floor is 800: a net of 500 is raised to 800,
  // and one of 900 stays.
  const double piso = baseTerceiros - baseTerceiros * p / 100;
  if (piso > somaLiquido && piso >= 0) somaLiquido = piso;
  RepParam("RLiquido", Dinheiro(somaLiquido));
  if (ApTipo != 0) {
    // The two amounts without their padding, so the pair reads as one text.
    RepParam("R50", "(" + rtl::Trim(Dinheiro(v(25) - v(50))) + (v(50) < 0 ? " - " : " + ") +
                        rtl::Trim(Dinheiro(std::fabs(v(50)))) + ")");
    RepParam("R51",
             rtl::FormatFloat("#,##0.00", dependentesIR *
                                              Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(FUltimo.DataPgto) /
                                              DivisorMoeda));
    RepPrintSection(15);
  }

  // Section 19 reuses the same R names, so the summary's amounts are wiped before its own are
  // filled in.
  for (int n = 0; n <= 57; ++n) RepParam("R" + std::to_string(n), "0,00");
  // Section 19 prints twice, first for FGTS and then for IRRF. In both, the even parameters up to
  // R6 carry bases and the odd ones up to R7 the matching values, with the totals in R6 and R7.
  RepParam("R8", "FGTS");
  RepParam("R0", Dinheiro(v(6)));
  RepParam("R2", Dinheiro(v(49)));
  RepParam("R4", Dinheiro(v(7)));
  RepParam("R6", Dinheiro(v(7) + v(6) + v(49) + v(51) + v(54)));
  RepParam("R1", Dinheiro(v(43)));
  RepParam("R3", Dinheiro(v(44)));
  RepParam("R5", Dinheiro(v(45)));
  RepParam("R7", Dinheiro(v(43) + v(44) + v(45) + v(52) + v(53)));
  RepParam("R12", " -");
  RepParam("R11", " GRFC ");
  RepParam("R10", Dinheiro(v(51)));
  RepParam("R9", Dinheiro(v(52)));
  RepParam("R13", " Multa ");
  // The base is in slot 54 and the value in slot 53, the reverse of the GRFC pair above.
  RepParam("R14", Dinheiro(v(54)));
  RepParam("R15", Dinheiro(v(53)));
  if (ApTipo != 0) {
    RepPrintSection(12);
    RepPrintSection(19);
  }
  // The IRRF line has no GRFC or Multa part, so their labels and amounts are blanked before the
  // section prints again.
  for (int n = 9; n <= 15; ++n) RepParam("R" + std::to_string(n), "");
  RepParam("R8", "IRRF");
  RepParam("R0", Dinheiro(v(8)));
  RepParam("R2", Dinheiro(v(9)));
  RepParam("R4", Dinheiro(v(10)));
  RepParam("R6", Dinheiro(v(8) + v(9) + v(10)));
  RepParam("R1", Dinheiro(v(46)));
  RepParam("R3", Dinheiro(v(47)));
  RepParam("R5", Dinheiro(v(48)));
  RepParam("R7", Dinheiro(v(46) + v(47) + v(48)));
  if (ApTipo != 0) {
    RepPrintSection(12);
    RepPrintSection(19);
  }
}

}  // namespace krolORCalculoEvento001
