/*
 * Prints payroll envelopes, one per row of query 0, grouped by company and optionally
 * establishment and org chart. A TListagemMatriz sorts and walks the rows, while a TQuebraNiveis
 * supplies the group titles, keys and break tests. For each row three cursors fetch the earnings,
 * deductions and totals, whose values are put into named report fields before section 8 is
 * printed. The cursors are members reused from row to row and released when the run ends. The
 * parameter panel is also set up here to refuse the separator on the company parameter.
 */
#include "krolORRelacaoEnvelPgto.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ListagemMatriz.h"
#include "QuebraNiveis.h"
#include "db/DataSet.h"
#include "payroll/Krolomascevento.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kfracontrole.h"
#include "report/Kpqclass.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {
constexpr const char* kFormato = "#,##0.00";
// Lines an envelope has for each side, earnings and deductions.
constexpr int kSlots = 5;

// The column order is fixed: code, description, reference and amount are read by position, and the
// deductions query must return them in the same order.
constexpr const char* kSQLProventos =
    "select c.codigoevento,       e.descrevento,       c.referevento,       c.valorevento  from calculoevento "
    "c,       evento e where c.codigoempresa = :codigoempresa   and c.CodigoFuncContr = :CodigoFuncContr   and "
    "c.codigopercalculo = :codigopercalculo   and ((e.tipoeventonum = 1) or (e.tipoeventonum = 2))   and "
    "c.codigoevento < 5000   and c.valorevento <> 0   and c.codigoevento = "
    "e.codigoevento order by 1";
constexpr const char* kSQLDescontos =
    "select c.codigoevento,       e.descrevento,       c.referevento,       c.valorevento  from calculoevento "
    "c,       evento e where c.codigoempresa = :codigoempresa   and c.CodigoFuncContr = :CodigoFuncContr   and "
    "c.codigopercalculo = :codigopercalculo   and e.tipoeventonum = 3   and c.codigoevento < 5000   and "
    "c.valorevento <> 0   and c.codigoevento = e.codigoevento order by 1";
// Ordering by code is needed here: 5022 has to arrive after 5021, because both write the same
// report value and the later one wins.
constexpr const char* kSQLTotais =
    "select codigoevento, valorevento from calculoevento where codigoempresa = :codigoempresa and "
    "CodigoFuncContr = :CodigoFuncContr and codigopercalculo = :codigopercalculo and codigoevento = 5020 "
    "union all "
    "select codigoevento, valorevento from calculoevento where codigoempresa = :codigoempresa and "
    "CodigoFuncContr = :CodigoFuncContr and codigopercalculo = :codigopercalculo and codigoevento = 5023 "
    "union all "
    "select codigoevento, cast(sum(valorevento) as numeric(18,2)) from calculoevento where codigoempresa = "
    ":codigoempresa and CodigoFuncContr = :CodigoFuncContr and codigopercalculo = :codigopercalculo and "
    "codigoevento in (5021, 5022) group by codigoevento order by 1";
}  // namespace

// Applies only when the company parameter exists, has separator behaviour 2 and has a control. The
// handler unticks the box before it throws, so the refused choice does not stay on.
void TkrolORRelacaoEnvelPgto::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Kpqclass::TkpqParamItem* empresa = GetParams().ParamUnCheck("pEmpresaAtiva");
  if (!empresa || empresa->SeparadorComporta != 2) return;
  Kfracontrole::TkFraControle* controle = empresa->ControleParam();
  if (!controle) return;
  controle->CheckSeparador.Checked = false;
  // Taken off with the report (the base class removes its panel handlers).
  controle->CheckSeparador.OnClick.Set(this, [](Kfracontrole::TkFraControle::TkCheckSeparador* caixa) {
    caixa->Checked = false;
    throw rtl::Exception("Não é possível selecionar no parâmetro \"Empresa\" o separador!");
  });
}

// The reset also makes the next run start with null cursors, which the detail callback takes as
// the sign to open them again.
void TkrolORRelacaoEnvelPgto::ImprimirInterno() {
  // The cursors belong to the run: they go on every exit, also on failure.
  struct TLimpeza {
    TkrolORRelacaoEnvelPgto& self;
    ~TLimpeza() {
      self.FProventos.reset();
      self.FDescontos.reset();
      self.FTotais.reset();
    }
  } limpeza{*this};
  Executar();
}

