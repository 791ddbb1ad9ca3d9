/*
 * Checks how the zone rules rename the ends of a ticket and replace its distance, first on one
 * line and then over a junction. A listed station is measured from its zone's centre; if the
 * distance between the two reference points passes a limit, the ticket takes zone names and that
 * distance. Table rows give the ends, the handed-in distance and the expected result. Fixtures
 * build lines and rules from them, and the rule call changes the ticket in place. Ends point into
 * the lines, so a line must outlive the tickets made from it.
 */
#include "fare/city_zones.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "text/run_time_error.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

// Names in the rows are UTF-8; the tables and tickets hold them in Shift-JIS.
struct Stop {
  const char* name;
  // Distance along the line in tenths of a kilometre: 2001 is 200.1 km.
  std::int16_t km10;
};

struct Zone {
  const char* station;
  // Mostly the name of the centre station itself, but 山手線 and 環状線 are names of their own, with 東京
  // and 大阪 as their centres.
  const char* zone;
};

// The order of the list gives the station numbers, from 1. It matters where a name stands twice,
// as the lowest-numbered centre is the reference.
LineData makeLine(const std::vector<Stop>& stops) {
  LineData line;
  for (const Stop& stop : stops) line.addStation({test::sj(stop.name), stop.km10});
  return line;
}

RuleTables makeZones(const std::vector<Zone>& zones) {
  RuleTables rules;
  for (const Zone& zone : zones) rules.add(CityZone{test::sj(zone.station), test::sj(zone.zone)});
  return rules;
}

// A ticket end as the caller hands it in for look-up: the station, its facts
// and its stored km10.
SegmentEnd endAt(const LineData& line, const RuleTables& rules, const char* name) {
  int number = line.find(test::sj(name));
  SegmentEnd end;
  // Points at the row inside `line`, so the line must stay alive and unchanged while the end is in
  // use. The name has to be on the line. The zone fields keep their defaults, since filling them
  // is the work of the rules under test.
  end.station = &line.station(number);
  end.facts = rules.factsOf(end.station->name);
  end.refKm = end.station->km10;
  return end;
}

// A station row that lives as long as the test program.
const StationRow* lastingRow(const std::string& name) {
  // A deque keeps its elements in place when it grows at the back. A vector could move them and
  // leave the pointers handed out earlier dangling.
  static std::deque<StationRow> rows;
  return &rows.emplace_back(StationRow{name, 0});
}

// A zone centre outside any table, named in UTF-8 (none for "").
const ZoneCentre* lastingCentre(const char* name) {
  static std::deque<ZoneCentre> centres;
  // An empty name stands for an end without a centre and becomes a null pointer; expectEnd turns
  // null back into "" for the comparison.
  if (*name == '\0') return nullptr;
  std::string centre = test::sj(name);
  // The centre carries its city-zone name with it, which need not begin with the station's name:
  // 小倉 gives 北九州市内.
  return &centres.emplace_back(ZoneCentre{0, centre, cityZoneName(centre)});
}

// The name an end of `ticket` is ticketed under, in UTF-8.
std::string nameOf(const SegmentFare& ticket, const SegmentEnd& end) { return test::utf8(ticketedName(ticket, end)); }

// A whole ticket end, names in UTF-8.
struct End {
  const char* name;
  // Position of the reference point: the station's own km10 at first, the centre's once a look-up
  // has found it. For a centre on the other line it is a position on that other line.
  std::int16_t refKm;
  // 0 while no centre has been found on a line, 1 for a centre on the end's own line, -4 for one
  // on the other line. The -4 decides how the distance is taken: as a difference instead of a sum
  // over the junction.
  std::int16_t zoneFound;
  // 1 for the 山手線 zone, -4 for 環状線 and 0 for the rest. The kinds of both ends count together, so 1
  // and -4 make -3 and give no 山手線内.
  std::int16_t zoneKind;
  const char* zoneCentre;
};

// The end as handed in: named as its station, with the facts of that name.
SegmentEnd toSegmentEnd(const End& e, const RuleTables& rules) {
  // Here the zone fields are filled from the row, unlike in endAt, so a test can hand in an end as
  // an earlier look-up would have left it. The facts come from the station name alone and may
  // disagree with the carried centre, as some rows intend.
  SegmentEnd end;
  end.station = lastingRow(test::sj(e.name));
  end.facts = rules.factsOf(end.station->name);
  end.refKm = e.refKm;
  end.zoneFound = e.zoneFound;
  end.zoneKind = e.zoneKind;
  end.centre = lastingCentre(e.zoneCentre);
  return end;
}

