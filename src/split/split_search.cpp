#include "split/split_search.hpp"

#include <optional>
#include <algorithm>
#include <utility>

#include "text/error_sites.hpp"
#include "split/pricing.hpp"
#include "text/int16.hpp"

namespace mizor {

namespace {

Stop stop(int line, int station) { return Stop{static_cast<std::int8_t>(line), static_cast<std::int16_t>(station)}; }

class SplitSearch {
 public:
  SplitSearch(const PricingContext& context, Stop departure, Stop arrival, int candidates)
      : context_(context), departure_(departure), arrival_(arrival) {
    result_.candidates.reserve(static_cast<std::size_t>(candidates));
  }

  // Prices the through ticket, then calls `tryAll`, which tries every
  // candidate in trace order; a failure stops the search where it arose.
  template <typename TryAll>
  SplitResult run(TryAll tryAll) {
    try {
      result_.stage = SearchStage::ThroughDistance;
      result_.throughDistance = ticketKm10(context_.route, departure_, arrival_);
      result_.stage = SearchStage::ThroughZones;
      PricedSegment through = setUpStandAlone(context_.route, context_.rules, departure_, arrival_);
      result_.through = through.ticket;
      result_.stage = SearchStage::ThroughFare;
      lookUpStandAlone(through, context_.route, context_.rules, context_.tariff);
      result_.through = through.ticket;
      result_.bestTotal = through.ticket.fare;
      pricer_.emplace(context_, through.segment, departure_, arrival_);
      result_.stage = SearchStage::Candidates;
      tryAll();
      result_.stage = SearchStage::Done;
    } catch (...) {
      result_.failure = std::current_exception();
    }
    writeBestTickets();
    return std::move(result_);
  }

  // The candidate is priced where it is kept, and dropped again when its
  // pricing fails.
  void tryStation(int line, int station, bool atJunction = false) {
    SplitCandidate& candidate = result_.candidates.emplace_back();
    try {
      candidate.split = stop(line, station);
      candidate.atJunction = atJunction;
      CandidateFares fares = pricer_->fares(candidate.split);
      candidate.total = int16::add(fares.first, fares.second, site::SplitTotal);
    } catch (...) {
      result_.candidates.pop_back();
      throw;
    }
    judge(candidate);
  }

 private:
  // The best candidate's tickets, priced again in full: it was priced
  // without failing, so it prices the same again.
  void writeBestTickets() {
    if (result_.best < 0) return;
    const SplitCandidate& best = result_.candidates[static_cast<std::size_t>(result_.best)];
    pricer_->price(best.split, result_.bestTickets.first, result_.bestTickets.second);
  }

  // Accepted when no dearer than the cheapest so far; it then becomes the
  // cheapest, and a tie of it when it costs the same.
  void judge(SplitCandidate& candidate) {
    if (candidate.total > result_.bestTotal) return;
    candidate.accepted = true;
    result_.tieCount = candidate.total == result_.bestTotal ? result_.tieCount + 1 : 1;
    result_.bestTotal = candidate.total;
    result_.best = static_cast<int>(result_.candidates.size()) - 1;
  }

  PricingContext context_;
  Stop departure_;
  Stop arrival_;
  std::optional<SplitPricer> pricer_;  // once the through ticket is priced
  SplitResult result_;
};

// How many stations lie strictly between `from` and `to`.
int countBetween(int from, int to) { return from == to ? 0 : (from < to ? to - from : from - to) - 1; }

// The station numbers strictly between `from` and `to`, in that direction.
template <typename Visit>
void between(int from, int to, Visit visit) {
  int step = to >= from ? 1 : -1;
  if (from == to) return;
  for (int k = from + step; k != to; k += step) visit(k);
}

}  // namespace

std::vector<int> SplitResult::remembered() const {
  std::vector<int> accepted;  // newest first, then turned round
  accepted.reserve(MaxShown);
  for (int i = static_cast<int>(candidates.size()) - 1; i >= 0; --i) {
    if (!candidates[static_cast<std::size_t>(i)].accepted) continue;
    accepted.push_back(i);
    if (accepted.size() == MaxShown) break;
  }
  std::reverse(accepted.begin(), accepted.end());
  return accepted;
}

SplitResult searchTwoLineSplits(const Route& route, const StationQuery& query, const RuleTables& rules,
                                const Tariff& tariff, const RouteFacts* facts) {
  int candidates = countBetween(query.departureIndex, route.junction(1)) + 1 +
                   countBetween(route.junction(2), query.arrivalIndex);
  SplitSearch search({route, query, rules, tariff, facts}, stop(1, query.departureIndex), stop(2, query.arrivalIndex),
                     candidates);
  return search.run([&] {
    between(query.departureIndex, route.junction(1), [&](int k) { search.tryStation(1, k); });
    search.tryStation(1, route.junction(1), true);
    between(route.junction(2), query.arrivalIndex, [&](int k) { search.tryStation(2, k); });
  });
}

SplitResult searchSingleLineSplits(const Route& route, const StationQuery& query, const RuleTables& rules,
                                   const Tariff& tariff, const RouteFacts* facts) {
  SplitSearch search({route, query, rules, tariff, facts}, stop(1, query.departureIndex), stop(1, query.arrivalIndex),
                     countBetween(query.departureIndex, query.arrivalIndex));
  return search.run([&] { between(query.departureIndex, query.arrivalIndex, [&](int k) { search.tryStation(1, k); }); });
}

}  // namespace mizor
