#include "route/line_data.hpp"

#include "text/format.hpp"
#include "text/sjis.hpp"
#include "route/table_full.hpp"

namespace mizor {

namespace {

constexpr ErrorSite LoadSite{3, 0x0211};
constexpr ErrorSite ConvertSite{3, 0x0212};

void readStations(FileInput& files, LineData& line) {
  while (!files.endOfFile()) {
    float distance = files.readRealItem();
    std::string name = files.readTextItem();
    if (line.stationCount() == MaxStations) throw tableFullError(line.lineName + ".DAT", MaxStations, LoadSite);
    std::int16_t km10 = roundToInteger(checkedReal(distance * 10.0f, LoadSite));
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

const LineKind& trunkKind() {
  static const LineKind kind = sjis::literal("幹線");
  return kind;
}

const LineKind& localKind() {
  static const LineKind kind = sjis::literal("地交線");
  return kind;
}

void loadLineFile(FileInput& files, const std::string& lineName, LineData& line) {
  line = LineData{lineName, "", {}};
  files.openInput(lineName + ".DAT");
  line.kind = files.readTextItem();
  readStations(files, line);
  line.indexNames();
  files.closeAllFiles();
}

std::int16_t toFareKm10(std::int16_t km10) {
  float km = static_cast<float>(km10) / 10.0f;
  return roundToInteger(checkedReal(km * 11.0f, ConvertSite));
}

}  // namespace mizor
