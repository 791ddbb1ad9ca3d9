/*
 * Builds the route from the first and last entries of `lines`, which must not be empty. Two lines
 * are loaded, joined at a junction and then given their distance mode.
 */
#include "cli/survey_route.hpp"

#include "cli/journey.hpp"
#include "route/junction.hpp"

namespace mizor::cli {

namespace {

JunctionCandidate junctionOf(DataSet& data, const Route& route, const std::string& via) {
  const std::vector<JunctionCandidate> candidates = junctionCandidates(route);
  const std::string lines = data.toUtf8(route.line1.lineName) + " と " + data.toUtf8(route.line2.lineName);
  if (candidates.empty()) throw JourneyError(lines + " には接続駅がありません");
  if (via.empty()) return candidates.front();
  // Station names are compared in Shift-JIS, the encoding the line data holds, so the UTF-8
  // argument is converted once before the loop.
  const std::string sjisVia = data.toSjis(via, "駅名");
  for (const JunctionCandidate& candidate : candidates) {
    if (route.line1.station(candidate.station1).name == sjisVia) return candidate;
  }
  throw JourneyError("駅 " + via + " は " + lines + " の接続駅ではありません");
}

}  // namespace

Route surveyedRoute(DataSet& data, const std::vector<std::string>& lines, const std::string& via) {
  Route route;
  route.line1 = data.line(lines.front());
  if (lines.size() == 1) {
    // Any other single line keeps the mode a new Route starts with.
    if (route.line1.kind == localKind()) route.mode = DistanceMode::BothLocal;
    return route;
  }
  route.line2 = data.line(lines.back());
  joinAt(route, junctionOf(data, route, via));
  setDistanceMode(route);
  return route;
}

}  // namespace mizor::cli
