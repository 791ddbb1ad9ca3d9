#include "support/fare_row_search.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "text/error_sites.hpp"
#include "text/run_time_error.hpp"

namespace mizor::test {
namespace {

// One distance band of an ordinary table: distances up to and including
// `lastKm10` (and above the previous band's) start their search at `startBlock`.
struct FareBand {
  std::int16_t lastKm10;
  int startBlock;
};

// Each band starts at the block whose first row is the first row above the
// band's lower end, so it finds the same row as a search from row 1. The last
// band ends at the table's limit.
constexpr std::array<FareBand, 11> trunkBands{{
    {1000, 1},
    {2000, 3},
    {4000, 4},
    {6000, 6},
    {10000, 8},
    {14000, 10},
    {18000, 12},
    {22000, 14},
    {26000, 16},
    {30000, 18},
    {trunkLimitKm10, 20},
}};
constexpr std::array<FareBand, 6> localBands{{
    {1000, 1},
    {1820, 3},
    {3640, 4},
    {5460, 6},
    {9100, 8},
    {localLimitKm10, 10},
}};

// The row search itself, for a table without its row of every km.
std::int16_t searchRows(const FareTable& table, std::size_t first, std::int16_t km10) {
  for (std::size_t i = first; i < table.rows.size(); ++i) {
    const std::int16_t rowKm10 = checkedInt16(table.rows[i].km * 10LL, site::FareRowSearch);
    if (rowKm10 >= km10) return static_cast<std::int16_t>(i);
  }
  throw DistanceBeyondTable(km10);
}

template <std::size_t N>
int bandStartBlock(const std::array<FareBand, N>& bands, std::int16_t km10) {
  for (const FareBand& band : bands) {
    if (km10 <= band.lastKm10) return band.startBlock;
  }
  throw DistanceBeyondTable(km10);
}

}  // namespace

std::int16_t findFareRow(const FareTable& table, int startBlock, std::int16_t km10) {
  if (startBlock < 1 || static_cast<std::size_t>(startBlock) > table.blockStarts.size()) {
    throw argumentError(site::FareRowSearch);
  }
  const std::size_t first = static_cast<std::size_t>(table.blockStarts[startBlock - 1]);
  if (table.rowAtKm.empty()) return searchRows(table, first, km10);
  // Rows ascend, so the search from `first` finds the later of `first` and the
  // row a search from row 1 finds; past the rows that fit 16 bits it reaches
  // one that does not.
  const std::size_t fitting = static_cast<std::size_t>(table.rowAtKm.back()) + 1;
  const auto km = static_cast<std::size_t>(kmAbove(km10));
  const std::size_t found = std::max(first, km < table.rowAtKm.size() ? table.rowAtKm[km] : fitting);
  if (found < fitting) return static_cast<std::int16_t>(found);
  if (fitting < table.rows.size()) throw overflowError(site::FareRowSearch);
  throw DistanceBeyondTable(km10);
}

std::int16_t fareForDistance(const FareTable& table, int startBlock, std::int16_t km10) {
  return table.rows[static_cast<std::size_t>(findFareRow(table, startBlock, km10))].fare;
}

const FareTable& ordinaryFareTable(bool localTable) { return localTable ? localFareTable : trunkFareTable; }

int ordinaryStartBlock(std::int16_t km10, bool localTable) {
  return localTable ? bandStartBlock(localBands, km10) : bandStartBlock(trunkBands, km10);
}

}  // namespace mizor::test
