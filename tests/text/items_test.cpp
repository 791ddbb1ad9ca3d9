#include "text/items.hpp"

#include <gtest/gtest.h>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;

TEST(ItemRules, OneItemOrMore) {
  struct Case {
    const char* line;  // UTF-8
    const char* item;  // UTF-8
    bool more;
  };
  const Case cases[] = {
      {"東京", "東京", false},
      {"  東京  ", "東京", false},
      {"　東京　", "東京", false},          // full-width blanks around
      {"\t東京", "東京", false},            // a leading TAB is skipped
      {"東京\t", "東京\t", false},          // a trailing TAB stays
      {"東 京 ", "東 京", false},           // a blank inside stays
      {"東京,大阪", "東京", true},          // a half-width comma separates
      {"東京，大阪", "東京，大阪", false},  // the full-width comma is ordinary
      {"\"東京,大阪\"", "東京,大阪", false},
      {" \"東京\"  　", "東京", false},  // only blanks after the closing quote
      {"\"東京\"\t", "東京", false},
      {"\"東京\"x", "東京", true},
      {"\"東京\",", "東京", true},
      {"\"東京", "東京", false},        // no closing quote: to the end
      {"\" 東京 \"", " 東京 ", false},  // blanks inside quotes belong to the item
      {"東\"京", "東\"京", false},      // a quote inside an item is ordinary
      {"東京”", "東京”", false},        // the full-width closing quotation mark too
      {"", "", false},
      {"   ", "", false},
      {"Tokyo", "Tokyo", false},  // no case folding
      {"ﾄｳｷｮｳ ", "ﾄｳｷｮｳ", false},
  };
  for (const Case& c : cases) {
    ItemCut cut = cutItem(sj(c.line));
    EXPECT_EQ(cut.item, sj(c.item)) << c.line;
    EXPECT_EQ(cut.more, c.more) << c.line;
    EXPECT_EQ(firstItem(sj(c.line)), sj(c.item)) << c.line;
  }
}

TEST(ItemRules, TrailingBlanksAreFoundCharacterByCharacter) {
  // "＝" is 0x81 0x81: followed by "@" (0x40) its second byte and the "@"
  // look like a full-width blank (0x81 0x40) to a byte search.
  EXPECT_EQ(cutItem(sj("＝@")).item, sj("＝@"));
  EXPECT_EQ(cutItem(sj("表 ")).item, sj("表"));  // 表 is 0x95 0x5C
  EXPECT_EQ(firstItem(sj("＝@")), sj("＝@"));
  EXPECT_EQ(firstItem(sj("表 ")), sj("表"));
  EXPECT_EQ(firstItem(sj("東京　")), sj("東京"));
}

}  // namespace
}  // namespace mizor
