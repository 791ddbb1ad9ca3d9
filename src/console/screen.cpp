/*
 * Keeps the character grid: places Shift-JIS text in cells, wraps and scrolls it, and reads rows
 * back. write handles simple runs in place and leaves the rest to nextRow and put, which work on
 * the member cursor. A double-byte code fills a Lead and a Trail cell side by side, and
 * overwriting one half blanks the other. Rows and columns count from 1 and are not checked here,
 * so callers must keep them in range.
 */
#include "console/screen.hpp"

#include <algorithm>

#include "text/sjis.hpp"

namespace mizor {

namespace {

Screen::Row blankRow() {
  Screen::Row row;
  row.fill(Cell{});
  return row;
}

}  // namespace

Screen::Screen(int rows) : grid_(rows, blankRow()) {}

int Screen::cursorRow() const {
  if (column_ == FullState && row_ < windowRows()) return row_ + 1;
  return row_;
}

int Screen::cursorColumn() const { return column_ == FullState ? 1 : column_; }

void Screen::write(std::string_view text) {
  // Held in locals: a cell's bytes may alias anything, so members and the
  // text's bounds would be read again after every store.
  const char* bytes = text.data();
  const std::size_t size = text.size();
  const std::uint8_t colour = colour_;
  Cell* cells = grid_[row_ - 1].data();
  int column = column_;
  for (std::size_t i = 0; i < size;) {
    // A run of single-byte codes over single-byte cells of this row: nothing
    // to wrap and no double-byte code to break.
    std::size_t room = column <= Columns ? static_cast<std::size_t>(Columns + 1 - column) : 0;
    // From column 79 there is room for 2, so the run ends with `column` at 81, the full state. In
    // that state room is 0 and the loop is skipped.
    for (std::size_t end = i + std::min(size - i, room); i < end; ++i, ++column) {
      auto byte = static_cast<std::uint8_t>(bytes[i]);
      Cell& cell = cells[column - 1];
      // Breaking off leaves `i` and `column` at the first code not yet written, where the cases
      // below take over.
      if (sjis::isLeadByte(byte) || cell.kind != Cell::Kind::Single) break;
      cell = Cell{byte, 0, colour, Cell::Kind::Single};
    }
    if (i == size) break;
    auto first = static_cast<std::uint8_t>(bytes[i]);
    // A double-byte code over two single-byte cells of this row.
    if (sjis::isLeadByte(first) && i + 1 < size && column < Columns && cells[column - 1].kind == Cell::Kind::Single &&
        cells[column].kind == Cell::Kind::Single) {
      auto second = static_cast<std::uint8_t>(bytes[i + 1]);
      cells[column - 1] = Cell{first, second, colour, Cell::Kind::Lead};
      cells[column] = Cell{first, second, colour, Cell::Kind::Trail};
      column += 2;
      i += 2;
      continue;
    }
    // nextRow and put use the member cursor, so the local column is stored before they run.
    column_ = column;
    std::size_t width = sjis::charLength(text, i);
    // A double-byte code at column 80 would end at 81 and moves to the next row, while a single
    // byte still fits. In the full state both move.
    if (column_ + static_cast<int>(width) - 1 > Columns) nextRow();
    if (width == 2) {
      auto second = static_cast<std::uint8_t>(bytes[i + 1]);
      put(column_, Cell{first, second, colour, Cell::Kind::Lead});
      put(column_ + 1, Cell{first, second, colour, Cell::Kind::Trail});
    } else {
      put(column_, Cell{first, 0, colour, Cell::Kind::Single});
    }
    // nextRow may have changed the row, so the pointer to its cells is taken again.
    cells = grid_[row_ - 1].data();
    column = column_ + static_cast<int>(width);
    i += width;
  }
  column_ = column;
}

// Writing over one half of a double-byte code blanks its other half.
void Screen::breakCharacterAt(int column) {
  Row& r = grid_[row_ - 1];
  Cell& target = r[column - 1];
  if (target.kind == Cell::Kind::Trail && column > 1) {
    r[column - 2] = Cell{' ', 0, r[column - 2].colour, Cell::Kind::Single};
  } else if (target.kind == Cell::Kind::Lead && column < Columns) {
    r[column] = Cell{' ', 0, r[column].colour, Cell::Kind::Single};
  }
}

void Screen::put(int column, const Cell& cell) {
  bool secondHalf = cell.kind == Cell::Kind::Trail;
  // Breaking at an old Trail would blank the cell before it, which is the Lead just written for
  // this same code.
  if (!secondHalf || grid_[row_ - 1][column - 1].kind != Cell::Kind::Trail) breakCharacterAt(column);
  grid_[row_ - 1][column - 1] = cell;
}

void Screen::lineEnd() { nextRow(); }

void Screen::nextRow() {
  column_ = 1;
  if (row_ < windowRows()) {
    ++row_;
    return;
  }
  // The listener must get the top row before the shift below overwrites it.
  if (listener_) listener_->rowLeaves(grid_[0]);
  ++scrolls_;
  // Only the text window moves: with 25 rows, rows 2 to 24 become 1 to 23, row 24 is blanked and
  // row 25 stays. The cursor remains on the last window row.
  for (int r = 0; r + 1 < windowRows(); ++r) grid_[r] = grid_[r + 1];
  grid_[windowRows() - 1].fill(Cell{});
}

void Screen::clear() {
  // Told before the blanking, while the old contents can still be read.
  if (listener_) listener_->windowCleared(*this);
  for (int r = 0; r < windowRows(); ++r) grid_[r].fill(Cell{});
  row_ = 1;
  column_ = 1;
}

void Screen::moveToColumn(int column) { column_ = column; }

void Screen::moveTo(int row, int column) {
  row_ = row;
  column_ = column;
}

std::string Screen::rowText(int row) const {
  std::string out;
  for (const Cell& c : grid_[row - 1]) {
    // The Lead cell supplies both bytes, so adding the Trail as well would repeat the code.
    if (c.kind == Cell::Kind::Trail) continue;
    out += static_cast<char>(c.byte);
    if (c.kind == Cell::Kind::Lead) out += static_cast<char>(c.trail);
  }
  return out;
}

bool Screen::rowIsBlank(int row) const {
  for (const Cell& c : grid_[row - 1]) {
    // Colour does not count: a blank in reverse video is still blank.
    if (!c.isBlank()) return false;
  }
  return true;
}

int Screen::lastNonBlankRow() const {
  for (int r = windowRows(); r >= 1; --r) {
    if (!rowIsBlank(r)) return r;
  }
  return 0;
}

}  // namespace mizor
