// The junction of two loaded lines: every pair of stations of the same name,
// in offer order (line-1 station number first, then line-2 station number).
// Which pair becomes the junction is the caller's choice.
#pragma once

#include <vector>

#include "route/route.hpp"

namespace mizor {

struct JunctionCandidate {
  int station1 = 0;  // station number on line 1
  int station2 = 0;  // station number on line 2, of the same name
};

// Every pair of stations of `route` that share a name, in offer order.
std::vector<JunctionCandidate> junctionCandidates(const Route& route);
// The same of two lines (station1 on `line1`, station2 on `line2`).
std::vector<JunctionCandidate> junctionCandidates(const LineData& line1, const LineData& line2);

// Joins the lines at `candidate`: its station numbers become the route's
// junction.
void joinAt(Route& route, JunctionCandidate candidate);

}  // namespace mizor
