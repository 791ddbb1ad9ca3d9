#include "split/pricing.hpp"

#include "text/int16.hpp"
#include "fare/city_zones.hpp"
#include "fare/fare_lookup.hpp"

namespace mizor {

namespace {

constexpr ErrorSite PricingSite{5, 0x0412};

// The end to be looked up: its name and stored km10, no zone yet.
SegmentEnd plainEnd(const StationRow& station) {
  SegmentEnd end;
  end.name = station.name;
  end.refKm = station.km10;
  return end;
}

// A cached half with the station's name.
SegmentEnd cachedEnd(const SegmentEnd& cached, const std::string& name) {
  SegmentEnd end = cached;
  end.name = name;
  return end;
}

}  // namespace

SegmentFare ticketToSplit(const SegmentEnd& departure, const std::string& departureName, const StationRow& split) {
  SegmentFare ticket;
  ticket.start = cachedEnd(departure, departureName);
  ticket.end = plainEnd(split);
  ticket.zoneLookup = ZoneLookup::EndOnly;
  return ticket;
}

SegmentFare ticketFromSplit(const StationRow& split, const SegmentEnd& arrival, const std::string& arrivalName) {
  SegmentFare ticket;
  ticket.start = plainEnd(split);
  ticket.end = cachedEnd(arrival, arrivalName);
  ticket.zoneLookup = ZoneLookup::StartOnly;
  return ticket;
}

TicketResult priceTicket(SegmentFare& ticket, ZoneSetUp setUp, std::string mark, const PricingContext& context) {
  switch (setUp) {
    case ZoneSetUp::OnLine1:
      applyZoneRulesOneLine(ticket, context.route.line1, context.rules);
      break;
    case ZoneSetUp::OnLine2:
      applyZoneRulesOneLine(ticket, context.route.line2, context.rules);
      break;
    case ZoneSetUp::OverJunction:
      applyZoneRulesTwoLines(ticket, context.route, context.query, context.rules);
      if (ticket.zoneApplied && ticket.start.zoneFound + ticket.end.zoneFound < 0) mark.clear();
      break;
  }
  TicketResult result{ticket.start.name, ticket.end.name, std::move(mark), 0, 0};
  lookUpFare(ticket, context.route.mode, context.rules);
  result.fare = ticket.fare;
  result.km10 = ticket.distance;
  result.mark = markForRule(ticket.rule, result.mark);
  return result;
}

SplitCandidate makeCandidate(TicketResult ticket1, TicketResult ticket2) {
  std::int16_t total = int16::add(ticket1.fare, ticket2.fare, PricingSite);
  return SplitCandidate{std::move(ticket1), std::move(ticket2), total};
}

}  // namespace mizor
