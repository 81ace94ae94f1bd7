// The occupational-health profile (NIT edition) through the host path, on
// workers of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PPPTeste.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "krolORPPP.h"
#include "report/Krwclass.h"
#include "report/HostServices.h"
#include "rtl/StrUtils.h"

namespace {

using namespace pppteste;

const std::string kEntrega = "krolORPPP";
// How the end of a period still open is printed: blanks where the digits would stand.
const std::string kAberto = "   /   /      ";

// How many times a section printed.
long Quantas(const krwhost::RunResult& r, int secao) {
  const auto s = Secoes(r);
  return std::count(s.begin(), s.end(), secao);
}

class PPP : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Job 4 and location from 01/01/2009, another company from 10/03/2010 to
// 20/05/2010 (open when fim is null), job 2 from 01/08/2010.
void HistoricoExemplo(krwtest::TestTransaction& tx, rtl::Variant fim) {
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  Cargo(tx, 1, 111, Data(2009, 1, 1), 4);
  Local(tx, 1, 111, Data(2009, 1, 1), 1, "01.02");
  // Company 1092 is the one whose registration 73444555000166 the history shows during this
  // period.
  tx.Insert("FUNCOUTRAEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 111}, {"DATAINICIAL", Data(2010, 3, 10)},
                             {"DATAFINAL", fim}, {"CODIGOOUTEMP", 1092}});
  Cargo(tx, 1, 111, Data(2010, 8, 1), 2);
}

// Job changes and the stay at the other company both cut the history, and a period ends the day
// before the next one starts. With the stay closed on 20/05/2010 the worker is back on 21/05,
// which gives four periods; left open, that cut is missing and there are three.
TEST_F(PPP, WorkHistoryPeriodsWithTheOtherCompanysRegistration) {
  struct Caso {
    rtl::Variant fim;
    Linhas periodos, inscricoes;
  };
  const std::string propria = "11222333000181", outra = "73444555000166";
  for (const Caso& c : {
           Caso{Data(2010, 5, 20),
                {"01/01/2009 a 09/03/2010", "10/03/2010 a 20/05/2010", "21/05/2010 a 31/07/2010", "01/08/2010 a " + kAberto},
                {propria, outra, propria, propria}},
           // An open period keeps the other company to the end of the history.
           Caso{Nulo(), {"01/01/2009 a 09/03/2010", "10/03/2010 a 31/07/2010", "01/08/2010 a " + kAberto},
                {propria, outra, outra}},
       }) {
    krwtest::TestTransaction tx;
    HistoricoExemplo(tx, c.fim);
    auto r = Rodar(kEntrega, {});
    EXPECT_EQ(Textos(r, 12, "etqHistPer"), c.periodos);
    EXPECT_EQ(Textos(r, 12, "etqHistInscr"), c.inscricoes);
    EXPECT_EQ(Textos(r, 12, "etqHistCargo").back(), "Analista financeiro");
  }
}

// Two jobs with a change on 01/01/2003 give two printed periods. The CBO text goes with the
// period: the one ending 31/12/2002 shows 0-39.45, the one ending 31/12/2003 shows 7842-05.
TEST_F(PPP, WorkHistoryCboByPeriodEndDescriptionCutAndBlankOrgUnit) {
  krwtest::TestTransaction tx;
  Cargos(tx);
  Trabalhador(tx, 1, 111, Data(2002, 1, 1));
  Cargo(tx, 1, 111, Data(2002, 1, 1), 90);
  Cargo(tx, 1, 111, Data(2003, 1, 1), 91);
  Local(tx, 1, 111, Data(2002, 1, 1), 1, "01.02");
  // Its start on 01/01/2004 is what ends the second period on 31/12/2003.
  Local(tx, 1, 111, Data(2004, 1, 1), 1, "99");  // no org unit: its period counts but does not print
  auto r = Rodar(kEntrega, {});
  EXPECT_EQ(Textos(r, 12, "etqHistPer"), (Linhas{"01/01/2002 a 31/12/2002", "01/01/2003 a 31/12/2003"}));
  EXPECT_EQ(Textos(r, 12, "etqHistCBO"), (Linhas{"0-39.45", "7842-05"}));
  EXPECT_EQ(Textos(r, 12, "etqHistCargo")[0], "Técnico de segurança do trabalho e meio a");
  // rtl::Length counts characters: the two accented letters take two bytes each in UTF-8, so a
  // byte count would give 43.
  EXPECT_EQ(rtl::Length(Textos(r, 12, "etqHistCargo")[0]), 41);
}

