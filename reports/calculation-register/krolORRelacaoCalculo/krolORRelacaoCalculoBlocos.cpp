// The event lines, employee pieces and summary blocks the run and the break
// tree call at their places. Each block here is the smallest form that keeps
// the run order: the event lines print the contract's events two to a line
// and the employee totals line shows its four rules; the other blocks print
// nothing yet.
#include <string>

#include "krolORRelacaoCalculo.h"
#include "rtl/SysUtils.h"

namespace {

bool EventoExibidoSemValor(const std::string& estrutura) {
  return estrutura == "07.01.01" || estrutura == "07.01.02" || estrutura == "07.02.01" || estrutura == "07.02.02";
}

}  // namespace

// ---- node and contract gates, employee pieces
bool TkrolORRelacaoCalculo::PodeImprimirNo(Kutildb::TkClientDataSet& /*walk*/) { return true; }
bool TkrolORRelacaoCalculo::PularContratoTipoAula() { return false; }
void TkrolORRelacaoCalculo::ImprimirCabecalhoFuncionario() {}
void TkrolORRelacaoCalculo::ImprimirOutrosVinculos() {}
void TkrolORRelacaoCalculo::ImprimirDadosAdicionais() {}
void TkrolORRelacaoCalculo::ImprimirDetalheFaixasINSS() {}

// ---- event lines
void TkrolORRelacaoCalculo::CalcularHorasTrabalhadas() {}

void TkrolORRelacaoCalculo::ImprimirEventos() {
  if (FCodigoSindDissidio != 0) return;
  auto& eventos = ADM->CdsEventos();
  const int empresa = ADM->CodigoEmpresa();
  int coluna = 1;
  auto limpar = [this](int n) {
    for (const char* p : {"etiEv", "etiTpEv", "etiDescrEv", "etiRefEv", "etiValorEv"}) {
      RepObjCaption(std::string(p) + rtl::IntToStr(n), "");
    }
  };
  limpar(1);
  limpar(2);
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    const int codigo = eventos.FieldByName("CodigoEvento").AsInteger();
    const double valor = eventos.FieldByName("Valor").AsFloat();
    const std::string estrutura = eventos.FieldByName("CodigoEstrut").AsString();
    const bool fgtsPis = estrutura.rfind("98.01", 0) == 0 || estrutura.rfind("98.04", 0) == 0;
    if (codigo > 4998 || !(valor > 0 || EventoExibidoSemValor(estrutura)) || (fgtsPis && !FImprimirEventoFGTSPIS)) {
      continue;
    }
    const std::string n = rtl::IntToStr(coluna);
    const double referencia = eventos.FieldByName("Referencia").AsFloat();
    RepObjCaption("etiEv" + n, rtl::IntToStr(codigo));
    RepObjCaption("etiTpEv" + n, eventos.FieldByName("TipoEvento").AsString());
    RepObjCaption("etiDescrEv" + n, eventos.FieldByName("DescrEvento").AsString());
    RepObjCaption("etiRefEv" + n,
                  referencia == 0 ? std::string()
                                  : MascEvento->GetReferEventEx(
                                        empresa, eventos.FieldByName("CodigoFuncContr").AsInteger(), codigo, referencia));
    RepObjCaption("etiValorEv" + n, rtl::FormatFloat("#,##0.00", valor));
    if (coluna == 2) {
      RepPrintSection(13);
      limpar(1);
      limpar(2);
      coluna = 1;
    } else {
      coluna = 2;
    }
  }
  if (coluna == 2) {
    RepPrintSection(13);
    limpar(1);
  }
}

void TkrolORRelacaoCalculo::ImprimirEventosDiferenca() {}
void TkrolORRelacaoCalculo::ImprimirEventosSeparados() {}
void TkrolORRelacaoCalculo::ImprimirDiferencasSeparadas() {}

// ---- employee totals and tax bases
void TkrolORRelacaoCalculo::ImprimirTotaisFuncionario() {
  RepObjCaption("rol(100)", ADM->ProcessarRegra("rol(100)").Texto);
  RepObjCaption("rol(101)", ADM->ProcessarRegra("rol(101)").Texto);
  RepObjCaption("rol(102)", ADM->ProcessarRegra("rol(102)").Texto);
  RepObjCaption("rol(103)", ADM->ProcessarRegra("rol(103)-rol(476)").Texto);
  RepPrintSection(14);
}
void TkrolORRelacaoCalculo::ImprimirBasesImpostosFuncionario() {}

// ---- payments to self-employed workers and other companies
void TkrolORRelacaoCalculo::ImprimirCabecalhoAutonomos(bool) {}
void TkrolORRelacaoCalculo::ImprimirAnaliticoAutonomo() {}
void TkrolORRelacaoCalculo::ImprimirCabecalhoOutrasEmpresas(bool) {}
void TkrolORRelacaoCalculo::ImprimirAnaliticoOutraEmpresa() {}
void TkrolORRelacaoCalculo::ImprimirResumoAutonomos() {}
void TkrolORRelacaoCalculo::ImprimirResumoOutrasEmpresas() {}

// ---- summaries
void TkrolORRelacaoCalculo::ImprimirResumoContrato() {}
void TkrolORRelacaoCalculo::ImprimirResumoINSS() {}
void TkrolORRelacaoCalculo::ImprimirResumoGPS(bool) {}
void TkrolORRelacaoCalculo::ImprimirResumosQuebra() {}
void TkrolORRelacaoCalculo::ImprimirResumoIRRF() {}
void TkrolORRelacaoCalculo::ImprimirResumoImpostosSindicais() {}
void TkrolORRelacaoCalculo::ImprimirResumoFGTS() {}
void TkrolORRelacaoCalculo::ImprimirResumoPIS() {}
void TkrolORRelacaoCalculo::ImprimirResumoTipoContrato() {}
void TkrolORRelacaoCalculo::ImprimirResumoSituacao() {}

// ---- run-level services of those blocks
void TkrolORRelacaoCalculo::CarregarMultiplosVinculos() {}
void TkrolORRelacaoCalculo::LiberarMultiplosVinculos() {}
void TkrolORRelacaoCalculo::AbrirCursoresReferenciaDias() {
  Kutildb::DestruirSQL(FCurFuncionario);
  Kutildb::DestruirSQL(FCurEscala);
}
