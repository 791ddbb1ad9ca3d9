// The indices behind the name look-ups: whatever they hold, every look-up
// answers what a walk from the first row or station would, lowest number
// first, special sections in either direction row by row.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fare/rule_tables.hpp"
#include "route/junction.hpp"
#include "route/line_data.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::ScriptedConsole;
using test::sj;
using test::TempDir;

// A few names that recur many times, the empty name among them, and one that
// never occurs.
const std::vector<std::string>& names() {
  static const std::vector<std::string> all = {sj("東京"), sj("品川"), "A", "AB", "", sj("横浜"), sj("大阪")};
  return all;
}
const std::string Absent = sj("名古屋");

// A fixed sequence of indices into names() (a linear congruential generator).
class Draws {
 public:
  explicit Draws(std::uint32_t seed) : state_(seed) {}
  const std::string& next() {
    // Unsigned arithmetic wraps at 32 bits, so a seed gives the same names on every run. The index
    // is taken from the upper 16 bits because the low bits of such a generator repeat after short
    // cycles.
    state_ = state_ * 1664525u + 1013904223u;
    return names()[(state_ >> 16) % names().size()];
  }

 private:
  std::uint32_t state_;
};

// The line file of `count` stations drawn from names(), 1 km apart.
std::string recurringLineFile(int count, std::uint32_t seed) {
  Draws draws(seed);
  std::string text = sj("幹線") + "\r\n";
  // The quotes let the empty name stand as a field of its own, as in 3,"".
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + ",\"" + draws.next() + "\"\r\n";
  return text;
}

// The directory and the FileInput are local, so the returned line has to answer its look-ups from
// what it holds itself.
LineData loadedLine(const std::string& fileText) {
  TempDir data;
  data.write("L.DAT", fileText);
  FileInput files(data.path());
  LineData line;
  loadLineFile(files, "L", line);
  return line;
}

// The plain rule the index must agree with: the lowest number above `after` that holds the name,
// or 0. With `after` 0 the whole line is searched; with the last station's number nothing is left.
int walkFind(const LineData& line, const std::string& name, int after) {
  for (int i = after + 1; i <= line.stationCount(); ++i) {
    if (line.station(i).name == name) return i;
  }
  return 0;
}

// Runs the same keys under a constant hash, where only the equality callback can tell rows apart,
// and under hashName. The index is handed hashes, row numbers and the callback, never the keys, so
// the callback must look up keys[r - 1] itself. insert returns 0 for a new key and otherwise the
// key's first row: "a" stands in rows 1, 3 and 6, so its inserts give 0, 1 and 1.
TEST(FirstRowIndex, KeepsTheFirstRowOfEachKeyEvenWhenEveryHashCollides) {
  const std::vector<std::string> keys = {"a", "b", "a", "c", "b", "a"};
  // The plus turns the lambda into a function pointer, so that both entries of the list have one
  // type.
  for (std::uint64_t (*hash)(std::string_view) : {+[](std::string_view) -> std::uint64_t { return 42; }, &hashName}) {
    FirstRowIndex index(static_cast<int>(keys.size()));
    std::vector<int> earlier;
    for (int row = 1; row <= static_cast<int>(keys.size()); ++row) {
      const std::string& key = keys[row - 1];
      earlier.push_back(index.insert(hash(key), row, [&](int r) { return keys[r - 1] == key; }));
    }
    EXPECT_EQ(earlier, (std::vector<int>{0, 0, 1, 0, 2, 1}));
    const std::vector<std::pair<std::string, int>> firstRows = {{"a", 1}, {"b", 2}, {"c", 4}, {"d", 0}};
    for (const auto& [key, row] : firstRows) {
      EXPECT_EQ(index.find(hash(key), [&](int r) { return keys[r - 1] == key; }), row) << key;
    }
  }
  FirstRowIndex one(1);
  EXPECT_EQ(one.insert(hashName("a"), 1, [](int) { return true; }), 0);
  EXPECT_EQ(one.insert(hashName("a"), 2, [](int) { return true; }), 1);  // a repeated key takes no room
  EXPECT_THROW(one.insert(hashName("b"), 3, [](int) { return false; }), std::length_error);
}

