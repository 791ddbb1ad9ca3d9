// Pricing on station facts against a reference that prices the same tickets
// the straightforward way: every look-up by name, walking the rule tables'
// rows and the lines' stations from the first, names rewritten as strings.
// Random routes (repeated names, zones whose centres lie on either line or on
// none, special sections and train-zone rows keyed by zone names) are priced
// for every pair of stations and every candidate split, on lines resolved
// against the tables and on lines that look names up as they go.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fare/fare_km.hpp"
#include "fare/fare_tables.hpp"
#include "route/junction.hpp"
#include "route/stations.hpp"
#include "split/placed_journey.hpp"
#include "split/route_pricing.hpp"
#include "split/sold_ticket.hpp"
#include "support/fare_row_search.hpp"
#include "support/seeded_random.hpp"
#include "support/test_support.hpp"
#include "text/error_sites.hpp"
#include "text/int16.hpp"
#include "text/run_time_error.hpp"

namespace mizor {

using test::DistanceBeyondTable;
using test::fareForDistance;
using test::ordinaryFare;
namespace {

using test::LineStation;
using test::sj;

// ---------------------------------------------------------------------------
// The reference.

namespace reference {

// One end of a ticket as the zone steps change it. It starts as the station's own name and
// distance; takeZone fills centre and zoneKind, findCentre moves refKm to the centre and sets
// zoneFound, and rename replaces the name last, because the look-ups before it go by the station's
// name.
struct End {
  std::string name;  // the station's, or the zone's once renamed
  // Where distances are measured from: the station itself until findCentre succeeds, then the
  // zone's centre, in the tenths of a kilometre of the line the centre was found on.
  std::int16_t refKm = 0;
  // 0 while no centre is found, 1 for a centre on the end's own line, -4 for one on the other
  // line. The sum over both ends is zero only when neither is found, and negative as soon as one
  // is on the other line (1 - 4 = -3).
  std::int16_t zoneFound = 0;
  // 1 for 山手線, -4 for 環状線, otherwise 0. Sums tell the pairs apart: 2 and -8 are two ends in the
  // same loop, 1 is one 山手線 end alone, and a mixed pair gives -3.
  std::int16_t zoneKind = 0;
  std::string centre;  // empty until the zone is taken
};

// Which ends a zone set-up looks up; the other is carried over from the through ticket.
enum class ZoneLookup : std::uint8_t { BothEnds, EndOnly, StartOnly };

// A ticket while it is being priced. The distance and the two table flags are set first, the zone
// steps may then replace the distance and the names, and lookUpFare reads the result, so the zones
// have to come before the fare.
struct Segment {
  std::int16_t distance = 0;
  bool localTable = false;
  bool trunkSegment = false;
  // Which ends still need their zone looked up. A split ticket sets this to one end, since its
  // other end arrives with the zone already taken for the through ticket.
  ZoneLookup zoneLookup = ZoneLookup::BothEnds;
  End start, end;
  bool zoneApplied = false;
  bool innerYamanote = false;
  std::int16_t fare = 0;
  FareRule rule = FareRule::Ordinary;
};

// What a priced ticket shows.
struct Shown {
  // finish fills from, to and km10 by position, so these three members must stay first and in this
  // order.
  std::string from, to;
  std::int16_t km10 = 0;
  std::int16_t fare = 0;
  FareRule rule = FareRule::Ordinary;
  bool localTable = false;
  bool zoneApplied = false;
  TicketMark mark = TicketMark::None;
};

// Station numbers start at 1, so 0 is free to mean absent. When a name stands twice on the line,
// the lower number wins.
int findOn(const LineData& line, const std::string& name) {
  for (int i = 1; i <= line.stationCount(); ++i) {
    if (line.station(i).name == name) return i;
  }
  return 0;
}

// The first matching row decides. The random tables do repeat stations, with different zones, so
// the order of the rows affects the result.
const std::string* firstZone(const RuleTables& rules, const std::string& station) {
  for (const CityZone& row : rules.cityZones()) {
    if (row.station == station) return &row.zone;
  }
  return nullptr;
}

// A row holds in both directions, and the first one that fits wins. An empty result means no row,
// which keeps it distinct from a row whose fare is zero.
std::optional<std::int16_t> firstSection(const RuleTables& rules, const std::string& a, const std::string& b) {
  for (const SpecialSection& row : rules.specialSections()) {
    if ((row.stationA == a && row.stationB == b) || (row.stationA == b && row.stationB == a)) return row.fare;
  }
  return std::nullopt;
}

bool listed(const RuleTables& rules, const std::string& station) {
  for (const TrainZoneStation& row : rules.trainZoneStations()) {
    if (row.station == station) return true;
  }
  return false;
}

// Three centres have a zone name of their own; any other gets 市内 appended, so 大阪 gives 大阪市内 and A
// gives A市内. RouteMaker's zoneNames_ holds names in these forms so that section and train-zone
// rows can match a renamed end.
std::string zoneName(const std::string& centre) {
  if (centre == sj("東京")) return sj("東京都区内");
  if (centre == sj("小倉")) return sj("北九州市内");
  if (centre == sj("博多")) return sj("福岡市内");
  return centre + sj("市内");
}

// Sets the centre and the kind from the end's current name, before anything is known about where
// the centre lies. The kind stays set even if findCentre then fails, and the loop table in
// lookUpFare depends on that.
bool takeZone(End& end, const RuleTables& rules) {
  const std::string* zone = firstZone(rules, end.name);
  if (!zone) return false;
  end.centre = *zone;
  // The two loop lines are no stations, so they are replaced by the station that serves as their
  // centre; other zone values are used as the centre's name directly.
  if (*zone == sj("山手線")) {
    end.centre = sj("東京");
    end.zoneKind = 1;
  } else if (*zone == sj("環状線")) {
    end.centre = sj("大阪");
    end.zoneKind = -4;
  }
  return true;
}

// Leaves the end untouched when the centre is not on the line, so refKm still points at the
// station and a second line can be tried.
bool findCentre(End& end, const LineData& line, std::int16_t found) {
  int index = findOn(line, end.centre);
  if (index == 0) return false;
  end.refKm = line.station(index).km10;
  end.zoneFound = found;
  return true;
}

// Only an end whose centre was found changes its name. The other keeps its station's name,
// although the ticket as a whole counts as zoned.
void rename(Segment& s, bool inner) {
  for (End* end : {&s.start, &s.end}) {
    if (end->zoneFound != 0) end->name = inner ? sj("山手線内") : zoneName(end->centre);
  }
  s.zoneApplied = true;
  s.innerYamanote = inner;
}

// True for kind sums 1 and 2. One end in 山手線 and the other in 環状線 gives -3 and does not qualify.
bool tokyoEnd(const Segment& s) { return int16::add(s.start.zoneKind, s.end.zoneKind, site::ZoneSetUp) > 0; }

// Measures straight between the two refKm values, an end without a centre counting from its
// station. Over 200.0 km the city zone applies; from 100.1 to 200.0 km only the inner zone can,
// and only with a 山手線 end. For example 1500 with kinds 1 and 0 becomes 山手線内, while with kinds 0
// and 0 the ticket keeps its distance and names.
void zoneDistance(Segment& s) {
  if (int16::add(s.start.zoneFound, s.end.zoneFound, site::ZoneSetUp) == 0) return;
  std::int16_t d = int16::distance(s.end.refKm, s.start.refKm, site::ZoneSetUp);
  if (d > 2000) {
    s.distance = d;
    rename(s, false);
  } else if (d > 1000 && tokyoEnd(s)) {
    s.distance = d;
    rename(s, true);
  }
}

void zonesOneLine(Segment& s, const LineData& line, const RuleTables& rules) {
  s.zoneApplied = false;
  s.innerYamanote = false;
  // The end that is not looked up keeps what it was given, and its zoneFound still counts in
  // zoneDistance, so a carried zone can apply to the shorter ticket too.
  if (s.zoneLookup != ZoneLookup::EndOnly && takeZone(s.start, rules)) findCentre(s.start, line, 1);
  if (s.zoneLookup != ZoneLookup::StartOnly && takeZone(s.end, rules)) findCentre(s.end, line, 1);
  zoneDistance(s);
}

void lookUpTwo(End& end, const LineData& own, const LineData& other, int near, int junction, const RuleTables& rules) {
  if (!takeZone(end, rules) || findCentre(end, own, 1)) return;
  std::int16_t reach = int16::distance(own.station(junction).km10, own.station(near).km10, site::ZoneSetUp);
  if (reach <= 500) findCentre(end, other, -4);
}

void zonesTwoLines(Segment& s, const Route& route, int departure, int arrival, const RuleTables& rules) {
  s.zoneApplied = false;
  s.innerYamanote = false;
  if (s.zoneLookup != ZoneLookup::EndOnly)
    lookUpTwo(s.start, route.line(1), route.line(2), departure, route.junction(1), rules);
  if (s.zoneLookup != ZoneLookup::StartOnly)
    lookUpTwo(s.end, route.line(2), route.line(1), arrival, route.junction(2), rules);
  std::int16_t sum = int16::add(s.start.zoneFound, s.end.zoneFound, site::ZoneSetUp);
  if (sum < 0) {
    zoneDistance(s);
  } else if (sum > 0) {
    std::int16_t centre = int16::add(
        int16::distance(route.line(1).station(route.junction(1)).km10, s.start.refKm, site::ZoneSetUp),
        int16::distance(s.end.refKm, route.line(2).station(route.junction(2)).km10, site::ZoneSetUp), site::ZoneSetUp);
    std::int16_t startKm =
        distanceMode(route) == DistanceMode::Line1Converted ? toFareKm10(s.start.refKm) : s.start.refKm;
    std::int16_t endKm = distanceMode(route) == DistanceMode::Line2Converted ? toFareKm10(s.end.refKm) : s.end.refKm;
    auto priced = [&] {
      return int16::add(int16::distance(junctionKm10(route, 1), startKm, site::ZoneSetUp),
                        int16::distance(endKm, junctionKm10(route, 2), site::ZoneSetUp), site::ZoneSetUp);
    };
    if (centre > 2000) {
      s.distance = priced();
      rename(s, false);
    } else if (centre > 1000 && tokyoEnd(s)) {
      s.distance = priced();
      rename(s, true);
    }
  }
}

// Tries the special rules in a fixed order, section, loop table, train zone, and falls back to the
// ordinary fare. It works on the names and distance the zones left behind, so a renamed end
// matches rows keyed by the zone's name and no longer those of its station.
void lookUpFare(Segment& s, DistanceMode mode, const RuleTables& rules) {
  s.rule = FareRule::Ordinary;
  // A mixed route qualifies only for a ticket lying wholly on its trunk line. A ticket over the
  // junction has trunkSegment false and goes straight to the ordinary fare.
  bool whollyTrunk = mode == DistanceMode::BothOperating || s.trunkSegment;
  if (s.distance <= 1400 && whollyTrunk) {
    if (s.distance <= 1000) {
      if (auto fare = firstSection(rules, s.start.name, s.end.name)) {
        s.fare = *fare;
        s.rule = FareRule::SpecialSectionRule;
        return;
      }
    }
    // Both ends must be in the same loop: 1 + 1 = 2 or -4 - 4 = -8. No centre need have been
    // found, because the kind is set by takeZone alone.
    int kinds = s.start.zoneKind + s.end.zoneKind;
    if (s.distance <= 200 && (kinds == 2 || kinds == -8)) {
      s.fare = fareForDistance(loopFareTable, 1, s.distance);
      s.rule = FareRule::LoopTableRule;
      return;
    }
    if (listed(rules, s.start.name) && listed(rules, s.end.name)) {
      s.fare = fareForDistance(trainZoneFareTable, 1, s.distance);
      s.rule = FareRule::TrainZoneRule;
      return;
    }
  }
  // localTable covers the local line of a mixed route, while the mode covers routes that are local
  // throughout; either one selects the local table.
  s.fare = ordinaryFare(s.distance, s.localTable || mode == DistanceMode::BothLocal);
}

// How many priced tickets reached each rule.
struct Coverage {
  long cityZone = 0;       // renamed to a city zone
  long innerYamanote = 0;  // renamed to 山手線内
  long rules[4] = {};      // by FareRule
};

// The pricing around the look-ups, stop by stop.
class Pricer {
 public:
  // Holds references only, so the route, the tables and the coverage must outlive the pricer. The
  // const pricing methods still count into the coverage through its reference.
  Pricer(const Route& route, const RuleTables& rules, Coverage& coverage)
      : route_(route), rules_(rules), coverage_(coverage) {}

