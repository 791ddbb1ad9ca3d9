// The outputs of a command, every write checked: standard output, or a file.
// A file is written as a file without a name in the directory of its own
// (O_TMPFILE; else under a temporary name beside it), named and renamed to
// its name once complete, so that a run that fails or is cut short leaves
// any earlier file of that name as it was, and no temporary (a failure
// removes it; a run killed leaves one only without O_TMPFILE). A symbolic
// link, a device or a FIFO (/dev/stdout, /dev/null) is written through as it
// is. Text is gathered in a buffer and written in blocks; a write that fails
// is a JourneyError naming the output and why ("標準出力に書き込めません:
// 空き領域がありません").
#pragma once

#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "journey/streams.hpp"

namespace mizor::journey {

// What an errno value means, in Japanese where the program knows it.
std::string systemErrorText(int error);

// Standard input, output and error that are closed are opened on /dev/null
// the wrong way round (output read-only, input write-only), so that a file
// the program opens does not take their place and every use of them fails
// as a closed one would.
void reserveStandardDescriptors();

// Flushes `io.out`; when anything written to it was lost, says so on `io.err`
// and returns ExitJourneyError, else `status`. A command that failed already
// (status not ExitSuccess) said what went wrong and keeps its status.
int checkStandardOutput(const Streams& io, int status);

class Output {
 public:
  // Blocks of at least this size are written as they fill.
  static constexpr std::size_t BlockSize = 64 * 1024;

  // Standard output, written to `stream`.
  explicit Output(std::ostream& stream);
  // The file `path`; JourneyError when it cannot be opened.
  explicit Output(const std::string& path);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void write(std::string_view text) {
    char* end = room(text.size());
    std::memcpy(end, text.data(), text.size());
    advance(end + text.size());
  }
  // Room for `size` more bytes: where they go. advance() then marks how far
  // they were written.
  char* room(std::size_t size) {
    if (capacity_ - size_ < size) makeRoom(size);
    return data_.get() + size_;
  }
  void advance(char* end) {
    size_ = static_cast<std::size_t>(end - data_.get());
    if (size_ >= BlockSize) writeBuffer();
  }
  // Writes what is left and completes the output (a file renamed to its
  // name); JourneyError when that fails.
  void finish();

 private:
  void writeBuffer();
  void makeRoom(std::size_t size);
  // Gives the file without a name a temporary name beside its own.
  void nameTemporary();
  [[noreturn]] void fail(int error);

  std::ostream* stream_ = nullptr;  // standard output
  int fd_ = -1;                     // a file's temporary, without a name where the file system allows
  std::string path_;
  std::string temporary_;         // its name, once it has one
  bool direct_ = false;           // fd_ is the file itself, never replaced
  std::unique_ptr<char[]> data_;  // what is not written yet: size_ bytes
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace mizor::journey
