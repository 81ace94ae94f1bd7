#pragma once
// TkAviso: the notice list a report (or a payroll service) fills while it
// checks data and lists at the end into the run's message list, or shows at
// once to refuse the run. The creator frees it.
//
// A notice belongs to the title last set with AddTituloMensagem (none before
// the first title). Listing writes the notices without a title, then, in
// order of first use, each title that has notices (with the title's kind)
// followed by its notices: the text, preceded
// by the company and contract when they are given ("Empresa: 1 - Contrato:
// 10 - text"; with an empty text only the identification). The kinds are the
// message list's: a title keeps the kind it was given; AddErro lines are
// errors (0), AddAviso and AddInconsistencia lines warnings (1).
//
// Decisions:
// - A title without notices after it is not listed (it would announce
//   nothing); the same title (text and kind) set again continues its group,
//   so a title added once per company shows once above all its lines.
// - TemRegistros is the caller's note that rows were found for the title it
//   is about to add; listing does not depend on it.
// - Listar() raises rtl::Exception whose message is the listed lines joined
//   by line breaks; with no notices it does nothing.
#include <string>
#include <string_view>
#include <vector>

#include "report/Krwclass.h"

namespace Kaviso {

class TkAviso {
 public:
  TkAviso() = default;

  bool TemRegistros = false;

  void AddTituloMensagem(std::string_view titulo, int tipo = 0);
  void AddInconsistencia(std::string_view texto, int codigoEmpresa = 0, int codigoFuncContr = 0);
  void AddAviso(std::string_view texto, int codigoEmpresa = 0, int codigoFuncContr = 0);
  void AddErro(std::string_view texto, int codigoEmpresa = 0, int codigoFuncContr = 0);
  // A title and one line under it.
  void Add(std::string_view titulo, int tipo, std::string_view linha);
  void LimparTodosOsAvisos();
  int Count() const { return static_cast<int>(FAvisos.size()); }

  // Copies the notices into the message list (under its current title).
  void Listar(Krwclass::TkListaMensagem& lista) const;
  static void Listar(const TkAviso& avisos, Krwclass::TkListaMensagem& lista) { avisos.Listar(lista); }
  // Shows the notices at once by refusing the run with them as the message.
  void Listar() const;

 private:
  struct TTitulo {
    std::string Texto;
    int Tipo = 0;
  };
  struct TItem {
    int Titulo = -1;  // index in FTitulos, -1 for none
    int Tipo = 0;
    std::string Texto;
  };
  void Adicionar(int tipo, std::string_view texto, int codigoEmpresa, int codigoFuncContr);
  // (text, kind) lines in listing order.
  std::vector<std::pair<std::string, int>> Linhas() const;

  std::vector<TTitulo> FTitulos;
  int FTituloAtual = -1;
  std::vector<TItem> FAvisos;
};

}  // namespace Kaviso
