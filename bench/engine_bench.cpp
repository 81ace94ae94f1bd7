// Pages per second of a report run with text output and with PDF output: the
// host test plug-in prints a 10,000-line listing on 66-line pages, through the
// same path as `krw run` (plug-in, engine, renderer page by page, atomic file
// write).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DefinitionReader.h"
#include "OutputFile.h"
#include "PluginLoader.h"
#include "Renderers.h"
#include "ReportRun.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figure {
  double Seconds = 0;
  size_t Pages = 0;
  size_t Bytes = 0;
};

// One run as `krw run --out` makes it: the renderer takes each page as the
// run finishes it and writes it to the output file, committed at the end.
template <class Renderer>
Figure Measure(krwhost::RunOptions options, const std::string& out, Renderer renderer, int rounds) {
  Figure f;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    krwhost::OutputFile file(out);
    const auto pages = renderer(file);
    options.Pages = pages.get();
    const krwhost::RunResult r = krwhost::RunReport(options);
    pages->Finish(r.Document);
    file.Commit();
    f.Seconds += std::chrono::duration<double>(Clock::now() - start).count();
    f.Pages += pages->PageCount();
    f.Bytes = static_cast<size_t>(std::filesystem::file_size(out));
  }
  return f;
}

void Print(const char* what, const Figure& f, int rounds) {
  std::printf("%-6s %6zu pages in %7.3f s  ->  %8.0f pages/s  (%zu bytes per file, %d runs)\n", what,
              f.Pages / static_cast<size_t>(rounds), f.Seconds / rounds, static_cast<double>(f.Pages) / f.Seconds,
              f.Bytes, rounds);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  krwhost::RunOptions options;
  options.Deliverable = "krwHostTest";
  // The host's test plug-in lives apart from the shipped ones.
  options.PluginDir = KRW_BENCH_TEST_PLUGIN_DIR;
  krw::ReportDefinition def = krwhost::ReadDefinitionFile(options.PluginDir + "/krwHostTest.json");
  def.PageLines = 66;
  def.PageColumns = 132;
  options.Definition = def;
  options.Params = {{"pLinhas", "10000"}};

  const auto dir = std::filesystem::temp_directory_path() / ("krw_engine_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Figure text = Measure(options, (dir / "listing.txt").string(), krwhost::TextRenderer, rounds);
  const Figure pdf = Measure(options, (dir / "listing.pdf").string(), krwhost::PdfRenderer, rounds);
  std::filesystem::remove_all(dir);

  std::printf("10,000-line listing, %d x %d page\n", def.PageLines, def.PageColumns);
  Print("text", text, rounds);
  Print("pdf", pdf, rounds);
  return 0;
}
