// The fare eras the split room's strong tests run in: the built-in one, and
// every era of the bundled data (data/eras/, each folder an era). Generated routes name their own
// stations, so an era is tried on them with its tables and rule switches and
// the generated rule tables' special sections and train-zone stations, the
// latter shared between the two areas (every other row Osaka's), so that
// both areas' tables and a ticket between the areas are priced.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fare/era_files.hpp"
#include "fare/rule_tables.hpp"
#include "fare/tariff.hpp"
#include "route/legs.hpp"

namespace mizor::test {

inline constexpr const char* Era2019 = "2019-10";

// The built-in era's name, then those of the bundled eras in name order.
inline std::vector<std::string> erasUnderTest() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MIZOR_BUNDLED_DATA) + "/eras")) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  names.insert(names.begin(), std::string(BuiltInEraName));
  return names;
}

// A test's name for an era: "BuiltIn", or "Era" and its name with a '_' for
// each character a test name may not hold.
inline std::string eraTestName(const std::string& name) {
  if (name == BuiltInEraName) return "BuiltIn";
  std::string shown = "Era";
  for (char c : name) shown += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return shown;
}

// The era of that name from the bundled data, loaded once.
inline const Tariff& bundledEra(const std::string& name) {
  if (name == BuiltInEraName) return Tariff::builtIn();
  static std::map<std::string, Tariff> loaded;
  auto found = loaded.find(name);
  if (found == loaded.end()) found = loaded.emplace(name, loadEra(MIZOR_BUNDLED_DATA, name)).first;
  return found->second;
}

// `era` to price with rules loaded from files (`ruleFiles`): the tariff, and
// the rule tables it prices with.
struct PricedIn {
  const Tariff& tariff;
  RuleTables rules;
};
inline PricedIn pricedIn(const Tariff& era, const RuleTables& ruleFiles) {
  return PricedIn{era, era.isBuiltIn() ? ruleFiles : era.ruleTables(ruleFiles)};
}

// `era`'s tables, rule switches and company parts over the special sections
// of `ruleFiles`, its train-zone stations split between the areas.
inline Tariff eraOverRules(const Tariff& era, const RuleTables& ruleFiles) {
  Tariff::Parts parts;
  parts.info = era.info();
  for (int id = 0; id < TariffTableCount; ++id) {
    parts.tables[static_cast<std::size_t>(id)] = era.table(static_cast<TariffTableId>(id));
  }
  parts.rules = era.rules();
  std::array<std::vector<std::string>, FareAreaCount> stations;
  const auto& rows = ruleFiles.trainZoneStations();
  for (std::size_t row = 0; row < rows.size(); ++row) stations[row % 2].push_back(rows[row].station);
  parts.trainZoneStations = std::move(stations);
  parts.companyParts = era.companyParts();
  parts.surcharges = era.surcharges();
  return Tariff(std::move(parts));
}

// A route in an era: the tariff and the rule tables it is priced with, and
// the route's lines resolved against those tables.
struct RouteInEra {
  Tariff tariff;
  RuleTables rules;
  LegRoute resolved;
};

inline std::unique_ptr<RouteInEra> inEra(const std::string& name, const LegRoute& route, const RuleTables& ruleFiles) {
  const Tariff& era = bundledEra(name);
  Tariff tariff = era.isBuiltIn() ? era : eraOverRules(era, ruleFiles);
  RuleTables rules = era.isBuiltIn() ? ruleFiles : tariff.ruleTables(ruleFiles);
  auto made = std::make_unique<RouteInEra>(RouteInEra{std::move(tariff), std::move(rules), route});
  std::map<const LineData*, SharedLine> lines;
  for (Leg& leg : made->resolved.legs) {
    SharedLine& line = lines[leg.line.get()];
    if (!line) {
      line = std::make_shared<const LineData>(*leg.line);
    }
    leg.line = line;
  }
  return made;
}

}  // namespace mizor::test