// Four workers, each with a single period, so section 12 yields one code per worker. The cases
// vary three inputs together: whether there is another contract, earlier exposure and the agent.
TEST_F(PPP, OccurrenceCodeByOtherContractExposureAndAgent) {
  krwtest::TestTransaction tx;
  struct Caso {
    int contrato;
    bool outroContrato;
    int jaExposto;
    std::string agente, codigo;
  };
  const std::vector<Caso> casos = {{111, true, 0, "00", "05"}, {112, true, 1, "25", "08"}, {113, false, 1, "20", "03"},
                                   {114, false, 0, "15", ""}};
  for (const auto& c : casos) {
    Trabalhador(tx, 1, c.contrato, Data(2009, 1, 1));
    Cargo(tx, 1, c.contrato, Data(2009, 1, 1), 4);
    Local(tx, 1, c.contrato, Data(2009, 1, 1), 1, "01.02");
    tx.Insert("FUNCADICIONAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", c.contrato}, {"DATAINICIAL", Data(2009, 1, 1)},
                                {"AGENTENOCIVO", c.agente}, {"JAEXPOSTO", c.jaExposto}});
    if (c.outroContrato) tx.Insert("FUNCOUTROCONTR", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", c.contrato}});
  }
  auto r = Rodar(kEntrega, {});
  Linhas esperado;
  // The contracts are listed in ascending order, the order the workers print in, so the codes can
  // be compared as one list.
  for (const auto& c : casos) esperado.push_back(c.codigo);
  EXPECT_EQ(Textos(r, 12, "etqHistOcor"), esperado);
}

// Job 90 from 01/01/2009, job 91 from 01/08/2010, at org unit 01.02, dismissed
// on 30/06/2015, with assessments: in force before the start (two agents),
// one inside the first job (an agent again), one after midnight on the
// second job's first day, one on the dismissal day and one after it.
void Laudos(krwtest::TestTransaction& tx) {
  Cargos(tx);
  Trabalhador(tx, 1, 111, Data(2009, 1, 1), Data(2015, 6, 30));
  Cargo(tx, 1, 111, Data(2009, 1, 1), 90);
  Cargo(tx, 1, 111, Data(2010, 8, 1), 91);
  Local(tx, 1, 111, Data(2009, 1, 1), 1, "01.02");
  // func and terc exclude each other: responsavel 1 goes with a contract number in func, 2 with a
  // code in terc.
  struct L {
    int cargo;
    rtl::TDateTime quando;
    int agente, responsavel;
    rtl::Variant func, terc;
  };
  // The first two rows share one moment and so form one assessment with two agents; the fourth and
  // fifth do the same for job 91.
  for (const L& l : std::vector<L>{{90, rtl::EncodeDateTime(2008, 6, 1, 10, 0, 0, 0), 1, 1, 3, Nulo()},
                                   {90, rtl::EncodeDateTime(2008, 6, 1, 10, 0, 0, 0), 2, 1, 3, Nulo()},
                                   {90, rtl::EncodeDateTime(2009, 9, 15, 9, 0, 0, 0), 1, 2, Nulo(), 2},
                                   {91, rtl::EncodeDateTime(2010, 8, 1, 8, 30, 0, 0), 3, 2, Nulo(), 2},
                                   {91, rtl::EncodeDateTime(2010, 8, 1, 8, 30, 0, 0), 4, 2, Nulo(), 2},
                                   {91, rtl::EncodeDateTime(2015, 6, 30, 14, 0, 0, 0), 4, 2, Nulo(), 2},
                                   {91, rtl::EncodeDateTime(2015, 7, 1, 8, 0, 0, 0), 2, 2, Nulo(), 2}})
    tx.Insert("LAUDOMEDICO", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"CLASSIFORGAN", "01.02"},
                              {"CODIGOCARGO", l.cargo}, {"DATAHORALAUDO", rtl::Variant(l.quando)},
                              {"CODIGOAGENTERISCO", l.agente}, {"EPCEFICAZ", 1}, {"EPIEFICAZ", 0},
                              {"RESPONSAVEL", l.responsavel}, {"CODIGOFUNCCONTR", l.func}, {"CODIGOTERC", l.terc},
                              {"EPIINVIABTEC", "x"}, {"USOININTERRUPTOEPI", "1"}});
}

