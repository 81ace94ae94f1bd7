#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace krwhost {
namespace {

std::string Why(int err) { return std::strerror(err); }

// The temporary file of the output being written, for the signal handler.
char gPending[4096];
volatile sig_atomic_t gHasPending = 0;

void SetPending(const std::string& path) {
  gHasPending = 0;
  if (path.size() >= sizeof gPending) return;
  std::memcpy(gPending, path.c_str(), path.size() + 1);
  gHasPending = 1;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) throw OutputError("output path is empty");
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    throw OutputError(path_ + ": cannot write the output: is a directory");
  }
  const auto slash = path_.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path_.substr(0, slash));
  const std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::string pattern = dir + "/." + base + ".XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  fd_ = ::mkstemp(buf.data());
  if (fd_ < 0) throw OutputError(path_ + ": cannot write the output: " + Why(errno));
  temp_ = buf.data();
  SetPending(temp_);
}

OutputFile::~OutputFile() {
  gHasPending = 0;
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void OutputFile::Commit(std::string_view bytes) {
  if (fd_ < 0) throw OutputError(path_ + ": output already written");
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw OutputError(path_ + ": cannot write the output: " + Why(errno));
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The temporary file is 0600 (mkstemp); the output gets the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
  if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
    fd_ = -1;
    throw OutputError(path_ + ": cannot write the output: " + Why(errno));
  }
  fd_ = -1;
  if (::rename(temp_.c_str(), path_.c_str()) != 0) {
    throw OutputError(path_ + ": cannot write the output: " + Why(errno));
  }
  gHasPending = 0;
  temp_.clear();
}

void RemovePendingOutput() noexcept {
  if (gHasPending != 0) ::unlink(gPending);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  OutputFile out(path);
  out.Commit(bytes);
}

}  // namespace krwhost
