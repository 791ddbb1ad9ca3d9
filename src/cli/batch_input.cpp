/*
 * Reads a batch as rows of fields in one forward pass. A ByteInput hands over blocks of bytes, if
 * need be through a converter that wraps another input, and BatchRecords takes them one at a time
 * with peek and take, so a block's end may fall anywhere in a row. Above these, next puts a row
 * together from calls of field, counting its bytes and its number as it goes. Input that cannot be
 * read or parsed ends the reading with a JourneyError.
 */
#include "cli/batch_input.hpp"

#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/journey_names.hpp"
#include "journey/csv.hpp"
#include "journey/journey.hpp"
#include "journey/output.hpp"

namespace mizor::cli {

namespace {

// Lies outside 0 to 255, the values peek gives for bytes.
constexpr int End = -1;
constexpr std::size_t BlockSize = 64 * 1024;
constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

// LF and End are not blanks, so the loops that skip blanks stop at both.
bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

[[noreturn]] void unreadable(const std::string& name, int error) {
  throw JourneyError(name + "を読めません: " + systemErrorText(error));
}

// Copying is deleted because two owners would close the same descriptor twice.
class DescriptorInput : public ByteInput {
 public:
  DescriptorInput(int fd, std::string name, bool owned) : fd_(fd), name_(std::move(name)), owned_(owned) {}
  DescriptorInput(const DescriptorInput&) = delete;
  DescriptorInput& operator=(const DescriptorInput&) = delete;
  ~DescriptorInput() override {
    if (owned_) ::close(fd_);
  }
  std::size_t read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      // A read interrupted by a signal is tried again; any other error ends the batch.
      if (errno != EINTR) unreadable(name_, errno);
    }
  }

 private:
  int fd_;
  std::string name_;
  bool owned_;
};

class StreamInput : public ByteInput {
 public:
  StreamInput(std::istream& stream, std::string name) : stream_(stream), name_(std::move(name)) {}
  std::size_t read(char* buffer, std::size_t size) override {
    stream_.read(buffer, static_cast<std::streamsize>(size));
    // Reaching the end sets other flags than bad, so a short last block is still returned by its
    // count. The stream keeps no errno, hence the general EIO.
    if (stream_.bad()) unreadable(name_, EIO);
    return static_cast<std::size_t>(stream_.gcount());
  }

 private:
  std::istream& stream_;
  std::string name_;
};

// CP932 read in blocks and handed on as UTF-8; a character cut by a block's
// end waits for the next block.
class Cp932Input : public ByteInput {
 public:
  explicit Cp932Input(std::unique_ptr<ByteInput> bytes)
      : bytes_(std::move(bytes)), in_(BlockSize), converter_(::iconv_open("UTF-8", "CP932")) {
    // Throwing here keeps the destructor from running, so iconv_close never gets the invalid
    // handle.
    if (converter_ == reinterpret_cast<iconv_t>(-1)) throw JourneyError("CP932 から UTF-8 への変換を使えません");
  }
  Cp932Input(const Cp932Input&) = delete;
  Cp932Input& operator=(const Cp932Input&) = delete;
  ~Cp932Input() override { ::iconv_close(converter_); }

  std::size_t read(char* buffer, std::size_t size) override {
    for (;;) {
      if (start_ == end_ && !refill()) return 0;
      char* from = in_.data() + start_;
      std::size_t left = end_ - start_;
      char* to = buffer;
      std::size_t room = size;
      const bool failed = ::iconv(converter_, &from, &left, &to, &room) == static_cast<std::size_t>(-1);
      const bool cutShort = failed && errno == EINVAL;
      // iconv lowers left by what it consumed, so start_ now stands at the first byte not
      // converted.
      start_ = end_ - left;
      const std::size_t written = size - room;
      // Text converted before a bad byte goes out first; the bad byte is met again at the start of
      // the next call.
      if (written > 0) return written;
      if (!failed) continue;
      if (cutShort && !ended_) {  // a character cut by the block's end: read on
        // The result may be ignored: at the end refill sets ended_, and the next pass replaces the
        // cut character.
        refill();
        continue;
      }
      // Not CP932, or cut short at the end (`size` holds a character: the
      // reader's blocks are far larger).
      std::memcpy(buffer, Replacement.data(), Replacement.size());
      // Only one byte is skipped, so the next is tried as a character of its own and a line end
      // after a stray byte survives.
      ++start_;
      return Replacement.size();
    }
  }

 private:
  // Moves what is left to the front and reads behind it; false at the end.
  bool refill() {
    std::memmove(in_.data(), in_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
    if (ended_) return false;
    // A result of 0 means the end, so there must be room to read into. There is, since at most a
    // cut character is left in front.
    const std::size_t got = bytes_->read(in_.data() + end_, in_.size() - end_);
    ended_ = got == 0;
    end_ += got;
    return got > 0;
  }

  std::unique_ptr<ByteInput> bytes_;
  std::vector<char> in_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  iconv_t converter_;
};

std::string rowText(std::int64_t row) { return std::to_string(row) + " 行目"; }

}  // namespace

