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
  std::vector<std::vector<CompanySpan>> companies;
  std::vector<std::vector<SurchargeSpan>> surcharges;
  bool anyCompany = false, anySurcharge = false;
  for (const Leg& leg : route.legs) {
    companies.push_back(tariff.companySpans(*leg.line));
    surcharges.push_back(tariff.surchargeSpans(*leg.line));
    anyCompany |= !companies.back().empty();
    anySurcharge |= !surcharges.back().empty();
  }
  // Most routes run on no part: their stops are never listed.
  if (!anyCompany && !anySurcharge) return;
  const std::vector<RouteStop> stops = route.stops();
  if (anyCompany) setUpCompanies(route, stops, companies);
  if (anySurcharge) setUpSurcharges(route, stops, surcharges);
  if (any_ && toStop_.empty()) toStop_.assign(stops.size(), CompanyKm{});
}

// A step between consecutive stops counts for a company when both of its
// ends lie in one of the company's parts on the step's line (`spans`, by leg).
void CompanyKmAlong::setUpCompanies(const LegRoute& route, const std::vector<RouteStop>& stops,
                                    const std::vector<std::vector<CompanySpan>>& spans) {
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
// it (`spans`, by leg); a step, when both of its ends do.
void CompanyKmAlong::setUpSurcharges(const LegRoute& route, const std::vector<RouteStop>& stops,
                                     const std::vector<std::vector<SurchargeSpan>>& spans) {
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
