/*
 * Collects notices in TkAviso objects and checks what comes out of them. Titles and notices are
 * added in sequence, a notice joining the title set last, and Listar then either appends the
 * groups to a TkListaMensagem or, without a list, throws their text as an exception. Texto
 * flattens the filled list so that one comparison covers order and content.
 */
#include "payroll/Kaviso.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kaviso::TkAviso;

// Writes each message as Title|Kind|Text. A list without a title gives lines that start with the
// bar, as in "|1|Cálculo".
std::vector<std::string> Texto(const Krwclass::TkListaMensagem& lista) {
  std::vector<std::string> r;
  for (const auto& m : lista.Mensagens()) r.push_back(m.Title + "|" + std::to_string(m.Kind) + "|" + m.Text);
  return r;
}

TEST(Aviso, ListsTitledGroupsUnderTheRunTitle) {
  TkAviso avisos;
  avisos.AddTituloMensagem("Outras Inconsistências", 1);
  avisos.AddAviso("Campo X sem valor.", 1, 10);
  avisos.AddTituloMensagem("Sem linhas", 0);  // nothing follows: not listed
  avisos.AddTituloMensagem("ATENÇÃO", 0);
  // An empty text leaves company and contract alone, with no separator dangling after them.
  avisos.AddErro("", 1, 11);
  avisos.AddTituloMensagem("Outras Inconsistências", 1);  // continues its group
  avisos.AddInconsistencia("Campo Y sem valor.", 2, 12);
  Krwclass::TkListaMensagem lista;
  lista.SetTitulo("Problemas");
  avisos.Listar(lista);
  // Groups keep the order in which they first appeared, so the notice of company 2, added last,
  // comes before ATENÇÃO.
  EXPECT_EQ(Texto(lista), (std::vector<std::string>{
                              "Problemas|1|Outras Inconsistências",
                              "Problemas|1|Empresa: 1 - Contrato: 10 - Campo X sem valor.",
                              "Problemas|1|Empresa: 2 - Contrato: 12 - Campo Y sem valor.",
                              "Problemas|0|ATENÇÃO",
                              "Problemas|0|Empresa: 1 - Contrato: 11",
                          }));
  // Four titles were set, but the count is of the three notices.
  EXPECT_EQ(avisos.Count(), 3);
}

TEST(Aviso, UntitledNoticesAndListingAnotherList) {
  TkAviso motor;
  motor.AddTituloMensagem("Cálculo", 1);
  motor.AddAviso("verificar base", 3, 4);
  motor.AddTituloMensagem("Ignorado", 1);
  TkAviso avisos;
  avisos.AddInconsistencia("ATENÇÃO: valor líquido diferente.", 1, 5);
  Krwclass::TkListaMensagem lista;
  avisos.Listar(lista);
  // The static form appends the groups of motor after what lista already holds.
  TkAviso::Listar(motor, lista);
  EXPECT_EQ(Texto(lista), (std::vector<std::string>{
                              "|1|Empresa: 1 - Contrato: 5 - ATENÇÃO: valor líquido diferente.",
                              "|1|Cálculo",
                              "|1|Empresa: 3 - Contrato: 4 - verificar base",
                          }));
}

TEST(Aviso, ShowingAtOnceRefusesTheRunUntilCleared) {
  TkAviso avisos;
  avisos.Listar();  // nothing to show
  avisos.Add("Atenção!", 1, "Preencher o Parâmetro E-Mail do DPO, no Módulo Gerenciador de Empresas");
  try {
    avisos.Listar();
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Atenção!\nPreencher o Parâmetro E-Mail do DPO, no Módulo Gerenciador de Empresas");
  }
  avisos.LimparTodosOsAvisos();
  EXPECT_EQ(avisos.Count(), 0);
  EXPECT_NO_THROW(avisos.Listar());
  // A title set before clearing does not carry over.
  avisos.AddErro("solto");
  Krwclass::TkListaMensagem lista;
  avisos.Listar(lista);
  EXPECT_EQ(Texto(lista), std::vector<std::string>{"|0|solto"});
}

}  // namespace
