// The building blocks of the outputs: CSV fields quoted as RFC 4180 needs,
// and text tables aligned by display columns (a wide character takes two,
// half-width katakana one).
#include <gtest/gtest.h>

#include "cli/csv.hpp"
#include "cli/shown_text.hpp"
#include "cli/text_table.hpp"

namespace mizor::cli {
namespace {

// A comma, a quote, a line feed or a carriage return forces quotes, and a quote inside is doubled,
// so a lone quote becomes four. Blanks and the empty text do not.
TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"東京", "東京"},
      {"", ""},
      {"a b", "a b"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
  EXPECT_EQ(csvRow({"a", "b,c", ""}), "a,\"b,c\",\n");
}

// validUtf8 replaces broken bytes only; messageText also replaces control characters such as tab,
// line feed and escape. A cut-off sequence gives one mark, not one per byte, and the x after it
// survives.
TEST(ShownText, WhatIsNotUtf8BecomesTheReplacementCharacter) {
  const struct {
    const char* text;
    const char* valid;
    const char* message;
  } cases[] = {
      {"東京", "東京", "東京"},
      {"s\x8cplit", "s\uFFFDplit", "s\uFFFDplit"},
      {"\xe6\x9d", "\uFFFD", "\uFFFD"},
      {"\xe6\x9dx", "\uFFFDx", "\uFFFDx"},
      {"\xc0\xaf", "\uFFFD", "\uFFFD"},  // overlong
      {"a\tb\n", "a\tb\n", "a\uFFFDb\uFFFD"},
      {"\x1b[31m", "\x1b[31m", "\uFFFD[31m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(validUtf8(c.text), c.valid) << c.text;
    EXPECT_EQ(messageText(c.text), c.message) << c.text;
  }
  EXPECT_EQ(csvRow({"\xff", "a,b"}), "\uFFFD,\"a,b\"\n");
}

// 東京-新子安 takes 11 columns and ｷﾛ-AB takes 5, so the latter is padded by 6 before the two blanks
// between columns.
TEST(TextTable, ColumnsLineUpByDisplayWidth) {
  TextTable table({Align::Right, Align::Left, Align::Left, Align::Right});
  table.add({"番号", "区間", "印", "運賃"});
  table.add({"1", "東京-新子安", "電", "370 円"});
  table.add({"12", "ｷﾛ-AB", "", "1420 円"});
  EXPECT_EQ(table.lines(),
            "番号  区間         印     運賃\n"
            "   1  東京-新子安  電   370 円\n"
            "  12  ｷﾛ-AB            1420 円\n");
}

// 長い名前 is 8 columns wide, so b stands at column 11; the empty last cell adds neither padding nor
// separator.
TEST(TextTable, NoBlanksEndARow) {
  TextTable table({Align::Left, Align::Left});
  table.add({"長い名前", ""});
  table.add({"a", "b"});
  EXPECT_EQ(table.lines(), "長い名前\na         b\n");
}

}  // namespace
}  // namespace mizor::cli