TEST(LineIndex, FindAndFindAfterAnswerAsAWalkOfTheStations) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    LineData line = loadedLine(recurringLineFile(MaxStations, seed));
    ASSERT_EQ(line.stationCount(), MaxStations);
    std::vector<std::string> sought = names();
    sought.push_back(Absent);
    for (const std::string& name : sought) {
      EXPECT_EQ(line.find(name), walkFind(line, name, 0)) << test::utf8(name);
      // Runs through every start, the last station included, after which nothing follows. With
      // seven names on 300 stations a name comes back about every seven stations, so the answer
      // keeps changing along the line.
      for (int after = 0; after <= MaxStations; ++after) {
        ASSERT_EQ(line.findAfter(name, after), walkFind(line, name, after)) << test::utf8(name) << " after " << after;
      }
    }
  }
}

TEST(LineIndex, ALineChangedAfterLoadingIsSearchedAsItNowStands) {
  LineData line = loadedLine(sj("幹線\r\n0,東京\r\n1,品川\r\n2,東京\r\n"));
  EXPECT_EQ(line.find(sj("東京")), 1);
  EXPECT_EQ(line.findAfter(sj("東京"), 1), 3);
  line.addStation({sj("横浜"), 30});
  EXPECT_EQ(line.find(sj("横浜")), 4);
  // 東京 stood at 1 and 3. Once station 1 is renamed its first place is 3, so an index that still
  // kept row 1 for it would answer wrongly.
  line.renameStation(1, sj("新橋"));
  EXPECT_EQ(line.find(sj("東京")), 3);
  EXPECT_EQ(line.find(sj("新橋")), 1);
  EXPECT_EQ(line.findAfter(sj("東京"), 3), 0);
}

std::vector<std::pair<int, int>> pairsOf(const Route& route) {
  std::vector<std::pair<int, int>> pairs;
  for (JunctionCandidate c : junctionCandidates(route)) pairs.emplace_back(c.station1, c.station2);
  return pairs;
}

TEST(LineIndex, TheJunctionSearchOffersTheSamePairsOnIndexedLines) {
  Route indexed;
  indexed.setLine(1, loadedLine(recurringLineFile(45, 7)));
  indexed.setLine(2, loadedLine(recurringLineFile(30, 8)));
  // Every pair of equal names, line-1 station first, then line-2 station.
  std::vector<std::pair<int, int>> expected;
  for (int a = 1; a <= indexed.line(1).stationCount(); ++a) {
    for (int b = 1; b <= indexed.line(2).stationCount(); ++b) {
      if (indexed.line(1).station(a).name == indexed.line(2).station(b).name) expected.emplace_back(a, b);
    }
  }
  ASSERT_GT(expected.size(), 45u);  // most line-1 stations are offered several times
  EXPECT_EQ(pairsOf(indexed), expected);
}

// The tables' sizes of old: files of this size load as they always did.
constexpr int OldSpecialSections = 250;
constexpr int OldCityZones = 350;
constexpr int OldTrainZoneStations = 400;

// Rule tables filled with rows drawn from names(), most of them repeated, the
// special sections in both orders; each row's value is its row number.
struct DrawnTables {
  RuleTables tables;
  std::vector<SpecialSection> sections;
  std::vector<CityZone> zones;
  std::vector<TrainZoneStation> train;

  explicit DrawnTables(std::uint32_t seed) {
    Draws draws(seed);
    for (int row = 1; row <= OldSpecialSections; ++row) {
      sections.push_back({draws.next(), draws.next(), static_cast<std::int16_t>(row)});
    }
    for (int row = 1; row <= OldCityZones; ++row) zones.push_back({draws.next(), std::to_string(row)});
    for (int row = 1; row <= OldTrainZoneStations / 100; ++row) train.push_back({draws.next()});
    for (const auto& row : sections) EXPECT_TRUE(tables.add(row));
    for (const auto& row : zones) EXPECT_TRUE(tables.add(row));
    for (const auto& row : train) EXPECT_TRUE(tables.add(row));
  }

