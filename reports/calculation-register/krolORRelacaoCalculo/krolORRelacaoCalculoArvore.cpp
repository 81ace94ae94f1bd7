// Printing one company's break tree: node headings, the contracts with their
// lines and totals, the payments to self-employed workers and other
// companies, the group totals with their summaries, and the grouping's page
// breaks. "The tree" is the provider's own cursor (searched by key); "the
// walk" is this call's clone of it, ranged on the children of one node.
#include <string>

#include "krolORRelacaoCalculo.h"
#include "rtl/SysUtils.h"

namespace {

int Nivel(Kutildb::TkClientDataSet& ds) { return ds.FieldByName("Nivel").AsInteger(); }
int IDQuebra(Kutildb::TkClientDataSet& ds) { return ds.FieldByName("IDQuebra").AsInteger(); }
std::string Descr(Kutildb::TkClientDataSet& ds) { return ds.FieldByName("Descr").AsString(); }
// The event code of a contract's event list, bound once per open dataset:
// the page fit counts the lines of every contract before printing it.
struct TCampoCodigoEvento : Db::TkMapeamento {
  Db::TField* CodigoEvento = nullptr;
  void Mapear(Db::TkMapeador& m) override { m("CodigoEvento", CodigoEvento); }
};

bool Contem(const std::string& texto, const char* parte) { return texto.find(parte) != std::string::npos; }

// The caption of node no; the tree is put back on node atual.
std::string DescrNo(Kutildb::TkClientDataSet& arvore, int no, int atual) {
  std::string d = arvore.FindKey({no}) ? Descr(arvore) : std::string();
  arvore.FindKey({atual});
  return d;
}

}  // namespace

std::string TkrolORRelacaoCalculo::ChaveFuncionario() {
  return rtl::IntToStr(ADM->CodigoEmpresa()) + "-" + ADM->CdsContratos().FieldByName("CodigoFuncContr").AsString();
}

void TkrolORRelacaoCalculo::ManterContratoJunto(std::vector<Krwclass::TSecaoLinhas> antes) {
  if (!FAjustarPagina) return;
  auto contar = [](Kutildb::TkClientDataSet& ds) {
    int n = 0;
    ds.First();
    if (!ds.Eof()) {
      const Db::TField& codigo = *ds.PegarMapeamento<TCampoCodigoEvento>().CodigoEvento;
      for (; !ds.Eof(); ds.Next())
        if (codigo.AsInteger() < 4999) ++n;
    }
    ds.First();
    return n;
  };
  int linhas = 0;
  if (FSepararProvDesc) {
    const int proventos = contar(ADM->CdsProventos());
    const int descontos = contar(ADM->CdsDescontos());
    linhas = proventos > descontos ? proventos : descontos;
  } else {
    linhas = contar(ADM->CdsEventos());
  }
  for (const Krwclass::TSecaoLinhas& s : {Krwclass::TSecaoLinhas{12, 1}, Krwclass::TSecaoLinhas{13, linhas},
                                         Krwclass::TSecaoLinhas{11, 1}, Krwclass::TSecaoLinhas{14, 1},
                                         Krwclass::TSecaoLinhas{15, 1}, Krwclass::TSecaoLinhas{16, 4}})
    antes.push_back(s);
  if (!Rep()->CSLCanPrintSection(antes)) RepEndOfPage(true);
}

