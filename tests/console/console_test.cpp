/*
 * Feeds a console typed lines from a string and checks both what its calls return and what they
 * leave on the screen. The calls of a test share one input and take its lines in order, so their
 * sequence decides which line each one gets. Typed input and expected rows are UTF-8, while
 * prompts and returned items are Shift-JIS, hence sj and rowUtf8.
 */
#include "console/console.hpp"

#include <gtest/gtest.h>

#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

using test::rowUtf8;
using test::ScriptedConsole;
using test::sj;

TEST(InputLine, ReturnsTheSingleItemAndEndsTheLine) {
  ScriptedConsole scripted("  東京  \n");
  Console& console = scripted.console();
  // With false the prompt is printed as given; with true, as in the next test, a question mark and
  // a blank are added. The blanks around the item are dropped from the result, but the leading two
  // are echoed after the prompt's own two.
  EXPECT_EQ(console.inputLine(sj("発駅 ?  "), false), sj("東京"));
  EXPECT_EQ(rowUtf8(scripted.screen(), 1), "発駅 ?    東京");
  EXPECT_EQ(console.cursorRow(), 2);
  EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(InputLine, TwoItemsAreRefusedAndTheLineIsReadAgain) {
  ScriptedConsole scripted("東京,大阪\n\"東京,大阪\"\n");
  Console& console = scripted.console();
  EXPECT_EQ(console.inputLine(sj("線名1 "), true), sj("東京,大阪"));
  EXPECT_EQ(rowUtf8(scripted.screen(), 1), "線名1 ? 東京,大阪");
  EXPECT_EQ(rowUtf8(scripted.screen(), 2), "");
  EXPECT_EQ(rowUtf8(scripted.screen(), 3), "再入力してください");
  EXPECT_EQ(rowUtf8(scripted.screen(), 4), "線名1 ? \"東京,大阪\"");
}

TEST(InputLine, EchoWrapsLikePrintedText) {
  std::string typed(100, 'a');
  ScriptedConsole scripted(typed + "\n");
  EXPECT_EQ(scripted.console().inputLine("", true), typed);
  // The prompt's two columns leave 78 of the 80 for the echo; the other 22 characters go to row 2.
  EXPECT_EQ(rowUtf8(scripted.screen(), 1), "? " + std::string(78, 'a'));
  EXPECT_EQ(rowUtf8(scripted.screen(), 2), std::string(22, 'a'));
  EXPECT_EQ(scripted.console().cursorRow(), 3);
}

TEST(InputLine, KeepsAtMost255BytesAndNeverHalfACode) {
  // 127 double-byte codes are 254 bytes; the 128th would pass 255.
  std::string typed;
  for (int i = 0; i < 200; ++i) typed += "東";
  ScriptedConsole scripted(typed + "\n次\n");
  std::string item = scripted.console().inputLine("", false);
  EXPECT_EQ(item.size(), 254u);
  // What exceeded the limit is dropped with its line, so this call gets the second line and not
  // the rest of the first.
  EXPECT_EQ(scripted.console().inputLine("", false), sj("次"));
}

TEST(InputLine, DropsWhatShiftJisCannotHoldAndTheCarriageReturn) {
  ScriptedConsole scripted("東\xF0\x9F\x98\x80京\xFF\r\n");
  EXPECT_EQ(scripted.console().inputLine("", false), sj("東京"));
}

TEST(InputLine, AfterTheEndOfInputEveryLineIsEmpty) {
  ScriptedConsole scripted("last line without LF");
  EXPECT_EQ(scripted.console().inputLine("", false), "last line without LF");
  EXPECT_EQ(scripted.console().inputLine("", false), "");
  EXPECT_EQ(scripted.console().inputLine("", false), "");
}

TEST(Keys, EachKeyTakesAWholeLineAndIsNotEchoed) {
  ScriptedConsole scripted("any text\nnext\n");
  Console& console = scripted.console();
  console.waitForKey();
  EXPECT_EQ(rowUtf8(scripted.screen(), 1), "");
  EXPECT_EQ(rowUtf8(scripted.screen(), 2), "何かキーを押してください");
  EXPECT_EQ(console.inputLine("", false), "next");
  EXPECT_FALSE(console.pollKey().empty());  // at the end of input a key is always there
}

TEST(ConsoleArguments, BadColourOrPlaceIsErrorFive) {
  ScriptedConsole scripted("");
  Console& console = scripted.console();
  // The unary plus turns each lambda into a function pointer, so that the list has one element
  // type. Row 25 and column 81 lie just past the window.
  for (auto call : {+[](Console& c) { c.setColour(32); }, +[](Console& c) { c.locateCursor(25, 1); },
                    +[](Console& c) { c.locateCursor(1, 81); }, +[](Console& c) { c.locateCursor(0, 1); }}) {
    try {
      call(console);
      ADD_FAILURE();
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), 5);
    }
  }
}

TEST(ConsoleNumbers, PrintNeverEndsTheLine) {
  ScriptedConsole scripted("");
  Console& console = scripted.console();
  console.printInteger(-50);
  console.printReal(23.5f);
  console.printText(sj("円"));
  EXPECT_EQ(rowUtf8(scripted.screen(), 1), "-50  23.5 円");
}

TEST(ErrorReport, TwoRowsThenTheEnd) {
  ScriptedConsole scripted("");
  Console& console = scripted.console();
  console.printText("loading", true);
  EXPECT_THROW(console.errorReport(fileNotFoundError({2, 0x0101})), ProgramEnd);
  EXPECT_EQ(rowUtf8(scripted.screen(), 3), "ファイルが見つかりません(ERR=53)");
  // The row shows the second number of the error's place twice: 0x0101 is 257 in decimal and 0101
  // in hexadecimal.
  EXPECT_EQ(rowUtf8(scripted.screen(), 4), "line=257  module=MIZOR    at address 0002:0101");
}

}  // namespace
}  // namespace mizor
