/*
 * Checks the Japanese texts made for a fare era: the message of an EraLoadError and the period
 * shown for an era's dates. The errors are built by hand, so the message tests touch no era folder
 * on disk. One test fixes the exact wording for chosen errors, and the next runs through the
 * reasons to see that no two share their words.
 */
#include "journey/era_text.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mizor::journey {
namespace {

TEST(EraLoadMessage, NamesTheFileTheRowAndTheTable) {
  const struct {
    // The table names the file in parentheses, except for MissingTable, where it becomes part of
    // the reason. A row number of 0 leaves the row out, as in the Overlap case. NoSuchEra drops
    // file and row altogether, and a control byte in the era's name comes out as U+FFFD.
    EraLoadError error;
    const char* message;
  } cases[] = {
      {{"2019-10", "trunk.txt", "trunk", 12, EraLoadReason::KmNotIncreasing, {}},
       "運賃の時代 2019-10 を読み込めません: eras/2019-10/trunk.txt 12 行目（表 trunk）: "
       "キロが前の行より大きくありません"},
      {{"2019-10", "local.txt", "local", 3, EraLoadReason::FareDecreasing, {}},
       "運賃の時代 2019-10 を読み込めません: eras/2019-10/local.txt 3 行目（表 local）: "
       "運賃が前の行より安くなっています"},
      {{"x", "era.txt", "osaka_train_zone_stations", 6, EraLoadReason::MissingTable, {}},
       "運賃の時代 x を読み込めません: eras/x/era.txt 6 行目: 表 osaka_train_zone_stations がありません"},
      {{"x", "era.txt", "", 4, EraLoadReason::UnknownKey, "colour"},
       "運賃の時代 x を読み込めません: eras/x/era.txt 4 行目: 知らない項目です（colour）"},
      {{"2026-03", "era.txt", "", 3, EraLoadReason::BaseLoop, "2019-10"},
       "運賃の時代 2026-03 を読み込めません: eras/2026-03/era.txt 3 行目: base をたどると 2019-10 に戻ります"},
      {{"2023-03", "era.txt", "", 0, EraLoadReason::Overlap, "2019-10"},
       "運賃の時代 2023-03 を読み込めません: eras/2023-03/era.txt: 運賃の時代 2019-10 と期間が重なっています"},
      {{"x", "trunk.txt", "trunk", 0, EraLoadReason::FileTooLarge, {}},
       "運賃の時代 x を読み込めません: eras/x/trunk.txt（表 trunk）: ファイルが大きすぎます（16 MiB まで）"},
      {{"2019-11", "era.txt", "", 0, EraLoadReason::NameNotFolder, "2019-10"},
       "運賃の時代 2019-11 を読み込めません: eras/2019-11/era.txt: name の 2019-10 がフォルダーの名前 2019-11 "
       "と違います"},
      {{"1997", "era.txt", "", 0, EraLoadReason::NoSuchEra, {}}, "運賃の時代 1997 はありません"},
      {{"bad\x1b[2J", "era.txt", "", 0, EraLoadReason::NoSuchEra, {}}, "運賃の時代 bad\xEF\xBF\xBD[2J はありません"},
  };
  for (const auto& c : cases) EXPECT_EQ(eraLoadMessage(c.error), c.message);
}

TEST(EraLoadMessage, GivesEveryReasonWordsOfItsOwn) {
  std::set<std::string> messages;
  // This count holds only while NameNotFolder is the last enumerator and the values run from 0
  // without gaps; a reason added after it would go unchecked.
  const int reasons = static_cast<int>(EraLoadReason::NameNotFolder) + 1;
  for (int reason = 0; reason < reasons; ++reason) {
    // Only the reason changes between the calls, so two reasons with the same words would collapse
    // into one entry of the set.
    messages.insert(eraLoadMessage({"e", "f.txt", "t", 1, static_cast<EraLoadReason>(reason), "d"}));
  }
  EXPECT_EQ(messages.size(), static_cast<std::size_t>(reasons));
}

TEST(EraPeriod, ShowsTheDatesOfAnEra) {
  EXPECT_EQ(eraPeriod({"2019-10", "2019-10-01", "2023-03-17", "", ""}), "2019-10-01〜2023-03-17");
  // An empty end date leaves the period open after the 〜, while the built-in tariff shows a bare
  // dash.
  EXPECT_EQ(eraPeriod({"2025-04", "2025-04-01", "", "", "2024-04"}), "2025-04-01〜");
  EXPECT_EQ(eraPeriod(Tariff::builtIn().info()), "-");
}

}  // namespace
}  // namespace mizor::journey
