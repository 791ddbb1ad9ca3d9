// The streams a command reads and writes, and the exit statuses of a
// command: 0 success; 1 a journey or data error (in a batch: any row);
// 2 a usage error.
#pragma once

#include <iosfwd>

namespace mizor::journey {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitJourneyError = 1;
inline constexpr int ExitUsageError = 2;

struct Streams {
  std::istream& in;  // a batch read from "-"
  std::ostream& out;
  std::ostream& err;
};

}  // namespace mizor::journey
