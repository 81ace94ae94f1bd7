/*
 * Finds where a listing's groups change and supplies each group's key and description. HouveQuebra
 * compares the keys stored per level with those of the main dataset's current row, and AbrirGrupo
 * stores the new ones once a group opens. Levels 3 and 4 are company and establishment, and from 5
 * on the organogram, unless a level is the situation's. The situation and organogram look-ups each
 * keep one cursor and refresh it. MontarMatrizOrdenacao separately copies a dataset into a matrix
 * for sorting.
 */
#include "GruposCalculoEvento.h"

#include <cstdint>

#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace EventosCalculo {

namespace {

// Finds the leaves covering pData, an open one included. Company and contract are fixed, so the
// descending order puts the latest start, then the highest Seq, in the first row, the one that is
// used.
constexpr const char* kSqlSituacao =
    "select a.CodigoEmpresa, a.CodigoFuncContr, a.DataAfast, a.Seq, a.DataTermino, a.CodigoSit, s.DescrSit, "
    "s.TipoSit from Afastamento a join Situacao s on a.CodigoSit = s.CodigoSit where a.CodigoEmpresa = "
    ":pCodigoEmpresa and a.CodigoFuncContr = :pCodigoFuncContr and a.DataAfast <= :pData and (a.DataTermino "
    ">= "
    ":pData or a.DataTermino is null) and s.TipoSit not in (27, 99) order by 1 desc, 2 desc, 3 desc, 4 desc";

// A row without an establishment serves the whole company. If several match, the first description
// in order is taken.
constexpr const char* kSqlOrganograma =
    "select DescrOrgan  from Organograma where ClassifOrgan = :pClassifOrgan   and CodigoEmpresa = "
    ":pCodigoEmpresa "
    "  and (CodigoEstab = :pCodigoEstab or CodigoEstab is null) order by 1";

}  // namespace

TGruposCalculoEvento::TGruposCalculoEvento(Db::TkClientDataSet& principal, int ultimoNivel,
                                           bool quebraSituacao, int nivelOrganograma)
    : FPrincipal(principal),
      FUltimoNivel(ultimoNivel),
      FNivelOrganograma(nivelOrganograma),
      FQuebraSituacao(quebraSituacao) {
  auto ix = [&principal](const char* nome) { return principal.FieldByName(nome).Index(); };
  fCodigoEmpresa = ix("CodigoEmpresa");
  fCodigoFuncContr = ix("CodigoFuncContr");
  fCodigoEstab = ix("CodigoEstab");
  fDataFinalFolha = ix("DataFinalFolha");
  // The index is the group level itself, which is why the first three places stay unused here.
  FCamposChave[3] = fCodigoEmpresa;
  FCamposChave[4] = fCodigoEstab;
  FCamposChave[5] = ix("ClassifOrgan");
  FCamposDescricao[3] = ix("NomeEmpresa");
  FCamposDescricao[4] = ix("NomeEstab");
  FCamposDescricao[5] = FCamposChave[5];
  // One place more than the last level, so that level numbers index directly: a last level of 6
  // needs places 0 to 6.
  FChaves.assign(static_cast<size_t>(ultimoNivel + 1), std::string());
  FDescricoes.assign(static_cast<size_t>(ultimoNivel + 1), std::string());
  // Situation 1 is the answer for an employee without a leave, so no query row ever brings its
  // description.
  Situacoes[1].Descricao = "Trabalhando";
  FComandoSituacao = Kutildb::GerarDBModelClientDataSet("", false, false, false, "", nullptr);
  FComandoSituacao->Prepare(kSqlSituacao);
}

// Also records the description under the code it returns, for the group's heading.
int TGruposCalculoEvento::PegarSituacaoFuncionario() {
  const Kutildb::TValoresNomeados valores{
      {"pCodigoEmpresa", FPrincipal.Fields(fCodigoEmpresa).AsInteger()},
      {"pCodigoFuncContr", FPrincipal.Fields(fCodigoFuncContr).AsInteger()},
      {"pData", rtl::Variant(rtl::DateOf(FPrincipal.Fields(fDataFinalFolha).AsDateTime()))}};
  // The first call executes the prepared command and learns the field positions; later ones
  // refresh the same cursor with the new employee. The time is cut from pData, or a leave ending
  // at midnight of that day would be missed.
  Db::TkClientDataSet* cursor;
  if (!FSituacaoExecutada) {
    cursor = FComandoSituacao->Execute(valores);
    sCodigoSit = cursor->FieldByName("CodigoSit").Index();
    sDescrSit = cursor->FieldByName("DescrSit").Index();
    FSituacaoExecutada = true;
  } else {
    cursor = FComandoSituacao->DataSet();
    Kutildb::RefreshSQL(cursor, valores, true);
  }
  cursor->First();
  if (cursor->IsEmpty()) return 1;
  const int codigo = cursor->Fields(sCodigoSit).AsInteger();
  Situacoes[codigo].Descricao = cursor->Fields(sDescrSit).AsString();
  return codigo;
}

