#pragma once
// The files a report wrote beside its document (krw::GravarArquivoSaida),
// written at the document's commit point: each is an OutputFile filled before
// the document takes its place (so a directory that cannot take it fails the
// run before anything is written) and committed right after it.
#include <memory>
#include <string>
#include <vector>

#include "OutputFile.h"
#include "report/ArquivosSaida.h"
#include "report/Document.h"

namespace krwhost {

class SideFiles {
 public:
  // Opens and fills a temporary file beside each target; throws OutputError.
  explicit SideFiles(const std::vector<krw::TArquivoSaida>& files);
  // Gives each file its place and answers the line krw prints for it:
  // "Gravado: ./SEFIP.RE", and " (substituiu o anterior)" when it replaced a
  // file of that name. Throws OutputError.
  std::vector<std::string> Commit();

 private:
  std::vector<std::unique_ptr<OutputFile>> files_;
};

}  // namespace krwhost
