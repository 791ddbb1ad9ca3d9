// Helpers of the fuzz targets: a scratch directory for the files a target
// generates, and the report of a broken expectation.
#pragma once

#include <string>
#include <string_view>

namespace mizor::fuzz {

// A directory made once per process, removed at its end.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file (name in UTF-8) with exactly these bytes.
  void write(const std::string& name, std::string_view bytes) const;
  // Removes every file in the directory.
  void clear() const;
  // Every file's name and content, in name order.
  std::string snapshot() const;

 private:
  std::string path_;
};

// The process's scratch directory.
const ScratchDirectory& scratch();

// A file descriptor open for reading at the start of a temporary file that
// holds `bytes` (already unlinked).
int temporaryFileWith(std::string_view bytes);

// The whole content of an open file, read from its start.
std::string contentOf(int fd);

// Prints what was expected and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& what);

}  // namespace mizor::fuzz
