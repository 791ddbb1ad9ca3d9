/*
 * Checks a fare tariff against the free fare functions and against small hand-made tables. The
 * built-in tariff is compared with those functions over whole ranges of distance, while other
 * tests assemble a Tariff from Parts, with each table at the index of its TariffTableId. Distances
 * go in as tenths of a kilometre, and fareOrRefusal turns both ways of refusing into -1, so that
 * fares and refusals compare alike. The rule lists, the zone kinds and the company spans of a line
 * are checked beside the tables.
 */
#include "fare/tariff.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "support/fare_row_search.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::DistanceBeyondTable;
using test::ordinaryFare;
using test::sj;

// The fare of a look-up, or -1 for none: the tariff's answer none, the free
// functions' DistanceBeyondTable with the km10 asked.
template <typename LookUp>
int fareOrRefusal(LookUp lookUp, std::int16_t km10) {
  try {
    const auto fare = lookUp(km10);
    // The branch is chosen at compile time because an optional does not convert to int. The const
    // in the compared type is needed: fare is declared const auto, so decltype gives the const
    // type.
    if constexpr (std::is_same_v<decltype(fare), const std::optional<std::int16_t>>) {
      return fare ? *fare : -1;
    } else {
      return fare;
    }
  } catch (const DistanceBeyondTable& refusal) {
    EXPECT_EQ(refusal.km10(), km10);
    return -1;
  }
}

TEST(BuiltInTariff, GivesTodaysFareForEveryDistance) {
  const Tariff& tariff = Tariff::builtIn();
  for (bool local : {false, true}) {
    const int limit = local ? localLimitKm10 : trunkLimitKm10;
    EXPECT_EQ(tariff.table(local ? TariffTableId::Local : TariffTableId::Trunk).limitKm10(), limit);
    // Runs one step past the limit, so that the last pass compares two refusals, -1 with -1. The
    // ASSERT inside stops at the first wrong distance instead of reporting thousands.
    for (int km10 = 0; km10 <= limit + 1; ++km10) {
      const auto d = static_cast<std::int16_t>(km10);
      ASSERT_EQ(fareOrRefusal([&](std::int16_t k) { return tariff.ordinaryFare(k, local); }, d),
                fareOrRefusal([&](std::int16_t k) { return ordinaryFare(k, local); }, d))
          << (local ? "local" : "trunk") << " km10 " << km10;
    }
  }
  for (FareArea area : {FareArea::Tokyo, FareArea::Osaka}) {
    ASSERT_EQ(tariff.trainZoneLimitKm10(area), 1400);
    ASSERT_EQ(tariff.loopLimitKm10(area), 200);
    for (std::int16_t km10 = 0; km10 <= 1400; ++km10) {
      ASSERT_EQ(tariff.trainZoneFare(area, km10), trainZoneFare(km10)) << "train zone km10 " << km10;
    }
    for (std::int16_t km10 = 0; km10 <= 200; ++km10) {
      ASSERT_EQ(tariff.loopFare(area, km10), loopFare(km10)) << "loop km10 " << km10;
    }
    // One tenth past each limit must give none, which pins the limits from above as the loops do
    // from below.
    EXPECT_EQ(fareOrRefusal([&](std::int16_t k) { return tariff.trainZoneFare(area, k); }, 1401), -1);
    EXPECT_EQ(fareOrRefusal([&](std::int16_t k) { return tariff.loopFare(area, k); }, 201), -1);
  }
  // Below 0 prices as 0, as the free functions do.
  EXPECT_EQ(tariff.ordinaryFare(-5, false), ordinaryFare(0, false));
}

TEST(BuiltInTariff, TakesItsListsFromTheRuleFilesAndHasNoRuleOfItsOwn) {
  const Tariff& tariff = Tariff::builtIn();
  EXPECT_TRUE(tariff.isBuiltIn());
  EXPECT_EQ(tariff.info().name, "内蔵");
  EXPECT_FALSE(tariff.rules().shortMixedOnLocal);
  EXPECT_FALSE(tariff.mixedOnLocalTable(50));
  EXPECT_TRUE(tariff.specialSectionsFromRuleFile());
  EXPECT_TRUE(tariff.trainZoneStationsFromRuleFile());
  EXPECT_TRUE(tariff.companyParts().empty());
  EXPECT_FALSE(tariff.hasAddition(Company::JrKyushu));
  // Without company parts there is no table for JR Kyushu, so even 1.0 km gives none, while
  // Company::Common is priced from the ordinary tables.
  EXPECT_EQ(fareOrRefusal([&](std::int16_t k) { return tariff.companyFare(Company::JrKyushu, k, false); }, 10), -1);
  EXPECT_EQ(tariff.companyFare(Company::Common, 10, false), ordinaryFare(10, false));

  RuleTables files;
  files.add(SpecialSection{sj("大阪"), sj("京都"), 540});
  files.add(CityZone{sj("大阪"), sj("環状線")});
  files.add(TrainZoneStation{sj("大阪")});
  EXPECT_EQ(tariff.trainZoneArea(sj("大阪"), files), FareArea::Tokyo);  // one zone, both areas' tables
  EXPECT_EQ(tariff.trainZoneArea(sj("姫路"), files), std::nullopt);
  RuleTables era = tariff.ruleTables(files);
  // The section was added from 大阪 to 京都 and is asked the other way round: its fare holds in both
  // directions.
  EXPECT_EQ(era.specialSectionFare(sj("京都"), sj("大阪")), 540);
  EXPECT_TRUE(era.inTrainZone(sj("大阪")));
  ASSERT_NE(era.cityZoneOf(sj("大阪")), nullptr);
  // The zone was added with two names and no kind, yet comes out as OsakaZone.
  EXPECT_EQ(era.cityZones()[0].kind, OsakaZone);
}