  int lineOf(LineStation from, LineStation to) const {
    if (from.line == to.line) return from.line;
    if (isJunction(from)) return to.line;
    if (isJunction(to)) return from.line;
    return 0;
  }

  std::int16_t km(int line, int station) const { return routeKm10(route_, line, station); }

  std::int16_t overJunction(std::int16_t fromKm10, std::int16_t toKm10) const {
    return int16::add(int16::distance(junctionKm10(route_, 1), fromKm10, site::TicketDistance),
                      int16::distance(toKm10, junctionKm10(route_, 2), site::TicketDistance), site::TicketDistance);
  }

  // Uses the stations' own kilometres, not the converted ones, because a ticket on one line of a
  // mixed route is priced by that line's own table. The names and zones are left to the caller.
  Segment onLineSegment(LineStation from, LineStation to, int line) const {
    Segment s;
    s.distance = int16::distance(row(to).km10, row(from).km10, site::TicketDistance);
    s.localTable = localOfMixed(line);
    s.trunkSegment = mixed() && !s.localTable;
    return s;
  }

  End plain(LineStation stop) const { return End{row(stop).name, row(stop).km10, 0, 0, ""}; }

  // Takes over the zone found for the through ticket but restores the station's name. Through may
  // already read 東京都区内, and a split ticket too short for the zone must show the station again.
  End carried(const End& half, LineStation stop) const {
    End end = half;
    end.name = row(stop).name;
    return end;
  }

