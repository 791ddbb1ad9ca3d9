#include "split/split_search.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::rowUtf8;
using test::ScriptedConsole;
using test::sj;

constexpr int LastRow = 24;  // the text window's last row on the 25-row screen

SplitCandidate costing(int total) {
  SplitCandidate candidate;
  candidate.total = static_cast<std::int16_t>(total);
  return candidate;
}

// A search whose through fare is `throughFare`, its trace begun on the row
// below the rule line.
SplitSearch begin(Console& console, int throughFare) {
  SplitSearch search;
  search.throughFare = static_cast<std::int16_t>(throughFare);
  startSplitSearch(console, search);
  return search;
}

void accept(Console& console, SplitSearch& search, int total, const std::string& name) {
  acceptCandidate(console, search, costing(total), sj(name), StationReject);
}

std::string nameAt(const Screen& screen, int row, int column) {
  const Cell& cell = screen.cell(row, column);
  return test::utf8(std::string{static_cast<char>(cell.byte), static_cast<char>(cell.trail)});
}

TEST(SplitAcceptCandidate, KeepsTheCheapestTriedLastAndCountsItsTies) {
  struct Step {
    int total;
    const char* name;
    int bestTotal;  // after the step
    int tieCount;
  };
  // Through fare 1000: a dearer split is rejected, one at the through fare is
  // accepted as a tie of it, a cheaper one starts the count again.
  const std::vector<Step> steps = {
      {1200, "甲", 1000, 1}, {1000, "乙", 1000, 2}, {900, "丙", 900, 1}, {900, "丁", 900, 2},
      {950, "戊", 900, 2},   {900, "己", 900, 3},   {800, "庚", 800, 1},
  };
  ScriptedConsole sc("");
  SplitSearch search = begin(sc.console(), 1000);
  for (const Step& step : steps) {
    SplitCandidate candidate = costing(step.total);
    candidate.ticket1.to = sj(step.name);
    acceptCandidate(sc.console(), search, candidate, sj(step.name), StationReject);
    EXPECT_EQ(search.bestTotal, step.bestTotal) << step.name;
    EXPECT_EQ(search.tieCount, step.tieCount) << step.name;
  }
  EXPECT_EQ(rowUtf8(sc.screen(), 2), "分割調査中: > 乙… 1000  丙… 900  丁… 900 > 己… 900  庚… 800");
  EXPECT_EQ(search.best.ticket1.to, sj("庚"));
  const std::vector<ShownCandidate> expected = {
      {2, 15, sj("乙")}, {2, 26, sj("丙")}, {2, 36, sj("丁")}, {2, 47, sj("己")}, {2, 57, sj("庚")}};
  ASSERT_EQ(search.shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(search.shown[i].row, expected[i].row) << i;
    EXPECT_EQ(search.shown[i].column, expected[i].column) << i;
    EXPECT_EQ(search.shown[i].stationName, expected[i].stationName) << i;
    EXPECT_EQ(nameAt(sc.screen(), expected[i].row, expected[i].column), test::utf8(expected[i].stationName));
  }
  EXPECT_EQ(sc.screen().colour(), 6);  // the trace colour again
}

TEST(SplitAcceptCandidate, PrintsTheJunctionsRejectMarkInTheTraceColour) {
  ScriptedConsole sc("");
  SplitSearch search = begin(sc.console(), 500);
  acceptCandidate(sc.console(), search, costing(600), sj("経由"), JunctionReject);
  EXPECT_EQ(rowUtf8(sc.screen(), 2), "分割調査中: ･");
  EXPECT_EQ(sc.screen().cell(2, 13).colour, 6);
  EXPECT_TRUE(search.shown.empty());
}

TEST(SplitAcceptCandidate, RemembersANameThatBeginsOnTheNextRow) {
  struct Case {
    int row, column;            // the cursor before the candidate
    int shownRow, shownColumn;  // where its name is remembered
  };
  // In column 80 the blank ends the row and the name starts the next one,
  // below the window when the row is the last; in the full state the blank
  // itself goes to the next row.
  for (const Case& c : {Case{5, 79, 5, 80}, Case{5, 80, 6, 1}, Case{LastRow, 80, LastRow + 1, 1}}) {
    ScriptedConsole sc("");
    SplitSearch search = begin(sc.console(), 500);
    sc.console().locateCursor(c.row, c.column);
    accept(sc.console(), search, 400, "ＡＢ");
    ASSERT_EQ(search.shown.size(), 1u);
    EXPECT_EQ(search.shown[0].row, c.shownRow) << c.row << "," << c.column;
    EXPECT_EQ(search.shown[0].column, c.shownColumn) << c.row << "," << c.column;
  }
  ScriptedConsole sc("");
  SplitSearch search = begin(sc.console(), 500);
  sc.console().locateCursor(5, 1);
  sc.console().printText(std::string(80, '-'));  // the full state
  accept(sc.console(), search, 400, "甲");
  EXPECT_EQ(search.shown[0].row, 6);
  EXPECT_EQ(search.shown[0].column, 2);
  EXPECT_EQ(nameAt(sc.screen(), 6, 2), "甲");
}

