#include "route/junction.hpp"

namespace mizor {

std::vector<JunctionCandidate> junctionCandidates(const Route& route) {
  std::vector<JunctionCandidate> candidates;
  for (int a = 1; a <= route.line1.stationCount(); ++a) {
    const std::string& name = route.line1.station(a).name;
    for (int b = route.line2.find(name); b != 0; b = route.line2.findAfter(name, b)) {
      candidates.push_back({a, b});
    }
  }
  return candidates;
}

void joinAt(Route& route, JunctionCandidate candidate) {
  route.junction1 = candidate.station1;
  route.junction2 = candidate.station2;
  route.junctionKm1 = route.line1.station(candidate.station1).km10;
  route.junctionKm2 = route.line2.station(candidate.station2).km10;
}

}  // namespace mizor
