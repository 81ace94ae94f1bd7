// The INSS, family-allowance and IRRF band tables in force at the end of the
// period, printed at the end of a company when asked (pExibirFaixaIRRFeINSS).
// Titles and column headers come from the break engine's coded header texts:
// a text beginning with "0" is a subtitle line (the rest of the text, so it
// starts with a blank); any other asks for the column header of the row.
//
// Decisions:
// - Family-allowance bands are the FAIXAINSS rows of TIPOFAIXA 2 of the same
//   table; each kind takes the latest start date not after the period's end
//   on its own. Rates are stored in percent.
// - The IRRF rows keep the server's order within a rate kind unless the
//   upper limits order them: the index adds LIMITEATE after the rate kind so
//   the bands print from the lowest.
#include <memory>
#include <string>

#include "db/FieldMapper.h"
#include "krolORRelacaoCalculo.h"
#include "rtl/SysUtils.h"

// Prints the INSS, family-allowance and IRRF bands as two independent blocks, each built by one
// method that runs its query, maps the fields, feeds the rows through a break engine and prints
// through the report sections. The engine calls back into the header methods, which read the
// current row through the map members, so the map must be set before the breaks are configured and
// stay valid while rows are walked. Map, engine and rows live only for one call: a local guard
// clears them on every exit, exceptions included. Both blocks print nothing unless
// FExibirFaixaIRRFeINSS is set.
struct TkrolORRelacaoCalculo::TMapFaixaInss : Db::TkMapeamento {
  Db::TField *TituloFaixa = nullptr, *CodigoTabInss = nullptr, *DescrTabInss = nullptr, *TipoFaixa = nullptr,
             *LimiteDe = nullptr, *LimiteAte = nullptr, *Aliquota = nullptr, *Deduzir = nullptr,
             *ValorSalFam = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("TituloFaixa", TituloFaixa)("CodigoTabInss", CodigoTabInss)("DescrTabInss", DescrTabInss)(
        "TipoFaixa", TipoFaixa)("LimiteDe", LimiteDe)("LimiteAte", LimiteAte)("Aliquota", Aliquota)(
        "Deduzir", Deduzir)("ValorSalFam", ValorSalFam);
  }
};

// Field pointers for the IRRF query. The names given to the mapper must match the column aliases
// of kSQLFaixasIRRF, such as TIPOALIQUOTA for the TIPOTABELA column.
struct TkrolORRelacaoCalculo::TMapFaixaIRFF : Db::TkMapeamento {
  Db::TField *TituloFaixa = nullptr, *TipoAliquota = nullptr, *LimiteDe = nullptr, *LimiteAte = nullptr,
             *Aliquota = nullptr, *Deduzir = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("TituloFaixa", TituloFaixa)("TipoAliquota", TipoAliquota)("LimiteDe", LimiteDe)("LimiteAte", LimiteAte)(
        "Aliquota", Aliquota)("Deduzir", Deduzir);
  }
};