  TicketMark overJunctionMark(Segment& s, int departure, int arrival) const {
    zonesTwoLines(s, route_, departure, arrival, rules_);
    // zoneFound sums below zero mean a centre on the other line. When such a zone is applied, the
    // distance no longer runs over the junction and the ticket loses that mark.
    bool otherLine = s.zoneApplied && s.start.zoneFound + s.end.zoneFound < 0;
    return mixed() && !otherLine ? TicketMark::OverJunction : TicketMark::None;
  }

  TicketMark onLineMark(int line) const { return localOfMixed(line) ? TicketMark::LocalLine : TicketMark::None; }

  // The ticket from `from` to `to` standing alone; `through` receives its segment.
  Shown standAlone(LineStation from, LineStation to, Segment* through = nullptr) const {
    Segment s;
    TicketMark mark = TicketMark::None;
    int line = lineOf(from, to);
    if (line != 0) {
      // A junction given on the other line is moved to this one first, since onLineSegment
      // subtracts kilometres that are comparable only within a line.
      from = onLine(from, line);
      to = onLine(to, line);
      s = onLineSegment(from, to, line);
      s.start = plain(from);
      s.end = plain(to);
      zonesOneLine(s, route_.line(line), rules_);
      mark = onLineMark(line);
    } else {
      std::int16_t fromKm10 = km(1, from.station);
      std::int16_t toKm10 = km(2, to.station);
      s.distance = overJunction(fromKm10, toKm10);
      s.start = plain(from);
      s.end = plain(to);
      mark = overJunctionMark(s, from.station, to.station);
    }
    // The segment is copied after the zones and before the fare, which is the state the split
    // tickets build on. If finish throws, through stays unset, so callers must not go on after a
    // failed ticket.
    Segment zoned = s;
    Shown shown = finish(s, mark);
    if (through) *through = zoned;
    return shown;
  }

