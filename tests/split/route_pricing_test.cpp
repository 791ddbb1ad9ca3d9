// Stand-alone tickets on routes of legs (RoutePricer) and the cheapest
// tickets of such a route, against today's pricing of one-line and two-line
// routes and against a reference computed from the fare rules in the test
// (leg_reference.hpp), on generated routes.
#include "split/route_pricing.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fare/fare_tables.hpp"
#include "split/cheapest.hpp"
#include "split/era_under_test.hpp"
#include "split/leg_reference.hpp"
#include "split/leg_route_maker.hpp"
#include "split/placed_journey.hpp"
#include "split/route_maker.hpp"
#include "split/sold_ticket.hpp"
#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

using test::sj;
using test::legs::Price;

// ---------------------------------------------------------------------------
// Outcomes written out, so that a difference shows what differs.

std::string failureOf(const RunTimeError& error, bool withSite) {
  std::ostringstream text;
  text << "RunTimeError " << error.number();
  if (withSite) {
    text << " at " << error.site().module << "." << std::hex << std::setw(4) << std::setfill('0') << error.site().step;
  }
  return text.str();
}

template <typename Action>
std::string outcome(Action action, bool withSite) {
  try {
    return action();
  } catch (const RunTimeError& error) {
    return failureOf(error, withSite);
  } catch (const test::NotForSale& refused) {
    return "not for sale at " + std::to_string(refused.km10);
  }
}

// A ticket as the reference describes its price, then its mark when asked.
std::string describe(const Ticket& t, bool withMark) {
  Price p;
  p.fare = t.fare;
  p.km10 = t.km10;
  p.operatingKm10 = t.operatingKm10;
  p.rule = t.rule;
  p.localTable = t.localTable;
  p.zoneApplied = t.zoneApplied;
  p.fromAs = t.from.as;
  p.toAs = t.to.as;
  if (t.from.as != TicketedAs::Station && t.from.centre) p.fromCentre = *t.from.centre;
  if (t.to.as != TicketedAs::Station && t.to.centre) p.toCentre = *t.to.centre;
  std::string text = test::legs::describe(p);
  if (withMark) text += " mark " + std::to_string(static_cast<int>(t.mark));
  return text;
}

std::string describe(StandAlonePrice price) {
  if (!price.forSale()) return "not for sale at " + std::to_string(price.refusedKm10());
  return "fare " + std::to_string(price.fare()) + " operating " + std::to_string(price.operatingKm10());
}

std::string priceOf(const Price& p) {
  if (p.overflow) return "RunTimeError 6";
  if (p.fare < 0) return describe(StandAlonePrice::refused(static_cast<std::int16_t>(p.km10)));
  return describe(StandAlonePrice::sold(static_cast<std::int16_t>(p.fare), static_cast<std::int16_t>(p.operatingKm10)));
}

std::string engineTicket(const RoutePricer& pricer, int i, int j, bool withMark, bool withSite) {
  return outcome(
      [&] {
        Ticket t = test::soldTicket(pricer, i, j);
        std::string text = describe(t, withMark);
        if (t.from.position != i || t.to.position != j) {
          text += " at positions " + std::to_string(t.from.position) + "-" + std::to_string(t.to.position);
        }
        return text;
      },
      withSite);
}

// The unit of the engine's ticket, when it is for sale, and the reference's.
std::string engineUnit(const RoutePricer& pricer, int i, int j) {
  return outcome([&] { return std::to_string(static_cast<int>(test::soldTicket(pricer, i, j).unit)); }, false);
}
std::string referenceUnit(const Price& p) {
  if (p.overflow || p.fare < 0) return test::legs::describe(p);
  return std::to_string(static_cast<int>(test::legs::unitOf(p)));
}

std::string enginePrice(const RoutePricer& pricer, int i, int j, bool withSite) {
  return outcome([&] { return describe(pricer.price(i, j)); }, withSite);
}

