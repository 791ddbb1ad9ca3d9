/*
 * Types keys into a line editor and checks the outcome of each key, the Shift_JIS text held and
 * the echo on the screen. UTF-8 bytes are decoded into keys, which are applied in order. A test
 * that needs a prompt or a cursor position sets it before building the editor, since the echo
 * starts where the cursor stands.
 */
#include "terminal/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::rowUtf8;
using test::sj;
using Outcome = LineEditor::Outcome;

// An editor on a 25-row screen, fed with the keys of UTF-8 bytes as a
// terminal would send them.
class LineEditorTest : public ::testing::Test {
 protected:
  // The outcomes of the keys the bytes give.
  std::vector<Outcome> type(LineEditor& editor, std::string_view bytes) {
    std::vector<Outcome> outcomes;
    for (const Key& key : decodeKeys(table_, bytes)) outcomes.push_back(editor.apply(key));
    return outcomes;
  }
  // For bytes that form exactly one key. A wrong count fails the test without stopping it, so the
  // fallback keeps back() off an empty vector.
  Outcome press(LineEditor& editor, std::string_view bytes) {
    std::vector<Outcome> outcomes = type(editor, bytes);
    EXPECT_EQ(outcomes.size(), 1u);
    return outcomes.empty() ? Outcome::Unchanged : outcomes.back();
  }

  sjis::Cp932 table_;
  Screen screen_{25};
};

TEST_F(LineEditorTest, EchoesTypedTextAtTheCursorInTheCurrentColour) {
  screen_.write(sj("線名1 ? "));
  screen_.setColour(14);
  LineEditor editor(screen_);
  type(editor, "東京ｱ");
  EXPECT_EQ(editor.text(), sj("東京ｱ"));
  EXPECT_EQ(rowUtf8(screen_, 1), "線名1 ? 東京ｱ");
  // The prompt fills columns 1 to 8, so the echo starts at 9; two wide characters and one narrow
  // one add 5, giving 14.
  EXPECT_EQ(screen_.cursorColumn(), 14);
  EXPECT_EQ(screen_.cell(1, 9).colour, 14);
  EXPECT_EQ(screen_.cell(1, 1).colour, 7);
  EXPECT_EQ(press(editor, "\r"), Outcome::Sent);
  EXPECT_EQ(screen_.cursorRow(), 1);  // no line end: the caller writes it
  EXPECT_EQ(screen_.cursorColumn(), 14);
}

TEST_F(LineEditorTest, BackspaceDeletesWholeCharacters) {
  LineEditor editor(screen_);
  // "メ" is 0x83 0x81: its second byte looks like a lead byte.
  type(editor, "aメb");
  EXPECT_EQ(press(editor, "\x7F"), Outcome::Changed);
  EXPECT_EQ(editor.text(), sj("aメ"));
  EXPECT_EQ(press(editor, "\b"), Outcome::Changed);
  EXPECT_EQ(editor.text(), "a");
  EXPECT_EQ(rowUtf8(screen_, 1), "a");
  // "メ" covered columns 2 and 3, so both halves must be blanked.
  EXPECT_TRUE(screen_.cell(1, 2).isBlank());
  EXPECT_TRUE(screen_.cell(1, 3).isBlank());
  press(editor, "\x7F");
  EXPECT_EQ(press(editor, "\x7F"), Outcome::Unchanged);
  EXPECT_EQ(editor.text(), "");
  EXPECT_EQ(screen_.cursorColumn(), 1);
}

TEST_F(LineEditorTest, EchoWrapsLikePrintedTextAndDeletesBackAcrossTheRow) {
  screen_.write(std::string(78, '-'));
  LineEditor editor(screen_);
  type(editor, "aあ");  // "a" at column 79; "あ" cannot straddle, so row 2
  EXPECT_EQ(rowUtf8(screen_, 1), std::string(78, '-') + "a");
  EXPECT_EQ(rowUtf8(screen_, 2), "あ");
  EXPECT_EQ(screen_.cursorRow(), 2);
  EXPECT_EQ(screen_.cursorColumn(), 3);
  press(editor, "\x7F");
  EXPECT_EQ(rowUtf8(screen_, 2), "");
  EXPECT_EQ(screen_.cursorRow(), 1);
  // The cursor returns to the cell after "a", not to row 2 column 1 where "あ" was drawn.
  EXPECT_EQ(screen_.cursorColumn(), 80);
}

TEST_F(LineEditorTest, DeletingAfterTheEchoScrolledPutsTheWindowBack) {
  for (int row = 1; row <= 24; ++row) {
    screen_.moveTo(row, 1);
    screen_.write("row " + std::to_string(row));
  }
  screen_.moveTo(24, 75);
  // A copy taken before the echo; row 1 leaves the screen in the scroll and must come back as it
  // was here.
  Screen before = screen_;
  LineEditor editor(screen_);
  type(editor, "0123456789");
  EXPECT_EQ(rowUtf8(screen_, 1), "row 2");  // scrolled up by one
  // Columns 75 to 80 take six digits; the other four wrap past row 24, the last text row, and
  // force the scroll.
  EXPECT_EQ(rowUtf8(screen_, 23), "row 24" + std::string(68, ' ') + "012345");
  EXPECT_EQ(rowUtf8(screen_, 24), "6789");
  type(editor, std::string(10, '\x7F'));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(screen_.rowText(row), before.rowText(row)) << row;
  EXPECT_EQ(screen_.cursorRow(), 24);
  EXPECT_EQ(screen_.cursorColumn(), 75);
}

TEST_F(LineEditorTest, RefusesWhatWouldPass255BytesOrHasNoShiftJisCode) {
  LineEditor editor(screen_);
  type(editor, std::string(254, 'a'));
  EXPECT_EQ(press(editor, "あ"), Outcome::Refused);  // two bytes would make 256
  EXPECT_EQ(press(editor, "b"), Outcome::Changed);
  EXPECT_EQ(press(editor, "c"), Outcome::Refused);
  EXPECT_EQ(editor.text(), std::string(254, 'a') + "b");
  // Back to 254 bytes, so one byte is free when the emoji, which has no Shift_JIS code, is
  // refused.
  press(editor, "\x7F");
  EXPECT_EQ(press(editor, "\xF0\x9F\x98\x80"), Outcome::Refused);
  EXPECT_EQ(editor.text().size(), 254u);
}

TEST_F(LineEditorTest, OtherKeysLeaveTheLineAsItIs) {
  LineEditor editor(screen_);
  type(editor, "ab");
  // Up, left and Ctrl-A: each escape sequence counts as one key, and left does not move the
  // cursor.
  EXPECT_EQ(type(editor, "\x1B[A\x1B[D\x01"),
            (std::vector{Outcome::Unchanged, Outcome::Unchanged, Outcome::Unchanged}));
  EXPECT_EQ(editor.text(), "ab");
  EXPECT_EQ(screen_.cursorColumn(), 3);
}

TEST_F(LineEditorTest, TabIsKeptAndEchoedAsOneCell) {
  LineEditor editor(screen_);
  type(editor, "a\tb");
  EXPECT_EQ(editor.text(), "a\tb");
  // The echo does not jump to a tab stop, so "b" lands in column 3.
  EXPECT_EQ(screen_.cell(1, 2).byte, '\t');
  EXPECT_EQ(screen_.cell(1, 3).byte, 'b');
}

}  // namespace
}  // namespace mizor
