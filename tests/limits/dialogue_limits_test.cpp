// The dialogue under pressure: typed lines far over their length, more equally
// cheap splits than the trace remembers, a trace that scrolls many screens,
// and distances and fares at the edges of 16 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "dialogue/report.hpp"
#include "fare/rule_tables.hpp"
#include "split/split_search.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::runDialogue;
using test::sj;
using test::TempDir;

const std::string NoData = "***データなし";
const std::string QuitQuestion = "***終了しますか (Y/N)?";

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// A trunk line file; each station is "distance,name" in UTF-8.
std::string trunkLine(const std::vector<std::string>& stations) {
  std::string file = sj("幹線") + "\r\n";
  for (const std::string& station : stations) file += sj(station) + "\r\n";
  return file;
}

TEST(TypedLines, ALineOfTenThousandBytesIsCutToItsFirst255) {
  TempDir data;
  data.writeEmptyRuleFiles();
  data.write("L.DAT", trunkLine({"0,A", "1," + std::string(255, 'Y'), "2," + repeat("駅", 127), "3,C"}));
  struct Case {
    std::string departure;
    const char* expected;
  };
  for (const Case& c : {Case{std::string(10000, 'Y'), " 2 km "}, Case{repeat("駅", 5000), " 1 km "},
                        Case{std::string(10000, 'Q'), "***該当駅なし"}}) {
    test::DialogueRun run = runDialogue(data.path(), "L\n\n" + c.departure + "\nC\nkey\n");
    EXPECT_TRUE(holds(run.log, std::string("\n") + c.expected)) << c.expected << "\n" << run.log;
    EXPECT_TRUE(holds(run.log, QuitQuestion));
  }
  test::DialogueRun run = runDialogue(data.path(), std::string(10000, 'L') + "\n\nkey\n");
  EXPECT_TRUE(holds(run.log, "\n線名2 ?\n" + NoData + "\n")) << run.log;
  EXPECT_EQ(std::count(run.log.begin(), run.log.end(), 'L'), 255);  // the echo of the cut line
}

// A line of stations S0 to S<n + 1>, all at the same place, with a dear
// special fare from end to end: every split costs the same and is accepted.
struct TiedSplits {
  explicit TiedSplits(int n) {
    LineData line("L", sj("幹線"), {});
    for (int k = 0; k <= n + 1; ++k) line.addStation(StationRow{"S" + std::to_string(k), 0});
    route.setLine(1, std::move(line));
    rules.add(SpecialSection{"S0", "S" + std::to_string(n + 1), 30000});
    query = StationQuery{"S0", "S" + std::to_string(n + 1), 1, 0, n + 2, 0};
    route.placeEnds(1, n + 2);
  }
  Route route;
  RuleTables rules;
  StationQuery query;
};

// The colour of each split station's name in the trace, read from the rows as
// one stream (names wrap from row to row): name number -> colour.
std::map<int, int> traceColours(const Screen& screen) {
  std::string bytes;
  std::vector<int> colours;
  for (int row = 1; row <= screen.windowRows(); ++row) {
    for (int column = 1; column <= Screen::Columns; ++column) {
      const Cell& cell = screen.cell(row, column);
      if (cell.kind == Cell::Kind::Trail) continue;
      bytes += static_cast<char>(cell.byte);
      colours.push_back(cell.colour);
      if (cell.kind == Cell::Kind::Lead) {
        bytes += static_cast<char>(cell.trail);
        colours.push_back(cell.colour);
      }
    }
  }
  std::map<int, int> found;
  for (std::size_t at = bytes.find(" S"); at != std::string::npos; at = bytes.find(" S", at + 1)) {
    std::size_t digits = at + 2;
    while (digits < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[digits]))) ++digits;
    if (digits == at + 2 || bytes.compare(digits, 2, "\x81\x63") != 0) continue;  // not followed by "…"
    found[std::stoi(bytes.substr(at + 2, digits - at - 2))] = colours[at + 1];
  }
  return found;
}

