#pragma once
// Routines the apportionment reports share: the panel flag of the class-type
// parameter that their constructors set, the currency quotation that divides
// their amounts, the situation of a contract at a date, and the 13th-salary
// and vacation provisions of one apportionment unit, and the income tax
// base of a unit's line.
//
// Decisions:
// - The class-type flag is FlagPainel1 (the parameter shows on the panel):
//   shown exactly when the host setting "gUTILCALCPROF" is a whole number
//   other than 0; an empty or non-numeric setting hides it. A definition
//   without "pCodigoProfTipoAula" reads no setting.
// - The quotation is the first value of the currency on the day (the table
//   holds one per day); none raises "Não existe cotação para dd/mm/yyyy".
// - A provision row without other company or without cost centre matches
//   every unit of the contract, so its amounts add to each unit's line. The
//   class type is no condition. An absent key of the unit is passed as 0,
//   which no stored unit carries, so only rows without that key match it.
// - An income tax base (structures 98.03.01; 98.03.02, 98.03.04 and
//   98.03.05; 98.03.03) is that of the last event of its structures read for
//   the line, not the sum of their bases: the base's own event and the tax's
//   carry the same base. A further share of that same event on the unit
//   carries its part of the base and adds.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kpqclass.h"
#include "rtl/DateTime.h"
#include "rtl/Params.h"

namespace Rateio {

// The panel flag of "pCodigoProfTipoAula" from "gUTILCALCPROF", when the
// definition has that parameter.
void MarcarPainelProfTipoAula(Kpqclass::TkpqPowerParam& params);

// The date the quotation is taken on: diaConver 0 the payroll's first day,
// 1 its last day, any other the payment date.
rtl::TDateTime DataCotacao(int diaConver, rtl::TDateTime inicialFolha, rtl::TDateTime finalFolha,
                           rtl::TDateTime pgto);
// The currency's quotation on the date: the platform's routine.
using Krolsfuncoes_u::PegarCotacao;

// The situation of a contract at a date: its latest leave in force (the
// latest start, then the highest sequence), leaves of situation kinds 27 and
// 99 left out. Each company's leaves are read once, when first asked for.
class TSituacaoNaData {
 public:
  struct TSituacao {
    int CodigoSit = 0;
    std::string DescrSit;
  };
  // The leave in force; none when the contract is working.
  std::optional<TSituacao> Executar(int empresa, int contrato, rtl::TDateTime data);

 private:
  struct TAfastamento {
    double Inicio = 0;
    std::optional<double> Termino;
    TSituacao Situacao;
  };
  // company -> contract -> its leaves, the latest start (then sequence) first
  std::map<int, std::map<int, std::vector<TAfastamento>>> FEmpresas;
};

// Provision amounts of a unit: the provision of the month, its INSS, FGTS and
// PIS; Encontrada when a row matched.
struct TProvisao {
  bool Encontrada = false;
  std::array<double, 4> Valores{};
};

// The 13th-salary and vacation provisions of a contract's unit in a
// competence. Each company and competence's rows are summed once, by
// contract, cost centre and other company; a unit adds up the sums of its
// own keys and of the rows without either key, as the database would sum
// those rows (a part whose rows are all null nulls its amount, read as 0).
class TProvisoesUnidade {
 public:
  // The unit's keys; a null key is passed as 0.
  void Definir(int empresa, int contrato, rtl::TDateTime compet, long long centroCusto, int outEmp);
  TProvisao Provisao13();
  TProvisao ProvisaoFerias();

  // A provision table and, per amount, the columns it adds.
  struct TTabela {
    const char* Nome;
    std::array<std::vector<const char*>, 4> Partes;
  };

 private:
  using TChave = std::tuple<int, std::optional<long long>, std::optional<int>>;  // contract, centre, company
  using TSomas = std::vector<std::optional<int64_t>>;  // each part's sum, in hundredths
  TProvisao Somar(const TTabela& tabela, std::map<std::pair<int, double>, std::map<TChave, TSomas>>& lidas);

  bool FDefinida = false;
  int FEmpresa = 0, FContrato = 0, FOutEmp = 0;
  rtl::TDateTime FCompet;
  long long FCentroCusto = 0;
  std::map<std::pair<int, double>, std::map<TChave, TSomas>> F13, FFerias;  // by company and competence
};

// One income tax base of a unit's line, read from its events in code order
// (the shares of one event together).
class TBaseUltimoEvento {
 public:
  void Ler(int evento, double base) {
    FValor = FEvento == evento ? FValor + base : base;
    FEvento = evento;
  }
  // Whether an event of the structures was read.
  bool Lida() const { return FEvento.has_value(); }
  double Valor() const { return FValor; }

 private:
  std::optional<int> FEvento;
  double FValor = 0;
};

}  // namespace Rateio
