// The route of a journey asked on the command line: the dialogue's junction
// and station look-up, and the journeys the dialogue refuses on two lines
// answered along one, on two small lines that meet at 接 and at 丙; of two
// junctions the one of the shorter route.
#include "journey/route_plan.hpp"

#include <gtest/gtest.h>

#include "support/test_support.hpp"

namespace mizor::journey {
namespace {

using test::sj;

class RoutePlan : public ::testing::Test {
 protected:
  RoutePlan() {
    dir_.writeEmptyRuleFiles();
    dir_.write("東線.DAT", sj("幹線\r\n0.0,甲\r\n10.0,乙\r\n20.0,接\r\n30.0,丙\r\n40.0,亥\r\n"));
    dir_.write("西線.DAT", sj("地交線\r\n0.0,接\r\n5.0,丁\r\n12.0,戊\r\n20.0,丙\r\n"));
  }

  PlannedJourney plan(const char* from, const char* to, const char* via = "") {
    DataSet data(dir_.path());
    return planJourney(
        data, JourneyRequest{
                  from, to, {"東線", "西線"}, *via ? std::vector<std::string>{via} : std::vector<std::string>{}, {}});
  }

  std::string refusal(const char* from, const char* to, const char* via = "") {
    try {
      plan(from, to, via);
    } catch (const JourneyError& error) {
      return error.message();
    }
    return "(planned)";
  }

  test::TempDir dir_;
};

// Each leg as "line:entry-exit".
std::vector<std::string> legsOf(const LegRoute& route) {
  std::vector<std::string> legs;
  for (const Leg& leg : route.legs) {
    legs.push_back(test::utf8(leg.line->lineName) + ":" + test::utf8(leg.line->station(leg.entry).name) + "-" +
                   test::utf8(leg.line->station(leg.exit).name));
  }
  return legs;
}

TEST_F(RoutePlan, JourneysTakeTheShortestJunctionOrOneLine) {
  const struct {
    const char* from;
    const char* to;
    const char* via;
    std::vector<std::string> legs;
  } cases[] = {
      {"甲", "丁", "", {"東線:甲-接", "西線:接-丁"}},    // 25.0 km at 接, 45.0 at 丙
      {"丁", "甲", "", {"西線:丁-接", "東線:接-甲"}},    // departure on line 2: reversed
      {"亥", "戊", "", {"東線:亥-丙", "西線:丙-戊"}},    // 18.0 km at 丙, the second junction, 32.0 at 接
      {"甲", "丁", "丙", {"東線:甲-丙", "西線:丙-丁"}},  // the junction asked for
      {"甲", "丙", "", {"東線:甲-丙"}},                  // 丙 as the junction: along 東線, shorter than at 接
      {"甲", "乙", "", {"東線:甲-乙"}},                  // both on line 1
      {"丁", "戊", "", {"西線:丁-戊"}},                  // a local line alone
      {"接", "丁", "", {"西線:接-丁"}},                  // from the junction
      {"乙", "接", "", {"東線:乙-接"}},                  // to the junction
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to + " via " + c.via);
    EXPECT_EQ(legsOf(plan(c.from, c.to, c.via).route), c.legs);
  }
}

TEST_F(RoutePlan, RefusalsNameWhatIsWrong) {
  EXPECT_EQ(refusal("甲", "己"), "駅 己 は 東線 にも 西線 にもありません");
  EXPECT_EQ(refusal("己", "甲"), "駅 己 は 東線 にも 西線 にもありません");
  EXPECT_EQ(refusal("甲", "丁", "乙"), "駅 乙 は 東線 と 西線 の接続駅ではありません");
  EXPECT_EQ(refusal("甲", "甲"), "発駅と着駅が同じ駅 甲 です");
  EXPECT_EQ(refusal("", "甲"), "発駅と着駅を指定してください");
  DataSet data(dir_.path());
  try {
    planJourney(data, JourneyRequest{"甲", "乙", {"東線", "東線"}, {}, {}});
    FAIL() << "a line joined to itself";
  } catch (const JourneyError& error) {
    EXPECT_NE(error.message().find("同じ線 東線 が続けて"), std::string::npos) << error.message();
  }
}

TEST_F(RoutePlan, LinesWithoutASharedNameHaveNoJunction) {
  dir_.write("北線.DAT", sj("幹線\r\n0.0,子\r\n3.0,丑\r\n"));
  DataSet data(dir_.path());
  try {
    planJourney(data, JourneyRequest{"甲", "子", {"東線", "北線"}, {}, {}});
    FAIL() << "planned without a junction";
  } catch (const JourneyError& error) {
    EXPECT_EQ(error.message(), "東線 と 北線 には接続駅がありません");
  }
}

// Four lines of 300 stations 0.1 km apart, each ending where the next begins:
// 1,001 stops from the first station to the 104th of the last line.
TEST(RoutePlanLimits, ARouteOfTooManyStopsIsRefusedWithItsStops) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  for (int l = 0; l < 4; ++l) {
    std::string file = "幹線\r\n";
    for (int n = 0; n < 300; ++n) {
      std::string name =
          n == 299 ? "s" + std::to_string(l + 1) + "_0" : "s" + std::to_string(l) + "_" + std::to_string(n);
      file += std::to_string(n / 10) + "." + std::to_string(n % 10) + "," + name + "\r\n";
    }
    dir.write("L" + std::to_string(l) + ".DAT", file);
  }
  DataSet data(dir.path());
  for (const std::vector<std::string>& lines : {std::vector<std::string>{}, {"L0", "L1", "L2", "L3"}}) {
    EXPECT_EQ(planJourney(data, JourneyRequest{"s0_0", "s3_102", lines, {}, {}}).route.stopCount(), 1000);
    try {
      planJourney(data, JourneyRequest{"s0_0", "s3_103", lines, {}, {}});
      ADD_FAILURE() << "planned over 1,000 stops";
    } catch (const JourneyError& error) {
      EXPECT_EQ(error.message(), "経路の駅が 1001 あり、多すぎます（1000 駅まで）");
    }
  }
}

}  // namespace
}  // namespace mizor::journey
