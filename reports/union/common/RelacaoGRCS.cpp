/*
 * Prints one detail line per contribution, with captions where groups open and totals where they
 * close. ImprimirInterno turns the parameters into sort columns and a matching list of levels,
 * then walks the sorted matrix, or the query's own order, and relocates the dataset for each line.
 * Totals are printed once the dataset already stands on the next row, so their texts come from
 * what the levels stored on opening and not from the current fields. PegarSituacaoFuncionario
 * reads the current row and must run before the dataset moves on.
 */
#include "RelacaoGRCS.h"

#include <vector>

#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Sindicato {

namespace {
constexpr const char* kMascaraValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
// The width of the totals' caption (section 9's R0 in both definitions).
constexpr int kLarguraTituloTotal = 58;
// The first two sort columns are fixed by the where clause, so the order really decides by latest
// start date and then highest Seq. The caller takes the first row, which is how one of several
// overlapping leaves is chosen.
constexpr const char* kSQLSituacao =
    "select a.CodigoEmpresa, a.CodigoFuncContr, a.DataAfast, a.Seq, a.DataTermino, a.CodigoSit, s.DescrSit, "
    "s.TipoSit from Afastamento a join Situacao s on s.CodigoSit = a.CodigoSit "
    "where a.CodigoEmpresa = :pCodigoEmpresa and a.CodigoFuncContr = :pCodigoFuncContr "
    "and a.DataAfast <= :pData and (a.DataTermino >= :pData or a.DataTermino is null) "
    "and s.TipoSit not in ('27', '99') order by 1 desc, 2 desc, 3 desc, 4 desc";

// Indents three spaces for each level past 3: level 3 gets none, level 5 gets six.
std::string Recuo(int nivel) { return nivel > 3 ? std::string(static_cast<size_t>((nivel - 3) * 3), ' ') : ""; }
}  // namespace

std::string TRelacaoGRCSBase::TextoTipoGRCS(const std::string& codigo) {
  static const char* const textos[] = {"Contribuição Sindical ", "Taxa Assistencial     ", "Custeio Confederativo ",
                                       "Mensalidade Sindical  ", "Taxa Reversão Salarial"};
  const int n = rtl::StrToIntDef(codigo, 0);
  return n >= 1 && n <= 5 ? textos[n - 1] : "";
}

std::string TRelacaoGRCSBase::PegarSituacaoFuncionario(Db::TkClientDataSet& ds) {
  Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", ds.FieldByName("CodigoEmpresa").AsInteger()},
                                    {"pCodigoFuncContr", ds.FieldByName("CodigoFuncContr").AsInteger()},
                                    {"pData", ds.FieldByName("DataFinalFolha").AsDateTime()}};
  // The query is opened for the first employee and afterwards refreshed with new values, so the
  // cursor lives as long as the object.
  if (!FCurSituacao)
    FCurSituacao = Kutildb::ExecutarSQL(kSQLSituacao, valores);
  else
    Kutildb::RefreshSQL(FCurSituacao, valores);
  FCurSituacao->First();
  return FCurSituacao->Eof() ? "Trabalhando" : FCurSituacao->FieldByName("DescrSit").AsString();
}