void expectEnd(const SegmentFare& ticket, const SegmentEnd& actual, const End& expected, const char* which) {
  SCOPED_TRACE(which);
  // The ticketed name is compared, not the station's, so one End type serves both as input and as
  // expected result.
  EXPECT_EQ(nameOf(ticket, actual), expected.name);
  EXPECT_EQ(actual.refKm, expected.refKm);
  EXPECT_EQ(actual.zoneFound, expected.zoneFound);
  EXPECT_EQ(actual.zoneKind, expected.zoneKind);
  EXPECT_EQ(actual.centre ? test::utf8(actual.centre->name) : "", expected.zoneCentre);
}

// ---------------------------------------------------------------------------
// One line: both ends looked up, the distance rule on the two reference points.

struct OneLineCase {
  const char* rule;
  std::vector<Stop> line;
  std::vector<Zone> zones;
  const char* start;
  const char* end;
  // Distance between the two stations themselves, before any zone rule. It must come back
  // unchanged when no rule applies.
  std::int16_t distance;  // handed in
  const char* startOut;
  const char* endOut;
  std::int16_t distanceOut;
  bool applied;
};

TEST(ZoneRulesOneLine, NamesAndDistances) {
  // Rows come in pairs on either side of a limit. With 長町 at 50 and its centre 仙台 at 0, 盛岡 at 2000
  // changes nothing, while at 2001 the start becomes 仙台市内 and 1951 becomes 2001. The 山手線 kind also
  // has a limit at 1000, and above 2000 the city-zone name wins over 山手線内. Two ends in one zone
  // share a reference point, so their centre distance is 0 however far apart they lie.
  const OneLineCase cases[] = {
      {"city zone: centre distance 2000 keeps names and distance",
       {{"仙台", 0}, {"長町", 50}, {"盛岡", 2000}}, {{"長町", "仙台"}},
       "長町", "盛岡", 1950, "長町", "盛岡", 1950, false},
      {"city zone: 2001 writes the centre and 市内, the centre distance replaces the one handed in",
       {{"仙台", 0}, {"長町", 50}, {"盛岡", 2001}}, {{"長町", "仙台"}},
       "長町", "盛岡", 1951, "仙台市内", "盛岡", 2001, true},
      {"city zone on the arrival end",
       {{"盛岡", 0}, {"仙台", 2001}, {"長町", 2051}}, {{"長町", "仙台"}},
       "盛岡", "長町", 2051, "盛岡", "仙台市内", 2001, true},
      {"Tokyo kind: centre distance 1000 keeps names",
       {{"東京", 0}, {"神田", 13}, {"熱海", 1000}}, {{"神田", "山手線"}},
       "神田", "熱海", 987, "神田", "熱海", 987, false},
      {"Tokyo kind: 1001 writes 山手線内 on the zone end",
       {{"東京", 0}, {"神田", 13}, {"熱海", 1001}}, {{"神田", "山手線"}},
       "神田", "熱海", 988, "山手線内", "熱海", 1001, true},
      {"Tokyo kind over 2000: the city-zone name comes first",
       {{"東京", 0}, {"神田", 13}, {"名古屋", 3660}}, {{"神田", "山手線"}},
       "神田", "名古屋", 3647, "東京都区内", "名古屋", 3660, true},
      {"Osaka kind: 1001 gives no inner name",
       {{"大阪", 0}, {"天満", 30}, {"姫路", 1001}}, {{"天満", "環状線"}},
       "天満", "姫路", 971, "天満", "姫路", 971, false},
      {"Osaka kind over 2000: 大阪市内",
       {{"大阪", 0}, {"天満", 30}, {"姫路", 2001}}, {{"天満", "環状線"}},
       "天満", "姫路", 1971, "大阪市内", "姫路", 2001, true},
      {"zone 東京 has no kind: nothing at 1500",
       {{"東京", 0}, {"新橋", 19}, {"浜松", 1500}}, {{"新橋", "東京"}},
       "新橋", "浜松", 1481, "新橋", "浜松", 1481, false},
      {"zone 東京 over 2000: 東京都区内",
       {{"東京", 0}, {"新橋", 19}, {"浜松", 2001}}, {{"新橋", "東京"}},
       "新橋", "浜松", 1982, "東京都区内", "浜松", 2001, true},
      {"centre 小倉: 北九州市内",
       {{"小倉", 0}, {"門司", 52}, {"広島", 2001}}, {{"門司", "小倉"}},
       "門司", "広島", 1949, "北九州市内", "広島", 2001, true},
      {"centre 博多: 福岡市内",
       {{"博多", 0}, {"吉塚", 18}, {"岡山", 3000}}, {{"吉塚", "博多"}},
       "吉塚", "岡山", 2982, "福岡市内", "岡山", 3000, true},
      {"centre 名古屋: 名古屋市内",
       {{"名古屋", 0}, {"金山", 33}, {"横浜", 3370}}, {{"金山", "名古屋"}},
       "金山", "横浜", 3337, "名古屋市内", "横浜", 3370, true},
      {"zone 大阪 (no kind) over 2000: 大阪市内",
       {{"大阪", 0}, {"塚本", 34}, {"広島", 3050}}, {{"塚本", "大阪"}},
       "塚本", "広島", 3016, "大阪市内", "広島", 3050, true},
      {"山手線内 goes on every end with a centre found, whatever its kind",
       {{"東京", 0}, {"神田", 13}, {"仙台", 1500}, {"長町", 1550}}, {{"神田", "山手線"}, {"長町", "仙台"}},
       "神田", "長町", 1537, "山手線内", "山手線内", 1500, true},
      {"Tokyo against Osaka kinds (sum -3): nothing at 1500",
       {{"東京", 0}, {"神田", 13}, {"大阪", 1500}, {"天満", 1530}}, {{"神田", "山手線"}, {"天満", "環状線"}},
       "神田", "天満", 1517, "神田", "天満", 1517, false},
      {"Tokyo against Osaka kinds over 2000: both city-zone names",
       {{"東京", 0}, {"神田", 13}, {"大阪", 5000}, {"天満", 5030}}, {{"神田", "山手線"}, {"天満", "環状線"}},
       "神田", "天満", 5017, "東京都区内", "大阪市内", 5000, true},
      {"centre on no line: the end keeps name and refKm, its kind still counts",
       {{"神田", 100}, {"仙台", 1600}, {"長町", 1650}}, {{"神田", "山手線"}, {"長町", "仙台"}},
       "神田", "長町", 1550, "神田", "山手線内", 1500, true},
      {"no centre found at either end: nothing, however far",
       {{"神田", 0}, {"天満", 5000}}, {{"神田", "山手線"}, {"天満", "環状線"}},
       "神田", "天満", 5000, "神田", "天満", 5000, false},
      {"both ends in one zone: centre distance 0, names kept",
       {{"東京", 0}, {"神田", 13}, {"品川", 68}}, {{"神田", "山手線"}, {"品川", "山手線"}},
       "神田", "品川", 55, "神田", "品川", 55, false},
      {"both ends in one zone far apart: still centre distance 0",
       {{"岩沼", 0}, {"仙台", 2500}, {"松島", 5000}}, {{"岩沼", "仙台"}, {"松島", "仙台"}},
       "岩沼", "松島", 5000, "岩沼", "松島", 5000, false},
      {"the lowest-numbered station named as the centre is the reference",
       {{"仙台", 0}, {"長町", 50}, {"仙台", 1900}, {"盛岡", 2001}}, {{"長町", "仙台"}},
       "長町", "盛岡", 1951, "仙台市内", "盛岡", 2001, true},
  };
  for (const OneLineCase& c : cases) {
    {
      SCOPED_TRACE(c.rule);
      // Line and rules are declared before the ticket, because its ends are built from them and
      // hold pointers into the line.
      LineData line = makeLine(c.line);
      RuleTables rules = makeZones(c.zones);
      // zoneLookup keeps its default, under which both ends are looked up, as the rows with a
      // renamed start or a renamed arrival show.
      SegmentFare ticket;
      ticket.distance = c.distance;
      ticket.start = endAt(line, rules, c.start);
      ticket.end = endAt(line, rules, c.end);
      // Starting from the opposite value proves that the call writes the flag in both cases and
      // does not just leave it as it was.
      ticket.zoneApplied = !c.applied;  // the set-up clears it first
      applyZoneRulesOneLine(ticket, line, rules);
      EXPECT_EQ(nameOf(ticket, ticket.start), c.startOut);
      EXPECT_EQ(nameOf(ticket, ticket.end), c.endOut);
      EXPECT_EQ(ticket.distance, c.distanceOut);
      EXPECT_EQ(ticket.zoneApplied, c.applied);
    }
  }
}

