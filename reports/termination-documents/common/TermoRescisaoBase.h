#pragma once
// What the termination documents printed one per employee share: the
// constructor that withdraws the batch option, the union entity that assists
// the termination, and the transaction a rescission form runs in.
#include <string>

#include "report/Engine.h"

namespace TermosRescisao {

// Documents printed one per employee offer no batch of collective
// terminations, while their definitions share "pComLote" with the listings
// that do: right after the inherited construction both panel flags of that
// parameter are cleared (its value is left as the definition or the panel
// gave it). A definition without the parameter changes nothing.
class TTermoRescisaoBase : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TTermoRescisaoBase(Krwclass::TkrwReport* ARep);
};

// The union entity printed on the documents: a union without an entity code
// (the register's empty mask) is assisted by the labour ministry.
struct TEntidadeSindical {
  std::string Codigo;
  std::string Nome;
};
inline constexpr const char* kMascaraEntidadeVazia = "   .   .     . ";
TEntidadeSindical EntidadeSindical(const std::string& codigoEntid, const std::string& inscrFederalSindicato,
                                   const std::string& nomeSind);

// The read-write transaction a rescission form runs in, committed at the end
// whatever happens. The report writes nothing, so the commit closes empty
// work. Decision: pending read-write work of the caller (a test's fixture, a
// simulation that runs the form) is not the report's to commit: inside it the
// report's transaction is a save point released at the end; only outside any
// read-write work does it commit what was left open first.
class TTransacaoTermo {
 public:
  TTransacaoTermo();
  ~TTransacaoTermo();
  TTransacaoTermo(const TTransacaoTermo&) = delete;
  TTransacaoTermo& operator=(const TTransacaoTermo&) = delete;
  // The closing commit (also done by the destructor when not called).
  void Commit();

 private:
  bool FAberta = false;
};

}  // namespace TermosRescisao
