// The checked conversion of outside text (arguments, rows of files) to
// Shift-JIS, and display widths of UTF-8.
#include "text/sjis.hpp"

#include <gtest/gtest.h>

namespace mizor::sjis {
namespace {

TEST(EncodeUtf8, NamesConvertOrNameTheCharacterRefused) {
  const struct {
    const char* utf8;
    std::optional<std::string> converted;
    const char* refused;
  } cases[] = {
      {"東京", std::string("\x93\x8c\x8b\x9e"), ""},
      {"JR総持寺", std::string("JR\x91\x8d\x8e\x9d\x8e\x9b"), ""},
      {"ｷﾛ", std::string("\xb7\xdb"), ""},
      {"", std::string(), ""},
      {"東京😀", std::nullopt, "😀"},
      {"a\u00e9", std::nullopt, "\u00e9"},
      {"\xff", std::nullopt, ""},       // not UTF-8
      {"\xe6\x9d", std::nullopt, ""},   // cut short
      {"\xe6\x9dx", std::nullopt, ""},  // broken by an ASCII byte
      {"\x80", std::nullopt, ""},       // a lone continuation byte
      {"\xc0\xaf", std::nullopt, ""},   // overlong
  };
  Cp932 table;
  for (const auto& c : cases) {
    Cp932::Conversion result = table.encodeUtf8(c.utf8);
    EXPECT_EQ(result.converted, c.converted) << c.utf8;
    EXPECT_EQ(result.refused, c.refused) << c.utf8;
  }
}

TEST(DisplayWidth, WideCharactersTakeTwoColumns) {
  EXPECT_EQ(displayWidth(""), 0);
  EXPECT_EQ(displayWidth("abc"), 3);
  EXPECT_EQ(displayWidth("東京"), 4);
  EXPECT_EQ(displayWidth("営業ｷﾛ"), 6);
  EXPECT_EQ(displayWidth("【経由: 国府津】"), 16);
}

}  // namespace
}  // namespace mizor::sjis
