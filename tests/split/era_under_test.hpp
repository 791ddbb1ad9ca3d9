// The fare eras the split room's strong tests run in: the built-in one, and
// every era of the bundled data (ShippedEras), each loaded with its bases. Generated routes name their own
// stations, so an era is tried on them with its tables and rule switches and
// the generated rule tables' special sections and train-zone stations, the
// latter shared between the two areas (every other row Osaka's), so that
// both areas' tables and a ticket between the areas are priced.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "fare/era_files.hpp"
#include "fare/tariff.hpp"
#include "route/legs.hpp"
#include "fare/rule_tables.hpp"

namespace mizor::test {

inline constexpr const char* Era2019 = "2019-10";
inline constexpr const char* ShippedEras[] = {"2019-10", "2023-03", "2023-04", "2024-04", "2025-04", "2026-03"};

// The era of that name from the bundled data, loaded once.
inline const Tariff& bundledEra(const std::string& name) {
  if (name == BuiltInEraName) return Tariff::builtIn();
  static std::map<std::string, Tariff> loaded;
  auto found = loaded.find(name);
  if (found == loaded.end()) found = loaded.emplace(name, loadEra(MIZOR_BUNDLED_DATA, name)).first;
  return found->second;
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