std::unique_ptr<ByteInput> descriptorInput(int fd, std::string name, bool owned) {
  return std::make_unique<DescriptorInput>(fd, std::move(name), owned);
}

std::unique_ptr<ByteInput> streamInput(std::istream& stream, std::string name) {
  return std::make_unique<StreamInput>(stream, std::move(name));
}

std::unique_ptr<ByteInput> cp932Input(std::unique_ptr<ByteInput> cp932) {
  return std::make_unique<Cp932Input>(std::move(cp932));
}

BatchRecords::BatchRecords(ByteInput& input, std::int64_t firstRow)
    : input_(input), block_(BlockSize), line_(firstRow) {}

// Overwrites the block, so it may be called only when every byte in it is taken. Once the end is
// seen, the input is not read again.
bool BatchRecords::fill() {
  if (ended_) return false;
  end_ = input_.read(block_.data(), block_.size());
  pos_ = 0;
  ended_ = end_ == 0;
  return !ended_;
}

int BatchRecords::peek() {
  if (pos_ == end_ && !fill()) return End;
  // Without the cast a byte 0xFF could be negative and pass for End.
  return static_cast<unsigned char>(block_[pos_]);
}

int BatchRecords::take() {
  int c = peek();
  if (c != End) ++pos_;
  return c;
}

// Exactly MaxRowBytes counted bytes pass and the next one throws, before it is added to the field.
void BatchRecords::countByte(std::int64_t row) {
  if (++rowBytes_ > MaxRowBytes) {
    throw JourneyError(rowText(row) + ": " + std::to_string(MaxRowBytes) +
                       " バイトを超える行です（1 行は 64 KiB まで）");
  }
}

// A blank taken outside quotes; a CR must end its line (before LF or
// another CR), stand before a comma, or end the input.
int BatchRecords::takeBlank(std::int64_t row) {
  int c = take();
  countByte(row);
  if (c == '\r') {
    // The look ahead loads the next block if needed, so a CR at a block's end is judged correctly:
    // "a", CR, LF passes, "a", CR, "b" is refused.
    int next = peek();
    if (next != End && next != '\n' && next != '\r' && next != ',') {
      throw JourneyError(rowText(row) + ": 行末が CR だけの行です（行末は LF か CR LF にしてください）");
    }
  }
  return c;
}

void BatchRecords::skipLine() {
  // Skipped lines are counted too, so an overlong comment line also ends the batch.
  for (int c = take(); c != End && c != '\n'; c = take()) countByte(line_);
  ++line_;
}

// One field, from its first byte (blanks before it skipped) to the comma or
// line end after it, which is left to be taken.
std::string BatchRecords::field(BatchRecord& record) {
  std::string text;
  if (peek() == '"') {
    take();
    for (;;) {
      int c = take();
      if (c == End) throw JourneyError(rowText(record.row) + ": 引用符 \" が閉じていません");
      countByte(record.row);
      if (c == '"') {
        // A doubled quote stands for one: "a""b" in the file gives a"b. A quote followed by
        // anything else closes the quoted part.
        if (peek() != '"') break;
        take();
        countByte(record.row);
      }
      text += static_cast<char>(c);
    }
  }
  std::size_t kept = text.size();  // what the quotes hold stays whole; blanks after it are dropped
  for (int c = peek(); c != End && c != ',' && c != '\n'; c = peek()) {
    if (isBlank(c)) {
      text += static_cast<char>(takeBlank(record.row));
      continue;
    }
    countByte(record.row);
    text += static_cast<char>(take());
    // Moving the mark past each other character keeps the blanks between words: "a b  ," gives "a
    // b".
    kept = text.size();
  }
  text.resize(kept);
  return text;
}

bool BatchRecords::next(BatchRecord& record) {
  if (!started_) {
    started_ = true;
    // Done once, before the first row; the same bytes later on are data.
    for (char mark : ByteOrderMark) {
      if (peek() != static_cast<unsigned char>(mark)) break;
      take();
    }
  }
  for (;;) {
    rowBytes_ = 0;
    record.row = line_;
    record.fields.clear();
    while (isBlank(peek())) takeBlank(record.row);
    int first = peek();
    if (first == End) return false;
    // The blanks are gone by now, so a line of spaces or a lone CR LF counts as blank, and an
    // indented # is skipped. A row beginning with a quoted "#" is kept.
    if (first == '\n' || first == '#') {
      skipLine();
      continue;
    }
    for (;;) {
      // field stops before the comma, so "a," gives two fields, the second empty.
      record.fields.push_back(field(record));
      int c = take();
      if (c != ',') break;
      countByte(record.row);
      while (isBlank(peek())) takeBlank(record.row);
    }
    // Raised once a row, however many line ends its quotes hold.
    ++line_;
    return true;
  }
}

}  // namespace mizor::cli