// The name of stop `k` of a route of legs, with its leg and station.
std::string stopName(const LegRoute& route, const std::vector<RouteStop>& stops, int k) {
  const RouteStop& s = stops[static_cast<std::size_t>(k)];
  const Leg& leg = route.legs[static_cast<std::size_t>(s.leg)];
  return std::to_string(k) + "(" + test::utf8(leg.line->station(s.station).name) + " leg " + std::to_string(s.leg) +
         " st " + std::to_string(s.station) + ")";
}

// ---------------------------------------------------------------------------
// One and two legs: every ticket as the dialogue's one-line and two-line
// route prices it standing alone, in every era.

class TodaysRoutes : public ::testing::TestWithParam<std::string> {
 protected:
  // Every ticket of `legs`, whose stops are those of `journey`, the
  // dialogue's route placed from the same departure to the same arrival.
  void compare(const test::PlacedJourney& journey, const RuleTables& rules, const LegRoute& legs) {
    const Tariff& tariff = *tariff_;
    const Route& route = journey.route;
    std::unique_ptr<RoutePricer> pricer;
    std::string made = outcome(
        [&] {
          pricer = std::make_unique<RoutePricer>(legs, rules, tariff);
          return std::string("made");
        },
        true);
    test::legs::Reference reference(legs, rules, tariff);
    const RoutePricer dialogue(route, rules, tariff, nullptr);  // the dialogue's route, its stops' sides on demand
    int n = reference.stopCount();
    if (!pricer) {
      ADD_FAILURE() << "seed " << seed_ << ": the pricer fails as it is made: " << made << test::legs::describe(legs);
      return;
    }
    ASSERT_EQ(pricer->stopCount(), n) << test::legs::describe(legs);
    ASSERT_EQ(route.stopCount(), n) << test::legs::describe(legs);
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        ++compared_;
        std::string today = outcome([&] { return describe(test::soldTicket(dialogue, i, j), true); }, sites_);
        std::string todayPrice = outcome(
            [&] {
              try {
                Ticket priced = test::soldTicket(dialogue, i, j);
                return describe(StandAlonePrice::sold(priced.fare, priced.operatingKm10));
              } catch (const test::NotForSale& refused) {
                return describe(StandAlonePrice::refused(refused.km10));
              }
            },
            sites_);
        if (today.rfind("RunTimeError", 0) == 0) ++overflows_;
        std::string todayCore = outcome([&] { return describe(test::soldTicket(dialogue, i, j), false); }, false);
        auto expectSame = [&](const std::string& expected, const std::string& actual, const char* what) {
          if (expected == actual) return;
          ADD_FAILURE() << what << ", seed " << seed_ << (resolved_ ? " (resolved)" : " (by name)") << ", ticket "
                        << stopName(legs, pricer->stops(), i) << " to " << stopName(legs, pricer->stops(), j)
                        << "\n  today:     " << expected << "\n  got:       " << actual << test::legs::describe(legs)
                        << test::legs::describe(rules);
        };
        expectSame(today, engineTicket(*pricer, i, j, true, sites_), "the ticket");
        expectSame(todayPrice, enginePrice(*pricer, i, j, sites_), "its price");
        Price expected = reference.price(i, j);
        expectSame(todayCore, test::legs::describe(expected), "the reference");
        if (!expected.overflow) expectSame(referenceUnit(expected), engineUnit(*pricer, i, j), "its unit");
        if (HasFailure()) return;
      }
    }
  }

  // The route as one or two legs: line 1 from either end of it up to the
  // junction, line 2 from the junction to either end; line 1 alone from end
  // to end, both ways.
  void compareAll(const Route& route, const RuleTables& rules) {
    auto line1 = std::make_shared<const LineData>(route.line(1));
    auto line2 = std::make_shared<const LineData>(route.line(2));
    auto ends = [](const LineData& line, int junction) {
      std::vector<int> result;
      for (int end : {1, line.stationCount()}) {
        if (end != junction && (result.empty() || result.back() != end)) result.push_back(end);
      }
      return result;
    };
    for (int e1 : ends(route.line(1), route.junction(1))) {
      for (int e2 : ends(route.line(2), route.junction(2))) {
        LegRoute legs{{Leg{line1, e1, route.junction(1)}, Leg{line2, route.junction(2), e2}}};
        compare(test::placeJourney(route, test::at(1, e1), test::at(2, e2)), rules, legs);
        if (HasFailure()) return;
      }
    }
    Route alone;
    alone.setLine(1, route.line(1));
    int last = route.line(1).stationCount();
    for (auto [entry, exit] : {std::pair{1, last}, std::pair{last, 1}}) {
      LegRoute legs{{Leg{line1, entry, exit}}};
      compare(test::placeJourney(alone, test::at(1, entry), test::at(1, exit)), rules, legs);
      if (HasFailure()) return;
    }
  }

  // `ruleFiles` as the era under test prices with them (era_under_test.hpp).
  void compareBothWays(Route route, const RuleTables& ruleFiles) {
    const Tariff& era = test::bundledEra(GetParam());
    const Tariff tariff = era.isBuiltIn() ? era : test::eraOverRules(era, ruleFiles);
    const RuleTables rules = era.isBuiltIn() ? ruleFiles : tariff.ruleTables(ruleFiles);
    tariff_ = &tariff;
    for (bool resolved : {false, true}) {
      resolved_ = resolved;
      compareAll(route, rules);
      swapLines(route);
      compareAll(route, rules);
      swapLines(route);
      if (HasFailure()) return;
    }
  }

  const Tariff* tariff_ = nullptr;  // of the era under test, while a route is compared
  unsigned seed_ = 0;
  bool resolved_ = false;
  bool sites_ = false;  // an overflow's site compared, not only its number
  long compared_ = 0;
  long overflows_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Eras, TodaysRoutes, ::testing::ValuesIn(test::erasUnderTest()),
                         [](const ::testing::TestParamInfo<std::string>& era) { return test::eraTestName(era.param); });

