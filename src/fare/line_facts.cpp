#include "fare/line_facts.hpp"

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
}

}  // namespace mizor
