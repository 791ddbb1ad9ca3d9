/*
 * Checks that distances rise along every line, then numbers all stations as places and gives each
 * distinct name an id. The constructor fills the tables by place first and groups the places by
 * name last, because the grouping reads the finished tables.
 */
#include "route/network.hpp"

#include <stdexcept>

namespace mizor {

std::optional<RouteRefusal> refusedLine(const std::vector<SharedLine>& lines) {
  for (const SharedLine& line : lines) {
    // Starts at 2 to have a station before it, so a line of one station or none passes.
    for (int number = 2; number <= line->stationCount(); ++number) {
      if (line->station(number).km10 > line->station(number - 1).km10) continue;
      RouteRefusal refusal;
      refusal.code = RouteRefusalCode::DistanceNotRising;
      refusal.line = line->lineName;
      refusal.station = line->station(number).name;
      refusal.number = number;
      return refusal;
    }
  }
  return std::nullopt;
}

Network::Network(std::vector<SharedLine> lines) : lines_(std::move(lines)) {
  // Reads the member, as the parameter has already been moved from.
  if (refusedLine(lines_)) throw std::invalid_argument("a line whose distances do not rise");
  std::size_t places = 0;
  for (const SharedLine& data : lines_) places += static_cast<std::size_t>(data->stationCount());
  firstPlace_.reserve(lines_.size());
  placeOf_.reserve(places);
  placeName_.reserve(places);
  names_.reserve(places);
  nameIds_.reserve(places);
  for (int index = 0; index < lineCount(); ++index) {
    firstPlace_.push_back(placeCount());
    const LineData& data = line(index);
    for (int number = 1; number <= data.stationCount(); ++number) {
      const std::string& name = data.station(number).name;
      // A new name gets the next free index of names_; a repeated one keeps its first id.
      auto [found, added] = nameIds_.try_emplace(name, nameCount());
      if (added) names_.push_back(name);
      placeOf_.push_back(Place{index, number});
      placeName_.push_back(found->second);
    }
  }
  groupPlacesByName();
}

// The places of each name in one array, in network order (a counting sort).
void Network::groupPlacesByName() {
  firstOfName_.assign(names_.size() + 1, 0);
  // Counting one slot up makes the running sum give starts: name ids 0, 1, 0 count to 0, 2, 1 and
  // sum to 0, 2, 3.
  for (int id : placeName_) ++firstOfName_[static_cast<std::size_t>(id) + 1];
  for (std::size_t id = 1; id < firstOfName_.size(); ++id) firstOfName_[id] += firstOfName_[id - 1];
  std::vector<int> next(firstOfName_.begin(), firstOfName_.end() - 1);
  placesByName_.resize(placeOf_.size());
  for (std::size_t place = 0; place < placeOf_.size(); ++place) {
    placesByName_[static_cast<std::size_t>(next[static_cast<std::size_t>(placeName_[place])]++)] = placeOf_[place];
  }
}

int Network::nameId(const std::string& sjisName) const {
  auto found = nameIds_.find(sjisName);
  return found == nameIds_.end() ? -1 : found->second;
}

std::span<const Place> Network::placesOf(const std::string& sjisName) const {
  int id = nameId(sjisName);
  // An id of -1 must not reach places, which uses it as an index.
  if (id < 0) return {};
  return places(id);
}

}  // namespace mizor