// Whole ends after the set-up: what a look-up writes, and that an end not
// looked up keeps what the caller carried over.
struct CarriedCase {
  const char* rule;
  // Says which ends the call looks up. With EndOnly the start is taken as carried over, and with
  // StartOnly the end is.
  ZoneLookup lookup;
  End start, end;
  std::int16_t distance;
  End startOut, endOut;
  std::int16_t distanceOut;
};

// Checks the zone fields as well as the names, so it shows what a look-up writes and what it
// leaves alone.
TEST(ZoneRulesOneLine, LookedUpAndCarriedOverEnds) {
  // 大阪 is left out on purpose: 天満 then has a centre and a kind but no reference point on the line,
  // so it keeps its own 2000 and a zoneFound of 0.
  LineData line =
      makeLine({{"東京", 0}, {"神田", 13}, {"熱海", 1046}, {"天満", 2000}, {"仙台", 3500}, {"長町", 3550}});
  const RuleTables rules = makeZones({{"神田", "山手線"}, {"長町", "仙台"}, {"天満", "環状線"}});
  // The carried values are made to contradict the tables, so a second look-up would show. 神田
  // carried with centre 小倉 at 100 is ticketed 北九州市内, and against 仙台 at 3500 the distance is 3400.
  // A carried end at 1200 against a start at 3500 gives 2300, the difference without its sign. A
  // listed station carried as no zone is not renamed, even at 2504.
  const CarriedCase cases[] = {
      {"both looked up: centre's stored km10, found 1, the kind and the centre",
       ZoneLookup::BothEnds, {"神田", 13, 0, 0, ""}, {"長町", 3550, 0, 0, ""}, 3537,
       {"東京都区内", 0, 1, 1, "東京"}, {"仙台市内", 3500, 1, 0, "仙台"}, 3500},
      {"centre not on the line: centre and kind set, refKm and zoneFound kept",
       ZoneLookup::BothEnds, {"天満", 2000, 0, 0, ""}, {"熱海", 1046, 0, 0, ""}, 954,
       {"天満", 2000, 0, -4, "大阪"}, {"熱海", 1046, 0, 0, ""}, 954},
      {"zoneLookup 1: a listed start carried over as no zone stays so",
       ZoneLookup::EndOnly, {"長町", 3550, 0, 0, ""}, {"熱海", 1046, 0, 0, ""}, 2504,
       {"長町", 3550, 0, 0, ""}, {"熱海", 1046, 0, 0, ""}, 2504},
      {"zoneLookup 1: the carried start's values are used as they stand",
       ZoneLookup::EndOnly, {"神田", 100, 1, 0, "小倉"}, {"長町", 3550, 0, 0, ""}, 3537,
       {"北九州市内", 100, 1, 0, "小倉"}, {"仙台市内", 3500, 1, 0, "仙台"}, 3400},
      {"zoneLookup 2: a listed end carried over as no zone stays so",
       ZoneLookup::StartOnly, {"熱海", 1046, 0, 0, ""}, {"長町", 3550, 0, 0, ""}, 2504,
       {"熱海", 1046, 0, 0, ""}, {"長町", 3550, 0, 0, ""}, 2504},
      {"zoneLookup 2: a carried end with -4 takes the absolute difference",
       ZoneLookup::StartOnly, {"長町", 3550, 0, 0, ""}, {"神田", 1200, -4, 1, "東京"}, 3537,
       {"仙台市内", 3500, 1, 0, "仙台"}, {"東京都区内", 1200, -4, 1, "東京"}, 2300},
      {"zoneLookup 2: a carried -4 Tokyo end alone gives 山手線内 over 1000",
       ZoneLookup::StartOnly, {"熱海", 1046, 0, 0, ""}, {"神田", 2100, -4, 1, "東京"}, 1033,
       {"熱海", 1046, 0, 0, ""}, {"山手線内", 2100, -4, 1, "東京"}, 1054},
  };
  for (const CarriedCase& c : cases) {
    for (const LineData* onLine : {&line}) {
      SCOPED_TRACE(c.rule);
      SegmentFare ticket;
      ticket.zoneLookup = c.lookup;
      ticket.distance = c.distance;
      ticket.start = toSegmentEnd(c.start, rules);
      ticket.end = toSegmentEnd(c.end, rules);
      applyZoneRulesOneLine(ticket, *onLine, rules);
      expectEnd(ticket, ticket.start, c.startOut, "start");
      expectEnd(ticket, ticket.end, c.endOut, "end");
      EXPECT_EQ(ticket.distance, c.distanceOut);
    }
  }
}

