// The stations of a line by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "route/first_row_index.hpp"

namespace mizor {

struct StationRow {
  std::string name;       // Shift-JIS, as read
  std::int16_t km10 = 0;  // operating distance from the origin, tenths of a km
};

// The first station of each name of a line, and the next station of the same
// name after each station.
class StationIndex {
 public:
  void build(const std::vector<StationRow>& stations);
  // The first station of this name, or 0.
  int find(const std::vector<StationRow>& stations, const std::string& name) const;
  // The next station of the same name after `station`, or 0.
  int next(int station) const { return next_[station - 1]; }

 private:
  FirstRowIndex first_;
  std::vector<std::int16_t> next_;  // by station number - 1; 0: none
};

}  // namespace mizor