// An agent line runs from its assessment to the day before the next event, or up to and including
// the dismissal day. The 2008 assessment starts at the admission, 01/01/2009; agent 1 is assessed
// again on 15/09/2009, so its first line stops on 14/09, while agent 2 goes on until the job
// change of 01/08/2010. The assessment of 01/07/2015, after the dismissal, adds no line.
TEST_F(PPP, RiskAgentLinesEndsKindsAndResponsiblePersons) {
  krwtest::TestTransaction tx;
  Laudos(tx);
  auto r = Rodar(kEntrega, {});
  Linhas linhas;
  const auto per = Textos(r, 16, "etqAgPer"), tipo = Textos(r, 16, "etqAgTipo"), fator = Textos(r, 16, "etqAgFator");
  for (size_t i = 0; i < per.size(); ++i) linhas.push_back(per[i] + " " + tipo[i] + " " + fator[i]);
  EXPECT_EQ(linhas, (Linhas{
                        // an agent listed again ends its line the day before
                        "01/01/2009 a 14/09/2009 Físico Ruído contínuo",
                        // a job change ends a line the day before the new job
                        "01/01/2009 a 31/07/2010 Químico Poeira mineral",
                        "15/09/2009 a 31/07/2010 Físico Ruído contínuo",
                        // the after-midnight assessment prints once
                        "01/08/2010 a 30/06/2015 Biológico Vírus e bactérias",
                        "01/08/2010 a 29/06/2015 Mec./Acid. Queda de altura",
                        // final search: up to the dismissal day, with its kind text
                        "30/06/2015 a 30/06/2015 Mec./Acid. Queda de altura",
                    }));
  EXPECT_EQ(Textos(r, 16, "etqAgEPC")[0], "Sim");
  EXPECT_EQ(Textos(r, 16, "etqAgEPI")[0], "Não");
  // Position 1 is the first character, and 45 characters cover the two flags. The stored x reads
  // as Não, the 1 as Sim.
  EXPECT_EQ(rtl::Copy(Textos(r, 24, "etqAgEPIDet")[0], 1, 45), "Inviab. técnica: Não  Uso ininterrupto: Sim  ");
  // Each person once, from the first assessment, never before the admission.
  EXPECT_EQ(Textos(r, 18, "etqRRPer"), (Linhas{"01/01/2009 a 14/09/2009", "15/09/2009 a 30/06/2015"}));
  // The first person's period ends the day before the second one's first assessment, 15/09/2009;
  // the second's runs to the dismissal on 30/06/2015.
  EXPECT_EQ(Textos(r, 18, "etqRRNome"), (Linhas{"Carla Mendes", "Roberto Nascimento Prestador de Serviços Autônomos"}));
  EXPECT_EQ(Textos(r, 18, "etqRRNit"), (Linhas{"12000000026", "13000000001"}));
}

// Sections 16 and 18 still print once for a worker with nothing to list, with their texts empty.
TEST_F(PPP, WithoutAssessmentsOneEmptyLineAndNoResponsible) {
  krwtest::TestTransaction tx;
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  auto r = Rodar(kEntrega, {});
  EXPECT_EQ(Textos(r, 16, "etqAgFator"), (Linhas{""}));
  EXPECT_EQ(Textos(r, 18, "etqRRNome"), (Linhas{""}));
  // The empty lines show no period separator of their own.
  EXPECT_EQ(Textos(r, 16, "etqAgPer"), (Linhas{""}));
  EXPECT_EQ(Textos(r, 18, "etqRRPer"), (Linhas{""}));
}

// Adds exams for contract 111 alone, done on the day they were due. The exam with seq 2 is marked
// S and the others R, which print as Seqüencial and Referencial.
void Exame(krwtest::TestTransaction& tx, int seq, rtl::Variant data, int natureza, int resultado, rtl::Variant alter,
           rtl::Variant origem, int responsavel, rtl::Variant func, rtl::Variant terc) {
  tx.Insert("FUNCEXAMEMED", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 111}, {"SEQ", seq}, {"CODIGOEXAMEMED", 2},
                             {"DATAEXAME", data}, {"DATAREALIZADO", data}, {"CODIGONATUREXAME", natureza},
                             {"EXAMERSPPP", seq == 2 ? "S" : "R"}, {"RESULTEXAME", resultado}, {"ALTEREXAME", alter},
                             {"ORIGEMEXAME", origem}, {"RESPONSAVEL", responsavel}, {"CODIGOFUNCCONTRRESP", func},
                             {"CODIGOTERC", terc}});
}

