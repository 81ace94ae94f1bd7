#pragma once
// The event listing of intermittent work ("Relação de Cálculo de Eventos -
// Trabalho Intermitente"): for one competence, each employee call-up of the
// main query with its header (salary, dependants, situation), optionally the
// call-up's own data, its events two per line and a totals line with the
// contribution bases and the employer's contribution; after the last
// call-up a closing block with the call-up's events summed for the company
// and a summary beside the competence's INSS sums of intermittent workers.
// Events come from INTERMITENTEEVENTO, read by the report itself.
//
// Decisions on points the callers leave open:
// - The selections (call-ups, company, contract) are joined with
//   Kutil::MontarWhere: an empty selection restricts nothing.
// - The closing block is printed once, for the company and call-up of the
//   last row (its heading names the call-up); the summary's counters cover
//   every row; its INSS sums, its provents and the company's total cover
//   the whole competence of the company and the contracts selected (every
//   call-up, whichever call-ups are selected).
// - The employer contribution of a call-up is computed on its INSS base (the
//   same in both layouts) for one month: the share at PERCDIRAUTON under the
//   payroll option (the revenue option's part is 0 without a month list),
//   plus the additional rates once; the company's totals line keeps 0.
// - The bases of a totals line are summed from every row of its list, in
//   both layouts; the separate columns still print no row of kind 7.
// - Of several exposure rows up to the payment date, the one with the latest
//   start counts.
// - The situation of an employee is the leave in force on the call-up's
//   payment date (kinds 27 and 99 passed over), else "Trabalhando".
#include <memory>
#include <string>
#include <string_view>

#include "db/DataSet.h"
#include "db/FieldMapper.h"
#include "db/Kutildb.h"
#include "payroll/Krolomascevento.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"

namespace krolORCalculoEventoIntermitente {

struct TMapFuncContrIntermitente : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoFuncContr = nullptr, *CodigoConvocacao = nullptr,
             *DataConvocacao = nullptr, *HoraConvocacao = nullptr, *DataPagamento = nullptr, *Situacao = nullptr,
             *DataSituacao = nullptr, *HoraSituacao = nullptr, *Status = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("CodigoConvocacao", CodigoConvocacao)(
        "DataConvocacao", DataConvocacao)("HoraConvocacao", HoraConvocacao)("DataPagamento", DataPagamento)(
        "Situacao", Situacao)("DataSituacao", DataSituacao)("HoraSituacao", HoraSituacao)("Status", Status);
  }
};

struct TMapEventosIntermitente : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoFuncContr = nullptr, *CodigoConvocacao = nullptr, *Compet = nullptr,
             *CodigoEvento = nullptr, *TipoEvento = nullptr, *DescrEvento = nullptr, *BaseEvento = nullptr,
             *ReferEvento = nullptr, *ValorEvento = nullptr, *Ref = nullptr, *CodigoEstrut = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("CodigoConvocacao", CodigoConvocacao)(
        "Compet", Compet)("CodigoEvento", CodigoEvento)("TipoEvento", TipoEvento)("DescrEvento", DescrEvento)(
        "BaseEvento", BaseEvento)("ReferEvento", ReferEvento)("ValorEvento", ValorEvento)("Ref", Ref)(
        "CodigoEstrut", CodigoEstrut);
  }
};

struct TMapEventosIntermitenteEmpresa : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoConvocacao = nullptr, *Compet = nullptr, *CodigoEvento = nullptr,
             *TipoEvento = nullptr, *DescrEvento = nullptr, *Ref = nullptr, *CodigoEstrut = nullptr,
             *BaseEvento = nullptr, *ReferEvento = nullptr, *ValorEvento = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoConvocacao", CodigoConvocacao)("Compet", Compet)(
        "CodigoEvento", CodigoEvento)("TipoEvento", TipoEvento)("DescrEvento", DescrEvento)("Ref", Ref)(
        "CodigoEstrut", CodigoEstrut)("BaseEvento", BaseEvento)("ReferEvento", ReferEvento)(
        "ValorEvento", ValorEvento);
  }
};

struct TMapImpostoCalculo : Db::TkMapeamento {
  Db::TField *CategESocial = nullptr, *Segurados = nullptr, *ParteEmpresa = nullptr, *EntidadeFinanceira = nullptr,
             *ParteRatAcresFat = nullptr, *Diretor = nullptr, *AcresRat = nullptr, *ParteTerceiros = nullptr,
             *Deducao = nullptr, *BaseInssInss13 = nullptr, *IsencaoFilantropica = nullptr, *AcresFap = nullptr,
             *ParteRat = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CategESocial", CategESocial)("Segurados", Segurados)("ParteEmpresa", ParteEmpresa)(
        "EntidadeFinanceira", EntidadeFinanceira)("ParteRatAcresFat", ParteRatAcresFat)("Diretor", Diretor)(
        "AcresRat", AcresRat)("ParteTerceiros", ParteTerceiros)("Deducao", Deducao)(
        "BaseInssInss13", BaseInssInss13)("IsencaoFilantropica", IsencaoFilantropica)("AcresFap", AcresFap)(
        "ParteRat", ParteRat);
  }
};

