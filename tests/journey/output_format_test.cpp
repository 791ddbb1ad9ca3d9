// The building blocks of the outputs: CSV fields quoted as RFC 4180 needs,
// and text tables aligned by display columns (a wide character takes two,
// half-width katakana one).
#include <gtest/gtest.h>

#include "journey/csv.hpp"
#include "journey/shown_text.hpp"
#include "journey/text_table.hpp"
#include "text/sjis.hpp"

namespace mizor::journey {
namespace {

// A comma, a quote, a line feed or a carriage return forces quotes, and a quote inside is doubled:
// a lone quote becomes four. Blanks and an empty field need none.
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
  // The empty last field still gets its comma, so the row keeps three fields.
  EXPECT_EQ(csvRow({"a", "b,c", ""}), "a,\"b,c\",\n");
}

// Both functions put one U+FFFD for a broken sequence, even one of two bytes such as E6 9D, and
// keep the character after it. They differ on control characters: validUtf8 keeps tab, line feed
// and escape, messageText replaces them.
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
  // A CSV row cleans its fields too, besides quoting them.
  EXPECT_EQ(csvRow({"\xff", "a,b"}), "\uFFFD,\"a,b\"\n");
}

// Whether the decoder takes every byte of `text` into a whole character (and,
// for a message, none a control character): what cleaning must leave alone.
bool decodesWhole(std::string_view text, bool message) {
  sjis::Utf8Decoder decoder;
  for (char c : text) {
    bool continuation = (static_cast<std::uint8_t>(c) & 0xC0) == 0x80;
    // Both checks look at the decoder's state before the byte is fed: a continuation byte needs an
    // open sequence, and any other byte must not cut one short.
    if (!decoder.pending() && continuation) return false;
    if (decoder.pending() && !continuation) return false;
    std::optional<char32_t> cp = decoder.feed(static_cast<std::uint8_t>(c));
    // No character and nothing pending means the decoder gave the byte up.
    if (!cp && !decoder.pending()) return false;
    // The control characters are those below 0x20, 0x7F, and 0x80 to 0x9F. C2 80 is therefore
    // whole as UTF-8 but not as a message.
    if (cp && message && (*cp < 0x20 || *cp == 0x7F || (*cp >= 0x80 && *cp < 0xA0))) return false;
  }
  // A sequence still open at the end was cut off.
  return !decoder.pending();
}

TEST(ShownText, CleanTextIsLeftAsItIsAndNothingElse) {
  // These bytes sit at the borders of the UTF-8 ranges: ASCII, continuation bytes, the leads C2 to
  // F4, and the leads E0, ED, F0 and F4, which narrow the byte that may follow them.
  const std::uint8_t edges[] = {0x00, 0x1F, 0x20, 0x7E, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (std::uint8_t a : edges) {
    for (std::uint8_t b : edges) {
      for (std::uint8_t c : edges) {
        for (std::uint8_t d : {std::uint8_t{0x41}, std::uint8_t{0x80}, std::uint8_t{0xBF}}) {
          for (std::size_t length = 1; length <= 4; ++length) {
            const char bytes[] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                                  static_cast<char>(d)};
            // The explicit length keeps a 0x00 byte inside the text instead of ending it.
            std::string_view text(bytes, length);
            // The equality works both ways: whole text must come back unchanged, and broken text
            // must not.
            EXPECT_EQ(validUtf8(text) == text, decodesWhole(text, false)) << testing::PrintToString(std::string(text));
            EXPECT_EQ(messageText(text) == text, decodesWhole(text, true)) << testing::PrintToString(std::string(text));
          }
        }
      }
    }
  }
}

TEST(TextTable, ColumnsLineUpByDisplayWidth) {
  TextTable table({Align::Right, Align::Left, Align::Left, Align::Right});
  table.add({"番号", "区間", "印", "運賃"});
  table.add({"1", "東京-新子安", "電", "370 円"});
  table.add({"12", "ｷﾛ-AB", "", "1420 円"});
  // The second column is 11 wide from 東京-新子安 (4 + 1 + 6); ｷﾛ-AB takes 5 and is filled with 6
  // blanks. Two more blanks part the columns.
  EXPECT_EQ(table.lines(),
            "番号  区間         印     運賃\n"
            "   1  東京-新子安  電   370 円\n"
            "  12  ｷﾛ-AB            1420 円\n");
}

TEST(TextTable, NoBlanksEndARow) {
  TextTable table({Align::Left, Align::Left});
  table.add({"長い名前", ""});
  table.add({"a", "b"});
  // The first column is 8 wide, so "a" is followed by 7 blanks of filling and 2 of gap, but the
  // row with an empty last cell ends right after its name.
  EXPECT_EQ(table.lines(), "長い名前\na         b\n");
}

}  // namespace
}  // namespace mizor::journey
