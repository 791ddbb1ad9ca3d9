/*
 * Indexes a line's stations by name and chains those that share one in ascending number, so a
 * caller starts at find and follows next until 0.
 */
#include "route/station_index.hpp"

namespace mizor {

void StationIndex::build(const std::vector<StationRow>& stations) {
  first_ = FirstRowIndex(static_cast<int>(stations.size()));
  next_.assign(stations.size(), 0);
  std::vector<int> last(stations.size() + 1, 0);  // by first station: the latest of that name
  for (int number = 1; number <= static_cast<int>(stations.size()); ++number) {
    const std::string& name = stations[number - 1].name;
    int first = first_.insert(hashName(name), number, [&](int row) { return stations[row - 1].name == name; });
    if (first == 0) {
      last[number] = number;
    } else {
      // With names A, B, A, station 3 meets first 1, so next_[0] becomes 3 and last[1] moves on to
      // 3.
      next_[last[first] - 1] = static_cast<std::int16_t>(number);
      last[first] = number;
    }
  }
}

int StationIndex::find(const std::vector<StationRow>& stations, const std::string& name) const {
  return first_.find(hashName(name), [&](int row) { return stations[row - 1].name == name; });
}

}  // namespace mizor
