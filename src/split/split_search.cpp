#include "split/split_search.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "split/route_pricing.hpp"
#include "text/error_sites.hpp"
#include "text/int16.hpp"

namespace mizor {

namespace {

class SplitSearch {
 public:
  SplitSearch(const Route& route, const StationQuery& query, const RuleTables& rules, const Tariff& tariff,
              const RouteFacts* facts)
      : pricer_(route, rules, tariff, facts), arrival_(route.stopCount() - 1) {
    if (route.legs.front().entry != query.departureIndex || route.legs.back().exit != query.arrivalIndex) {
      throw std::invalid_argument("the route's ends are not the question's stations");
    }
    result_.candidates.reserve(static_cast<std::size_t>(arrival_ > 0 ? arrival_ - 1 : 0));
  }

  // Prices the through ticket, then tries every stop between the ends in
  // route order; a failure stops the search where it arose. `junction`: the
  // junction's position, or -1 on a line alone.
  SplitResult run(int junction) {
    try {
      search(junction);
    } catch (...) {
      result_.failure = std::current_exception();
    }
    writeBestTickets();
    return std::move(result_);
  }

 private:
  // The stages in turn; a ticket beyond the fare tables stops the search there.
  void search(int junction) {
    result_.stage = SearchStage::ThroughDistance;
    result_.throughDistance = pricer_.distanceKm10(0, arrival_);
    result_.stage = SearchStage::ThroughZones;
    halves_ = pricer_.halvesOf(0, arrival_);
    PricedTicket through = pricer_.setUp(halves_);
    result_.through = RoutePricer::ticketOf(0, arrival_, through);
    result_.stage = SearchStage::ThroughFare;
    pricer_.lookUp(0, arrival_, through);
    if (through.beyond) {
      result_.refusedKm10 = through.fare.distance;
      return;
    }
    result_.through = RoutePricer::ticketOf(0, arrival_, through);
    result_.bestTotal = through.price.fare;
    RoutePricer::carryOver(halves_, through);
    result_.stage = SearchStage::Candidates;
    std::vector<RoutePricer::SplitTotal> splits;
    splits.reserve(static_cast<std::size_t>(arrival_ > 0 ? arrival_ - 1 : 0));
    try {
      pricer_.splitTotalsInto(1, arrival_, halves_, splits);
    } catch (...) {
      judgeAll(splits, junction);
      throw;
    }
    if (judgeAll(splits, junction)) result_.stage = SearchStage::Done;
  }

  // The candidates in trace order, each judged as it was priced; false when
  // the last one was refused (beyond the fare tables), which is not kept.
  bool judgeAll(const std::vector<RoutePricer::SplitTotal>& splits, int junction) {
    const RoutePricer::SplitTotal* const priced = splits.data();
    const int count = static_cast<int>(splits.size());
    for (int i = 0; i < count; ++i) {
      const RoutePricer::SplitTotal& split = priced[i];
      if (split.refused) [[unlikely]] {
        result_.refusedKm10 = split.refusedKm10;
        return false;
      }
      const int position = i + 1;
      judge(result_.candidates.emplace_back(
          SplitCandidate{static_cast<std::int16_t>(position), position == junction, split.total}));
    }
    return true;
  }

  // The best candidate's tickets, priced again in full: it was priced
  // without failing, so it prices the same again.
  void writeBestTickets() {
    if (result_.best < 0) return;
    const SplitCandidate& best = result_.candidates[static_cast<std::size_t>(result_.best)];
    pricer_.splitTickets(best.split, halves_, result_.bestTickets.first, result_.bestTickets.second);
  }

  // Accepted when no dearer than the cheapest so far; it then becomes the
  // cheapest, and a tie of it when it costs the same.
  void judge(SplitCandidate& candidate) {
    if (candidate.total > result_.bestTotal) return;
    candidate.accepted = true;
    result_.tieCount = candidate.total == result_.bestTotal ? result_.tieCount + 1 : 1;
    result_.bestTotal = candidate.total;
    result_.best = static_cast<int>(result_.candidates.size()) - 1;
    result_.remember(result_.best);
  }

  RoutePricer pricer_;
  int arrival_;        // the last stop's position
  ZoneHalves halves_;  // the through ticket's, carried over to its splits once it is priced
  SplitResult result_;
};

}  // namespace

std::vector<int> SplitResult::remembered() const {
  const std::size_t kept = std::min(acceptedCount_, MaxShown);
  std::vector<int> accepted;
  accepted.reserve(kept);
  for (std::size_t k = acceptedCount_ - kept; k < acceptedCount_; ++k)
    accepted.push_back(newestAccepted_[k % MaxShown]);
  return accepted;
}

SplitResult searchTwoLineSplits(const Route& route, const StationQuery& query, const RuleTables& rules,
                                const Tariff& tariff, const RouteFacts* facts) {
  return SplitSearch(route, query, rules, tariff, facts).run(std::abs(route.junction(1) - query.departureIndex));
}

SplitResult searchSingleLineSplits(const Route& route, const StationQuery& query, const RuleTables& rules,
                                   const Tariff& tariff, const RouteFacts* facts) {
  return SplitSearch(route, query, rules, tariff, facts).run(-1);
}

}  // namespace mizor
