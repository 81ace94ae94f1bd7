/*
 * Prints the payments of the main query grouped by worker and, as the parameters ask, by
 * competence, company and other company. ImprimirInterno maps the fields, reads the parameters,
 * builds the breaks and opens the ceiling table before it walks the rows, because the heading and
 * total callbacks use all of these. Analytic listings print a line per row; synthetic ones take
 * their lines from ImprimirTotal when a group closes. Texts and amounts reach the sections through
 * the shared parameters R0 to R5, so each is filled just before its section prints. DoParamChange
 * works outside the run and sets the column captions.
 */
#include "krolORTerceiroPgtoEmpresa.h"

#include <algorithm>
#include <vector>

#include "db/FieldMapper.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORTerceiroPgtoEmpresa {

// The main query's fields the report reads.
struct TkMapQuery : Db::TkMapeamento {
  // Null until Mapear binds them; the report reads them through FMapQuery, which ImprimirInterno
  // sets before the breaks are built.
  Db::TField *Compet = nullptr, *CodigoTerc = nullptr, *NomeTerc = nullptr, *CodigoEmpresa = nullptr,
             *NomeEmpresa = nullptr, *TipoInscr = nullptr, *InscrFederal = nullptr, *CodigoOutEmp = nullptr,
             *NomeOutEmp = nullptr, *InscrFederalOutEmp = nullptr, *CPFTerc = nullptr, *PISTerc = nullptr,
             *ValorBruto = nullptr, *BaseGPS = nullptr, *IRRetido = nullptr, *ContribTerc = nullptr,
             *CodigoTipoContr = nullptr, *DataPgto = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("Compet", Compet)("CodigoTerc", CodigoTerc)("NomeTerc", NomeTerc)("CodigoEmpresa", CodigoEmpresa)(
        "NomeEmpresa", NomeEmpresa)("TipoInscr", TipoInscr)("InscrFederal", InscrFederal)(
        "CodigoOutEmp", CodigoOutEmp)("NomeOutEmp", NomeOutEmp)("InscrFederalOutEmp", InscrFederalOutEmp)(
        "CPFTerc", CPFTerc)("PISTerc", PISTerc)("ValorBruto", ValorBruto)("BaseGPS", BaseGPS)(
        "IRRetido", IRRetido)("ContribTerc", ContribTerc)("CodigoTipoContr", CodigoTipoContr)("DataPgto",
                                                                                              DataPgto);
  }
};

namespace {

// Gives one row per contract type and start date, with the highest band limit of that date. Bands
// that start after :pDataFinal are left out.
constexpr const char* kSqlTabelaINSS =
    "SELECT T.CODIGOTIPOCONTR, F.DATAINICIAL, CAST(MAX(F.LIMITEATE) AS NUMERIC(14,2)) LIMITEATE FROM "
    "FAIXAINSS F "
    "JOIN TIPOCONTRATO T ON T.CODIGOTABINSS = F.CODIGOTABINSS AND T.TIPOCONTR = '11' WHERE F.DATAINICIAL <= "
    ":pDataFinal GROUP BY T.CODIGOTIPOCONTR, F.DATAINICIAL ORDER BY T.CODIGOTIPOCONTR, F.DATAINICIAL";

std::string Dinheiro(double v) { return rtl::FormatFloat("#,##0.00", v); }
// Pads the code with zeros to four places: 13 gives "0013" and 990 gives "0990".
std::string Quatro(const Db::TField* f) { return Kutil::PreencherEsquerda(f->AsString(), 4, "0"); }
std::string MesAno(const Db::TField* f) { return rtl::FormatDateTime("mm/yyyy", f->AsDateTime()); }
std::string Data(const Db::TField* f) {
  return f->IsNull() ? std::string() : rtl::DateToStr(f->AsDateTime());
}

}  // namespace

// Must run before MontarQuebras and AbrirTabelaINSS, which depend on the grouping, the order and
// the final competence set here.
void TkrolORTerceiroPgtoEmpresa::LerParametros() {
  // Text that is not a number counts as 0.
  auto inteiro = [this](const char* nome) {
    return rtl::StrToIntDef(rtl::Trim(GetParams().GetValues(nome)), 0);
  };
  // The clamp keeps the cast inside TkQuebras: 7 becomes 4 (tkqNenhuma) and -1 becomes 0
  // (tkqTerceiro).
  FQuebra = static_cast<TkQuebras>(std::clamp(inteiro("pQuebra"), 0, 4));
  // Here 4 means no page break, while text that is not a number falls to 0 and breaks the page by
  // worker.
  FQuebraPagina = static_cast<TkQuebras>(std::clamp(inteiro("pQuebraPagina"), 0, 4));
  FListar = inteiro("pListar") == 1 ? tklSintetico : tklAnalitico;
  FOrdenar = inteiro("pOrdenar") == 1 ? tkoNome : tkoCodigo;
  FCompetFin = GetParams().Param("pCompetFin").GetAsDate();
}

