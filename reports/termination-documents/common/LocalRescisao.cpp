/*
 * Finds the establishment and unit in force for a termination at its date. The join yields one row
 * per transfer up to that date, and ComLocalEmVigor reduces those rows to the latest one and adds
 * the names from the company's catalogue. LigarJuncaoLocal covers the case of a chosen
 * establishment by making the SQL itself take the last transfer, since a condition on the
 * establishment could otherwise leave an older transfer looking like the latest.
 */
#include "LocalRescisao.h"

#include <map>
#include <vector>

#include "db/CargaCDS.h"
#include "payroll/Kcontratoemvigor.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

// LigarJuncaoLocal searches the report's SQL for this exact text, so a query must contain it
// unchanged, spacing included; otherwise nothing is inserted.
const std::string kJuncaoLocal =
    " LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = R.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND "
    "FL.DATATRANSF <= R.DATARESC";
// Continues the ON clause of the join. With transfers in 01/2023, 06/2023 and 03/2024 and a
// termination in 02/2024, just the one of 06/2023 passes.
const std::string kNenhumPosterior =
    " AND NOT EXISTS (SELECT 1 FROM FUNCLOCAL FL2 WHERE FL2.CODIGOEMPRESA = FL.CODIGOEMPRESA AND FL2.CODIGOFUNCCONTR "
    "= FL.CODIGOFUNCCONTR AND FL2.DATATRANSF > FL.DATATRANSF AND FL2.DATATRANSF <= R.DATARESC)";

void LigarJuncaoLocal(Krwclass::TkrwReport& rep, const void* dono) {
  auto& query = rep.GetQueries(0);
  // The handler already set is kept and runs first, so its changes to the SQL are in place before
  // the join is edited.
  auto anterior = query.BeforeOpen.Get();
  query.BeforeOpen.Set(dono, [&rep, anterior](Kpqclass::TkpqQuery* q) {
    if (anterior) anterior(q);
    // The condition is removed before it may be added again: reopening the query does not double
    // it, and a run without an establishment drops the one left by an earlier run.
    std::string sql = rtl::StringReplace(q->GetSQL(), kNenhumPosterior, "", rtl::TReplaceFlags{rtl::rfReplaceAll});
    const auto* estab = rep.GetParams().ParamUnCheck("pCodigoEstab");
    if (estab && !rtl::Trim(estab->GetAsString()).empty())
      if (const auto onde = sql.find(kJuncaoLocal); onde != std::string::npos)
        sql.insert(onde + kJuncaoLocal.size(), kNenhumPosterior);
    q->SetSQL(sql);
  });
}

namespace {

using Kcontratoemvigor::TCatalogoLocais;

// Where an output column's value comes from.
enum class TOrigem { Lida, Codigo, NomeEstab, DescrOrgan };

}  // namespace

