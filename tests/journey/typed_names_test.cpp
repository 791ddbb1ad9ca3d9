// Names as people type them, on the bundled data: stations found folded, by
// their reading and without a line mark where one fits; refused naming the
// candidates or the nearest names; lines by their official or known names;
// a 経路特定区間 ridden the longer way charged over the shorter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "journey/answer.hpp"
#include "journey/route_plan.hpp"
#include "journey/station_names.hpp"
#include "journey/text_report.hpp"
#include "support/test_support.hpp"

namespace mizor::journey {
namespace {

std::string bundledData() {
  const char* tests = std::getenv("MIZOR_TEST_DATA");
  return (std::filesystem::path(tests != nullptr ? tests : ".") / ".." / "data").string();
}

DataSet& data() {
  static DataSet set(bundledData());
  return set;
}

// "東京 -東海道-> 横浜": the stops where the route changes lines.
std::string shown(const LegRoute& route) {
  std::string text;
  for (const Leg& leg : route.legs) {
    if (text.empty()) text = test::utf8(leg.line->station(leg.entry).name);
    text += " -" + test::utf8(leg.line->lineName) + "-> " + test::utf8(leg.line->station(leg.exit).name);
  }
  return text;
}

std::string planned(const std::string& from, const std::string& to, std::vector<std::string> lines = {},
                    std::vector<std::string> vias = {}) {
  try {
    return shown(planJourney(data(), JourneyRequest{from, to, std::move(lines), std::move(vias), {}}).route);
  } catch (const JourneyError& error) {
    return "refused: " + error.message();
  }
}

TEST(TypedNames, VariantsOfANameFindTheStation) {
  const struct {
    const char* typed;
    const char* found;
  } cases[] = {
      {"茅ヶ崎", "茅ケ崎"},
      {"新宿駅", "新宿"},
      {"（中）大久保", "(中)大久保"},
      {" 東京 ", "東京"},
      {"しんじゅく", "新宿"},
      {"シンジュク", "新宿"},
      {"ｼﾝｼﾞｭｸ", "新宿"},
      {"市ヶ谷", "市ケ谷"},
      {"ＪＲ難波", "JR難波"},
      {"jr難波", "JR難波"},
      {"空港第２ビル", "空港第2ビル"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(data().stationNames().resolve(c.typed, {}), c.found) << c.typed;
  }
}

TEST(TypedNames, ABareNameOfMarkedStationsIsTakenOnlyWhereOneFits) {
  EXPECT_EQ(planned("大久保", "東京"), "refused: 大久保 には (中)大久保 (中央) と (陽)大久保 (山陽) があります");
  EXPECT_EQ(planned("大久保", "東京", {"中央"}), "(中)大久保 -中央-> 東京");
  EXPECT_EQ(planned("三郷", "西船橋", {"武蔵野"}), "(武蔵)三郷 -武蔵野-> 西船橋");
  EXPECT_EQ(planned("柏原", "天王寺", {"関西"}), "(関)柏原 -関西-> 天王寺");
  EXPECT_EQ(planned("柏原", "大阪"),
            "refused: 柏原 には (東)柏原 (東海道)、(関)柏原 (関西) と (福)柏原 (福知山) があります");
}

TEST(TypedNames, AnUnknownNameIsRefusedWithTheNearestNames) {
  for (const char* typed : {"しんじゅ", "新宿x"}) {
    SCOPED_TRACE(typed);
    try {
      planJourney(data(), JourneyRequest{typed, "東京", {}, {}, {}});
      ADD_FAILURE() << "planned";
    } catch (const JourneyError& error) {
      const auto& names = error.suggestions();
      EXPECT_NE(std::find(names.begin(), names.end(), "新宿"), names.end());
      EXPECT_LE(names.size(), 3u);
      EXPECT_NE(error.message().find("もしかして: 新宿"), std::string::npos) << error.message();
      EXPECT_NE(error.message().find("data/README.md"), std::string::npos) << error.message();
    }
  }
}

TEST(TypedNames, ALineIsFoundByItsFileOfficialOrKnownName) {
  for (const char* typed : {"東海道", "東海道本線", "東海道線", "埼京線", "学研都市線"}) {
    EXPECT_NO_THROW(data().sharedLine(typed)) << typed;
  }
  EXPECT_EQ(data().lineFileName("東海道線"), "東海道");
  EXPECT_EQ(data().lineFileName("埼京線"), "埼京");
  EXPECT_EQ(data().lineFileName("東北本線"), "東北");  // the main line, not its branches
  EXPECT_EQ(planned("京都", "園部", {"嵯峨野線"}), "京都 -山陰-> 園部");
}

// The text answer's first line: each station as typed, then the name it was
// found as when that is another.
TEST(TypedNames, TheAnswerShowsTheNameFoundAfterTheNameTyped) {
  const struct {
    const char* from;
    const char* to;
    const char* first;
  } cases[] = {
      {"新宿", "東京", "新宿 → 東京"},
      {"しんじゅく", "茅ヶ崎", "しんじゅく（新宿） → 茅ヶ崎（茅ケ崎）"},
      {"新宿駅", "（中）大久保", "新宿駅（新宿） → （中）大久保（(中)大久保）"},
  };
  for (const auto& c : cases) {
    std::string text = textReport(answerJourney(data(), JourneyRequest{c.from, c.to, {}, {}, {}}, {}));
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first);
  }
}

TEST(TypedNames, AnUnknownLineIsRefusedWithTheNearestLines) {
  const struct {
    const char* typed;
    std::vector<std::string> nearest;
  } cases[] = {
      {"総部", {"総武"}},
      {"京浜東北", {"東北"}},
      {"xyz", {}},
  };
  for (const auto& c : cases) {
    try {
      data().sharedLine(c.typed);
      ADD_FAILURE() << c.typed << " loaded";
    } catch (const JourneyError& error) {
      EXPECT_EQ(error.suggestions(), c.nearest) << c.typed;
      bool listed = error.message().find("もしかして: ") != std::string::npos;
      EXPECT_EQ(listed, !c.nearest.empty()) << error.message();
    }
  }
  // Asked again, the remembered failure keeps its suggestions.
  try {
    data().sharedLine("総部");
  } catch (const JourneyError& error) {
    EXPECT_EQ(error.suggestions(), std::vector<std::string>{"総武"});
  }
}

// The longer way forced by a via or by the lines is charged over the shorter.
TEST(TypedNames, AFixedSectionRiddenTheLongerWayIsChargedOverTheShorter) {
  EXPECT_EQ(planned("東京", "高崎", {}, {"武蔵浦和"}), "東京 -東北-> 大宮 -高崎-> 高崎");
  EXPECT_EQ(planned("上野", "大宮", {"東北", "尾久", "東北"}), "上野 -東北-> 大宮");
  EXPECT_EQ(planned("東京", "横須賀", {"東海道", "品鶴", "東海道", "横須賀"}), "東京 -東海道-> 大船 -横須賀-> 横須賀");
  EXPECT_EQ(planned("東京", "安房鴨川", {"京葉", "外房"}), "東京 -総武-> 千葉 -外房-> 安房鴨川");
  // A journey that starts inside the section keeps the longer line's own km.
  EXPECT_EQ(planned("戸田", "大宮", {"埼京"}), "戸田 -埼京-> 大宮");
}

}  // namespace
}  // namespace mizor::journey
