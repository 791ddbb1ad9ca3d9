#include "split/cheapest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "fare/fare_tables.hpp"
#include "route/junction.hpp"
#include "split/placed_journey.hpp"
#include "split/route_maker.hpp"
#include "split/route_pricing.hpp"
#include "split/split_search.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::at;
using test::LineStation;
using test::PlacedJourney;
using test::placeJourney;
using test::show;
using test::stationOf;

std::vector<LineStation> stationsOf(const Route& route) {
  std::vector<LineStation> stations;
  for (int k = 0; k < route.stopCount(); ++k) stations.push_back(stationOf(route, k));
  return stations;
}

// ---------------------------------------------------------------------------
// The brute force: every set of split stations of a journey, each ticket
// priced standing alone.

struct BruteAnswer {
  int total = -1;  // -1: no set of tickets is for sale
  std::vector<int> splits;
  bool tied = false;  // another set of as many splits costs as little
};

class BruteForce {
 public:
  BruteForce(const PlacedJourney& journey, const RuleTables& rules, Discount discount)
      : route_(journey.route), rules_(rules), discount_(discount) {}

  // The best answer of exactly `count` tickets for each count (index count - 1).
  std::vector<BruteAnswer> bestByCount() {
    int n = route_.stopCount();
    std::vector<BruteAnswer> best(static_cast<std::size_t>(n - 1));
    for (unsigned mask = 0; mask < (1u << (n - 2)); ++mask) {
      std::vector<int> splits;
      for (int k = 1; k < n - 1; ++k) {
        if (mask & (1u << (k - 1))) splits.push_back(k);
      }
      std::optional<int> total = totalOf(splits);
      if (!total) continue;
      BruteAnswer& slot = best[splits.size()];
      if (slot.total < 0 || *total < slot.total) {
        slot = BruteAnswer{*total, splits};
      } else if (*total == slot.total) {
        slot.tied = true;  // the masks come in no order of their splits
        if (splits < slot.splits) slot.splits = splits;
      }
    }
    return best;
  }

  std::optional<int> fare(int i, int j) {
    auto key = std::make_pair(i, j);
    auto found = fares_.find(key);
    if (found != fares_.end()) return found->second;
    std::optional<int> fare;
    const RoutePricer pricer(route_, rules_, Tariff::builtIn(), nullptr);
    if (const StandAlonePrice price = pricer.price(i, j); price.forSale()) {
      Ticket t = pricer.ticket(i, j);
      fare = discountedFare(t.fare, t.operatingKm10, discount_);
    }
    fares_.emplace(key, fare);
    return fare;
  }

 private:
  std::optional<int> totalOf(const std::vector<int>& splits) {
    int total = 0;
    int from = 0;
    std::vector<int> ends = splits;
    ends.push_back(route_.stopCount() - 1);
    for (int to : ends) {
      std::optional<int> f = fare(from, to);
      if (!f) return std::nullopt;
      total += *f;
      from = to;
    }
    return total;
  }

  const Route& route_;  // placed from the journey's departure to its arrival
  const RuleTables& rules_;
  Discount discount_;
  std::map<std::pair<int, int>, std::optional<int>> fares_;
};

// What the answers of every journey priced: each rule, zone tickets, refusals.
struct Coverage {
  std::set<FareRule> rules;
  bool zone = false;
  bool local = false;
  bool mixed = false;
  bool notForSale = false;
  bool throughRefused = false;
  bool tiedSplits = false;  // an answer chosen among equal sets of as many tickets
  bool tiedCounts = false;  // an answer chosen over as cheap a set of more tickets
};

