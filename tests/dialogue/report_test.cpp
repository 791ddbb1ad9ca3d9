#include "dialogue/report.hpp"

#include <gtest/gtest.h>

#include <string>

#include "dialogue/dialogue_texts.hpp"
#include "fare/ticket_basis.hpp"
#include "route/line_data.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::rowUtf8;
using test::sj;

// S1..S125 0.5 km apart; the tickets S1-Sk and Sk-S125 cost 300 - k each, so
// every split is cheaper than the one before and S124 is the cheapest. Its
// trace fills several screens.
struct ScrollingTrace {
  ScrollingTrace() {
    LineData line{"L", sj("幹線"), {}};
    for (int k = 1; k <= 125; ++k) line.addStation({"S" + std::to_string(k), static_cast<std::int16_t>(5 * (k - 1))});
    route.setLine(1, std::move(line));
    for (int k = 2; k <= 124; ++k) {
      auto fare = static_cast<std::int16_t>(300 - k);
      rules.add(SpecialSection{"S1", "S" + std::to_string(k), fare});
      rules.add(SpecialSection{"S" + std::to_string(k), "S125", fare});
    }
    query = StationQuery{"S1", "S125", 1, 0, 125, route.line(1).station(125).km10};
    route.placeEnds(1, 125);
  }
  Route route;
  RuleTables rules;
  StationQuery query;
};

// The row and column where `text` starts on the screen, or {0, 0}.
std::pair<int, int> find(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= screen.windowRows(); ++row) {
    std::string bytes = screen.rowText(row);
    std::size_t at = bytes.find(text);
    if (at != std::string::npos) return {row, static_cast<int>(at) + 1};  // single-byte text: bytes are columns
  }
  return {0, 0};
}

TEST(SplitReportHighlight, FollowsTheTraceUpAsTheWindowScrollsAndNeverScrollsIt) {
  ScrollingTrace trace;
  test::ScriptedConsole sc("");
  SplitResult result = searchSingleLineSplits(trace.route, trace.query, trace.rules);
  ASSERT_EQ(result.tieCount, 1);
  printSplitSearch(sc.console(), trace.route, result, trace.route.line(1).kind);
  const Screen& screen = sc.screen();

  // The report stands on the last rows written, nothing below it.
  int below = sc.console().cursorRow();
  EXPECT_NE(rowUtf8(screen, below - 1).find("＜S1-S124:"), std::string::npos) << rowUtf8(screen, below - 1);
  for (int row = below; row <= screen.windowRows(); ++row) EXPECT_EQ(rowUtf8(screen, row), "") << row;

  // S124 blinks where the trace shows it; no other trace text does.
  auto [row, column] = find(screen, " S124\x81\x63");
  ASSERT_NE(row, 0);
  EXPECT_LT(row, below - 3);
  for (int c = column + 1; c <= column + 4; ++c) EXPECT_EQ(screen.cell(row, c).colour, 19) << c;
  EXPECT_EQ(screen.cell(row, column + 5).colour, 7);  // the "…" after it
  for (int r = 1; r < below - 3; ++r) {
    for (int c = 1; c <= Screen::Columns; ++c) {
      bool inName = r == row && c > column && c <= column + 4;
      if (!inName) {
        EXPECT_NE(screen.cell(r, c).colour, 19) << r << "," << c;
      }
    }
  }
}

// The ordinary label of a two-line route's through fare follows the unit of
// its distances under each mode.
TEST(DistanceLabel, NamesTheUnitOfEachMode) {
  const std::pair<DistanceMode, const char*> cases[] = {
      {DistanceMode::BothOperating, "営業ｷﾛ"},
      {DistanceMode::Line1Converted, "運賃計算ｷﾛ"},
      {DistanceMode::Line2Converted, "運賃計算ｷﾛ"},
      {DistanceMode::BothLocal, "地交線営業ｷﾛ"},
  };
  for (const auto& [mode, label] : cases) {
    EXPECT_EQ(dialogueTexts().distanceLabel(routeUnit(mode)), sj(label)) << label;
  }
}

}  // namespace
}  // namespace mizor