// Empty only in the synthetic listing by worker, where ImprimirTotal puts the worker's name on the
// line itself.
std::string TkrolORTerceiroPgtoEmpresa::TextoTerceiro() {
  if (!(FListar == tklAnalitico || FQuebra != tkqTerceiro)) return {};
  const auto& m = *FMapQuery;
  return "Terceiro: " + m.CodigoTerc->AsString() + " - " + m.NomeTerc->AsString() + rtl::Space(5) +
         "CPF: " + m.CPFTerc->AsString() + rtl::Space(5) + "NIT: " + m.PISTerc->AsString();
}

// A synthetic listing shows this heading only for a deeper grouping; by competence, the month and
// the ceiling already stand on the group's line.
std::string TkrolORTerceiroPgtoEmpresa::TextoCompet() {
  if (!((FQuebra >= tkqCompet && FListar == tklAnalitico) || FQuebra > tkqCompet)) return {};
  const auto& m = *FMapQuery;
  return "Competência: " + MesAno(m.Compet) + rtl::Space(5) +
         "Teto previdenciário: " + PegarTeto(m.CodigoTipoContr->AsInteger(), m.Compet->AsDateTime());
}

// The company heading prints itself (section 11) and leaves no text.
std::string TkrolORTerceiroPgtoEmpresa::TextoEmpresa() {
  if (!((FQuebra >= tkqEmpresa && FListar == tklAnalitico) || FQuebra > tkqEmpresa)) return {};
  const auto& m = *FMapQuery;
  RepParam("R0", "Empresa: " + m.CodigoEmpresa->AsString() + " - " + m.NomeEmpresa->AsString());
  RepParam("R1", m.TipoInscr->AsString() + ": " + m.InscrFederal->AsString());
  // R2 may still hold an amount from a line printed before, so it is blanked for the heading.
  RepParam("R2", "");
  RepPrintSection(11);
  return {};
}

std::string TkrolORTerceiroPgtoEmpresa::TextoOutEmp() {
  if (!(FQuebra == tkqOutEmp && FListar == tklAnalitico)) return {};
  const auto& m = *FMapQuery;
  // A code of zero or less means the payment has no other company.
  if (m.CodigoOutEmp->AsInteger() <= 0) return "Outra Empresa: Sem outra empresa";
  return "Outra Empresa: " + m.CodigoOutEmp->AsString() + " - " + m.NomeOutEmp->AsString();
}

// Adds the breaks from the outermost level inwards. Each level below the worker appends its field
// to the sort as it adds its break, so sort keys and levels stay in the same order.
void TkrolORTerceiroPgtoEmpresa::MontarQuebras() {
  auto& ds = *DataSetPrincipal();
  auto& m = *FMapQuery;
  Quebra = std::make_unique<Kquebra::TkQuebra>();
  Quebra->OnCabecalhoQuebra = [this](const std::string& t) { ImprimirCabecalho(t); };
  Quebra->OnTotalQuebra = [this](const std::string& titulo, bool qp, const rtl::TkDoubleArray& t) {
    ImprimirTotal(titulo, qp, t);
  };
  // This order fixes the index of each total: gross 0, INSS base 1, contribution 2, income tax 3.
  // ImprimirTotal sends them to R2 to R5, the same places ImprimirDetalhe uses.
  for (Db::TField* f : {m.ValorBruto, m.BaseGPS, m.ContribTerc, m.IRRetido}) Quebra->AddTotalizador(f);
  std::string indice = FOrdenar == tkoNome ? "NOMETERC" : "CODIGOTERC";
  Quebra->AddQuebra("Terceiro", m.CodigoTerc, [this] { return TextoTerceiro(); });
  // A synthetic listing gets one level more than the chosen one, where there is one: by competence
  // it also breaks by company. The extra level's heading text is empty, and ImprimirTotal prints
  // no line or total for it.
  const bool sintetico = FListar == tklSintetico;
  if (FQuebra != tkqTerceiro || sintetico) {
    indice += ";Compet";
    Quebra->AddQuebra("Competência", m.Compet, [this] { return TextoCompet(); });
  }
  if (FQuebra >= tkqEmpresa || (sintetico && FQuebra != tkqTerceiro)) {
    indice += ";CODIGOEMPRESA";
    Quebra->AddQuebra("Empresa", m.CodigoEmpresa, [this] { return TextoEmpresa(); });
  }
  if (FQuebra == tkqOutEmp || (sintetico && FQuebra >= tkqEmpresa)) {
    indice += ";CODIGOOUTEMP";
    Quebra->AddQuebra("Outra Empresa", m.CodigoOutEmp, [this] { return TextoOutEmp(); });
  }
  ds.SetIndexFieldNames(indice);
  Db::TField* pagina = nullptr;
  switch (FQuebraPagina) {
    case tkqTerceiro:
      pagina = m.CodigoTerc;
      break;
    case tkqCompet:
      pagina = m.Compet;
      break;
    case tkqEmpresa:
      pagina = m.CodigoEmpresa;
      break;
    case tkqOutEmp:
      pagina = m.CodigoOutEmp;
      break;
    case tkqNenhuma:
      break;
  }
  if (pagina) Quebra->SetFieldQuebraPagina(pagina);
}