// The brute force's answer with at most `maxTickets` tickets (0: any):
// the cheapest, then the fewest tickets, then the earliest splits.
BruteAnswer bestUpTo(const std::vector<BruteAnswer>& byCount, int maxTickets, Coverage& coverage) {
  BruteAnswer best;
  int limit =
      maxTickets == 0 ? static_cast<int>(byCount.size()) : std::min(maxTickets, static_cast<int>(byCount.size()));
  for (int c = 0; c < limit; ++c) {
    const BruteAnswer& a = byCount[static_cast<std::size_t>(c)];
    if (a.total >= 0 && (best.total < 0 || a.total < best.total)) {
      best = a;
    } else if (a.total >= 0 && a.total == best.total) {
      coverage.tiedCounts = true;
    }
  }
  coverage.tiedSplits |= best.tied;
  return best;
}

// The positions of an answer's split stations.
std::vector<int> splitPositions(const CheapestAnswer& answer) {
  std::vector<int> splits;
  for (std::size_t t = 0; t + 1 < answer.tickets.size(); ++t) splits.push_back(answer.tickets[t].ticket.to.position);
  return splits;
}

void compareWithBruteForce(const test::MadeRoute& made, Discount discount, Coverage& coverage) {
  const Route& route = made.route;
  for (const test::Journey& journey : test::allJourneys(route)) {
    PlacedJourney placed = placeJourney(route, journey.departure, journey.arrival);
    BruteForce brute(placed, made.rules, discount);
    std::vector<BruteAnswer> byCount = brute.bestByCount();
    int n = placed.route.stopCount();
    for (int maxTickets = 0; maxTickets <= n; ++maxTickets) {
      SCOPED_TRACE(show(journey.departure) + " to " + show(journey.arrival) + " at most " + std::to_string(maxTickets));
      CheapestAnswer answer = cheapestTickets(placed.route, made.rules, CheapestOptions{maxTickets, discount});
      if (!brute.fare(0, n - 1)) {
        EXPECT_EQ(answer.status, CheapestStatus::ThroughBeyondTable);
        coverage.throughRefused = true;
        continue;
      }
      BruteAnswer expected = bestUpTo(byCount, maxTickets, coverage);
      ASSERT_TRUE(answer.found());
      EXPECT_EQ(answer.total, expected.total);
      EXPECT_EQ(splitPositions(answer), expected.splits);
      for (const AnswerTicket& t : answer.tickets) {
        coverage.rules.insert(t.ticket.rule);
        coverage.zone |= t.ticket.zoneApplied;
        coverage.local |= t.ticket.localTable;
        coverage.mixed |= t.ticket.mark == TicketMark::OverJunction || t.ticket.mark == TicketMark::LocalLine;
      }
    }
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) coverage.notForSale |= !brute.fare(i, j);
    }
  }
}

// Small generated routes, one and two lines, each journey and each limit
// against the brute force; the routes between them price every rule.
TEST(CheapestTickets, EqualsBruteForceOnSmallRoutes) {
  Coverage coverage;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    compareWithBruteForce(test::makeRoute(seed, {3, 6, seed % 4 != 0}), Discount::None, coverage);
  }
  EXPECT_EQ(coverage.rules, (std::set<FareRule>{FareRule::Ordinary, FareRule::SpecialSectionRule,
                                                FareRule::TrainZoneRule, FareRule::LoopTableRule}));
  EXPECT_TRUE(coverage.zone);
  EXPECT_TRUE(coverage.local);
  EXPECT_TRUE(coverage.mixed);
  EXPECT_TRUE(coverage.notForSale);
  EXPECT_TRUE(coverage.throughRefused);
  EXPECT_TRUE(coverage.tiedSplits);
  EXPECT_TRUE(coverage.tiedCounts);
}

TEST(CheapestTickets, EqualsBruteForceWithDiscounts) {
  Coverage coverage;
  for (unsigned seed = 101; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::MadeRoute made = test::makeRoute(seed, {3, 6, seed % 3 != 0});
    compareWithBruteForce(made, Discount::Child, coverage);
    compareWithBruteForce(made, Discount::Student, coverage);
  }
}

// ---------------------------------------------------------------------------
// Hand-made routes.

LineData line(const std::string& kind, const std::vector<std::pair<const char*, int>>& stations) {
  LineData made;
  made.kind = kind;
  for (const auto& [name, km10] : stations) made.addStation({test::sj(name), static_cast<std::int16_t>(km10)});
  return made;
}

