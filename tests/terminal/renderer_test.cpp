#include "terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/colours.hpp"
#include "support/seeded_random.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;

// A terminal of 80 columns that understands what the renderer sends, and
// records every fault a real terminal would show: a control byte in the
// text, a wrap to the next row, an unknown sequence.
class VirtualTerminal {
 public:
  struct Cell {
    std::string glyph = " ";
    std::string attribute;  // the SGR parameters in force when drawn
  };

  explicit VirtualTerminal(int rows = 25) : cells_(rows, std::vector<Cell>(80)) {}

  void apply(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }

  // The glyphs of a row; a wide glyph's second column adds nothing.
  std::string row(int r) const {
    std::string out;
    for (const Cell& c : cells_[r - 1]) out += c.glyph;
    return out;
  }
  // What a cell looks like: a blank without reverse video looks the same in
  // every colour.
  std::string look(int r, int c) const {
    const Cell& cell = cells_[r - 1][c - 1];
    bool reverse = cell.attribute.find(";7") != std::string::npos;
    return cell.glyph + "|" + (cell.glyph == " " && !reverse ? "" : cell.attribute);
  }
  const std::string& attribute(int r, int c) const { return cells_[r - 1][c - 1].attribute; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::size_t step(std::string_view bytes, std::size_t i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B) return sequence(bytes, i);
    if (b < 0x20 || b == 0x7F) {
      faults_.push_back("control byte " + std::to_string(b));
      return i + 1;
    }
    std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    std::string glyph(bytes.substr(i, length));
    sjis::Utf8Decoder decoder;
    char32_t cp = 0;
    for (char c : glyph) {
      if (auto v = decoder.feed(static_cast<std::uint8_t>(c))) cp = *v;
    }
    put(glyph, sjis::isWideCodePoint(cp) ? 2 : 1);
    return i + length;
  }

  void put(const std::string& glyph, int width) {
    if (column_ + width - 1 > 80) {
      faults_.push_back("wrapped at row " + std::to_string(row_));
      return;
    }
    cells_[row_ - 1][column_ - 1] = Cell{glyph, attribute_};
    if (width == 2) cells_[row_ - 1][column_] = Cell{"", attribute_};
    column_ += width;
  }

  std::size_t sequence(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      faults_.push_back("bare ESC");
      return i + 1;
    }
    std::size_t end = i + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
    std::string params(bytes.substr(i + 2, end - i - 2));
    char final = end < bytes.size() ? bytes[end] : '?';
    control(params, final);
    return end + 1;
  }

  void control(const std::string& params, char final) {
    std::size_t semicolon = params.find(';');
    int first = params.empty() || params[0] == '?' ? 1 : std::stoi(params);
    switch (final) {
      case 'H':
        row_ = first;
        column_ = semicolon == std::string::npos ? 1 : std::stoi(params.substr(semicolon + 1));
        return;
      case 'G':
        column_ = first;
        return;
      case 'J':
        for (auto& r : cells_) r.assign(80, Cell{});
        return;
      case 'm':
        attribute_ = params == "0" ? "" : params;
        return;
      case 'h':
      case 'l':
        if (params == "?25") return;
        break;
    }
    faults_.push_back("unknown sequence " + params + final);
  }

  std::vector<std::vector<Cell>> cells_;
  int row_ = 1;
  int column_ = 1;
  std::string attribute_;
  std::vector<std::string> faults_;
};

