/*
 * Fills three rule tables from their files and looks rows up by station name. Each table is a
 * vector of rows with a hash index beside it that holds row numbers counted from 1, which leaves 0
 * to mean no row. loadRuleFiles reads each record and passes it to the matching add, whose false
 * return, a full table, becomes the thrown error.
 */
#include "route/rule_tables.hpp"

#include "text/error_sites.hpp"
#include "route/table_full.hpp"
#include "route/route_texts.hpp"

namespace mizor {

namespace {

// The same for a and b as for b and a.
std::uint64_t pairHash(const std::string& a, const std::string& b) { return hashName(a) + hashName(b); }

// Two different pairs can have the same summed hash (3 + 9 and 5 + 7 both give 12), so the names
// themselves decide, in either order.
bool joins(const SpecialSection& row, const std::string& a, const std::string& b) {
  return (row.stationA == a && row.stationB == b) || (row.stationB == a && row.stationA == b);
}

// Opens the file, reads records with `readRecord` until the end, closes it.
template <typename ReadRecord>
void loadRuleFile(FileInput& files, const std::string& name, int capacity, ErrorSite site, ReadRecord readRecord) {
  files.openInput(name);
  while (!files.endOfFile()) {
    // `capacity` only words the error; the limit itself is kept by add. A file of exactly
    // `capacity` records loads, and the throw comes once one more has been read.
    if (!readRecord()) throw tableFullError(name, capacity, site);
  }
  files.closeAllFiles();
}

}  // namespace

// No row gives nullopt, which keeps a missing section apart from a stored fare of 0.
std::optional<std::int16_t> RuleTables::specialSectionFare(const std::string& a, const std::string& b) const {
  int row = sectionIndex_.find(pairHash(a, b), [&](int r) { return joins(specialSections_[r - 1], a, b); });
  if (row == 0) return std::nullopt;
  return specialSections_[row - 1].fare;
}

// The pointer leads into the table's own row, so a later add of a city zone may leave it dangling.
const std::string* RuleTables::cityZoneOf(const std::string& station) const {
  int row = zoneIndex_.find(hashName(station), [&](int r) { return cityZones_[r - 1].station == station; });
  return row == 0 ? nullptr : &cityZones_[row - 1].zone;
}

bool RuleTables::inTrainZone(const std::string& station) const {
  return trainIndex_.find(hashName(station), [&](int r) { return trainZoneStations_[r - 1].station == station; }) != 0;
}

bool RuleTables::add(SpecialSection row) {
  if (static_cast<int>(specialSections_.size()) == MaxSpecialSections) return false;
  int number = static_cast<int>(specialSections_.size()) + 1;
  // Indexed before the row is stored, because the comparison still needs the names that the move
  // below takes away. With two rows held, the new one gets number 3 and lands at position 2.
  sectionIndex_.insert(pairHash(row.stationA, row.stationB), number,
                       [&](int r) { return joins(specialSections_[r - 1], row.stationA, row.stationB); });
  specialSections_.push_back(std::move(row));
  return true;
}

bool RuleTables::add(CityZone row) {
  if (static_cast<int>(cityZones_.size()) == MaxCityZones) return false;
  int number = static_cast<int>(cityZones_.size()) + 1;
  zoneIndex_.insert(hashName(row.station), number, [&](int r) { return cityZones_[r - 1].station == row.station; });
  // Stored whatever the index did with the name, so a repeated station also uses up capacity and
  // row numbers stay in step with positions.
  cityZones_.push_back(std::move(row));
  return true;
}

bool RuleTables::add(TrainZoneStation row) {
  if (static_cast<int>(trainZoneStations_.size()) == MaxTrainZoneStations) return false;
  int number = static_cast<int>(trainZoneStations_.size()) + 1;
  trainIndex_.insert(hashName(row.station), number,
                     [&](int r) { return trainZoneStations_[r - 1].station == row.station; });
  trainZoneStations_.push_back(std::move(row));
  return true;
}

// Rows are appended to what `tables` already holds. Within a record the reads must keep the order
// of the items in the file, since each one moves the input on.
void loadRuleFiles(FileInput& files, RuleTables& tables) {
  loadRuleFile(files, routeTexts().specialSectionFile, MaxSpecialSections, site::SpecialSectionLoad, [&] {
    SpecialSection row;
    row.stationA = files.readTextItem();
    row.stationB = files.readTextItem();
    row.fare = files.readIntegerItem();
    return tables.add(std::move(row));
  });
  loadRuleFile(files, routeTexts().cityZoneFile, MaxCityZones, site::CityZoneLoad, [&] {
    CityZone row;
    row.station = files.readTextItem();
    row.zone = files.readTextItem();
    return tables.add(std::move(row));
  });
  loadRuleFile(files, routeTexts().trainZoneFile, MaxTrainZoneStations, site::TrainZoneLoad, [&] {
    return tables.add(TrainZoneStation{files.readTextItem()});
  });
}

}  // namespace mizor
