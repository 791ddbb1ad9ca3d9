/*
 * Reads a line file into a LineData and answers name lookups through an index over its stations.
 * Adding or renaming a station rebuilds the whole index, so lookups and stations stay in step at
 * the cost of a full build per change. Loading opens the file, reads the kind, then the stations,
 * and closes it last.
 */
#include "route/line_data.hpp"

#include "route/route_texts.hpp"
#include "text/error_sites.hpp"
#include "text/format.hpp"
#include "text/run_time_error.hpp"

namespace mizor {

namespace {

std::vector<StationRow> readStations(FileInput& files, const std::string& fileName) {
  std::vector<StationRow> stations;
  while (!files.endOfFile()) {
    float distance = files.readRealItem();
    std::string name = files.readTextItem();
    // Checked once a further entry has been read, so a file of exactly MaxStations stations
    // passes.
    if (stations.size() == MaxStations) throw tableFullError(fileName, MaxStations, site::LineLoad);
    // Kilometres are kept as whole tenths: 12.3 becomes 123.
    std::int16_t km10 = roundToInteger(checkedReal(distance * 10.0f, site::LineLoad));
    stations.push_back(StationRow{std::move(name), km10});
  }
  return stations;
}

}  // namespace

LineData::LineData(std::string name, LineKind lineKind, std::vector<StationRow> stations)
    : lineName(std::move(name)), kind(std::move(lineKind)), stations_(std::move(stations)) {
  index_.build(stations_);
}

int LineData::find(const std::string& name) const { return findAfter(name, 0); }

int LineData::findAfter(const std::string& name, int after) const {
  // Numbers start at 1, so `after` = 0 skips no match.
  int number = index_.find(stations_, name);
  while (number != 0 && number <= after) number = index_.next(number);
  return number;
}

void LineData::addStation(StationRow station) {
  stations_.push_back(std::move(station));
  index_.build(stations_);
}

void LineData::renameStation(int number, std::string name) {
  stations_[number - 1].name = std::move(name);
  index_.build(stations_);
}

const LineKind& trunkKind() { return routeTexts().trunkKind; }

const LineKind& localKind() { return routeTexts().localKind; }

void loadLineFile(FileInput& files, const std::string& lineName, LineData& line) {
  // Cleared first, so a load that fails leaves the new name with no kind and no stations.
  line = LineData(lineName, "", {});
  std::string fileName = lineName + routeTexts().lineFileExtension;
  files.openInput(fileName);
  LineKind kind = files.readTextItem();
  line = LineData(lineName, std::move(kind), readStations(files, fileName));
  files.closeAllFiles();
}

}  // namespace mizor
