#include "OutputFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace krwhost {
namespace {

// Bytes gathered before they go to the file: a few pages of either format.
constexpr size_t kBufferBytes = size_t{1} << 18;

// The system's reason in Portuguese (its own texts are the C locale's).
std::string Why(int err) {
  switch (err) {
    case ENOENT:
      return "pasta ou arquivo inexistente";
    case EACCES:
    case EPERM:
      return "permissão negada";
    case EISDIR:
      return "é uma pasta";
    case ENOTDIR:
      return "parte do caminho não é uma pasta";
    case EROFS:
      return "sistema de arquivos somente para leitura";
    case ENOSPC:
      return "sem espaço no dispositivo";
    case EDQUOT:
      return "cota de disco excedida";
    case EFBIG:
      return "arquivo grande demais";
    case EIO:
      return "erro de entrada e saída";
    case EPIPE:
      return "a saída foi fechada";
    case ENAMETOOLONG:
      return "nome longo demais";
    default:
      return "erro do sistema " + std::to_string(err);
  }
}

// The named temporary files of the outputs being written (the document and
// the files a report wrote beside it), for the signal handler (an unnamed
// one needs no removing). A slot is in use while its flag is set.
constexpr int kPendingSlots = 16;
char gPending[kPendingSlots][4096];
volatile sig_atomic_t gHasPending[kPendingSlots] = {};
// Set once an output held for delivery starts taking its place.
volatile sig_atomic_t gDelivering = 0;

// Records `path` in the output's slot (taking a free one the first time);
// a path too long, or no free slot, is not recorded.
void SetPending(int& slot, const std::string& path) {
  if (slot < 0)
    for (int i = 0; i < kPendingSlots && slot < 0; ++i)
      if (gHasPending[i] == 0) slot = i;
  if (slot < 0) return;
  gHasPending[slot] = 0;
  if (path.size() >= sizeof gPending[slot]) return;
  std::memcpy(gPending[slot], path.c_str(), path.size() + 1);
  gHasPending[slot] = 1;
}

void ClearPending(int slot) {
  if (slot >= 0) gHasPending[slot] = 0;
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, const char* p, size_t left) {
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

// An unnamed file in `dir` (nothing to clean up if the process dies), or -1
// with errno set.
int OpenUnnamed(const std::string& dir, int access) {
#ifdef O_TMPFILE
  return ::open(dir.c_str(), O_TMPFILE | access | O_CLOEXEC, 0666);
#else
  (void)dir;
  (void)access;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// The errors of a file system or kernel without unnamed files.
bool RefusesUnnamed(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

// A named temporary file ".<base>.XXXXXX" in `dir`; -1 with errno set.
int OpenNamed(const std::string& dir, const std::string& base, std::string& name) {
  std::string pattern = dir + "/." + base + ".XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd >= 0) name = buf.data();
  return fd;
}

std::string RandomSuffix() {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device rd;
  std::string s(6, 'X');
  for (char& c : s) c = kChars[rd() % (sizeof kChars - 1)];
  return s;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) throw OutputError("o caminho de saída está vazio");
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    throw OutputError(path_ + ": não foi possível gravar a saída: é uma pasta");
  }
  const auto slash = path_.rfind('/');
  dir_ = slash == std::string::npos ? "." : (slash == 0 ? "/" : path_.substr(0, slash));
  base_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  fd_ = OpenUnnamed(dir_, O_WRONLY);
  if (fd_ < 0 && RefusesUnnamed(errno)) fd_ = OpenNamed(dir_, base_, temp_);
  if (fd_ < 0) throw OutputError(path_ + ": não foi possível gravar a saída: " + Why(errno));
  if (!temp_.empty()) SetPending(pendingSlot_, temp_);
}

OutputFile::OutputFile(StandardOutputTag) : stdout_(true) {
  const char* tmp = std::getenv("TMPDIR");
  dir_ = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  fd_ = OpenUnnamed(dir_, O_RDWR);
  if (fd_ < 0 && RefusesUnnamed(errno)) {
    // The spool needs no name: drop it at once.
    std::string name;
    fd_ = OpenNamed(dir_, "krw-stdout", name);
    if (fd_ >= 0) ::unlink(name.c_str());
  }
  if (fd_ < 0)
    throw OutputError("não foi possível gravar na saída padrão: arquivo temporário em " + dir_ + ": " +
                      Why(errno));
}

OutputFile::~OutputFile() {
  ClearPending(pendingSlot_);
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void OutputFile::Fail(const std::string& why) {
  if (failure_.empty()) {
    failure_ = stdout_ ? "não foi possível gravar na saída padrão: " + why
                       : path_ + ": não foi possível gravar a saída: " + why;
  }
  throw OutputError(failure_);
}

void OutputFile::Write(std::string_view bytes) {
  if (!failure_.empty()) throw OutputError(failure_);
  if (done_) Fail("já gravado");
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferBytes) Flush();
}

void OutputFile::Discard() {
  if (!failure_.empty()) throw OutputError(failure_);
  if (done_) Fail("já gravado");
  buffer_.clear();
  if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) Fail(Why(errno));
}

void OutputFile::Flush() {
  if (buffer_.empty()) return;
  if (const int err = WriteAll(fd_, buffer_.data(), buffer_.size())) Fail(Why(err));
  buffer_.clear();
}

void OutputFile::Commit() {
  if (!failure_.empty()) throw OutputError(failure_);
  if (done_) Fail("já gravado");
  Flush();
  std::string().swap(buffer_);
  if (stdout_) {
    StartDelivery();
    CopyToStandardOutput();
    done_ = true;
    return;
  }
  // A file that takes another's place keeps that file's mode (an output
  // kept private stays private); a new one gets the usual mode, which an
  // unnamed temporary file has from its creation and a named one (0600,
  // mkstemp) is given here. A symbolic link of the name is replaced, never
  // followed.
  struct stat antes {};
  replaced_ = ::lstat(path_.c_str(), &antes) == 0;
  if (replaced_ && S_ISREG(antes.st_mode)) {
    if (::fchmod(fd_, antes.st_mode & 0777) != 0) Fail(Why(errno));
  } else if (!temp_.empty()) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
  }
  if (::fsync(fd_) != 0) Fail(Why(errno));
  if (temp_.empty()) LinkIntoPlace();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(Why(errno));
  StartDelivery();
  if (::rename(temp_.c_str(), path_.c_str()) != 0) Fail(Why(errno));
  ClearPending(pendingSlot_);
  temp_.clear();
  done_ = true;
}