// The first run prints from 01/06/2009 for a worker admitted earlier, so the exam of 01/01/2009 is
// left out and the printed lists start at seq 2. The later runs move the print start and switch
// the exams off on the same rows.
TEST_F(PPP, ExamBoxesResponsiblePersonsAndTheLowerBound) {
  krwtest::TestTransaction tx;
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  Exame(tx, 1, Data(2009, 1, 1), 1, 1, Nulo(), Nulo(), 2, Nulo(), 3);
  Exame(tx, 2, Data(2009, 7, 1), 1, 1, Nulo(), Nulo(), 2, Nulo(), 3);  // normal
  Exame(tx, 3, Data(2010, 2, 1), 1, 2, 1, Nulo(), 2, Nulo(), 3);       // altered, stable
  Exame(tx, 4, Data(2011, 3, 1), 2, 2, 2, 2, 1, 3, Nulo());             // aggravated, not occupational
  Exame(tx, 5, Data(2012, 1, 1), 1, 2, 2, 1, 1, 3, Nulo());             // aggravated, occupational
  // Admitted before the print start: exams from the print start on.
  auto r = Rodar(kEntrega, {{"pInicioImpressao", "01/06/2009"}});
  EXPECT_EQ(Textos(r, 20, "etqExData"), (Linhas{"01/07/2009", "01/02/2010", "01/03/2011", "01/01/2012"}));
  EXPECT_EQ(Textos(r, 20, "etqExTipo")[0], "Periódico");
  EXPECT_EQ(Textos(r, 20, "etqExRS")[0], "Seqüencial");
  EXPECT_EQ(Textos(r, 20, "etqExRS")[1], "Referencial");
  EXPECT_EQ(Textos(r, 20, "etqExNat")[2], "Audiometria tonal limiar por via aérea e óssea com");
  Linhas caixas;
  const auto n = Textos(r, 20, "etqExN"), a = Textos(r, 20, "etqExA"), e = Textos(r, 20, "etqExE"),
             g = Textos(r, 20, "etqExG"), o = Textos(r, 20, "etqExO"), no = Textos(r, 20, "etqExNO");
  // One string per exam holds its six boxes in the order normal, altered, stable, aggravated,
  // occupational, not occupational.
  for (size_t i = 0; i < n.size(); ++i) caixas.push_back(n[i] + a[i] + e[i] + g[i] + o[i] + no[i]);
  // A box left open prints five blanks, not an empty text.
  const std::string X = " X ", _ = "     ";
  // Result 1 ticks the first box alone. Result 2 ticks altered, then ALTEREXAME 1 adds stable and
  // 2 adds aggravated, where ORIGEMEXAME 1 ticks occupational and 2 not occupational: seq 4 with
  // 2, 2, 2 gives altered, aggravated and not occupational.
  EXPECT_EQ(caixas, (Linhas{X + _ + _ + _ + _ + _, _ + X + X + _ + _ + _, _ + X + _ + X + _ + X, _ + X + _ + X + X + _}));
  // The boxes stand under their captions.
  const std::pair<const char*, const char*> legendas[] = {{"capExN", "Norm."}, {"capExA", "Alter"},
                                                          {"capExE", "Estáv"}, {"capExG", "Agrav"},
                                                          {"capExO", "Ocup."}, {"capExNO", "N.Oc."}};
  for (const auto& [objeto, legenda] : legendas) EXPECT_EQ(Textos(r, 19, objeto), Linhas{legenda}) << objeto;
  // One person once, from the earlier exam.
  EXPECT_EQ(Textos(r, 22, "etqRMPer"), (Linhas{"01/07/2009 a 28/02/2011", "01/03/2011 a " + kAberto}));
  // The first person answers for seq 2 and 3, the second for seq 4 and 5. The second starts with
  // the exam of 01/03/2011, so the first ends on 28/02/2011; the exam of 2012 opens no further
  // line.
  EXPECT_EQ(Textos(r, 22, "etqRMNome"), (Linhas{"Sandra Vieira", "Carla Mendes"}));

  // Admitted inside the printed span: every exam up to the issue date.
  r = Rodar(kEntrega, {{"pInicioImpressao", "01/01/2008"}});
  // The admission of 01/01/2009 falls after this print start, so the exam of that same day counts
  // too: five instead of four.
  EXPECT_EQ(Textos(r, 20, "etqExData").size(), 5u);

  // Exams not shown: section 25 once, nobody registered.
  r = Rodar(kEntrega, {{"pDemostrarExames", "0"}});
  EXPECT_TRUE(Textos(r, 20, "etqExData").empty());
  EXPECT_EQ(Quantas(r, 25), 1);
  EXPECT_EQ(Textos(r, 22, "etqRMNome"), (Linhas{""}));
}

