#pragma once
// The rescission form: for each contract rescission of the main query, the
// official termination form with its earnings and deduction items three to a
// line, the gross total, the deductions total, the net value and the closing
// block; an empty form for filling by hand; the employee's record checks; the
// net-value check against the rescission's stored net; and a plain-text log
// of how each item was made up.
//
// Decisions on points left open:
// - In empty-form mode the event cursor is not narrowed to the row's
//   rescission, so the alimony sum behind "RPensaoJudicial" would cover every
//   rescission of the run: the sum is taken over the row's own rescission
//   (that range is set for the sum alone).
// - The net-value check is skipped in empty-form mode: its printed net is 0
//   and every blank form of a calculated rescission would get the notice.
// - The printed net is a sum of amounts, which carries binary noise
//   (6817.7699999...): both sides are brought to 8 places before they are cut
//   to 2 and compared.
// - With "pCopias" above 1 the checks of a failing employee run on every pass
//   (nothing of it prints), so its notices repeat once per copy.
// - The log is handed to the host (krw::GravarArquivoSaida), which writes it
//   beside the document when the run succeeds and names it on standard
//   error; nothing opens it. UTF-8, one "\n" per line.
#include <memory>
#include <string>
#include <vector>

#include "TermoRescisaoBase.h"
#include "db/Kutildb.h"
#include "payroll/Kaviso.h"
#include "payroll/Krolrubricaitem.h"

class TkrolORTermoResilicao : public TermosRescisao::TTermoRescisaoBase {
 public:
  explicit TkrolORTermoResilicao(Krwclass::TkrwReport* ARep) : TTermoRescisaoBase(ARep) {}
  ~TkrolORTermoResilicao() override;

  std::string Versao() override { return "[versao: 1.1.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override { TkrwBaseDll::DepoisConfigurar(AParent); }

  // The sign an event of official form code `codigo` enters item n with: 1,
  // -1 (item 50 lowered by code 10002) or 0 (not this item). tipoEvento is
  // the event's numeric kind: an event that points to item 115 is left out
  // when it is 1 or 2, one that points to item 95 when it is 3.
  static int SinalRubrica(int codigo, int n, int tipoEvento);

 private:
  using TRubricas = std::vector<std::unique_ptr<Krolrubricaitem::TRubricaItem>>;

  // ---- run
  void Executar();
  void PrepararCursores();
  void PrepararFuncionario();
  bool FuncionarioValido();
  void ImprimirFormulario();
  void VerificarLiquido();
  void Fechar();
  void SalvarLog();

  // ---- items
  TRubricas Montar(int de, int ate);
  std::unique_ptr<Krolrubricaitem::TRubricaItem> CriarRubrica(int codigo);
  std::string ComplementoRubrica(int n);
  double ReferenciaRubrica(int n);
  int CalcularAvosPeriodo();
  void ApontarEventos(Db::TkClientDataSet& ds, bool ferias);
  static bool RubricaObrigatoria(int n);

  // ---- printing
  void ImprimirCabecalho();
  void LimparLinha();
  void ImprimirLinha();
  void GravaRubrica(const Krolrubricaitem::TRubricaItem& item, int indice);
  std::string TextoRubrica(const Krolrubricaitem::TRubricaItem& item, int indice);
  std::string Horas(double minutos);
  void ImprimirRubricas(const TRubricas& lista);
  void ImprimirTotal(const std::string& caption);
  void ImprimirVerbas();
  void ImprimirDeducoes();
  void ImprimirLiquido();
  void ImprimirAssinatura();
  std::string ValorCelula(double valor) const;
  void Var(const std::string& nome, const std::string& valor) { GetParams().SetValues(nome, valor); }
  void LogarEvento(int n, int indice, int sinal);
  void LogarTotal(int k, double valor);

  // ---- the main row
  Db::TField& Col(const char* nome) const;
  int Empresa() const;
  int Contrato() const;
  int Seq() const;
  rtl::TDateTime DataResilicao() const;

  TRubricas FRubricasVerbas, FRubricasDeducoes;
  std::unique_ptr<Kaviso::TkAviso> FAvisos;
  bool FEmBranco = false, FListarZerados = false, FGerarLog = false;
  std::unique_ptr<std::vector<std::string>> FArquivoLog;
  int FImpRazaoSocial = 0, FCopias = 1, FUltimaRubrica = 0, FColuna = 1;
  double FFaltas = 0, FTotalVerbas = 0, FTotal = 0;
  // The proportional 13th salary's twelfths, taken once per item.
  double FRef13 = 0;

  Kutildb::TDataSetPtr curEventoHomolog, curLiqResilicao, curResilicaoEvento, curPeriodoAquis,
      curFeriasEventoVenc, curSindicato, curTipoContrato;

  // The event source the item being built reads.
  Db::TField *FldValorEvento = nullptr, *FldCodigoEvento = nullptr, *FldDescrEvento = nullptr,
             *FldReferEvento = nullptr, *FldBaseEvento = nullptr, *FldTipoEvento = nullptr,
             *FldEventoRefer = nullptr, *FldCodigoEstrut = nullptr, *FldValorCalculo = nullptr,
             *FldCodigoHomolog = nullptr, *FldDataInicial = nullptr;
};
