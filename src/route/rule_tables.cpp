#include "route/rule_tables.hpp"

#include "console/sjis.hpp"
#include "route/table_full.hpp"

namespace mizor {

namespace {

constexpr ErrorSite SpecialSite{3, 0x0221};
constexpr ErrorSite ZoneSite{3, 0x0222};
constexpr ErrorSite TrainSite{3, 0x0223};

std::string pairKey(const std::string& a, const std::string& b) {
  std::string key = a;
  key += '\0';
  key += b;
  return key;
}

// Opens the file, reads records with `readRecord` until the end, closes it.
template <typename ReadRecord>
void loadRuleFile(FileInput& files, const char* utf8Name, int capacity, ErrorSite site, ReadRecord readRecord) {
  std::string name = sjis::literal(utf8Name);
  files.openInput(name);
  while (!files.endOfFile()) {
    if (!readRecord()) throw tableFullError(name, capacity, site);
  }
  files.closeAllFiles();
}

}  // namespace

std::optional<std::int16_t> RuleTables::specialSectionFare(const std::string& a, const std::string& b) const {
  auto forward = sectionIndex_.find(pairKey(a, b));
  auto backward = sectionIndex_.find(pairKey(b, a));
  int row = -1;
  if (forward != sectionIndex_.end()) row = forward->second;
  if (backward != sectionIndex_.end() && (row < 0 || backward->second < row)) row = backward->second;
  if (row < 0) return std::nullopt;
  return specialSections_[row].fare;
}

const std::string* RuleTables::cityZoneOf(const std::string& station) const {
  auto found = zoneIndex_.find(station);
  return found == zoneIndex_.end() ? nullptr : &cityZones_[found->second].zone;
}

bool RuleTables::inTrainZone(const std::string& station) const {
  return trainIndex_.contains(station);
}

bool RuleTables::add(SpecialSection row) {
  if (static_cast<int>(specialSections_.size()) == MaxSpecialSections) return false;
  sectionIndex_.try_emplace(pairKey(row.stationA, row.stationB), static_cast<int>(specialSections_.size()));
  specialSections_.push_back(std::move(row));
  return true;
}

bool RuleTables::add(CityZone row) {
  if (static_cast<int>(cityZones_.size()) == MaxCityZones) return false;
  zoneIndex_.try_emplace(row.station, static_cast<int>(cityZones_.size()));
  cityZones_.push_back(std::move(row));
  return true;
}

bool RuleTables::add(TrainZoneStation row) {
  if (static_cast<int>(trainZoneStations_.size()) == MaxTrainZoneStations) return false;
  trainIndex_.insert(row.station);
  trainZoneStations_.push_back(std::move(row));
  return true;
}

void loadRuleFiles(FileInput& files, RuleTables& tables) {
  loadRuleFile(files, "特定.MZR", MaxSpecialSections, SpecialSite, [&] {
    SpecialSection row;
    row.stationA = files.readTextItem();
    row.stationB = files.readTextItem();
    row.fare = files.readIntegerItem();
    return tables.add(std::move(row));
  });
  loadRuleFile(files, "市内.MZR", MaxCityZones, ZoneSite, [&] {
    CityZone row;
    row.station = files.readTextItem();
    row.zone = files.readTextItem();
    return tables.add(std::move(row));
  });
  loadRuleFile(files, "電特.MZR", MaxTrainZoneStations, TrainSite, [&] {
    return tables.add(TrainZoneStation{files.readTextItem()});
  });
}

}  // namespace mizor
