// The outputs of a command, every write checked: standard output, or a file
// written under a temporary name beside its own and renamed to it once
// complete, so that a run that fails or is cut short leaves any earlier file
// of that name as it was (a failure removes the temporary). Text is gathered
// in a buffer and written in blocks; a write that fails is a JourneyError
// naming the output and why ("標準出力に書き込めません: 空き領域がありません").
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/command_line.hpp"

namespace mizor::cli {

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
  // The file `path`; JourneyError when its temporary cannot be made.
  explicit Output(const std::string& path);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Where a row is appended; rowDone() after each.
  std::string& buffer() { return buffer_; }
  void rowDone() {
    if (buffer_.size() >= BlockSize) writeBuffer();
  }
  void write(std::string_view text) {
    buffer_ += text;
    rowDone();
  }
  // Writes what is left and completes the output (a file renamed to its
  // name); JourneyError when that fails.
  void finish();

 private:
  void writeBuffer();
  [[noreturn]] void fail(int error);

  std::ostream* stream_ = nullptr;  // standard output
  int fd_ = -1;                     // a file's temporary
  std::string path_;       // the file replaced (where a symbolic link leads)
  std::string shownPath_;  // as given
  std::string temporary_;
  std::string buffer_;
};

}  // namespace mizor::cli
