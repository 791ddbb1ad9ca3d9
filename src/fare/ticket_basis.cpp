#include "fare/ticket_basis.hpp"

namespace mizor {

TicketBasis ticketBasis(int trunkLines, int localLines, RouteKinds whole) {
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

}  // namespace mizor
