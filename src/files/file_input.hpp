// Sequential file input: one file at a time (file number 1), read item by item
// as texts, reals or integers. Files are Shift-JIS byte streams; nothing is
// converted. A file ends at its physical end or at its first Ctrl-Z (0x1A).
//
// Reading an item: half-width blanks are skipped; at the end of the file
// RunTimeError 62. A text item that begins with a double quote runs to the next
// double quote (commas, CR and LF inside belong to it); after it, blanks
// (half-width, TAB, LF, full-width) are skipped and a comma, a CR with the LF
// right after it, or a lone CR is consumed. Any other item runs to a comma, a
// CR (with the LF right after it, consumed together) or the end; a number item
// also ends at a half-width blank or an LF, after which half-width blanks are
// skipped and a comma, a CR with its LF, or a lone CR is consumed. NUL bytes
// are dropped from unquoted items; an LF is dropped from unquoted text items.
// The text collected then goes through the item rules (text items) or the
// number rules (number items).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor {

// The bytes of one open file, read forward only.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next bytes of the file, or an empty view at the physical end; the
  // view stays valid until the next call. Throws RunTimeError 57 when the
  // device fails.
  virtual std::string_view nextChunk() = 0;
};

// The most bytes one file may hold, far above any data file (the bundled ones
// hold a few kilobytes; a full table of long names some hundred kilobytes). A
// larger file is refused with RunTimeError 7, as one that does not fit in
// memory, before anything of it is read (or, for a file that grows while it
// is read, once the limit is passed).
constexpr long long FileSizeLimit = 16LL * 1024 * 1024;

// Called before each chunk of a file is read, so that a front end can act on
// what happens meanwhile (end the program by throwing, suspend it).
using ReadCheck = std::function<void()>;

// An in-memory file, for tests and for callers that hold the bytes already.
std::unique_ptr<ByteSource> bytesSource(std::string bytes);

// A file open for reading as descriptor `fd`, read in chunks as it is
// consumed, `check` called before each; the descriptor is closed with the
// source. Past FileSizeLimit bytes RunTimeError 7.
std::unique_ptr<ByteSource> descriptorSource(int fd, ReadCheck check = {});

class FileInput {
 public:
  explicit FileInput(std::string base = ".") : base_(std::move(base)) {}

  // Opens the file of a Shift-JIS name (name rules and mapping of
  // host_path.hpp); RunTimeError 55 while a file is open. What is opened
  // must be a regular file (else 53) of at most FileSizeLimit bytes (else 7).
  void openInput(std::string_view sjisName);
  // The check called while the files opened from now on are read.
  void setReadCheck(ReadCheck check) { readCheck_ = std::move(check); }
  // Opens a file already in hand (tests); RunTimeError 55 while one is open.
  void openSource(std::unique_ptr<ByteSource> source);

  bool isOpen() const { return source_ != nullptr; }
  // True when no byte is left before the physical end or a Ctrl-Z; consumes
  // nothing. RunTimeError 52 when no file is open.
  bool endOfFile();
  std::string readTextItem();
  float readRealItem();
  std::int16_t readIntegerItem();
  // Closes the open file; nothing happens when none is open.
  void closeAllFiles() {
    source_.reset();
    held_ = NoByte;
    chunk_ = {};
    pos_ = 0;
  }

 private:
  static constexpr int NoByte = -1;
  static constexpr int CtrlZ = 0x1A;

  // The open file's bytes up to its end (the physical end or a Ctrl-Z):
  // NoByte at the end.
  int peekByte() {
    if (held_ != NoByte) return held_;
    if (pos_ == chunk_.size() && !nextChunk()) return NoByte;
    int b = static_cast<unsigned char>(chunk_[pos_]);
    return b == CtrlZ ? NoByte : b;
  }
  void advanceByte() {
    if (held_ != NoByte) {
      held_ = NoByte;
    } else if (peekByte() != NoByte) {
      ++pos_;
    }
  }
  // Takes the source's next chunk; false at the physical end.
  bool nextChunk();
  bool takeIf(int byte);
  void requireOpen(ErrorSite site) const;
  void startItem(ErrorSite site);
  std::string collectQuoted();
  std::string collectUnquoted(bool isNumber);
  void takePlainBytes(std::string& text, bool isNumber);
  void skipHalfWidthBlanks();
  void skipBlanksAfterQuote();
  void takeSeparator();

  std::string base_;
  std::unique_ptr<sjis::Cp932> names_;  // converts the names opened, made at the first
  ReadCheck readCheck_;
  std::unique_ptr<ByteSource> source_;
  std::string_view chunk_;  // the source's latest chunk, read up to pos_
  std::size_t pos_ = 0;
  // A byte taken from the source to look one byte further and given back:
  // it comes before the source's next byte.
  int held_ = NoByte;
};

}  // namespace mizor
