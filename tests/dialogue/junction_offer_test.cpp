#include "dialogue/junction_offer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::ScriptedConsole;
using test::sj;

// A line whose station i (from 1) has the i-th name and lies at i x 1.5 km.
LineData lineOf(const std::string& kindUtf8, const std::vector<std::string>& namesUtf8) {
  LineData line{"L", sj(kindUtf8), {}};
  for (std::size_t i = 0; i < namesUtf8.size(); ++i) {
    // Distances are kept in tenths of a kilometre: station 1 gets 15, station 2 gets 30.
    line.addStation({sj(namesUtf8[i]), static_cast<std::int16_t>((i + 1) * 15)});
  }
  return line;
}

// `count` names "P1", "P2", ... that no other line here uses.
std::vector<std::string> numbered(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("P" + std::to_string(i));
  return names;
}

Route routeOf(const LineData& line1, const LineData& line2) {
  Route route;
  route.setLine(1, line1);
  route.setLine(2, line2);
  return route;
}

// The leading line end leaves a blank row between the message before it and the prompt.
const std::string KeyPrompt = "\n何かキーを押してください\n";

TEST(JunctionOffer, AcceptsTheSecondPairAfterRejectingTheFirst) {
  // ｎ rejects 新橋 and the empty line accepts 品川, the third station of both lines.
  ScriptedConsole sc("ｎ\n\n");
  Route route =
      routeOf(lineOf("地交線", {"東京", "新橋", "品川", "川崎"}), lineOf("幹線", {"新橋", "浜松町", "品川", "大井町"}));
  ASSERT_TRUE(chooseJunction(sc.console(), route));
  EXPECT_EQ(route.junction(1), 3);
  EXPECT_EQ(route.junction(2), 3);
  // Each offer blanks its row and prints over "経由調査中: "; the next comes on the row below the answer.
  EXPECT_EQ(sc.log(), "経由:新橋 (Y/N)? ｎ\n経由:品川 (Y/N)?\n");
}

TEST(JunctionOffer, ANameRepeatedOnLineTwoIsOfferedOncePerStation) {
  ScriptedConsole sc("n\nY\n");
  Route route = routeOf(lineOf("幹線", {"東京", "品川"}), lineOf("幹線", {"品川", "大崎", "品川"}));
  ASSERT_TRUE(chooseJunction(sc.console(), route));
  EXPECT_EQ(route.junction(1), 2);
  EXPECT_EQ(route.junction(2), 3);
  EXPECT_EQ(sc.log(), "経由:品川 (Y/N)? n\n経由:品川 (Y/N)? Y\n");
}

TEST(JunctionOffer, OnlyNoInEitherWidthRejectsAnOffer) {
  const struct {
    const char* answer;
    bool accepted;
  } cases[] = {
      {"N", false}, {"n", false}, {"Ｎ", false}, {"ｎ", false}, {" n ", false},
      {"Y", true},  {"", true},   {"NO", true},  {"x", true},   {"ｎｏ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The line "key" is needed only after a rejection, to answer the key prompt.
    ScriptedConsole sc(std::string(c.answer) + "\nkey\n");
    Route route = routeOf(lineOf("幹線", {"東京"}), lineOf("幹線", {"東京"}));
    EXPECT_EQ(chooseJunction(sc.console(), route), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(route.junction(1), 0);
      std::string log = sc.log();
      EXPECT_NE(log.find("\n経由駅なし\n" + KeyPrompt), std::string::npos) << log;
    }
  }
}

TEST(JunctionOffer, MarksEveryTwentiethLineOneStation) {
  // One mark stands for each full twenty stations: 45 / 20 gives 2, and 19 gives none.
  const struct {
    int stations;
    const char* marks;
  } cases[] = {{0, ""}, {19, ""}, {20, "#"}, {39, "#"}, {40, "##"}, {45, "##"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stations);
    ScriptedConsole sc("key\n");
    Route route = routeOf(lineOf("幹線", numbered(c.stations)), lineOf("幹線", {"東京", "品川"}));
    EXPECT_FALSE(chooseJunction(sc.console(), route));
    EXPECT_EQ(sc.log(), "経由調査中: " + std::string(c.marks) + "経由駅なし\n" + KeyPrompt);
  }
}

TEST(JunctionOffer, ALineWithoutStationsHasNoJunction) {
  for (bool emptyFirst : {true, false}) {
    SCOPED_TRACE(emptyFirst ? "line 1 empty" : "line 2 empty");
    ScriptedConsole sc("key\n");
    LineData some = lineOf("幹線", {"東京", "品川"});
    LineData none = lineOf("幹線", {});
    Route route = emptyFirst ? routeOf(none, some) : routeOf(some, none);
    EXPECT_FALSE(chooseJunction(sc.console(), route));
    EXPECT_EQ(sc.log(), "経由調査中: 経由駅なし\n" + KeyPrompt);
  }
}

TEST(JunctionOffer, MarksGoOnBelowARejectedOffer) {
  // Station 25 of line 1 is offered and rejected; the mark of station 40 and
  // the end of the search follow on the next row.
  std::vector<std::string> names = numbered(45);
  names[24] = "品川";
  ScriptedConsole sc("ｎ\nkey\n");
  Route route = routeOf(lineOf("幹線", names), lineOf("幹線", {"品川"}));
  EXPECT_FALSE(chooseJunction(sc.console(), route));
  EXPECT_EQ(sc.log(), "経由:品川 (Y/N)? ｎ\n#経由駅なし\n" + KeyPrompt);
}

TEST(JunctionOffer, TheOfferBlanksTheFirstFortyColumns) {
  std::vector<std::string> names = numbered(41);
  names[40] = "品川";
  names[20] = "大崎";
  ScriptedConsole sc("n\n\n");
  Route route = routeOf(lineOf("幹線", names), lineOf("幹線", {"品川", "大崎"}));
  ASSERT_TRUE(chooseJunction(sc.console(), route));
  EXPECT_EQ(route.junction(1), 41);
  EXPECT_EQ(route.junction(2), 1);
  // The mark of station 40 stood at column 1 of the second offer's row.
  EXPECT_EQ(sc.log(), "経由:大崎 (Y/N)? n\n経由:品川 (Y/N)?\n");
}

}  // namespace
}  // namespace mizor