  // The departure's zone comes from the through ticket and only the split's is looked up. A split
  // at the junction is moved to the departure's line, so it takes the one-line branch.
  Shown toSplit(const Segment& through, const StationQuery& query, LineStation departure, LineStation split) const {
    split = onLine(split, departure.line);
    Segment s;
    TicketMark mark = TicketMark::None;
    if (split.line == departure.line) {
      s = onLineSegment(departure, split, split.line);
      s.start = carried(through.start, departure);
      s.end = plain(split);
      s.zoneLookup = ZoneLookup::EndOnly;
      zonesOneLine(s, route_.line(split.line), rules_);
      mark = onLineMark(split.line);
    } else {
      s.distance = overJunction(query.departureKm10, km(2, split.station));
      s.start = carried(through.start, departure);
      s.end = plain(split);
      s.zoneLookup = ZoneLookup::EndOnly;
      // The stations passed are the journey's ends, so the 50.0 km reach for the split's zone is
      // measured from the journey's arrival. The departure is not read here, because EndOnly skips
      // the start.
      mark = overJunctionMark(s, query.departureIndex, query.arrivalIndex);
    }
    return finish(s, mark);
  }

  Shown fromSplit(const Segment& through, const StationQuery& query, LineStation split, LineStation arrival) const {
    split = onLine(split, arrival.line);
    Segment s;
    TicketMark mark = TicketMark::None;
    if (split.line == arrival.line) {
      s = onLineSegment(split, arrival, split.line);
      s.start = plain(split);
      s.end = carried(through.end, arrival);
      s.zoneLookup = ZoneLookup::StartOnly;
      zonesOneLine(s, route_.line(split.line), rules_);
      mark = onLineMark(split.line);
    } else {
      s.distance = overJunction(km(1, split.station), query.arrivalKm10);
      s.start = plain(split);
      s.end = carried(through.end, arrival);
      s.zoneLookup = ZoneLookup::StartOnly;
      mark = overJunctionMark(s, query.departureIndex, query.arrivalIndex);
    }
    return finish(s, mark);
  }

