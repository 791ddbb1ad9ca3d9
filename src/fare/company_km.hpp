// The operating km a route runs inside each company with tables of its own,
// from its first stop to each of its stops, so that a ticket between two
// stops reads its km inside each company as one difference; and where the
// route lies inside the tariff's surcharge parts, so that a ticket reads
// whether it runs wholly inside them.
#pragma once

#include <utility>
#include <vector>

#include "fare/tariff.hpp"
#include "fare/ticket_fare.hpp"
#include "route/legs.hpp"

namespace mizor {

class CompanyKmAlong {
 public:
  // The route's stops in route order (LegRoute::stops); its lines need not
  // outlive it.
  CompanyKmAlong(const LegRoute& route, const Tariff& tariff);

  // Whether the route runs on any company's part or surcharge part.
  bool any() const { return any_; }
  // Of the ticket from the stop at position `from` to the one at `to`
  // (from <= to), written over `km`: `&km`, or null when the route runs on
  // no company's part (FareBasis::companies).
  const CompanyKm* between(int from, int to, CompanyKm& km) const {
    if (!any_) [[likely]]
      return nullptr;
    const CompanyKm& a = toStop_[static_cast<std::size_t>(from)];
    const CompanyKm& b = toStop_[static_cast<std::size_t>(to)];
    for (std::size_t c = 0; c < km.km10.size(); ++c) km.km10[c] = b.km10[c] - a.km10[c];
    km.surcharge = surchargedBetween(from, to);
    return &km;
  }

 private:
  using SurchargeSpan = std::pair<CompanySpan, std::int16_t>;
  void setUpCompanies(const LegRoute& route, const std::vector<RouteStop>& stops,
                      const std::vector<std::vector<CompanySpan>>& spans);
  void setUpSurcharges(const LegRoute& route, const std::vector<RouteStop>& stops,
                       const std::vector<std::vector<SurchargeSpan>>& spans);
  int surchargedBetween(int from, int to) const {
    if (surcharge_ == 0) return 0;
    const auto a = static_cast<std::size_t>(from);
    const auto b = static_cast<std::size_t>(to);
    return surchargedStop_[a] && surchargedStop_[b] && stepsOutside_[a] == stepsOutside_[b] ? surcharge_ : 0;
  }

  std::vector<CompanyKm> toStop_;  // of every stop once the route runs on any part
  bool any_ = false;
  // The surcharge (0: none on this route), whether each stop lies inside its
  // parts, and how many steps from the first stop to each lie outside them.
  int surcharge_ = 0;
  std::vector<char> surchargedStop_;
  std::vector<int> stepsOutside_;
};

}  // namespace mizor
