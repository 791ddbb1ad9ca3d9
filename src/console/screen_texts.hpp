// The title row that every screen of the program shows. (The rule row is
// sjis::ruleLine.)
#pragma once

#include <string>

#include "console/sjis.hpp"

namespace mizor {

// The title row: 22 blanks, the title, 21 blanks (80 columns).
inline const std::string& titleLine() {
  static const std::string line = sjis::literal(
      "                      最低分割運賃計算プログラム MIZOR v1.0                     ");
  return line;
}

}  // namespace mizor
