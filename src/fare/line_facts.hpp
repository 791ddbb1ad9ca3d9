// What the rule tables say of every station of a line, looked up once when a
// route is set up: each station's facts (StationFacts), the station of each
// zone centre on the line, and each station as a ticket's end looked up on
// the line (its zone taken, its centre sought there), so that pricing many
// tickets needs no name. The line and the tables must outlive it and stay
// as they are.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "fare/rule_tables.hpp"
#include "fare/segment_fare.hpp"
#include "route/line_data.hpp"

namespace mizor {

class LineFacts {
 public:
  LineFacts() = default;
  LineFacts(const LineData& line, const RuleTables& rules);

  // By station number - 1.
  const StationFacts* facts() const { return facts_.data(); }
  // By centre id - 1: the lowest station of the centre's name, or 0.
  const std::int16_t* centreStations() const { return centreStations_.data(); }
  // Station `number` as an end looked up on this line (lookUpOneLine).
  const SegmentEnd& ownEnd(int number) const { return ends_[static_cast<std::size_t>(number) - 1]; }

 private:
  SegmentEnd endAt(const LineData& line, int number, const RuleTables& rules) const;

  std::vector<StationFacts> facts_;
  std::vector<std::int16_t> centreStations_;
  std::vector<SegmentEnd> ends_;
};

// The facts of a two-line route's lines, line 1's first; `swap` follows the
// route when it is turned round.
struct RouteFacts {
  LineFacts line1;
  LineFacts line2;
  const LineFacts& line(int number) const { return number == 1 ? line1 : line2; }
  void swap() { std::swap(line1, line2); }
};

}  // namespace mizor