TEST_P(TodaysRoutes, TwoLegsAndOneLegPriceAsTodaysRoutes) {
  for (unsigned seed = 1; seed <= 150 && !HasFailure(); ++seed) {
    seed_ = seed;
    test::legs::TwoLineMaker maker(seed, false);
    test::legs::TwoLineRoute made;
    if (maker.route(made)) compareBothWays(made.route, made.rules);
  }
  // The routes of the optimum's tests, whose zones lie around centres on the route.
  for (unsigned seed = 1001; seed <= 1080 && !HasFailure(); ++seed) {
    seed_ = seed;
    test::MadeRoute made = test::makeRoute(seed, {3, 7, true});
    compareBothWays(made.route, made.rules);
  }
  EXPECT_GT(compared_, 20000);
}

// Stations anywhere in the 16 bits: every ticket that overflows today
// overflows, and every other is priced as today.
TEST_P(TodaysRoutes, OverflowsWhereTodaysRoutesOverflow) {
  for (unsigned seed = 1; seed <= 150 && !HasFailure(); ++seed) {
    seed_ = seed;
    test::legs::TwoLineMaker maker(seed, true);
    test::legs::TwoLineRoute made;
    if (maker.route(made)) compareBothWays(made.route, made.rules);
  }
  EXPECT_GT(overflows_, 500);
}

// The same at the site today's routes name in the error report: a mixed
// ticket whose stored distance on the local line does not convert to
// fare-calculation km fails where the conversion rounds (1.0101), not at the
// ticket's distance (5.0412).
TEST_P(TodaysRoutes, OverflowsAtTheSitesOfTodaysRoutes) {
  sites_ = true;
  for (unsigned seed = 1; seed <= 150 && !HasFailure(); ++seed) {
    seed_ = seed;
    test::legs::TwoLineMaker maker(seed, true);
    test::legs::TwoLineRoute made;
    if (maker.route(made)) compareBothWays(made.route, made.rules);
  }
}