void TRelacaoGRCSBase::ImprimirInterno() {
  Db::TkClientDataSet* ds = Rep()->GetQueries(0).GetDataQuery();
  ds->First();
  if (ds->Eof()) return;
  auto& params = GetParams();
  const int opcao = ParametroInteiro(params.GetValues("pQuebra"), 1);
  int nivelOrg = ParametroInteiro(params.GetValues("pNivelOrg"), 0);
  if (nivelOrg < 0) nivelOrg = 0;
  const int quebraPagina = ParametroInteiro(params.GetValues("pQuebraPagina"), 1);
  const int ordem = ParametroInteiro(params.GetValues("poStep_1"), 0);

  auto idx = [ds](const char* nome) { return ds->FieldByName(nome).Index(); };
  const int cEmpresa = idx("CodigoEmpresa"), cPeriodo = idx("CodigoPerCalculo"), cContrato = idx("CodigoFuncContr"),
            cEstab = idx("CodigoEstab"), cClassif = idx("ClassifOrgan"), cDescrOrgan = idx("DescrOrgan"),
            cTipo = idx("TipoGRCS"), cNome = idx("NomeFunc"), cSind = idx("CodigoSind"),
            cValor = idx("ValorContrib"), cRem = idx("TotalRem"), cNomeEmpresa = idx("NomeEmpresa"),
            cNomeEstab = idx("NomeEstab"), cNomeSind = idx("NomeSind");
  idx("DataFinalFolha");
  const int total = ds->RecordCount();

  // The option picks the levels below company: 1 to 3 add nothing, establishment, or establishment
  // and org chart; 4 to 6 repeat that with the union, and 7 to 9 with union and kind. Option 6
  // thus groups by company, establishment, org chart and union.
  const bool valida = opcao >= 1 && opcao <= 9;
  const bool comEstab = valida && opcao != 1 && opcao != 4 && opcao != 7;
  const bool comOrgan = opcao == 3 || opcao == 6 || opcao == 9;
  const bool comSind = opcao >= 4 && opcao <= 9;
  const bool comTipo = opcao >= 7 && opcao <= 9;
  const bool semMatriz = FVariante.SemMatrizSemOpcao && opcao <= 0;

  // Sort columns: the two leading keys, the group keys in level order, the
  // employee order, then contract and kind.
  auto campo = [](int c) -> TColunaOrdem { return [c](Db::TkClientDataSet& d) { return d.Fields(c).AsVariant(); }; };
  std::vector<TColunaOrdem> colunas;
  if (FVariante.EmpresaPrimeiro) {
    colunas = {campo(cEmpresa), campo(cPeriodo)};
  } else {
    colunas = {campo(cPeriodo), campo(cEmpresa)};
  }
  if (comEstab) colunas.push_back(campo(cEstab));
  // With pNivelOrg 2 this adds two columns, the code cut to one and to two levels; with 0 it adds
  // a single column holding the whole code.
  if (comOrgan)
    for (int k = nivelOrg > 0 ? 1 : 0; k <= nivelOrg; ++k)
      colunas.push_back([cClassif, k](Db::TkClientDataSet& d) {
        return ColunaOrganogramaTexto(d.Fields(cClassif).AsString(), k);
      });
  if (comSind) colunas.push_back(campo(cSind));
  if (comTipo) colunas.push_back(campo(cTipo));
  if (ordem == 2) colunas.push_back(campo(cNome));
  if (FVariante.ContratoNaOrdem1 && ordem == 1) colunas.push_back(campo(cContrato));
  // Contract and kind must stay the last two columns: colContrato is counted back from the end,
  // and rows are located by them.
  colunas.push_back(campo(cContrato));
  colunas.push_back(campo(cTipo));
  const int colContrato = static_cast<int>(colunas.size()) - 2;
  const std::string chaves = FVariante.EmpresaPrimeiro ? "CodigoEmpresa;CodigoPerCalculo;CodigoFuncContr;TipoGRCS"
                                                       : "CodigoPerCalculo;CodigoEmpresa;CodigoFuncContr;TipoGRCS";
  const std::vector<int> colunasChave{0, 1, colContrato, colContrato + 1};

  rtl::Variant matriz;
  int linha = 1;
  bool segue = true;
  if (semMatriz) {
    ds->First();
  } else {
    matriz = MatrizOrdenada(*ds, colunas);
    segue = LocalizarLinha(*ds, matriz, linha, chaves, colunasChave);
  }

  TNiveisQuebra niveis;
  niveis.DataSet = ds;
  niveis.Rascunho = "aa";
  niveis.Organograma.Preparar(ds);
  niveis.NivelOrganograma = nivelOrg;
  niveis.CampoClassifOrgan = cClassif;
  if (valida && !semMatriz) {
    // The levels follow the order of the group columns above; otherwise equal keys would not be
    // adjacent and a group would open more than once.
    niveis.Adicionar(cEmpresa, cNomeEmpresa, "Total da Empresa: ");
    if (comEstab) niveis.Adicionar(cEstab, cNomeEstab, "Total da Filial: ");
    if (comOrgan) {
      if (nivelOrg > 0)
        for (int k = 1; k <= nivelOrg; ++k)
          niveis.Adicionar(cClassif, cDescrOrgan, "Total do Organograma[" + std::to_string(k) + "]: ").Organograma =
              true;
      else
        niveis.Adicionar(cClassif, cDescrOrgan, "Total do Organograma: ");
    }
    if (comSind) niveis.Adicionar(cSind, cNomeSind, "Total do Sindicato: ");
    if (comTipo) niveis.Adicionar(cTipo, cTipo, "Total do Tipo GRCS: ").Tipo = true;
  }
  const int ultimo = niveis.Ultimo();

  auto descricao = [&](int n) {
    TNivel& nv = niveis[n];
    // A kind outside 1..5 keeps the description read from its own field, so code 7 would show as
    // "7 - 7".
    if (nv.Tipo && !TextoTipoGRCS(nv.Chave).empty()) nv.Descricao = TextoTipoGRCS(nv.Chave);
    return nv.Descricao;
  };
  // corte strips the start of the totals title: 9 turns "Total da Filial: " into "Filial: ", while
  // 8 leaves a blank in front.
  auto legenda = [&](int n, size_t corte) {
    const TNivel& nv = niveis[n];
    params.SetValues("R0", Recuo(n) + nv.Titulo.substr(corte) + nv.Chave + " - " + descricao(n));
    RepPrintSection(10);
  };
  auto codEmp = [&] { params.SetValues("pCodEmp", ds->Fields(cEmpresa).AsString()); };

  codEmp();
  for (int n = 1; n <= ultimo; ++n) {
    niveis.AbrirNivel(n);
    if (n > 1) legenda(n, 9);
  }

  while (segue) {
    params.SetValues("pSituacao", PegarSituacaoFuncionario(*ds));
    RepPrintSection(8);
    // Amounts go straight into every open level, so closing an inner group passes nothing
    // outwards.
    for (int n = 1; n <= ultimo; ++n) {
      niveis[n].Soma1 += ds->Fields(cValor).AsFloat();
      niveis[n].Soma2 += ds->Fields(cRem).AsFloat();
      ++niveis[n].Contagem;
    }
    ++linha;
    if (semMatriz) {
      ds->Next();
      segue = !ds->Eof();
    } else {
      // The bound is tested first, so the matrix is not read past its last row.
      segue = linha <= total && LocalizarLinha(*ds, matriz, linha, chaves, colunasChave);
    }
    if (RepShowProgress(linha, total)) return;

    int fechado = 0;
    // Closes groups from the innermost outwards. HouveQuebra(n) also looks at the outer levels, so
    // the first level without a break ends the loop. After the last row the test is skipped and
    // all levels print their totals.
    for (int n = ultimo; n >= 1; --n) {
      if (segue && !niveis.HouveQuebra(n)) break;
      TNivel& nv = niveis[n];
      // A caption longer than its column (a union's long name) takes a line
      // of its own above the amounts rather than being cut.
      const std::string titulo = Recuo(n) + nv.Titulo + nv.Chave + " - " + descricao(n);
      if (rtl::Length(titulo) > kLarguraTituloTotal) {
        params.SetValues("R0", titulo);
        RepPrintSection(10);
        params.SetValues("R0", "");
      } else {
        params.SetValues("R0", titulo);
      }
      params.SetValues("R1", Krolsfuncoes_u::kFormatStr(kMascaraValor, nv.Soma1));
      params.SetValues("R2", Krolsfuncoes_u::kFormatStr(kMascaraValor, nv.Soma2));
      params.SetValues("R3", "Qtd: " + std::to_string(nv.Contagem));
      RepPrintSection(9);
      nv.Soma1 = nv.Soma2 = 0;
      nv.Contagem = 0;
      if (segue) {
        niveis.AbrirNivel(n);
        // The page ends on the outermost level that breaks, so it is requested once. With
        // pQuebraPagina 2 and a new company, level 2 sees the break at level 1 and leaves the
        // request to it.
        if (n <= quebraPagina && !niveis.HouveQuebra(n - 1)) Rep()->SetCSLIsPageEnd(true);
      }
      fechado = n;
    }
    // Updated after the old groups' totals and before the new captions, so the totals still print
    // under the previous company code.
    codEmp();
    if (segue && fechado > 0) {
      if (fechado < ultimo) {
        params.SetValues("R0", "");
        RepPrintSection(10);
      }
      // Levels from fechado inwards were all reopened in the loop above, so their captions already
      // carry the new keys.
      for (int n = fechado; n <= ultimo; ++n)
        if (n > 1) legenda(n, 8);
    }
  }
}

}  // namespace Sindicato
