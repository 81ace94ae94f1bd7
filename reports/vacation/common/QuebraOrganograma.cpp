/*
 * Derives the key and description of a group level from the row the dataset stands on, and
 * compares keys with those of the open groups. Preparar comes first, because the org-chart lookup
 * and PrepararNiveis use the dataset and positions it sets; the level maps must be filled before a
 * key is asked for. AbrirNivel stores a group's texts in ChavesQuebra, and HouveQuebra tests later
 * rows against them. MatrizDoDataSet keeps no state and only supplies the rows for sorting.
 */
#include "QuebraOrganograma.h"

#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"

namespace Ferias {

namespace {
constexpr const char* kSQLOrganograma =
    "select DescrOrgan  from Organograma where ClassifOrgan = :pClassifOrgan   and CodigoEmpresa = "
    ":pCodigoEmpresa   and CodigoEstab = :pCodigoEstab order by 1";
}

void TQuebraOrganograma::Preparar(Db::TkClientDataSet* ds) {
  DataSet = ds;
  CampoEmpresa = ds->FieldByName("CodigoEmpresa").Index();
  CampoEstab = ds->FieldByName("CodigoEstab").Index();
}

std::map<int, std::string> TQuebraOrganograma::PrepararNiveis(const TTitulosNiveis& titulos) {
  CamposChave.clear();
  CamposDescricao.clear();
  std::map<int, std::string> legendas;
  const int organograma = PrimeiroNivel + 2;
  for (int l = PrimeiroNivel; l <= UltimoNivel; ++l) {
    if (l == PrimeiroNivel) {
      CamposChave[l] = CampoEmpresa;
      CamposDescricao[l] = DataSet->FieldByName("NomeEmpresa").Index();
      legendas[l] = titulos.Empresa;
    } else if (l == PrimeiroNivel + 1) {
      CamposChave[l] = CampoEstab;
      CamposDescricao[l] = DataSet->FieldByName("NomeEstab").Index();
      legendas[l] = titulos.Filial;
    } else {
      CamposChave[l] = DataSet->FieldByName("ClassifOrgan").Index();
      CamposDescricao[l] = DataSet->FieldByName("DescrOrgan").Index();
      // With PrimeiroNivel 3 the org chart starts at 5, so level 6 reads "[2]".
      legendas[l] = NivelOrganograma != 0
                        ? std::string(titulos.Organograma) + "[" + std::to_string(l - organograma + 1) + "]: "
                        : std::string(titulos.Organograma) + ": ";
    }
  }
  return legendas;
}

std::string TQuebraOrganograma::TextoCampo(int posicao) const {
  // PegarChaveQuebra passes -1 for a level without a description field, which gives an empty text
  // instead of a field access.
  if (posicao < 0) return {};
  return DataSet->Fields(posicao).AsString();
}

void TQuebraOrganograma::PegarDescricaoOrganograma(const std::string& classif, std::string& descricao) {
  if (!descricao.empty()) return;
  Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", DataSet->Fields(CampoEmpresa).AsInteger()},
                                    {"pCodigoEstab", DataSet->Fields(CampoEstab).AsInteger()},
                                    {"pClassifOrgan", classif}};
  // The first lookup creates the cursor; later ones only re-run it with the new values, so the
  // statement text is given once.
  if (!FCursorOrganograma)
    FCursorOrganograma = Kutildb::ExecutarSQL(kSQLOrganograma, valores, true, true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(FCursorOrganograma, valores, true);
  ++FConsultas;
  FCursorOrganograma->First();
  if (FCursorOrganograma->Eof()) {
    descricao.clear();
    return;
  }
  descricao = DescricaoPrimeiraColuna ? FCursorOrganograma->Fields(0).AsString()
                                      : FCursorOrganograma->FieldByName("DescrOrgan").AsString();
}

std::string TQuebraOrganograma::PegarChaveQuebra(int nivel, std::string& descricao) {
  const int organograma = PrimeiroNivel + 2;  // the first org-chart level
  if (nivel >= organograma && NivelOrganograma > 0 && !QuebraLocalContabil) {
    // Each org level cuts the same field, the one mapped to the first org level. With that level
    // at 5, level 6 cuts "01.02.03" to depth 2 and gives "01.02".
    std::string chave =
        Krolsfuncoes_u::PontoIdenta(TextoCampo(CamposChave.at(organograma)), nivel - organograma + 1);
    PegarDescricaoOrganograma(chave, descricao);
    return chave;
  }
  if (nivel == organograma && !QuebraLocalContabil) {
    std::string chave = TextoCampo(CamposChave.at(organograma));
    PegarDescricaoOrganograma(chave, descricao);
    return chave;
  }
  // Unlike the org-chart branches, this overwrites whatever description the caller passed in.
  descricao = TextoCampo(CamposDescricao.count(nivel) ? CamposDescricao.at(nivel) : -1);
  return TextoCampo(CamposChave.at(nivel));
}

bool TQuebraOrganograma::HouveQuebra(int nivel) {
  // Outer levels are tested too, because an inner key can repeat: establishment 1 of company 2
  // after establishment 1 of company 1 is a new group.
  for (int l = nivel; l >= PrimeiroNivel; --l) {
    // Any text that is not empty makes PegarDescricaoOrganograma return at once. It is set again
    // on each pass because a company or establishment level replaces it, possibly with an empty
    // text.
    DescricaoQuebra.assign(1, '8');  // (not = "8": a false -Wrestrict of GCC 12)
    const std::string atual = PegarChaveQuebra(l, DescricaoQuebra);
    if (rtl::CompareText(ChavesQuebra[l].first, atual) != 0) return true;
  }
  return false;
}

void TQuebraOrganograma::AbrirNivel(int nivel) {
  // HouveQuebra leaves its placeholder or another level's text here; without clearing it the
  // lookup would be skipped and that text stored.
  DescricaoQuebra.clear();
  std::string chave = PegarChaveQuebra(nivel, DescricaoQuebra);
  ChavesQuebra[nivel] = {chave, DescricaoQuebra};
}

rtl::Variant MatrizDoDataSet(Db::TkClientDataSet& ds, const std::vector<int>& colunas, int ixClassif, int nivelOrg) {
  const int c = static_cast<int>(colunas.size()) - 1;
  rtl::Variant matriz = rtl::Variant::CreateArray({{1, ds.RecordCount()}, {0, c}});
  int linha = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    ++linha;
    for (int k = 0; k <= c; ++k) {
      const int campo = colunas[static_cast<size_t>(k)];
      // The cut happens before sorting, so rows that share a cut code compare equal in this column
      // and the later columns order them.
      if (campo == ixClassif && nivelOrg != 0)
        matriz(linha, k) = Krolsfuncoes_u::PontoIdenta(ds.Fields(campo).AsString(), nivelOrg);
      else
        matriz(linha, k) = ds.Fields(campo).AsVariant();
    }
  }
  return matriz;
}

}  // namespace Ferias