void OutputFile::StartDelivery() const {
  if (!holdSignals_) return;
  gDelivering = 1;
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// An unnamed file cannot take the target's place directly (linkat does not
// replace), so it gets a fresh name beside the target first; the rename then
// replaces the old file in one step. Only a kill between the two leaves that
// name behind.
void OutputFile::LinkIntoPlace() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = dir_ + "/." + base_ + "." + RandomSuffix();
    int r = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    if (r != 0 && errno == ENOENT) r = ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);  // no /proc
    if (r == 0) {
      temp_ = name;
      SetPending(pendingSlot_, temp_);
      return;
    }
    if (errno != EEXIST) Fail(Why(errno));
  }
  Fail(Why(EEXIST));
}

void OutputFile::CopyToStandardOutput() {
  if (::lseek(fd_, 0, SEEK_SET) != 0) Fail(Why(errno));
  std::vector<char> chunk(size_t{1} << 16);
  for (;;) {
    const ssize_t n = ::read(fd_, chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(Why(errno));
    }
    if (n == 0) break;
    if (const int err = WriteAll(STDOUT_FILENO, chunk.data(), static_cast<size_t>(n))) Fail(Why(err));
  }
  ::close(fd_);
  fd_ = -1;
  // Some file systems report a failed write only when the file closes.
  if (::close(STDOUT_FILENO) != 0) Fail(Why(errno));
}

int HoldPendingFile(const std::string& path) {
  int slot = -1;
  SetPending(slot, path);
  return slot;
}

void ReleasePendingFile(int slot) noexcept { ClearPending(slot); }

bool DeliveryStarted() noexcept { return gDelivering != 0; }

void RemovePendingOutput() noexcept {
  for (int i = 0; i < kPendingSlots; ++i)
    if (gHasPending[i] != 0) ::unlink(gPending[i]);
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  OutputFile out(path);
  out.Commit(bytes);
}

}  // namespace krwhost