Route singleLine(LineData line1) {
  Route route;
  route.setLine(1, std::move(line1));
  return route;
}

Route twoLines(LineData line1, LineData line2, const char* junction) {
  Route route;
  route.setLine(1, std::move(line1));
  route.setLine(2, std::move(line2));
  joinAt(route, JunctionCandidate{route.line(1).find(test::sj(junction)), route.line(2).find(test::sj(junction))});
  return route;
}

// A journey as these tests place it: its stops in route order, the junction
// once, as (1, junction 1).
TEST(PlacedJourney, StopsRunInRouteOrder) {
  Route route = twoLines(line(trunkKind(), {{"a", 0}, {"b", 10}, {"j", 20}, {"c", 30}}),
                         line(trunkKind(), {{"d", 0}, {"j", 10}, {"e", 20}, {"f", 30}}), "j");
  struct Case {
    LineStation departure, arrival;
    std::vector<LineStation> stops;
  };
  const std::vector<Case> cases = {
      {at(1, 1), at(2, 4), {at(1, 1), at(1, 2), at(1, 3), at(2, 3), at(2, 4)}},  // over the junction
      {at(1, 4), at(2, 1), {at(1, 4), at(1, 3), at(2, 1)}},                      // from the upper side to the lower
      {at(1, 4), at(1, 1), {at(1, 4), at(1, 3), at(1, 2), at(1, 1)}},            // along line 1 backwards, by j
      {at(2, 4), at(2, 2), {at(2, 4), at(2, 3), at(1, 3)}},                      // along line 2 to the junction
      {at(2, 2), at(2, 1), {at(1, 3), at(2, 1)}},                                // from the junction as (2, 2)
      {at(1, 3), at(2, 4), {at(1, 3), at(2, 3), at(2, 4)}},                      // from the junction along line 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.departure) + " to " + show(c.arrival));
    PlacedJourney journey = placeJourney(route, c.departure, c.arrival);
    std::vector<LineStation> stops;
    for (int k = 0; k <= journey.last(); ++k) stops.push_back(journey.station(k));
    EXPECT_EQ(stops, c.stops);
  }
  EXPECT_THROW(placeJourney(route, at(2, 4), at(1, 1)), std::invalid_argument);
  EXPECT_THROW(placeJourney(route, at(1, 3), at(2, 2)), std::invalid_argument);
}

TEST(WholeRoute, TakesTheChosenSideOfAnInnerJunction) {
  Route route = twoLines(line(trunkKind(), {{"a", 0}, {"j", 10}, {"b", 20}, {"c", 30}}),
                         line(trunkKind(), {{"d", 0}, {"e", 10}, {"j", 20}, {"f", 30}}), "j");
  EXPECT_EQ(stationsOf(wholeRoute(route)),
            (std::vector<LineStation>{at(1, 4), at(1, 3), at(1, 2), at(2, 2), at(2, 1)}));
  EXPECT_EQ(stationsOf(wholeRoute(route, {JunctionSide::Lower, JunctionSide::Upper})),
            (std::vector<LineStation>{at(1, 1), at(1, 2), at(2, 4)}));
  Route alone = singleLine(line(trunkKind(), {{"a", 0}, {"b", 10}, {"c", 30}}));
  EXPECT_EQ(stationsOf(wholeRoute(alone)), (std::vector<LineStation>{at(1, 1), at(1, 2), at(1, 3)}));
}

