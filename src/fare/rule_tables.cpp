/*
 * Fills and queries the three rule tables. loadRuleFiles reads one record at a time and hands it
 * to an add overload, which appends the row and enters its names in hash indexes; lookups by name
 * go through those indexes, where 0 stands for no match. Adding a row also updates what is known
 * of zone names across the tables, so the tables may be filled in any order. Rows are only
 * appended, so ids and row numbers stay valid.
 */
#include "fare/rule_tables.hpp"

#include <utility>

#include "fare/fare_texts.hpp"
#include "text/error_sites.hpp"
#include "text/run_time_error.hpp"

namespace mizor {

namespace {

// Opens the file, reads records with `readRecord` until the end, closes it.
template <typename ReadRecord>
void loadRuleFile(FileInput& files, const std::string& name, int capacity, ErrorSite site, ReadRecord readRecord) {
  files.openInput(name);
  while (!files.endOfFile()) {
    // Thrown only when a record follows a full table, so a file with exactly `capacity` records
    // loads.
    if (!readRecord()) throw tableFullError(name, capacity, site);
  }
  files.closeAllFiles();
}

}  // namespace

// The three named centres have irregular zone names; any other is joined, as 大阪 gives 大阪市内.
std::string cityZoneName(const std::string& centre) {
  const FareTexts& t = fareTexts();
  if (centre == t.tokyo) return t.tokyoWards;
  if (centre == t.kokura) return t.kitakyushu;
  if (centre == t.hakata) return t.fukuoka;
  return centre + t.city;
}

const std::string& innerYamanoteName() { return fareTexts().innerYamanote; }

RuleTables::RuleTables() = default;

// A name that is no section's end gets id 0, for which the overload by ids returns no fare.
std::optional<std::int16_t> RuleTables::specialSectionFare(const std::string& a, const std::string& b) const {
  return specialSectionFare(sectionEndOf(a), sectionEndOf(b));
}

// The pointer leads into cityZones_, so adding another city-zone row may invalidate it.
const std::string* RuleTables::cityZoneOf(const std::string& station) const {
  int row = zoneIndex_.find(hashName(station), [&](int r) { return cityZones_[r - 1].station == station; });
  return row == 0 ? nullptr : &cityZones_[row - 1].zone;
}

bool RuleTables::inTrainZone(const std::string& station) const {
  return trainIndex_.find(hashName(station), [&](int r) { return trainZoneStations_[r - 1].station == station; }) != 0;
}

StationFacts RuleTables::factsOf(const std::string& name) const {
  StationFacts facts;
  // One hash of the name serves all three indexes.
  std::uint64_t hash = hashName(name);
  facts.zoneRow =
      static_cast<std::int16_t>(zoneIndex_.find(hash, [&](int r) { return cityZones_[r - 1].station == name; }));
  facts.sectionEnd =
      static_cast<std::int16_t>(sectionEndIndex_.find(hash, [&](int id) { return sectionEnds_[id - 1] == name; }));
  int trainRow = trainIndex_.find(hash, [&](int r) { return trainZoneStations_[r - 1].station == name; });
  facts.inTrainZone = trainRow != 0;
  if (trainRow != 0) facts.trainZoneArea = trainZoneStations_[static_cast<std::size_t>(trainRow) - 1].area;
  return facts;
}

std::int16_t RuleTables::sectionEndOf(const std::string& name) const {
  return static_cast<std::int16_t>(
      sectionEndIndex_.find(hashName(name), [&](int id) { return sectionEnds_[id - 1] == name; }));
}

std::int16_t RuleTables::centreOf(const std::string& name) const {
  return static_cast<std::int16_t>(
      centreIndex_.find(hashName(name), [&](int id) { return centres_[id - 1].name == name; }));
}

// Applies `note` to the facts of every zone called `name`. The inner-Yamanote zone belongs to no
// centre and is compared apart; centres that share a zone name are reached through the
// sameZoneName_ chain.
template <typename Note>
void RuleTables::noteZoneName(const std::string& name, std::uint64_t hash, Note note) {
  if (name == innerYamanoteName()) note(innerYamanoteFacts_);
  int id = zoneNameIndex_.find(hash, [&](int i) { return centres_[i - 1].zoneName == name; });
  for (; id != 0; id = sameZoneName_[id - 1]) note(centres_[id - 1].zoneFacts);
}

std::int16_t RuleTables::internSectionEnd(const std::string& name) {
  auto next = static_cast<int>(sectionEnds_.size()) + 1;
  std::uint64_t hash = hashName(name);
  // Yields the id already held for an equal name, or 0 once `next` has been entered.
  int id = sectionEndIndex_.insert(hash, next, [&](int i) { return sectionEnds_[i - 1] == name; });
  if (id != 0) return static_cast<std::int16_t>(id);
  sectionEnds_.push_back(name);
  partners_.emplace_back();
  // Covers a centre interned before this section end; internCentre covers the opposite order by
  // looking the zone name up itself.
  noteZoneName(name, hash, [&](ZoneNameFacts& facts) { facts.sectionEnd = static_cast<std::int16_t>(next); });
  return static_cast<std::int16_t>(next);
}

std::int16_t RuleTables::internCentre(const std::string& name) {
  auto next = static_cast<std::int16_t>(centres_.size() + 1);
  int id = centreIndex_.insert(hashName(name), next, [&](int i) { return centres_[i - 1].name == name; });
  if (id != 0) return static_cast<std::int16_t>(id);
  std::string zoneName = cityZoneName(name);
  StationFacts named = factsOf(zoneName);
  // Taken from the rows added so far; later rows reach these facts through noteZoneName.
  ZoneNameFacts facts{sectionEndOf(zoneName), named.inTrainZone, named.trainZoneArea};
  centres_.push_back(ZoneCentre{next, name, std::move(zoneName), facts});
  sameZoneName_.push_back(0);
  const std::string& zone = centres_.back().zoneName;
  int same = zoneNameIndex_.insert(hashName(zone), next, [&](int i) { return centres_[i - 1].zoneName == zone; });
  // Different centres can have one zone name: 小倉 and 北九州 both give 北九州市内. The index holds only the
  // first, so the new centre is linked at the chain's end, where noteZoneName will find it.
  if (same != 0) {  // after the last centre of this zone name
    while (sameZoneName_[same - 1] != 0) same = sameZoneName_[same - 1];
    sameZoneName_[same - 1] = next;
  }
  return next;
}

// A pair already joined by an earlier row keeps that row's fare: only a
// pair's first row enters the lists.
bool RuleTables::add(SpecialSection row) {
  if (static_cast<int>(specialSections_.size()) == MaxSpecialSections) return false;
  // Tested before either end is interned, so a refused row leaves the tables unchanged.
  if (static_cast<int>(sectionEnds_.size()) + 2 > MaxSpecialSections &&
      !(sectionEndOf(row.stationA) && sectionEndOf(row.stationB))) {
    return false;  // no id is left for a new end
  }
  std::int16_t a = internSectionEnd(row.stationA);
  std::int16_t b = internSectionEnd(row.stationB);
  // After rows A-B at 500 and B-A at 600, both rows are stored but the pair's fare stays 500. Each
  // end lists the other, which lets a lookup scan either list.
  if (!specialSectionFare(a, b)) {
    partners_[a - 1].push_back({b, row.fare});
    if (a != b) partners_[b - 1].push_back({a, row.fare});
  }
  specialSections_.push_back(std::move(row));
  ++rows_;
  return true;
}

bool RuleTables::add(CityZone row) {
  if (static_cast<int>(cityZones_.size()) == MaxCityZones) return false;
  const FareTexts& t = fareTexts();
  row.kind = row.zone == t.yamanoteValue ? TokyoZone : row.zone == t.loopValue ? OsakaZone : PlainZone;
  // A row with zone 山手線 and one with zone 東京 share the centre 東京 and its id, but differ in kind.
  row.centre = internCentre(row.kind == TokyoZone ? t.tokyo : row.kind == OsakaZone ? t.osaka : row.zone);
  int number = static_cast<int>(cityZones_.size()) + 1;
  // The result is not needed: a repeated station keeps its first row in the index, and the new row
  // is still stored. This must come before the move below, which empties row.station.
  zoneIndex_.insert(hashName(row.station), number, [&](int r) { return cityZones_[r - 1].station == row.station; });
  cityZones_.push_back(std::move(row));
  ++rows_;
  return true;
}

bool RuleTables::add(TrainZoneStation row) {
  if (static_cast<int>(trainZoneStations_.size()) == MaxTrainZoneStations) return false;
  int number = static_cast<int>(trainZoneStations_.size()) + 1;
  std::uint64_t hash = hashName(row.station);
  // Only a station's first row updates the zone facts, so a repeat with another area cannot change
  // trainZoneArea.
  if (trainIndex_.insert(hash, number, [&](int r) { return trainZoneStations_[r - 1].station == row.station; }) == 0) {
    noteZoneName(row.station, hash, [&row](ZoneNameFacts& facts) {
      facts.inTrainZone = true;
      facts.trainZoneArea = row.area;
    });
  }
  trainZoneStations_.push_back(std::move(row));
  ++rows_;
  return true;
}

void loadRuleFiles(FileInput& files, RuleTables& tables) {
  loadRuleFile(files, fareTexts().specialSectionFile, MaxSpecialSections, site::SpecialSectionLoad, [&] {
    SpecialSection row;
    // Separate statements keep the reads in the record's order: both stations, then the fare.
    row.stationA = files.readTextItem();
    row.stationB = files.readTextItem();
    row.fare = files.readIntegerItem();
    return tables.add(std::move(row));
  });
  loadRuleFile(files, fareTexts().cityZoneFile, MaxCityZones, site::CityZoneLoad, [&] {
    CityZone row;
    row.station = files.readTextItem();
    row.zone = files.readTextItem();
    return tables.add(std::move(row));
  });
  loadRuleFile(files, fareTexts().trainZoneFile, MaxTrainZoneStations, site::TrainZoneLoad,
               [&] { return tables.add(TrainZoneStation{files.readTextItem()}); });
}

}  // namespace mizor