namespace {

// Both halves of the UNION must deliver the same columns in the same order, so each fills the
// values it lacks with a typed zero: VALORSALFAM in the INSS half, ALIQUOTA and DEDUZIR in the
// family-allowance half. TITULOFAIXA is a constant 0 that gives the break engine one outer level
// spanning all rows. The positions in ORDER BY stand for title, table, band kind and lower limit.
const char* kSQLFaixasINSS =
    "SELECT CAST(0 AS INTEGER) TITULOFAIXA, T.CODIGOTABINSS, T.DESCRTABINSS, CAST(1 AS INTEGER) TIPOFAIXA, "
    "F.LIMITEDE, F.LIMITEATE, F.ALIQUOTA, F.DEDUZIR, CAST(0 AS NUMERIC(18,2)) VALORSALFAM "
    "FROM TABELAINSS T JOIN FAIXAINSS F ON F.CODIGOTABINSS = T.CODIGOTABINSS "
    "WHERE F.TIPOFAIXA = 1 AND F.DATAINICIAL = (SELECT MAX(F2.DATAINICIAL) FROM FAIXAINSS F2 "
    "WHERE F2.TIPOFAIXA = 1 AND F2.DATAINICIAL <= :pDataFinal) "
    "UNION "
    "SELECT CAST(0 AS INTEGER), T.CODIGOTABINSS, T.DESCRTABINSS, CAST(2 AS INTEGER), F.LIMITEDE, F.LIMITEATE, "
    "CAST(0 AS NUMERIC(9,2)), CAST(0 AS NUMERIC(18,2)), F.VALORSALFAM "
    "FROM TABELAINSS T JOIN FAIXAINSS F ON F.CODIGOTABINSS = T.CODIGOTABINSS "
    "WHERE F.TIPOFAIXA = 2 AND F.DATAINICIAL = (SELECT MAX(F2.DATAINICIAL) FROM FAIXAINSS F2 "
    "WHERE F2.TIPOFAIXA = 2 AND F2.DATAINICIAL <= :pDataFinal) "
    "ORDER BY 1, 2, 4, 5";

const char* kSQLFaixasIRRF =
    "SELECT CAST(0 AS INTEGER) TITULOFAIXA, F.TIPOTABELA TIPOALIQUOTA, F.LIMITEDE, F.LIMITEATE, F.ALIQUOTA, "
    "F.DEDUZIR FROM FAIXAIRRF F WHERE F.DATAINICIAL = (SELECT MAX(F2.DATAINICIAL) FROM FAIXAIRRF F2 "
    "WHERE F2.DATAINICIAL <= :pDataFinal) AND F.TIPOTABELA = :pTipoAliq";

std::string Valor(Db::TField* f) { return rtl::FormatFloat("#,##0.00", f->AsFloat()); }

}  // namespace

// ---- INSS and family allowance

void TkrolORRelacaoCalculo::ImprimirFaixasINSS() {
  if (!FExibirFaixaIRRFeINSS) return;
  // The page is closed before the query runs, so this happens even when no band row comes back.
  // The IRRF block has no such step.
  FinalizarPagina();
  TDataSetPtr faixas;
  // Declared after the row set and before the query, so it runs while the faixas reference is
  // still valid and also when the query or a print call throws. The engine is dropped before the
  // rows whose fields it was given.
  struct TFim {
    TkrolORRelacaoCalculo& self;
    TDataSetPtr& faixas;
    ~TFim() {
      self.FMapFaixaINSS = nullptr;
      self.FQuebraFaixaInss.reset();
      faixas.reset();
    }
  } fim{*this, faixas};
  faixas = Kutildb::ExecutarSQL(kSQLFaixasINSS, rtl::Variant(FDataFinal));
  FMapFaixaINSS = &faixas->PegarMapeamento<TMapFaixaInss>();
  // Needs FMapFaixaINSS already assigned: the breaks and the totaliser take field pointers from
  // it.
  ConfigurarQuebraFaixaINSS(*faixas);
  // IniciarBloco comes before the row is printed so that headers due at a change of table or band
  // kind appear above it.
  for (faixas->First(); !faixas->Eof(); faixas->Next()) {
    FQuebraFaixaInss->IniciarBloco();
    ImprimirLinhaFaixaINSS();
    FQuebraFaixaInss->FinalizarBloco();
  }
  ImprimirSecao10SeCouber();
}