// Equal totals: the fewest tickets, then the split nearest the departure.
// a-b-c-d lie 1.0 km apart, so every ordinary ticket costs 140; special
// sections make the splits.
TEST(CheapestTickets, TiesTakeFewestTicketsThenEarliestSplit) {
  struct Section {
    const char* a;
    const char* b;
    std::int16_t fare;
  };
  struct Case {
    const char* what;
    std::vector<Section> sections;
    int total;
    std::vector<int> splits;  // station numbers
  };
  const std::vector<Case> cases = {
      {"a split as dear as the through ticket", {{"a", "b", 70}, {"b", "d", 70}}, 140, {}},
      {"two splits of two tickets", {{"a", "c", 20}, {"c", "d", 40}, {"a", "b", 10}, {"b", "d", 50}}, 60, {2}},
      {"two tickets or three", {{"a", "b", 10}, {"b", "c", 10}, {"c", "d", 10}, {"a", "c", 20}}, 30, {3}},
      {"three tickets, cheapest", {{"a", "b", 10}, {"b", "c", 10}, {"c", "d", 10}}, 30, {2, 3}},
  };
  Route flat = singleLine(line(trunkKind(), {{"a", 0}, {"b", 10}, {"c", 20}, {"d", 30}}));
  PlacedJourney journey = placeJourney(flat, at(1, 1), at(1, 4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RuleTables rules;
    for (const Section& section : c.sections)
      rules.add(SpecialSection{test::sj(section.a), test::sj(section.b), section.fare});
    CheapestAnswer answer = cheapestTickets(journey.route, rules);
    EXPECT_EQ(answer.total, c.total);
    std::vector<int> splits;
    for (int position : splitPositions(answer)) splits.push_back(journey.station(position).station);
    EXPECT_EQ(splits, c.splits);
  }
}

// What each ticket of a mixed route shows: its unit, its table and its mark.
TEST(CheapestTickets, TicketsShowTheirUnitTableAndMark) {
  Route route =
      twoLines(line(trunkKind(), {{"a", 0}, {"j", 100}}), line(localKind(), {{"j", 0}, {"b", 100}, {"c", 200}}), "j");
  struct Case {
    LineStation from, to;
    DistanceUnit unit;
    bool localTable;
    TicketMark mark;
    std::int16_t km10;
  };
  const std::vector<Case> cases = {
      {at(1, 1), at(1, 2), DistanceUnit::Operating, false, TicketMark::None, 100},
      {at(1, 2), at(2, 3), DistanceUnit::LocalOperating, true, TicketMark::LocalLine, 200},
      {at(1, 1), at(2, 2), DistanceUnit::FareCalculation, false, TicketMark::OverJunction, 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.from) + " to " + show(c.to));
    // A journey of the mixed route, priced with what the whole route says.
    PlacedJourney journey = placeJourney(route, c.from, c.to);
    const RuleTables none;
    CheapestAnswer answer = cheapestTickets(RoutePricer(journey.route, none, kindsOf(route)), {1});
    ASSERT_EQ(answer.tickets.size(), 1u);
    const AnswerTicket& t = answer.tickets[0];
    EXPECT_EQ(t.ticket.unit, c.unit);
    EXPECT_EQ(t.ticket.localTable, c.localTable);
    EXPECT_EQ(t.ticket.mark, c.mark);
    EXPECT_EQ(t.ticket.km10, c.km10);
    EXPECT_EQ(test::utf8(ticketedName(journey.route, t.ticket.to)),
              test::utf8(route.line(c.to.line).station(c.to.station).name));
  }
}

// ---------------------------------------------------------------------------
// Discounts, figures worked by hand.

TEST(Discounts, RoundDownToTenYen) {
  struct Case {
    int fare;
    std::int16_t km10;
    Discount discount;
    int expected;
  };
  const std::vector<Case> cases = {
      {1850, 1132, Discount::Child, 920},     // 925, the 5 yen dropped
      {140, 10, Discount::Child, 70},         // 70 exactly
      {190, 50, Discount::Child, 90},         // 95
      {1850, 1001, Discount::Student, 1480},  // 1480 exactly
      {2160, 1300, Discount::Student, 1720},  // 1728
      {1590, 1000, Discount::Student, 1590},  // 100.0 km is not more than 100.0 km
      {1850, 1132, Discount::None, 1850},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(discountedFare(c.fare, c.km10, c.discount), c.expected) << c.fare << " yen " << c.km10;
  }
}

