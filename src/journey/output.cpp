#include "journey/output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

#include "journey/journey.hpp"

namespace mizor::journey {

namespace {

constexpr const char* StandardOutputName = "標準出力";
constexpr const char* ProcessFiles = "/proc/self/fd";  // a descriptor's file by a path

// Flushes `stream`; the errno of the failure, or 0.
int flushed(std::ostream& stream) {
  errno = 0;
  stream.flush();
  if (stream) return 0;
  return errno != 0 ? errno : EIO;
}

// Opens /dev/null as descriptor `fd` (which is free) with `flags`.
void openNullAs(int fd, int flags) {
  int opened = ::open("/dev/null", flags | O_CLOEXEC);
  if (opened < 0 || opened == fd) return;
  ::dup2(opened, fd);
  ::close(opened);
}

// A temporary beside `path` where files without a name cannot be made: its
// name with a suffix mkstemp fills in.
std::string temporaryPattern(const std::string& path) { return path + ".tmp.XXXXXX"; }

// The mode of the file the output replaces, or that of a new file.
mode_t fileMode(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string systemErrorText(int error) {
  switch (error) {
    case ENOSPC:
      return "空き領域がありません";
    case EDQUOT:
      return "容量の上限に達しました";
    case EFBIG:
      return "ファイルが大きすぎます";
    case EBADF:
      return "閉じています";
    case EIO:
      return "入出力エラーです";
    case EISDIR:
      return "ディレクトリです";
    case ENOTDIR:
      return "ディレクトリではないものを経ています";
    case ENOENT:
      return "ありません";
    case EACCES:
    case EPERM:
      return "許可がありません";
    case EROFS:
      return "読み取り専用です";
    case EPIPE:
      return "読む側が閉じています";
    default:
      return std::strerror(error);
  }
}

void reserveStandardDescriptors() {
  const int flags[] = {O_WRONLY, O_RDONLY, O_RDONLY};  // the wrong way round
  for (int fd = 0; fd < 3; ++fd) {
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) openNullAs(fd, flags[fd]);
  }
}

int checkStandardOutput(const Streams& io, int status) {
  int error = flushed(io.out);
  if (error == 0 || status != ExitSuccess) return status;
  io.err << "mizor: " << StandardOutputName << "に書き込めません: " << systemErrorText(error) << "\n";
  return ExitJourneyError;
}

Output::Output(std::ostream& stream) : stream_(&stream) { makeRoom(2 * BlockSize); }

Output::Output(const std::string& path) : path_(path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw JourneyError("ファイル " + path + " に書けません: " + systemErrorText(EISDIR));
  }
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    // A symbolic link, a device, a FIFO (/dev/stdout, /dev/null): written
    // through as it is, never replaced.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) throw JourneyError("ファイル " + path + " に書けません: " + systemErrorText(errno));
    direct_ = true;
    makeRoom(2 * BlockSize);
    return;
  }
  const mode_t mode = fileMode(path_);
  // A file without a name, in the directory of the output, where the file
  // system offers one (and /proc, through which it is named): a run cut
  // short leaves nothing behind.
  std::string directory = std::filesystem::path(path_).parent_path().string();
  if (::access(ProcessFiles, X_OK) == 0) {
    fd_ = ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  }
  if (fd_ < 0) {
    std::string pattern = temporaryPattern(path_);
    std::vector<char> name(pattern.c_str(), pattern.c_str() + pattern.size() + 1);
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) throw JourneyError("ファイル " + path + " に書けません");
    temporary_ = name.data();
  }
  ::fchmod(fd_, mode);
  makeRoom(2 * BlockSize);
}

Output::~Output() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }
}

void Output::makeRoom(std::size_t size) {
  if (size_ > 0) writeBuffer();
  if (capacity_ >= size) return;
  capacity_ = std::max(size, 2 * BlockSize);
  data_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

void Output::writeBuffer() {
  std::string_view left(data_.get(), size_);
  size_ = 0;
  if (stream_) {
    errno = 0;
    stream_->write(left.data(), static_cast<std::streamsize>(left.size()));
    if (!*stream_) fail(errno != 0 ? errno : EIO);
  } else {
    while (!left.empty()) {
      ssize_t n = ::write(fd_, left.data(), left.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail(errno);
      left.remove_prefix(static_cast<std::size_t>(n));
    }
  }
}

void Output::finish() {
  writeBuffer();
  if (stream_) {
    if (int error = flushed(*stream_)) fail(error);
    return;
  }
  if (temporary_.empty() && !direct_) nameTemporary();
  const int fd = fd_;
  fd_ = -1;
  int error = ::close(fd) != 0 && errno != EINTR ? errno : 0;
  if (direct_) {
    if (error != 0) fail(error);
    return;
  }
  if (error == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary_.c_str());
    fail(error);
  }
}

void Output::nameTemporary() {
  const std::string file = std::string(ProcessFiles) + "/" + std::to_string(fd_);
  for (int attempt = 0;; ++attempt) {
    std::string name = path_ + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(attempt);
    if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = std::move(name);
      return;
    }
    if (errno != EEXIST || attempt == 99) fail(errno);
  }
}

void Output::fail(int error) {
  std::string name = stream_ ? std::string(StandardOutputName) : "ファイル " + path_ + " ";
  throw JourneyError(name + "に書き込めません: " + systemErrorText(error));
}

}  // namespace mizor::journey
