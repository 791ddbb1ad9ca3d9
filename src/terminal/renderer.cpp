#include "terminal/renderer.hpp"

#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "console/colours.hpp"

namespace mizor {

namespace {

constexpr int Columns = Screen::Columns;

// Rows are compared as bytes: a cell is its four bytes and nothing else.
static_assert(std::has_unique_object_representations_v<Cell> && sizeof(Screen::Row) == 4 * Columns);

constexpr Screen::Row plainBlankRow{};

bool sameCells(const Screen::Row& a, const Screen::Row& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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
  bool pair = row[column - 1].kind == Cell::Kind::Lead && column < Columns && row[column].kind == Cell::Kind::Trail;
  return pair ? 2 : 1;
}

}  // namespace

// The bytes of one row's changes, gathered before they join the frame: the
// most a cell can add is a cursor move, a colour change and a glyph.
struct Renderer::RowBytes {
  static constexpr std::size_t CellMost = sizeof "\x1b[999;99H" + sizeof "\x1b[0;37;7;5m" + sizeof Glyph::bytes;
  static_assert(sizeof(Glyph) == 8);
  char bytes[Columns * CellMost + sizeof(Glyph)];
  char* end = bytes;

  void add(char c) { *end++ = c; }
  void add(std::string_view text) {
    std::memcpy(end, text.data(), text.size());
    end += text.size();
  }
  // All eight bytes of the glyph are copied (the buffer has the room), the
  // end moves on by its size.
  void add(const Glyph& glyph) {
    std::memcpy(end, &glyph, sizeof glyph);
    end += glyph.size;
  }
  void addNumber(int n) {
    if (n >= 10) addNumber(n / 10);
    add(static_cast<char>('0' + n % 10));
  }
};

std::string Renderer::frame(const Screen& screen) {
  std::string body;
  if (!valid_ || shown_.size() != static_cast<std::size_t>(screen.windowRows())) {
    body = "\x1b[0m\x1b[H\x1b[2J";
    shown_.assign(screen.windowRows(), plainBlankRow);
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
  out.reserve(body.size() + 32);
  if (!body.empty()) out.append("\x1b[?25l").append(body);
  RowBytes move;
  moveTo(wantRow, wantColumn, move);
  out.append(move.bytes, move.end);
  if (!body.empty()) out += "\x1b[?25h";
  cursorRow_ = wantRow;
  cursorColumn_ = wantColumn;
  return out;
}

void Renderer::invalidate() { valid_ = false; }

// Screen::lastNonBlankRow() + 1, with a row of plain blanks told at a glance.
int Renderer::rowBelowText(const Screen& screen) {
  for (int r = screen.windowRows(); r >= 1; --r) {
    if (!sameCells(screen.row(r), plainBlankRow) && !screen.rowIsBlank(r)) return r + 1;
  }
  return 1;
}

std::string Renderer::colourSequence(std::uint8_t colour, bool colours) {
  RowBytes out;
  addColourSequence(colour, colours, out);
  return std::string(out.bytes, out.end);
}

// The normal colour 7 is the terminal's default, left as the reset sets it.
void Renderer::addColourSequence(std::uint8_t colour, bool colours, RowBytes& out) {
  static constexpr char foreground[8] = {'0', '4', '2', '6', '1', '5', '3', 0};
  out.add("\x1b[0");
  if (colours && foreground[colour % 8] != 0) {
    out.add(";3");
    out.add(foreground[colour % 8]);
  }
  if (colour & 8) out.add(";7");
  if (colour & 16) out.add(";5");
  out.add('m');
}

// A row the terminal already shows is passed over whole.
void Renderer::drawRow(const Screen& screen, int row, std::string& out) {
  const Screen::Row& cells = screen.row(row);
  if (sameCells(cells, shown_[row - 1])) return;
  RowBytes bytes;
  for (int column = 1; column <= Columns;) column += drawCell(cells, row, column, bytes);
  out.append(bytes.bytes, bytes.end);
}

// Draws the cell at `column` (with its continuation) when it differs from
// what the terminal shows; returns the columns it covers.
int Renderer::drawCell(const Screen::Row& cells, int row, int column, RowBytes& out) {
  Screen::Row& shown = shown_[row - 1];
  // Equal cells with equal continuations (or none) are the same unit.
  if (cells[column - 1] == shown[column - 1] &&
      (cells[column - 1].kind != Cell::Kind::Lead || (column < Columns && cells[column] == shown[column]))) {
    return unitWidth(cells, column);
  }
  int width = unitWidth(cells, column);
  bool same = unitWidth(shown, column) == width && cells[column - 1] == shown[column - 1] &&
              (width == 1 || cells[column] == shown[column]);
  if (same) return width;

  moveTo(row, column, out);
  setColour(cells[column - 1].colour, out);
  out.add(glyphOf(cells, column, width));
  shown[column - 1] = cells[column - 1];
  if (width == 2) shown[column] = cells[column];
  // After a double-byte cell the terminal's idea of the column is not
  // trusted; after column 80 the terminal waits to wrap.
  bool known = width == 1 && column < Columns;
  column_ = known ? column + 1 : 0;
  return width;
}

const Renderer::Glyph& Renderer::glyphOf(const Screen::Row& cells, int column, int width) {
  static constexpr Glyph blank{{' '}, 1};
  const Cell& cell = cells[column - 1];
  if (width == 2) return doubleGlyph(cell.byte, cell.trail);
  if (cell.kind == Cell::Kind::Trail) return blank;  // a continuation without its first half
  Glyph& single = singles_[cell.byte];
  if (single.size == 0) single = glyphFrom(table_.displaySingle(cell.byte));
  return single;
}

// The glyph of a double-byte code, two columns wide, made the first time the
// code is drawn.
const Renderer::Glyph& Renderer::doubleGlyph(std::uint8_t lead, std::uint8_t trail) {
  auto& trails = doubles_[lead];
  if (!trails) trails = std::make_unique<std::array<Glyph, 256>>();
  Glyph& glyph = (*trails)[trail];
  if (glyph.size == 0) {
    std::string text = table_.displayDouble(lead, trail);
    if (displayColumns(text) < 2) text += ' ';
    glyph = glyphFrom(text);
  }
  return glyph;
}

Renderer::Glyph Renderer::glyphFrom(std::string_view utf8) {
  Glyph glyph;
  if (utf8.empty() || utf8.size() > sizeof glyph.bytes) throw std::logic_error("glyph of unexpected length");
  std::memcpy(glyph.bytes, utf8.data(), utf8.size());
  glyph.size = static_cast<std::uint8_t>(utf8.size());
  return glyph;
}

void Renderer::moveTo(int row, int column, RowBytes& out) {
  if (row == row_ && column == column_) return;
  out.add("\x1b[");
  if (row != row_) {
    out.addNumber(row);
    out.add(';');
    out.addNumber(column);
    out.add('H');
  } else {
    out.addNumber(column);
    out.add('G');
  }
  row_ = row;
  column_ = column;
}

// Without colours, cells that differ in colour alone look the same: they are
// drawn as the normal colour with their reverse video and blinking.
void Renderer::setColour(std::uint8_t colour, RowBytes& out) {
  if (!colours_) colour = static_cast<std::uint8_t>((colour & 24) | colour::Normal);
  if (colour == colour_) return;
  addColourSequence(colour, colours_, out);
  colour_ = colour;
}

}  // namespace mizor
