#include "files/file_input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "files/host_path.hpp"
#include "text/error_sites.hpp"
#include "text/items.hpp"
#include "text/number_items.hpp"
#include "text/run_time_error.hpp"

namespace mizor {

namespace {

constexpr int Quote = '"';
constexpr int FullWidthBlankLead = 0x81;
constexpr int FullWidthBlankTrail = 0x40;
constexpr std::size_t ChunkSize = 64 * 1024;

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string_view nextChunk() override {
    std::string_view chunk = taken_ ? std::string_view() : std::string_view(bytes_);
    taken_ = true;
    return chunk;
  }

 private:
  std::string bytes_;
  bool taken_ = false;
};

class DescriptorSource : public ByteSource {
 public:
  // The buffer is left unset: a line file of a few kB would otherwise pay for
  // clearing the whole chunk.
  DescriptorSource(int fd, ReadCheck check)
      : fd_(fd), check_(std::move(check)), buffer_(std::make_unique_for_overwrite<char[]>(ChunkSize)) {}
  DescriptorSource(const DescriptorSource&) = delete;
  DescriptorSource& operator=(const DescriptorSource&) = delete;
  ~DescriptorSource() override { ::close(fd_); }

  // Reads the next chunk.
  std::string_view nextChunk() override {
    if (ended_) return {};
    if (check_) check_();
    ssize_t n;
    do {
      n = ::read(fd_, buffer_.get(), ChunkSize);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw readFailureError(site::Device);
    total_ += n;
    if (total_ > FileSizeLimit) throw outOfMemoryError(site::Device);
    ended_ = n == 0;
    return std::string_view(buffer_.get(), static_cast<std::size_t>(n));
  }

 private:
  int fd_;
  ReadCheck check_;
  std::unique_ptr<char[]> buffer_;
  long long total_ = 0;
  bool ended_ = false;
};

// While a file is open, a name is still checked first: a bad name stays 52 or
// 64, and any other name is refused with 55.
[[noreturn]] void refuseWhileOpen(std::string_view sjisName, const std::string& base) {
  try {
    resolveHostPath(sjisName, base);
  } catch (const RunTimeError& error) {
    if (error.number() == 52 || error.number() == 64) throw;
  }
  throw fileAlreadyOpenError(site::FileOpen);
}

// Opens `path` for reading. The name was found to be a regular file, but it
// may have been replaced since: the open does not wait (a FIFO put in its
// place would wait for a writer), and what was opened is judged by its
// descriptor.
int openRegularFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw fileNotFoundError(site::FileOpen);
  struct stat info {};
  bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  int flags = regular ? ::fcntl(fd, F_GETFL) : -1;
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    throw fileNotFoundError(site::FileOpen);
  }
  if (info.st_size > FileSizeLimit) {
    ::close(fd);
    throw outOfMemoryError(site::FileOpen);
  }
  return fd;
}

}  // namespace

std::unique_ptr<ByteSource> bytesSource(std::string bytes) { return std::make_unique<StringSource>(std::move(bytes)); }

std::unique_ptr<ByteSource> descriptorSource(int fd, ReadCheck check) {
  return std::make_unique<DescriptorSource>(fd, std::move(check));
}

void FileInput::openInput(std::string_view sjisName) {
  if (isOpen()) refuseWhileOpen(sjisName, base_);
  if (!names_) names_ = std::make_unique<sjis::Cp932>();
  std::string path = resolveHostPath(sjisName, base_, *names_);
  openSource(descriptorSource(openRegularFile(path), readCheck_));
}

void FileInput::openSource(std::unique_ptr<ByteSource> source) {
  if (isOpen()) throw fileAlreadyOpenError(site::FileOpen);
  source_ = std::move(source);
  held_ = NoByte;
  chunk_ = {};
  pos_ = 0;
}

bool FileInput::endOfFile() {
  requireOpen(site::EndOfFile);
  return peekByte() == NoByte;
}

std::string FileInput::readTextItem() {
  startItem(site::TextItem);
  std::string raw = peekByte() == Quote ? collectQuoted() : collectUnquoted(false);
  return firstItem(std::move(raw));
}

float FileInput::readRealItem() {
  startItem(site::RealItem);
  return realItemValue(collectUnquoted(true));
}

std::int16_t FileInput::readIntegerItem() {
  startItem(site::IntegerItem);
  return integerItemValue(collectUnquoted(true));
}

bool FileInput::nextChunk() {
  chunk_ = source_->nextChunk();
  pos_ = 0;
  return !chunk_.empty();
}

bool FileInput::takeIf(int byte) {
  if (peekByte() != byte) return false;
  advanceByte();
  return true;
}

void FileInput::requireOpen(ErrorSite site) const {
  if (!isOpen()) throw badFileNumberError(site);
}

void FileInput::startItem(ErrorSite site) {
  requireOpen(site);
  skipHalfWidthBlanks();
  if (peekByte() == NoByte) throw endOfFileError(site);
}

// The quoted item with its quotes (the closing one missing at the end of the
// file), then the blanks and the separator after it.
std::string FileInput::collectQuoted() {
  std::string text(1, static_cast<char>(Quote));
  advanceByte();
  for (int b = peekByte(); b != NoByte; b = peekByte()) {
    advanceByte();
    text += static_cast<char>(b);
    if (b == Quote) {
      skipBlanksAfterQuote();
      takeSeparator();
      break;
    }
  }
  return text;
}

// The run of bytes from the current chunk that an unquoted item takes as
// they are (none that ends the item, is dropped or ends the file).
void FileInput::takePlainBytes(std::string& text, bool isNumber) {
  if (held_ != NoByte) return;
  const std::size_t start = pos_;
  for (; pos_ < chunk_.size(); ++pos_) {
    const char c = chunk_[pos_];
    if (c == ',' || c == '\r' || c == '\n' || c == '\0' || c == CtrlZ || (isNumber && c == ' ')) break;
  }
  text.append(chunk_.data() + start, pos_ - start);
}

std::string FileInput::collectUnquoted(bool isNumber) {
  std::string text;
  for (int b = peekByte(); b != NoByte; b = peekByte()) {
    takePlainBytes(text, isNumber);
    b = peekByte();
    if (b == NoByte) break;
    if (b == ',' || b == '\r') {
      takeSeparator();
      break;
    }
    advanceByte();
    if (isNumber && (b == ' ' || b == '\n')) {
      skipHalfWidthBlanks();
      takeSeparator();
      break;
    }
    if (b != '\0' && b != '\n') text += static_cast<char>(b);
  }
  return text;
}

void FileInput::skipHalfWidthBlanks() {
  while (takeIf(' ')) {
  }
}

// The blanks the item rules allow after a closing quote. The full-width blank
// needs a look at its second byte; a lead byte that starts anything else is
// given back.
void FileInput::skipBlanksAfterQuote() {
  for (;;) {
    if (takeIf(' ') || takeIf('\t') || takeIf('\n')) continue;
    if (!takeIf(FullWidthBlankLead)) return;
    if (!takeIf(FullWidthBlankTrail)) {
      held_ = FullWidthBlankLead;
      return;
    }
  }
}

// A comma, or a line end (a CR with the LF right after it, or a lone CR).
void FileInput::takeSeparator() {
  if (takeIf(',')) return;
  if (takeIf('\r')) takeIf('\n');
}

}  // namespace mizor