// ---------------------------------------------------------------------------
// Over the junction.

struct RouteLayout {
  // Says which line, if either, is measured in converted distances. The stops below are given in
  // operating distances in every mode.
  DistanceMode mode;
  std::vector<Stop> line1, line2;  // both hold the junction
  const char* junction;
  std::vector<Zone> zones;
  const char* departure;  // on line 1
  const char* arrival;    // on line 2
};

// Keeps route, query and rules together, because ticket ends point into the route's lines and must
// not outlive them.
struct JourneyFixture {
  Route route;
  StationQuery query;
  RuleTables rules;
};

// The order matters: the lines must be set before names can be found on them, and the mode and
// junction numbers before routeKm10 is asked for the junction's distances.
JourneyFixture makeJourney(const RouteLayout& layout) {
  JourneyFixture f;
  f.route.setLine(1, makeLine(layout.line1));
  f.route.setLine(2, makeLine(layout.line2));
  f.route.mode = layout.mode;
  f.route.setJunction(1, f.route.line(1).find(test::sj(layout.junction)));
  f.route.setJunction(2, f.route.line(2).find(test::sj(layout.junction)));
  f.route.junctionKm1 = routeKm10(f.route, 1, f.route.junction(1));
  f.route.junctionKm2 = routeKm10(f.route, 2, f.route.junction(2));
  // The query holds the journey's ends, which a ticket need not share; the reach from the junction
  // is measured from these.
  f.query.departureIndex = f.route.line(1).find(test::sj(layout.departure));
  f.query.arrivalIndex = f.route.line(2).find(test::sj(layout.arrival));
  f.rules = makeZones(layout.zones);
  return f;
}