void TkrolORRelacaoCalculo::ImprimirRel(int AIDQuebra, bool ASoResumo) {
  auto& arvore = ADM->CdsQuebra();
  // 1: the walk
  Kutildb::TDataSetPtr walk = std::make_unique<Kutildb::TkClientDataSet>();
  walk->CloneCursor(arvore, false, false);
  // The children of the nodes the walk visits, searched for every node: one
  // cursor for the whole walk, ranged per node, rather than one per node.
  Kutildb::TkClientDataSet filhos;
  filhos.CloneCursor(*walk, false, false);
  filhos.SetIndexFieldNames("IDQuebraPai");
  if (!FCarregouProgresso) {
    Rep()->CSLShowProgress(0, walk->RecordCount() + 1);
    FCount = 0;
    FCountTotal = walk->RecordCount();
    FCarregouProgresso = true;
  }
  // 2
  const bool subarvore = walk->RecordCount() > 1;
  if (subarvore) {
    walk->SetIndexFieldNames("IDQuebraPai;Descr");
    walk->SetRange({AIDQuebra}, {AIDQuebra});
  }
  walk->First();

  // 3
  while (!walk->Eof()) {
    // 3.1
    if (FDetalharTipoAula && FQuebra == 1 && !arvore.IsEmpty() && Nivel(arvore) == 0 && FTipoRel != 2) {
      RepParam("R1", Descr(arvore));
      RepPrintSection(8);
      RepParam("R1", std::string());
      FImprimiu = true;
    }
    // 3.2-3.3
    bool subtituloImpresso = false;
    const int id = IDQuebra(*walk);
    const int nivelWalk = Nivel(*walk);
    const std::string descrWalk = Descr(*walk);
    // The provider keeps the key of each level at index level - 1.
    const auto& chaves = ADM->ChavesNivel();
    const std::string chaveNivel = nivelWalk > 0 && nivelWalk <= static_cast<int>(chaves.size())
                                       ? chaves[static_cast<size_t>(nivelWalk - 1)]
                                       : std::string();
    arvore.FindKey({id});
    ADM->RestringirNo(id);
    auto& contratos = ADM->CdsContratos();
    const bool temContratos = !contratos.IsEmpty() && FExibirFunc;
    FImprimiu = false;

    // 3.4: node heading
    if (PodeImprimirNo(*walk, filhos)) {
      const bool pulaPorTipoAula = FDetalharTipoAula && (Contem(descrWalk, "Tipo Aula") || Contem(descrWalk, "Empregado:"));
      if (!pulaPorTipoAula &&
          (FTipoRel != 2 || (nivelWalk > 0 && VerificaTotalizar(chaveNivel)))) {
        // A heading over contracts stays with the first of them (and the
        // subtitle between): never alone at the foot of a page.
        if (temContratos && (FTipoRel == 1 || FTipoRel == 3) && !ASoResumo && !FDetalharTipoAula) {
          contratos.First();
          ManterContratoJunto({{8, 1}, {11, 1}, {9, 1}, {11, 1}});
        }
        RepParam("R1", descrWalk);
        RepPrintSection(8);
        RepParam("R1", std::string());
        FImprimiu = true;
      }
    }

    // 3.5: detail
    if ((FTipoRel == 1 || FTipoRel == 3) && !ASoResumo) {
      if (temContratos) {
        contratos.First();
        while (!contratos.Eof()) {
          if (PularContratoTipoAula()) {
            contratos.Next();
            continue;
          }
          if (FDetalharTipoAula ? FChaveFunc.empty() : !subtituloImpresso) {
            ManterContratoJunto();
            ImprimirSecao11SeCouber();
            ImprimirSubTitulo("Analítico Contratos", true);
            if (!FDetalharTipoAula) subtituloImpresso = true;
          }
          ManterContratoJunto();
          if (FDetalharTipoAula) {
            if (ChaveFuncionario() != FChaveFunc) {
              FTotalDias = 0;
              // The class-type node hangs under its employee's node, whose
              // heading the node headings leave out: the employee is named
              // here, once.
              const std::string empregado = DescrNo(arvore, walk->FieldByName("IDQuebraPai").AsInteger(), id);
              if (Contem(empregado, "Empregado:")) {
                RepParam("R1", empregado);
                RepPrintSection(8);
                RepParam("R1", std::string());
              }
              ImprimirCabecalhoFuncionario();
              ImprimirDadosAdicionais();
              FChaveFunc = ChaveFuncionario();
            }
            if (FTipoRel != 2 || (nivelWalk > 0 && VerificaTotalizar(chaveNivel))) {
              if (!descrWalk.empty()) {
                RepParam("R1", descrWalk);
                RepPrintSection(8);
                RepParam("R1", std::string());
              }
              FImprimiu = true;
            }
          } else {
            ImprimirCabecalhoFuncionario();
          }
          CalcularHorasTrabalhadas();
          if (FSepararProvDesc) {
            ImprimirEventosSeparados();
            ImprimirDiferencasSeparadas();
          } else {
            ImprimirEventos();
            ImprimirEventosDiferenca();
          }
          if (ADM->ProcessarRegra("rol(4)").Valor == 2 && FDetalharSalarioPorAula != 2 &&
              FDetalharSalarioPorAula != 3) {
            RepParam("R1", "Valor Aula: " + ADM->ProcessarRegra("rol(6)").Texto);
            RepPrintSection(8);
            RepParam("R1", std::string());
          }
          ImprimirSecao11SeCouber();
          if (FDetalharFaixaINSS) {
            ImprimirDetalheFaixasINSS();
            ImprimirSecao11SeCouber();
          }
          ImprimirTotaisFuncionario();
          ImprimirBasesImpostosFuncionario();
          ImprimirOutrosVinculos();
          if (!FDetalharTipoAula) {
            ImprimirDadosAdicionais();
            RepParam("R1", std::string());
          }
          contratos.Next();
          if (FDetalharTipoAula) subtituloImpresso = walk->Eof();
        }
      }
      // 3.5.2: self-employed workers
      auto& autonomos = ADM->CdsAutonomos();
      if (!autonomos.IsEmpty() && FExibirTerc) {
        subtituloImpresso = true;
        if (FAjustarPagina && !Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{9, 3}})) RepEndOfPage(true);
        ImprimirSecao11SeCouber();
        ImprimirSubTitulo("Analítico Pagamentos a Autônomos", false);
        ImprimirCabecalhoAutonomos(true);
        autonomos.First();
        while (!autonomos.Eof() && FExibirTerc) {
          if (!ADM->CdsPagtoAutonomo().IsEmpty()) ImprimirAnaliticoAutonomo();
          autonomos.Next();
        }
      }
      // 3.5.3: other companies
      auto& outras = ADM->CdsOutrasEmpresas();
      if (!outras.IsEmpty() && FExibirOutEmp) {
        subtituloImpresso = true;
        if (FAjustarPagina && !Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{9, 3}})) RepEndOfPage(true);
        ImprimirSecao11SeCouber();
        ImprimirSubTitulo("Analítico Pagamentos a Outras Empresas", false);
        ImprimirCabecalhoOutrasEmpresas(true);
        outras.First();
        while (!outras.Eof() && FExibirOutEmp) {
          if (!ADM->CdsPagtoOutraEmpresa().IsEmpty()) ImprimirAnaliticoOutraEmpresa();
          outras.Next();
        }
      }
      // 3.5.4
      if (temContratos) ImprimirSecao11SeCouber();
    }

    // 3.6: descent
    if (subarvore && !ASoResumo && nivelWalk != ADM->NivelContrato()) ImprimirRel(id, false);

    // 3.7: totals
    if (FTipoRel == 2 || FTipoRel == 3) {
      bool totaisFeitos = false;
      walk->Next();
      const bool ultimo = walk->Eof();
      if (!ultimo) walk->Prior();
      if (DetalharPorTipoAula() && ultimo && nivelWalk == FNivelTipoAula) {
        TotaisClasseTipoAula(*walk, ASoResumo, totaisFeitos);
      } else if (DetalharPorTipoAula() && ASoResumo) {
        FTotalizar = FTotalizar + ";CodigoProfTipoAula";
      } else {
        FTotalizar = FCopiaTotalizar;
      }
      if (subtituloImpresso) {
        // Converted first: a text that is no Boolean stops the run.
        const bool quebra = rtl::StrToBool(RepParam("pQuebraPaginaAnalitSint"));
        if (quebra && FTipoRel == 3 && FQuebra != 6) RepEndOfPage(true);
      }
      if (!totaisFeitos && nivelWalk > 0 && VerificaTotalizar(chaveNivel)) {
        if (!temContratos) ADM->CdsQuebra().FindKey({id});
        RepParam("R1", "Total " + Descr(ADM->CdsQuebra()));
        RepPrintSection(8);
        ImprimirSecao11SeCouber();
        ImprimirSubTitulo("Resumos Gerais da Folha", false);
        ImprimirSecao10SeCouber();
        ImprimirResumoContrato();
        ImprimirResumoAutonomos();
        ImprimirResumoOutrasEmpresas();
        if (FAjustarPagina && !Rep()->CSLCanPrintSection(22)) RepEndOfPage(true);
        ImprimirResumoTipoContrato();
        ImprimirResumoSituacao();
        if (UsarCalculoPatronaleSocialEmpresa()) {
          ImprimirResumoContribuicoes(chaveNivel);
        } else {
          ImprimirResumoINSS(false);
        }
        ImprimirResumosQuebra();
      }
    }

    // 3.8: page break of the grouping
    static constexpr const char* kQuebras[] = {"Filial", "Organograma", "Rateio", "Local Contábil", "Tipo Aula"};
    if (FQuebraPagina >= 2 && FQuebraPagina <= 6 && Contem(descrWalk, kQuebras[FQuebraPagina - 2])) {
      RepEndOfPage(true);
    }

    // 3.9
    FCount = FCount + 1;
    Rep()->CSLShowProgress(FCount, FCountTotal + 1);
    walk->Next();
  }
}

// Step 3.7.2: the totals of the class types under the last node of a group,
// printed from the class-type provider.
void TkrolORRelacaoCalculo::TotaisClasseTipoAula(Kutildb::TkClientDataSet& walk, bool ASoResumo,
                                                 bool& totaisFeitos) {
  FTotalizar = FTotalizar + ";CodigoProfTipoAula";
  auto& arvore = ADM->CdsQuebra();
  arvore.FindKey({walk.FieldByName("IDQuebraPai").AsInteger()});
  const std::string codigo = arvore.FieldByName("Codigo").AsString();
  const int nivel = Nivel(arvore);
  if (ADMDetTipoAula == nullptr) return;
  ADM = ADMDetTipoAula;
  FNivelTipoAula = ADM->NivelContrato() - 1;
  auto& outra = ADM->CdsQuebra();
  outra.First();
  while (!outra.Eof() && !(outra.FieldByName("Codigo").AsString() == codigo && Nivel(outra) == nivel)) outra.Next();
  if (!ASoResumo) {
    ImprimirRel(outra.Eof() ? 0 : IDQuebra(outra), true);
    ADM = ADM2;
    FNivelTipoAula = ADM->NivelContrato() - 1;
  }
  totaisFeitos = true;
}
