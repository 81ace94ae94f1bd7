/*
 * Handles side files in two phases: the constructor writes and flushes them all, then Commit puts
 * them in place in the same order.
 */
#include "SideFiles.h"

namespace krwhost {

SideFiles::SideFiles(const std::vector<krw::TArquivoSaida>& files) {
  for (const auto& f : files) {
    files_.push_back(std::make_unique<OutputFile>(f.Caminho));
    files_.back()->Write(f.Conteudo);
    files_.back()->Flush();
  }
}

std::vector<std::string> SideFiles::Commit() {
  std::vector<std::string> lines;
  for (auto& f : files_) {
    // If this throws, the files before it are already in place.
    f->Commit();
    lines.push_back("Gravado: " + f->Path() + (f->Replaced() ? " (substituiu o anterior)" : ""));
  }
  return lines;
}

}  // namespace krwhost