struct TwoLineCase {
  const char* rule;
  RouteLayout layout;
  const char* start;  // the ticket's ends: nullptr for the journey's departure or arrival
  const char* end;
  std::int16_t distance;
  const char* startOut;
  const char* endOut;
  std::int16_t distanceOut;
  bool applied;
};

// Short names for the tables below; the two Local ones mark the line whose distances are
// converted.
constexpr DistanceMode Operating = DistanceMode::BothOperating;
constexpr DistanceMode Line1Local = DistanceMode::Line1Converted;
constexpr DistanceMode Line2Local = DistanceMode::Line2Converted;

TEST(ZoneRulesTwoLines, NamesAndDistances) {
  // Two ways of measuring alternate here. If the centre is on the other line, the reference points
  // are subtracted: 仙台 at 300 and 大宮 at 2700 give 2400. If the centres are on their own lines, the
  // parts up to the junction are added: 800 + 1201 = 2001. The other line is searched only while
  // the journey's end lies within 500 of the junction, so 500 passes and 501 does not. On
  // converted lines the limit is tested on operating distances, but the ticket gets the converted
  // sum.
  const TwoLineCase cases[] = {
      // The centre on the other line, within 50.0 km of the junction.
      {"departure 500 from the junction finds its centre on line 2 (-4): reference points subtracted",
       {Operating, {{"長町", 500}, {"福島", 1000}}, {{"福島", 0}, {"仙台", 300}, {"大宮", 2700}}, "福島",
        {{"長町", "仙台"}}, "長町", "大宮"},
       nullptr, nullptr, 3200, "仙台市内", "大宮", 2400, true},
      {"departure 501 from the junction (line running away from it): line 2 not searched",
       {Operating, {{"福島", 0}, {"長町", 501}}, {{"福島", 0}, {"仙台", 300}, {"大宮", 2700}}, "福島",
        {{"長町", "仙台"}}, "長町", "大宮"},
       nullptr, nullptr, 3201, "長町", "大宮", 3201, false},
      {"the reach is the journey's departure's, not the ticket's start's",
       {Operating, {{"岩沼", 499}, {"長町", 600}, {"福島", 1000}}, {{"福島", 0}, {"仙台", 300}, {"大宮", 2700}},
        "福島", {{"長町", "仙台"}}, "岩沼", "大宮"},
       "長町", nullptr, 3100, "長町", "大宮", 3100, false},
      {"arrival 500 from the junction finds its centre on line 1 (-4)",
       {Operating, {{"盛岡", 0}, {"仙台", 2100}, {"福島", 2400}}, {{"福島", 0}, {"長町", 500}}, "福島",
        {{"長町", "仙台"}}, "盛岡", "長町"},
       nullptr, nullptr, 2900, "盛岡", "仙台市内", 2100, true},
      {"arrival 501 from the junction (line running towards it): line 1 not searched",
       {Operating, {{"盛岡", 0}, {"仙台", 2100}, {"福島", 2400}}, {{"長町", 0}, {"福島", 501}}, "福島",
        {{"長町", "仙台"}}, "盛岡", "長町"},
       nullptr, nullptr, 2901, "盛岡", "長町", 2901, false},
      {"the reach is the journey's arrival's, not the ticket's end's",
       {Operating, {{"盛岡", 0}, {"仙台", 2100}, {"福島", 2400}}, {{"福島", 0}, {"長町", 400}, {"白石", 501}},
        "福島", {{"長町", "仙台"}}, "盛岡", "白石"},
       nullptr, "長町", 2800, "盛岡", "長町", 2800, false},
      {"a -4 Tokyo end gives 山手線内 at 1001",
       {Operating, {{"神田", 200}, {"赤羽", 500}}, {{"赤羽", 0}, {"東京", 600}, {"熊谷", 1601}}, "赤羽",
        {{"神田", "山手線"}}, "神田", "熊谷"},
       nullptr, nullptr, 1901, "山手線内", "熊谷", 1001, true},
      {"one end -4, the other found on line 2: difference of the stored values, no conversion, at 2001",
       {Line2Local, {{"盛岡", 0}, {"長町", 700}, {"福島", 1000}},
        {{"福島", 0}, {"仙台", 300}, {"京都", 2301}, {"山科", 2350}}, "福島", {{"長町", "仙台"}, {"山科", "京都"}},
        "長町", "山科"},
       nullptr, nullptr, 2885, "仙台市内", "京都市内", 2001, true},
      {"one end -4, the other found on line 2: nothing at 2000",
       {Line2Local, {{"盛岡", 0}, {"長町", 700}, {"福島", 1000}},
        {{"福島", 0}, {"仙台", 300}, {"京都", 2300}, {"山科", 2350}}, "福島", {{"長町", "仙台"}, {"山科", "京都"}},
        "長町", "山科"},
       nullptr, nullptr, 2885, "長町", "山科", 2885, false},
      {"both ends -4: the absolute difference of the two reference values, at 2600",
       {Operating, {{"仙台", 0}, {"長町", 1200}, {"福島", 1500}}, {{"福島", 0}, {"白石", 400}, {"名古屋", 2600}},
        "福島", {{"長町", "名古屋"}, {"白石", "仙台"}}, "長町", "白石"},
       nullptr, nullptr, 700, "名古屋市内", "仙台市内", 2600, true},
      {"both ends -4: nothing at 2000",
       {Operating, {{"仙台", 0}, {"長町", 1200}, {"福島", 1500}}, {{"福島", 0}, {"白石", 400}, {"名古屋", 2000}},
        "福島", {{"長町", "名古屋"}, {"白石", "仙台"}}, "長町", "白石"},
       nullptr, nullptr, 700, "長町", "白石", 700, false},
      // Centres on their own lines: the two parts to the junction added.
      {"own lines: city zone at 2001 on the summed distances",
       {Operating, {{"仙台", 0}, {"長町", 50}, {"福島", 800}}, {{"福島", 0}, {"宇都宮", 1201}}, "福島",
        {{"長町", "仙台"}}, "長町", "宇都宮"},
       nullptr, nullptr, 1951, "仙台市内", "宇都宮", 2001, true},
      {"own lines: nothing at 2000",
       {Operating, {{"仙台", 0}, {"長町", 50}, {"福島", 800}}, {{"福島", 0}, {"宇都宮", 1200}}, "福島",
        {{"長町", "仙台"}}, "長町", "宇都宮"},
       nullptr, nullptr, 1950, "長町", "宇都宮", 1950, false},
      {"own lines: Tokyo start, 山手線内 at 1001",
       {Operating, {{"東京", 0}, {"神田", 13}, {"大宮", 300}}, {{"大宮", 0}, {"熊谷", 701}}, "大宮",
        {{"神田", "山手線"}}, "神田", "熊谷"},
       nullptr, nullptr, 988, "山手線内", "熊谷", 1001, true},
      {"own lines: Tokyo start, nothing at 1000",
       {Operating, {{"東京", 0}, {"神田", 13}, {"大宮", 300}}, {{"大宮", 0}, {"熊谷", 700}}, "大宮",
        {{"神田", "山手線"}}, "神田", "熊谷"},
       nullptr, nullptr, 987, "神田", "熊谷", 987, false},
      {"own lines: Tokyo end measured from its centre, 山手線内 at 1001",
       {Operating, {{"熊谷", 0}, {"大宮", 701}}, {{"大宮", 0}, {"神田", 287}, {"東京", 300}}, "大宮",
        {{"神田", "山手線"}}, "熊谷", "神田"},
       nullptr, nullptr, 988, "熊谷", "山手線内", 1001, true},
      {"own lines: both ends renamed",
       {Operating, {{"東京", 0}, {"神田", 13}, {"大宮", 300}}, {{"大宮", 0}, {"仙台", 3200}, {"長町", 3250}}, "大宮",
        {{"神田", "山手線"}, {"長町", "仙台"}}, "神田", "長町"},
       nullptr, nullptr, 3537, "東京都区内", "仙台市内", 3500, true},
      {"own lines: a start whose centre is on no line keeps its name, its kind still counts",
       {Operating, {{"神田", 0}, {"大宮", 300}}, {{"大宮", 0}, {"仙台", 1200}, {"長町", 1250}}, "大宮",
        {{"神田", "山手線"}, {"長町", "仙台"}}, "神田", "長町"},
       nullptr, nullptr, 1550, "神田", "山手線内", 1500, true},
      // Converted lines: thresholds on operating km10, the distance in the route's unit.
      {"line 1 converted: operating 2000 changes nothing (2100 converted)",
       {Line1Local, {{"仙台", 15}, {"長町", 65}, {"福島", 1005}}, {{"福島", 0}, {"郡山", 1010}}, "福島",
        {{"長町", "仙台"}}, "長町", "郡山"},
       nullptr, nullptr, 2044, "長町", "郡山", 2044, false},
      {"line 1 converted: operating 2001 prices (1106 - 16) + 1011",
       {Line1Local, {{"仙台", 15}, {"長町", 65}, {"福島", 1005}}, {{"福島", 0}, {"郡山", 1011}}, "福島",
        {{"長町", "仙台"}}, "長町", "郡山"},
       nullptr, nullptr, 2045, "仙台市内", "郡山", 2101, true},
      {"line 2 converted: operating 2000 changes nothing (2100 converted)",
       {Line2Local, {{"盛岡", 0}, {"福島", 1000}}, {{"福島", 5}, {"仙台", 1005}, {"長町", 1055}}, "福島",
        {{"長町", "仙台"}}, "盛岡", "長町"},
       nullptr, nullptr, 2155, "盛岡", "長町", 2155, false},
      {"line 2 converted: operating 2010 prices 1000 + (1116 - 6)",
       {Line2Local, {{"盛岡", 0}, {"福島", 1000}}, {{"福島", 5}, {"仙台", 1015}, {"長町", 1065}}, "福島",
        {{"長町", "仙台"}}, "盛岡", "長町"},
       nullptr, nullptr, 2166, "盛岡", "仙台市内", 2110, true},
  };
  for (const TwoLineCase& c : cases) {
    {
      SCOPED_TRACE(c.rule);
      JourneyFixture f = makeJourney(c.layout);
      SegmentFare ticket;
      ticket.distance = c.distance;
      ticket.start = endAt(f.route.line(1), f.rules, c.start ? c.start : c.layout.departure);
      ticket.end = endAt(f.route.line(2), f.rules, c.end ? c.end : c.layout.arrival);
      ticket.zoneApplied = !c.applied;
      applyZoneRulesTwoLines(ticket, f.route, f.query, f.rules);
      EXPECT_EQ(nameOf(ticket, ticket.start), c.startOut);
      EXPECT_EQ(nameOf(ticket, ticket.end), c.endOut);
      EXPECT_EQ(ticket.distance, c.distanceOut);
      EXPECT_EQ(ticket.zoneApplied, c.applied);
    }
  }
}

