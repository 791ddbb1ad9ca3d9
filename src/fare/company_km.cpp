#include "fare/company_km.hpp"

#include <cstdlib>

namespace mizor {

namespace {

// Whether station `station` lies in a part of `company` among `spans`.
bool inside(const std::vector<CompanySpan>& spans, Company company, int station) {
  for (const CompanySpan& span : spans) {
    if (span.company == company && station >= span.first && station <= span.last) return true;
  }
  return false;
}

}  // namespace

// A step between consecutive stops counts for a company when both of its
// ends lie in one of the company's parts on the step's line.
CompanyKmAlong::CompanyKmAlong(const LegRoute& route, const Tariff& tariff) {
  if (tariff.companyParts().empty()) return;
  std::vector<std::vector<CompanySpan>> spans;
  bool any = false;
  for (const Leg& leg : route.legs) {
    spans.push_back(tariff.companySpans(*leg.line));
    any |= !spans.back().empty();
  }
  if (!any) return;
  const std::vector<RouteStop> stops = route.stops();
  toStop_.assign(stops.size(), CompanyKm{});
  any_ = true;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const RouteStop& stop = stops[i];
    const Leg& leg = route.legs[static_cast<std::size_t>(stop.leg)];
    const auto& legSpans = spans[static_cast<std::size_t>(stop.leg)];
    const int before = stops[i - 1].leg == stop.leg ? stops[i - 1].station : leg.entry;
    const int step = std::abs(leg.line->station(stop.station).km10 - leg.line->station(before).km10);
    toStop_[i] = toStop_[i - 1];
    for (int c = 1; c < CompanyCount; ++c) {
      const auto company = static_cast<Company>(c);
      if (inside(legSpans, company, before) && inside(legSpans, company, stop.station)) {
        toStop_[i].km10[static_cast<std::size_t>(c)] += step;
      }
    }
  }
}

}  // namespace mizor
