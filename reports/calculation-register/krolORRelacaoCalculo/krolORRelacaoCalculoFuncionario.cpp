// The employee heading (section 12) with the salary cell of a teacher paid
// per class and the calculation-order line (34), the person's other
// employments (35, 36), the class-type gates of the break tree, and the INSS
// band detail from the calculation memory (8, 29).
//
// Decision: the employments object lives on the report object for the run
// (made, loaded and freed by the run), not as a process-wide global.
#include <string>

#include "krolORRelacaoCalculo.h"
#include "payroll/Krolcalculohorasemdias.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/SysUtils.h"

// Prints the employee-level parts of the register and decides which contracts and break nodes with
// class types may print. The run first loads the employments object and the day-reference cursors;
// the print methods then work on the contract that ADM stands on, filling captions and parameters
// before printing a section. Employments, class hours and calculation memory are narrowed by index
// ranges on shared data sets, so a range left by one method is what the next reader sees.
// Employment lines are skipped when the employments object has not been loaded.
std::string TkrolORRelacaoCalculo::CaptionDe(std::string_view obj) const {
  const auto* o = Rep()->FindObject(obj);
  return o == nullptr ? std::string() : o->GetCaption();
}

// ---- run-level services

void TkrolORRelacaoCalculo::CarregarMultiplosVinculos() {
  // Assigning a new object frees one left from an earlier load. Blank or non-numeric parameters
  // become 0 through StrToIntDef.
  MultiplosVinculosRelacaoCalculo = std::make_unique<Kmultiplosvinculos::TkMultiplosVinculosRelacaoCalculo>();
  // Only the persons of the run's companies: the register asks about no other.
  MultiplosVinculosRelacaoCalculo->CarregaMultiplosVinculos(
      rtl::StrToIntDef(rtl::Trim(RepParam("pEmpresaAtiva")), 0),
      rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoPerCalculo")), 0),
      Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoGrupoProc")), 0),
                                    rtl::Trim(RepParam("pCodigoEmpresa")), true));
}

// After this the pointer is null, which ImprimirOrdemCalculo and ImprimirOutrosVinculos test
// before use. PosicionarMultiplosVinculos and PreencherOutroVinculo do not test it and rely on
// their callers.
void TkrolORRelacaoCalculo::LiberarMultiplosVinculos() { MultiplosVinculosRelacaoCalculo.reset(); }

// Company and reference date come from ADM2, not from ADM as in the employee methods. Cursors from
// an earlier call go to DestruirSQL before the members are overwritten, so the method can be
// called again for another company.
void TkrolORRelacaoCalculo::AbrirCursoresReferenciaDias() {
  using Krolcalculohorasemdias::TkrolCalculoHorasEmDiasUtil;
  const int empresa = ADM2->CodigoEmpresa();
  FOpcaoDiasMesCfgEmpresaROL = TkrolCalculoHorasEmDiasUtil::BuscarOpcaoDiasMesCfgEmpresaROL(empresa, ADM2->DataReferencia());
  Kutildb::DestruirSQL(FCurFuncionario);
  Kutildb::DestruirSQL(FCurEscala);
  FCurFuncionario = TkrolCalculoHorasEmDiasUtil::BuscarFuncionario(empresa, ADM2->DataReferencia());
  FCurEscala = TkrolCalculoHorasEmDiasUtil::BuscarEscalaFuncionario(empresa, ADM2->DataReferencia());
}

// ---- employee heading

void TkrolORRelacaoCalculo::ImprimirCabecalhoFuncionario() {
  // The rules go first because they rewrite the captions of the "rol" labels in section 12;
  // GeraSalarioProfessor may then replace the one in "rol(6)". In the reverse order the rule text
  // would overwrite the teacher's cell.
  ProcessarRegraDetalhe(12, false);
  GeraSalarioProfessor();
  RepPrintSection(12);
  ImprimirOrdemCalculo();
}

