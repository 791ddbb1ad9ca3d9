// RunTimeError: a run-time error with its number and its message (Shift-JIS),
// the message ending with the number in parentheses, such as "(ERR=53)".
// Every failure of the program is one of these, thrown as an exception and
// caught where the error trap stands (or, before the trap is armed, where the
// error report is printed).
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace mizor {

// Where an error arose, in the program's own terms: shown by the error report
// after " at address " as two groups of four hexadecimal digits.
struct ErrorSite {
  std::uint16_t module = 0;  // the layer: 1 console, 2 file input, 3 route, 4 fare, 5 split, 6 dialogue
  std::uint16_t step = 0;    // the operation within the layer
};

class RunTimeError : public std::exception {
 public:
  RunTimeError(int number, std::string message, ErrorSite site = {});

  int number() const { return number_; }
  // The message as the console shows it, Shift-JIS bytes.
  const std::string& message() const { return message_; }
  ErrorSite site() const { return site_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  int number_;
  std::string message_;
  ErrorSite site_;
  std::string description_;
};

// One factory per error number; `site` tells the error report where it arose.
RunTimeError argumentError(ErrorSite site = {});         // 5
RunTimeError overflowError(ErrorSite site = {});         // 6
RunTimeError outOfMemoryError(ErrorSite site = {});      // 7
RunTimeError badFileNumberError(ErrorSite site = {});    // 52
RunTimeError fileNotFoundError(ErrorSite site = {});     // 53
RunTimeError fileAlreadyOpenError(ErrorSite site = {});  // 55
RunTimeError readFailureError(ErrorSite site = {});      // 57
RunTimeError endOfFileError(ErrorSite site = {});        // 62
RunTimeError badFileNameError(ErrorSite site = {});      // 64
RunTimeError pathNotFoundError(ErrorSite site = {});     // 76
// 9: a file of more records than its table holds, naming the file
// (Shift-JIS) and the table's capacity.
RunTimeError tableFullError(const std::string& fileName, int capacity, ErrorSite site = {});

// Throws RunTimeError 6 at `site`; kept out of line, off the path of the checks.
[[noreturn, gnu::cold]] void throwOverflow(ErrorSite site);

// A 16-bit signed value, or RunTimeError 6 when `value` lies outside -32768..32767.
inline std::int16_t checkedInt16(long long value, ErrorSite site = {}) {
  if (value < -32768 || value > 32767) [[unlikely]]
    throwOverflow(site);
  return static_cast<std::int16_t>(value);
}

// A single-precision result, or RunTimeError 6 when it is too large (infinite or NaN).
float checkedReal(float value, ErrorSite site = {});

}  // namespace mizor
