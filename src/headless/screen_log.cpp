/*
 * Turns screen rows into text gathered in one pending string, which scrolled-off rows, cleared
 * windows and the program's end feed and take() empties.
 */
#include "headless/screen_log.hpp"

namespace mizor {

void ScreenLog::rowLeaves(const Screen::Row& row) {
  int last = Screen::Columns;
  while (last > 0 && row[last - 1].isBlank()) --last;
  for (int c = 0; c < last; ++c) {
    const Cell& cell = row[c];
    // The Lead cell carries both bytes of a double-byte character and writes it alone; cells of
    // other kinds add nothing.
    if (cell.kind == Cell::Kind::Lead) {
      pending_ += cp932_.displayDouble(cell.byte, cell.trail);
    } else if (cell.kind == Cell::Kind::Single) {
      pending_ += cp932_.displaySingle(cell.byte);
    }
  }
  pending_ += '\n';
}

void ScreenLog::writeRows(const Screen& screen) {
  int last = screen.lastNonBlankRow();
  for (int r = 1; r <= last; ++r) rowLeaves(screen.row(r));
}

void ScreenLog::windowCleared(const Screen& screen) {
  if (screen.lastNonBlankRow() == 0) return;
  writeRows(screen);
  pending_ += "\f\n";
}

void ScreenLog::programEnds(const Screen& screen) { writeRows(screen); }

std::string ScreenLog::take() {
  std::string out;
  out.swap(pending_);
  return out;
}

}  // namespace mizor
