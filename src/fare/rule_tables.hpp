// The rule tables, loaded once at start-up from "特定.MZR" (special sections
// with a fixed fare), "市内.MZR" (the stations of the city zones) and
// "電特.MZR" (the stations of the train-specific zone).
//
// Every lookup has first-match meaning: the lowest row that matches wins.
// Each table keeps an index built as it loads, so a lookup costs the same
// however many rows the table holds. A station's name is looked up once, when
// its line is resolved (StationFacts); a ticket is then priced on the ids and
// row numbers the facts hold.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_input.hpp"
#include "route/first_row_index.hpp"

namespace mizor {

// The rows a rule table holds, each at most; a special-section table also
// holds at most MaxSpecialSections distinct station names.
inline constexpr int MaxSpecialSections = MaxIndexedRows;
inline constexpr int MaxCityZones = MaxIndexedRows;
inline constexpr int MaxTrainZoneStations = MaxIndexedRows;

// Codes of a city zone's kind (CityZone::kind); they are added and compared
// as numbers by the zone and fare rules.
inline constexpr std::int16_t PlainZone = 0;
inline constexpr std::int16_t TokyoZone = 1;   // zone value "山手線"
inline constexpr std::int16_t OsakaZone = -4;  // zone value "環状線"

struct SpecialSection {
  std::string stationA;
  std::string stationB;
  std::int16_t fare = 0;  // yen, either direction
};

struct CityZone {
  std::string station;
  std::string zone;  // the centre station's name, or "山手線" / "環状線"
  // Set as the row is added:
  std::int16_t kind = PlainZone;  // TokyoZone for "山手線", OsakaZone for "環状線"
  std::int16_t centre = 0;        // the id (from 1) of the centre's name: the zone, or 東京 / 大阪 for the loops
};

// The name of the city zone of a centre station: "東京都区内", "北九州市内",
// "福岡市内", or the centre's name and "市内".
std::string cityZoneName(const std::string& centre);
// "山手線内", the name of the inner-Yamanote zone.
const std::string& innerYamanoteName();

// What the special rules ask of a zone's name, for an end ticketed under it:
// its id among the special sections' ends (0: none) and whether the train
// zone lists it. Kept up to date as rows are added, whatever their order.
struct ZoneNameFacts {
  std::int16_t sectionEnd = 0;
  bool inTrainZone = false;
  std::int8_t trainZoneArea = 0;  // of the first train-zone row listing it
};

// A zone centre of the city-zone table: a distinct centre name, with the name
// of its city zone made once as the table loads.
struct ZoneCentre {
  std::int16_t id = 0;           // from 1, in order of first appearance
  std::string name;              // the centre station's name
  std::string zoneName;          // cityZoneName(name)
  ZoneNameFacts zoneFacts = {};  // of zoneName
};

struct TrainZoneStation {
  std::string station;
  std::int8_t area = 0;  // the city area whose train zone lists it (0: the only one, Tokyo's)
};

// What the rule tables say of one name, found once by name and then used by
// number.
struct StationFacts {
  std::int16_t zoneRow = 0;     // the first city-zone row listing the name (from 1), 0: none
  std::int16_t sectionEnd = 0;  // the name's id among the special sections' ends (from 1), 0: none
  bool inTrainZone = false;
  std::int8_t trainZoneArea = 0;  // of the first train-zone row listing the name
  friend bool operator==(const StationFacts&, const StationFacts&) = default;
};

class RuleTables {
 public:
  RuleTables();

  // The fare of the first row that joins a and b, in either direction.
  std::optional<std::int16_t> specialSectionFare(const std::string& a, const std::string& b) const;
  // The same by the ends' ids (StationFacts::sectionEnd); 0 joins nothing.
  std::optional<std::int16_t> specialSectionFare(std::int16_t a, std::int16_t b) const;
  // The zone of the first row that lists the station.
  const std::string* cityZoneOf(const std::string& station) const;
  bool inTrainZone(const std::string& station) const;

