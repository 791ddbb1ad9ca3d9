// The survey from one station against the cheapest tickets of each journey
// alone, on the bundled network: for 30 departures spread over it (both ends
// of its longest line among them), every arrival has the route `mizor split`
// plans and the through fare, total, tickets and split stations that
// cheapestTickets gives over it; with a discount and a ticket limit, and in
// another era, on a few.
#include "split/survey_tree.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "journey/data_set.hpp"
#include "journey/route_plan.hpp"
#include "support/test_support.hpp"

namespace mizor::journey {
namespace {

DataSet& bundledData() {
  static DataSet data(MIZOR_BUNDLED_DATA);
  return data;
}

// 30 departures: both ends of the line of the most km, and the rest spread
// evenly over the names.
std::vector<int> sampledDepartures(const Network& network) {
  const LineData* longest = &network.line(0);
  for (const SharedLine& line : network.lines()) {
    if (line->station(line->stationCount()).km10 - line->station(1).km10 >
        longest->station(longest->stationCount()).km10 - longest->station(1).km10) {
      longest = line.get();
    }
  }
  std::set<int> chosen{network.nameId(longest->station(1).name),
                       network.nameId(longest->station(longest->stationCount()).name)};
  for (int k = 0; chosen.size() < 30; ++k) chosen.insert((k % 30) * network.nameCount() / 30 + k / 30);
  return {chosen.begin(), chosen.end()};
}

void expectAgreement(DataSet& data, int departure, const CheapestOptions& options, const std::string& eraName) {
  const Network& network = data.network();
  const EraTables& era = data.era(eraName);
  RouteTree tree(network, departure);
  StationSurvey survey = surveyFromStation(tree, data.fixedSections(), era.rules, era.tariff, options);
  const std::string from = data.toUtf8(network.stationNames()[static_cast<std::size_t>(departure)]);
  std::vector<bool> arrived(static_cast<std::size_t>(network.nameCount()), false);
  for (const StationJourney& journey : survey.journeys) arrived[static_cast<std::size_t>(journey.arrival)] = true;
  for (int name = 0; name < network.nameCount(); ++name) {
    if (name == departure || arrived[static_cast<std::size_t>(name)]) continue;
    const std::string to = data.toUtf8(network.stationNames()[static_cast<std::size_t>(name)]);
    EXPECT_THROW(planJourney(data, JourneyRequest{from, to, {}, {}, eraName}), JourneyError) << from << "-" << to;
  }
  for (const StationJourney& journey : survey.journeys) {
    const std::string to = data.toUtf8(network.stationNames()[static_cast<std::size_t>(journey.arrival)]);
    SCOPED_TRACE(from + "-" + to);
    LegRoute route = planJourney(data, JourneyRequest{from, to, {}, {}, eraName}).route;
    ASSERT_EQ(journey.stops, route.stopCount());
    RoutePricer pricer(route, era.rules, era.tariff);
    ASSERT_EQ(journey.km10, pricer.distanceKm10(0, route.stopCount() - 1));
    CheapestAnswer answer = cheapestTickets(pricer, options);
    ASSERT_EQ(journey.priced, answer.found());
    if (!answer.found()) continue;
    EXPECT_EQ(journey.through, answer.through.fare);
    EXPECT_EQ(journey.cheapest, answer.total);
    ASSERT_EQ(journey.tickets, static_cast<int>(answer.tickets.size()));
    Provenance weakest = answer.through.ticket.provenance.mark.provenance;
    for (const AnswerTicket& ticket : answer.tickets)
      weakest = std::max(weakest, ticket.ticket.provenance.mark.provenance);
    EXPECT_EQ(journey.provenance, weakest);
    std::span<const int> splits = survey.splits(journey);
    ASSERT_EQ(splits.size() + 1, answer.tickets.size());
    for (std::size_t i = 0; i < splits.size(); ++i) {
      EXPECT_EQ(network.stationNames()[static_cast<std::size_t>(splits[i])],
                pricer.station(answer.tickets[i].ticket.to.position).name);
    }
  }
}

TEST(SurveyFromStation, AgreesWithEachJourneyAloneFromThirtyDepartures) {
  DataSet& data = bundledData();
  for (int departure : sampledDepartures(data.network())) {
    expectAgreement(data, departure, {}, "");
    if (HasFailure()) return;
  }
}

TEST(SurveyFromStation, AgreesWithADiscountALimitAndAnotherEra) {
  DataSet& data = bundledData();
  const Network& network = data.network();
  for (const char* name : {"東京", "相模原", "大阪"}) {
    int departure = network.nameId(test::sj(name));
    expectAgreement(data, departure, CheapestOptions{2, Discount::Child}, "");
    expectAgreement(data, departure, CheapestOptions{0, Discount::Student}, "2019-10");
    expectAgreement(data, departure, CheapestOptions{3, Discount::None}, "2019-10");
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace mizor::journey