// ---------------------------------------------------------------------------
// Three to six legs: every ticket against the reference, and the optimum
// against every set of split stations priced by the reference.

struct Coverage {
  std::set<FareRule> rules;
  long cityZone = 0;
  long innerYamanote = 0;
  long neighbourCentre = 0;  // a zone ticket whose centre was found on a neighbouring leg
  long offTravelled = 0;     // a zone ticket whose centre lies off the travelled part of its leg
  long mixed = 0;
  long allLocal = 0;
  long allOperating = 0;
  long notForSale = 0;
  int loops = 0;
  int linesTwice = 0;
  int sharedByThree = 0;
  long shortMixedOnLocal = 0;  // a mixed ticket priced on the local table (in an era that says so)
  long osakaTables = 0;
  long acrossAreas = 0;
  bool throughRefused = false;
  bool tiedSplits = false;
  bool tiedCounts = false;
};

class RoutesOfLegs : public ::testing::Test {
 protected:
  std::vector<std::vector<Price>> referencePrices(const test::legs::Reference& reference) {
    int n = reference.stopCount();
    auto size = static_cast<std::size_t>(n);
    std::vector<std::vector<Price>> prices(size, std::vector<Price>(size));
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        prices[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = reference.price(i, j);
      }
    }
    return prices;
  }

  void note(const Price& p) {
    if (p.fare < 0) {
      ++coverage_.notForSale;
      return;
    }
    coverage_.rules.insert(p.rule);
    if (p.zoneApplied)
      ++(p.fromAs == TicketedAs::InnerYamanote || p.toAs == TicketedAs::InnerYamanote ? coverage_.innerYamanote
                                                                                      : coverage_.cityZone);
    coverage_.neighbourCentre += p.neighbourCentre;
    coverage_.offTravelled += p.offTravelled;
    coverage_.mixed += p.mixed;
    coverage_.allLocal += p.overJunctions && p.localTable;
    coverage_.allOperating += p.allOperating;
    coverage_.shortMixedOnLocal += p.mixed && p.localTable;
    coverage_.osakaTables += p.osakaTable;
    coverage_.acrossAreas += p.acrossAreas;
  }

  // Every ticket of the route.
  void compareTickets(const LegRoute& route, const RuleTables& rules, const Tariff& tariff,
                      const std::string& context) {
    test::legs::Reference reference(route, rules, tariff);
    RoutePricer pricer(route, rules, tariff);
    int n = reference.stopCount();
    ASSERT_EQ(pricer.stopCount(), n) << context;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        Price expected = reference.price(i, j);
        ASSERT_FALSE(expected.overflow) << "the generated routes stay within 16 bits, " << context;
        note(expected);
        std::string ticket =
            "ticket " + stopName(route, pricer.stops(), i) + " to " + stopName(route, pricer.stops(), j);
        EXPECT_EQ(engineTicket(pricer, i, j, false, false), test::legs::describe(expected))
            << ticket << ", " << context;
        EXPECT_EQ(enginePrice(pricer, i, j, false), priceOf(expected)) << ticket << ", " << context;
        EXPECT_EQ(engineUnit(pricer, i, j), referenceUnit(expected)) << "unit, " << ticket << ", " << context;
        EXPECT_EQ(outcome([&] { return std::to_string(pricer.distanceKm10(i, j)); }, false),
                  std::to_string(expected.distanceKm10))
            << "distance before the zone rule, " << ticket << ", " << context;
        if (HasFailure()) return;
      }
    }
  }

  static std::vector<int> splitsOf(const CheapestAnswer& answer) {
    std::vector<int> splits;
    for (std::size_t t = 0; t + 1 < answer.tickets.size(); ++t) splits.push_back(answer.tickets[t].ticket.to.position);
    return splits;
  }

  static std::string show(const std::vector<int>& splits) {
    std::string text = "{";
    for (int s : splits) text += " " + std::to_string(s);
    return text + " }";
  }

  // The optimum of the route, for each limit and discount.
  void compareOptimum(const LegRoute& route, const RuleTables& rules, const Tariff& tariff,
                      const std::vector<int>& limits, const std::vector<Discount>& discounts,
                      const std::string& context) {
    test::legs::Reference reference(route, rules, tariff);
    const RoutePricer pricer(route, rules, tariff);
    std::vector<std::vector<Price>> prices = referencePrices(reference);
    int n = reference.stopCount();
    const Price& through = prices[0][static_cast<std::size_t>(n - 1)];
    for (Discount discount : discounts) {
      test::legs::BruteForce brute(prices, discount);
      for (int limit : limits) {
        std::string what = "at most " + std::to_string(limit) + " tickets, discount " +
                           std::to_string(static_cast<int>(discount)) + ", " + context;
        CheapestAnswer answer = cheapestTickets(pricer, CheapestOptions{limit, discount});
        if (through.fare < 0) {
          coverage_.throughRefused = true;
          EXPECT_EQ(answer.status, CheapestStatus::ThroughBeyondTable) << what;
          EXPECT_EQ(answer.beyondKm10, through.km10) << what;
          continue;
        }
        test::legs::Best best = brute.best(limit);
        coverage_.tiedSplits |= best.tiedSplits;
        coverage_.tiedCounts |= brute.tiedCounts(limit);
        ASSERT_TRUE(answer.found()) << what;
        EXPECT_EQ(answer.total, best.total) << what;
        EXPECT_EQ(answer.fullTotal, best.fullTotal) << what;
        EXPECT_EQ(show(splitsOf(answer)), show(best.splits)) << what;
        EXPECT_EQ(answer.through.ticket.fare, through.fare) << what;
        int sum = 0, from = 0;
        for (const AnswerTicket& t : answer.tickets) {
          EXPECT_EQ(t.ticket.from.position, from) << what;
          const Price& p = prices[static_cast<std::size_t>(from)][static_cast<std::size_t>(t.ticket.to.position)];
          EXPECT_EQ(t.ticket.fare, p.fare) << what;
          EXPECT_EQ(t.fare, test::legs::discounted(p.fare, p.operatingKm10, discount)) << what;
          sum += t.fare;
          from = t.ticket.to.position;
        }
        EXPECT_EQ(from, n - 1) << what;
        EXPECT_EQ(sum, answer.total) << what;
        if (HasFailure()) return;
      }
    }
  }

  // The part of `route` from stop `from` to stop `to`.
  static LegRoute part(const LegRoute& route, int from, int to) {
    std::vector<RouteStop> stops = route.stops();
    const RouteStop& a = stops[static_cast<std::size_t>(from)];
    const RouteStop& b = stops[static_cast<std::size_t>(to)];
    int first = a.leg;
    int entry = a.station;
    if (a.station == route.legs[static_cast<std::size_t>(a.leg)].exit) {  // a junction: from the next leg's entry
      ++first;
      entry = route.legs[static_cast<std::size_t>(first)].entry;
    }
    LegRoute result;
    for (int k = first; k <= b.leg; ++k) result.legs.push_back(route.legs[static_cast<std::size_t>(k)]);
    result.legs.front().entry = static_cast<std::int16_t>(entry);
    result.legs.back().exit = b.station;
    return result;
  }

  Coverage coverage_;
};

