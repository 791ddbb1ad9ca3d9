// Names folded to one form, as people type them.
#include "route/name_folding.hpp"

#include <gtest/gtest.h>

namespace mizor {
namespace {

TEST(NameFolding, VariantsFoldToOneForm) {
  // The last character 駅 is dropped from 新宿駅, yet a name that is only 駅 stays, so folding never
  // empties it.
  const struct {
    const char* typed;
    const char* folded;
  } cases[] = {
      {"茅ヶ崎", "茅ケ崎"},     {"三ヵ月", "三カ月"}, {"（中）大久保", "(中)大久保"},
      {"　東京 ", "東京"},      {"新宿駅", "新宿"},   {"駅", "駅"},
      {"ＪＲ難波", "JR難波"},   {"jr難波", "JR難波"}, {"空港第２ビル", "空港第2ビル"},
      {"ｼﾝｼﾞｭｸ", "シンジュク"}, {"ﾊﾟｰｸ", "パーク"},   {"ｳﾞ", "ヴ"},
  };
  for (const auto& c : cases) EXPECT_EQ(foldName(c.typed), c.folded) << c.typed;
}

TEST(NameFolding, ReadingsMatchInEitherKana) {
  // Hiragana is the common form: katakana is turned into it and hiragana comes back unchanged.
  EXPECT_EQ(readingKey("シンジュク"), "しんじゅく");
  EXPECT_EQ(readingKey("しんじゅく"), "しんじゅく");
  EXPECT_TRUE(isKana("ｼﾝｼﾞｭｸ"));
  EXPECT_TRUE(isKana("とうきょう"));
  EXPECT_FALSE(isKana("新宿"));
  // Empty text holds no character that isn't kana, yet must not count as a reading.
  EXPECT_FALSE(isKana(""));
}

TEST(NameFolding, EditDistanceCountsCharacters) {
  EXPECT_EQ(editDistance("新宿x", "新宿"), 1);
  EXPECT_EQ(editDistance("しんじゅ", "しんじゅく"), 1);
  EXPECT_EQ(editDistance("新宿", "新宿"), 0);
  // One per character: counting UTF-8 bytes would give 6 here.
  EXPECT_EQ(editDistance("", "東京"), 2);
}

}  // namespace
}  // namespace mizor
