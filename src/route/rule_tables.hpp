// The rule tables, loaded once at start-up from "特定.MZR" (special sections
// with a fixed fare), "市内.MZR" (the stations of the city zones) and
// "電特.MZR" (the stations of the train-specific zone).
//
// Every lookup has first-match meaning: the lowest row that matches wins.
// Each table keeps an index built as it loads, so a lookup costs the same
// however many rows the table holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/file_input.hpp"
#include "route/first_row_index.hpp"

namespace mizor {

inline constexpr int MaxSpecialSections = 250;
inline constexpr int MaxCityZones = 350;
inline constexpr int MaxTrainZoneStations = 400;

struct SpecialSection {
  std::string stationA;
  std::string stationB;
  std::int16_t fare = 0;  // yen, either direction
};

struct CityZone {
  std::string station;
  std::string zone;  // the centre station's name, or "山手線" / "環状線"
};

struct TrainZoneStation {
  std::string station;
};

class RuleTables {
 public:
  // The fare of the first row that joins a and b, in either direction.
  std::optional<std::int16_t> specialSectionFare(const std::string& a, const std::string& b) const;
  // The zone of the first row that lists the station.
  const std::string* cityZoneOf(const std::string& station) const;
  bool inTrainZone(const std::string& station) const;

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
  // The first row of each key. A special section's key is its two ends in
  // either order: a row joins a and b one way or the other exactly when its
  // ends are a and b in some order.
  FirstRowIndex sectionIndex_{MaxSpecialSections};
  FirstRowIndex zoneIndex_{MaxCityZones};
  FirstRowIndex trainIndex_{MaxTrainZoneStations};
};

// Loads the three files in the order "特定.MZR", "市内.MZR", "電特.MZR" into
// `tables`. Every failure is a RunTimeError; a file with more records than its
// table holds is refused with RunTimeError 9, naming the file.
void loadRuleFiles(FileInput& files, RuleTables& tables);

}  // namespace mizor
