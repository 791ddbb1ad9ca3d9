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

// The unit of a ticket's priced distance.
enum class DistanceUnit : std::uint8_t {
  Operating,        // "営業ｷﾛ": operating km on the trunk table
  FareCalculation,  // "運賃計算ｷﾛ": a mixed ticket, local parts converted, on the trunk table
  LocalOperating,   // "地交線営業ｷﾛ": operating km on the local table
};

// The mark shown beside a ticket of a split.
enum class TicketMark : std::uint8_t {
  None,
  LocalLine,       // " 地": wholly on the local line of a mixed route
  OverJunction,    // " 計": over the junction of a mixed route
  SpecialSection,  // " 特"
  TrainZone,       // " 電"
  LoopTable,       // " 山"
};

// The weakest fare row a ticket's fare rests on: its mark, its table (none:
// a special section's fare) and the whole km of its band.
struct FareProvenance {
  RowMark mark;
  std::optional<TariffTableId> table;
  int lowerKm = 0;
  int upperKm = 0;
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
  FareProvenance provenance;  // filled for a stand-alone ticket
};

// How a ticket between two stops is priced, decided from its stops alone.
struct TicketBasis {
  DistanceUnit unit = DistanceUnit::Operating;
  bool localTable = false;   // the local table (else the trunk table)
  bool whollyTrunk = false;  // the special rules may price it
  bool mixed = false;        // trunk parts in operating km, local parts converted
  TicketMark plainMark = TicketMark::None;  // its mark unless a special rule prices it
};

// What the whole route a journey is taken from says of every ticket, where
// that is more than the lines the journey travels (a two-line route's
// mode): every ticket priced on operating km on the trunk table, and
// whether the route holds trunk and local lines (the local line's mark).
struct RouteKinds {
  bool allOperating = false;
  bool mixed = false;
};

// The mark of a ticket priced by `rule`: the special rule's, else `plainMark`.
inline TicketMark markFor(FareRule rule, TicketMark plainMark) {
  switch (rule) {
    case FareRule::SpecialSectionRule: return TicketMark::SpecialSection;
    case FareRule::TrainZoneRule: return TicketMark::TrainZone;
    case FareRule::LoopTableRule: return TicketMark::LoopTable;
    case FareRule::Ordinary: break;
  }
  return plainMark;
}

// The name of a ticket's end as the ticket shows it (Shift-JIS): its zone's
// name once a zone rule renamed it, else `station`, its station's.
std::string ticketedName(const TicketEnd& end, const std::string& station);
// The same on the dialogue's route.
std::string ticketedName(const Route& route, const TicketEnd& end);

}  // namespace mizor