// Loads the ceilings once per run, so that each heading needs only a range on this table and no
// new query.
void TkrolORTerceiroPgtoEmpresa::AbrirTabelaINSS() {
  curTabelaINSS =
      Kutildb::ExecutarSQL(kSqlTabelaINSS, rtl::Variant(FCompetFin), true, false, -1, "", nullptr, true);
  // PegarTeto gives its range limits in this column order, type first and start date second.
  curTabelaINSS->SetIndexFieldNames("CODIGOTIPOCONTR;DATAINICIAL");
}

// Narrows the table to the type's rows that start up to the competence and takes the last, which
// is the latest in force. With limits 7507.49 from 01/2023 and 7786.02 from 01/2024, competence
// 12/2023 gives "7.507,49" and 01/2024 gives "7.786,02". A type without such rows gives "0,00".
std::string TkrolORTerceiroPgtoEmpresa::PegarTeto(int codigoTipoContr, rtl::TDateTime compet) {
  auto& t = *curTabelaINSS;
  t.SetRange({codigoTipoContr, rtl::EncodeDate(1900, 1, 1)}, {codigoTipoContr, compet});
  std::string teto = "0,00";
  if (!t.IsEmpty()) {
    t.Last();
    teto = Dinheiro(t.FieldByName("LIMITEATE").AsFloat());
  }
  t.CancelRange();
  return teto;
}

void TkrolORTerceiroPgtoEmpresa::ImprimirCabecalho(const std::string& texto) {
  // An empty text means that the level has no heading in this listing, or that TextoEmpresa has
  // already printed it.
  if (texto.empty()) return;
  RepParam("R0", texto);
  // Without the room asked for, the page is marked as ended before the heading prints.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{8, 2}})) Rep()->SetCSLIsPageEnd(true);
  if (Quebra->NivelAtual() != 2) RepPrintSection(8);
}

void TkrolORTerceiroPgtoEmpresa::ImprimirDetalhe() {
  const auto& m = *FMapQuery;
  RepParam("R2", Dinheiro(m.ValorBruto->AsFloat()));
  RepParam("R3", Dinheiro(m.BaseGPS->AsFloat()));
  RepParam("R4", Dinheiro(m.ContribTerc->AsFloat()));
  RepParam("R5", Dinheiro(m.IRRetido->AsFloat()));
  // In these two groupings no heading names the company, so the line does. In the others the
  // company has its heading and the line starts with the payment date.
  if (FQuebra == tkqTerceiro || FQuebra == tkqCompet) {
    RepParam("R0", Quatro(m.CodigoEmpresa) + " - " + m.NomeEmpresa->AsString());
    RepParam("R1", Data(m.DataPgto));
    RepPrintSection(10);
  } else {
    RepParam("R0", Data(m.DataPgto));
    RepParam("R1", "");
    RepPrintSection(12);
  }
}