// Without exams section 20 prints one line with blank boxes. Three exams are then added and the
// same worker is printed again.
TEST_F(PPP, NoExamInRangeOneEmptyLineAndSharedStartDates) {
  krwtest::TestTransaction tx;
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  auto r = Rodar(kEntrega, {});
  EXPECT_EQ(Textos(r, 20, "etqExData"), (Linhas{""}));
  EXPECT_EQ(Textos(r, 20, "etqExN"), (Linhas{"     "}));
  // Persons from 01/02/2010, 01/02/2010 and 15/07/2012.
  Exame(tx, 1, Data(2010, 2, 1), 1, 1, Nulo(), Nulo(), 2, Nulo(), 2);
  Exame(tx, 2, Data(2010, 2, 1), 1, 1, Nulo(), Nulo(), 2, Nulo(), 3);
  Exame(tx, 3, Data(2012, 7, 15), 1, 1, Nulo(), Nulo(), 1, 3, Nulo());
  r = Rodar(kEntrega, {});
  // Two persons start on 01/02/2010, so the day before the next entry's start would be 31/01/2010,
  // ahead of their own beginning. The end comes from the next later start instead: 15/07/2012
  // gives 14/07/2012 for both.
  EXPECT_EQ(Textos(r, 22, "etqRMPer"),
            (Linhas{"01/02/2010 a 14/07/2012", "01/02/2010 a 14/07/2012", "15/07/2012 a " + kAberto}));
}

// Two workers in one run check that periods follow job and place changes, and that a period's
// activities come from that worker's own job. Worker 111 has changes on 01/03 and 01/05/2012 and
// gets three periods; 112 has the second change alone and gets two.
TEST_F(PPP, ActivitiesByChangeLabelOnTheFirstLineAndTheJobInForce) {
  krwtest::TestTransaction tx;
  Cargos(tx);
  // 111: job 91 from 01/03/2012, org unit 01.01 from 01/05/2012.
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  Cargo(tx, 1, 111, Data(2009, 1, 1), 90);
  Local(tx, 1, 111, Data(2009, 1, 1), 1, "01.02");
  Cargo(tx, 1, 111, Data(2012, 3, 1), 91);
  Local(tx, 1, 111, Data(2012, 5, 1), 1, "01.01");
  // 112: job 90 only, org unit change after the start: its periods take
  // job 90's activities, not the job the previous worker left behind.
  Trabalhador(tx, 1, 112, Data(2009, 1, 1));
  Cargo(tx, 1, 112, Data(2009, 1, 1), 90);
  Local(tx, 1, 112, Data(2009, 1, 1), 1, "01.02");
  Local(tx, 1, 112, Data(2012, 5, 1), 1, "01.01");
  tx.Insert("CARGOATIVTRAB", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 90}, {"CODIGOATIVTRAB", 1}});
  tx.Insert("CARGOATIVTRAB", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 91}, {"CODIGOATIVTRAB", 2}});
  // Activity 3 hangs on job 91 at org unit 01.01, a pair that worker 111 reaches on 01/05/2012 and
  // 112, in job 90, does not.
  tx.Insert("CARGOORGANATIV", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"CLASSIFORGAN", "01.01"}, {"CODIGOCARGO", 91},
                               {"CODIGOATIVTRAB", 3}});
  // From 01/02/2012 each worker's periods start with the job and place in
  // force then (since 01/01/2009), then one per change.
  auto r = Rodar(kEntrega, {{"pInicioImpressao", "01/02/2012"}}, "111..112");
  Linhas rotulos;
  // The label stands on the first line of a period and is blank on the rest; dropping the blanks
  // leaves one label per period.
  for (const auto& t : Textos(r, 14, "EtqPeriodoDescAtiv"))
    if (!t.empty()) rotulos.push_back(t);
  EXPECT_EQ(rotulos, (Linhas{"01/01/2009 a 29/02/2012", "01/03/2012 a 30/04/2012", "01/05/2012 a " + kAberto,
                             "01/01/2009 a 30/04/2012", "01/05/2012 a " + kAberto}));
  const auto linhas = Textos(r, 14, "etqAtiv");
  // The five periods take 2, 3, 6, 2 and 2 lines. The activity of job 91 needs two lines, so the
  // third period has a heading with two lines for the job and the same again for the org unit.
  ASSERT_EQ(linhas.size(), 15u);
  EXPECT_EQ(linhas[0], "Atividades por Cargo");
  EXPECT_EQ(linhas[1], "- Rotinas de pessoal: Admissões, demissões e folha de ponto.");
  EXPECT_EQ(rtl::Copy(linhas[3], 1, 21), "- Análise financeira:");
  EXPECT_LE(rtl::Length(linhas[3]), 130);
  EXPECT_EQ(linhas[8], "Atividades dos Cargos por Organograma");
  EXPECT_EQ(linhas[9], "- Atendimento: Atendimento aos empregados no balcão.");
  EXPECT_EQ(linhas[10], "Arquivo de documentos.");
  // First activity line of worker 112, whose job is 90: it must not carry over activity 2 from
  // worker 111.
  EXPECT_EQ(linhas[12], "- Rotinas de pessoal: Admissões, demissões e folha de ponto.");
  EXPECT_EQ(linhas[14], "- Rotinas de pessoal: Admissões, demissões e folha de ponto.");
  // Section 26 prints once per period, 3 plus 2.
  EXPECT_EQ(Quantas(r, 26), 5);
}