void TkrolORRelacaoCalculo::ConfigurarQuebraFaixaINSS(Kutildb::TkClientDataSet& faixas) {
  FQuebraFaixaInss = std::make_unique<Kquebra::TkQuebra>();
  auto& q = *FQuebraFaixaInss;
  q.OnCabecalhoQuebra = [this](const std::string& texto) { CabecalhoQuebraFaixaINSS(texto); };
  // Totals are deliberately given an empty handler: the engine gets a totaliser on LimiteDe, but
  // no total line is printed for the bands.
  q.OnTotalQuebra = [](const std::string&, bool, const rtl::TkDoubleArray&) {};
  q.AddTotalizador(FMapFaixaINSS->LimiteDe);
  // The index lists the break fields in the same order as the AddQuebra calls, outermost first.
  // Without that grouping a table or band kind could come back later in the walk and get its
  // header again.
  faixas.SetIndexFieldNames("TituloFaixa;CODIGOTABINSS;TipoFaixa");
  q.AddQuebra("Titulo", FMapFaixaINSS->TituloFaixa, [] { return std::string("0 Faixas de INSS"); });
  // Besides returning the subtitle, this callback prints section 11 when due, so that comes ahead
  // of the table's description. The description is read from the row the data set stands on.
  q.AddQuebra("Inss", FMapFaixaINSS->CodigoTabInss, [this] {
    ImprimirSecao11SeCouber();
    return "0 " + FMapFaixaINSS->DescrTabInss->AsString();
  });
  // Only the first character of this text counts: it is not "0", so CabecalhoQuebraFaixaINSS goes
  // to the column header, which picks its own wording from TipoFaixa.
  q.AddQuebra("Faixa", FMapFaixaINSS->TipoFaixa, [this] {
    const int tipo = FMapFaixaINSS->TipoFaixa->AsInteger();
    return std::string(tipo == 1 ? "1 Faixa Salário Familia" : tipo == 2 ? "2 Faixa INSS" : "");
  });
  // TituloFaixa is 0 on every row, so the page-break field does not change between one table or
  // band kind and the next.
  q.SetFieldQuebraPagina(FMapFaixaINSS->TituloFaixa);
  faixas.First();
}

void TkrolORRelacaoCalculo::CabecalhoQuebraFaixaINSS(const std::string& texto) {
  if (!texto.empty() && texto[0] == '0') {
    RepParam("RTitulo1", texto.substr(1));
    RepPrintSection(9);
  } else {
    ImprimirCabecalhoFaixaINSS();
  }
}

// Prints the title on a section 32 line of its own through R0, then calls LimparVariaveisR. Column
// headers must therefore be set after this call, since they use R1 to R4 on the same section.
void TkrolORRelacaoCalculo::ImprimirTituloFaixa(const std::string& texto) {
  RepParam("R0", texto);
  RepPrintSection(32);
  LimparVariaveisR();
}

void TkrolORRelacaoCalculo::ImprimirCabecalhoFaixaINSS() {
  LimparVariaveisR();
  const bool inss = FMapFaixaINSS->TipoFaixa->AsInteger() == 1;
  ImprimirTituloFaixa(inss ? "Faixa INSS" : "Faixa Salário Família");
  RepParam("R1", "Limite Inferior");
  RepParam("R2", "Limite Superior");
  RepParam("R3", inss ? "Alíquota" : "Valor Salário");
  // Family allowance has only three columns, so the fourth header is set to blank.
  RepParam("R4", inss ? "Alíquota IRRF" : "");
  RepPrintSection(32);
}

// Rows share section 32 with the titles and headers, hence the LimparVariaveisR call first. R4 is
// filled for TipoFaixa 1 only; a family-allowance row prints three values, with ValorSalFam in R3.
void TkrolORRelacaoCalculo::ImprimirLinhaFaixaINSS() {
  LimparVariaveisR();
  const auto& m = *FMapFaixaINSS;
  RepParam("R1", Valor(m.LimiteDe));
  RepParam("R2", Valor(m.LimiteAte));
  if (m.TipoFaixa->AsInteger() == 1) {
    RepParam("R3", Valor(m.Aliquota));
    RepParam("R4", Valor(m.Deduzir));
  } else {
    RepParam("R3", Valor(m.ValorSalFam));
  }
  RepPrintSection(32);
}

// ---- IRRF