// The same in each era (era_under_test.hpp).
class RoutesOfLegsInEras : public RoutesOfLegs, public ::testing::WithParamInterface<std::string> {
 protected:
  bool builtIn() const { return GetParam() == BuiltInEraName; }
};

INSTANTIATE_TEST_SUITE_P(Eras, RoutesOfLegsInEras, ::testing::ValuesIn(test::erasUnderTest()),
                         [](const ::testing::TestParamInfo<std::string>& era) { return test::eraTestName(era.param); });

TEST_P(RoutesOfLegsInEras, EveryTicketAsTheRulesPriceIt) {
  for (unsigned seed = 1; seed <= 1000 && !HasFailure(); ++seed) {
    test::legs::LegRouteMaker maker(seed);
    test::legs::MadeLegRoute made = maker.make();
    coverage_.loops += made.loop;
    coverage_.linesTwice += made.lineTwice;
    coverage_.sharedByThree += made.sharedByThree;
    std::unique_ptr<test::RouteInEra> era = test::inEra(GetParam(), made.resolved, made.rules);
    std::string described = test::legs::describe(made.byName) + test::legs::describe(era->rules);
    compareTickets(made.byName, era->rules, era->tariff, "seed " + std::to_string(seed) + " (by name)" + described);
    compareTickets(era->resolved, era->rules, era->tariff, "seed " + std::to_string(seed) + " (resolved)" + described);
  }
  // The generated routes reach every rule the era has (2026-03 has no loop table).
  const Tariff& tariff = test::bundledEra(GetParam());
  std::set<FareRule> rules{FareRule::Ordinary, FareRule::SpecialSectionRule, FareRule::TrainZoneRule};
  if (tariff.has(TariffTableId::TokyoLoop) || tariff.has(TariffTableId::OsakaLoop))
    rules.insert(FareRule::LoopTableRule);
  EXPECT_EQ(coverage_.rules, rules);
  EXPECT_GT(coverage_.cityZone, 1000);
  EXPECT_GT(coverage_.innerYamanote, 300);
  EXPECT_GT(coverage_.neighbourCentre, 300);
  EXPECT_GT(coverage_.offTravelled, 1000);
  EXPECT_GT(coverage_.mixed, 3000);
  EXPECT_GT(coverage_.allLocal, 300);
  EXPECT_GT(coverage_.allOperating, 1000);
  EXPECT_GT(coverage_.notForSale, 20);
  EXPECT_GT(coverage_.loops, 50);
  EXPECT_GT(coverage_.linesTwice, 30);
  EXPECT_GT(coverage_.sharedByThree, 100);
  // The era's own rules: the short mixed ticket, the Osaka tables, the train
  // zones of two areas (the built-in era has one, whose tables both share).
  if (builtIn()) {
    EXPECT_EQ(coverage_.shortMixedOnLocal, 0);
    EXPECT_EQ(coverage_.acrossAreas, 0);
  } else {
    EXPECT_GT(coverage_.shortMixedOnLocal, 20);
    EXPECT_GT(coverage_.osakaTables, 100);
    EXPECT_GT(coverage_.acrossAreas, 100);
  }
}