// The activities' periods start from the job and place in force at the
// print start: a start a day after the admission still prints the period
// begun with it; one after a job change starts at that change.
TEST_F(PPP, ActivitiesFromTheJobAndPlaceInForceAtThePrintStart) {
  krwtest::TestTransaction tx;
  Cargos(tx);
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  Cargo(tx, 1, 111, Data(2009, 1, 1), 90);
  Cargo(tx, 1, 111, Data(2010, 8, 1), 91);
  Local(tx, 1, 111, Data(2009, 1, 1), 1, "01.02");
  Local(tx, 1, 111, Data(2012, 3, 1), 1, "01.01");
  tx.Insert("CARGOATIVTRAB", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 90}, {"CODIGOATIVTRAB", 1}});
  tx.Insert("CARGOATIVTRAB", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 91}, {"CODIGOATIVTRAB", 2}});
  // A start on 02/08/2010 is a day into job 91, so the first period opens on 01/08/2010, where
  // that job began, and lasts until the place changes on 01/03/2012; 2012 is a leap year, hence
  // 29/02.
  const struct {
    const char* inicio;
    std::string primeiro;
  } casos[] = {{"01/01/2009", "01/01/2009 a 31/07/2010"},  // at the admission
               {"02/01/2009", "01/01/2009 a 31/07/2010"},  // a day after
               {"02/08/2010", "01/08/2010 a 29/02/2012"},  // after the job change
               {"01/02/2012", "01/08/2010 a 29/02/2012"}};  // before the place changes
  // The second deliverable has to give the same first period on the same rows.
  for (const std::string entrega : {"krolORPPP", "krolORPPPGrafIn133"})
    for (const auto& c : casos) {
      auto r = Rodar(entrega, {{"pInicioImpressao", c.inicio}}, "111");
      Linhas rotulos;
      for (const auto& t : Textos(r, 14, "EtqPeriodoDescAtiv"))
        if (!t.empty()) rotulos.push_back(t);
      ASSERT_FALSE(rotulos.empty()) << entrega << " " << c.inicio;
      EXPECT_EQ(rotulos.front(), c.primeiro) << entrega << " " << c.inicio;
    }
}

