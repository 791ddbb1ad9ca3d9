// The route of a journey asked on the command line: the dialogue's junction
// and station look-up, and the journeys the dialogue refuses on two lines
// answered along one, on two small lines that meet at 接 and at 丙.
#include <gtest/gtest.h>

#include "cli/route_plan.hpp"
#include "support/test_support.hpp"

namespace mizor::cli {
namespace {

using test::sj;

class RoutePlan : public ::testing::Test {
 protected:
  RoutePlan() {
    dir_.writeEmptyRuleFiles();
    dir_.write("東線.DAT", sj("幹線\r\n0.0,甲\r\n10.0,乙\r\n20.0,接\r\n30.0,丙\r\n"));
    dir_.write("西線.DAT", sj("地交線\r\n0.0,接\r\n5.0,丁\r\n12.0,戊\r\n20.0,丙\r\n"));
  }

  PlannedJourney plan(const char* from, const char* to, const char* via = "") {
    DataSet data(dir_.path());
    return planJourney(data, JourneyRequest{from, to, {"東線", "西線"}, via});
  }

  std::string refusal(const char* from, const char* to, const char* via = "") {
    try {
      plan(from, to, via);
    } catch (const JourneyError& error) {
      return error.what();
    }
    return "(planned)";
  }

  test::TempDir dir_;
};

TEST_F(RoutePlan, JourneysTakeTheRouteTheDialogueGivesThemOrOneLine) {
  const struct {
    const char* from;
    const char* to;
    const char* via;
    const char* line1;
    const char* line2;  // "" when along one line
    int junction1;
    DistanceMode mode;
  } cases[] = {
      {"甲", "丁", "", "東線", "西線", 3, DistanceMode::Line2Converted},  // the first junction offered
      {"丁", "甲", "", "西線", "東線", 1, DistanceMode::Line1Converted},  // departure on line 2: reversed
      {"甲", "丁", "丙", "東線", "西線", 4, DistanceMode::Line2Converted},
      {"甲", "丙", "", "東線", "西線", 3, DistanceMode::Line2Converted},   // 丙 looked up on line 2
      {"甲", "乙", "", "東線", "", 0, DistanceMode::BothOperating},      // both on line 1
      {"丁", "戊", "", "西線", "", 0, DistanceMode::BothLocal},          // a local line alone
      {"接", "丁", "", "西線", "", 0, DistanceMode::BothLocal},          // from the junction
      {"乙", "接", "", "東線", "", 0, DistanceMode::BothOperating},      // to the junction
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to + " via " + c.via);
    PlannedJourney planned = plan(c.from, c.to, c.via);
    const Route& route = planned.route;
    EXPECT_EQ(route.line1.lineName, sj(c.line1));
    EXPECT_EQ(planned.overJunction, *c.line2 != '\0');
    if (planned.overJunction) {
      EXPECT_EQ(route.line2.lineName, sj(c.line2));
    }
    EXPECT_EQ(route.junction1, c.junction1);
    EXPECT_EQ(route.mode, c.mode);
    EXPECT_EQ(route.line(planned.departure.line).station(planned.departure.station).name, sj(c.from));
    EXPECT_EQ(route.line(planned.arrival.line).station(planned.arrival.station).name, sj(c.to));
  }
}

TEST_F(RoutePlan, RefusalsNameWhatIsWrong) {
  EXPECT_EQ(refusal("甲", "己"), "駅 己 は 東線 にも 西線 にもありません");
  EXPECT_EQ(refusal("己", "甲"), "駅 己 は 東線 にも 西線 にもありません");
  EXPECT_EQ(refusal("甲", "丁", "乙"), "駅 乙 は 東線 と 西線 の接続駅ではありません");
  EXPECT_EQ(refusal("甲", "甲"), "発駅と着駅が同じ駅 甲 です");
  EXPECT_EQ(refusal("", "甲"), "発駅と着駅を指定してください");
}

TEST_F(RoutePlan, LinesWithoutASharedNameHaveNoJunction) {
  dir_.write("北線.DAT", sj("幹線\r\n0.0,子\r\n3.0,丑\r\n"));
  DataSet data(dir_.path());
  try {
    planJourney(data, JourneyRequest{"甲", "子", {"東線", "北線"}, ""});
    FAIL() << "planned without a junction";
  } catch (const JourneyError& error) {
    EXPECT_STREQ(error.what(), "東線 と 北線 には接続駅がありません");
  }
}

}  // namespace
}  // namespace mizor::cli
