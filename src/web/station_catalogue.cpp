/*
 * Loads each named line once, at construction, into three lookups: the lines in order, the
 * stations of each line, and all stations without repeats. A line that fails to load is skipped
 * before its entry in byLine_ is made, so stationsOf gives nullptr for it. The readings come
 * afterwards from the directory's index, whether or not a loaded line has the station.
 */
#include "web/station_catalogue.hpp"

#include <algorithm>
#include <set>

#include "journey/data_index.hpp"
#include "journey/journey.hpp"

namespace mizor::web {

StationCatalogue::StationCatalogue(journey::DataSet& data, const std::vector<std::string>& names) {
  std::set<std::string> seen;
  for (const std::string& name : names) {
    const LineData* line = nullptr;
    try {
      line = &data.line(name);
    } catch (const journey::JourneyError&) {
      continue;
    }
    std::vector<std::string>& stations = byLine_[name];
    for (int i = 1; i <= line->stationCount(); ++i) {
      std::string station = data.toUtf8(line->station(i).name);
      if (std::find(stations.begin(), stations.end(), station) == stations.end()) stations.push_back(station);
      // With lines 甲乙 and 乙丙, stations_ becomes 甲乙丙 while the second line keeps its own 乙.
      if (seen.insert(station).second) stations_.push_back(station);
    }
    lines_.push_back(name);
  }
  for (journey::StationEntry& entry : journey::readStationIndex(data.directory())) {
    // emplace keeps the first reading of a repeated name.
    if (!entry.reading.empty()) readings_.emplace(std::move(entry.name), std::move(entry.reading));
  }
}

const std::vector<std::string>* StationCatalogue::stationsOf(const std::string& line) const {
  auto found = byLine_.find(line);
  return found == byLine_.end() ? nullptr : &found->second;
}

const std::string& StationCatalogue::readingOf(const std::string& station) const {
  static const std::string none;
  auto found = readings_.find(station);
  return found == readings_.end() ? none : found->second;
}

}  // namespace mizor::web
