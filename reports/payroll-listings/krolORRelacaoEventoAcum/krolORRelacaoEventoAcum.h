#pragma once
// TkrolORRelacaoEventoAcum: the calculated events accumulated over a range
// of competences. The main query reads the range's calculated events as
// stored, unsorted; MontarLinhas orders them and finds for each its company,
// contract, event, the workplace and position in force and the union's
// cash-shortage kind, from one read of each catalogue, keeping the values the
// listing adds typed and the catalogues' rows where its texts are; the
// listing sorts the rows, adds each employee's rows of one event into one
// line (value, reference, base, position, situation at the end of the range)
// and prints them grouped by company, establishment, org-chart unit and
// event, with a total per group, reading a text when it prints.
//
// Decisions:
// - The rows of one employee, event and competence (the competence's
//   monthly payroll with its differences or supplementary periods) come in
//   the order of their period's code, then of the complementary number: the
//   table's key. The reference rule and the line's position take them in
//   that order.
// - A line is one employee's rows of one event: a change of company, event
//   or contract starts a new line.
// - Only references above the running sum are added (10, 5, 20 give 30); the
//   line shows that sum as its reference and the base of the same rows, as
//   the event total does for its lines.
// - Every amount (lines and totals) is divided by the quotation of the run.
// - A group header clears the total's figures, so a header line never shows
//   the previous total's count, reference or base.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/CargaCDS.h"
#include "db/Kutildb.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolomascevento.h"
#include "report/Krwbasedll.h"

namespace RelacaoEventoAcum {
// One calculated event of the range: what the listing adds and compares, as
// the columns of a statement joining the catalogues per row would read
// (nulls as 0), and the rows (-1 for none) its texts are on.
struct TLinha {
  int Empresa = 0, Contrato = 0, Evento = 0, ReferInteira = 0;
  int Estab = 0;  // the workplace's establishment
  int Proced = 0, TipoQuebraCaixa = 0;
  double Valor = 0, Refer = 0, Base = 0;
  double DataInicial = 0;  // the position's start
  size_t Catalogos = 0;    // its company's catalogues, in TLinhas
  int64_t LinhaEvento = -1, LinhaCatalogo = -1, LinhaContrato = -1, LinhaCargo = -1, LinhaDescrCargo = -1;
  Kcontratoemvigor::TLocaisEmpresa::TLinhas Local;
};

// The texts a row prints, as that statement's columns.
enum class TColuna {
  Estab, NomeEstab, Classif, DescrOrgan, Contrato, NomeFunc, Evento, DescrEvento, Estrut, Cargo, DescrCargo
};

// The listing's rows and the reads their texts are in. Without comLocais the
// workplace's columns (establishment and unit) are null.
class TLinhas {
 public:
  std::vector<TLinha> Linhas;   // as the events were read
  std::vector<uint32_t> Ordem;  // the listing's rows (of Linhas), in its order
  Db::TCelula Celula(const TLinha& l, TColuna c) const;
  std::string Texto(const TLinha& l, TColuna c) const { return Db::Texto(Celula(l, c)); }
  // The company's name and reference options (HORACENT, ARRENDCENTHORA).
  const std::string& NomeEmpresa(const TLinha& l) const;
  const std::string& HoraCent(const TLinha& l) const;
  const std::string& Arredonda(const TLinha& l) const;

  struct TDados;
  std::shared_ptr<TDados> Dados;
};

// The rows of the main query's calculated events (in any order) and the
// listing's order of them (see the source for the rules in force). The events'
// dataset holds the rows' own columns and must outlive the result.
TLinhas MontarLinhas(Db::TkClientDataSet& eventos, bool comLocais = true);
}  // namespace RelacaoEventoAcum

class TkrolORRelacaoEventoAcum : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  std::unique_ptr<Krolomascevento::TrolOMascEvento> FMascEvento;
};