// Stations anywhere in the 16 bits: a ticket overflows where a distance the
// rules measure does not fit, and is priced as the rules say otherwise.
TEST_F(RoutesOfLegs, EveryTicketOfRoutesAcrossTheSixteenBits) {
  long overflows = 0, priced = 0;
  for (unsigned seed = 1; seed <= 1000 && !HasFailure(); ++seed) {
    test::legs::LegRouteMaker maker(seed, true);
    test::legs::MadeLegRoute made = maker.make();
    test::legs::Reference reference(made.resolved, made.rules);
    RoutePricer pricer(made.resolved, made.rules);
    int n = reference.stopCount();
    for (int i = 0; i < n && !HasFailure(); ++i) {
      for (int j = i + 1; j < n && !HasFailure(); ++j) {
        Price expected = reference.price(i, j);
        ++(expected.overflow ? overflows : priced);
        EXPECT_EQ(engineTicket(pricer, i, j, false, false), test::legs::describe(expected))
            << "seed " << seed << ", ticket " << stopName(made.resolved, pricer.stops(), i) << " to "
            << stopName(made.resolved, pricer.stops(), j) << test::legs::describe(made.resolved)
            << test::legs::describe(made.rules);
        EXPECT_EQ(enginePrice(pricer, i, j, false), priceOf(expected)) << "seed " << seed << " " << i << "-" << j;
      }
    }
  }
  EXPECT_GT(overflows, 1000);
  EXPECT_GT(priced, 1000);
}

