// The typed answers that mean "no": "N" or "n", half-width or full-width.
#pragma once

#include <string_view>

namespace mizor {

inline bool isNoAnswer(std::string_view answer) {
  return answer == "N" || answer == "n" || answer == "\x82\x6d" /* Ｎ */ || answer == "\x82\x8e" /* ｎ */;
}

}  // namespace mizor