 private:
  bool isJunction(LineStation stop) const { return stop.station == route_.junction(stop.line); }
  LineStation onLine(LineStation stop, int line) const {
    if (stop.line != line && isJunction(stop)) {
      return LineStation{line, route_.junction(line)};
    }
    return stop;
  }
  const StationRow& row(LineStation stop) const { return route_.line(stop.line).station(stop.station); }
  bool localOfMixed(int line) const {
    return (distanceMode(route_) == DistanceMode::Line1Converted && line == 1) ||
           (distanceMode(route_) == DistanceMode::Line2Converted && line == 2);
  }
  bool mixed() const {
    return distanceMode(route_) == DistanceMode::Line1Converted || distanceMode(route_) == DistanceMode::Line2Converted;
  }

  Shown finish(Segment& s, TicketMark mark) const {
    Shown shown{s.start.name, s.end.name, s.distance};
    shown.zoneApplied = s.zoneApplied;
    lookUpFare(s, distanceMode(route_), rules_);
    shown.fare = s.fare;
    shown.rule = s.rule;
    shown.localTable = s.localTable || distanceMode(route_) == DistanceMode::BothLocal;
    switch (s.rule) {
      case FareRule::SpecialSectionRule:
        mark = TicketMark::SpecialSection;
        break;
      case FareRule::TrainZoneRule:
        mark = TicketMark::TrainZone;
        break;
      case FareRule::LoopTableRule:
        mark = TicketMark::LoopTable;
        break;
      case FareRule::Ordinary:
        break;
    }
    shown.mark = mark;
    if (s.zoneApplied) ++(s.innerYamanote ? coverage_.innerYamanote : coverage_.cityZone);
    ++coverage_.rules[static_cast<int>(s.rule)];
    return shown;
  }

  const Route& route_;
  const RuleTables& rules_;
  Coverage& coverage_;
};

}  // namespace reference

// ---------------------------------------------------------------------------
// Outcomes, written out so that a difference shows what differs.

std::string describe(const std::string& from, const std::string& to, const Ticket& t) {
  std::ostringstream out;
  out << test::utf8(from) << "-" << test::utf8(to) << " km " << t.km10 << " fare " << t.fare << " rule "
      << static_cast<int>(t.rule) << " local " << t.localTable << " zone " << t.zoneApplied << " mark "
      << static_cast<int>(t.mark);
  return out.str();
}

// An engine's ticket, its ends named on the placed journey's route.
std::string describe(const Route& placedRoute, const Ticket& t) {
  return describe(ticketedName(placedRoute, t.from), ticketedName(placedRoute, t.to), t);
}

// Goes through a Ticket so that both sides are written by one formatter and can differ only in
// their values.
std::string describe(const reference::Shown& s) {
  Ticket t;
  t.km10 = s.km10;
  t.fare = s.fare;
  t.rule = s.rule;
  t.localTable = s.localTable;
  t.zoneApplied = s.zoneApplied;
  t.mark = s.mark;
  return describe(s.from, s.to, t);
}

// The outcome of `price`: its description, or the failure it raised.
template <typename Price>
std::string outcome(Price price) {
  try {
    return price();
  } catch (const RunTimeError& error) {
    return "RunTimeError " + std::to_string(error.number()) + " at " + std::to_string(error.site().module) + "." +
           std::to_string(error.site().step);
  } catch (const test::NotForSale& refused) {  // the engine's
    return "beyond the table at " + std::to_string(refused.km10);
  } catch (const DistanceBeyondTable& beyond) {  // the reference's tables
    return "beyond the table at " + std::to_string(beyond.km10());
  }
}

// ---------------------------------------------------------------------------
// Random routes.

class RouteMaker {
 public:
  // `wide`: stations anywhere in the 16 bits, so that the distances, the
  // legs from the junction and the zone set-ups overflow at every step.
  explicit RouteMaker(unsigned seed, bool wide = false) : random_(seed), wide_(wide) {}