// Communications fill a line from left to right, two at a time: C1 and C2 share one, C3 stands
// alone with a single blank on the right. Worker 112 has none and still gets one line of blanks.
TEST_F(PPP, AccidentCommunicationsTwoALine) {
  krwtest::TestTransaction tx;
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  Trabalhador(tx, 1, 112, Data(2009, 1, 1));
  struct C {
    const char* numero;
    rtl::Variant registro, afast;
  };
  // C0 was registered on 05/07/2009, inside the window, yet its DATAAFAST is 01/12/2008; it stays
  // out because that date is the one compared with the print start.
  for (const C& c : {C{"C1", Data(2009, 7, 10), Data(2009, 7, 1)}, C{"C2", Data(2009, 8, 10), Data(2009, 8, 1)},
                     C{"C3", Data(2009, 9, 10), Data(2009, 9, 1)},
                     C{"C0", Data(2009, 7, 5), Data(2008, 12, 1)}})  // accident before the window
    tx.Insert("FUNCCAT", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 111}, {"NUMEROCAT", c.numero},
                          {"DATAREGISTROPPP", c.registro}, {"DATAAFAST", c.afast}});
  auto r = Rodar(kEntrega, {{"pInicioImpressao", "01/06/2009"}}, "111..112");
  EXPECT_EQ(Textos(r, 10, "etqCat1"), (Linhas{"10/07/2009 C1", "10/09/2009 C3", " "}));
  EXPECT_EQ(Textos(r, 10, "etqCat2"), (Linhas{"10/08/2009 C2", " ", " "}));
  // Each worker's communications stand under their caption.
  EXPECT_EQ(Textos(r, 9, "etqTit9"),
            Linhas(2, "Comunicação de Acidente do Trabalho (CAT): Data do registro | Número"));
}

TEST_F(PPP, RepresentativeObservationsAndProtocol) {
  krwtest::TestTransaction tx;
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  Trabalhador(tx, 2, 58, Data(2009, 1, 1));
  const std::string longa(600, 'a');
  // Annotation code 998 reaches the observations; 997, inserted next, does not.
  tx.Insert("FUNCANOTACAO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 111}, {"DATAANOT", Data(2010, 1, 1)}, {"SEQ", 1},
                             {"CODIGOANOT", 998}, {"OBSERV", longa}});
  tx.Insert("FUNCANOTACAO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 111}, {"DATAANOT", Data(2010, 1, 2)}, {"SEQ", 1},
                             {"CODIGOANOT", 997}, {"OBSERV", "outra"}});
  auto r = Rodar(kEntrega, {{"pImprimirProtocolo", "1"}}, "58;111");
  // Company 1 answers through its partner (the INSS number trimmed);
  // company 2 has none.
  EXPECT_EQ(Textos(r, 23, "etqRepReg"), (Linhas{"NIT/CPF: 12011122233", "NIT/CPF: "}));
  EXPECT_EQ(Textos(r, 23, "etqRepNome"), (Linhas{"Nome: Marcos Araújo Lemos", "Nome: "}));
  const auto obs = Textos(r, 23, "memObs");
  ASSERT_EQ(obs.size(), 2u);
  const std::string func = "Observações do Funcionário\r\n- " + longa;
  // The worker's part is cut to 500 characters, heading included: 26 for the heading, 2 for the
  // line break and 2 for the dash leave 470 of the 600 letters. The company heading follows
  // directly, with no break between.
  EXPECT_EQ(obs[0], rtl::Copy(func, 1, 500) +
                        "Observações da Empresa\r\n- A empresa mantém programa de prevenção de riscos ambientais.\r\n");
  // Worker 58 of company 2 has neither kind of observation, which leaves a bare line break.
  EXPECT_EQ(obs[1], "\r\n");
  EXPECT_EQ(Quantas(r, 34), 2);
  r = Rodar(kEntrega, {}, "111");
  EXPECT_EQ(Quantas(r, 34), 0);
}

// Records the message boxes of a run.
struct TCaixas : krw::IMessageSink {
  std::vector<std::string> Textos;
  // Hands back its last argument as the answer, so the run goes on without waiting for a user.
  int Mostrar(std::string_view text, krw::TTipoMensagem, const std::vector<std::string>&, int d) override {
    Textos.emplace_back(text);
    return d;
  }
};

