// The eras shipped in data/eras against the fares the railways and the press
// published: every check of era_checks/published_ERA.tsv (written by
// tools/make_eras.py from the facts' published checks) is the fare of its
// distance on the table it names in that era, or a special section's fare.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fare/era_files.hpp"
#include "support/era_checks.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

std::string testsDir() { return std::getenv("MIZOR_TEST_DATA"); }

using Check = test::EraCheck;

const std::map<std::string, TariffTableId> EraTables = {
    {"trunk", TariffTableId::Trunk},
    {"local", TariffTableId::Local},
    {"tokyo_train_zone", TariffTableId::TokyoTrainZone},
    {"tokyo_loop", TariffTableId::TokyoLoop},
    {"osaka_train_zone", TariffTableId::OsakaTrainZone},
    {"osaka_loop", TariffTableId::OsakaLoop},
    {"jr_kyushu_trunk", TariffTableId::JrKyushuTrunk},
    {"jr_kyushu_addition", TariffTableId::JrKyushuAddition},
    {"jr_east_trunk", TariffTableId::JrEastTrunk},
    {"jr_east_local", TariffTableId::JrEastLocal},
    {"jr_east_addition", TariffTableId::JrEastAddition},
};

// Every check of one era; returns how many there were.
std::size_t expectChecksOf(const std::string& era) {
  const Tariff tariff = loadEra(testsDir() + "/../data", era);
  const RuleTables sections = tariff.ruleTables(RuleTables());
  const std::vector<Check> checks = test::eraChecksOf(testsDir() + "/fare/era_checks/published_" + era + ".tsv");
  for (const Check& check : checks) {
    SCOPED_TRACE(era + ": " + check.name + " on " + check.table + " at " + check.where);
    if (check.table == "section") {
      const std::size_t blank = check.where.find(' ');
      EXPECT_EQ(
          sections.specialSectionFare(test::sj(check.where.substr(0, blank)), test::sj(check.where.substr(blank + 1))),
          check.fare);
      continue;
    }
    auto id = EraTables.find(check.table);
    if (id == EraTables.end()) {
      ADD_FAILURE() << "no such table";
      continue;
    }
    EXPECT_EQ(tariff.fareWithin(id->second, static_cast<std::int16_t>(std::stoi(check.where))), check.fare);
  }
  return checks.size();
}

TEST(PublishedFares, TheEra201910ReproducesEveryCheckItCovers) {
  EXPECT_EQ(expectChecksOf("2019-10"), 193u);  // 117 published fares: each band row at both of its ends
}

TEST(PublishedFares, EveryLaterEraReproducesEveryCheckItCovers) {
  for (const char* era : {"2023-03", "2023-04", "2024-04", "2025-04", "2026-03"}) {
    EXPECT_GT(expectChecksOf(era), 0u) << era;
  }
}

}  // namespace
}  // namespace mizor