  // A line of 3 to 8 stations from the pool, the junction J at a random place
  // when `junction`.
  LineData line(const std::string& name, bool junction) {
    int count = draw(3, 8);
    // Station numbers start at 1, so 0 never matches and places no junction. J is also in the
    // pool, so a line may carry the name more than once.
    int at = junction ? draw(1, count) : 0;
    std::vector<StationRow> stations;
    int km10 = draw(0, 50);
    for (int i = 1; i <= count; ++i) {
      // In wide mode each station gets a fresh value and the running sum is discarded. Otherwise
      // the last of 8 stations lies at 50 + 7 * 1300 = 9150 at most, well inside 16 bits.
      if (wide_) km10 = draw(0, 1) == 0 ? draw(-32768, 32767) : draw(-2000, 2000);
      stations.push_back({i == at ? "J" : pick(stationNames_), static_cast<std::int16_t>(km10)});
      km10 += draw(0, 3) == 0 ? draw(0, 60) : draw(100, 1300);
    }
    return LineData(name, draw(0, 2) == 0 ? localKind() : trunkKind(), stations);
  }

  RuleTables rules() {
    RuleTables rules;
    std::vector<std::string> ends = stationNames_;
    ends.insert(ends.end(), zoneNames_.begin(), zoneNames_.end());
    for (int i = draw(0, 10); i > 0; --i) {
      // The braces fix the order of the draws from left to right. As plain function arguments they
      // could be drawn in another order by another compiler, and a seed would no longer give the
      // same table.
      rules.add(SpecialSection{pick(ends), pick(ends), static_cast<std::int16_t>(draw(100, 3000))});
    }
    for (int i = draw(0, 10); i > 0; --i) rules.add(CityZone{pick(stationNames_), pick(zoneValues_)});
    for (int i = draw(0, 8); i > 0; --i) rules.add(TrainZoneStation{pick(ends)});
    return rules;
  }

 private:
  int draw(int low, int high) { return test::uniformInt(random_, low, high); }
  const std::string& pick(const std::vector<std::string>& names) {
    return names[static_cast<std::size_t>(draw(0, static_cast<int>(names.size()) - 1))];
  }

  std::mt19937 random_;
  bool wide_;
  const std::vector<std::string> stationNames_{"A", "B", "C", "D", "J", sj("東京"), sj("大阪"), sj("小倉"), sj("博多")};
  const std::vector<std::string> zoneValues_{"A",        "B",        "C",        "Z",          sj("東京"),
                                             sj("大阪"), sj("小倉"), sj("博多"), sj("山手線"), sj("環状線")};
  const std::vector<std::string> zoneNames_{sj("東京都区内"), sj("大阪市内"),   sj("北九州市内"), sj("福岡市内"),
                                            sj("山手線内"),   "A" + sj("市内"), "Z" + sj("市内")};
};

// A stand-alone ticket as the engine prices it: the journey from `from` to
// `to` placed on the route, and the ticket's ends as positions in it. A
// ticket from a stop to itself (the junction taken on `to`'s line, as the
// reference takes it) is the first stop of a journey along that line.
struct PlacedTicket {
  test::PlacedJourney journey;
  int from = 0;
  int to = 0;
};

PlacedTicket placeTicket(const Route& route, LineStation from, LineStation to) {
  auto isJunction = [&](LineStation s) { return !route.lineAlone() && s.station == route.junction(s.line); };
  // placeJourney refuses two equal stops, so a neighbouring station serves as the arrival and the
  // ticket runs from position 0 to 0. The last station uses the one before it, which needs a line
  // of at least two stations.
  if (from == to || (isJunction(from) && isJunction(to))) {
    int next = to.station < route.line(to.line).stationCount() ? to.station + 1 : to.station - 1;
    return PlacedTicket{test::placeJourney(route, to, test::at(to.line, next)), 0, 0};
  }
  test::PlacedJourney journey = test::placeJourney(route, from, to);
  // Read before the journey is moved from, as its stops may be gone afterwards.
  int last = journey.last();
  return PlacedTicket{std::move(journey), 0, last};
}

// The station numbers strictly between `from` and `to`.
std::vector<int> between(int from, int to) {
  std::vector<int> stations;
  int step = to >= from ? 1 : -1;
  for (int k = from + step; from != to && k != to; k += step) stations.push_back(k);
  return stations;
}

class PricingOfRandomRoutes : public ::testing::Test {
 protected:
  // Every stand-alone ticket of the route that runs from line 1 towards line 2,
  // each journey priced with what the whole route says of its tickets.
  void checkStandAlone(const Route& route, const RuleTables& rules) {
    reference::Pricer ref(route, rules, coverage_);
    for (int fromLine = 1; fromLine <= 2; ++fromLine) {
      for (int toLine = fromLine; toLine <= 2; ++toLine) {
        for (int a = 1; a <= route.line(fromLine).stationCount(); ++a) {
          for (int b = 1; b <= route.line(toLine).stationCount(); ++b) {
            LineStation from = test::at(fromLine, a);
            LineStation to = test::at(toLine, b);
            if (route.line(toLine).stationCount() == 0) continue;
            PlacedTicket placed = placeTicket(route, from, to);
            const Route& journey = placed.journey.route;
            expectSame(outcome([&] { return describe(ref.standAlone(from, to)); }), outcome([&] {
                         return describe(journey, test::soldTicket(RoutePricer(journey, rules, kindsOf(route)),
                                                                   placed.from, placed.to));
                       }),
                       "stand-alone");
          }
        }
      }
    }
  }