  // The facts of a name: three look-ups by name.
  StationFacts factsOf(const std::string& name) const;
  // The id of a name among the special sections' ends, or 0.
  std::int16_t sectionEndOf(const std::string& name) const;
  // The id of a name among the zone centres, or 0.
  std::int16_t centreOf(const std::string& name) const;
  // City-zone row `row` (from 1), and centre `id` (from 1).
  const CityZone& cityZone(int row) const { return cityZones_[row - 1]; }
  const ZoneCentre& centre(int id) const { return centres_[id - 1]; }
  // What the special rules ask of "山手線内".
  const ZoneNameFacts& innerYamanoteFacts() const { return innerYamanoteFacts_; }
  int centreCount() const { return static_cast<int>(centres_.size()); }
  // The rows held in all three tables: it grows with every row added.
  int rowCount() const { return rows_; }

  const std::vector<SpecialSection>& specialSections() const { return specialSections_; }
  const std::vector<CityZone>& cityZones() const { return cityZones_; }
  const std::vector<TrainZoneStation>& trainZoneStations() const { return trainZoneStations_; }

  // Appends a row; false when the table is full.
  bool add(SpecialSection row);
  bool add(CityZone row);
  bool add(TrainZoneStation row);

 private:
  std::vector<SpecialSection> specialSections_;
  std::vector<CityZone> cityZones_;
  std::vector<TrainZoneStation> trainZoneStations_;
  // A partner of a special section's end: the other end and the fare of the
  // first row that joins the two.
  struct Partner {
    std::int16_t end;
    std::int16_t fare;
  };

  std::int16_t internSectionEnd(const std::string& name);
  std::int16_t internCentre(const std::string& name);
  // The zone names' facts of `name` (the hash of its bytes), given its new
  // section-end id or its new place in the train zone.
  template <typename Note>
  void noteZoneName(const std::string& name, std::uint64_t hash, Note note);

  // The names of the special sections' ends, by id, and the partners of each
  // id in the order of their first rows (a row with equal ends lists its end
  // once).
  std::vector<std::string> sectionEnds_;
  std::vector<std::vector<Partner>> partners_;
  // The distinct centres, by id; a deque, so that a ticket may point at one
  // while more are added.
  std::deque<ZoneCentre> centres_;
  // By centre id - 1: the next centre whose city zone has the same name, or 0.
  std::vector<std::int16_t> sameZoneName_;
  ZoneNameFacts innerYamanoteFacts_;
  int rows_ = 0;
  // The first row (or id) of each key; the slots at first fit the tables of
  // the bundled data (a few dozen ends and centres, some hundreds of stations).
  FirstRowIndex sectionEndIndex_{MaxSpecialSections, 32};
  FirstRowIndex centreIndex_{MaxCityZones, 16};
  FirstRowIndex zoneNameIndex_{MaxCityZones, 16};  // the first centre of each zone name
  FirstRowIndex zoneIndex_{MaxCityZones, 256};
  FirstRowIndex trainIndex_{MaxTrainZoneStations, 512};
};

// Both ends' lists hold every row that joins the two, in row order: the
// shorter one is scanned.
inline std::optional<std::int16_t> RuleTables::specialSectionFare(std::int16_t a, std::int16_t b) const {
  if (a == 0 || b == 0) return std::nullopt;
  const std::vector<Partner>* list = &partners_[a - 1];
  if (partners_[b - 1].size() < list->size()) {
    list = &partners_[b - 1];
    std::swap(a, b);
  }
  for (const Partner& partner : *list) {
    if (partner.end == b) return partner.fare;
  }
  return std::nullopt;
}

// Loads the three files in the order "特定.MZR", "市内.MZR", "電特.MZR" into
// `tables`. Every failure is a RunTimeError; a file with more records than its
// table holds is refused with RunTimeError 9, naming the file.
void loadRuleFiles(FileInput& files, RuleTables& tables);

}  // namespace mizor