void TkrolORRelacaoEnvelPgto::Executar() {
  Db::TkClientDataSet* dados = Rep()->GetQueries(0).GetDataQuery();
  if (!dados) return;
  auto& ds = *dados;
  ds.First();
  if (ds.Eof()) return;

  auto inteiro = [this](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(RepParam(nome)), padrao);
  };
  // The grouping 1 to 3 becomes last level 3 to 5, since the levels here are numbered from 3.
  const int quebra = std::clamp(inteiro("pQuebra", 1), 1, 3);
  const int nivelOrg = inteiro("pNivelOrg", 0);
  int quebraPagina = inteiro("pQuebraPagina", 1);
  const bool porNome = inteiro("poStep_1", 0) == 1;

  // The title shows the period as the parameter's control displays it, and falls back to the raw
  // parameter value when there is no control.
  std::string periodo = RepParam("pCodigoPerCalculo");
  if (auto* c = GetParams().EdFindFieldControl("pCodigoPerCalculo")) periodo = c->GetDisplayText();
  Rep()->SetValues("pRepTitulo", "Folha de Pagamento - " + periodo);

  // The page limit is capped before the org chart adds its extra levels. Grouping 3 with depth 2
  // gives last level 5, a cap of 3, and then last level 6, so a break at level 6 alone never ends
  // the page.
  int ultimo = quebra + 2;
  quebraPagina = std::min(quebraPagina, ultimo - 2);
  if (ultimo >= 5 && nivelOrg >= 1) ultimo += nivelOrg - 1;

  auto campo = [&](const char* nome) -> Db::TField& { return ds.FieldByName(nome); };
  Encargos::TQuebraNiveis quebras;  // on query 0
  quebras.Preparar(&ds);
  quebras.UltimoNivel = ultimo;
  quebras.NivelOrganograma = std::max(nivelOrg, 0);  // a negative depth cuts nothing: plain captions
  Pagamentos::TListagemMatriz m;
  // The titles are headings: group lines both open and close a group.
  m.CorteInicio = m.CorteQuebra = 1;
  for (const auto& [nivel, titulo] : quebras.PrepararNiveis(Ferias::kTitulosCabecalho))
    m.AdicionarNivel(titulo);

  m.Rep = Rep();
  m.DataSet = &ds;
  // Must agree with the numbering used by the break helper: 3 is the company, 4 the establishment,
  // and 5 onwards the org chart.
  m.PrimeiroNivel = 3;
  // Rows are sorted by period and company, then only by the levels in use, so that each group
  // stays together. The contract number comes last and orders employees of the same name.
  m.ColunasChave = [&] {
    std::vector<rtl::Variant> c{campo("CodigoPerCalculo").AsVariant(), campo("CodigoEmpresa").AsVariant()};
    if (ultimo >= 4) c.push_back(campo("CodigoEstab").AsVariant());
    if (ultimo >= 5)
      c.push_back(nivelOrg >= 1
                      ? rtl::Variant(Krolsfuncoes_u::PontoIdenta(campo("ClassifOrgan").AsString(), nivelOrg))
                      : campo("ClassifOrgan").AsVariant());
    if (porNome) c.push_back(campo("NomeFunc").AsVariant());
    c.push_back(campo("CodigoFuncContr").AsVariant());
    return c;
  };
  m.PegarChaveQuebra = [&](int n, std::string& d) { return quebras.PegarChaveQuebra(n, d); };
  // The keys of the open groups are kept by the listing, so they are copied to the helper before
  // it is asked whether level n breaks; otherwise it would not be comparing with the groups now
  // open.
  m.HouveQuebra = [&](int n) {
    for (int l = 3; l <= ultimo; ++l) quebras.ChavesQuebra[l] = {m.Nivel(l).Chave, m.Nivel(l).Descricao};
    return quebras.HouveQuebra(n);
  };
  // A company change restarts the page number; the page ends when a level up
  // to the chosen one reopens (0: never).
  m.QuebraPagina = [&](int externo) {
    if (externo <= 3) Rep()->SetPageNo(0);
    return externo - 2 <= quebraPagina;
  };

  // A section the page refuses is printed again, at most three calls in all.
  auto imprimir = [this](int secao) {
    for (int i = 0; i < 3 && !RepPrintSection(secao); ++i) {
    }
  };
  auto linhaGrupo = [&](const std::string& texto) {
    Rep()->SetValues("pCabecalho", texto);
    imprimir(9);
  };
  m.ImprimirCabecalho = [&](int, const std::string& texto) { linhaGrupo(texto); };
  // The company gets a heading but no closing line; the inner levels close with the same kind of
  // line that opened them.
  m.ImprimirTotal = [&](int n, const Pagamentos::TListagemMatriz::TNivel& nv) {
    if (n != 3) linhaGrupo(m.TextoNivel(n, nv.Titulo));
  };

  Krolomascevento::TrolOMascEvento mascaras;
  // Prints one envelope. The first row opens the three cursors; later rows only refresh them with
  // the new company, contract and period.
  m.ImprimirDetalhe = [&] {
    const int empresa = campo("CodigoEmpresa").AsInteger();
    const int contrato = campo("CodigoFuncContr").AsInteger();
    const Kutildb::TValoresNomeados valores{{"CodigoEmpresa", empresa},
                                            {"CodigoFuncContr", contrato},
                                            {"CodigoPerCalculo", campo("CodigoPerCalculo").AsInteger()}};
    const std::pair<Kutildb::TDataSetPtr*, const char*> consultas[] = {
        {&FProventos, kSQLProventos}, {&FDescontos, kSQLDescontos}, {&FTotais, kSQLTotais}};
    for (const auto& [cursor, sql] : consultas) {
      if (!*cursor)
        *cursor = Kutildb::ExecutarSQL(sql, valores, true, true, -1, {}, nullptr, true);
      else
        Kutildb::RefreshSQL(*cursor, valores, true);
    }

    for (const char* v : {"pTotalLiquido", "pTotalProventos", "pTotalDescontos"}) Rep()->SetValues(v, "0,00");
    for (int n = 1; n <= kSlots; ++n)
      for (const char* p : {"CP", "EP", "RP", "VP", "CD", "ED", "RD", "VD"})
        Rep()->SetValues(p + std::to_string(n), "");

    // Fills numbered fields such as "CP1" to "CP5" from the given prefixes. A sixth event is not
    // printed, but the totals do not suffer: they come from their own query and are not summed
    // from these lines.
    auto preencher = [&](Db::TkClientDataSet& cur, const std::string& c, const std::string& e,
                         const std::string& r, const std::string& v) {
      int n = 0;
      for (cur.First(); !cur.Eof() && n < kSlots; cur.Next()) {
        const std::string s = std::to_string(++n);
        const int evento = cur.Fields(0).AsInteger();
        Rep()->SetValues(c + s, cur.Fields(0).AsString());
        Rep()->SetValues(e + s, cur.Fields(1).AsString());
        // The reference is formatted for this company, contract and event, not with the fixed
        // amount format.
        Rep()->SetValues(r + s, mascaras.GetReferEventEx(empresa, contrato, evento, cur.Fields(2).AsFloat(), true));
        Rep()->SetValues(v + s, rtl::FormatFloat(kFormato, cur.Fields(3).AsFloat()));
      }
    };
    preencher(*FProventos, "CP", "EP", "RP", "VP");
    preencher(*FDescontos, "CD", "ED", "RD", "VD");
    // For example, 5021 with 1000 and 5022 with 1200 leave 1200 as the earnings total, while 5022
    // with 0 leaves 1000.
    for (FTotais->First(); !FTotais->Eof(); FTotais->Next()) {
      const std::string valor = rtl::FormatFloat(kFormato, FTotais->Fields(1).AsFloat());
      switch (FTotais->Fields(0).AsInteger()) {
        case 5020: Rep()->SetValues("pTotalLiquido", valor); break;
        case 5021: Rep()->SetValues("pTotalProventos", valor); break;
        // The advantages' total stands for the provents only when there are
        // advantages: a zero row would blank the provents' total.
        case 5022:
          if (FTotais->Fields(1).AsFloat() != 0) Rep()->SetValues("pTotalProventos", valor);
          break;
        case 5023: Rep()->SetValues("pTotalDescontos", valor); break;
        default: break;
      }
    }
    // Printed last, once every field of the envelope holds this employee's values.
    imprimir(8);
  };
  m.Executar();
}
