/*
 * Checks the four built-in fare tables at compile time, so nothing here runs in the program. A
 * table whose rows or block starts stop ascending, or whose counts change, fails the build.
 */
#include "fare/fare_tables.hpp"

#include <cstddef>

namespace mizor {
namespace {

constexpr bool rowsAscend(const FareTable& table) {
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    // Kilometres must rise strictly, while neighbouring rows may share a fare.
    if (table.rows[i].km <= table.rows[i - 1].km || table.rows[i].fare < table.rows[i - 1].fare) {
      return false;
    }
  }
  return true;
}

constexpr bool blocksAscend(const FareTable& table) {
  if (table.blockStarts.empty() || table.blockStarts[0] != 0) return false;
  for (std::size_t i = 1; i < table.blockStarts.size(); ++i) {
    if (table.blockStarts[i] <= table.blockStarts[i - 1]) return false;
  }
  // The starts ascend from 0, so checking the last one bounds them all.
  return static_cast<std::size_t>(table.blockStarts.back()) < table.rows.size();
}

constexpr bool wellFormed(const FareTable& table, std::size_t rows, std::size_t blocks) {
  return table.rows.size() == rows && table.blockStarts.size() == blocks && rowsAscend(table) && blocksAscend(table);
}

static_assert(wellFormed(trunkFareTable, 111, 21));
static_assert(wellFormed(localFareTable, 60, 11));
static_assert(wellFormed(trainZoneFareTable, 18, 3));
static_assert(wellFormed(loopFareTable, 5, 1));

}  // namespace

}  // namespace mizor
