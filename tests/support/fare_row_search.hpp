// The built-in tables' row search as the tables were first read: from the
// first row of a block, the first row at or past a distance, its km * 10 in
// 16-bit arithmetic. The program reads the tables' arrays (fare/fare_tables.hpp);
// the tests hold this search to check the arrays against it and to price
// their reference tickets.
#pragma once

#include <cstdint>
#include <exception>

#include "fare/fare_tables.hpp"

namespace mizor::test {

// A distance beyond what the chosen table prices.
class DistanceBeyondTable : public std::exception {
 public:
  explicit DistanceBeyondTable(std::int16_t km10) : km10_(km10) {}
  std::int16_t km10() const { return km10_; }
  const char* what() const noexcept override { return "distance beyond the fare table"; }

 private:
  std::int16_t km10_;
};

// From the first row of `startBlock` (numbered from 1), the index in
// table.rows of the first row whose km * 10 is at least `km10`; at least one
// row is always taken. Reaching a row whose km * 10 exceeds 32767 is
// RunTimeError 6 (on the trunk table, every distance over 3240.0 km, from any
// block); running past the last row throws DistanceBeyondTable; a block the
// table does not have is RunTimeError 5.
std::int16_t findFareRow(const FareTable& table, int startBlock, std::int16_t km10);

// The fare of the row that findFareRow finds.
std::int16_t fareForDistance(const FareTable& table, int startBlock, std::int16_t km10);

// The trunk or the local table.
const FareTable& ordinaryFareTable(bool localTable);

// The block an ordinary search starts at for `km10`, chosen by distance band;
// throws DistanceBeyondTable over the table's limit.
int ordinaryStartBlock(std::int16_t km10, bool localTable);

// The fare of `km10` on the local table when `localTable`, else on the trunk
// table, read from its array; throws DistanceBeyondTable over the table's limit.
inline std::int16_t ordinaryFare(std::int16_t km10, bool localTable) {
  if (km10 > (localTable ? localLimitKm10 : trunkLimitKm10)) [[unlikely]]
    throw DistanceBeyondTable(km10);
  return (localTable ? localFares.data() : trunkFares.data())[fareIndex(km10)];
}

}  // namespace mizor::test
