// The employer's notice letter from a termination record, on rows given by
// the test's own main query (literal rows, one per case).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORAvisoPrevioCResc.h"
#include "report/Krwclass.h"

namespace {

using Textos = std::vector<std::string>;

// One literal row of the main query. The dates go into DATE literals, so they are written year
// first. The social name is spliced in as SQL: a text must bring its own quotes, and the default
// gives a null.
struct TLinha {
  int contrato;
  int codigo;
  const char* aviso;
  const char* resc;
  int inden;
  int trab;
  int inicio;
  const char* social = "NULL";
};

// Builds one SELECT per row, joined by UNION ALL; RDB$DATABASE holds a single row in Firebird, so
// each SELECT yields exactly one. The list must not be empty, or only the ORDER BY would be left.
std::string Sql(const std::vector<TLinha>& linhas) {
  std::string sql;
  for (const auto& l : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    // The casts give both name columns the same type in each branch, where a bare NULL has none
    // and the literals may differ in length.
    sql += "SELECT 1 AS CODIGOEMPRESA, " + std::to_string(l.contrato) +
           " AS CODIGOFUNCCONTR, CAST('Nome " + std::to_string(l.contrato) +
           "' AS VARCHAR(40)) AS NOMEFUNC, CAST(" + l.social + " AS VARCHAR(40)) AS NOMESOCIAL, DATE '" + l.resc +
           "' AS DATARESC, " + std::to_string(l.codigo) + " AS AVISOPREVIO, DATE '" + l.aviso +
           "' AS DATAAVPREVIO, " + std::to_string(l.inden) + " AS DIASAVINDEN, " + std::to_string(l.trab) +
           " AS DIASAVISOTRAB, " + std::to_string(l.inicio) + " AS INICIOCONTAGEM FROM RDB$DATABASE";
  }
  // Column 2 is the contract number, so the letters come out in that order and the tests can index
  // them by it.
  return sql + " ORDER BY 2";
}

// Takes the report's own definition, with its layout and parameters, and replaces only the main
// query. The filters go with the replaced statement, so that each literal row reaches the report.
krw::ReportDefinition Definicao(const std::vector<TLinha>& linhas) {
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORAvisoPrevioCResc.json");
  def.Queries[0].Sql = Sql(linhas);
  def.Queries[0].Filters.clear();
  return def;
}

krwhost::RunResult Rodar(const std::vector<TLinha>& linhas, krwtest::ParamValues p = {}) {
  return krwtest::RunReport("krolORAvisoPrevioCResc", Definicao(linhas), p);
}

// Section 8 is the one the report prints per letter, so the result holds one text for each letter
// that shows the object.
Textos T(const krwhost::RunResult& r, const char* objeto) { return krwtest::TextosDoObjeto(r.Document, 8, objeto); }

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

class AvisoPrevioCResc : public ::testing::Test {
 protected:
  // The connection is needed for the literal rows too, since they are selected through the
  // database.
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(AvisoPrevioCResc, ParagraphsByNoticeKind) {
  // Rows 1 and 2 cover the indemnified and the partly worked notice. Rows 3 to 6 share the worked
  // wording: counted from the day after, counted from the notice date, with code 3, and with a
  // termination earlier than the notice.
  const auto r = Rodar({{1, 2, "2024-06-01", "2024-06-01", 30, 0, 1},
                        {2, 4, "2024-06-01", "2024-06-30", 20, 10, 1},
                        {3, 1, "2024-06-01", "2024-06-30", 0, 30, 2},
                        {4, 1, "2024-06-01", "2024-06-30", 0, 30, 1},
                        {5, 3, "2024-06-01", "2024-06-30", 0, 30, 1},
                        {6, 1, "2024-06-01", "2024-05-25", 0, 0, 1}});
  const auto r1 = T(r, "Memorando1");
  const auto r2 = T(r, "Memorando2");
  ASSERT_EQ(r1.size(), 6u);
  ASSERT_EQ(r2.size(), 6u);
  EXPECT_TRUE(Contem(r1[0], "pela nossa empresa, a partir de 01/06/2024, por isso")) << r1[0];
  EXPECT_EQ(r2[0], "Em consonância com regras trabalhistas vigentes, notificamos que o presente aviso prévio de 30 dias, "
                   "será (Indenizado).");
  EXPECT_TRUE(Contem(r1[1], "a 30 dias (Sendo 10 dias trabalhados e 20 dias indenizados), não mais")) << r1[1];
  EXPECT_EQ(r2[1], "Em consonância com regras trabalhistas vigentes, notificamos que a contagem dos dias do presente "
                   "aviso prévio iniciar-se-á  a partir de 01/06/2024, terminando em 30/06/2024.");
  // Expected texts of letters 3 to 6, hence the offset of 2 in the loop. Both end days count:
  // 02/06 to 30/06 is 28 apart and gives 29, 01/06 to 30/06 gives 30, and 01/06 back to 25/05 is 7
  // apart and gives 8.
  const std::vector<std::pair<std::string, std::string>> trabalhados{
      {"a 29 dias (Trabalhado)", "a partir de 02/06/2024, terminando em 30/06/2024."},
      {"a 30 dias (Trabalhado)", "a partir de 01/06/2024, terminando em 30/06/2024."},
      {"a 30 dias (Trabalhado)", "a partir de 01/06/2024, terminando em 30/06/2024."},
      // Termination before the first day counted: the distance whatever the order.
      {"a 8 dias (Trabalhado)", "a partir de 01/06/2024, terminando em 25/05/2024."}};
  for (size_t i = 0; i < trabalhados.size(); ++i) {
    EXPECT_TRUE(Contem(r1[i + 2], trabalhados[i].first)) << r1[i + 2];
    EXPECT_TRUE(Contem(r2[i + 2], trabalhados[i].second)) << r2[i + 2];
  }
  // The option lines only where the notice is worked (code 1 or 4), and
  // their heading only with them: not for code 2 nor for code 3.
  EXPECT_EQ(T(r, "Memorando5").size(), 4u);
  // Rows 2, 3, 4 and 6 are the ones with code 1 or 4.
  EXPECT_EQ(T(r, "Etiqueta30").size(), 4u);
}

// Runs one worked notice ending on 30/06/2024 through the values of pListarUltimoDiaTrab: 1 dates
// the first option, 2 the second, 3 both, while 0, an empty value and the unknown 9 date neither.
// An undated second option keeps its ruled blanks even though 7 days were typed.
TEST_F(AvisoPrevioCResc, OptionLines) {
  const std::string simples3 = "(   ) 1 Opção:  Declaro-me ciente, optando pela redução de 2 (duas) horas diárias.";
  const std::string simples4 =
      "(   ) 2 Opção:  Declaro-me ciente, optando pela ausência no trabalho de ____________ (__________________) dias "
      "corridos.";
  const std::string dia3 =
      "(   ) 1 Opção:  Declaro-me ciente, optando pela redução de 2 (duas) horas diárias, último dia trabalhado em "
      "30/06/2024.";
  // The absence is taken off the end of the notice: 30/06 less 7 days is 23/06.
  const std::string dia4 =
      "(   ) 2 Opção:  Declaro-me ciente, optando pela ausência no trabalho de 7 (sete) dias corridos, último dia "
      "trabalhado em 23/06/2024.";
  struct Caso {
    const char* listar;
    std::string r3, r4;
  };
  const std::vector<TLinha> linha{{1, 1, "2024-06-01", "2024-06-30", 0, 30, 1}};
  for (const auto& c : {Caso{"0", simples3, simples4}, Caso{"1", dia3, simples4}, Caso{"2", simples3, dia4},
                        Caso{"3", dia3, dia4}, Caso{"", simples3, simples4}, Caso{"9", simples3, simples4}}) {
    const auto r = Rodar(linha, {{"pListarUltimoDiaTrab", c.listar}, {"pDiasOpcao2", "7"}});
    EXPECT_EQ(T(r, "Etiqueta30"), Textos{c.r3}) << c.listar;
    EXPECT_EQ(T(r, "Etiqueta31"), Textos{c.r4}) << c.listar;
  }
  // Halves go to the even neighbour; no number is no absence.
  struct Dias {
    const char* opcao;
    std::string parte;
  };
  // The days are typed with a decimal comma. 2,5 becomes 2 and ends on 28/06, 3,5 becomes 4 and
  // ends on 26/06, and an empty value counts as 0 and keeps 30/06.
  for (const auto& d : {Dias{"2,5", "de 2 (dois) dias corridos, último dia trabalhado em 28/06/2024."},
                        Dias{"3,5", "de 4 (quatro) dias corridos, último dia trabalhado em 26/06/2024."},
                        Dias{"", "de 0 (zero) dias corridos, último dia trabalhado em 30/06/2024."}}) {
    const auto t = T(Rodar(linha, {{"pListarUltimoDiaTrab", "2"}, {"pDiasOpcao2", d.opcao}}), "Etiqueta31");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(Contem(t[0], d.parte)) << d.opcao << ": " << t[0];
  }
  // Without the option parameter the lines are never written.
  auto def = Definicao(linha);
  // A missing parameter differs from an empty one: empty still writes the undated lines, as
  // checked above, while here both objects print without text.
  std::erase_if(def.Params, [](const krw::ParamDef& p) { return p.Name == "pListarUltimoDiaTrab"; });
  const auto r = krwtest::RunReport("krolORAvisoPrevioCResc", def, {});
  EXPECT_EQ(T(r, "Etiqueta30"), Textos{""});
  EXPECT_EQ(T(r, "Etiqueta31"), Textos{""});
}

TEST_F(AvisoPrevioCResc, NameAndPaymentBlanks) {
  // A social name made only of blanks falls back to the employee's name. One with content is
  // printed untrimmed, hence the two blanks before Bia.
  const auto r = Rodar({{1, 2, "2024-06-01", "2024-06-01", 30, 0, 1, "'   '"},
                        {2, 2, "2024-06-01", "2024-06-01", 30, 0, 1, "' Bia '"}});
  EXPECT_EQ(T(r, "etqNome"), (Textos{"Ao(À) Sr(a). Nome 1", "Ao(À) Sr(a).  Bia "}));
  struct Caso {
    const char* data;
    const char* hora;
    std::string esperado;
  };
  const std::vector<TLinha> linha{{1, 2, "2024-06-01", "2024-06-01", 30, 0, 1}};
  // A single blank as the date gives the ruled line, but an empty date stays empty. The hour is
  // typed in minutes, 480 being 08:00, and both 0 and an empty value give the ruled blanks.
  for (const auto& c : {Caso{" ", "0", "Pagamento da rescisão: ____/____/_______, às ____:____."},
                        Caso{"", "480", "Pagamento da rescisão: , às 08:00."},
                        Caso{"05/07/2024", "", "Pagamento da rescisão: 05/07/2024, às ____:____."}}) {
    EXPECT_EQ(T(Rodar(linha, {{"pDataPgto", c.data}, {"pHoraPgto", c.hora}}), "etqPgto"), Textos{c.esperado})
        << c.data << "/" << c.hora;
  }
}

// A termination without a notice date gives no letter, whatever its kind:
// counted from the zero date it would read "a 45339 dias" and "30/12/1899".
// The row is listed instead; a dated row prints as it did.
TEST_F(AvisoPrevioCResc, TerminationWithoutNoticeDateGivesNoLetter) {
  // Contract 5 has a notice date and serves as the control; contract 26 is the row changed below.
  const krwtest::ParamValues selecao{{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "5;26"}};
  // Gathers the texts of all sections, not just the letter's, so that a zero date is found
  // wherever it prints.
  auto textos = [](const krwhost::RunResult& r) {
    Textos out;
    for (const auto& p : r.Document.Pages)
      for (const auto& s : p.Sections)
        for (const auto& o : s.Objects) out.push_back(o.Text);
    return out;
  };
  // The sample's contract 26 resigned with the notice waived, undated: only
  // contract 5's letter prints.
  const auto antes = krwtest::RunReport("krolORAvisoPrevioCResc", std::string{}, selecao);
  ASSERT_EQ(T(antes, "etqNome").size(), 1u);
  Textos dataAntes;
  // Keeps contract 5's texts as they print before any change; each later run must give the same
  // ones.
  for (const char* o : {"etqNome", "Memorando1", "Memorando2", "etqPgto"})
    dataAntes.push_back(T(antes, o)[0]);
  // The kind is pasted into the UPDATE as SQL, so the last one sets a null. Together they would
  // lead to each of the three wordings if the missing date did not stop the letter first.
  for (const char* tipo : {"1", "2", "3", "4", "NULL"}) {
    krwtest::TestTransaction tx;
    // As a dismissal (cause 2: a resignation gets no employer's letter at all).
    tx.Exec(std::string("UPDATE RESCISAO SET CAUSARESC = 2, DATAAVISO = NULL, DISPENSAAVPREVIO = '1', TIPOAVISO = ") +
            tipo + " WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 26");
    const auto r = krwtest::RunReport("krolORAvisoPrevioCResc", std::string{}, selecao);
    Textos data;
    for (const char* o : {"etqNome", "Memorando1", "Memorando2", "etqPgto"}) {
      // One text means that contract 26 printed nothing, and it must hold before the first element
      // is read.
      ASSERT_EQ(T(r, o).size(), 1u) << tipo << " " << o;
      data.push_back(T(r, o)[0]);
    }
    EXPECT_EQ(data, dataAntes) << tipo;
    for (const auto& t : textos(r)) {
      EXPECT_FALSE(Contem(t, "1899")) << tipo << ": " << t;
      EXPECT_FALSE(Contem(t, "45339")) << tipo << ": " << t;
    }
    Textos mensagens;
    for (const auto& m : r.Messages) mensagens.push_back(m.Text);
    // Comparing the whole list also shows that the undated row is reported once and the dated one
    // not at all.
    EXPECT_EQ(mensagens, Textos{"Carta não impressa: contrato 26"}) << tipo;
  }
}

// A refused letter is offered again up to three calls in all, then skipped
// with a message; the run goes on with the next row.
TEST_F(AvisoPrevioCResc, RefusedLetterIsRetriedThenSkipped) {
  // Two refusals leave the third call to succeed; three use up all the calls for the letter.
  for (int recusas : {2, 3}) {
    const auto def = Definicao({{1, 2, "2024-06-01", "2024-06-01", 30, 0, 1},
                                {2, 2, "2024-06-01", "2024-06-01", 30, 0, 1}});
    // The report object is built here instead of through RunReport, because the refusals have to
    // be set on it before printing starts. The main query is therefore run and attached by hand as
    // data set 0.
    Krwclass::TkrwReport rep(def);
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL(def.Queries[0].Sql));
    rep.RoteiroNaoImprimir(8, recusas);
    TkrolORAvisoPrevioCResc r(&rep);
    r.ImprimirInterno();
    rep.FinalizarDocumento();
    const auto nomes = krwtest::TextosDoObjeto(rep.Document(), 8, "etqNome");
    std::vector<std::string> mensagens;
    for (const auto& m : rep.Mensagens()) mensagens.push_back(m.Text);
    // With two refusals both letters print and no message remains. With three, contract 1 uses
    // them all up and is reported, and contract 2 prints at its first call.
    if (recusas == 2) {
      EXPECT_EQ(nomes.size(), 2u);
      EXPECT_TRUE(mensagens.empty());
    } else {
      EXPECT_EQ(nomes, Textos{"Ao(À) Sr(a). Nome 2"});
      EXPECT_EQ(mensagens, Textos{"Carta não impressa: contrato 1"});
    }
  }
}

}  // namespace
