/*
 * Turns a line's station names into rule-table facts ahead of pricing, in two passes. The first
 * records each station's facts and the station number of each zone centre; the second builds every
 * station as a ticket's end from both.
 */
#include "fare/line_facts.hpp"

#include "fare/city_zones.hpp"

namespace mizor {

// Station by station, so that the first station of a centre's name is the
// one kept.
LineFacts::LineFacts(const LineData& line, const RuleTables& rules)
    : centreStations_(static_cast<std::size_t>(rules.centreCount()), 0) {
  facts_.reserve(static_cast<std::size_t>(line.stationCount()));
  for (int number = 1; number <= line.stationCount(); ++number) {
    const std::string& name = line.station(number).name;
    facts_.push_back(rules.factsOf(name));
    int centre = rules.centreOf(name);
    if (centre != 0 && centreStations_[static_cast<std::size_t>(centre) - 1] == 0) {
      centreStations_[static_cast<std::size_t>(centre) - 1] = static_cast<std::int16_t>(number);
    }
  }
  ends_.reserve(facts_.size());
  // A separate pass, because a station's zone centre may stand further along the line and
  // centreStations_ must be complete first.
  for (int number = 1; number <= line.stationCount(); ++number) ends_.push_back(endAt(line, number, rules));
}

SegmentEnd LineFacts::endAt(const LineData& line, int number, const RuleTables& rules) const {
  SegmentEnd end;
  end.station = &line.station(number);
  end.refKm = end.station->km10;
  end.facts = facts_[static_cast<std::size_t>(number) - 1];
  if (city_zones::takeZone(end, rules)) {
    // Centre ids count from 1; the number passed is 0 when the line has no station of that name.
    city_zones::takeCentre(end, line, centreStations_[static_cast<std::size_t>(end.centre->id) - 1], CentreOnOwnLine);
  }
  return end;
}

}  // namespace mizor
