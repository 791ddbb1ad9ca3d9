#include "headless/screen_log.hpp"

#include <gtest/gtest.h>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;

TEST(ScreenLog, RowsLoseTrailingHalfWidthBlanksOnly) {
  Screen screen;
  ScreenLog log;
  screen.write(sj("東京   "));
  screen.lineEnd();
  screen.write(sj("大阪　"));  // a trailing full-width blank stays
  screen.lineEnd();
  screen.write("   ");  // half-width blanks only: a blank row
  log.programEnds(screen);
  EXPECT_EQ(log.take(), "東京\n大阪　\n");
}

TEST(ScreenLog, ClearingWritesTheRowsAndAFormFeedUnlessTheWindowIsBlank) {
  Screen screen;
  ScreenLog log;
  log.windowCleared(screen);
  EXPECT_EQ(log.take(), "");
  screen.moveTo(3, 1);
  screen.write("x");
  log.windowCleared(screen);
  EXPECT_EQ(log.take(), "\n\nx\n\f\n");
}

TEST(ScreenLog, MapsRuleControlAndUnmappedCodes) {
  Screen screen;
  ScreenLog log;
  screen.write("\x86\xA7");  // the rule code
  screen.write("\x1b");      // a control byte
  screen.write("\x85\x40");  // a double-byte code CP932 leaves unmapped
  screen.write("\xB1");      // half-width katakana
  log.rowLeaves(screen.row(1));
  EXPECT_EQ(log.take(), "──\uFFFD〓ｱ\n");
}

}  // namespace
}  // namespace mizor