// The student discount follows the operating distance: from the zone's
// centre for a zone ticket, not the fare-calculation distance of a mixed route.
TEST(Discounts, StudentCountsOperatingKilometres) {
  RuleTables rules;
  rules.add(CityZone{test::sj("東京"), test::sj("山手線")});
  rules.add(CityZone{test::sj("神田"), test::sj("山手線")});
  // 神田 to x: 99.7 km between the stations, 101.0 km from the centre 東京:
  // the inner-Yamanote rule applies, 101.0 km on the trunk table is 1850,
  // and the student fare is 1480.
  Route zone = singleLine(line(trunkKind(), {{"東京", 0}, {"神田", 13}, {"x", 1010}}));
  CheapestAnswer student = cheapestTickets(placeJourney(zone, at(1, 2), at(1, 3)).route, rules, {0, Discount::Student});
  ASSERT_EQ(student.tickets.size(), 1u);
  EXPECT_TRUE(student.tickets[0].ticket.zoneApplied);
  EXPECT_EQ(student.tickets[0].ticket.operatingKm10, 1010);
  EXPECT_EQ(student.tickets[0].ticket.fare, 1850);
  EXPECT_EQ(student.tickets[0].fare, 1480);
  EXPECT_EQ(student.fullTotal, 1850);
  // A local line 1 of 95.0 km to the junction and 0.5 km on: 96.0 operating
  // km, 105.0 fare-calculation km (95.0 x 1.1 = 104.5, + 0.5) priced 1850
  // on the trunk table; no student discount.
  Route mixed = twoLines(line(localKind(), {{"p", 0}, {"j", 950}}), line(trunkKind(), {{"j", 0}, {"q", 5}}), "j");
  CheapestAnswer overJunction =
      cheapestTickets(placeJourney(mixed, at(1, 1), at(2, 2)).route, RuleTables{}, {1, Discount::Student});
  ASSERT_EQ(overJunction.tickets.size(), 1u);
  EXPECT_EQ(overJunction.tickets[0].ticket.km10, 1050);
  EXPECT_EQ(overJunction.tickets[0].ticket.operatingKm10, 955);
  EXPECT_EQ(overJunction.tickets[0].ticket.fare, 1850);
  EXPECT_EQ(overJunction.tickets[0].fare, 1850);
  EXPECT_EQ(overJunction.tickets[0].ticket.unit, DistanceUnit::FareCalculation);
}

// The optimum prices the discount into every ticket: a split that pays at
// full fare loses the student discount of the long through ticket.
TEST(Discounts, ChangeWhichSplitIsCheapest) {
  RuleTables rules;
  rules.add(SpecialSection{test::sj("a"), test::sj("b"), 100});
  // a-c 110.0 km: 1850 (student 1480); a-b special 100 + b-c 100.0 km 1590 = 1690.
  Route line1 = singleLine(line(trunkKind(), {{"a", 0}, {"b", 100}, {"c", 1100}}));
  Route route = placeJourney(line1, at(1, 1), at(1, 3)).route;
  CheapestAnswer full = cheapestTickets(route, rules);
  EXPECT_EQ(full.total, 1690);
  EXPECT_EQ(full.tickets.size(), 2u);
  CheapestAnswer student = cheapestTickets(route, rules, {0, Discount::Student});
  EXPECT_EQ(student.total, 1480);
  EXPECT_EQ(student.fullTotal, 1850);
  EXPECT_EQ(student.tickets.size(), 1u);
  CheapestAnswer child = cheapestTickets(route, rules, {0, Discount::Child});
  EXPECT_EQ(child.total, 50 + 790);  // 795 dropped to 790
}

// ---------------------------------------------------------------------------
// Beyond the fare tables and 16-bit overflow.