  // The through ticket and both tickets of every candidate of a question,
  // the engine's on the journey placed on the route, a split station its
  // position there.
  void checkQuestion(const Route& route, const RuleTables& rules, LineStation departure, LineStation arrival,
                     const std::vector<LineStation>& splits) {
    reference::Pricer ref(route, rules, coverage_);
    StationQuery query;
    try {  // a question whose end does not convert is refused as it is asked
      query = StationQuery{route.line(departure.line).station(departure.station).name,
                           route.line(arrival.line).station(arrival.station).name,
                           departure.station,
                           routeKm10(route, departure.line, departure.station),
                           arrival.station,
                           routeKm10(route, arrival.line, arrival.station)};
    } catch (const RunTimeError&) {
      return;
    }
    test::PlacedJourney journey = test::placeJourney(route, departure, arrival);
    const Route& placed = journey.route;
    reference::Segment refThrough;
    RoutePricer pricer(placed, rules, Tariff::builtIn(), resolved_ ? &facts_ : nullptr);
    ZoneHalves halves;
    std::string expected = outcome([&] { return describe(ref.standAlone(departure, arrival, &refThrough)); });
    std::string actual = outcome([&] {
      halves = pricer.halvesOf(0, journey.last());
      PricedTicket through = pricer.setUp(halves);
      pricer.lookUp(0, journey.last(), through);
      if (through.beyond) throw test::NotForSale{through.fare.distance};
      RoutePricer::carryOver(halves, through);
      return describe(placed, RoutePricer::ticketOf(0, journey.last(), through));
    });
    expectSame(expected, actual, "through");
    if (expected != actual || expected.rfind("RunTimeError", 0) == 0 || expected.rfind("beyond", 0) == 0) return;
    for (LineStation split : splits) {
      int at = journey.position(split);
      ASSERT_GE(at, 0) << test::show(split) << " on the journey " << test::show(departure) << " to "
                       << test::show(arrival);
      std::string first = outcome([&] { return describe(ref.toSplit(refThrough, query, departure, split)); });
      std::string second = outcome([&] { return describe(ref.fromSplit(refThrough, query, split, arrival)); });
      // Both at once, as the search prices a candidate: the first ticket
      // before the second, so a failure of the first is the one raised.
      std::string both = failed(first) ? first : failed(second) ? second : first + " / " + second;
      // The split as the search prices it: its total alone, or its refusal.
      auto total = [&] {
        std::vector<RoutePricer::SplitTotal> priced;
        pricer.splitTotalsInto(at, at + 1, halves, priced);
        if (priced.at(0).refused) throw test::NotForSale{priced[0].refusedKm10};
        return priced[0].total;
      };
      // Its tickets in full once it was not refused (their sum may not fit).
      auto priced = [&] {
        try {
          total();
        } catch (const RunTimeError& error) {
          if (error.site().module != site::SplitTotal.module || error.site().step != site::SplitTotal.step) throw;
        }
      };
      expectSame(both, outcome([&] {
                   priced();
                   Ticket a, b;
                   pricer.splitTickets(at, halves, a, b);
                   return describe(placed, a) + " / " + describe(placed, b);
                 }),
                 "both tickets");
      std::string sum = outcome([&] {
        std::int16_t firstFare = ref.toSplit(refThrough, query, departure, split).fare;
        return std::to_string(
            int16::add(firstFare, ref.fromSplit(refThrough, query, split, arrival).fare, site::SplitTotal));
      });
      expectSame(sum, outcome([&] { return std::to_string(total()); }), "the split's total");
    }
  }

  // Relies on the opening words that outcome writes for its two failures; a change there must be
  // made here and in expectSame as well.
  static bool failed(const std::string& outcome) {
    return outcome.rfind("RunTimeError", 0) == 0 || outcome.rfind("beyond", 0) == 0;
  }

