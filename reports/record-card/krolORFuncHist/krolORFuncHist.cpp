/*
 * Prints, for each row of the main query, one line per history type chosen in "pHist", with
 * headings and totals by group. Executar filters the rows, copies their sort keys into a matrix,
 * sorts it and walks it, moving the dataset cursor to each matrix row in turn. Values reach the
 * sections through the shared parameters, so they must be set before ImprimirSecao and stay in
 * force until overwritten. Group changes are found by comparing the stored keys with the row under
 * the cursor, which works only because the group keys lead the sort.
 */
#include "krolORFuncHist.h"

#include <exception>
#include <functional>
#include <set>
#include <vector>

#include "LocalizarFuncionarioTipoAula.h"
#include "QuebraOrganograma.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// The hazard conditions apply to the row the subquery has already picked, the latest one up to the
// emission date. A contract with 20 percent insalubrity from 2020 and a row of zeros with agent
// '00' from 2022 returns nothing: the older row is not tried again.
const char* const kSQLAdicional =
    "select FA.CodigoEmpresa, FA.CodigoFuncContr, FA.AgenteNocivo, FA.DataInicial, FA.JaExposto, FA.PercEspec, "
    "FA.PercInNatura, FA.PercInsalub, FA.PercPericul, FA.PercTransf from FuncAdicional FA "
    "where FA.CodigoEmpresa = :pCodigoEmpresa and FA.CodigoFuncContr = :pCodigoFuncContr "
    "and FA.DataInicial = (select max(X.DataInicial) from FuncAdicional X where X.CodigoEmpresa = FA.CodigoEmpresa "
    "and X.CodigoFuncContr = FA.CodigoFuncContr and X.DataInicial <= :pDataEmissao) "
    "and (FA.PercPericul > 0 or FA.PercInsalub > 0 or FA.AgenteNocivo <> '00') order by 1";

// One group level (1 company, 2 establishment, then the org-chart units).
struct TNivel {
  int CampoChave = -1;
  int CampoDescricao = -1;
  std::string Titulo;
  int Profundidade = -1;  // org-chart unit cut to this depth (0 whole); -1 not a unit level
  // Key and description of the group now open. They must stay unchanged until its total is
  // printed, because the cursor is by then on the next group's row.
  std::string Chave, Descricao;
  // Contracts counted in the open group, back to zero once its total is out.
  int Contagem = 0;
};

// Three spaces for each level below the first: level 1 gets none, level 3 gets six. n must be at
// least 1, since 0 would turn into a huge unsigned length.
std::string Recuo(int n) { return std::string(static_cast<size_t>((n - 1) * 3), ' '); }

}  // namespace

// Codes 15, 20 and 25 go into the sentence as the years of service. An unknown code gives an empty
// text, so the line is still printed, without a description.
std::string TkrolORFuncHist::TextoAgenteNocivo(int codigo) {
  switch (codigo) {
    case 0:
      return "Não exposição a Agente Nocivo";
    case 15:
    case 20:
    case 25:
      return "Aposentadoria especial aos " + std::to_string(codigo) + " anos de serviço";
    default:
      return {};
  }
}

// Tries up to three times and stops at the first true result. After three false ones it returns
// without telling the caller.
void TkrolORFuncHist::ImprimirSecao(int secao) {
  for (int vez = 0; vez < 3; ++vez)
    if (RepPrintSection(secao)) return;
}

// A std::exception from anywhere in Executar, such as a date that cannot be converted, is turned
// into a report message here and ends the printing.
void TkrolORFuncHist::ImprimirInterno() {
  try {
    Executar();
  } catch (const std::exception& e) {
    Rep()->MsgMensagem(std::string("1") + e.what());
  }
}

