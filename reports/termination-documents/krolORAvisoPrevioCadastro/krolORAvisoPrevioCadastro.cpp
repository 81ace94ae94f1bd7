/*
 * Lists registered dismissal notices grouped by company, establishment, org chart and cause, and
 * handles the panel's batch selection. ImprimirInterno guards Executar, which deletes the rows the
 * type filter rejects, checks the notice dates, sorts a matrix of keys and then prints. The matrix
 * alone holds the printing order: for each of its rows the dataset is moved to the matching
 * record, and the field reads follow that position. The open groups live in maps keyed by level, 3
 * being the company and higher numbers lying further in. The deletions are pending updates,
 * cancelled when Executar leaves.
 */
#include "krolORAvisoPrevioCadastro.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "QuebraOrganograma.h"
#include "SelecaoLote.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Krwclass.h"
#include "report/ListarFalha.h"
#include "rtl/DateUtils.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

namespace {

// The parameters a batch leaves as they are.
const std::initializer_list<std::string_view> kIsentosDoLote = {
    "pLote", "pEmpresaAtiva", "ReportFor", "pTipoRelat", "pQuebraPagina", "pQuebra", "pOstep_1", "oStep_1"};

// Three spaces per level inside the company: level 3 gives none, level 5 gives six. A level below
// 3 would turn into a huge unsigned length.
std::string Recuo(int nivel) { return std::string(static_cast<size_t>(3 * (nivel - 3)), ' '); }

// Undoes the type filter's deletions when the run ends, however it ends.
struct TRestaurarLinhas {
  Db::TkClientDataSet& ds;
  ~TRestaurarLinhas() {
    try {
      // This also runs while an exception unwinds, where a second one escaping the destructor
      // would terminate the program.
      ds.CancelUpdates();
    } catch (...) {
      // The run's own failure is already reported.
    }
  }
};

}  // namespace

void TkrolORAvisoPrevioCadastro::DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) {
  // The batch is read from its own control, whichever control raised the
  // change.
  Kfracontrole::TkFraControle* lote = GetParams().EdFindFieldControl("pLote");
  // Sender stands in when the panel has no "pLote" control.
  Rescisao::AplicarSelecaoLote(GetParams(), lote != nullptr ? lote : Sender, AParam, kIsentosDoLote,
                               {"pDataInicial", "pDataFinal"});
}

std::string TkrolORAvisoPrevioCadastro::DataFimAvisoPrevio(rtl::TDateTime dataAviso, int diasInden, int diasTrab,
                                                           int diasReav, int inicioContagem) {
  if (dataAviso == 0) return "";
  // Summed wide: the run has checked that the end stays inside the dates
  // (Krolsfuncoes_u::VerificarFimPeriodoAviso).
  std::int64_t dias = static_cast<std::int64_t>(diasInden) + diasTrab + diasReav;
  // With 30 days from 01/07, counting that day adds 29 and ends on 30/07; otherwise the end is
  // 31/07.
  if (inicioContagem == 1) --dias;
  return rtl::DateTimeToStr(rtl::IncDay(dataAviso, static_cast<int>(dias)));
}

void TkrolORAvisoPrevioCadastro::ImprimirInterno() {
  try {
    Executar();
  } catch (const std::exception&) {
    // Executar's locals are already unwound here, so the deleted rows are back before the failure
    // is listed.
    Krwbasedll::ListarFalha(*Rep(), "");
  }
}