struct TMapIntermitenteEvento : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *CodigoFuncContr = nullptr, *CodigoConvocacao = nullptr, *Compet = nullptr,
             *CodigoEvento = nullptr, *BaseEvento = nullptr, *ReferEvento = nullptr, *ValorEvento = nullptr,
             *OrigemDado = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoEmpresa", CodigoEmpresa)("CodigoFuncContr", CodigoFuncContr)("CodigoConvocacao", CodigoConvocacao)(
        "Compet", Compet)("CodigoEvento", CodigoEvento)("BaseEvento", BaseEvento)("ReferEvento", ReferEvento)(
        "ValorEvento", ValorEvento)("OrigemDado", OrigemDado);
  }
};

struct TMapFuncAdicional : Db::TkMapeamento {
  Db::TField *CODIGOEMPRESA = nullptr, *CODIGOFUNCCONTR = nullptr, *DATAINICIAL = nullptr, *AGENTENOCIVO = nullptr,
             *PERCINSALUB = nullptr, *PERCPERICUL = nullptr, *PERCINNATURA = nullptr, *PERCTRANSF = nullptr,
             *PERCESPEC = nullptr, *JAEXPOSTO = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CODIGOEMPRESA", CODIGOEMPRESA)("CODIGOFUNCCONTR", CODIGOFUNCCONTR)("DATAINICIAL", DATAINICIAL)(
        "AGENTENOCIVO", AGENTENOCIVO)("PERCINSALUB", PERCINSALUB)("PERCPERICUL", PERCPERICUL)(
        "PERCINNATURA", PERCINNATURA)("PERCTRANSF", PERCTRANSF)("PERCESPEC", PERCESPEC)("JAEXPOSTO", JAEXPOSTO);
  }
};

struct TMapAcrescimoSAT : Db::TkMapeamento {
  Db::TField *COMPET = nullptr, *PERC15ANOS = nullptr, *PERC20ANOS = nullptr, *PERC25ANOS = nullptr,
             *PERC15ANOSCOOP = nullptr, *PERC20ANOSCOOP = nullptr, *PERC25ANOSCOOP = nullptr,
             *PERC15ANOSTOM = nullptr, *PERC20ANOSTOM = nullptr, *PERC25ANOSTOM = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("COMPET", COMPET)("PERC15ANOS", PERC15ANOS)("PERC20ANOS", PERC20ANOS)("PERC25ANOS", PERC25ANOS)(
        "PERC15ANOSCOOP", PERC15ANOSCOOP)("PERC20ANOSCOOP", PERC20ANOSCOOP)("PERC25ANOSCOOP", PERC25ANOSCOOP)(
        "PERC15ANOSTOM", PERC15ANOSTOM)("PERC20ANOSTOM", PERC20ANOSTOM)("PERC25ANOSTOM", PERC25ANOSTOM);
  }
};

struct TMapGPS : Db::TkMapeamento {
  Db::TField *CODIGOEMPRESA = nullptr, *PERCPARTEEMP = nullptr, *PERCENTFINANC = nullptr, *PERCPARTESAT = nullptr,
             *PERCPARTETERC = nullptr, *PERCDIRAUTON = nullptr, *PERCISENCAOFILANT = nullptr,
             *PERCACRESCFAP = nullptr, *PERCRATCOMPROC = nullptr, *PERCFAPCOMPROC = nullptr,
             *PERCTERCOMPROC = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CODIGOEMPRESA", CODIGOEMPRESA)("PERCPARTEEMP", PERCPARTEEMP)("PERCENTFINANC", PERCENTFINANC)(
        "PERCPARTESAT", PERCPARTESAT)("PERCPARTETERC", PERCPARTETERC)("PERCDIRAUTON", PERCDIRAUTON)(
        "PERCISENCAOFILANT", PERCISENCAOFILANT)("PERCACRESCFAP", PERCACRESCFAP)("PERCRATCOMPROC", PERCRATCOMPROC)(
        "PERCFAPCOMPROC", PERCFAPCOMPROC)("PERCTERCOMPROC", PERCTERCOMPROC);
  }
};

struct TTotalEventos {
  double Proventos = 0, Vantagens = 0, Descontos = 0, Liquido = 0, Lucro = 0, BaseIRRF = 0, BaseINSS = 0, Emp = 0,
         Emp13 = 0, BaseFGTS = 0, Ferias = 0, BaseIRRF13 = 0, BaseINSS13 = 0, BaseFGTS13 = 0, Outros = 0;
  void Limpar() { *this = TTotalEventos{}; }
  double ObterRemuneracao() const { return Proventos + Vantagens - Descontos; }
};

