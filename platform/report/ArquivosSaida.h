#pragma once
// The files the reports hand to the host during a run (krw::GravarArquivoSaida,
// report/HostServices.h): held in memory until the host takes them at the
// end of the run, to write them beside the document when the run succeeded
// or to drop them.
#include <string>
#include <vector>

namespace krw {

// A file a report wrote, held until its run ends.
struct TArquivoSaida {
  std::string Caminho;  // DiretorioSaida() + "/" + the name
  std::string Conteudo;
};

// Takes the files handed over so far, in the order first handed (none are
// held afterwards).
std::vector<TArquivoSaida> RetirarArquivosSaida();

// The directory of the printed document (krw's --out), where the files go
// when no output directory is set; empty: none (standard output).
void DefinirDiretorioDocumento(std::string diretorio);

}  // namespace krw
