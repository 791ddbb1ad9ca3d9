#include "fare/company_km.hpp"

#include <algorithm>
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

CompanyKmAlong::CompanyKmAlong(const LegRoute& route, const Tariff& tariff) {
  if (tariff.companyParts().empty() && tariff.surcharges().empty()) return;
  const std::vector<RouteStop> stops = route.stops();
  if (!tariff.companyParts().empty()) setUpCompanies(route, stops, tariff);
  if (!tariff.surcharges().empty()) setUpSurcharges(route, stops, tariff);
  if (any_ && toStop_.empty()) toStop_.assign(stops.size(), CompanyKm{});
}

// A step between consecutive stops counts for a company when both of its
// ends lie in one of the company's parts on the step's line.
void CompanyKmAlong::setUpCompanies(const LegRoute& route, const std::vector<RouteStop>& stops, const Tariff& tariff) {
  std::vector<std::vector<CompanySpan>> spans;
  bool any = false;
  for (const Leg& leg : route.legs) {
    spans.push_back(tariff.companySpans(*leg.line));
    any |= !spans.back().empty();
  }
  if (!any) return;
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

// A stop lies inside the surcharge parts when a part on its leg's line holds
// it; a step, when both of its ends do.
void CompanyKmAlong::setUpSurcharges(const LegRoute& route, const std::vector<RouteStop>& stops, const Tariff& tariff) {
  std::vector<std::vector<std::pair<CompanySpan, std::int16_t>>> spans;
  bool any = false;
  for (const Leg& leg : route.legs) {
    spans.push_back(tariff.surchargeSpans(*leg.line));
    any |= !spans.back().empty();
  }
  if (!any) return;
  auto amountAt = [&spans](int leg, int station) {
    for (const auto& [span, amount] : spans[static_cast<std::size_t>(leg)]) {
      if (station >= span.first && station <= span.last) return static_cast<int>(amount);
    }
    return 0;
  };
  surchargedStop_.assign(stops.size(), 0);
  stepsOutside_.assign(stops.size(), 0);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const RouteStop& stop = stops[i];
    const int amount = amountAt(stop.leg, stop.station);
    surchargedStop_[i] = amount > 0;
    surcharge_ = std::max(surcharge_, amount);
    if (i == 0) continue;
    const Leg& leg = route.legs[static_cast<std::size_t>(stop.leg)];
    const int before = stops[i - 1].leg == stop.leg ? stops[i - 1].station : leg.entry;
    const bool stepInside = amount > 0 && amountAt(stop.leg, before) > 0;
    stepsOutside_[i] = stepsOutside_[i - 1] + (stepInside ? 0 : 1);
  }
  any_ = any_ || surcharge_ > 0;
}

}  // namespace mizor
