// Pricing one ticket of a query: the zone set-up it needs, then the fare
// look-up; the result as the report shows it.
#pragma once

#include <string>

#include "fare/segment_fare.hpp"
#include "route/route.hpp"
#include "route/rule_tables.hpp"
#include "route/stations.hpp"
#include "split/split_search.hpp"

namespace mizor {

// What a query's tickets are priced against; read only.
struct PricingContext {
  const Route& route;
  const StationQuery& query;
  const RuleTables& rules;
};

enum class ZoneSetUp { OnLine1, OnLine2, OverJunction };

// A ticket from the departure's cached halves to `split` (its name and stored
// km10), the split station's end to be looked up.
SegmentFare ticketToSplit(const SegmentEnd& departure, const std::string& departureName, const StationRow& split);
// A ticket from `split` to the arrival's cached halves.
SegmentFare ticketFromSplit(const StationRow& split, const SegmentEnd& arrival, const std::string& arrivalName);

// Runs the zone set-up and the look-up of a filled ticket. `mark` is its
// initial mark; a ticket over the junction whose zone rule applied with an end
// found on the other line loses it; a special rule replaces it.
TicketResult priceTicket(SegmentFare& ticket, ZoneSetUp setUp, std::string mark, const PricingContext& context);

SplitCandidate makeCandidate(TicketResult ticket1, TicketResult ticket2);

}  // namespace mizor