TEST(AcceptedCandidates, BeyondThirtyTiesTheNewestThirtyAreHighlighted) {
  for (int n : {30, 31, 45}) {
    TiedSplits splits(n);
    test::ScriptedConsole console("");
    printSplitSearch(console.console(), splits.route, searchSingleLineSplits(splits.route, splits.query, splits.rules),
                     splits.route.line(1).kind);
    std::map<int, int> colours = traceColours(console.screen());
    ASSERT_EQ(colours.size(), static_cast<std::size_t>(n)) << n;
    for (auto [k, colour] : colours) EXPECT_EQ(colour, k > n - 30 ? 19 : 7) << "S" << k << " of " << n;
    EXPECT_TRUE(holds(test::utf8(console.screen().rowText(console.console().cursorRow() - 1)),
                      "S" + std::to_string(n) + "-S" + std::to_string(n + 1)));  // the best split is the last
  }
}

TEST(LongTrace, ScrollingManyScreensKeepsTheReportAndTheDialogue) {
  // 120 names of 60 bytes, each accepted: one row of trace each.
  std::vector<std::string> stations;
  auto name = [](int k) { return std::string(60, static_cast<char>('a' + k % 26)) + std::to_string(k); };
  for (int k = 0; k <= 121; ++k) stations.push_back("0," + name(k));
  TempDir data;
  data.writeEmptyRuleFiles();
  data.write("L.DAT", trunkLine(stations));
  data.write("特定.MZR", name(0) + "," + name(121) + ",30000\r\n");
  test::DialogueRun run = runDialogue(data.path(), "L\n\n" + name(0) + "\n" + name(121) + "\nkey\n");
  EXPECT_TRUE(holds(run.log, "→ 最低 280 円､ △: 29720 円\n＜")) << run.log;
  EXPECT_FALSE(holds(run.log, NoData));  // the highlight stays on the screen
  std::string joined = run.log;          // the trace as one stream, for the names that wrap
  std::erase(joined, '\n');
  for (int k = 1; k <= 120; ++k) EXPECT_TRUE(holds(joined, name(k) + "…")) << k;
  EXPECT_TRUE(holds(run.log, QuitQuestion));
}

TEST(SixteenBitEdges, DistancesAndFaresAtTheEdgesPriceOrFailCleanly) {
  struct Case {
    const char* what;
    std::vector<std::string> stations;  // from A to C
    const char* sections;               // 特定.MZR
    const char* expected;
    bool ends;  // the program ends after the message
  };
  const Case cases[] = {
      {"the trunk table's last distance", {"0,A", "3240,C"}, "", " 3240 km  幹線", false},
      {"beyond the trunk table", {"0,A", "3240.1,C"}, "", "\n***キロ数が多すぎ計算できません\n", true},
      {"the widest pair of stations", {"-3276.8,A", "3276.7,C"}, "", NoData.c_str(), false},
      {"a half below the lowest, rounded to even", {"-3276.85,A", "-3270,C"}, "", " 6.8 km ", false},
      {"a half above the highest, rounded to even", {"3276.75,A", "0,C"}, "", NoData.c_str(), false},
      {"the highest fare plus a split ticket", {"0,A", "1,B", "2,C"}, "A,B,32767\r\n", NoData.c_str(), false},
      {"a saving beyond 16 bits", {"0,A", "1,B", "2,C"}, "A,C,32767\r\nA,B,-32768\r\n", NoData.c_str(), false},
      {"the lowest fare", {"0,A", "1,B", "2,C"}, "A,C,-32768\r\n", "通し運賃:-32768 円\n", false},
  };
  for (const Case& c : cases) {
    TempDir data;
    data.writeEmptyRuleFiles();
    data.write("特定.MZR", c.sections);
    data.write("L.DAT", trunkLine(c.stations));
    test::DialogueRun run = runDialogue(data.path(), "L\n\nA\nC\nkey\n");
    EXPECT_TRUE(holds(run.log, c.expected)) << c.what << "\n" << run.log;
    EXPECT_NE(holds(run.log, QuitQuestion), c.ends) << c.what;
  }
}

}  // namespace
}  // namespace mizor
