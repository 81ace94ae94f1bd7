#pragma once
// An output file that appears whole or not at all. Opening creates a
// temporary file beside the target (so a target that cannot be written is
// found before a run starts); Commit writes, flushes and renames it over the
// target; a file never committed is removed.
#include <stdexcept>
#include <string>
#include <string_view>

namespace krwhost {

class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  explicit OutputFile(std::string path);  // throws OutputError
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& Path() const { return path_; }
  void Commit(std::string_view bytes);  // throws OutputError

 private:
  std::string path_;
  std::string temp_;
  int fd_ = -1;
};

// Removes the temporary file of an output not yet committed, if any. Only
// async-signal-safe calls: krw's signal handler calls it before it ends the
// process.
void RemovePendingOutput() noexcept;

// Creates or replaces `path` with `bytes` the same way.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace krwhost
