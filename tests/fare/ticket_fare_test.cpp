// The one fare look-up against the shipped era 2019-10: the company rule on
// published journeys, the short mixed ticket, and the refusals beyond the
// tables; and, in the built-in era, the special rules before the tables.
#include "fare/ticket_fare.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fare/era_files.hpp"

namespace mizor {
namespace {

std::string bundledData() { return std::string(std::getenv("MIZOR_TEST_DATA")) + "/../data"; }

const Tariff& era2019() {
  static const Tariff tariff = loadEra(bundledData(), "2019-10");
  return tariff;
}

// A ticket of `distance` (operating `operating`), inside no company's part.
FareBasis basisOf(TicketBasis basis, int distance, int operating) {
  return FareBasis{basis, static_cast<std::int16_t>(distance), operating, false, nullptr};
}

// The fare of `question`, left as it was priced.
PricedFare priced(FareBasis& question, const Tariff& tariff = era2019()) {
  SegmentEnd plain;
  SegmentFare written;
  RuleTables rules;
  return ticketFare(question, plain, plain, fare_lookup::WrittenNames{written, rules}, rules, tariff);
}

TicketBasis trunk() { return ticketBasis(1, 0, {}); }
TicketBasis local() { return ticketBasis(0, 1, {}); }
TicketBasis mixed() { return ticketBasis(1, 1, {}); }

// The common table on the whole distance plus JR Kyushu's addition on its
// part; wholly inside, JR Kyushu's own table, or none where it has none.
TEST(TicketFare, TheCompanyRuleOnPublishedJourneys) {
  struct Case {
    const char* journey;
    TicketBasis basis;
    int km10;    // priced and operating
    int kyushu;  // km10 inside JR Kyushu
    int fare;    // 0: refused
  };
  const Case cases[] = {
      // 岡山–熊本 by 新幹線, 564.8 km, 博多–熊本 118.4 km inside JR Kyushu [SS8].
      {"Okayama-Kumamoto", trunk(), 5648, 1184, 9130 + 190},
      // 445.5 km of which 6.3 km (下関–門司) inside JR Kyushu [ITM].
      {"into Moji", trunk(), 4455, 63, 7480 + 30},
      // 小倉–博多 on its lines, 61-70 km [ODSP04]; the common table without the part.
      {"Kokura-Hakata", trunk(), 672, 672, 1310},
      {"Kokura-Hakata on the common table", trunk(), 672, 0, 1170},
      {"wholly inside over 460 km", trunk(), 4700, 4700, 0},
      // No local table of JR Kyushu is known: wholly inside refused; crossing
      // into it the common local table plus the addition.
      {"local wholly inside", local(), 100, 100, 0},
      {"local into it", local(), 100, 63, 210 + 30},
  };
  for (const Case& c : cases) {
    CompanyKm km{};
    km.km10[static_cast<std::size_t>(Company::JrKyushu)] = c.kyushu;
    FareBasis question = basisOf(c.basis, c.km10, c.km10);
    question.companies = &km;
    PricedFare fare = priced(question);
    EXPECT_EQ(fare.priced(), c.fare != 0) << c.journey;
    if (fare.priced()) {
      EXPECT_EQ(fare.outcome.fare, c.fare) << c.journey;
    } else {
      EXPECT_EQ(question.distance, c.km10) << c.journey;
    }
  }
}

// Over trunk and local lines, 10.0 operating km or less: the local table on
// the operating km, unless a zone rule measured the ticket; the built-in
// era has no such switch.
TEST(TicketFare, TheShortMixedTicketTakesTheLocalTable) {
  FareBasis shortOne = basisOf(mixed(), 110, 100);
  EXPECT_EQ(priced(shortOne).outcome.fare, era2019().fareWithin(TariffTableId::Local, 100));
  EXPECT_EQ(shortOne.distance, 100);
  EXPECT_TRUE(shortOne.basis.localTable);
  EXPECT_EQ(shortOne.basis.unit, DistanceUnit::LocalOperating);

  FareBasis longer = basisOf(mixed(), 112, 101);
  EXPECT_EQ(priced(longer).outcome.fare, era2019().fareWithin(TariffTableId::Trunk, 112));
  EXPECT_EQ(longer.distance, 112);
  EXPECT_FALSE(longer.basis.localTable);

  FareBasis zoned = basisOf(mixed(), 110, 100);
  zoned.zoneNamed = true;
  priced(zoned);
  EXPECT_FALSE(zoned.basis.localTable);
  FareBasis builtIn = basisOf(mixed(), 110, 100);
  priced(builtIn, Tariff::builtIn());
  EXPECT_FALSE(builtIn.basis.localTable);
}

TEST(TicketFare, BeyondTheTableIsARefusalNamingTheDistance) {
  const std::int16_t limit = Tariff::builtIn().table(TariffTableId::Trunk).limitKm10();
  FareBasis within = basisOf(trunk(), limit, limit);
  EXPECT_TRUE(priced(within, Tariff::builtIn()).priced());
  FareBasis beyond = basisOf(trunk(), limit + 1, limit + 1);
  EXPECT_EQ(priced(beyond, Tariff::builtIn()).refusal, FareRefusal::BeyondTable);
  EXPECT_EQ(beyond.distance, limit + 1);
}

}  // namespace
}  // namespace mizor