// Reads `lidas` from its first row to its end and returns a new data set, owned by the caller,
// with one row per termination and the columns in the order of `colunas`. The six columns looked
// up first must be in `lidas` even if they are not asked for.
std::unique_ptr<Db::TkClientDataSet> ComLocalEmVigor(Db::TkClientDataSet& lidas,
                                                     std::initializer_list<std::string_view> colunas, bool semNulos) {
  const auto campo = [&lidas](const char* nome) { return lidas.FieldByName(nome).Index(); };
  const int eEmpresa = campo("CODIGOEMPRESA"), eContrato = campo("CODIGOFUNCCONTR"),
            eComplementar = campo("COMPLEMENTAR"), eData = campo("DATATRANSF"), eEstab = campo("CODIGOESTAB"),
            eClassif = campo("CLASSIFORGAN");
  const Db::TField &fEmpresa = lidas.Fields(eEmpresa), &fContrato = lidas.Fields(eContrato),
                   &fComplementar = lidas.Fields(eComplementar), &fData = lidas.Fields(eData);
  Kcontratoemvigor::TPorEmpresa<TCatalogoLocais> catalogo;
  lidas.First();
  // The names' types come from the tables' own reads (of any company).
  std::unique_ptr<TCatalogoLocais> semLinhas;
  // Without rows there is no company to take a catalogue from; one for company 0 then lends the
  // name columns their types, so the empty result has the same structure.
  if (lidas.Eof()) semLinhas = std::make_unique<TCatalogoLocais>(0, false);
  TCatalogoLocais& tipos = semLinhas ? *semLinhas : catalogo(fEmpresa.AsInteger());

  auto dados = std::make_unique<Db::TkClientDataSet>();
  auto& defs = dados->FieldDefs();
  std::vector<std::pair<TOrigem, int>> origens;
  for (const std::string_view nome : colunas) {
    if (rtl::SameText(nome, "NOMEESTAB")) {
      defs.AddComo(nome, tipos.Estabs->Fields(tipos.NomeEstab));
      origens.emplace_back(TOrigem::NomeEstab, 0);
      continue;
    }
    if (rtl::SameText(nome, "DESCRORGAN")) {
      defs.AddComo(nome, tipos.Unidades->Fields(tipos.DescrOrgan));
      origens.emplace_back(TOrigem::DescrOrgan, 0);
      continue;
    }
    const int e = lidas.FieldByName(nome).Index();
    defs.AddComo(nome, lidas.Fields(e));
    // With `semNulos`, a termination without a transfer gets 0 as establishment and an empty text
    // as unit instead of nulls. Other columns keep their nulls.
    origens.emplace_back(semNulos && (e == eEstab || e == eClassif) ? TOrigem::Codigo : TOrigem::Lida, e);
  }
  dados->CreateDataSet();

  const auto& colunasLidas = lidas.Dados()->Colunas;
  const auto nulo = [&colunasLidas](int e, int64_t l) {
    return colunasLidas.at(static_cast<size_t>(e)).Nulo.at(static_cast<size_t>(l)) != 0;
  };
  Db::TCargaCDS carga(*dados);
  using Db::Celula;
  // Appends one output row from row l of `lidas`. The cells are loaded by position, so they must
  // follow `origens`, which was filled in step with the field definitions.
  const auto carregar = [&](int empresa, int64_t l) {
    const TCatalogoLocais& k = catalogo(empresa);
    for (const auto& [origem, e] : origens) switch (origem) {
        case TOrigem::Lida:
          carga.Proximo(Celula(lidas, e, l));
          break;
        case TOrigem::Codigo:
          if (!nulo(e, l))
            carga.Proximo(Celula(lidas, e, l));
          else if (e == eEstab)
            carga.Proximo(0);
          else
            carga.Proximo(std::string());
          break;
        case TOrigem::NomeEstab:
          // The name is looked up by the establishment code of the chosen row, in the catalogue of
          // that row's company.
          carga.Proximo(Celula(*k.Estabs, k.NomeEstab, k.LinhaEstab(colunasLidas.at(static_cast<size_t>(eEstab)), l)));
          break;
        case TOrigem::DescrOrgan:
          carga.Proximo(
              Celula(*k.Unidades, k.DescrOrgan, k.LinhaUnidade(colunasLidas.at(static_cast<size_t>(eClassif)), l)));
          break;
      }
    carga.FimLinha();
  };
  // A termination's rows follow one another (the statement's order starts
  // with its key); its transfers' dates are distinct (the transfer's key),
  // and a row without a transfer is the termination's only one.
  int64_t escolhida = -1;
  double dataEscolhida = 0;
  int empresa = 0, contrato = 0, complementar = 0;
  for (; !lidas.Eof(); lidas.Next()) {
    const int e = fEmpresa.AsInteger(), c = fContrato.AsInteger(), m = fComplementar.AsInteger();
    // A change in any part of the key closes the previous termination, whose chosen row is written
    // before the new one starts.
    if (escolhida >= 0 && (e != empresa || c != contrato || m != complementar)) {
      carregar(empresa, escolhida);
      escolhida = -1;
    }
    const double data = fData.IsNull() ? 0 : fData.AsDateTime().Val;
    // A null date counts as 0, so the first row of a termination is taken by the first test,
    // whatever its date. Rows dated 10/01, 05/03 and 20/02 leave the one of 05/03 chosen.
    if (escolhida < 0 || data > dataEscolhida) {
      // Just the row number is kept; carregar reads the cells later, when the cursor has already
      // moved on.
      escolhida = lidas.LinhaAtual();
      dataEscolhida = data;
      empresa = e, contrato = c, complementar = m;
    }
  }
  // No key change follows the last termination, so its row is written here; with no rows read,
  // nothing is.
  if (escolhida >= 0) carregar(empresa, escolhida);
  carga.Fechar("");
  return dados;
}

}  // namespace Rescisao
