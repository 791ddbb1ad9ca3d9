// Turns the screen grid into the bytes that bring a terminal up to date. Pure:
// a grid in, bytes out; the caller sends each frame with one write().
//
// Control sequences sent (ANSI/VT100, as every terminal of today reads them):
//   ESC [ 0 m              reset attributes: the terminal's default colours
//                          (foreground 39, background 49)
//   ESC [ 0 [;3n] [;7] [;5] m  colour: foreground n (none for the normal
//                          colour 7, nor for any colour when colours are off),
//                          reverse video, blinking
//   ESC [ H  ESC [ 2 J     cursor home, clear the terminal (a full redraw)
//   ESC [ r ; c H          cursor to row r, column c
//   ESC [ c G              cursor to column c of its row
//   ESC [ ? 25 l / h       hide the cursor while a frame draws / show it again
//
// Only cells that differ from the last frame are sent (a row the terminal
// already shows is passed over with one comparison), and a colour change
// only where the attribute differs from the cell drawn before. Every glyph is
// UTF-8 by the CP932 display mapping, so no data byte below 0x20 (or 0x7F)
// ever reaches the terminal. A double-byte cell always takes two columns: a
// glyph the terminal shows one column wide is followed by a blank, and the
// next cell drawn is positioned explicitly. The grid's bottom row (outside
// the text window) is never drawn.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"
#include "text/sjis.hpp"

namespace mizor {

class Renderer {
 public:
  // Without colours (NO_COLOR) every colour is drawn in the terminal's
  // default colours; reverse video and blinking stay.
  explicit Renderer(bool colours = true) : colours_(colours) {}

  // The bytes that change the terminal from the last frame to `screen`, the
  // terminal cursor left at the screen's cursorRow/cursorColumn; empty when
  // nothing changed. The first frame, and the first after invalidate(),
  // clears the terminal and draws every cell that is not a plain blank.
  std::string frame(const Screen& screen);

  // The terminal no longer shows the last frame (a resume, a resize).
  void invalidate();

  // The row where the terminal cursor goes when the program hands the
  // terminal back, so that what follows does not overwrite the screen: one
  // below the last non-blank row of the window (1 when it is blank).
  static int rowBelowText(const Screen& screen);

  // The SGR sequence of a colour number 0..31.
  static std::string colourSequence(std::uint8_t colour, bool colours = true);

 private:
  // The UTF-8 bytes of a cell's glyph; size 0 until it is made.
  struct Glyph {
    char bytes[7] = {};
    std::uint8_t size = 0;
  };
  struct RowBytes;

  void drawRow(const Screen& screen, int row, std::string& out);
  int drawCell(const Screen::Row& row, int rowNumber, int column, RowBytes& out);
  void moveTo(int row, int column, RowBytes& out);
  void setColour(std::uint8_t colour, RowBytes& out);
  static void addColourSequence(std::uint8_t colour, bool colours, RowBytes& out);
  const Glyph& glyphOf(const Screen::Row& row, int column, int width);
  const Glyph& doubleGlyph(std::uint8_t lead, std::uint8_t trail);
  static Glyph glyphFrom(std::string_view utf8);

  bool colours_;
  sjis::Cp932 table_;
  // The glyphs drawn so far: single-byte codes, and double-byte ones by lead
  // byte then trail byte.
  std::array<Glyph, 256> singles_{};
  std::array<std::unique_ptr<std::array<Glyph, 256>>, 256> doubles_{};
  std::vector<Screen::Row> shown_;  // what the terminal shows, window rows only
  bool valid_ = false;
  int colour_ = -1;  // the attribute the terminal has set; -1 unknown
  int row_ = 0;      // where the terminal cursor stands; 0 unknown
  int column_ = 0;
  int cursorRow_ = 0;  // where the last frame left the visible cursor
  int cursorColumn_ = 0;
};

}  // namespace mizor
