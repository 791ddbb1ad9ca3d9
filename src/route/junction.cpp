#include "route/junction.hpp"

namespace mizor {

std::vector<JunctionCandidate> junctionCandidates(const Route& route) {
  return junctionCandidates(route.line(1), route.line(2));
}

std::vector<JunctionCandidate> junctionCandidates(const LineData& line1, const LineData& line2) {
  std::vector<JunctionCandidate> candidates;
  for (int a = 1; a <= line1.stationCount(); ++a) {
    const std::string& name = line1.station(a).name;
    // Repeated names are paired in full: a name standing twice on each line gives four candidates,
    // ordered by a and then b.
    for (int b = line2.find(name); b != 0; b = line2.findAfter(name, b)) {
      candidates.push_back({a, b});
    }
  }
  return candidates;
}

void joinAt(Route& route, JunctionCandidate candidate) {
  route.setJunction(1, candidate.station1);
  route.setJunction(2, candidate.station2);
}

}  // namespace mizor
