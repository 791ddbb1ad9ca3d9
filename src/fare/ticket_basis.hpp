// A ticket's basis: the unit its distance is measured in, the table it is
// priced on, whether the special rules may price it, and the mark it bears
// unless one does. It is decided from the kinds of the lines the ticket
// travels and what the whole route says of every ticket.
#pragma once

#include <cstdint>

#include "fare/segment_fare.hpp"
#include "route/route.hpp"

namespace mizor {

// The unit of a ticket's priced distance.
enum class DistanceUnit : std::uint8_t {
  Operating,        // operating km on the trunk table
  FareCalculation,  // a mixed ticket, local parts converted, on the trunk table
  LocalOperating,   // operating km on the local table
};

// Which of the dialogue's route's distances are converted to
// fare-calculation km.
enum class DistanceMode : std::uint8_t {
  BothOperating = 0,   // no conversion
  Line1Converted = 1,  // line 1 local, line 2 trunk
  Line2Converted = 2,  // line 1 trunk, line 2 local
  BothLocal = 3,       // both local (and a local line alone)
};

// The route's mode, from the kinds of its lines: the local line beside a
// trunk line is measured in fare-calculation km; two local lines, and a local
// line alone, are priced on the local table; any other pair, and any other
// line alone, keeps operating km. Turning the route round trades modes 1 and 2.
DistanceMode distanceMode(const Route& route);

// The unit of a route's distances under its mode.
inline DistanceUnit routeUnit(DistanceMode mode) {
  switch (mode) {
    case DistanceMode::Line1Converted:
    case DistanceMode::Line2Converted:
      return DistanceUnit::FareCalculation;
    case DistanceMode::BothLocal:
      return DistanceUnit::LocalOperating;
    case DistanceMode::BothOperating:
      break;
  }
  return DistanceUnit::Operating;
}

// A station's distance in the route's unit: converted by toFareKm10 when its
// line is the converted line of the mode, as stored otherwise. The measure
// of the question's stations (locateStations).
std::int16_t routeKm10(const Route& route, int line, int station);

// The junction's distance on line `line` in the route's unit.
std::int16_t junctionKm10(const Route& route, int line);

// Converts a two-line route's junction distances to its unit once the lines
// are joined, so that one beyond fare-calculation km is RunTimeError 6 there,
// before the first question.
void checkJunctionKm(const Route& route);

// The mark shown beside a ticket of a split.
enum class TicketMark : std::uint8_t {
  None,
  LocalLine,     // wholly on the local line of a mixed route
  OverJunction,  // over the junction of a mixed route
  SpecialSection,
  TrainZone,
  LoopTable,
};

// How a ticket between two stops is priced, decided from its stops alone.
struct TicketBasis {
  DistanceUnit unit = DistanceUnit::Operating;
  bool localTable = false;                  // the local table (else the trunk table)
  bool whollyTrunk = false;                 // the special rules may price it
  bool mixed = false;                       // trunk parts in operating km, local parts converted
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

// The one rule of a ticket's basis, from how many trunk and local lines it
// travels and what the whole route says: all trunk (or a route with a line
// of another kind) operating km on the trunk table with the special rules;
// all local operating km on the local table (the local line's mark on a
// route with trunk lines too); both, the mixed unit on the trunk table.
inline TicketBasis ticketBasis(int trunkLines, int localLines, RouteKinds whole) {
  TicketBasis basis;
  if (whole.allOperating || localLines == 0) {
    basis.whollyTrunk = true;
  } else if (trunkLines == 0) {
    basis.unit = DistanceUnit::LocalOperating;
    basis.localTable = true;
    basis.plainMark = whole.mixed ? TicketMark::LocalLine : TicketMark::None;
  } else {
    basis.unit = DistanceUnit::FareCalculation;
    basis.mixed = true;
    basis.plainMark = TicketMark::OverJunction;
  }
  return basis;
}

// The mark of a ticket priced by `rule`: the special rule's, else `plainMark`.
inline TicketMark markFor(FareRule rule, TicketMark plainMark) {
  switch (rule) {
    case FareRule::SpecialSectionRule:
      return TicketMark::SpecialSection;
    case FareRule::TrainZoneRule:
      return TicketMark::TrainZone;
    case FareRule::LoopTableRule:
      return TicketMark::LoopTable;
    case FareRule::Ordinary:
      break;
  }
  return plainMark;
}

}  // namespace mizor