TEST(ZoneRulesTwoLines, LookedUpAndCarriedOverEnds) {
  const JourneyFixture f = makeJourney(
      {Operating, {{"盛岡", 0}, {"長町", 700}, {"福島", 1000}},
       {{"福島", 0}, {"仙台", 300}, {"浦和", 2650}, {"大宮", 2700}}, "福島",
       {{"長町", "仙台"}, {"浦和", "大宮"}}, "長町", "大宮"});
  // 浦和 is listed under 大宮, yet with StartOnly it stays without a zone and only the start moves:
  // 2650 - 300 = 2350. The carried start at 200 with -4 is subtracted as it stands, 2700 - 200 =
  // 2500, though a new look-up would have given 300.
  const CarriedCase cases[] = {
      {"both looked up: the start's centre on line 2 (-4), the end in no zone",
       ZoneLookup::BothEnds, {"長町", 700, 0, 0, ""}, {"大宮", 2700, 0, 0, ""}, 3000,
       {"仙台市内", 300, -4, 0, "仙台"}, {"大宮", 2700, 0, 0, ""}, 2400},
      {"zoneLookup 1: a start carried over as no zone stays so",
       ZoneLookup::EndOnly, {"長町", 700, 0, 0, ""}, {"大宮", 2700, 0, 0, ""}, 3000,
       {"長町", 700, 0, 0, ""}, {"大宮", 2700, 0, 0, ""}, 3000},
      {"zoneLookup 1: the carried start's values are used as they stand",
       ZoneLookup::EndOnly, {"長町", 200, -4, 1, "東京"}, {"大宮", 2700, 0, 0, ""}, 3000,
       {"東京都区内", 200, -4, 1, "東京"}, {"大宮", 2700, 0, 0, ""}, 2500},
      {"zoneLookup 2: an end carried over as no zone stays so",
       ZoneLookup::StartOnly, {"長町", 700, 0, 0, ""}, {"浦和", 2650, 0, 0, ""}, 2950,
       {"仙台市内", 300, -4, 0, "仙台"}, {"浦和", 2650, 0, 0, ""}, 2350},
      {"zoneLookup 2: the carried end's values are used as they stand",
       ZoneLookup::StartOnly, {"長町", 700, 0, 0, ""}, {"浦和", 2650, 1, 0, "京都"}, 2950,
       {"仙台市内", 300, -4, 0, "仙台"}, {"京都市内", 2650, 1, 0, "京都"}, 2350},
  };
  for (const CarriedCase& c : cases) {
    SCOPED_TRACE(c.rule);
    SegmentFare ticket;
    ticket.zoneLookup = c.lookup;
    ticket.distance = c.distance;
    ticket.start = toSegmentEnd(c.start, f.rules);
    ticket.end = toSegmentEnd(c.end, f.rules);
    applyZoneRulesTwoLines(ticket, f.route, f.query, f.rules);
    expectEnd(ticket, ticket.start, c.startOut, "start");
    expectEnd(ticket, ticket.end, c.endOut, "end");
    EXPECT_EQ(ticket.distance, c.distanceOut);
  }
}

