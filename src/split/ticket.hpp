// A priced ticket as the engine returns it: its two ends by station number,
// how each end is ticketed (the station itself or its city zone), the
// distance priced, the rule that priced it and its mark. Names are looked up
// only when a ticket is shown (ticketedName).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fare/segment_fare.hpp"
#include "fare/tariff.hpp"
#include "fare/ticket_basis.hpp"
#include "route/route.hpp"

namespace mizor {

// How an end of a ticket is named on it.
enum class TicketedAs : std::uint8_t {
  Station,        // the station's own name
  CityZone,       // its city zone: "東京都区内", "北九州市内", "福岡市内" or centre + "市内"
  InnerYamanote,  // "山手線内"
};

struct TicketEnd {
  std::int16_t position = -1;  // the stop's place in route order
  TicketedAs as = TicketedAs::Station;
  const std::string* centre = nullptr;  // the zone centre's name (in the rule tables) when not Station
};

struct Ticket {
  TicketEnd from;  // the end nearer the journey's departure
  TicketEnd to;
  std::int16_t km10 = 0;  // the distance priced, in the unit of its table
  // The operating distance (for a zone ticket, from the zone's centre); filled
  // for a stand-alone ticket, 0 for a candidate's half.
  std::int16_t operatingKm10 = 0;
  std::int16_t fare = 0;  // yen
  FareRule rule = FareRule::Ordinary;
  bool localTable = false;   // priced on the local table (when rule is Ordinary)
  bool zoneApplied = false;  // a zone rule renamed its ends and measured from the centres
  TicketMark mark = TicketMark::None;
  DistanceUnit unit = DistanceUnit::Operating;  // of km10
  FareProvenance provenance;                    // filled for a stand-alone ticket
};

// The name of a ticket's end as the ticket shows it (Shift-JIS): its zone's
// name once a zone rule renamed it, else `station`, its station's.
std::string ticketedName(const TicketEnd& end, const std::string& station);
// The same on the dialogue's route.
std::string ticketedName(const Route& route, const TicketEnd& end);

}  // namespace mizor
