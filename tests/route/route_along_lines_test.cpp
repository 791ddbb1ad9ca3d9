// Routes along lines given in travel order: the junctions that make them
// shortest (the first candidates on equal lengths), the dialogue's rules over
// two lines, and the refusals in their order.
#include "route/route_along_lines.hpp"

#include <gtest/gtest.h>

#include <map>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;
using test::utf8;

SharedLine makeLine(const std::string& name, const std::vector<std::pair<const char*, int>>& stations) {
  std::vector<StationRow> rows;
  for (const auto& [station, km10] : stations) rows.push_back(StationRow{sj(station), static_cast<std::int16_t>(km10)});
  return std::make_shared<const LineData>(sj(name), "K", std::move(rows));
}

// A: 甲 1.0 乙 1.0 丙 1.0 丁. B meets A at 丙 and at 乙 (4.0 km from 丙, B
// 3.0 km between them, so a route by 乙 is as short as one by 丙). C: 戊 1.0 己.
// D: 丙 1.0 庚 1.0 乙, A's part from 乙 to 丙 turned round. Z: 子 1.0 丑.
// Loop: 環 1.0 甲 1.0 乙 1.0 環, one station at both ends.
const std::map<std::string, SharedLine>& lines() {
  static const std::map<std::string, SharedLine> made{
      {"A", makeLine("A", {{"甲", 0}, {"乙", 10}, {"丙", 20}, {"丁", 30}})},
      {"B", makeLine("B", {{"丙", 0}, {"戊", 10}, {"乙", 40}})},
      {"Btie", makeLine("Btie", {{"丙", 0}, {"戊", 10}, {"乙", 30}})},
      {"C", makeLine("C", {{"戊", 0}, {"己", 10}})},
      {"D", makeLine("D", {{"丙", 0}, {"庚", 10}, {"乙", 20}})},
      {"Z", makeLine("Z", {{"子", 0}, {"丑", 10}})},
      {"Flat", makeLine("Flat", {{"戊", 0}, {"辛", 0}, {"己", 10}})},
      {"Loop", makeLine("Loop", {{"環", 0}, {"甲", 10}, {"乙", 20}, {"環", 30}})},
  };
  return made;
}

std::vector<SharedLine> along(const std::vector<const char*>& names) {
  std::vector<SharedLine> chosen;
  for (const char* name : names) chosen.push_back(lines().at(name));
  return chosen;
}

std::vector<std::string> sjNames(const std::vector<const char*>& names) {
  std::vector<std::string> converted;
  for (const char* name : names) converted.push_back(sj(name));
  return converted;
}

// "甲 [A] 丙 [B] 戊": each junction and the line between.
std::string shown(const RouteResult& result) {
  if (!result.found()) return "refused " + std::to_string(static_cast<int>(result.refusal.code));
  std::string text;
  for (const Leg& leg : result.route.legs) {
    if (text.empty()) text = utf8(leg.line->station(leg.entry).name);
    text += " [" + utf8(leg.line->lineName) + "] " + utf8(leg.line->station(leg.exit).name);
  }
  return text;
}

