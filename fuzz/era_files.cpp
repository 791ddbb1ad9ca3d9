// The era loader on arbitrary bytes.
//
// The input is split into era.txt and the files of a few tables. A load either
// makes a whole Tariff or fails with EraLoadFailure naming one of the files;
// a Tariff made holds tables whose fares never fall and are the fares of
// their rows, and train-zone lists whose every station is found in its area.
#include "fare/era_files.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <map>
#include <string>

#include "fuzz_support.hpp"

namespace mizor::fuzz {
namespace {

constexpr std::array<const char*, 8> TableFiles{
    "trunk.txt",
    "local.txt",
    "tokyo_train_zone.txt",
    "tokyo_train_zone_stations.txt",
    "osaka_loop.txt",
    "special_sections.txt",
    "companies.txt",
    "jr_kyushu_trunk.txt",
};

void checkTable(const TariffTable& table) {
  if (!table.present()) return;
  std::size_t row = 0;
  const auto rows = table.rows();
  if (table.limitKm10() != rows.back().km * 10) fail("a table's limit is not its last row's km");
  for (int km10 = 0; km10 <= table.limitKm10(); ++km10) {
    while (rows[row].km * 10 < km10) ++row;
    const auto d = static_cast<std::int16_t>(km10);
    if (table.fareAt(d) != rows[row].fare) fail("a fare differs from its row's");
    if (km10 > 0 && table.fareAt(d) < table.fareAt(static_cast<std::int16_t>(km10 - 1))) fail("a fare falls");
  }
}

void checkTariff(const Tariff& tariff) {
  for (int id = 0; id < TariffTableCount; ++id) checkTable(tariff.table(static_cast<TariffTableId>(id)));
  const RuleTables none;
  for (FareArea area : {FareArea::Tokyo, FareArea::Osaka}) {
    for (const std::string& station : tariff.trainZoneStations(area)) {
      if (tariff.trainZoneArea(station, none) != area) fail("a listed station is not in its area");
    }
  }
  RuleTables rules = tariff.ruleTables(none);
  if (rules.specialSections().size() != tariff.specialSections().size()) fail("special sections lost");
}

}  // namespace
}  // namespace mizor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mizor;
  FuzzedDataProvider in(data, size);
  std::map<std::string, std::string> files;
  files["era.txt"] = in.ConsumeRandomLengthString(size);
  for (const char* name : fuzz::TableFiles) {
    if (in.remaining_bytes() == 0) break;
    files[name] = in.ConsumeRandomLengthString(size);
  }
  EraFileReader reader = [&files](const std::string& name) -> std::optional<std::string> {
    auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
  try {
    fuzz::checkTariff(loadEraFiles("fuzz", reader));
  } catch (const EraLoadFailure& failure) {
    if (failure.error().era != "fuzz" ||
        (failure.error().reason != EraLoadReason::MissingFile && failure.error().reason != EraLoadReason::NoSuchEra &&
         !files.contains(failure.error().file))) {
      fuzz::fail("a failure names no file of the era: " + failure.error().file);
    }
  }
  return 0;
}