  std::optional<std::int16_t> walkSection(const std::string& a, const std::string& b) const {
    for (const SpecialSection& row : sections) {
      // Both directions are tried on a row before the next row, so the earliest row wins whichever
      // way round it is written.
      if ((row.stationA == a && row.stationB == b) || (row.stationB == a && row.stationA == b)) return row.fare;
    }
    return std::nullopt;
  }
  std::optional<std::string> walkZone(const std::string& station) const {
    for (const CityZone& row : zones) {
      if (row.station == station) return row.zone;
    }
    return std::nullopt;
  }
  bool walkTrain(const std::string& station) const {
    for (const TrainZoneStation& row : train) {
      if (row.station == station) return true;
    }
    return false;
  }
};

TEST(RuleIndex, LookUpsAnswerAsAWalkFromRowOne) {
  std::vector<std::string> sought = names();
  sought.push_back(Absent);
  for (std::uint32_t seed : {11u, 12u, 13u}) {
    DrawnTables drawn(seed);
    const RuleTables& t = drawn.tables;
    for (const std::string& a : sought) {
      SCOPED_TRACE(test::utf8(a));
      for (const std::string& b : sought) {
        EXPECT_EQ(t.specialSectionFare(a, b), drawn.walkSection(a, b)) << test::utf8(b);
      }
      const std::string* zone = t.cityZoneOf(a);
      // A null pointer means no zone; the copy into an optional lets it be compared by value with
      // the walk's answer.
      EXPECT_EQ(zone ? std::optional<std::string>(*zone) : std::nullopt, drawn.walkZone(a));
      EXPECT_EQ(t.inTrainZone(a), drawn.walkTrain(a));
    }
  }
}

// Every table holds up to 32,767 rows, found as a walk finds them however
// far the index has grown, and refuses the row after.
TEST(RuleIndex, TablesHoldTheirMostRowsAndRefuseTheNext) {
  RuleTables t;
  for (int row = 1; row <= MaxCityZones; ++row) ASSERT_TRUE(t.add(CityZone{std::to_string(row), "Z"}));
  EXPECT_FALSE(t.add(CityZone{"over", "Z"}));
  for (int row = 1; row <= MaxTrainZoneStations; ++row) ASSERT_TRUE(t.add(TrainZoneStation{std::to_string(row)}));
  EXPECT_FALSE(t.add(TrainZoneStation{"over"}));
  for (int row : {1, 4096, MaxCityZones}) {
    ASSERT_NE(t.cityZoneOf(std::to_string(row)), nullptr) << row;
    EXPECT_TRUE(t.inTrainZone(std::to_string(row))) << row;
  }
  EXPECT_EQ(t.cityZoneOf("over"), nullptr);
  int added = 0;
  while (t.add(SpecialSection{"a" + std::to_string(added), "b" + std::to_string(added), 1})) ++added;
  EXPECT_EQ(added, (MaxSpecialSections - 1) / 2);     // each row brought two new names: the names ran out first
  EXPECT_TRUE(t.add(SpecialSection{"a0", "b1", 2}));  // a row of names held still fits
  EXPECT_EQ(t.specialSectionFare("b1", "a0"), 2);
}

TEST(RuleIndex, ASectionMatchesEitherWayOnTheEarliestRowOfThePair) {
  RuleTables t;
  // Row 1 answers A-B both ways and hides rows 2 and 7; row 4 hides row 5. Row 6 pairs AB with the
  // empty name, which would be confused with A and B if the two names were simply joined. B-B has
  // no row, although B stands in three.
  for (const SpecialSection& row : std::vector<SpecialSection>{
           {"B", "A", 1}, {"A", "B", 2}, {"A", "A", 3}, {"A", "C", 4}, {"C", "A", 5}, {"AB", "", 6}, {"A", "B", 7}}) {
    ASSERT_TRUE(t.add(row));
  }
  EXPECT_EQ(t.specialSectionFare("A", "B"), 1);
  EXPECT_EQ(t.specialSectionFare("B", "A"), 1);
  EXPECT_EQ(t.specialSectionFare("A", "A"), 3);
  EXPECT_EQ(t.specialSectionFare("C", "A"), 4);
  EXPECT_EQ(t.specialSectionFare("", "AB"), 6);
  EXPECT_EQ(t.specialSectionFare("B", "B"), std::nullopt);
  EXPECT_EQ(t.specialSectionFare("C", "C"), std::nullopt);
}

}  // namespace
}  // namespace mizor