// Every cell of two terminals looks the same.
void expectSameLook(const VirtualTerminal& a, const VirtualTerminal& b, int rows) {
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(a.look(r, c), b.look(r, c)) << "row " << r << " column " << c;
  }
}

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The normal colour 7 is the terminal's own default colours (the reset);
// without colours only reverse video and blinking are left.
TEST(Renderer, ColourNumbersGiveForegroundReverseAndBlinking) {
  struct Case {
    int colour;
    const char* coloured;
    const char* plain;
  };
  const Case cases[] = {
      {0, "\x1b[0;30m", "\x1b[0m"},       {1, "\x1b[0;34m", "\x1b[0m"},
      {2, "\x1b[0;32m", "\x1b[0m"},       {3, "\x1b[0;36m", "\x1b[0m"},
      {4, "\x1b[0;31m", "\x1b[0m"},       {5, "\x1b[0;35m", "\x1b[0m"},
      {6, "\x1b[0;33m", "\x1b[0m"},       {7, "\x1b[0m", "\x1b[0m"},
      {14, "\x1b[0;33;7m", "\x1b[0;7m"},  {15, "\x1b[0;7m", "\x1b[0;7m"},
      {19, "\x1b[0;36;5m", "\x1b[0;5m"},  {23, "\x1b[0;5m", "\x1b[0;5m"},
      {31, "\x1b[0;7;5m", "\x1b[0;7;5m"}, {28, "\x1b[0;31;7;5m", "\x1b[0;7;5m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Renderer::colourSequence(static_cast<std::uint8_t>(c.colour)), c.coloured) << c.colour;
    EXPECT_EQ(Renderer::colourSequence(static_cast<std::uint8_t>(c.colour), false), c.plain) << c.colour;
  }
}

TEST(Colours, NoColorAsksForNoneWhenSetAndNotEmpty) {
  EXPECT_TRUE(colour::wanted(nullptr));
  EXPECT_TRUE(colour::wanted(""));
  EXPECT_FALSE(colour::wanted("1"));
  EXPECT_FALSE(colour::wanted("0"));
}

TEST(Renderer, FirstFrameClearsAndSendsOneColourChangeARun) {
  Screen screen(25);
  screen.write("AB");
  screen.setColour(15);
  screen.write("CD");
  screen.setColour(7);
  screen.write("E");
  Renderer renderer;
  std::string frame = renderer.frame(screen);
  EXPECT_EQ(frame,
            "\x1b[?25l\x1b[0m\x1b[H\x1b[2J"
            "\x1b[0mAB\x1b[0;7mCD\x1b[0mE"
            "\x1b[?25h");
}

// Without colours a red run and a yellow reversed one are drawn in the
// default colours, the reversed one still reversed.
TEST(Renderer, WithoutColoursOnlyReverseAndBlinkingAreSent) {
  Screen screen(25);
  screen.setColour(4);
  screen.write("AB");
  screen.setColour(14);
  screen.write("CD");
  Renderer renderer(false);
  EXPECT_EQ(renderer.frame(screen),
            "\x1b[?25l\x1b[0m\x1b[H\x1b[2J"
            "\x1b[0mAB\x1b[0;7mCD"
            "\x1b[?25h");
}

TEST(Renderer, SendsOnlyTheCellsThatChanged) {
  Screen screen(25);
  screen.write("hello");
  Renderer renderer;
  renderer.frame(screen);

  EXPECT_EQ(renderer.frame(screen), "");  // nothing changed

  screen.moveTo(3, 10);
  screen.write("X");
  EXPECT_EQ(renderer.frame(screen), "\x1b[?25l\x1b[3;10HX\x1b[?25h");

  screen.moveTo(1, 2);
  screen.setColour(4);
  screen.write("E");
  EXPECT_EQ(renderer.frame(screen), "\x1b[?25l\x1b[1;2H\x1b[0;31mE\x1b[?25h");

  screen.moveTo(5, 1);  // only the cursor moves
  EXPECT_EQ(renderer.frame(screen), "\x1b[5;1H");
}

TEST(Renderer, DoubleByteCellAlwaysTakesTwoColumns) {
  Screen screen(25);
  screen.write(sj("…a"));  // a glyph terminals show one column wide
  screen.lineEnd();
  screen.write(sj("あa"));  // a wide glyph
  Renderer renderer;
  std::string frame = renderer.frame(screen);
  EXPECT_NE(frame.find("\u2026 \x1b[3Ga"), std::string::npos);
  EXPECT_NE(frame.find("\u3042\x1b[3Ga"), std::string::npos);

  VirtualTerminal terminal;
  terminal.apply(frame);
  EXPECT_TRUE(terminal.faults().empty());
  EXPECT_EQ(trimmed(terminal.row(1)), "\u2026 a");
  EXPECT_EQ(trimmed(terminal.row(2)), "\u3042a");
}

TEST(Renderer, RuleCodeShowsAsTwoLineDrawingCharacters) {
  Screen screen(25);
  screen.write(sjis::ruleLine());
  Renderer renderer;
  VirtualTerminal terminal;
  terminal.apply(renderer.frame(screen));
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "\u2500";
  EXPECT_EQ(terminal.row(1), rule);
  EXPECT_TRUE(terminal.faults().empty());  // no wrap: exactly 80 columns
  EXPECT_EQ(terminal.cursorRow(), 2);
  EXPECT_EQ(terminal.cursorColumn(), 1);
}

TEST(Renderer, ControlBytesShowAsReplacementAndAreNeverSent) {
  Screen screen(25);
  screen.write(std::string("\x01\x09\x1b\x7f\x80\xA0\xFD", 7) + "A");
  screen.write("\x85\x40");  // a double-byte code CP932 does not map
  screen.write("\x82");      // a lead byte at the very end of a text
  Renderer renderer;
  std::string frame = renderer.frame(screen);
  VirtualTerminal terminal;
  terminal.apply(frame);
  EXPECT_TRUE(terminal.faults().empty()) << terminal.faults().front();
  EXPECT_EQ(trimmed(terminal.row(1)), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDA\u3013\uFFFD");
  for (char c : frame) {
    auto b = static_cast<unsigned char>(c);
    EXPECT_TRUE((b >= 0x20 && b != 0x7F) || b == 0x1B) << "byte " << int(b);
  }
}

TEST(Renderer, BottomRowIsNeverDrawn) {
  Screen screen(20);
  screen.write("window");
  screen.moveTo(20, 1);  // outside the text window
  screen.write("Z");
  screen.moveTo(19, 1);
  Renderer renderer;
  std::string frame = renderer.frame(screen);
  EXPECT_EQ(frame.find('Z'), std::string::npos);
  EXPECT_EQ(frame.find("\x1b[20;"), std::string::npos);
}

TEST(Renderer, InvalidateRedrawsEverything) {
  Screen screen(25);
  screen.write("kept");
  Renderer renderer;
  renderer.frame(screen);
  renderer.invalidate();
  EXPECT_EQ(renderer.frame(screen), "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[0mkept\x1b[?25h");
}

// After every change the terminal fed frame by frame looks exactly like one
// drawn afresh: no stale cells, no drifting columns.
TEST(Renderer, FramesKeepTheTerminalEqualToTheGrid) {
  Screen screen(20);
  Renderer renderer;
  VirtualTerminal incremental(20);
  auto check = [&](const char* what) {
    incremental.apply(renderer.frame(screen));
    Renderer fresh;
    VirtualTerminal whole(20);
    whole.apply(fresh.frame(screen));
    SCOPED_TRACE(what);
    EXPECT_TRUE(incremental.faults().empty()) << incremental.faults().front();
    expectSameLook(incremental, whole, 20);
    EXPECT_EQ(incremental.cursorRow(), screen.cursorRow());
    EXPECT_EQ(incremental.cursorColumn(), screen.cursorColumn());
  };

  screen.setColour(15);
  screen.write(sj("      最低分割運賃 title"));
  screen.setColour(7);
  screen.lineEnd();
  screen.write(sj("…→△─ｱｲ東京"));
  check("mixed widths");

  screen.moveTo(2, 2);
  screen.write("xy");  // over the second half of "…" and the first of "→"
  check("halves of double-byte cells overwritten");

  screen.moveTo(2, 1);
  screen.write(sj("あ"));  // a wide glyph over a narrow one and a blank
  check("wide over narrow");

  screen.moveTo(3, 79);
  screen.setColour(19);
  screen.write(sj("東京"));  // wraps: 東 cannot straddle
  screen.setColour(14);
  screen.write(sjis::ruleLine());
  check("wrap and the rule");

  for (int i = 0; i < 25; ++i) {
    screen.write("line " + std::to_string(i));
    screen.lineEnd();
  }
  check("scrolled");

  screen.clear();
  check("cleared");
}

// Many small edits of every kind in a fixed pseudo-random order, each frame
// checked against one drawn afresh: rows passed over as unchanged and glyphs
// made once must never leave the terminal behind the grid.
TEST(Renderer, RandomEditsKeepTheTerminalEqualToTheGrid) {
  std::mt19937 random(7);
  auto below = [&](int n) { return test::uniformInt(random, 0, n - 1); };
  Screen screen(25);
  Renderer renderer;
  VirtualTerminal incremental;
  for (int step = 0; step < 400; ++step) {
    int edit = below(12);
    if (edit == 0) {
      screen.clear();
    } else if (edit == 1) {
      for (int i = below(4); i >= 0; --i) screen.lineEnd();  // scrolls once the cursor is at the bottom
    } else {
      screen.moveTo(1 + below(screen.windowRows()), 1 + below(80));
      screen.setColour(static_cast<std::uint8_t>(below(32)));
      const char* pieces[] = {"ab", " ", "  ", "\x82\xa0", "\x93\x8c", "\xb1", "\x81\x40", "\x85\x40"};
      std::string text;
      for (int i = below(30); i > 0; --i) text += pieces[below(8)];
      screen.write(text);
    }
    incremental.apply(renderer.frame(screen));
    Renderer fresh;
    VirtualTerminal whole;
    whole.apply(fresh.frame(screen));
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(incremental.faults().empty()) << incremental.faults().front();
    expectSameLook(incremental, whole, 24);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(incremental.cursorRow(), screen.cursorRow());
    ASSERT_EQ(incremental.cursorColumn(), screen.cursorColumn());
    EXPECT_EQ(renderer.frame(screen), "");  // drawn: nothing left to send
  }
}

TEST(Renderer, RowBelowTextIsOneBelowTheLastNonBlankRow) {
  Screen screen(25);
  EXPECT_EQ(Renderer::rowBelowText(screen), 1);
  screen.moveTo(7, 3);
  screen.write("x");
  screen.moveTo(2, 1);
  EXPECT_EQ(Renderer::rowBelowText(screen), 8);
  screen.moveTo(24, 1);
  screen.write("last");
  EXPECT_EQ(Renderer::rowBelowText(screen), 25);
  screen.clear();
  screen.setColour(15);
  screen.moveTo(5, 1);
  screen.write(" ");  // a blank shows nothing in any colour
  EXPECT_EQ(Renderer::rowBelowText(screen), 1);
  screen.write(sj("あ"));
  EXPECT_EQ(Renderer::rowBelowText(screen), 6);
}

}  // namespace
}  // namespace mizor