TEST(TariffTable, PricesEachRowUpToItsKmAndTheFirstRowFromZero) {
  // Rows are given in whole kilometres and asked in tenths. The row of 6 km therefore covers 31 to
  // 60: 30 still costs 150, 31 already 190.
  TariffTable table = TariffTable::make({{3, 150}, {6, 190}, {10, 200}});
  EXPECT_EQ(table.limitKm10(), 100);
  const struct {
    std::int16_t km10;
    std::int16_t fare;
  } cases[] = {{0, 150}, {1, 150}, {30, 150}, {31, 190}, {60, 190}, {61, 200}, {100, 200}};
  for (const auto& c : cases) EXPECT_EQ(table.fareAt(c.km10), c.fare) << "km10 " << c.km10;
  TariffTable copy = table;  // copies share the fares made once
  EXPECT_EQ(copy.fareAt(45), 190);
  EXPECT_FALSE(TariffTable().present());
  // A limit of -1 puts even distance 0 beyond an absent table, so a limit of 0 cannot be mistaken
  // for one.
  EXPECT_EQ(TariffTable().limitKm10(), -1);
}

TEST(Tariff, RefusesALookUpOnATableTheEraLacks) {
  Tariff::Parts parts;
  parts.tables[static_cast<std::size_t>(TariffTableId::Trunk)] = TariffTable::make({{10, 200}});
  parts.tables[static_cast<std::size_t>(TariffTableId::Local)] = TariffTable::make({{10, 210}});
  Tariff tariff(std::move(parts));
  EXPECT_EQ(tariff.ordinaryFare(100, false), 200);
  // The local table ends at 10 km, so 101 is refused for its distance. The two look-ups after it
  // ask for 0 and are refused because their tables are absent.
  EXPECT_EQ(fareOrRefusal([&](std::int16_t k) { return tariff.ordinaryFare(k, true); }, 101), -1);
  EXPECT_EQ(fareOrRefusal([&](std::int16_t k) { return tariff.trainZoneFare(FareArea::Osaka, k); }, 0), -1);
  EXPECT_EQ(fareOrRefusal([&](std::int16_t k) { return tariff.loopFare(FareArea::Tokyo, k); }, 0), -1);
  EXPECT_EQ(tariff.trainZoneLimitKm10(FareArea::Tokyo), -1);
  EXPECT_THROW(Tariff(Tariff::Parts{}), std::invalid_argument);  // no trunk and local tables
}

TEST(Tariff, MapsAZoneKindToItsLoopArea) {
  EXPECT_EQ(loopAreaOfZoneKind(TokyoZone), FareArea::Tokyo);
  EXPECT_EQ(loopAreaOfZoneKind(OsakaZone), FareArea::Osaka);
  EXPECT_EQ(loopAreaOfZoneKind(PlainZone), std::nullopt);
}

TEST(Tariff, FindsTheCompanyPartsOfALine) {
  Tariff::Parts parts;
  parts.tables[static_cast<std::size_t>(TariffTableId::Trunk)] = TariffTable::make({{10, 200}});
  parts.tables[static_cast<std::size_t>(TariffTableId::Local)] = TariffTable::make({{10, 210}});
  // A part names a line and its two end stations; empty ends take in the whole line. The first
  // part names its ends against the order of the line built below, and the third has an end that
  // the line lacks.
  parts.companyParts = {{Company::JrKyushu, sj("山陽"), sj("門司"), sj("下関")},
                        {Company::JrKyushu, sj("鹿児島"), "", ""},
                        {Company::JrEast, sj("山陽"), sj("門司"), sj("小倉")}};  // 小倉 is not on it
  Tariff tariff(std::move(parts));
  LineData line(sj("山陽"), sj("幹線"), {});
  for (const char* name : {"幡生", "下関", "門司"}) line.addStation({sj(name), 0});
  std::vector<CompanySpan> spans = tariff.companySpans(line);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].company, Company::JrKyushu);
  // Stations count from 1, so 下関 is 2 and 門司 is 3. The span comes out in line order although the
  // part was written from 門司 to 下関, and the JR East part yields no span.
  EXPECT_EQ(spans[0].first, 2);
  EXPECT_EQ(spans[0].last, 3);
  LineData whole(sj("鹿児島"), sj("幹線"), {});
  for (const char* name : {"門司港", "小森江", "門司"}) whole.addStation({sj(name), 0});
  spans = tariff.companySpans(whole);
  ASSERT_EQ(spans.size(), 1u);
  // With empty ends the span runs from the first station to the last, here 1 to 3.
  EXPECT_EQ(spans[0].first, 1);
  EXPECT_EQ(spans[0].last, 3);
}

}  // namespace
}  // namespace mizor