TEST_F(PPP, RunDatesPagesMissingPartnersAndFailures) {
  krwtest::TestTransaction tx;
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  Trabalhador(tx, 1, 112, Data(2009, 1, 1));
  Trabalhador(tx, 2, 58, Data(2009, 1, 1));
  Trabalhador(tx, 2, 59, Data(2009, 1, 1));
  for (int c : {111, 112}) Local(tx, 1, c, Data(2009, 1, 1), 1, "01.02");
  for (int c : {58, 59}) Local(tx, 2, c, Data(2009, 1, 1), 1, "01");

  // No issue date is passed: 01/04/2024 is refused with a message and nothing printed, while
  // 31/03/2024 is accepted below, so the print start may equal the issue date.
  auto r = Rodar(kEntrega, {{"pInicioImpressao", "01/04/2024"}}, "111");
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text, "A Data de Emissão não pode ser menor que a Data Inicial de Impressão.");
  EXPECT_TRUE(Secoes(r).empty());
  r = Rodar(kEntrega, {{"pInicioImpressao", "31/03/2024"}}, "111");
  EXPECT_TRUE(r.Messages.empty());
  EXPECT_FALSE(Secoes(r).empty());

  // Every worker on a page of its own; company 2 (no partner) listed once.
  r = Rodar(kEntrega, {}, "58..59;111..112");
  ASSERT_EQ(r.Document.Pages.size(), 4u);
  // Index 1 is the second band; finding section 8 there shows that a worker starts at the top of
  // each page.
  for (const auto& p : r.Document.Pages) EXPECT_EQ(p.Sections.at(1).Number, 8);
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text, "Sem Sócio Responsável" + std::string("Empresa: 0002 Filial: 0001\r\n"));

  // A failure while printing: the message box, the "Erro" message, no raise.
  auto caixas = std::make_shared<TCaixas>();
  krw::SetMessageSink(caixas);
  auto def = Definicao(kEntrega);
  auto& sql = def.Queries[0].Sql;
  // Taking the column out of the first query leaves the report without a field it reads, which is
  // what makes it fail.
  sql = rtl::StringReplace(sql, ", G.SOCIORESPCNPJ", "");
  r = krwtest::RunReport(kEntrega, def, {{"pCodigoFuncContr", "111"}});
  // Reset before the assertions, since a failing ASSERT returns from the test at once and would
  // leave the sink in place for later tests.
  krw::SetMessageSink(nullptr);
  ASSERT_EQ(caixas->Textos.size(), 1u);
  EXPECT_FALSE(caixas->Textos[0].empty());
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Title, "Erro");
  EXPECT_EQ(r.Messages[0].Text, caixas->Textos[0]);
}

// The missing-partner list is gathered while workers print, so a cancel after worker 58 lists
// company 2, already visited, and nothing for company 980, whose worker was not reached.
TEST_F(PPP, ACancelStillListsTheMissingPartnersCollected) {
  krwtest::TestTransaction tx;
  Trabalhador(tx, 2, 58, Data(2009, 1, 1));
  Trabalhador(tx, 980, 59, Data(2009, 1, 1));
  Local(tx, 2, 58, Data(2009, 1, 1), 1, "01");
  krwhost::RunOptions o;
  o.Deliverable = kEntrega;
  o.PluginDir = krwtest::BinaryDir() + "/plugins";
  o.Definition = Definicao(kEntrega);
  o.Params = {{"pCodigoFuncContr", "58..59"}};
  o.Progress = [](int feitos, int) { return feitos >= 1; };  // cancel after the first worker
  auto r = krwhost::RunReport(o);
  EXPECT_EQ(Textos(r, 8, "etqFunc"), (Linhas{"Trabalhador: 58 - Pessoa 58"}));
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text, "Sem Sócio Responsável" + std::string("Empresa: 0002 Filial: 0001\r\n"));
}

// Runs the report class directly, outside the host, because the section's Visible flag has to be
// read from the report object after the run. Switching it on must not print it: the page holds no
// section 34.
TEST_F(PPP, TheProtocolSectionIsSwitchedOnAfterTheRun) {
  krwtest::TestTransaction tx;
  Trabalhador(tx, 1, 111, Data(2009, 1, 1));
  Krwclass::TkrwReport rep(Definicao(kEntrega));
  // One literal row takes the place of the main query's result; RDB$DATABASE is Firebird's one-row
  // system table.
  rep.AnexarDataSet(0, Kutildb::ExecutarSQL(
                           "SELECT 1 AS CODIGOEMPRESA, 111 AS CODIGOFUNCCONTR, 1 AS CODIGOESTAB, '01.02' AS CLASSIFORGAN,"
                           " DATE '2009-01-01' AS DATAADM, CAST(NULL AS DATE) AS DATADEM, 1 AS SOCIORESPCNPJ"
                           " FROM RDB$DATABASE"));
  TkrolORPPP ppp(&rep);
  ppp.ImprimirInterno();
  EXPECT_TRUE(rep.GetSections(34)->Visible);
  const auto secoes = rep.Document().Pages.at(0).Sections;
  EXPECT_TRUE(std::none_of(secoes.begin(), secoes.end(), [](const auto& s) { return s.Number == 34; }));
}

}  // namespace