TEST(CheapestTickets, TicketsBeyondTheTablesAreNotForSale) {
  // A local line: a-b 700.0 km, b-c 600.0 km, a-c 1300.0 km beyond the local table's 1200.0 km.
  Route route = singleLine(line(localKind(), {{"a", 0}, {"b", 7000}, {"c", 13000}, {"d", 13010}}));
  CheapestAnswer refused = cheapestTickets(placeJourney(route, at(1, 1), at(1, 3)).route, RuleTables{});
  EXPECT_EQ(refused.status, CheapestStatus::ThroughBeyondTable);
  EXPECT_EQ(refused.beyondKm10, 13000);
  EXPECT_TRUE(refused.tickets.empty());
  CheapestAnswer split = cheapestTickets(placeJourney(route, at(1, 2), at(1, 4)).route, RuleTables{});
  ASSERT_TRUE(split.found());
  EXPECT_EQ(split.tickets.size(), 1u);
  // In a matrix the refused stop still serves as a split station for a later one.
  Route mixed =
      twoLines(line(localKind(), {{"a", 0}, {"b", 7000}, {"j", 13000}}), line(trunkKind(), {{"j", 0}, {"e", 10}}), "j");
  const RuleTables none;
  const RoutePricer pricer(wholeRoute(mixed), none, kindsOf(mixed));
  FareMatrix matrix(pricer);
  CheapestPass pass = cheapestFrom(matrix, 0);
  EXPECT_FALSE(pass.found(2));        // a-j along the local line, 1300.0 km
  EXPECT_TRUE(pass.found(3));         // a-e over the junction, 1431.0 fare-calculation km on the trunk table
  EXPECT_EQ(pass.ticketCount(3), 1);  // and cheaper than any split
}

TEST(CheapestTickets, OverflowPropagates) {
  // 3000.0 + 3000.0 km over the junction overflows 16 bits.
  Route route = twoLines(line(trunkKind(), {{"a", 0}, {"j", 30000}}), line(trunkKind(), {{"j", 0}, {"b", 30000}}), "j");
  Route journey = placeJourney(route, at(1, 1), at(2, 2)).route;
  EXPECT_EQ(test::errorNumberOf([&] { cheapestTickets(journey, RuleTables{}); }), 6);
}

// ---------------------------------------------------------------------------
// Properties on larger generated routes.

TEST(CheapestTickets, PropertiesOnGeneratedRoutes) {
  for (unsigned seed = 201; seed <= 212; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::MadeRoute made = test::makeRoute(seed, {8, 18, seed % 4 != 0});
    const Route& route = made.route;
    for (const test::Journey& journey : test::allJourneys(route)) {
      SCOPED_TRACE(show(journey.departure) + " to " + show(journey.arrival));
      PlacedJourney placed = placeJourney(route, journey.departure, journey.arrival);
      CheapestAnswer best = cheapestTickets(placed.route, made.rules);
      if (!best.found()) continue;
      EXPECT_LE(best.total, best.through.fare);
      ASSERT_FALSE(best.tickets.empty());
      EXPECT_EQ(best.tickets.front().ticket.from.position, 0);
      EXPECT_EQ(best.tickets.back().ticket.to.position, placed.last());
      int sum = 0;
      for (std::size_t t = 0; t < best.tickets.size(); ++t) {
        if (t > 0) {
          EXPECT_EQ(best.tickets[t].ticket.from.position, best.tickets[t - 1].ticket.to.position);
        }
        sum += best.tickets[t].fare;
      }
      EXPECT_EQ(sum, best.total);
      // With at most two tickets: the cheapest pair of stand-alone tickets.
      BruteForce prices(placed, made.rules, Discount::None);
      int n = placed.route.stopCount();
      int pair = *prices.fare(0, n - 1);
      for (int k = 1; k < n - 1; ++k) {
        auto first = prices.fare(0, k);
        auto second = prices.fare(k, n - 1);
        if (first && second) pair = std::min(pair, *first + *second);
      }
      CheapestAnswer two = cheapestTickets(placed.route, made.rules, {2});
      EXPECT_EQ(two.total, pair);
      EXPECT_LE(two.tickets.size(), 2u);
      EXPECT_LE(best.total, two.total);
    }
  }
}