// Descricao works both ways: passed empty it is filled, passed with text it suppresses the
// look-ups. A situation level leaves it untouched and takes its key from SituacaoAtual, which must
// already belong to the current row.
std::string TGruposCalculoEvento::PegarChaveQuebra(int Nivel, std::string& Descricao) {
  if (NivelSituacao(Nivel)) return std::to_string(SituacaoAtual);
  if (Nivel < 5 || (Nivel == 5 && FNivelOrganograma == 0)) {
    const std::string chave = FPrincipal.Fields(FCamposChave[Nivel]).AsString();
    if (Nivel == 5)
      PegarDescricaoOrganograma(chave, Descricao);
    else if (Descricao.empty())
      Descricao = FPrincipal.Fields(FCamposDescricao[Nivel]).AsString();
    return chave;
  }
  // With organogram levels, group level 5 asks for level 1 of the classification, 6 for level 2,
  // and so on.
  const std::string chave = Krolsfuncoes_u::PontoIdenta(FPrincipal.Fields(FCamposChave[5]).AsString(),
                                                        static_cast<int8_t>(Nivel - 4));
  PegarDescricaoOrganograma(chave, Descricao);
  return chave;
}

void TGruposCalculoEvento::PegarDescricaoOrganograma(const std::string& chave, std::string& descricao) {
  if (!descricao.empty()) return;
  const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", FPrincipal.Fields(fCodigoEmpresa).AsInteger()},
                                          {"pCodigoEstab", FPrincipal.Fields(fCodigoEstab).AsInteger()},
                                          {"pClassifOrgan", chave}};
  if (!FCursorOrganograma)
    FCursorOrganograma = Kutildb::ExecutarSQL(kSqlOrganograma, valores, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(FCursorOrganograma, valores, true);
  FCursorOrganograma->First();
  descricao = FCursorOrganograma->IsEmpty() ? std::string() : FCursorOrganograma->Fields(0).AsString();
}

// Goes from the given level out to the company, since an outer change breaks the inner groups too:
// establishment 1 of company 1 followed by establishment 1 of company 2 is a break at level 4.
// Case is ignored in the comparison.
bool TGruposCalculoEvento::HouveQuebra(int Nivel) {
  for (int n = Nivel; n >= 3; --n) {
    // A non-empty description: the key alone, with no look-up.
    DescricaoQuebra = "aa";
    if (rtl::CompareText(Chave(n), PegarChaveQuebra(n, DescricaoQuebra)) != 0) return true;
  }
  return false;
}

void TGruposCalculoEvento::AbrirGrupo(int Nivel) {
  // Must be emptied first: HouveQuebra leaves its filler text here, which would suppress the
  // look-up and end up as the description.
  DescricaoQuebra.clear();
  FChaves.at(static_cast<size_t>(Nivel)) = PegarChaveQuebra(Nivel, DescricaoQuebra);
  FDescricoes.at(static_cast<size_t>(Nivel)) = DescricaoQuebra;
}

// Rows count from 1 and columns from 0. linhas must be at least the number of rows in ds, which is
// left at its end.
rtl::Variant MontarMatrizOrdenacao(Db::TkClientDataSet& ds, int linhas, const std::vector<int>& colunas,
                                   int marcador, int ixClassif, int nivelOrg,
                                   const std::function<rtl::Variant()>& situacao) {
  const int c = static_cast<int>(colunas.size()) - 1;
  rtl::Variant matriz = rtl::VarArrayCreate({1, linhas, 0, c});
  int r = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ++r;
    for (int k = 0; k <= c; ++k) {
      const int f = colunas[static_cast<size_t>(k)];
      // situacao takes no argument, so it has to work from the row ds stands on. The marker is
      // tested first and is not read as a field.
      if (f == marcador)
        matriz(r, k) = situacao();
      else if (f == ixClassif && nivelOrg != 0)
        matriz(r, k) = Krolsfuncoes_u::PontoIdenta(ds.Fields(f).AsString(), nivelOrg);
      else
        matriz(r, k) = ds.Fields(f).AsVariant();
    }
  }
  return matriz;
}

}  // namespace EventosCalculo