void TkrolORRelacaoCalculo::GeraSalarioProfessor() {
  RepObjCaption("etiSalario", "Salário:");
  // Only a rol(4) value of 2 leads to the teacher's cell; otherwise "rol(6)" keeps what the rule
  // evaluation gave it.
  if (ADM->ProcessarRegra("rol(4)").Valor != 2) return;
  double x = 0;
  auto& eventos = ADM->CdsEventos();
  // Walks all event rows and keeps the value of the last one with code 5002, or 0 when there is
  // none. The value is used only by option 3 below, and the data set is put back on its first row
  // afterwards.
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    if (eventos.FieldByName("CodigoEvento").AsInteger() == 5002) x = eventos.FieldByName("Valor").AsFloat();
  }
  eventos.First();
  auto& contratos = ADM->CdsContratos();
  if (contratos.FieldByName("Professor").AsInteger() < 1) {
    RepObjCaption("rol(6)", rtl::FormatFloat("#,##0.00", 0));
    return;
  }
  // Option 1 prints a reference text, 2 the contract's class value, 3 the event value found above.
  // Any other option leaves the caption as it was.
  switch (FDetalharSalarioPorAula) {
    case 1:
      RepObjCaption("rol(6)", "Vide Vlr. Aula");
      break;
    case 2:
      RepObjCaption("rol(6)", rtl::FormatFloat("#,##0.00", contratos.FieldByName("ValorAula").AsFloat()));
      break;
    case 3:
      RepObjCaption("rol(6)", rtl::FormatFloat("#,##0.00", x));
      break;
    default:
      break;
  }
}

// SetRangeMultVinculo and LocateMultiploVinculoFuncionarioAtual take no arguments, so the current
// contract and company have to be set here first.
void TkrolORRelacaoCalculo::PosicionarMultiplosVinculos() {
  MultiplosVinculosRelacaoCalculo->CodigoFuncContrAtual = ADM->CdsContratos().FieldByName("CodigoFuncContr").AsInteger();
  MultiplosVinculosRelacaoCalculo->CodigoEmpresaAtual = ADM->CodigoEmpresa();
}

void TkrolORRelacaoCalculo::ImprimirOrdemCalculo() {
  if (!MultiplosVinculosRelacaoCalculo) return;
  PosicionarMultiplosVinculos();
  auto& mv = *MultiplosVinculosRelacaoCalculo;
  if (mv.SetRangeMultVinculo()) {
    mv.LocateMultiploVinculoFuncionarioAtual();
    RepObjCaption("EtiqIndDescINSS", mv.PegarIndicadorDescINSS());
    RepObjCaption("EtiqOrdemCalculo", mv.DataSet().FieldByName("ORDEMCALCULO").AsString());
    RepPrintSection(34);
  }
  // Runs whether or not a range was found, so the next reader of the shared data set does not
  // inherit this person's range.
  mv.CancelRange();
}

void TkrolORRelacaoCalculo::PreencherOutroVinculo() {
  auto& ds = MultiplosVinculosRelacaoCalculo->DataSet();
  RepObjCaption("MultVincInscFed", ds.FieldByName("INSCEMPRESA").AsString());
  RepObjCaption("MultVincNome", ds.FieldByName("NOME").AsString());
  // A missing salary prints "Não Informado", which keeps it apart from a salary of zero, printed
  // as a number.
  RepObjCaption("MultVincRemun", ds.FieldByName("VALORSAL").IsNull()
                                     ? std::string("Não Informado")
                                     : rtl::FormatFloat("#,##0.00", ds.FieldByName("VALORSAL").AsFloat()));
  RepObjCaption("MultVincOrdem", ds.FieldByName("ORDEMCALCULO").AsString());
  // The caption read once per category, not once per printed employment.
  const auto& categoria = ds.FieldByName("CATEGESOCIAL");
  std::string texto;
  // A null category has no code to serve as a key, so it is looked up directly and stays out of
  // the cache.
  if (categoria.IsNull()) {
    texto = Krolsfuncoes_u::PegarNomeValores("CATEGESOCIAL", categoria.AsVariant());
  } else {
    auto it = FCategoriasESocial.find(categoria.AsString());
    if (it == FCategoriasESocial.end())
      it = FCategoriasESocial
               .emplace(categoria.AsString(), Krolsfuncoes_u::PegarNomeValores("CATEGESOCIAL", categoria.AsVariant()))
               .first;
    texto = it->second;
  }
  RepObjCaption("MultVincCatESocial", texto);
}