struct TAcumuladorFunc {
  double Salario = 0;
  int DependenteSF = 0;
  double DependenteIR = 0, DeducaoIRRF = 0;
  int TotalFunc = 0;
  double TotalGeral = 0;
  void Limpar() { *this = TAcumuladorFunc{}; }
};

struct TParametro {
  std::string CodigoConvocao;
  rtl::TDateTime Competencia;
  std::string CodigoEmpresa, Filial, Organograma, CodigoFuncContr, CodigoSindicato;
  bool ListarDadosAdd = false, SepararEventos = false;
  int CodigoPerCalculo = 0, OrdenarEvento = 0, OrdenarFuncionario = 0, OrdenarEmpresa = 0;
  std::string FieldNameOrdemEvento;
  int QuebraPagina = 0, Quebra = 0;
  bool QuebraSituacao = false;
};

// What the employer contribution of a call-up reads of its row.
struct TDadosEncargo {
  int CodigoEmpresa = 0, CodigoFuncContr = 0, CodigoEstab = 0;
  std::string ClassifOrgan, Categoria;
  rtl::TDateTime DataPgto, DataAdm, DataDem, Competencia;
};

// The employer's social-security contribution of a call-up for a base and a
// month count: the payroll-option part (scaled by PERCDIRAUTON) and the
// revenue-option part, with the additional rates of the base added once,
// less the philanthropic exemption.
double CalcularEncargoEmpresa(const TDadosEncargo& dados, double base, int quantidade);

// A selection of the panel as a condition with its leading AND ("" when
// empty); a malformed selection raises before any statement runs.
std::string Condicao(std::string_view coluna, const std::string& selecao);

// The index of the main dataset for the run's choices.
std::string IndicePrincipal(const TParametro& parametro);

class TkrolORCalculoEventoIntermitente : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORCalculoEventoIntermitente(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}
  ~TkrolORCalculoEventoIntermitente() override;

  std::string Versao() override { return "[versao: 18.2.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

 private:
  // ---- run
  void LerParametros();
  void AbrirConsultas();
  void MontarIndice();
  void Caminhar();
  void LiberarRecursos();

  // ---- event lists and totals
  void ImprimirEventosFuncionario();
  void ImprimirEventosEmpresa();
  template <class TMap>
  void ImprimirLista(Kutildb::TDataSetPtr& geral, Kutildb::TDataSetPtr& proventos,
                     Kutildb::TDataSetPtr& descontos, Kutildb::TDataSetPtr& clone,
                     const std::vector<rtl::Variant>& chave, bool empresa);
  template <class TMap>
  void PreencherColuna(TMap& m, int primeira, bool empresa);
  void LimparColuna(int primeira);
  void AcumularEvento(double valor, int tipo, bool empresa);
  void ImprimirTotais(int tipo, TTotalEventos& totais);

  // ---- employee and closing
  void ImprimirCabecalhoFuncionario();
  std::string SituacaoFuncionario();
  void ImprimirDadosConvocacao();
  void ImprimirFechamento();
  void ImprimirResumoEmpresa();

  Db::TkClientDataSet& Ds() const { return *DataSetPrincipal(); }
  Db::TField& Col(const char* nome) const { return DataSetPrincipal()->FieldByName(nome); }

  TParametro FParametro;
  TAcumuladorFunc FAcumuladorFunc;
  TTotalEventos FTotalEventosFunc, FTotalEventosEmpresa;
  std::unique_ptr<Krolomascevento::TrolOMascEvento> MascEvento;
  int FCodigoEmpresaAnterior = 0, FCodigoConvocacaoAnterior = 0, FCodigoSituacaoAnterior = -1,
      FCodigoFilialAnterior = 0, FCodigoLocalCTBAnterior = 0;
  std::string FCodigoOrganogramaAnterior;

  Kutildb::TDataSetPtr FCurFuncContrIntermitente, FCurIntermitenteEvento, FCurEventosIntermitenteGeral,
      FCurEventosIntermitenteProventos, FCurEventosIntermitenteDescontos, FCurEventosIntermitenteEmpresaGeral,
      FCurEventosIntermitenteEmpresaProventos, FCurEventosIntermitenteEmpresaDescontos, FCurImpostoCalculo,
      FCurAfastamento, FCloneEventosIntermitenteGeral, FCloneEventosIntermitenteEmpresaGeral;
  TMapFuncContrIntermitente* FMapFuncContrIntermitente = nullptr;
  TMapIntermitenteEvento* FMapIntermitenteEvento = nullptr;
  TMapImpostoCalculo* FMapImpostoCalculo = nullptr;
};

}  // namespace krolORCalculoEventoIntermitente
