/*
 * Writes to a Screen and checks its cells and cursor at the edges: at column 80, on the last
 * window row and across the two halves of a double-byte code. Filling column 80 does not move to
 * the next row at once but leaves the screen in FullState, and the next write, line end or move
 * settles where the text goes on. A listener catches the rows lost by scrolling.
 */
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_support.hpp"
#include "text/sjis.hpp"

namespace mizor {
namespace {

using test::rowUtf8;
using test::sj;

class RecordingListener : public ScreenListener {
 public:
  void rowLeaves(const Screen::Row& row) override {
    std::string text;
    for (const Cell& c : row) {
      // The Lead cell supplies both bytes of its code, so the Trail cell is passed over.
      if (c.kind == Cell::Kind::Trail) continue;
      text += static_cast<char>(c.byte);
      if (c.kind == Cell::Kind::Lead) text += static_cast<char>(c.trail);
    }
    left.push_back(test::utf8(text));
  }
  void windowCleared(const Screen&) override { ++clears; }
  std::vector<std::string> left;
  int clears = 0;
};

TEST(Screen, RowOfEightyColumnsThenLineEndFillsOneRow) {
  Screen screen;
  screen.write(std::string(80, 'a'));
  EXPECT_EQ(screen.column(), Screen::FullState);
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
  // The row is already full, so this line end only completes the pending move to row 2; b lands
  // there, not on row 3.
  screen.lineEnd();
  screen.write("b");
  EXPECT_EQ(screen.rowText(1), std::string(80, 'a'));
  EXPECT_EQ(rowUtf8(screen, 2), "b");
  EXPECT_EQ(screen.row(), 2);
}

TEST(Screen, FullStateOnTheLastRowReportsTheLastRow) {
  Screen screen;
  screen.moveTo(24, 1);
  screen.write(std::string(80, 'x'));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Screen, DoubleByteCodeAtColumnEightyMovesToTheNextRow) {
  Screen screen;
  screen.write(std::string(78, '-') + "=");  // column 80 is next
  // 東 needs two columns and one is left, so the whole code goes to row 2 and the next column there
  // is 3.
  screen.write(sj("東"));
  EXPECT_EQ(screen.cell(1, 80).byte, ' ');  // column 80 keeps what it held
  EXPECT_EQ(screen.cell(2, 1).kind, Cell::Kind::Lead);
  EXPECT_EQ(screen.cell(2, 2).kind, Cell::Kind::Trail);
  EXPECT_EQ(screen.column(), 3);
}

TEST(Screen, LongTextIsCutAtColumnEighty) {
  Screen screen;
  screen.write(std::string(75, '.') + "0123456789");
  EXPECT_EQ(screen.rowText(1), std::string(75, '.') + "01234");
  EXPECT_EQ(rowUtf8(screen, 2), "56789");
}

TEST(Screen, ScrollingLosesTheTopRowAndKeepsTheCursorOnTheLastRow) {
  Screen screen;
  RecordingListener listener;
  screen.setListener(&listener);
  screen.setColour(15);
  screen.write("TITLE");
  screen.setColour(7);
  for (int r = 2; r <= 24; ++r) {
    screen.lineEnd();
    screen.write("row" + std::to_string(r));
  }
  EXPECT_TRUE(listener.left.empty());
  // The 23 line ends of the loop lead from row 1 to row 24 without scrolling; this one is the
  // first that pushes a row out.
  screen.lineEnd();
  ASSERT_EQ(listener.left.size(), 1u);
  EXPECT_EQ(listener.left[0].substr(0, 5), "TITLE");
  EXPECT_EQ(rowUtf8(screen, 1), "row2");
  EXPECT_EQ(rowUtf8(screen, 23), "row24");
  EXPECT_TRUE(screen.rowIsBlank(24));
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.column(), 1);
}

TEST(Screen, ClearBlanksTheWindowWithTheNormalColourAndSparesTheLastRow) {
  Screen screen;
  screen.setColour(15);
  screen.write("abc");
  screen.clear();
  EXPECT_TRUE(screen.rowIsBlank(1));
  EXPECT_EQ(screen.cell(1, 1).colour, 7);
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.colour(), 15);  // the current colour stays
  EXPECT_EQ(screen.windowRows(), 24);
}

TEST(Screen, WritingOverHalfOfADoubleByteCodeBlanksTheOtherHalf) {
  Screen screen;
  screen.write(sj("東京"));
  screen.moveTo(1, 2);  // the second half of 東
  screen.write("x");
  EXPECT_EQ(screen.cell(1, 1).kind, Cell::Kind::Single);
  EXPECT_EQ(screen.cell(1, 1).byte, ' ');
  screen.moveTo(1, 3);  // the first half of 京
  screen.write("y");
  EXPECT_EQ(screen.cell(1, 4).kind, Cell::Kind::Single);
  // 東 stood in columns 1-2 and 京 in 3-4: x in column 2 blanked column 1, and y in column 3 blanked
  // column 4.
  EXPECT_EQ(rowUtf8(screen, 1), " xy");
}

TEST(Screen, MovingToAColumnInTheFullStateStaysOnTheRowJustWritten) {
  Screen screen;
  screen.write(std::string(80, 'a'));
  // cursorRow() would report row 2 here, yet the move applies to row 1, the row just filled.
  screen.moveToColumn(1);
  screen.write("b");
  EXPECT_EQ(screen.rowText(1), "b" + std::string(79, 'a'));
  EXPECT_TRUE(screen.rowIsBlank(2));
}

TEST(Screen, RuleLineSpansExactlyTheEightyColumns) {
  Screen screen;
  screen.write(sjis::ruleLine());
  screen.lineEnd();
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.cell(1, 79).kind, Cell::Kind::Lead);
}

TEST(Screen, ControlBytesAndLoneLeadBytesTakeOneColumn) {
  Screen screen;
  screen.write("\x1b[31m");
  screen.write("\x81");  // a lead byte at the very end of a text
  // The five bytes of the escape text and the lone lead byte fill columns 1 to 6.
  EXPECT_EQ(screen.column(), 7);
  EXPECT_EQ(screen.cell(1, 6).kind, Cell::Kind::Single);
  EXPECT_EQ(test::utf8(screen.rowText(1)).substr(0, 3), "\uFFFD");
}

TEST(Screen, TwentyRowModeHasNineteenWindowRows) {
  Screen screen(20);
  screen.moveTo(19, 1);
  // The twentieth row lies outside the window, so the line end leaves the cursor on row 19.
  screen.lineEnd();
  EXPECT_EQ(screen.row(), 19);
  EXPECT_EQ(screen.windowRows(), 19);
}

}  // namespace
}  // namespace mizor
