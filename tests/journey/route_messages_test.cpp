// The messages of refused routes: each code in words, with its names in UTF-8.
#include "journey/route_messages.hpp"

#include <gtest/gtest.h>

#include "support/test_support.hpp"

namespace mizor::journey {
namespace {

using test::sj;

// Takes the names in UTF-8 and converts them with sj, since a RouteRefusal carries them in
// Shift-JIS and the message must turn them back. A name the code does not use is passed as "".
RouteRefusal refusal(RouteRefusalCode code, const char* station, const char* otherStation, const char* line,
                     const char* otherLine, int number = 0) {
  return RouteRefusal{code, sj(station), sj(otherStation), sj(line), sj(otherLine), number};
}

TEST(RouteMessages, NameWhatIsRefused) {
  test::TempDir dir;
  // The DataSet constructor throws when a rule file is missing, so empty ones are written. There
  // are no line files: the names in the messages come from the refusal alone.
  dir.writeEmptyRuleFiles();
  DataSet data(dir.path());
  using enum RouteRefusalCode;
  const struct {
    // The meaning of the number depends on the code: the station's place in its file for
    // DistanceNotRising, the via stations wanted for ViaCount, the stops for TooManyStops. For
    // ViaCount, 0 picks a different sentence, which says that --via needs two or more lines.
    RouteRefusal refusal;
    const char* message;
  } cases[] = {
      {refusal(DistanceNotRising, "丙", "", "東線", "", 3),
       "東線.DAT の 3 番目の駅 丙 のキロ程が前の駅より大きくありません"},
      {refusal(StationUnknown, "成田", "", "", ""), "駅 成田 はどの線にもありません"},
      {refusal(StationNotOnLine, "新横浜", "", "東海道", ""), "駅 新横浜 は 東海道 にありません"},
      {refusal(StationNotOnLines, "新横浜", "", "東海道", "御殿場"), "駅 新横浜 は 東海道 にも 御殿場 にもありません"},
      {refusal(SameStation, "東京", "", "", ""), "発駅と着駅が同じ駅 東京 です"},
      {refusal(NoRoute, "博多", "東京", "", ""), "博多 と 東京 を結ぶ経路がありません"},
      {refusal(ViaNotPassable, "京橋", "", "", ""), "経由駅 京橋 を順に通り、同じ駅を二度通らない経路がありません"},
      {refusal(ViaSearchTooLong, "", "", "", ""),
       "経由駅を順に通り、同じ駅を二度通らない経路を探しきれません（経由駅を減らすか、-l で線を指定してください）"},
      {refusal(SameLineTwice, "", "", "東海道", ""), "同じ線 東海道 が続けて指定されています"},
      {refusal(ZeroLengthLeg, "", "", "東海道", ""), "東海道 に乗る区間の長さが 0 になります"},
      {refusal(NoJunction, "", "", "中央", "山陽"), "中央 と 山陽 には接続駅がありません"},
      {refusal(ViaNotJunction, "熱海", "", "東海道", "御殿場"), "駅 熱海 は 東海道 と 御殿場 の接続駅ではありません"},
      {refusal(ViaCount, "", "", "", "", 2),
       "経由駅 (--via) は接続駅ごとに 1 つ、2 個指定してください（指定しなければ最短の接続駅）"},
      {refusal(ViaCount, "", "", "", "", 0), "経由駅 (--via) は線名が 2 つ以上のときだけ指定できます"},
      {refusal(StationTwice, "代々木", "", "", ""),
       "経路が駅 代々木 を二度通ります（--via で別の接続駅を指定してください）"},
      {refusal(TooManyStops, "", "", "", "", 1201), "経路の駅が 1201 あり、多すぎます（1000 駅まで）"},
  };
  for (const auto& c : cases) {
    // The code is printed as a number because a scoped enum has no stream output of its own; it
    // tells which case failed, though the two ViaCount cases print the same one.
    EXPECT_EQ(routeRefusalMessage(data, c.refusal), c.message) << static_cast<int>(c.refusal.code);
  }
}

}  // namespace
}  // namespace mizor::journey