// Closes one group: prints its synthetic line or its total, then the worker's closing section and
// the page break if asked.
void TkrolORTerceiroPgtoEmpresa::ImprimirTotal(const std::string& titulo, bool quebraPagina,
                                               const rtl::TkDoubleArray& totais) {
  const int nivel = Quebra->NivelAtual();
  const auto& m = *FMapQuery;
  // This comes before the amounts are loaded, because the heading callbacks write R0 to R2
  // themselves.
  if (!Rep()->CSLCanPrintSection(12)) {
    RepEndOfPage(true);
    Quebra->PrintCabecalho();
  }
  for (int i = 0; i < 4; ++i) RepParam("R" + std::to_string(i + 2), Dinheiro(totais[static_cast<size_t>(i)]));
  // Breaks count from 0 in the order MontarQuebras adds them, so a level can be compared with the
  // TkQuebras value directly.
  if (FListar == tklSintetico && nivel == FQuebra) {
    switch (FQuebra) {
      case tkqTerceiro:
        RepParam("R0", Quatro(m.CodigoTerc) + " - " + m.NomeTerc->AsString());
        RepParam("R1", m.CPFTerc->AsString());
        RepPrintSection(10);
        break;
      case tkqCompet:
        RepParam("R0", MesAno(m.Compet));
        RepParam("R1", PegarTeto(m.CodigoTipoContr->AsInteger(), m.Compet->AsDateTime()));
        RepPrintSection(13);
        break;
      case tkqEmpresa:
        RepParam("R0", Quatro(m.CodigoEmpresa) + " - " + m.NomeEmpresa->AsString());
        RepParam("R1", m.InscrFederal->AsString());
        RepPrintSection(10);
        break;
      case tkqOutEmp:
        if (m.CodigoOutEmp->AsInteger() <= 0) {
          RepParam("R0", "0000 - Sem outra empresa");
          RepParam("R1", "");
        } else {
          RepParam("R0", Quatro(m.CodigoOutEmp) + " - " + m.NomeOutEmp->AsString());
          RepParam("R1", m.InscrFederalOutEmp->AsString());
        }
        RepPrintSection(10);
        break;
      case tkqNenhuma:
        break;
    }
  }
  // In a synthetic listing by competence (1), the worker (0) gets a total, the competence got its
  // line above, and the extra company level (2) prints nothing.
  if (FListar == tklAnalitico || nivel < FQuebra) {
    RepParam("R0", "Total para " + titulo);
    RepPrintSection(12);
  }
  // Left out in the synthetic listing by worker, where each worker is a single line.
  if (nivel == 0 && (FListar == tklAnalitico || FQuebra > tkqTerceiro) &&
      Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{9, 1}, {11, 1}}))
    RepPrintSection(9);
  if (quebraPagina) RepEndOfPage(true);
}

void TkrolORTerceiroPgtoEmpresa::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  // An empty selection prints nothing and opens nothing.
  if (ds.Eof()) return;
  FMapQuery = &ds.PegarMapeamento<TkMapQuery>();
  LerParametros();
  // Declared before the breaks and the ceiling table exist, so both are released on every exit,
  // also when a later step throws.
  struct TLibera {
    TkrolORTerceiroPgtoEmpresa& r;
    ~TLibera() {
      Kutildb::DestruirSQL(r.curTabelaINSS);
      r.Quebra.reset();
    }
  } libera{*this};
  MontarQuebras();
  AbrirTabelaINSS();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    Quebra->IniciarBloco();
    if (FListar == tklAnalitico) ImprimirDetalhe();
    Quebra->FinalizarBloco();
  }
}

// Keeps the three captions in step with what the lines will show; a null item or a change of
// another parameter leaves them as they are.
void TkrolORTerceiroPgtoEmpresa::DoParamChange(Kfracontrole::TkFraControle*,
                                               Kpqclass::TkpqParamItem* AParam) {
  if (!AParam ||
      !(rtl::SameText(AParam->NomeParam(), "pListar") || rtl::SameText(AParam->NomeParam(), "pQuebra")))
    return;
  auto& p = GetParams();
  const int listar = p.EdFindFieldControl("pListar")->GetAsInteger();
  const int quebra = p.EdFindFieldControl("pQuebra")->GetAsInteger();
  const char *c1 = "", *c2 = "", *c3 = "";
  // These cases mirror ImprimirDetalhe: by worker or competence the line holds company and payment
  // date, deeper down it starts with the date.
  if (listar == 0) {
    if (quebra == 0 || quebra == 1) {
      c1 = "Empresa";
      c3 = "Pagamento";
    } else {
      c2 = "Pagamento";
    }
  } else if (quebra == 3) {
    c1 = "Outra Empresa";
    c3 = "Inscrição Federal";
  } else if (quebra == 2) {
    c1 = "Empresa";
    c3 = "Inscrição Federal";
  } else if (quebra == 1) {
    c1 = "Competência";
    c2 = "Teto Previdenciário";
  } else {
    c1 = "Terceiro";
    c3 = "CPF";
  }
  // All three are written each time, so a caption of the former choice is blanked when the new one
  // does not use it.
  p.Param("pCab1").SetAsString(c1);
  p.Param("pCab2").SetAsString(c2);
  p.Param("pCab3").SetAsString(c3);
}

}  // namespace krolORTerceiroPgtoEmpresa