TEST_P(RoutesOfLegsInEras, CheapestTicketsEqualBruteForce) {
  for (unsigned seed = 1; seed <= 400 && !HasFailure(); ++seed) {
    test::legs::LegRouteMaker maker(seed);
    test::legs::MadeLegRoute made = maker.make();
    std::unique_ptr<test::RouteInEra> era = test::inEra(GetParam(), made.resolved, made.rules);
    const RuleTables& rules = era->rules;
    int n = static_cast<int>(made.resolved.stops().size());
    std::vector<int> limits;
    for (int k = 0; k < n; ++k) limits.push_back(k);
    std::string described = test::legs::describe(made.resolved) + test::legs::describe(rules);
    compareOptimum(era->resolved, rules, era->tariff, limits, {Discount::None},
                   "seed " + std::to_string(seed) + described);
    compareOptimum(made.byName, rules, era->tariff, {0, 2}, {Discount::Child, Discount::Student},
                   "seed " + std::to_string(seed) + " (by name)" + described);
    // Parts of the route, each a journey of its own: a few at random, and
    // the first whose through ticket is not for sale.
    test::legs::Draw draw(seed);
    std::vector<std::pair<int, int>> parts;
    for (int t = 0; t < 4; ++t) {
      int from = draw(0, n - 2);
      parts.emplace_back(from, draw(from + 1, n - 1));
    }
    test::legs::Reference reference(era->resolved, rules, era->tariff);
    for (int i = 0; i < n && parts.size() == 4; ++i) {
      for (int j = i + 1; j < n && parts.size() == 4; ++j) {
        if (reference.price(i, j).fare < 0) parts.emplace_back(i, j);
      }
    }
    for (auto [from, to] : parts) {
      if (HasFailure()) break;
      LegRoute part = RoutesOfLegs::part(era->resolved, from, to);
      compareOptimum(part, rules, era->tariff, {0, 1, 2, 3}, {Discount::None, Discount::Student},
                     "seed " + std::to_string(seed) + " stops " + std::to_string(from) + " to " + std::to_string(to) +
                         test::legs::describe(part) + test::legs::describe(rules));
    }
  }
  EXPECT_TRUE(coverage_.throughRefused);
  EXPECT_TRUE(coverage_.tiedSplits);
  EXPECT_TRUE(coverage_.tiedCounts);
}

// ---------------------------------------------------------------------------
// Hand-made routes, figures worked by hand.

LineData line(const std::string& name, const LineKind& kind, const std::vector<std::pair<const char*, int>>& stations) {
  std::vector<StationRow> rows;
  for (const auto& [station, km10] : stations) rows.push_back({sj(station), static_cast<std::int16_t>(km10)});
  return LineData(name, kind, rows);
}

SharedLine shared(LineData line) { return std::make_shared<const LineData>(std::move(line)); }