// The employments are kept ordered by person and calculation order; the
// person's range is taken on that index (the CPF is its first field).
void TkrolORRelacaoCalculo::ImprimirOutrosVinculos() {
  // Without the employments object the lines are skipped, but sections 11 and 10 at the end still
  // get their turn.
  if (MultiplosVinculosRelacaoCalculo) {
    auto& ds = MultiplosVinculosRelacaoCalculo->DataSet();
    const rtl::Variant cpf(rtl::Trim(ADM->CdsContratos().FieldByName("InscrFederal").AsString()));
    ds.SetRange({cpf}, {cpf});
    const int empresa = ADM->CodigoEmpresa();
    const int contrato = ADM->CdsContratos().FieldByName("CodigoFuncContr").AsInteger();
    bool titulo = false;
    int ordemAnterior = -1;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      // Company and contract must both match for the row to be the one being printed; the same
      // contract number in another company counts as another employment. The skip comes before
      // section 35, so a person with a single employment gets no heading.
      if (ds.FieldByName("CODIGOEMPRESA").AsInteger() == empresa &&
          ds.FieldByName("CODIGOFUNCCONTR").AsInteger() == contrato)
        continue;
      if (!titulo) {
        RepPrintSection(35);
        titulo = true;
      }
      const int ordem = ds.FieldByName("ORDEMCALCULO").AsInteger();
      // Relies on the calculation order within the person's range. With orders 1 (the current
      // contract), 2, 2 and 3, section 36 prints for the first 2 and for the 3. The current
      // contract's order is not remembered, so another employment sharing it still prints.
      if (ordem == ordemAnterior) continue;
      ordemAnterior = ordem;
      PreencherOutroVinculo();
      RepPrintSection(36);
    }
    ds.CancelRange();
  }
  ImprimirSecao11SeCouber();
  ImprimirSecao10SeCouber();
}

// ---- class types

void TkrolORRelacaoCalculo::RestringirHorasTipoAula(int codigoTipoAula) {
  // Leaves the cursor ranged to one class type of the current contract, and AlgumSemHoras
  // afterwards looks at just those rows. The index is set first because SetRange matches its
  // values against the index fields in order.
  if (!FCurFuncContratoProf) return;
  FCurFuncContratoProf->SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;CODIGOPROFTIPOAULA");
  FCurFuncContratoProf->CancelRange();
  const rtl::Variant empresa(ADM->CodigoEmpresa());
  const rtl::Variant contrato(ADM->CdsContratos().FieldByName("CodigoFuncContr").AsInteger());
  FCurFuncContratoProf->SetRange({empresa, contrato, codigoTipoAula}, {empresa, contrato, codigoTipoAula});
}

// True only when day and night hours are both zero: 10 and 0 counts as having hours. The cursor
// must exist, which AlgumSemHoras checks.
bool TkrolORRelacaoCalculo::SemHorasTipoAula() {
  return FCurFuncContratoProf->FieldByName("QTDEHORADIURNA").AsFloat() == 0 &&
         FCurFuncContratoProf->FieldByName("QTDEHORANOTURNA").AsFloat() == 0;
}

// Answers for the range currently set on the cursor. An empty range gives false, so having no row
// is not the same as having a row without hours.
bool TkrolORRelacaoCalculo::AlgumSemHoras() {
  if (!FCurFuncContratoProf) return false;
  for (FCurFuncContratoProf->First(); !FCurFuncContratoProf->Eof(); FCurFuncContratoProf->Next()) {
    if (SemHorasTipoAula()) return true;
  }
  return false;
}

// Only a contract whose class type is present and equal to 0 can be skipped; null or another code
// returns false at once. It then needs a row without hours under class type 999 and a rol(103)
// value of 0. The rule is evaluated only if such a row exists, and the cursor stays ranged to 999.
bool TkrolORRelacaoCalculo::PularContratoTipoAula() {
  auto& aula = ADM->CdsContratos().FieldByName("CodigoProfTipoAula");
  if (aula.IsNull() || aula.AsInteger() != 0) return false;
  RestringirHorasTipoAula(999);
  return AlgumSemHoras() && ADM->ProcessarRegra("rol(103)").Valor == 0;
}

