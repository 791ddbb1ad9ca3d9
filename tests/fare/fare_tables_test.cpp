#include "fare/fare_tables.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "support/fare_row_search.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

using test::DistanceBeyondTable;
using test::fareForDistance;
using test::findFareRow;
using test::ordinaryFare;
using test::ordinaryFareTable;
using test::ordinaryStartBlock;

struct FareCase {
  std::int16_t km10;
  std::int16_t fare;
};

std::string describe(const FareCase& c) { return "km10 " + std::to_string(c.km10); }

// Both ends of every band, plus the row edges that show the search in tenths.
TEST(OrdinaryFare, TrunkBandEdges) {
  const FareCase cases[] = {
      {0, 140},       {30, 140},      {31, 180},      {100, 190},      // T1: 3.0 km and 3.1 km
      {1000, 1590},   {1001, 1850},   {2000, 3190},                    // T1 | T3
      {2001, 3500},   {4000, 6180},                                    // T4
      {4001, 6490},   {6000, 8860},                                    // T6
      {6001, 9170},   {10000, 11740},                                  // T8
      {10001, 12050}, {14000, 14630},                                  // T10
      {14001, 14940}, {18000, 17510},                                  // T12
      {18001, 17820}, {22000, 20500},                                  // T14
      {22001, 20700}, {26000, 23380},                                  // T16
      {26001, 23690}, {30000, 26270},                                  // T18
      {30001, 26570}, {32000, 27710}, {32001, 28020}, {32400, 28020},  // T20, up to the limit
  };
  for (const FareCase& c : cases) {
    SCOPED_TRACE(describe(c));
    EXPECT_EQ(ordinaryFare(c.km10, false), c.fare);
  }
}

TEST(OrdinaryFare, LocalBandEdges) {
  const FareCase cases[] = {
      {0, 140},      {30, 140},      {31, 180},      {100, 200},      // L1: 10 km differs from the trunk's 190
      {1000, 1760},  {1001, 1850},   {1820, 3190},                    // L1 (trunk 1590) | L3
      {1821, 3500},  {3640, 6180},                                    // L4
      {3641, 6490},  {5460, 8860},                                    // L6
      {5461, 9060},  {9100, 11740},                                   // L8
      {9101, 12050}, {11640, 13700}, {11641, 14010}, {12000, 14010},  // L10, up to the limit
  };
  for (const FareCase& c : cases) {
    SCOPED_TRACE(describe(c));
    EXPECT_EQ(ordinaryFare(c.km10, true), c.fare);
  }
}

TEST(OrdinaryFare, RefusesDistancesOverTheLimit) {
  const struct {
    std::int16_t km10;
    bool localTable;
  } cases[] = {{32401, false}, {32767, false}, {12001, true}, {32767, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("km10 " + std::to_string(c.km10) + (c.localTable ? " local" : " trunk"));
    try {
      ordinaryFare(c.km10, c.localTable);
      ADD_FAILURE() << "no refusal";
    } catch (const DistanceBeyondTable& refusal) {
      EXPECT_EQ(refusal.km10(), c.km10);
    }
  }
}

TEST(FareForDistance, TrainZoneAndLoopTables) {
  EXPECT_EQ(fareForDistance(trainZoneFareTable, 1, 0), 120);
  EXPECT_EQ(fareForDistance(trainZoneFareTable, 1, 31), 150);
  EXPECT_EQ(fareForDistance(trainZoneFareTable, 1, 1001), 1750);
  EXPECT_EQ(fareForDistance(trainZoneFareTable, 1, 1400), 2060);
  EXPECT_EQ(fareForDistance(loopFareTable, 1, 0), 120);
  EXPECT_EQ(fareForDistance(loopFareTable, 1, 151), 250);
  EXPECT_EQ(fareForDistance(loopFareTable, 1, 200), 250);
}

// The fares a km of the two special tables, over every distance the special
// rules ask of them, are what the row search from block 1 finds.
TEST(FareForDistance, TrainZoneAndLoopFaresAKmAreTheRowSearch) {
  for (std::int16_t km10 = 0; km10 <= 1400; ++km10) {
    ASSERT_EQ(trainZoneFare(km10), fareForDistance(trainZoneFareTable, 1, km10)) << km10;
  }
  for (std::int16_t km10 = 0; km10 <= 200; ++km10) {
    ASSERT_EQ(loopFare(km10), fareForDistance(loopFareTable, 1, km10)) << km10;
  }
}

TEST(FareForDistance, TakesAtLeastTheStartBlocksFirstRow) {
  EXPECT_EQ(fareForDistance(trunkFareTable, 3, 0), 1850);
  EXPECT_EQ(fareForDistance(localFareTable, 11, 30), 13490);
  EXPECT_EQ(fareForDistance(trainZoneFareTable, 3, 0), 1750);
}

TEST(FareForDistance, PastTheLastRow) {
  EXPECT_THROW(fareForDistance(loopFareTable, 1, 201), DistanceBeyondTable);
  EXPECT_THROW(fareForDistance(trainZoneFareTable, 2, 1401), DistanceBeyondTable);
  // The trunk row of 3280 km is 32800 in tenths, beyond 16 bits.
  try {
    fareForDistance(trunkFareTable, 1, 32401);
    ADD_FAILURE() << "no overflow";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), 6);
  }
}