TEST(SplitHighlightCheapest, ColoursTheNamesOfTheFinalTiesAndReturnsToTheCursor) {
  ScriptedConsole sc("");
  Console& console = sc.console();
  SplitSearch search = begin(console, 1000);
  accept(console, search, 900, "甲");
  accept(console, search, 800, "乙");
  accept(console, search, 800, "丙");
  accept(console, search, 900, "丁");  // rejected
  accept(console, search, 800, "戊");
  console.setColour(7);
  console.locateCursor(10, 5);
  highlightCheapest(console, search);

  for (const ShownCandidate& entry : search.shown) {
    bool tie = entry.stationName != sj("甲");
    EXPECT_EQ(sc.screen().cell(entry.row, entry.column).colour, tie ? 19 : 7) << test::utf8(entry.stationName);
    EXPECT_EQ(sc.screen().cell(entry.row, entry.column + 2).colour, 7);  // the "…" after it
  }
  EXPECT_EQ(rowUtf8(sc.screen(), 2), "分割調査中:  甲… 900  乙… 800  丙… 800 > 戊… 800");
  EXPECT_EQ(rowUtf8(sc.screen(), 3), "");  // the line ends after the names wrote nothing
  EXPECT_EQ(console.cursorRow(), 10);
  EXPECT_EQ(console.cursorColumn(), 5);
  EXPECT_EQ(sc.screen().colour(), 7);
}

TEST(SplitHighlightCheapest, SkipsAPlaceBelowTheWindowAndScrollsAfterANameOnTheLastRow) {
  ScriptedConsole sc("");
  Console& console = sc.console();
  console.locateCursor(LastRow, 1);
  SplitSearch search = begin(console, 1000);  // the trace on the last row
  accept(console, search, 900, "甲");          // name at column 14
  console.locateCursor(LastRow, 80);
  accept(console, search, 900, "ＡＢ");  // remembered on the row below the window
  ASSERT_EQ(search.shown.back().row, LastRow + 1);

  highlightCheapest(console, search);

  // 甲 was printed on the last row, which had scrolled on to hold the start
  // of ＡＢ's row; its line end scrolled the window once more.
  EXPECT_EQ(rowUtf8(sc.screen(), LastRow - 2), "分割調査中:  甲… 900");
  EXPECT_EQ(rowUtf8(sc.screen(), LastRow - 1), "ＡＢ… 900   甲");
  EXPECT_EQ(sc.screen().cell(LastRow - 1, 14).colour, 19);
  EXPECT_EQ(sc.screen().cell(LastRow - 1, 1).colour, 7);  // ＡＢ itself is not highlighted
  EXPECT_EQ(sc.screen().cell(LastRow - 2, 14).colour, 7);
  EXPECT_EQ(console.cursorRow(), LastRow);
  EXPECT_EQ(console.cursorColumn(), 12);
  EXPECT_EQ(sc.screen().colour(), 7);
}

TEST(SplitMaxShown, KeepsTheNewestThirtyAndHighlightsTheTiesAmongThem) {
  ScriptedConsole sc("");
  Console& console = sc.console();
  SplitSearch search = begin(console, 5000);
  // 33 ever cheaper candidates, then four equal to the last: the final
  // cheapest are the last five of 37.
  std::vector<std::string> names;
  for (int i = 1; i <= 37; ++i) {
    names.push_back("S" + std::to_string(i));
    accept(console, search, i <= 33 ? 4000 - i : 4000 - 33, names.back());
  }
  ASSERT_EQ(search.shown.size(), MaxShown);
  EXPECT_EQ(search.shown.front().stationName, "S8");
  EXPECT_EQ(search.shown.back().stationName, "S37");
  EXPECT_EQ(search.tieCount, 5);
  highlightCheapest(console, search);
  for (std::size_t i = 0; i < search.shown.size(); ++i) {
    const ShownCandidate& entry = search.shown[i];
    EXPECT_EQ(sc.screen().cell(entry.row, entry.column).colour, i >= MaxShown - 5 ? 19 : 7) << entry.stationName;
  }
}

TEST(SplitMaxShown, MoreTiesThanEntriesHighlightEveryEntryKept) {
  ScriptedConsole sc("");
  Console& console = sc.console();
  SplitSearch search = begin(console, 900);
  for (int i = 1; i <= 40; ++i) accept(console, search, 800, "T" + std::to_string(i));
  EXPECT_EQ(search.tieCount, 40);
  ASSERT_EQ(search.shown.size(), MaxShown);
  EXPECT_EQ(search.shown.front().stationName, "T11");
  highlightCheapest(console, search);
  for (const ShownCandidate& entry : search.shown) {
    EXPECT_EQ(sc.screen().cell(entry.row, entry.column).colour, 19) << entry.stationName;
  }
  EXPECT_EQ(sc.screen().cell(2, 14).colour, 7);  // T1, dropped from the list
}

}  // namespace
}  // namespace mizor
