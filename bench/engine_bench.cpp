// Pages per second of a report run with text output and with PDF output: the
// host test plug-in prints a 10,000-line listing on 66-line pages, through the
// same path as `krw run` (plug-in, engine, renderer, atomic file write).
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

template <class Render>
Figure Measure(const krwhost::RunOptions& options, const std::string& out, Render render, int rounds) {
  Figure f;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    krwhost::OutputFile file(out);
    const krwhost::RunResult r = krwhost::RunReport(options);
    const std::string bytes = render(r.Document);
    file.Commit(bytes);
    f.Seconds += std::chrono::duration<double>(Clock::now() - start).count();
    f.Pages += r.Document.Pages.size();
    f.Bytes = bytes.size();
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
  options.PluginDir = krwhost::PluginDir();
  krw::ReportDefinition def = krwhost::ReadDefinitionFile(options.PluginDir + "/krwHostTest.json");
  def.PageLines = 66;
  def.PageColumns = 132;
  options.Definition = def;
  options.Params = {{"pLinhas", "10000"}};

  const auto dir = std::filesystem::temp_directory_path() / ("krw_engine_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Figure text = Measure(options, (dir / "listing.txt").string(), krwhost::RenderText, rounds);
  const Figure pdf = Measure(options, (dir / "listing.pdf").string(), krwhost::RenderPdf, rounds);
  std::filesystem::remove_all(dir);

  std::printf("10,000-line listing, %d x %d page\n", def.PageLines, def.PageColumns);
  Print("text", text, rounds);
  Print("pdf", pdf, rounds);
  return 0;
}
