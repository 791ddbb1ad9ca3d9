#include "route/line_data.hpp"

#include "text/error_sites.hpp"
#include "text/format.hpp"
#include "route/route_texts.hpp"
#include "route/table_full.hpp"

namespace mizor {

namespace {

void readStations(FileInput& files, LineData& line) {
  while (!files.endOfFile()) {
    float distance = files.readRealItem();
    std::string name = files.readTextItem();
    if (line.stationCount() == MaxStations) throw tableFullError(line.lineName + routeTexts().lineFileExtension, MaxStations, site::LineLoad);
    std::int16_t km10 = roundToInteger(checkedReal(distance * 10.0f, site::LineLoad));
    line.stations.push_back(StationRow{std::move(name), km10});
  }
}

}  // namespace

int LineData::find(const std::string& name) const { return findAfter(name, 0); }

int LineData::findAfter(const std::string& name, int after) const {
  if (!index.covers(stations)) {
    for (int i = after + 1; i <= stationCount(); ++i) {
      if (station(i).name == name) return i;
    }
    return 0;
  }
  int number = index.find(stations, name);
  while (number != 0 && number <= after) number = index.next(number);
  return number;
}

const LineKind& trunkKind() { return routeTexts().trunkKind; }

const LineKind& localKind() { return routeTexts().localKind; }

void loadLineFile(FileInput& files, const std::string& lineName, LineData& line) {
  line = LineData{lineName, "", {}};
  files.openInput(lineName + routeTexts().lineFileExtension);
  line.kind = files.readTextItem();
  readStations(files, line);
  line.indexNames();
  files.closeAllFiles();
}

std::int16_t toFareKm10(std::int16_t km10) {
  float km = static_cast<float>(km10) / 10.0f;
  return roundToInteger(checkedReal(km * 11.0f, site::FareKmConversion));
}

}  // namespace mizor
