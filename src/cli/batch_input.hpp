// The rows of a batch file read as CSV (RFC 4180): fields separated by
// commas, a field in double quotes may hold commas, line ends and doubled
// double quotes; blanks (space, TAB, CR) around a field are dropped; a row
// ends at an LF outside quotes (a CR that ends a line without one is refused).
// Rows are numbered as a spreadsheet numbers them, a line end inside quotes
// staying in its row. Blank rows and rows beginning with # are
// skipped, and a byte order mark at the start. The input is read in blocks
// and one row is held at a time, at most MaxRowBytes long.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "cli/journey_names.hpp"

namespace mizor::cli {

inline constexpr std::size_t MaxRowBytes = 64 * 1024;

// Where the bytes of a batch come from.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // Up to `size` bytes into `buffer`; 0 at the end. Throws JourneyError
  // naming the input when it cannot be read.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// The open descriptor `fd`, named `name` in messages ("標準入力",
// "バッチファイル journeys.csv "), closed with the input when `owned`.
std::unique_ptr<ByteInput> descriptorInput(int fd, std::string name, bool owned);
// A stream (tests, and standard input when it is not the process's own).
std::unique_ptr<ByteInput> streamInput(std::istream& stream, std::string name);
// The bytes of `cp932` (Shift-JIS as Windows writes it, a spreadsheet's CSV)
// as UTF-8, converted by iconv; a byte that is not CP932 becomes U+FFFD.
std::unique_ptr<ByteInput> cp932Input(std::unique_ptr<ByteInput> cp932);

struct BatchRecord {
  std::int64_t row = 0;             // counted from 1, blank and skipped rows too
  std::vector<std::string> fields;  // at least one
};

class BatchRecords {
 public:
  // `firstRow`: the number of the input's first row.
  explicit BatchRecords(ByteInput& input, std::int64_t firstRow = 1);

  // The next row that is not skipped; false at the end. Throws JourneyError
  // for an input that cannot be read, a row longer than MaxRowBytes, a
  // quote left open at the end and a line end of CR alone, each naming the row.
  bool next(BatchRecord& record);

 private:
  int peek();
  int take();
  bool fill();
  int takeBlank(std::int64_t row);
  void skipLine();
  std::string field(BatchRecord& record);
  void countByte(std::int64_t row);

  ByteInput& input_;
  std::vector<char> block_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool started_ = false;
  std::int64_t line_;
  std::size_t rowBytes_ = 0;
};

}  // namespace mizor::cli
