// Rows and prompts that the program's screens share. (The rule row is
// sjis::ruleLine.)
#pragma once

#include <string>

#include "text/sjis.hpp"

namespace mizor {

// The title row: 22 blanks, the title, 21 blanks (80 columns).
inline const std::string& titleLine() {
  static const std::string line = sjis::literal(
      "                      最低分割運賃計算プログラム MIZOR v1.0                     ");
  return line;
}

// The two station prompts of a question screen; each carries its own
// question mark.
inline const std::string& departurePrompt() {
  static const std::string prompt = sjis::literal("発駅 ?  ");
  return prompt;
}

inline const std::string& arrivalPrompt() {
  static const std::string prompt = sjis::literal("着駅 ?  ");
  return prompt;
}

}  // namespace mizor