  void checkTwoLineQuestions(const Route& route, const RuleTables& rules) {
    for (int d = 1; d <= route.line(1).stationCount(); ++d) {
      for (int a = 1; a <= route.line(2).stationCount(); ++a) {
        // With the junction as an end the journey would lie on one line, which is not the case
        // meant here.
        if (d == route.junction(1) || a == route.junction(2)) continue;
        std::vector<LineStation> splits;
        for (int k : between(d, route.junction(1))) splits.push_back(test::at(1, k));
        splits.push_back(test::at(1, route.junction(1)));
        for (int k : between(route.junction(2), a)) splits.push_back(test::at(2, k));
        checkQuestion(route, rules, test::at(1, d), test::at(2, a), splits);
      }
    }
  }

  void checkOneLineQuestions(const Route& route, const RuleTables& rules) {
    for (int d = 1; d <= route.line(1).stationCount(); ++d) {
      for (int a = 1; a <= route.line(1).stationCount(); ++a) {
        if (d == a) continue;
        std::vector<LineStation> splits;
        for (int k : between(d, a)) splits.push_back(test::at(1, k));
        checkQuestion(route, rules, test::at(1, d), test::at(1, a), splits);
      }
    }
  }

  // `count` random routes, every ticket of each on lines that look names up
  // and on lines resolved against the tables.
  void checkRoutes(unsigned count, bool wide) {
    for (unsigned seed = 1; seed <= count; ++seed) {
      RouteMaker maker(seed, wide);
      RuleTables rules = maker.rules();
      Route route;
      route.setLine(1, maker.line("L1", true));
      route.setLine(2, maker.line("L2", true));
      std::vector<JunctionCandidate> junctions = junctionCandidates(route);
      ASSERT_FALSE(junctions.empty());
      joinAt(route, junctions.front());
      try {  // a junction that does not convert is refused as the route is set up
        checkJunctionKm(route);
      } catch (const RunTimeError&) {
        continue;
      }
      Route alone;
      alone.setLine(1, route.line(1));
      seed_ = seed;
      for (bool resolved : {false, true}) {
        resolved_ = resolved;
        facts_ = RouteFacts{LineFacts(route.line(1), rules), LineFacts(route.line(2), rules)};
        checkStandAlone(route, rules);
        checkTwoLineQuestions(route, rules);
        facts_ = RouteFacts{LineFacts(alone.line(1), rules), {}};
        checkOneLineQuestions(alone, rules);
        facts_ = RouteFacts{LineFacts(route.line(1), rules), LineFacts(route.line(2), rules)};
        swapLines(route);  // the facts turned round with their lines
        facts_.swap();
        checkStandAlone(route, rules);
        swapLines(route);
      }
      if (HasFailure()) return;
    }
  }

  void expectSame(const std::string& expected, const std::string& actual, const char* what) {
    ++compared_;
    if (expected.rfind("RunTimeError 6", 0) == 0) ++overflows_;
    if (expected.rfind("RunTimeError", 0) != 0 && expected.rfind("beyond", 0) != 0) ++priced_;
    if (expected == actual) return;
    ADD_FAILURE() << what << " on route " << seed_ << (resolved_ ? " (resolved)" : " (by name)")
                  << "\n  reference: " << expected << "\n  engine:    " << actual;
  }

  unsigned seed_ = 0;
  bool resolved_ = false;  // the searches given the lines' facts looked up once
  RouteFacts facts_;
  long compared_ = 0;
  long priced_ = 0;
  long overflows_ = 0;
  reference::Coverage coverage_;
};

class PricingAgainstReference : public PricingOfRandomRoutes {};

TEST_F(PricingAgainstReference, EveryTicketOfRandomRoutes) {
  checkRoutes(200, false);
  // The generated routes reach every rule, not just the failures.
  EXPECT_GT(priced_, compared_ / 2);
  EXPECT_GT(coverage_.cityZone, 100);
  EXPECT_GT(coverage_.innerYamanote, 100);
  for (long count : coverage_.rules) EXPECT_GT(count, 100);
}

// Every 16-bit step that fails, fails where the reference fails: the shared
// differences a search measures once fail at the ticket that would have
// measured them.
TEST_F(PricingAgainstReference, EveryOverflowOfRoutesAcrossTheSixteenBits) {
  checkRoutes(200, true);
  EXPECT_GT(overflows_, 1000);
  // Most wide routes fail somewhere, so the share of priced tickets asked for is lower than in the
  // test above, but enough must succeed to reach the split tickets.
  EXPECT_GT(priced_, compared_ / 10);
}

}  // namespace
}  // namespace mizor
