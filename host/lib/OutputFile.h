#pragma once
// An output that appears whole or not at all, written as the run goes.
//
// A file: opening makes an unnamed temporary file in the target's directory
// (so a target that cannot be written is found before a run starts, and a
// process killed at any point leaves nothing behind); Write appends to it;
// Commit flushes it to disk, gives it a name and renames it over the target,
// whose file mode it keeps.
// An output never committed vanishes with its descriptor, and an existing
// target stays as it was. Where the file system refuses unnamed files the
// temporary file gets a name (".<name>.XXXXXX") and is removed on the way out.
//
// Standard output: the bytes are spooled in an unnamed file of the
// temporary directory and copied to standard output on Commit, so a failed or
// cancelled run prints nothing there either.
//
// Every write, flush and close is checked. The first failure throws
// OutputError, and so does every later Write and Commit, with the same
// message: a caller that swallowed the first one still cannot commit.
#include <stdexcept>
#include <string>
#include <string_view>

namespace krwhost {

class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where rendered bytes go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Drops every byte written so far.
  virtual void Discard() = 0;
};

class StringSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { Bytes.append(bytes); }
  void Discard() override { Bytes.clear(); }
  std::string Bytes;
};

class OutputFile : public ByteSink {
 public:
  struct StandardOutputTag {};
  static constexpr StandardOutputTag kStandardOutput{};

  explicit OutputFile(std::string path);          // throws OutputError
  explicit OutputFile(StandardOutputTag);         // throws OutputError
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The target's path; empty for standard output.
  const std::string& Path() const { return path_; }
  void Write(std::string_view bytes) override;  // throws OutputError
  void Discard() override;                      // throws OutputError
  // Writes what is buffered to the temporary file (a full disk shows here,
  // before Commit); throws OutputError.
  void Flush();
  void Commit();                                // throws OutputError
  void Commit(std::string_view bytes) {
    Write(bytes);
    Commit();
  }
  // Whether Commit replaced a file (or link) of the target's name.
  bool Replaced() const { return replaced_; }
  // The message of the first failure; empty while there is none.
  const std::string& Failure() const { return failure_; }
  // For a program's own output: once Commit starts delivering it (the rename
  // over the target, the copy to standard output) SIGINT and SIGTERM are held
  // until the process ends, so a late signal can neither leave the delivery
  // half done nor report "nothing written" for an output that was written.
  void HoldSignalsOnDelivery() { holdSignals_ = true; }

 private:
  [[noreturn]] void Fail(const std::string& why);
  void LinkIntoPlace();
  void CopyToStandardOutput();
  void StartDelivery() const;

  bool holdSignals_ = false;
  std::string path_;
  std::string dir_;
  std::string base_;
  // The temporary file's name: from the start when the file system gave no
  // unnamed file, else from the moment it is linked until it replaces the target.
  std::string temp_;
  std::string buffer_;
  std::string failure_;
  int fd_ = -1;
  int pendingSlot_ = -1;  // its slot among the named files the signal handler removes
  bool stdout_ = false;
  bool done_ = false;
  bool replaced_ = false;
};

// Removes the named temporary files of the outputs not yet committed, if any
// (an unnamed one vanishes with the process by itself). Only
// async-signal-safe calls: krw's signal handler calls it before it ends the
// process.
void RemovePendingOutput() noexcept;
// Another file of the run's that a hard stop removes with the pending
// outputs (a database being built under a temporary name). Answers its
// slot for ReleasePendingFile; -1 when it could not be recorded.
int HoldPendingFile(const std::string& path);
void ReleasePendingFile(int slot) noexcept;
// Whether an output held for delivery (HoldSignalsOnDelivery) has started
// taking its place. Blocking the signals covers only the delivering thread;
// a signal the process gets on another thread (the database client's, say)
// asks the handler, which then lets the delivery finish. Async-signal-safe.
bool DeliveryStarted() noexcept;

// Creates or replaces `path` with `bytes` the same way.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace krwhost
