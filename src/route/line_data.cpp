#include "route/line_data.hpp"

#include <algorithm>
#include <bit>

#include "console/format.hpp"
#include "console/sjis.hpp"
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

FirstRowIndex::FirstRowIndex(int rows)
    : slots_(std::bit_ceil(static_cast<std::size_t>(std::max(2 * rows, 2)))), capacity_(rows) {}

// FNV-1a over the bytes, then a final mix so that the low bits (the home slot)
// and the high half (the tag) both depend on every byte.
std::uint64_t hashName(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char byte : name) hash = (hash ^ byte) * 0x100000001b3u;
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9u;
  return hash ^ (hash >> 32);
}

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
      next_[last[first] - 1] = static_cast<std::int16_t>(number);
      last[first] = number;
    }
  }
  built_ = true;
}

int StationIndex::find(const std::vector<StationRow>& stations, const std::string& name) const {
  return first_.find(hashName(name), [&](int row) { return stations[row - 1].name == name; });
}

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

const std::string& trunkKind() {
  static const std::string kind = sjis::literal("幹線");
  return kind;
}

const std::string& localKind() {
  static const std::string kind = sjis::literal("地交線");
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