void TkrolORFuncHist::Executar() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = Rep()->GetQueries(0).GetDataQuery();
  ds->First();

  rtl::TDateTime emissao;
  const bool comData = rtl::TryStrToDate(rtl::Trim(params.GetValues("pdataemissao")), emissao);
  // The filter needs both "N" and a readable date. A dismissal on the emission date itself is
  // filtered out, one on the day after is kept.
  if (rtl::Trim(params.GetValues("pConsideraDem")) == "N" && comData) {
    ds->SetFilter("(DataDem is null) or (DataDem > " + Kutil::ValorParaFiltro(rtl::Variant(emissao), Db::ftDate) + ")");
    ds->SetFiltered(true);
  } else {
    // Cleared explicitly, so that a filter already active on the dataset does not hide rows.
    ds->SetFiltered(false);
  }
  ds->First();
  if (ds->Eof()) return;

  // The separators on both ends let whole numbers match: "1;3" becomes ";1;3;", where ";3;" is
  // found, while a "12" in the list does not select type 1 or 2.
  const std::string hist = ";" + params.GetValues("pHist") + ";";
  auto selecionado = [&hist](int tipo) { return hist.find(";" + std::to_string(tipo) + ";") != std::string::npos; };
  // Grouping depth from 0 (no groups) to 3 (down to the org chart). Blank or non-numeric text
  // gives 1, and values outside the range are pulled to its nearest end.
  int quebra = rtl::StrToIntDef(rtl::Trim(params.GetValues("pQuebra")), 1);
  if (quebra > 3) quebra = 3;
  if (quebra < 0) quebra = 0;
  int nivelOrg = rtl::StrToIntDef(rtl::Trim(params.GetValues("pNivelOrg")), 0);
  if (nivelOrg < 0) nivelOrg = 0;
  int quebraPagina = rtl::StrToIntDef(rtl::Trim(params.GetValues("pQuebraPagina")), 1);
  // A page can break only at a level that is also a group, so the value is held to the grouping
  // depth.
  if (quebraPagina > quebra) quebraPagina = quebra;
  const int ordem = rtl::StrToIntDef(rtl::Trim(params.GetValues("poStep_1")), 0);

  const int cEmpresa = ds->FieldByName("CodigoEmpresa").Index();
  const int cNomeEmpresa = ds->FieldByName("NomeEmpresa").Index();
  const int cEstab = ds->FieldByName("CodigoEstab").Index();
  const int cNomeEstab = ds->FieldByName("NomeEstab").Index();
  const int cClassif = ds->FieldByName("ClassifOrgan").Index();
  const int cDescrOrgan = ds->FieldByName("DescrOrgan").Index();
  const int cContrato = ds->FieldByName("CodigoFuncContr").Index();
  const int cNome = ds->FieldByName("NomeFunc").Index();
  const int cTipoAula = ds->FieldByName("CodigoProfTipoAula").Index();
  auto texto = [ds](const char* campo) { return ds->FieldByName(campo).AsString(); };
  auto data = [ds](const char* campo) { return ds->FieldByName(campo).AsString(); };

  // Entry 0 is a placeholder, so that level numbers can be used directly as indexes and loops over
  // real levels start at 1.
  std::vector<TNivel> niveis(1);
  auto adicionar = [&niveis](int chave, int descricao, std::string titulo, int profundidade) {
    TNivel n;
    n.CampoChave = chave;
    n.CampoDescricao = descricao;
    n.Titulo = std::move(titulo);
    n.Profundidade = profundidade;
    niveis.push_back(std::move(n));
  };
  if (quebra >= 1) adicionar(cEmpresa, cNomeEmpresa, "Total da Empresa: ", -1);
  if (quebra >= 2) adicionar(cEstab, cNomeEstab, "Total da Filial: ", -1);
  if (quebra >= 3) {
    if (nivelOrg == 0) {
      adicionar(cClassif, cDescrOrgan, "Total do Organograma: ", 0);
    } else {
      // One level per depth: with "pNivelOrg" 2 the units become levels 3 and 4, below company and
      // establishment.
      for (int k = 1; k <= nivelOrg; ++k)
        adicionar(cClassif, cDescrOrgan, "Total do Organograma[" + std::to_string(k) + "]: ", k);
    }
  }
  const int ultimo = static_cast<int>(niveis.size()) - 1;

  Ferias::TQuebraOrganograma organograma;
  organograma.Preparar(ds);
  std::string descricaoQuebra;
  // Reads the key of level n from the row under the cursor. Unit levels take their description
  // from the org-chart lookup by the cut key, since the row's own description belongs to its full
  // classification.
  auto pegarChaveQuebra = [&](int n, std::string& descricao) {
    const TNivel& nv = niveis[static_cast<size_t>(n)];
    if (nv.Profundidade >= 0) {
      const std::string classif = ds->Fields(cClassif).AsString();
      std::string chave = nv.Profundidade > 0 ? Krolsfuncoes_u::PontoIdenta(classif, nv.Profundidade) : classif;
      organograma.PegarDescricaoOrganograma(chave, descricao);
      return chave;
    }
    descricao = ds->Fields(nv.CampoDescricao).AsString();
    return ds->Fields(nv.CampoChave).AsString();
  };
  // Also checks every level above n, because a lower key can repeat under a new parent: going from
  // company 1, establishment 1 to company 2, establishment 1 leaves level 2 equal but is still a
  // break.
  auto houveQuebra = [&](int n) {
    for (int m = n; m >= 1; --m) {
      descricaoQuebra = "8";
      if (rtl::CompareText(niveis[static_cast<size_t>(m)].Chave, pegarChaveQuebra(m, descricaoQuebra)) != 0)
        return true;
    }
    return false;
  };
  // Takes the key and description from the current row, so the cursor must already be on the first
  // row of the new group.
  auto abrirNivel = [&](int n) {
    descricaoQuebra.clear();
    TNivel& nv = niveis[static_cast<size_t>(n)];
    nv.Chave = pegarChaveQuebra(n, descricaoQuebra);
    nv.Descricao = descricaoQuebra;
  };

  // The sort matrix.
  std::vector<std::function<rtl::Variant()>> colunas;
  auto campo = [ds](int c) { return [ds, c]() { return ds->Fields(c).AsVariant(); }; };
  // Columns are added in order of weight, starting with the group keys. The same conditions that
  // create the levels create the columns, and the two must stay in step or a group would be split
  // into several pieces.
  colunas.push_back(campo(cEmpresa));
  if (quebra >= 2) colunas.push_back(campo(cEstab));
  if (quebra >= 3) {
    for (int k = nivelOrg > 0 ? 1 : 0; k <= nivelOrg; ++k)
      colunas.push_back([ds, cClassif, k]() {
        const std::string c = ds->Fields(cClassif).AsString();
        return rtl::Variant(k > 0 ? Krolsfuncoes_u::PontoIdenta(c, k) : c);
      });
  }
  // The name is compared in upper case and without accents, so Álvaro sorts among the names with a
  // plain A.
  if (ordem == 2)
    colunas.push_back([ds, cNome]() {
      return rtl::Variant(rtl::AnsiUpperCase(Kutil::LimparAcentuacao(ds->Fields(cNome).AsString())));
    });
  colunas.push_back(campo(cContrato));
  // The position depends on the optional columns before it. With grouping 1 and no name order the
  // contract is column 1; with grouping 2 and name order it is column 3.
  const int colContrato = static_cast<int>(colunas.size()) - 1;
  colunas.push_back(campo(cTipoAula));
  const int colTipoAula = static_cast<int>(colunas.size()) - 1;
  const int total = ds->RecordCount();
  // Rows count from 1 and columns from 0. The row bound never falls below 1, which keeps the array
  // valid.
  rtl::Variant matriz = rtl::Variant::CreateArray({{1, total < 1 ? 1 : total}, {0, colTipoAula}});
  int r = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ++r;
    for (int c = 0; c <= colTipoAula; ++c) matriz(r, c) = colunas[static_cast<size_t>(c)]();
  }
  Kutilvariants::QSort(matriz, colTipoAula, 1, r, Kutilvariants::QSFuncCEAllCols);
  int linha = 1;
  // Filling the matrix left the cursor at the end, so it has to be placed on the first sorted row
  // before any level is opened.
  bool achou = FichaRegistro::LocalizarFuncionarioTipoAula(*ds, matriz, linha, colContrato, colTipoAula);

  // Turns a total title into a heading by cutting its start: from position 9, "Total da Filial: "
  // leaves "Filial: ", and from 8 it keeps the space before it. R1 is emptied because total lines
  // put their count there.
  auto cabecalho = [&](int n, size_t inicio) {
    const TNivel& nv = niveis[static_cast<size_t>(n)];
    params.SetValues("R0", Recuo(n) + nv.Titulo.substr(inicio) + nv.Chave + " - " + nv.Descricao);
    params.SetValues("R1", "");
    ImprimirSecao(9);
  };
  for (int n = 1; n <= ultimo; ++n) {
    abrirNivel(n);
    niveis[static_cast<size_t>(n)].Contagem = 0;
    if (n > 1) cabecalho(n, 9);
  }

  // Column titles.
  params.SetValues("pData1", "Data Alteração");
  params.SetValues("pDesc", "Histórico");
  struct TTitulo {
    const char* Cod;
    const char* Num[5];
    int Secao;
  };
  const TTitulo titulos[6] = {
      {"Tipo Salário", {"Valor Salário", "Complemento Salarial", "Antecipação Salarial", "", ""}, 10},
      {"Cargo", {"", "CBO", "", "", ""}, 10},
      {"Filial", {"", "Organograma", "", "", ""}, 10},
      {"Escala", {"", "Horas Mensais", "Horas Semanais", "", ""}, 10},
      {"Agente Nocivo", {"Já Exposto", "Perc Insalubridade ", "Perc In Natura", "Perc Específico", "Perc Pericul"}, 12},
      {"Tipo Aula", {"", "", "", "", ""}, 10},
  };
  for (int tipo = 1; tipo <= 6; ++tipo) {
    if (!selecionado(tipo)) continue;
    const TTitulo& t = titulos[tipo - 1];
    // The effective date and sequence are the salary's alone: no other
    // title or line shows them.
    params.SetValues("pData2", tipo == 1 ? "Data Efeito" : " ");
    params.SetValues("pSeq", tipo == 1 ? "Seq" : " ");
    params.SetValues("pCod", t.Cod);
    // Type 5 has five value columns and its own section, while the others fill three. Values 4 and
    // 5 are left untouched for them.
    for (int k = 0; k < (tipo == 5 ? 5 : 3); ++k) params.SetValues("pNum" + std::to_string(k + 1), t.Num[k]);
    ImprimirSecao(t.Secao);
    // Only the first selected type carries these two titles. With types 2 and 5 chosen they stand
    // on the "Cargo" line and are blank on the next.
    params.SetValues("pData1", " ");
    params.SetValues("pDesc", " ");
  }
  params.SetValues("pData2", " ");
  params.SetValues("pSeq", " ");
  ImprimirSecao(11);

  Kutildb::TDataSetPtr adicional;
  std::set<int> contratos;  // contracts counted since the last group line
  while (achou) {
    const int contrato = ds->Fields(cContrato).AsInteger();
    // A contract can have several rows, one per class type. Only the first one adds to the counts,
    // and it adds to every open level at once.
    if (contratos.insert(contrato).second)
      for (int n = 1; n <= ultimo; ++n) ++niveis[static_cast<size_t>(n)].Contagem;
    ImprimirSecao(8);

    bool imprimiu = false;
    if (selecionado(1)) {
      const int tipoSalario = ds->FieldByName("TipoSalario").AsInteger();
      static const char* const kTipos[] = {"Mensal", "Comissão", "Aula", "Diário", "Hora", "Tarefa"};
      // For type 5, hourly pay, the supplement and the advance are shown with six decimals. The
      // salary itself keeps two.
      const char* mascara = tipoSalario == 5 ? "#,##0.000000" : "#,##0.00";
      params.SetValues("pDesc", "Salário");
      params.SetValues("pCod", tipoSalario >= 1 && tipoSalario <= 6 ? kTipos[tipoSalario - 1] : "");
      params.SetValues("pNum1", rtl::FormatFloat("#,##0.00", ds->FieldByName("ValorSal").AsFloat()));
      params.SetValues("pNum2", rtl::FormatFloat(mascara, ds->FieldByName("ComplSal").AsFloat()));
      params.SetValues("pNum3", rtl::FormatFloat(mascara, ds->FieldByName("AntecSal").AsFloat()));
      params.SetValues("pData1", data("DataInicial"));
      params.SetValues("pData2", data("DataEfeito"));
      params.SetValues("pSeq", texto("Seq"));
      ImprimirSecao(10);
      // Blanked straight away, because the lines of the other types use the same section.
      params.SetValues("pData2", " ");
      params.SetValues("pSeq", " ");
      imprimiu = true;
    }
    if (selecionado(2)) {
      params.SetValues("pDesc", "Cargo");
      params.SetValues("pCod", texto("CodigoCargo"));
      params.SetValues("pNum1", texto("DescrCargo"));
      params.SetValues("pNum2", texto("CBO"));
      params.SetValues("pNum3", "");
      params.SetValues("pData1", data("DataInicialFC"));
      ImprimirSecao(10);
      imprimiu = true;
    }
    if (selecionado(3)) {
      params.SetValues("pDesc", "Local");
      params.SetValues("pCod", texto("CodigoEstab") + " " + texto("NomeEstab"));
      params.SetValues("pNum1", " ");
      params.SetValues("pNum2", texto("ClassifOrgan") + " " + texto("DescrOrgan"));
      params.SetValues("pNum3", " ");
      params.SetValues("pData1", data("DataTransf"));
      ImprimirSecao(10);
      imprimiu = true;
    }
    if (selecionado(4)) {
      const std::string horaCent = texto("HoraCent");
      params.SetValues("pDesc", "Escala");
      // Rows with a class type leave the schedule and the monthly hours blank. The weekly hours
      // are printed in both cases.
      if (ds->Fields(cTipoAula).AsInteger() == 0) {
        params.SetValues("pCod", texto("CodigoEscala"));
        params.SetValues("pNum1", texto("DescrEscala"));
        params.SetValues("pNum2", Krolsfuncoes_u::FormatTime(ds->FieldByName("CargaHorMensal").AsFloat(), horaCent,
                                                             "000000"));
      } else {
        params.SetValues("pCod", "");
        params.SetValues("pNum1", "");
        params.SetValues("pNum2", "");
      }
      params.SetValues("pNum3",
                       Krolsfuncoes_u::FormatTime(ds->FieldByName("CargaHorSemanal").AsFloat(), horaCent, "000000"));
      params.SetValues("pData1", data("DataInicialFE"));
      ImprimirSecao(13);
      imprimiu = true;
    }
    if (selecionado(5)) {
      Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", ds->Fields(cEmpresa).AsInteger()},
                                        {"pCodigoFuncContr", contrato},
                                        {"pDataEmissao", rtl::Variant(rtl::StrToDate(params.GetValues("pDataEmissao")))}};
      // The query is created for the first row that needs it, then refreshed with each row's own
      // contract.
      if (!adicional)
        adicional = Kutildb::ExecutarSQL(kSQLAdicional, valores);
      else
        Kutildb::RefreshSQL(adicional, valores);
      adicional->First();
      params.SetValues("pDesc", "Adicionais");
      // Without a hazard row no line is printed, and imprimiu stays as the earlier types left it.
      if (!adicional->Eof()) {
        params.SetValues("pCod", TextoAgenteNocivo(
                                     rtl::StrToIntDef(rtl::Trim(adicional->FieldByName("AgenteNocivo").AsString()), 0)));
        params.SetValues("pNum1", adicional->FieldByName("JaExposto").AsInteger() != 0 ? "Sim" : "Não");
        params.SetValues("pNum2", rtl::FormatFloat("#,##0.00", adicional->FieldByName("PercInsalub").AsFloat()));
        params.SetValues("pNum3", rtl::FormatFloat("#,##0.00", adicional->FieldByName("PercInNatura").AsFloat()));
        params.SetValues("pNum4", rtl::FormatFloat("#,##0.00", adicional->FieldByName("PercEspec").AsFloat()));
        params.SetValues("pNum5", rtl::FormatFloat("#,##0.00", adicional->FieldByName("PercPericul").AsFloat()));
        params.SetValues("pData1", adicional->FieldByName("DataInicial").AsString());
        ImprimirSecao(12);
        imprimiu = true;
      }
      for (const char* v : {"Num1", "Num2", "Num3", "Num4"})
        if (params.ParamExists(v)) params.SetValues(v, "");
    }
    if (selecionado(6)) {
      params.SetValues("pDesc", "Tipo Aula");
      params.SetValues("pCod", texto("CodigoProfTipoAula") + " " + texto("DescrProfTipoAula"));
      params.SetValues("pNum1", " ");
      params.SetValues("pNum2", " ");
      params.SetValues("pNum3", " ");
      params.SetValues("pData1", " ");
      ImprimirSecao(10);
      imprimiu = true;
    }
    // Section 11 closes the block of a row only if at least one line was printed in it.
    if (imprimiu) ImprimirSecao(11);

    ++linha;
    // The bound is tested first, because the matrix has no row after the last one. On success the
    // cursor is on the next row, while the levels still hold the groups of the row just printed.
    achou = linha <= total && FichaRegistro::LocalizarFuncionarioTipoAula(*ds, matriz, linha, colContrato, colTipoAula);
    // A true result ends the report at once, without the totals of the groups still open.
    if (RepShowProgress(linha, total)) return;

    if (ultimo < 1) continue;
    int fechado = 0;
    // Closes from the deepest level upwards and stops at the first one without a break. When no
    // row is left, every level is closed. fechado ends as the highest level closed.
    for (int n = ultimo; n >= 1; --n) {
      if (achou && !houveQuebra(n)) break;
      TNivel& nv = niveis[static_cast<size_t>(n)];
      if (!imprimiu) ImprimirSecao(11);
      params.SetValues("R0", Recuo(n) + nv.Titulo + nv.Chave + " - " + nv.Descricao);
      params.SetValues("R1", std::to_string(nv.Contagem));
      ImprimirSecao(9);
      contratos.clear();
      nv.Contagem = 0;
      // Reopened only after its total is printed, since this overwrites the key and description
      // used there.
      if (achou) abrirNivel(n);
      fechado = n;
    }
    if (achou && fechado > 0) {
      // Level 1 is the outermost, so a smaller number means a bigger break. With a page break at
      // level 2, a new company or establishment starts a page and a change of unit alone does not.
      // A value of 0 never breaks.
      if (fechado <= quebraPagina) {
        Rep()->SetCSLIsPageEnd(true);
        Rep()->SetPageNo(0);
      }
      // The closed levels get their headings again from the outside in, on the new page if there
      // is one. Level 1 has no heading line of its own.
      for (int n = fechado; n <= ultimo; ++n) {
        if (n > 1) cabecalho(n, 8);
        contratos.clear();
      }
    }
  }
}
