#include "terminal/renderer.hpp"

namespace mizor {

namespace {

constexpr int Columns = Screen::Columns;

std::string cursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// The columns a terminal gives a UTF-8 glyph.
int displayColumns(std::string_view utf8) {
  sjis::Utf8Decoder decoder;
  int columns = 0;
  for (char c : utf8) {
    if (auto cp = decoder.feed(static_cast<std::uint8_t>(c))) columns += sjis::isWideCodePoint(*cp) ? 2 : 1;
  }
  return columns;
}

// The columns a cell takes with the cell after it: 2 for a double-byte code
// whose continuation follows, else 1.
int unitWidth(const Screen::Row& row, int column) {
  bool pair = row[column - 1].kind == Cell::Kind::Lead && column < Columns &&
              row[column].kind == Cell::Kind::Trail;
  return pair ? 2 : 1;
}

Screen::Row blankRow() {
  Screen::Row row;
  row.fill(Cell{});
  return row;
}

}  // namespace

std::string Renderer::frame(const Screen& screen) {
  std::string body;
  if (!valid_ || shown_.size() != static_cast<std::size_t>(screen.windowRows())) {
    body = "\x1b[0m\x1b[H\x1b[2J";
    shown_.assign(screen.windowRows(), blankRow());
    valid_ = true;
    colour_ = -1;
    row_ = column_ = 1;
    cursorRow_ = cursorColumn_ = 0;
  }
  for (int r = 1; r <= screen.windowRows(); ++r) drawRow(screen, r, body);

  int wantRow = screen.cursorRow();
  int wantColumn = screen.cursorColumn();
  if (body.empty() && wantRow == cursorRow_ && wantColumn == cursorColumn_) return {};
  std::string out;
  if (!body.empty()) out = "\x1b[?25l" + body;
  moveTo(wantRow, wantColumn, out);
  if (!body.empty()) out += "\x1b[?25h";
  cursorRow_ = wantRow;
  cursorColumn_ = wantColumn;
  return out;
}

void Renderer::invalidate() { valid_ = false; }

int Renderer::rowBelowText(const Screen& screen) { return screen.lastNonBlankRow() + 1; }

std::string Renderer::colourSequence(std::uint8_t colour) {
  static const char* const foreground[8] = {"30", "34", "32", "36", "31", "35", "33", "37"};
  std::string out = "\x1b[0;";
  out += foreground[colour % 8];
  if (colour & 8) out += ";7";
  if (colour & 16) out += ";5";
  return out + "m";
}

void Renderer::drawRow(const Screen& screen, int row, std::string& out) {
  const Screen::Row& cells = screen.row(row);
  for (int column = 1; column <= Columns;) column += drawCell(cells, row, column, out);
}

// Draws the cell at `column` (with its continuation) when it differs from
// what the terminal shows; returns the columns it covers.
int Renderer::drawCell(const Screen::Row& cells, int row, int column, std::string& out) {
  Screen::Row& shown = shown_[row - 1];
  int width = unitWidth(cells, column);
  bool same = unitWidth(shown, column) == width && cells[column - 1] == shown[column - 1] &&
              (width == 1 || cells[column] == shown[column]);
  if (same) return width;

  moveTo(row, column, out);
  setColour(cells[column - 1].colour, out);
  out += glyphOf(cells, column, width);
  shown[column - 1] = cells[column - 1];
  if (width == 2) shown[column] = cells[column];
  // After a double-byte cell the terminal's idea of the column is not
  // trusted; after column 80 the terminal waits to wrap.
  bool known = width == 1 && column < Columns;
  column_ = known ? column + 1 : 0;
  return width;
}

std::string Renderer::glyphOf(const Screen::Row& cells, int column, int width) {
  const Cell& cell = cells[column - 1];
  if (width == 2) {
    std::string glyph = table_.displayDouble(cell.byte, cell.trail);
    if (displayColumns(glyph) < 2) glyph += ' ';
    return glyph;
  }
  if (cell.kind == Cell::Kind::Trail) return " ";  // a continuation without its first half
  return table_.displaySingle(cell.byte);
}

void Renderer::moveTo(int row, int column, std::string& out) {
  if (row == row_ && column == column_) return;
  if (row == row_) {
    out += "\x1b[" + std::to_string(column) + "G";
  } else {
    out += cursorTo(row, column);
  }
  row_ = row;
  column_ = column;
}

void Renderer::setColour(std::uint8_t colour, std::string& out) {
  if (colour == colour_) return;
  out += colourSequence(colour);
  colour_ = colour;
}

}  // namespace mizor
