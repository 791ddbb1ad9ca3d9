#include "fare/city_zones.hpp"

namespace mizor {

const std::string& ticketedName(const SegmentFare& ticket, const SegmentEnd& end) {
  if (!end.renamed) return end.station->name;
  return ticket.innerYamanote ? innerYamanoteName() : end.centre->zoneName;
}

}  // namespace mizor