void TkrolORAvisoPrevioCadastro::Executar() {
  // Kept from the first run, because the caption is overwritten below and a later run on the same
  // object would read a company title instead.
  if (FValorOriginalEtqEmpresa.empty())
    FValorOriginalEtqEmpresa = Rep()->RepObjProperty("Etiqueta1", "Caption").AsString();
  auto& ds = *DataSetPrincipal();
  // Must exist before the first Delete, so that the empty return, a cancel and an exception all
  // restore the rows.
  TRestaurarLinhas restaurar{ds};
  auto parametro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(GetParams().GetValues(nome)), padrao);
  };
  const int tipo = parametro("pTipoRelat", 0);
  const int ixResc = ds.FieldByName("CodigoFuncResc").Index();
  // No step in the loop header: Delete already leaves the dataset on the following row, and
  // another Next would skip it.
  for (ds.First(); !ds.Eof();) {
    const int resc = ds.Fields(ixResc).AsInteger();
    // A notice without a termination reads as 0 here. A type outside 0 to 2 keeps no row, so the
    // run ends at the empty check below.
    const bool fica = (tipo == 0 && resc == 0) || (tipo == 1 && resc > 0) || tipo == 2;
    if (fica)
      ds.Next();
    else
      ds.Delete();
  }
  ds.First();
  if (ds.Eof()) return;

  const std::string tipos[] = {" empregados com Aviso Prévio e sem Rescisão", " empregados com Aviso Prévio e com Rescisão",
                               " todos os empregados com Aviso Prévio"};
  RepObjCaption("Etiqueta3", "Aviso Prévio com data de Rescisão de " + GetParams().GetValues("pDataInicial") + " a " +
                                 GetParams().GetValues("pDataFinal") + " para" + tipos[std::clamp(tipo, 0, 2)]);

  const int quebra = parametro("pQuebra", 1);
  const int nivelOrg = parametro("pNivelOrg", 0);
  const int quebraPagina = parametro("pQuebraPagina", 1);
  const int ordem = parametro("poStep_1", 0);
  // n is the innermost level. "pQuebra" 4 with "pNivelOrg" 2 gives 6 + 1 = 7: the org chart takes
  // levels 5 and 6 and the cause level 7.
  int n = quebra + 2;
  if (n >= 5 && nivelOrg >= 1) n += nivelOrg - 1;
  // The cause level is the innermost when asked for (after the org chart's).
  const int nivelCausa = quebra >= 4 ? n : 0;
  const bool continuo = quebraPagina == 5;
  // p is the innermost level whose change starts a page: 1 gives the company (3), while 0 gives 2,
  // which no level reaches, so no page is forced. The cause needs its own case because cut
  // org-chart levels push it inwards.
  int p = continuo ? 3 : quebraPagina + 2;
  if (quebraPagina == 4 && nivelCausa != 0) p = nivelCausa;
  p = std::min(p, n);

  auto campo = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  const int ixEmpresa = campo("CodigoEmpresa"), ixEstab = campo("CodigoEstab"), ixClassif = campo("ClassifOrgan");
  const int ixCausa = campo("CodigoCausa"), ixNome = campo("NomeFunc"), ixResc2 = campo("DataResc");
  const int ixPgto = campo("DataPgtoResc"), ixContrato = campo("CodigoFuncContr");
  const int ixNomeEmpresa = campo("NomeEmpresa"), ixNomeEstab = campo("NomeEstab"), ixDescrOrgan = campo("DescrOrgan");
  const int ixDescrCausa = campo("DescrCausa"), ixDataAviso = campo("DataAvPrevio");
  const int ixInicio = campo("InicioContagem"), ixInden = campo("DIASAVINDEN"), ixTrab = campo("DIASAVISOTRAB");
  const int ixReav = campo("DIASAVREAV");
  // The indexes of these two are not kept; the lookup makes a query lacking either column fail
  // before anything prints.
  campo("CodigoSind");
  campo("DataAdm");

  auto tituloEmpresa = [&] {
    RepObjCaption("Etiqueta1", rtl::FormatFloat("#0000", ds.Fields(ixEmpresa).AsFloat()) + " - " +
                                   ds.Fields(ixNomeEmpresa).AsString());
  };
  if (continuo) {
    const int primeira = ds.Fields(ixEmpresa).AsInteger();
    bool varias = false;
    // Stops soon after a second company turns up, so the dataset has to be rewound afterwards.
    for (; !ds.Eof() && !varias; ds.Next()) varias = ds.Fields(ixEmpresa).AsInteger() != primeira;
    ds.First();
    if (varias) {
      RepObjCaption("Etiqueta1", "Folha de Pagamento");
      RepPrintSection(10);
    } else {
      RepObjCaption("Etiqueta1", FValorOriginalEtqEmpresa);
    }
  }
  tituloEmpresa();

  // Sort: company, establishment, org chart (cut to the chosen levels),
  // cause, the order column, contract.
  std::vector<int> colunas{ixEmpresa};
  if (n > 3) colunas.push_back(ixEstab);
  if (n > 4) colunas.push_back(ixClassif);
  if (nivelCausa != 0) colunas.push_back(ixCausa);
  if (ordem == 2) colunas.push_back(ixNome);
  if (ordem == 3) colunas.push_back(ixResc2);
  if (ordem == 4) colunas.push_back(ixPgto);
  // The contract's position depends on the columns chosen: grouped by company and ordered by name,
  // the columns are company, name, contract, and this is 2.
  const int colContrato = static_cast<int>(colunas.size());
  colunas.push_back(ixContrato);
  if (ordem < 1 || ordem > 4) colunas.push_back(0);
  const int c = static_cast<int>(colunas.size()) - 1;
  const int r = ds.RecordCount();
  // A notice whose end passes the database's dates stops the listing naming
  // it, before anything sorts or prints.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    Krolsfuncoes_u::VerificarFimAviso(ds, "DataResc");
    Krolsfuncoes_u::VerificarFimPeriodoAviso(ds);
  }
  ds.First();
  Variant matriz = Ferias::MatrizDoDataSet(ds, colunas, ixClassif, nivelOrg);
  Kutilvariants::QSort(matriz, c, 1, r, Kutilvariants::QSFuncCEAllCols);
  int i = 1;
  // Sorting leaves the dataset's own order alone, so each matrix row is found again by company and
  // contract; that pair has to identify one row.
  auto localizarFuncionario = [&] {
    return ds.Locate("CodigoEmpresa;CodigoFuncContr", rtl::VarArrayOf({matriz(i, 0), matriz(i, colContrato)}));
  };
  bool achou = localizarFuncionario();

  // Levels: key field, description field, title.
  struct TNivel {
    int Chave, Descricao;
    std::string Titulo;
  };
  std::map<int, TNivel> niveis;
  for (int l = 3; l <= n; ++l) {
    if (l == 3)
      niveis[l] = {ixEmpresa, ixNomeEmpresa, "Empresa: "};
    else if (l == 4)
      niveis[l] = {ixEstab, ixNomeEstab, "Filial: "};
    else if (l == nivelCausa)
      niveis[l] = {ixCausa, ixDescrCausa, "Causa Demissão: "};
    else
      niveis[l] = {ixClassif, ixDescrOrgan,
                   nivelOrg == 0 ? std::string("Organograma: ") : "Organograma[" + std::to_string(l - 4) + "]: "};
  }
  const auto nivelCortado = [&](int l) { return l >= 5 && l != nivelCausa && nivelOrg > 0; };
  // Level 5 keeps one part of the code and level 6 two: 01.02 gives 01, then 01.02. A unit 01
  // stays 01 at both.
  auto chaveQuebra = [&](int l) {
    if (nivelCortado(l)) return Krolsfuncoes_u::PontoIdenta(ds.Fields(ixClassif).AsString(), l - 4);
    return ds.Fields(niveis.at(l).Chave).AsString();
  };
  // A cut org-chart level is the unit of the cut code, not the row's own
  // unit: its description is looked up.
  Ferias::TQuebraOrganograma organograma;
  organograma.Preparar(&ds);
  auto descricaoQuebra = [&](int l, const std::string& chave) {
    std::string descricao;
    if (nivelCortado(l))
      organograma.PegarDescricaoOrganograma(chave, descricao);
    else
      descricao = ds.Fields(niveis.at(l).Descricao).AsString();
    return descricao;
  };
  // Whether the row opens a new group at l or at a level outside it.
  std::map<int, std::pair<std::string, std::string>> grupos;
  // The outer levels count too, since an inner key can repeat: establishment 1 of the next company
  // is a new group although its code is the same.
  auto houveQuebra = [&](int l) {
    for (int k = l; k >= 3; --k)
      if (rtl::CompareText(grupos[k].first, chaveQuebra(k)) != 0) return true;
    return false;
  };
  auto abrir = [&](int l) {
    const std::string chave = chaveQuebra(l);
    grupos[l] = {chave, descricaoQuebra(l, chave)};
  };
  // Uses the saved key and description, not the current row: when a total prints, the dataset is
  // already on the next employee.
  auto linhaGrupo = [&](int l) { return Recuo(l) + niveis.at(l).Titulo + grupos[l].first + " - " + grupos[l].second; };
  std::map<int, int> contagem;
  for (int l = 3; l <= n; ++l) {
    contagem[l] = 0;
    abrir(l);
    // The company gets no header line, as its name is in the title, but it does get a total.
    if (l == 3) continue;
    RepParam("R0", linhaGrupo(l));
    RepParam("R1", "");
    RepPrintSection(9);
  }

  while (achou) {
    RepParam("pDataFimAvP", DataFimAvisoPrevio(ds.Fields(ixDataAviso).AsDateTime(), ds.Fields(ixInden).AsInteger(),
                                               ds.Fields(ixTrab).AsInteger(), ds.Fields(ixReav).AsInteger(),
                                               ds.Fields(ixInicio).AsInteger()));
    for (int l = 3; l <= n; ++l) ++contagem[l];
    RepPrintSection(8);

    ++i;
    // The range test comes first so that the matrix is not read past row r. After the last row the
    // dataset stays put, and so does the title set next.
    achou = i <= r && localizarFuncionario();
    tituloEmpresa();
    // A cancel leaves the groups open: no totals after it.
    if (Rep()->CSLShowProgress(ds.RecNo(), r)) return;

    // m ends as the outermost level closed; n + 1 means that none was.
    int m = n + 1;
    // Runs from the inside out because abrir overwrites a level's saved key: the outer levels must
    // still hold their old keys when they are compared. The first level without a change ends the
    // loop, as those outside it are unchanged too. After the last row every level closes and none
    // reopens.
    for (int l = n; l >= 3; --l) {
      if (achou && !houveQuebra(l)) break;
      RepParam("R0", linhaGrupo(l));
      RepParam("R1", "Total de Funcionários: " + std::to_string(contagem[l]));
      contagem[l] = 0;
      RepPrintSection(9);
      if (achou) abrir(l);
      m = l;
    }
    if (achou && m <= n) {
      if (m <= p) {
        if (continuo) {
          RepPrintSection(11);
          RepPrintSection(10);
        } else {
          Rep()->SetCSLIsPageEnd(true);
          // Zero makes the next page number 1.
          Rep()->SetPageNo(0);
        }
      }
      // Only the levels that closed get a new header. Going from unit 01 to 01.02 with two
      // org-chart levels and the cause, m is 6: levels 6 and 7 are printed again and level 5 stays
      // open.
      for (int l = std::max(m, 4); l <= n; ++l) {
        RepParam("pCodigoEmpresa", ds.Fields(ixEmpresa).AsString());
        RepParam("R0", linhaGrupo(l));
        RepParam("R1", "");
        RepPrintSection(9);
      }
    }
  }
}
