// A stand-alone ticket as the tests ask for it: the pricer's whole ticket
// when it is for sale, else NotForSale with the distance the fare tables
// refused, thrown so that a test's outcome helper describes a refusal as it
// describes a run-time error (RoutePricer::ticket asks for a ticket for sale).
#pragma once

#include <cstdint>

#include "split/route_pricing.hpp"

namespace mizor::test {

struct NotForSale {
  std::int16_t km10;
};

inline Ticket soldTicket(const RoutePricer& pricer, int from, int to) {
  const StandAlonePrice price = pricer.price(from, to);
  if (!price.forSale()) throw NotForSale{price.refusedKm10()};
  return pricer.ticket(from, to);
}

}  // namespace mizor::test
