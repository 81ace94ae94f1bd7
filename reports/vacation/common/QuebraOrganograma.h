#pragma once
// Group keys and breaks of the matrix-sorted listings: the key and the
// description of a group level for the row the walked dataset stands on, the
// org-chart unit's description, and whether a level (or one outside it)
// breaks between the open group and that row.
//
// Levels are numbered from 3: 3 company, 4 establishment, 5 and up the org
// chart (or, with QuebraLocalContabil, level 5 the accounting place); a
// listing may number them from 1 instead (PrimeiroNivel). One
// run state serves every listing: the walked dataset is a member, so the
// main-dataset and the own-dataset listings differ only in the dataset they
// set. Listings with key and break routines of their own (numbered from 1,
// or with levels after the org chart) call PegarDescricaoOrganograma alone.
//
// Most listings name their levels the same way: the company (CodigoEmpresa,
// described by NomeEmpresa), the establishment (CodigoEstab / NomeEstab) and
// the org chart (ClassifOrgan / DescrOrgan) on every level after them, each
// with a caption of the listing's style. PrepararNiveis fills the level maps
// that way from the run state and returns the captions; a listing with a
// level of another kind (the accounting place, another company) fills the
// maps itself.
//
// The org-chart lookup's statement and cursor belong to the run state: they
// are created by the first lookup, re-run by the next ones and freed with the
// state, also when the run fails.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/Kutildb.h"

namespace Ferias {

// The captions of the standard levels: the company's, the establishment's
// and the stem of the org chart's, which reads "stem: " on the whole code and
// "stem[k]: " on the k-th cut level (k from 1).
struct TTitulosNiveis {
  const char* Empresa;
  const char* Filial;
  const char* Organograma;
};
// Total lines ("Total da Empresa: " ...) and group headings ("Empresa: " ...).
inline constexpr TTitulosNiveis kTitulosTotal{
    "Total da Empresa: ", "Total da Filial: ", "Total do Organograma"};
inline constexpr TTitulosNiveis kTitulosCabecalho{"Empresa: ", "Filial: ", "Organograma"};

class TQuebraOrganograma {
 public:
  // ---- the run's state, filled by the listing before the first call
  Db::TkClientDataSet* DataSet = nullptr;  // the walked dataset
  int CampoEmpresa = -1;                   // field positions of CodigoEmpresa, CodigoEstab
  int CampoEstab = -1;
  int UltimoNivel = 3;
  // Org-chart break levels (pNivelOrg); 0: one level on the whole code.
  int NivelOrganograma = 0;
  // Field positions of each level's key and description.
  std::map<int, int> CamposChave;
  std::map<int, int> CamposDescricao;
  // Open group per level: key text, description text.
  std::map<int, std::pair<std::string, std::string>> ChavesQuebra;
  // Scratch description: not empty skips the org-chart lookup.
  std::string DescricaoQuebra;
  // Level 5 is the accounting place: its own key and description fields, no
  // cut and no lookup.
  bool QuebraLocalContabil = false;
  // The description is the lookup's first result column instead of the
  // column DescrOrgan (both are the same column of the one statement).
  bool DescricaoPrimeiraColuna = false;
  // Number of the company level: 3 (establishment 4, org chart from 5), or
  // 1 for listings that number their levels from 1 (org chart from 3). The
  // level maps (CamposChave ...) use the listing's own numbers.
  int PrimeiroNivel = 3;

  // Sets the dataset and the positions of CodigoEmpresa and CodigoEstab.
  void Preparar(Db::TkClientDataSet* ds);

  // Replaces the level maps with the standard levels from PrimeiroNivel to
  // UltimoNivel (none when UltimoNivel is below PrimeiroNivel) and returns
  // each level's caption by level. The org-chart captions number the cut
  // ("[k]") whenever NivelOrganograma is not 0; a listing that takes a
  // negative depth as none sets 0 (the keys cut only above 0). Call it after
  // Preparar, with the levels and NivelOrganograma set; a field is looked up
  // by name only when a level needs it (a missing one raises naming it).
  std::map<int, std::string> PrepararNiveis(const TTitulosNiveis& titulos);

  // The org-chart unit's description, for the cut code and the company and
  // establishment of the walked dataset's row, into descricao; nothing when
  // descricao is not empty. A unit that does not exist gives "".
  void PegarDescricaoOrganograma(const std::string& classif, std::string& descricao);
  // The key text of a level for the current row; the description in
  // descricao (looked up only when it is empty on entry, for org levels).
  std::string PegarChaveQuebra(int nivel, std::string& descricao);
  // True when the row opens a new group at nivel or at a level outside it
  // (down to 3). Compares without regard to case; runs no statement.
  bool HouveQuebra(int nivel);
  // Stores the key and the description (looked up) of a level's new group.
  void AbrirNivel(int nivel);

  // Statements the lookup ran in this run (each first run or re-run).
  int ConsultasOrganograma() const { return FConsultas; }

 private:
  std::string TextoCampo(int posicao) const;
  Kutildb::TDataSetPtr FCursorOrganograma;
  int FConsultas = 0;
};

// The rows of ds as the sort matrix of a matrix-sorted listing: rows 1 to
// RecordCount in the dataset's order, columns 0 to colunas.size() - 1 taken
// from the fields at those positions, the org-chart column (ixClassif) cut
// to nivelOrg levels when nivelOrg is not 0. Leaves ds past its last row.
rtl::Variant MatrizDoDataSet(Db::TkClientDataSet& ds, const std::vector<int>& colunas, int ixClassif, int nivelOrg);

}  // namespace Ferias