TEST(RouteAlongLines, TakesTheJunctionsOfTheShortestRoute) {
  const struct {
    const char* from;
    const char* to;
    std::vector<const char*> lines;
    std::vector<const char*> vias;
    const char* route;
  } cases[] = {
      {"甲", "丙", {"A"}, {}, "甲 [A] 丙"},
      // 丙 (the second candidate) is shorter than 乙, the first offered.
      {"甲", "戊", {"A", "B"}, {}, "甲 [A] 丙 [B] 戊"},
      {"甲", "戊", {"A", "B"}, {"乙"}, "甲 [A] 乙 [B] 戊"},
      // Equally short: the first candidate, 乙.
      {"甲", "戊", {"A", "Btie"}, {}, "甲 [A] 乙 [Btie] 戊"},
      // The departure on line 2 turns the route round.
      {"戊", "甲", {"A", "B"}, {}, "戊 [B] 丙 [A] 甲"},
      // An end at a junction: along the line that holds both (乙 to 戊 on B, 3.0 km),
      // unless another junction makes a shorter route (by 丙, 2.0 km).
      {"乙", "戊", {"A", "B"}, {}, "乙 [A] 丙 [B] 戊"},
      {"乙", "戊", {"A", "B"}, {"乙"}, "乙 [B] 戊"},
      // Both ends on line 1.
      {"甲", "丁", {"A", "B"}, {}, "甲 [A] 丁"},
      {"甲", "己", {"A", "B", "C"}, {}, "甲 [A] 丙 [B] 戊 [C] 己"},
      {"甲", "己", {"A", "B", "C"}, {"乙", "戊"}, "甲 [A] 乙 [B] 戊 [C] 己"},
      {"甲", "己", {"A", "Btie", "C"}, {}, "甲 [A] 乙 [Btie] 戊 [C] 己"},
      // The junction 乙 would make the first leg one of no length.
      {"乙", "己", {"A", "B", "C"}, {}, "乙 [A] 丙 [B] 戊 [C] 己"},
      // A line may come back after another.
      {"甲", "丁", {"A", "D", "A"}, {"乙", "丙"}, "甲 [A] 乙 [D] 丙 [A] 丁"},
      // A loop passed through its station at both ends: two legs of one line.
      {"乙", "甲", {"Loop", "Loop"}, {}, "乙 [Loop] 環 [Loop] 甲"},
      {"甲", "乙", {"Loop", "Loop"}, {"環"}, "甲 [Loop] 環 [Loop] 乙"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    EXPECT_EQ(shown(routeAlongLines(along(c.lines), sj(c.from), sj(c.to), sjNames(c.vias))), c.route);
  }
}

TEST(RouteAlongLines, RefusesWithACodeAndTheNamesConcerned) {
  const struct {
    const char* from;
    const char* to;
    std::vector<const char*> lines;
    std::vector<const char*> vias;
    RouteRefusalCode code;
    const char* station;
    const char* line;
    const char* otherLine;
    int number;
  } cases[] = {
      {"甲", "戊", {"A", "A"}, {}, RouteRefusalCode::SameLineTwice, "", "A", "", 0},
      {"甲", "己", {"A", "B", "B", "C"}, {}, RouteRefusalCode::SameLineTwice, "", "B", "", 0},
      {"甲", "己", {"A", "B", "C"}, {"丙"}, RouteRefusalCode::ViaCount, "", "", "", 2},
      {"甲", "丙", {"A"}, {"丙"}, RouteRefusalCode::ViaCount, "", "", "", 0},
      {"甲", "子", {"A", "Z"}, {}, RouteRefusalCode::NoJunction, "", "A", "Z", 0},
      {"甲", "己", {"A", "C", "B"}, {}, RouteRefusalCode::NoJunction, "", "A", "C", 0},
      {"甲", "戊", {"A", "B"}, {"甲"}, RouteRefusalCode::ViaNotJunction, "甲", "A", "B", 0},
      {"甲", "己", {"A", "B", "C"}, {"丙", "乙"}, RouteRefusalCode::ViaNotJunction, "乙", "B", "C", 0},
      {"無", "甲", {"A"}, {}, RouteRefusalCode::StationNotOnLine, "無", "A", "", 0},
      {"甲", "無", {"A"}, {}, RouteRefusalCode::StationNotOnLine, "無", "A", "", 0},
      {"無", "戊", {"A", "B"}, {}, RouteRefusalCode::StationNotOnLines, "無", "A", "B", 0},
      {"甲", "無", {"A", "B"}, {}, RouteRefusalCode::StationNotOnLines, "無", "A", "B", 0},
      {"戊", "己", {"A", "B", "C"}, {}, RouteRefusalCode::StationNotOnLine, "戊", "A", "", 0},
      {"甲", "丁", {"A", "B", "C"}, {}, RouteRefusalCode::StationNotOnLine, "丁", "C", "", 0},
      {"甲", "甲", {"A"}, {}, RouteRefusalCode::SameStation, "甲", "", "", 0},
      {"丙", "丙", {"A", "B"}, {}, RouteRefusalCode::SameStation, "丙", "", "", 0},
      {"乙", "己", {"A", "B", "C"}, {"乙", "戊"}, RouteRefusalCode::ZeroLengthLeg, "", "A", "", 0},
      {"甲", "戊", {"A", "B", "C"}, {}, RouteRefusalCode::ZeroLengthLeg, "", "C", "", 0},
      {"戊", "辛", {"Flat"}, {}, RouteRefusalCode::ZeroLengthLeg, "", "Flat", "", 0},
      // The shortest, 甲 [A] 乙 [D] 丙 [A] 乙 [D] 庚, is back at 乙 (and 庚).
      {"甲", "庚", {"A", "D", "A", "D"}, {}, RouteRefusalCode::StationTwice, "乙", "", "", 0},
      // Junctions asked for: 甲 乙 丙 by A, then 庚 乙 by D.
      {"甲", "庚", {"A", "D", "A", "D"}, {"丙", "乙", "丙"}, RouteRefusalCode::StationTwice, "乙", "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to + " on " + c.lines.front() + "...");
    RouteResult result = routeAlongLines(along(c.lines), sj(c.from), sj(c.to), sjNames(c.vias));
    EXPECT_EQ(result.refusal.code, c.code);
    EXPECT_EQ(result.refusal.station, sj(c.station));
    EXPECT_EQ(result.refusal.line, sj(c.line));
    EXPECT_EQ(result.refusal.otherLine, sj(c.otherLine));
    EXPECT_EQ(result.refusal.number, c.number);
    EXPECT_TRUE(result.route.legs.empty());
  }
}

}  // namespace
}  // namespace mizor