// Zones over three legs. The start a1 lies in the zone of C.
// - C on the next leg's line, off its travelled part: a1 lies 30.0 km from the
//   junction, so the centre is sought there; the centre distance runs from C
//   (km 0 of line b) to J2 and on to d1: 250.0 + 10.0 km, over 200.0 km, and
//   is priced as it is: 260.0 km, 4220 yen (the stations lie 280.0 km apart).
// - C on a1's own local line, off the travelled part, the other legs trunk:
//   the centre distance is 100.0 + 200.0 + 10.0 km; both reference points lie
//   on the ticket's end legs, so it is priced as the ticket is measured, the
//   local part converted: 110.0 + 200.0 + 10.0 = 320.0 km, 5150 yen.
TEST(RoutesOfLegsByHand, ZonesWhoseCentresLieOffTheRoute) {
  RuleTables rules;
  rules.add(CityZone{sj("a1"), sj("C")});
  struct Case {
    const char* what;
    LegRoute route;
    std::int16_t fare, km10, operatingKm10;
  };
  SharedLine c = shared(line("c", trunkKind(), {{"J2", 0}, {"d1", 100}}));
  std::vector<Case> cases;
  {
    SharedLine a = shared(line("a", trunkKind(), {{"a1", 700}, {"J1", 1000}}));
    SharedLine b = shared(line("b", trunkKind(), {{"C", 0}, {"J1", 100}, {"J2", 2500}}));
    cases.push_back(
        {"centre on the next leg's line", LegRoute{{Leg{a, 1, 2}, Leg{b, 2, 3}, Leg{c, 1, 2}}}, 4220, 2600, 2600});
  }
  {
    SharedLine a = shared(line("a", localKind(), {{"C", 0}, {"a1", 300}, {"J1", 1000}}));
    SharedLine b = shared(line("b", trunkKind(), {{"J1", 0}, {"J2", 2000}}));
    cases.push_back({"centre on the local start's own line", LegRoute{{Leg{a, 2, 3}, Leg{b, 1, 2}, Leg{c, 1, 2}}}, 5150,
                     3200, 3100});
  }
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    RoutePricer pricer(test.route, rules);
    ASSERT_EQ(pricer.stopCount(), 4);
    Ticket t = pricer.ticket(0, 3);
    EXPECT_TRUE(t.zoneApplied);
    EXPECT_EQ(t.from.as, TicketedAs::CityZone);
    EXPECT_EQ(t.to.as, TicketedAs::Station);
    EXPECT_EQ(t.fare, test.fare);
    EXPECT_EQ(t.km10, test.km10);
    EXPECT_EQ(t.operatingKm10, test.operatingKm10);
    EXPECT_EQ(describe(pricer.price(0, 3)), describe(StandAlonePrice::sold(test.fare, test.operatingKm10)));
  }
}

// Three trunk legs of 1080.0 km each: the through ticket of 3240.0 km is
// still for sale; 1.0 km more lies beyond the trunk table, and 3600.0 km
// overflows 16 bits.
TEST(RoutesOfLegsByHand, BeyondTheTablesAndOverflow) {
  auto route = [](int last) {
    SharedLine a = shared(line("a", trunkKind(), {{"a1", 0}, {"J1", 10800}}));
    SharedLine b = shared(line("b", trunkKind(), {{"J1", 0}, {"J2", 10800}}));
    SharedLine c = shared(line("c", trunkKind(), {{"J2", 0}, {"c1", static_cast<int>(last)}}));
    return LegRoute{{Leg{a, 1, 2}, Leg{b, 1, 2}, Leg{c, 1, 2}}};
  };
  RuleTables rules;
  LegRoute limit = route(10800);
  EXPECT_EQ(RoutePricer(limit, rules).price(0, 3).fare(), 28020);
  LegRoute beyond = route(10810);
  StandAlonePrice refused = RoutePricer(beyond, rules).price(0, 3);
  EXPECT_FALSE(refused.forSale());
  EXPECT_EQ(refused.refusedKm10(), 32410);
  CheapestAnswer answer = cheapestTickets(beyond, rules);
  EXPECT_EQ(answer.status, CheapestStatus::ThroughBeyondTable);
  EXPECT_EQ(answer.beyondKm10, 32410);
  LegRoute overflowing = route(14400);
  RoutePricer pricer(overflowing, rules);
  EXPECT_EQ(pricer.price(0, 2).fare(), 20190);  // 2160.0 km
  EXPECT_EQ(test::errorNumberOf([&] { pricer.price(0, 3); }), 6);
  EXPECT_EQ(test::errorNumberOf([&] { cheapestTickets(overflowing, rules); }), 6);
}

}  // namespace
}  // namespace mizor