bool TkrolORRelacaoCalculo::PodeImprimirNo(Kutildb::TkClientDataSet& walk, Kutildb::TkClientDataSet& filhos) {
  const int id = walk.FieldByName("IDQuebra").AsInteger();
  bool resposta = true;
  // 1: the children
  filhos.SetRange({id}, {id});
  for (filhos.First(); !filhos.Eof(); filhos.Next()) {
    if (filhos.FieldByName("Descr").AsString().find("Tipo Aula") == std::string::npos) continue;
    // A class-type child with code 0 settles the children's part as false and ends the search.
    if (filhos.FieldByName("Codigo").AsInteger() == 0) {
      resposta = false;
      break;
    }
    if (AlgumSemHoras()) resposta = false;
  }
  // 2: the node: the walk's own row (IDQuebra identifies a node)
  if (walk.FieldByName("Descr").AsString().find("Tipo Aula") != std::string::npos) {
    const int codigo = walk.FieldByName("Codigo").AsInteger();
    if (codigo == 0) return false;
    RestringirHorasTipoAula(codigo);
    if (AlgumSemHoras()) resposta = false;
    // Class type 999 gets a second chance. If the contract has class type 0 and a 999 row without
    // hours, a rol(103) value of 150 makes PularContratoTipoAula false and the node prints; a
    // value of 0 keeps it out.
    if (!resposta && codigo == 999) resposta = !PularContratoTipoAula();
  }
  return resposta;
}

// ---- INSS band detail

bool TkrolORRelacaoCalculo::EstruturaFaixaINSS(const std::string& codigoEstrut) {
  return codigoEstrut == "98.02.01" || codigoEstrut == "98.02.04" || codigoEstrut == "98.02.09";
}

std::string TkrolORRelacaoCalculo::PegarTextoEventoMemoria() {
  return FcurMemoriaCalc->FieldByName("CODIGOEVENTO").AsString() + " - " +
         FcurMemoriaCalc->FieldByName("DESCREVENTO").AsString();
}

std::string TkrolORRelacaoCalculo::PegarTextoFormula(int linha) {
  return rtl::IntToStr(linha) + " - " +
         rtl::StringReplace(FcurMemoriaCalc->FieldByName("DESCFORMULA").AsString(), "|", "", {rtl::rfReplaceAll});
}

void TkrolORRelacaoCalculo::ImprimirDetalheFaixasINSS() {
  if (!FcurMemoriaCalc) return;
  auto& memoria = *FcurMemoriaCalc;
  // Ordering by event and SEQ keeps the rows of one event together, which the comparison with the
  // previous event below depends on.
  memoria.SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;CODIGOEVENTO;SEQ");
  const int empresa = ADM->CodigoEmpresa();
  const int contrato = ADM->CdsContratos().FieldByName("CodigoFuncContr").AsInteger();
  memoria.CancelRange();
  memoria.SetRange({empresa, contrato}, {empresa, contrato});
  memoria.First();
  if (memoria.IsEmpty()) return;
  RepParam("R1", "Detalhamento das Faixas de INSS");
  RepPrintSection(8);
  int anterior = -1;
  int linha = 0;
  for (; !memoria.Eof(); memoria.Next()) {
    if (memoria.FieldByName("CODIGOEMPRESA").AsInteger() != empresa ||
        memoria.FieldByName("CODIGOFUNCCONTR").AsInteger() != contrato)
      continue;
    const int evento = memoria.FieldByName("CODIGOEVENTO").AsInteger();
    if (EstruturaFaixaINSS(rtl::Trim(memoria.FieldByName("CODIGOESTRUT").AsString()))) {
      if (evento != anterior) {
        RepParam("R1", "     " + PegarTextoEventoMemoria());
        RepPrintSection(8);
        linha = 0;
      }
      ++linha;
      RepObjProperty("EtiDet21", "Font.Style", "[]");
      // Puts EtiDet21 back to bold at the end of the row, even if printing throws, so later uses
      // of the label do not stay plain. The destructor swallows its own errors because an
      // exception leaving a destructor would end the program.
      struct TNegrito {
        TkrolORRelacaoCalculo& self;
        ~TNegrito() {
          try {
            self.RepObjProperty("EtiDet21", "Font.Style", "[fsBold]");
          } catch (...) {
          }
        }
      } negrito{*this};
      RepParam("R1", "          " + PegarTextoFormula(linha));
      RepPrintSection(29);
    }
    anterior = evento;
  }
}
