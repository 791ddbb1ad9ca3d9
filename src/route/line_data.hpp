// Line files and the lines loaded from them.
//
// A line file `lineName` + ".DAT" holds the line's kind ("幹線" trunk or
// "地交線" local) and then, station after station in order along the line,
// the distance from the line's origin in kilometres and the station's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_input.hpp"
#include "route/station_index.hpp"

namespace mizor {

inline constexpr int MaxStations = 300;

// The kind of a line: the text of its file's first item. "幹線" (trunk) and
// "地交線" (local) are recognised; any other text matches neither.
using LineKind = std::string;

// A loaded line. Its stations are reached only through the operations
// below, which keep the index of their names in step with them. What the
// rule tables say of its stations is looked up when a route is set up
// (fare/line_facts.hpp), not kept here.
class LineData {
 public:
  LineData() = default;
  LineData(std::string name, LineKind lineKind, std::vector<StationRow> stations);

  std::string lineName;  // as typed at the line-name prompt
  LineKind kind;         // the first item of the file

  int stationCount() const { return static_cast<int>(stations_.size()); }
  // Station `number`, counted from 1.
  const StationRow& station(int number) const { return stations_[number - 1]; }
  const std::vector<StationRow>& stations() const { return stations_; }

  // The lowest station number with this name, or 0.
  int find(const std::string& name) const;
  // The lowest station number above `after` with this name, or 0.
  int findAfter(const std::string& name, int after) const;

  void addStation(StationRow station);
  void renameStation(int number, std::string name);
  void setStationKm10(int number, std::int16_t km10) { stations_[number - 1].km10 = km10; }

 private:
  std::vector<StationRow> stations_;  // station 1 is stations_[0]; at most MaxStations
  StationIndex index_;
};

// The recognised kinds, in Shift-JIS.
const LineKind& trunkKind();  // "幹線"
const LineKind& localKind();  // "地交線"

// Replaces `line` with the contents of the file `lineName` + ".DAT" and closes
// the file. Every failure is a RunTimeError, which leaves the file open for the
// error trap to close; a file of more than MaxStations stations is refused
// with RunTimeError 9.
void loadLineFile(FileInput& files, const std::string& lineName, LineData& line);

}  // namespace mizor