// The reach of the journey's end from the junction is measured only for an
// end whose centre is missing from its own line; for an end in no zone
// nothing measures it, so a reach that does not fit 16 bits must not raise an
// error.
TEST(ZoneRulesTwoLines, ReachMeasuredOnlyWhenTheCentreIsMissing) {
  // Both layouts put an end at -1 or 32767 with the junction at the other extreme. The difference
  // is 32768, one more than a signed 16-bit number holds, so measuring the reach at all would
  // raise the error.
  const struct {
    const char* rule;
    RouteLayout layout;
  } cases[] = {
      {"departure 32768 from the junction, in no zone",
       {Operating, {{"長町", -1}, {"福島", 32767}}, {{"福島", 0}, {"郡山", 100}}, "福島", {}, "長町", "郡山"}},
      {"arrival 32768 from the junction, in no zone",
       {Operating, {{"盛岡", 0}, {"福島", 100}}, {{"福島", -1}, {"郡山", 32767}}, "福島", {}, "盛岡", "郡山"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const JourneyFixture f = makeJourney(c.layout);
    SegmentFare ticket;
    // Any value would serve here: with no zones listed, no rule may touch it, and it must come
    // back as 1000.
    ticket.distance = 1000;
    ticket.start = endAt(f.route.line(1), f.rules, c.layout.departure);
    ticket.end = endAt(f.route.line(2), f.rules, c.layout.arrival);
    EXPECT_NO_THROW(applyZoneRulesTwoLines(ticket, f.route, f.query, f.rules));
    EXPECT_EQ(nameOf(ticket, ticket.start), c.layout.departure);
    EXPECT_EQ(nameOf(ticket, ticket.end), c.layout.arrival);
    EXPECT_EQ(ticket.distance, 1000);
  }
}

// The start's centre at 29789 on a converted line 1 converts to 32768.
TEST(ZoneRulesTwoLines, ConversionOverflowIsRunTimeError6) {
  // The conversions in these tests fit a factor of 1.1: 29789 gives 32767.9, which rounds to 32768
  // and passes the 16-bit limit. The junction lies at 0, so building the fixture converts nothing
  // large. The operating distance by way of the centre, 29789 + 100, is far over 2000, so the
  // converted one is needed.
  const JourneyFixture f = makeJourney({Line1Local, {{"福島", 0}, {"仙台", 29789}, {"長町", 29800}},
                                        {{"福島", 0}, {"郡山", 100}}, "福島", {{"長町", "仙台"}}, "長町", "郡山"});
  SegmentFare ticket;
  ticket.distance = 3000;
  ticket.start = endAt(f.route.line(1), f.rules, "長町");
  ticket.end = endAt(f.route.line(2), f.rules, "郡山");
  try {
    // The call is alone in the try block with the failure line, so an overflow while the ticket is
    // set up could not pass for the expected one.
    applyZoneRulesTwoLines(ticket, f.route, f.query, f.rules);
    FAIL() << "no RunTimeError";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), 6);
  }
}

}  // namespace
}  // namespace mizor
