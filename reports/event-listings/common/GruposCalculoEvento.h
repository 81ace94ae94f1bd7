#pragma once
// The nested groups of the event listings that walk employees company by
// company: level 3 the company, 4 the establishment, 5 and up the org-chart
// units (the classification cut to 1, 2, ... levels, or the whole code when
// no depth is chosen) and, when asked, the employee's situation as the
// innermost level. One object per run holds what the key routines share:
// the main dataset's field positions, the levels, the key and description of
// the open group of each level, the situations met so far and the two
// statements (situation in force, org-chart description), each made on its
// first use and re-run afterwards.
//
// Decisions:
// - Situations are kept by code with no bound (any code the database holds),
//   each with its description and a count per level; the listings print them
//   in ascending code order. Situation 1 starts as "Trabalhando".
// - The situation level's key is the situation code of the current employee
//   as the caller found it (SituacaoAtual): the sort matrix cell in a sorted
//   walk, the situation statement otherwise.
// - Keys are compared without regard to the case of ASCII letters.
// - An org-chart unit is looked up in the employee's company and
//   establishment, or among the company's units registered without one.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "db/Kutildb.h"

namespace EventosCalculo {

class TGruposCalculoEvento {
 public:
  struct TSituacao {
    std::string Descricao;
    std::map<int, int> Contagem;  // employees counted in the open group, by level
  };

  // Looks the key fields up in the main dataset (CodigoEmpresa,
  // CodigoFuncContr, CodigoEstab, DataFinalFolha, NomeEmpresa, NomeEstab,
  // ClassifOrgan); a missing one raises naming it.
  TGruposCalculoEvento(Db::TkClientDataSet& principal, int ultimoNivel, bool quebraSituacao,
                       int nivelOrganograma);

  int UltimoNivel() const { return FUltimoNivel; }
  bool QuebraSituacao() const { return FQuebraSituacao; }
  int NivelOrganograma() const { return FNivelOrganograma; }
  bool NivelSituacao(int nivel) const { return FQuebraSituacao && nivel == FUltimoNivel; }

  // The situation in force for the employee of the current row at its
  // DataFinalFolha (leaves of kinds 27 and 99 passed over; the latest start,
  // then the highest sequence, wins); 1 when none. The code found and its
  // description are kept in Situacoes.
  int PegarSituacaoFuncionario();

  // The key of level Nivel for the current row. Descricao receives the
  // group's description only when it comes empty (pass an empty text to ask
  // for it); the situation level never sets it.
  std::string PegarChaveQuebra(int Nivel, std::string& Descricao);

  // Whether any level from Nivel out to 3 has, on the current row, another
  // key than the open group's.
  bool HouveQuebra(int Nivel);

  // Opens level Nivel on the current row: stores its key and description.
  void AbrirGrupo(int Nivel);
  const std::string& Chave(int nivel) const { return FChaves.at(static_cast<size_t>(nivel)); }
  const std::string& Descricao(int nivel) const { return FDescricoes.at(static_cast<size_t>(nivel)); }

  // The situation of the current employee, set by the caller before the
  // level keys are read.
  int SituacaoAtual = 1;
  std::map<int, TSituacao> Situacoes;
  // The description the last PegarChaveQuebra call filled.
  std::string DescricaoQuebra;

 private:
  void PegarDescricaoOrganograma(const std::string& chave, std::string& descricao);

  Db::TkClientDataSet& FPrincipal;
  int FUltimoNivel, FNivelOrganograma;
  bool FQuebraSituacao;
  int fCodigoEmpresa, fCodigoFuncContr, fCodigoEstab, fDataFinalFolha;
  int FCamposChave[6]{}, FCamposDescricao[6]{};
  std::vector<std::string> FChaves, FDescricoes;  // by level
  Kutildb::TkDMClientDataSetPtr FComandoSituacao;
  Kutildb::TDataSetPtr FCursorOrganograma;
  int sCodigoSit = -1, sDescrSit = -1;
  bool FSituacaoExecutada = false;
};

// The sort matrix of an event listing: rows 1 to linhas, one per dataset row
// in its order; columns from the fields at the positions in colunas, where
// the position marcador stands for the employee's situation (situacao(),
// asked on the row) and the org-chart column (ixClassif) is cut to nivelOrg
// levels when nivelOrg is not 0. Leaves ds past its last row.
rtl::Variant MontarMatrizOrdenacao(Db::TkClientDataSet& ds, int linhas, const std::vector<int>& colunas,
                                   int marcador, int ixClassif, int nivelOrg,
                                   const std::function<rtl::Variant()>& situacao);

}  // namespace EventosCalculo