TEST(FareForDistance, RejectsABlockTheTableLacks) {
  for (int block : {0, 2}) {
    try {
      fareForDistance(loopFareTable, block, 0);
      ADD_FAILURE() << "block " << block << " accepted";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), 5);
    }
  }
}

// Row count, sum of kilometres and sum of fares of each table, added up by
// hand from the fare tariff: catches a mistyped or missing row anywhere.
TEST(FareTables, MatchTheTariff) {
  const struct {
    const char* name;
    const FareTable& table;
    std::size_t rows;
    long kmSum;
    long fareSum;
  } cases[] = {
      {"trunk", trunkFareTable, 111, 151079, 1489290},
      {"local", localFareTable, 60, 24964, 359160},
      {"train zone", trainZoneFareTable, 18, 939, 14070},
      {"loop", loopFareTable, 5, 54, 870},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    long kmSum = 0;
    long fareSum = 0;
    for (const FareRow& row : c.table.rows) {
      kmSum += row.km;
      fareSum += row.fare;
    }
    EXPECT_EQ(c.table.rows.size(), c.rows);
    EXPECT_EQ(kmSum, c.kmSum);
    EXPECT_EQ(fareSum, c.fareSum);
  }
}

// For every distance the table prices: the band start finds the row a search
// from row 1 finds, within 17 rows.
TEST(OrdinaryFare, BandStartShortensTheSearchOnly) {
  for (bool localTable : {false, true}) {
    const FareTable& table = ordinaryFareTable(localTable);
    const int limit = localTable ? localLimitKm10 : trunkLimitKm10;
    int longest = 0;
    for (int d = 0; d <= limit; ++d) {
      const auto km10 = static_cast<std::int16_t>(d);
      const int block = ordinaryStartBlock(km10, localTable);
      const int found = findFareRow(table, block, km10);
      const int taken = found - table.blockStarts[block - 1] + 1;
      ASSERT_EQ(found, findFareRow(table, 1, km10)) << (localTable ? "local " : "trunk ") << d;
      ASSERT_LE(taken, 17) << (localTable ? "local " : "trunk ") << d;
      if (taken > longest) longest = taken;
    }
    EXPECT_EQ(longest, localTable ? 17 : 16);
  }
}

// Rows 3280 to 3400 km lie beyond the limit: every trunk distance over 3200 km
// is priced at 28020 yen and none of their fares is ever produced.
TEST(OrdinaryFare, TrunkRowsBeyondTheLimitAreNeverUsed) {
  for (int d = 0; d <= trunkLimitKm10; ++d) {
    const std::int16_t fare = ordinaryFare(static_cast<std::int16_t>(d), false);
    ASSERT_TRUE(fare != 28330 && fare != 28630 && fare != 28840 && fare != 29150) << d;
    if (d > 32000) {
      ASSERT_EQ(fare, 28020) << d;
    }
  }
}

