// The three rule-file loaders on arbitrary bytes.
//
// The input is split into the three files. Loading may fail only with the
// errors of damaged data (6, 9, 62); the rows loaded so far must stay within
// their capacities, and every look-up through the tables' indices must give
// the first matching row that a plain walk over the rows finds.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fare/rule_tables.hpp"
#include "fuzz_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor::fuzz {
namespace {

std::optional<std::int16_t> firstSectionFare(const RuleTables& tables, const std::string& a, const std::string& b) {
  for (const SpecialSection& row : tables.specialSections()) {
    if ((row.stationA == a && row.stationB == b) || (row.stationA == b && row.stationB == a)) return row.fare;
  }
  return std::nullopt;
}

const std::string* firstZone(const RuleTables& tables, const std::string& station) {
  for (const CityZone& row : tables.cityZones()) {
    if (row.station == station) return &row.zone;
  }
  return nullptr;
}

bool listed(const RuleTables& tables, const std::string& station) {
  for (const TrainZoneStation& row : tables.trainZoneStations()) {
    if (row.station == station) return true;
  }
  return false;
}

// Every name the tables hold, and one they do not.
std::vector<std::string> namesIn(const RuleTables& tables) {
  std::vector<std::string> names{"\x01unlisted"};
  for (const SpecialSection& row : tables.specialSections()) {
    names.push_back(row.stationA);
    names.push_back(row.stationB);
  }
  for (const CityZone& row : tables.cityZones()) names.push_back(row.station);
  for (const TrainZoneStation& row : tables.trainZoneStations()) names.push_back(row.station);
  return names;
}

void checkLookUps(const RuleTables& tables) {
  if (tables.specialSections().size() > MaxSpecialSections || tables.cityZones().size() > MaxCityZones ||
      tables.trainZoneStations().size() > MaxTrainZoneStations) {
    fail("a table holds more rows than its capacity");
  }
  std::vector<std::string> names = namesIn(tables);
  for (const std::string& a : names) {
    if (firstZone(tables, a) != tables.cityZoneOf(a)) fail("the city-zone look-up misses the first row");
    if (listed(tables, a) != tables.inTrainZone(a)) fail("the train-zone look-up differs");
  }
  for (const SpecialSection& row : tables.specialSections()) {
    for (const auto& [a, b] : {std::pair{row.stationA, row.stationB}, std::pair{row.stationB, row.stationA},
                               std::pair{row.stationA, names[0]}, std::pair{row.stationA, row.stationA}}) {
      if (firstSectionFare(tables, a, b) != tables.specialSectionFare(a, b)) {
        fail("the special-section look-up misses the first row");
      }
    }
  }
}

}  // namespace
}  // namespace mizor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mizor;
  FuzzedDataProvider in(data, size);
  const fuzz::ScratchDirectory& dir = fuzz::scratch();
  dir.write("特定.MZR", in.ConsumeRandomLengthString(size));
  dir.write("市内.MZR", in.ConsumeRandomLengthString(size));
  dir.write("電特.MZR", in.ConsumeRemainingBytesAsString());
  FileInput files(dir.path());
  RuleTables tables;
  try {
    loadRuleFiles(files, tables);
    if (files.isOpen()) fuzz::fail("a rule file stays open");
  } catch (const RunTimeError& error) {
    int n = error.number();
    if (n != 6 && n != 9 && n != 62) fuzz::fail("loading the rule files raised " + std::to_string(n));
  }
  fuzz::checkLookUps(tables);
  return 0;
}
