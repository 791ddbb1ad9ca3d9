// A table of UTF-8 cells laid out in columns for a terminal: each column as
// wide as its widest cell in display columns (a wide character takes two),
// columns two blanks apart, no blanks at the end of a row.
#pragma once

#include <string>
#include <vector>

namespace mizor::journey {

enum class Align { Left, Right };

class TextTable {
 public:
  explicit TextTable(std::vector<Align> aligns) : aligns_(std::move(aligns)) {}
  // A row of at most as many cells as there are columns.
  void add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  // Every row, each ending with a line end.
  std::string lines() const;

 private:
  std::vector<Align> aligns_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace mizor::journey
