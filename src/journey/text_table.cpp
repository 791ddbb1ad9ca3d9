/*
 * Lays out the rows in two passes, since no cell can be padded until its column's widest cell is
 * known.
 */
#include "journey/text_table.hpp"

#include <algorithm>

#include "text/sjis.hpp"

namespace mizor::journey {

std::string TextTable::lines() const {
  std::vector<int> widths(aligns_.size(), 0);
  for (const auto& row : rows_) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], sjis::displayWidth(row[c]));
  }
  std::string out;
  for (const auto& row : rows_) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      std::string pad(static_cast<std::size_t>(widths[c] - sjis::displayWidth(row[c])), ' ');
      if (c > 0) line += "  ";
      line += aligns_[c] == Align::Right ? pad + row[c] : row[c] + pad;
    }
    // On a line of blanks only, find_last_not_of gives npos; adding 1 wraps to 0, so the whole
    // line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

}  // namespace mizor::journey