void TkrolORRelacaoCalculo::ImprimirFaixasIRRF(int /*codigoEmpresa*/, int /*codigoPerCalculo*/, int codigoTipoCalc) {
  if (!FExibirFaixaIRRFeINSS) return;
  TDataSetPtr faixas;
  struct TFim {
    TkrolORRelacaoCalculo& self;
    TDataSetPtr& faixas;
    ~TFim() {
      self.FMapFaixaIRRF = nullptr;
      faixas.reset();
      self.FQuebraFaixaIRFF.reset();
    }
  } fim{*this, faixas};
  // Calculation type 12 selects table kind 2, the one headed "Participação nos Lucros e
  // Resultados"; any other type selects kind 1. One run therefore prints a single kind.
  const int tipoAliq = codigoTipoCalc == 12 ? 2 : 1;
  faixas = Kutildb::ExecutarSQL(kSQLFaixasIRRF, rtl::VarArrayOf({FDataFinal, tipoAliq}));
  FMapFaixaIRRF = &faixas->PegarMapeamento<TMapFaixaIRFF>();
  FQuebraFaixaIRFF = std::make_unique<Kquebra::TkQuebra>();
  auto& q = *FQuebraFaixaIRFF;
  q.OnCabecalhoQuebra = [this](const std::string& texto) { CabecalhoQuebraFaixaIRRF(texto); };
  q.OnTotalQuebra = [](const std::string&, bool, const rtl::TkDoubleArray&) {};
  q.AddTotalizador(FMapFaixaIRRF->LimiteDe);
  faixas->SetIndexFieldNames("TituloFaixa;TIPOALIQUOTA;LIMITEATE");
  q.AddQuebra("", FMapFaixaIRRF->TituloFaixa, [] { return std::string("0 Faixas de IRRF"); });
  // As with INSS, a text that does not start with "0" leads to the column header; the wording
  // printed there is chosen again in CabecalhoQuebraFaixaIRRF.
  q.AddQuebra("", FMapFaixaIRRF->TipoAliquota, [this] {
    ImprimirSecao11SeCouber();
    const int tipo = FMapFaixaIRRF->TipoAliquota->AsInteger();
    return std::string(tipo == 1   ? "Faixas de IRRF"
                       : tipo == 2 ? "Faixas de IRRF Participação nos Lucros e Resultados"
                                   : "");
  });
  q.SetFieldQuebraPagina(FMapFaixaIRRF->TituloFaixa);
  for (faixas->First(); !faixas->Eof(); faixas->Next()) {
    q.IniciarBloco();
    LimparVariaveisR();
    RepParam("R1", Valor(FMapFaixaIRRF->LimiteDe));
    RepParam("R2", Valor(FMapFaixaIRRF->LimiteAte));
    RepParam("R3", Valor(FMapFaixaIRRF->Aliquota));
    RepParam("R4", Valor(FMapFaixaIRRF->Deduzir));
    RepPrintSection(32);
    q.FinalizarBloco();
  }
  // Map, rows and engine are released here, ahead of section 10; the guard then finds them already
  // empty. Its work matters when something above throws.
  FMapFaixaIRRF = nullptr;
  faixas.reset();
  FQuebraFaixaIRFF.reset();
  ImprimirSecao10SeCouber();
}

// For "0 Faixas de IRRF" the part after the "0" goes to RTitulo1 and section 9 is printed. Any
// other text, an empty one included, prints the title and the four column headers on section 32.
void TkrolORRelacaoCalculo::CabecalhoQuebraFaixaIRRF(const std::string& texto) {
  if (!texto.empty() && texto[0] == '0') {
    RepParam("RTitulo1", texto.substr(1));
    RepPrintSection(9);
    return;
  }
  LimparVariaveisR();
  ImprimirTituloFaixa(FMapFaixaIRRF->TipoAliquota->AsInteger() == 1
                          ? "Faixas de IRRF"
                          : "Faixas de IRRF Participação nos Lucros e Resultados");
  RepParam("R1", "Limite Inferior");
  RepParam("R2", "Limite Superior");
  RepParam("R3", "Alíquota");
  RepParam("R4", "Valor a Deduzir");
  RepPrintSection(32);
}