// What a row search ends in: the row found, or the error it raises.
struct SearchOutcome {
  int row = -1;         // the index found; -1 on an error
  int error = 0;        // the RunTimeError number
  bool beyond = false;  // DistanceBeyondTable
  bool operator==(const SearchOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SearchOutcome& o) {
  return out << "row " << o.row << " error " << o.error << (o.beyond ? " beyond" : "");
}

// The row search step by step, as the tables' meaning is defined: row after
// row from the block's first, each row's km * 10 in 16 bits.
SearchOutcome searchRowByRow(const FareTable& table, int startBlock, int km10) {
  if (startBlock < 1 || startBlock > static_cast<int>(table.blockStarts.size())) return {-1, 5, false};
  for (auto i = static_cast<std::size_t>(table.blockStarts[startBlock - 1]); i < table.rows.size(); ++i) {
    const int rowKm10 = table.rows[i].km * 10;
    if (rowKm10 > 32767) return {-1, 6, false};
    if (rowKm10 >= km10) return {static_cast<int>(i), 0, false};
  }
  return {-1, 0, true};
}

template <typename Search>
SearchOutcome outcomeOf(Search search, int km10) {
  try {
    return {search(), 0, false};
  } catch (const RunTimeError& error) {
    return {-1, error.number(), false};
  } catch (const DistanceBeyondTable& refusal) {
    EXPECT_EQ(refusal.km10(), km10);
    return {-1, 0, true};
  }
}

const struct {
  const char* name;
  const FareTable& table;
} allTables[] = {
    {"trunk", trunkFareTable},
    {"local", localFareTable},
    {"train zone", trainZoneFareTable},
    {"loop", loopFareTable},
};

// Every 16-bit distance from every block (and a block either side of the
// table's): the direct row of each km finds what the row-by-row search finds.
TEST(FindFareRow, EqualsTheRowByRowSearchForEveryDistanceAndBlock) {
  for (const auto& t : allTables) {
    const int blocks = static_cast<int>(t.table.blockStarts.size());
    for (int block = 0; block <= blocks + 1; ++block) {
      const bool valid = block >= 1 && block <= blocks;
      const int step = valid ? 1 : 97;  // a block the table lacks is refused whatever the distance
      for (int d = -32768; d <= 32767; d += step) {
        const auto km10 = static_cast<std::int16_t>(d);
        const SearchOutcome found = outcomeOf([&] { return findFareRow(t.table, block, km10); }, d);
        ASSERT_EQ(found, searchRowByRow(t.table, block, d)) << t.name << " block " << block << " km10 " << d;
      }
    }
  }
}

// The one array read equals the band's search for every 16-bit distance.
TEST(OrdinaryFare, EqualsTheBandSearchForEveryDistance) {
  for (bool localTable : {false, true}) {
    const FareTable& table = ordinaryFareTable(localTable);
    const int limit = localTable ? localLimitKm10 : trunkLimitKm10;
    for (int d = -32768; d <= 32767; ++d) {
      const auto km10 = static_cast<std::int16_t>(d);
      const SearchOutcome fare = outcomeOf([&] { return ordinaryFare(km10, localTable); }, d);
      if (d > limit) {
        ASSERT_TRUE(fare.beyond) << d;
        continue;
      }
      const SearchOutcome row = searchRowByRow(table, ordinaryStartBlock(km10, localTable), d);
      ASSERT_GE(row.row, 0) << d;
      ASSERT_EQ(fare.row, table.rows[static_cast<std::size_t>(row.row)].fare)
          << (localTable ? "local " : "trunk ") << d;
    }
  }
}

}  // namespace
}  // namespace mizor
