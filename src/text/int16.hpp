// Signed 16-bit arithmetic as the program's integers do it: a result outside
// -32768..32767 is RunTimeError 6, never a wrapped value.
#pragma once

#include <cstdint>

#include "text/run_time_error.hpp"

namespace mizor::int16 {

inline std::int16_t add(int a, int b, ErrorSite site = {}) { return checkedInt16(a + b, site); }
inline std::int16_t sub(int a, int b, ErrorSite site = {}) { return checkedInt16(a - b, site); }
inline std::int16_t abs(int a, ErrorSite site = {}) { return checkedInt16(a < 0 ? -a : a, site); }
// |a - b|, each step checked: the difference, then its magnitude (which
// fails for -32768 alone), as one test since both fail at `site`.
inline std::int16_t distance(int a, int b, ErrorSite site = {}) {
  long long difference = static_cast<long long>(a) - b;
  if (difference < -32767 || difference > 32767) [[unlikely]]
    throwOverflow(site);
  return static_cast<std::int16_t>(difference < 0 ? -difference : difference);
}
// The same at a site known where it is written: the checked path then holds
// no site until it fails.
template <ErrorSite Site>
inline std::int16_t distance(int a, int b) {
  long long difference = static_cast<long long>(a) - b;
  if (difference < -32767 || difference > 32767) [[unlikely]]
    throwOverflow(Site);
  return static_cast<std::int16_t>(difference < 0 ? -difference : difference);
}

// distance(a, b) taken once for many uses: each use yields it or, when it
// does not fit, fails at the use's own site, as measuring it there would.
class MeasuredDistance {
 public:
  MeasuredDistance(long long a, long long b) : fits_(a - b >= -32767 && a - b <= 32767) {
    if (fits_) value_ = static_cast<std::int16_t>(a < b ? b - a : a - b);
  }
  std::int16_t at(ErrorSite site) const {
    if (!fits_) [[unlikely]]
      throwOverflow(site);
    return value_;
  }

 private:
  bool fits_;
  std::int16_t value_ = 0;
};

}  // namespace mizor::int16
