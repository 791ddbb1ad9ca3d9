/*
 * Rewrites a route leg by leg: a leg matched to a section gives way to the legs routeAlongLines
 * finds over the charged lines, and each resulting leg goes through one joining step. The
 * rewritten route is returned only if something was replaced and no station name repeats in it.
 * Otherwise the caller gets the original route back, with no legs joined.
 */
#include "route/fixed_sections.hpp"

#include <set>
#include <string>

#include "route/route_along_lines.hpp"

namespace mizor {

namespace {

bool runsWholeLine(const Leg& leg) {
  int last = leg.line->stationCount();
  return (leg.entry == 1 && leg.exit == last) || (leg.entry == last && leg.exit == 1);
}

// The first match in the order of `sections` wins; a section without a longer line is skipped.
const FixedSection* sectionOf(const Leg& leg, const std::vector<FixedSection>& sections) {
  for (const FixedSection& section : sections) {
    if (section.longer && section.longer->lineName == leg.line->lineName && runsWholeLine(leg)) return &section;
  }
  return nullptr;
}

// The charged route between the leg's ends, in the leg's direction; empty when none.
std::vector<Leg> chargedLegs(const Leg& leg, const FixedSection& section) {
  // The charged lines are listed from station 1 upwards, so a leg ridden downwards needs them in
  // reverse order.
  std::vector<SharedLine> lines = section.charged;
  if (leg.entry > leg.exit) lines.assign(section.charged.rbegin(), section.charged.rend());
  RouteResult result = routeAlongLines(lines, leg.line->station(leg.entry).name, leg.line->station(leg.exit).name);
  return result.found() ? result.route.legs : std::vector<Leg>{};
}

// Appends `leg`, joined to the last leg when it continues it along the same line.
void append(std::vector<Leg>& legs, const Leg& leg) {
  if (!legs.empty()) {
    Leg& last = legs.back();
    // The direction must match too: 3 to 8 followed by 8 to 5 turns back, and merging them into 3
    // to 5 would lose distance.
    if (last.line->lineName == leg.line->lineName && last.exit == leg.entry && last.direction() == leg.direction()) {
      last.exit = leg.exit;
      return;
    }
  }
  legs.push_back(leg);
}

bool passesANameTwice(const LegRoute& route) {
  std::set<std::string> seen;
  for (const RouteStop& stop : route.stops()) {
    if (!seen.insert(route.station(stop).name).second) return true;
  }
  return false;
}

}  // namespace

LegRoute chargedRoute(const LegRoute& route, const std::vector<FixedSection>& sections) {
  LegRoute charged;
  bool changed = false;
  for (const Leg& leg : route.legs) {
    const FixedSection* section = sectionOf(leg, sections);
    std::vector<Leg> replacement = section ? chargedLegs(leg, *section) : std::vector<Leg>{};
    if (replacement.empty())
      replacement = {leg};
    else
      changed = true;
    for (const Leg& part : replacement) append(charged.legs, part);
  }
  if (!changed || passesANameTwice(charged)) return route;
  return charged;
}

}  // namespace mizor
