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

struct LineData {
  std::string lineName;             // as typed at the line-name prompt
  LineKind kind;                    // the first item of the file
  std::vector<StationRow> stations; // station 1 is stations[0]; at most MaxStations

  int stationCount() const { return static_cast<int>(stations.size()); }
  // Station `number`, counted from 1.
  const StationRow& station(int number) const { return stations[number - 1]; }
  // Built by loadLineFile. While it covers every station, find and findAfter
  // use it; a line built or extended by hand is searched station by station.
  // Code that renames a station of a loaded line calls indexNames again.
  StationIndex index{};  // the braces let LineData{name, kind, stations} leave it out

  // The lowest station number with this name, or 0.
  int find(const std::string& name) const;
  // The lowest station number above `after` with this name, or 0.
  int findAfter(const std::string& name, int after) const;
  void indexNames() { index.build(stations); }
};

// The recognised kinds, in Shift-JIS.
const LineKind& trunkKind();  // "幹線"
const LineKind& localKind();  // "地交線"

// Replaces `line` with the contents of the file `lineName` + ".DAT" and closes
// the file. Every failure is a RunTimeError, which leaves the file open for the
// error trap to close; a file of more than MaxStations stations is refused
// with RunTimeError 9.
void loadLineFile(FileInput& files, const std::string& lineName, LineData& line);

// The fare-calculation distance of an operating distance on a local line:
// km10 x 1.1, rounded to the nearest integer, ties to even; RunTimeError 6
// above 32767.
std::int16_t toFareKm10(std::int16_t km10);

}  // namespace mizor