// A pass over a whole route's matrix answers every later stop as a journey of its own does.
TEST(CheapestFrom, AgreesWithSingleJourneys) {
  for (unsigned seed = 301; seed <= 306; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::MadeRoute made = test::makeRoute(seed, {6, 12, true});
    for (RouteSides sides :
         {RouteSides{JunctionSide::Lower, JunctionSide::Lower}, RouteSides{JunctionSide::Upper, JunctionSide::Upper}}) {
      const Route whole = wholeRoute(made.route, sides);
      const RoutePricer pricer(whole, made.rules, kindsOf(made.route));
      FareMatrix matrix(pricer);
      for (int maxTickets : {0, 2, 3}) {
        for (int d = 0; d < matrix.size(); ++d) {
          CheapestPass pass = cheapestFrom(matrix, d, {maxTickets});
          for (int a = d + 1; a < matrix.size(); ++a) {
            PlacedJourney journey = placeJourney(made.route, stationOf(whole, d), stationOf(whole, a));
            CheapestAnswer single = cheapestTickets(journey.route, made.rules, {maxTickets});
            ASSERT_EQ(pass.found(a), single.found());
            if (!single.found()) continue;
            CheapestAnswer fromPass = pass.answer(a);
            EXPECT_EQ(fromPass.total, single.total);
            EXPECT_EQ(pass.total(a), single.total);
            EXPECT_EQ(pass.ticketCount(a), static_cast<int>(single.tickets.size()));
            ASSERT_EQ(fromPass.tickets.size(), single.tickets.size());
            for (std::size_t t = 0; t < single.tickets.size(); ++t) {
              EXPECT_EQ(stationOf(whole, fromPass.tickets[t].ticket.to.position),
                        journey.station(single.tickets[t].ticket.to.position));
            }
          }
        }
      }
    }
  }
}

// Where the dialogue's split differs from two stand-alone tickets: it looks
// the split station s up with the 50.0 km reach of the journey's arrival a,
// beyond which the centre 東京 on line 1 is not sought, so d-s is a plain
// 30.0 km ticket (470); asked alone, s lies within 50.0 km of the junction,
// its zone finds 東京 on line 1 and d-s is a 山手線内 ticket of 150.0 km (2470).
TEST(CheapestTickets, StandAloneTicketsCarryNoZoneHalves) {
  RuleTables rules;
  rules.add(CityZone{test::sj("東京"), test::sj("山手線")});
  rules.add(CityZone{test::sj("s"), test::sj("山手線")});
  rules.add(TrainZoneStation{test::sj("s")});
  rules.add(TrainZoneStation{test::sj("a")});
  Route route = twoLines(line(trunkKind(), {{"東京", 0}, {"d", 1500}, {"j", 1600}}),
                         line(trunkKind(), {{"j", 0}, {"s", 200}, {"a", 600}}), "j");
  StationQuery query{test::sj("d"), test::sj("a"), 2, 1500, 3, 600};
  PlacedJourney journey = placeJourney(route, at(1, 2), at(2, 3));
  SplitResult dialogue = searchTwoLineSplits(journey.route, query, rules);
  EXPECT_EQ(dialogue.through.fare, 1090);    // 70.0 km
  EXPECT_EQ(dialogue.bestTotal, 470 + 610);  // d-s 30.0 km, s-a 40.0 km in the train zone
  EXPECT_EQ(journey.station(dialogue.candidates[static_cast<std::size_t>(dialogue.best)].split), at(2, 2));
  CheapestAnswer two = cheapestTickets(journey.route, rules, {2});
  EXPECT_EQ(two.total, 1090);
  ASSERT_EQ(two.tickets.size(), 1u);
  Ticket alone = RoutePricer(journey.route, rules, Tariff::builtIn(), nullptr).ticket(0, journey.position(at(2, 2)));
  EXPECT_EQ(alone.fare, 2470);
  EXPECT_EQ(alone.km10, 1500);
  EXPECT_EQ(alone.to.as, TicketedAs::InnerYamanote);
}

}  // namespace
}  // namespace mizor
