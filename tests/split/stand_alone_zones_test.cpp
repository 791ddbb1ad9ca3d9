// The city-zone rules as a stand-alone ticket takes them (RoutePricer):
// whether an end counts as its city zone, in which case, over the distance
// thresholds, the end takes the zone's name ("東京都区内", "大阪市内",
// "山手線内", ...) and the distance is measured from the zone's centre
// station; over a junction, the centre sought on the other line within
// 50.0 km of it, and converted lines' distances.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "split/route_pricing.hpp"
#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

// Names in the rows are UTF-8; the tables and tickets hold them in Shift-JIS.
struct Stop {
  const char* name;
  // Position along the line in tenths of a kilometre. It need not start at 0, and the junction may
  // have a different value on each line.
  std::int16_t km10;
};

// Puts one station into a zone. A station without such a row has no centre and is measured from
// its own position.
struct Zone {
  const char* station;
  // Mostly the name of the zone's centre station. Two names are kinds instead: 山手線 has 東京 as its
  // centre and can also give the inner name 山手線内; 環状線 has 大阪 as its centre and gives no inner
  // name.
  const char* zone;
};

// The kind decides whether the line's distances are converted on a mixed ticket; trunk is the
// default, so one-line cases price on plain distances.
SharedLine makeLine(const std::vector<Stop>& stops, const char* kind = "幹線") {
  LineData line{"L", test::sj(kind), {}};
  // Rows keep their order, which gives the station numbers. A name may occur twice, as 仙台 does in
  // one case.
  for (const Stop& stop : stops) line.addStation({test::sj(stop.name), stop.km10});
  return std::make_shared<const LineData>(std::move(line));
}

RuleTables makeZones(const std::vector<Zone>& zones) {
  RuleTables rules;
  // Both names are converted, since they are compared with station names that are in Shift-JIS
  // too.
  for (const Zone& zone : zones) rules.add(CityZone{test::sj(zone.station), test::sj(zone.zone)});
  return rules;
}

// The number goes straight into a Leg, so the name must be on that line.
int stationOn(const LineData& line, const char* name) { return line.find(test::sj(name)); }

// The stop of the route named `name` (UTF-8).
int stopNamed(const RoutePricer& pricer, const char* name) {
  // Searches the stops of the route, not the whole lines, and takes the first match from the
  // departure on. A centre outside the travelled part is therefore not found here.
  for (int stop = 0; stop < pricer.stopCount(); ++stop) {
    if (pricer.station(stop).name == test::sj(name)) return stop;
  }
  // This marks the test as failed without ending it; returning stop 0 keeps the index valid for
  // the rest of the case.
  ADD_FAILURE() << name << " is no stop";
  return 0;
}

// What a priced ticket says of the zone rules: its ends' names (UTF-8), the
// distance priced, whether a zone rule applied.
struct ZoneOutcome {
  std::string from, to;
  std::int16_t km10 = 0;
  bool applied = false;
};

// The names come from ticketedName and not from the stops, because a zone rule changes what the
// ticket shows while its positions stay on the route.
ZoneOutcome outcomeOf(const RoutePricer& pricer, int from, int to) {
  Ticket ticket = pricer.ticket(from, to);
  return {test::utf8(ticketedName(pricer, ticket.from)), test::utf8(ticketedName(pricer, ticket.to)), ticket.km10,
          ticket.zoneApplied};
}

// These checks do not stop at the first mismatch, so one run shows which of the name, distance and
// flag are wrong. The caller's trace names the case.
void expectOutcome(const ZoneOutcome& actual, const char* from, const char* to, std::int16_t km10, bool applied) {
  EXPECT_EQ(actual.from, from);
  EXPECT_EQ(actual.to, to);
  EXPECT_EQ(actual.km10, km10);
  EXPECT_EQ(actual.applied, applied);
}

// ---------------------------------------------------------------------------
// One line: both ends looked up, the distance rule on the two reference points.

struct OneLineCase {
  // Printed with a failure to identify the case, so it should stay unique and say what the case is
  // about.
  const char* rule;
  std::vector<Stop> line;
  std::vector<Zone> zones;
  // The ends of the journey, which may lie anywhere on the line; stations outside them can still
  // serve as centres.
  const char* start;
  const char* end;
  std::int16_t distance;  // the ticket's distance before any zone rule
  const char* startOut;
  const char* endOut;
  // Measured between the reference points when a zone rule applies. Otherwise it repeats distance,
  // just as the names repeat start and end.
  std::int16_t distanceOut;
  bool applied;
};

// The rule measures between reference points: an end's centre if found, else the end itself. Both
// limits are strict: above 2000 an end with a centre takes its city-zone name, and above 1000 a
// Tokyo kind brings 山手線内. With 仙台 at 0, 長町 at 50 and 盛岡 at 2000, the reference distance is 2000
// and the ticket keeps 1950; with 盛岡 at 2001 it is priced at 2001. The city-zone limit is tested
// first, so 3660 gives 東京都区内.
TEST(StandAloneZones, OneLineNamesAndDistances) {
  // Cases come in pairs on either side of a limit, so a changed comparison fails one of the two.
  // The kind counts even where its centre is on no line: 神田 at 100 has no 東京 to measure from, so
  // 1600 - 100 = 1500 is taken from its own position, yet its Tokyo kind gives 長町 the name 山手線内. A
  // Tokyo end facing an Osaka end gets nothing at 1500. Two ends with the same centre are 0 apart
  // and keep names and distance, however long the journey.
  const OneLineCase cases[] = {
      {"city zone: centre distance 2000 keeps names and distance",
       {{"仙台", 0}, {"長町", 50}, {"盛岡", 2000}},
       {{"長町", "仙台"}},
       "長町",
       "盛岡",
       1950,
       "長町",
       "盛岡",
       1950,
       false},
      {"city zone: 2001 writes the centre and 市内, the centre distance replaces the one handed in",
       {{"仙台", 0}, {"長町", 50}, {"盛岡", 2001}},
       {{"長町", "仙台"}},
       "長町",
       "盛岡",
       1951,
       "仙台市内",
       "盛岡",
       2001,
       true},
      {"city zone on the arrival end",
       {{"盛岡", 0}, {"仙台", 2001}, {"長町", 2051}},
       {{"長町", "仙台"}},
       "盛岡",
       "長町",
       2051,
       "盛岡",
       "仙台市内",
       2001,
       true},
      {"Tokyo kind: centre distance 1000 keeps names",
       {{"東京", 0}, {"神田", 13}, {"熱海", 1000}},
       {{"神田", "山手線"}},
       "神田",
       "熱海",
       987,
       "神田",
       "熱海",
       987,
       false},
      {"Tokyo kind: 1001 writes 山手線内 on the zone end",
       {{"東京", 0}, {"神田", 13}, {"熱海", 1001}},
       {{"神田", "山手線"}},
       "神田",
       "熱海",
       988,
       "山手線内",
       "熱海",
       1001,
       true},
      {"Tokyo kind over 2000: the city-zone name comes first",
       {{"東京", 0}, {"神田", 13}, {"名古屋", 3660}},
       {{"神田", "山手線"}},
       "神田",
       "名古屋",
       3647,
       "東京都区内",
       "名古屋",
       3660,
       true},
      {"Osaka kind: 1001 gives no inner name",
       {{"大阪", 0}, {"天満", 30}, {"姫路", 1001}},
       {{"天満", "環状線"}},
       "天満",
       "姫路",
       971,
       "天満",
       "姫路",
       971,
       false},
      {"Osaka kind over 2000: 大阪市内",
       {{"大阪", 0}, {"天満", 30}, {"姫路", 2001}},
       {{"天満", "環状線"}},
       "天満",
       "姫路",
       1971,
       "大阪市内",
       "姫路",
       2001,
       true},
      {"zone 東京 has no kind: nothing at 1500",
       {{"東京", 0}, {"新橋", 19}, {"浜松", 1500}},
       {{"新橋", "東京"}},
       "新橋",
       "浜松",
       1481,
       "新橋",
       "浜松",
       1481,
       false},
      {"zone 東京 over 2000: 東京都区内",
       {{"東京", 0}, {"新橋", 19}, {"浜松", 2001}},
       {{"新橋", "東京"}},
       "新橋",
       "浜松",
       1982,
       "東京都区内",
       "浜松",
       2001,
       true},
      {"centre 小倉: 北九州市内",
       {{"小倉", 0}, {"門司", 52}, {"広島", 2001}},
       {{"門司", "小倉"}},
       "門司",
       "広島",
       1949,
       "北九州市内",
       "広島",
       2001,
       true},
      {"centre 博多: 福岡市内",
       {{"博多", 0}, {"吉塚", 18}, {"岡山", 3000}},
       {{"吉塚", "博多"}},
       "吉塚",
       "岡山",
       2982,
       "福岡市内",
       "岡山",
       3000,
       true},
      {"centre 名古屋: 名古屋市内",
       {{"名古屋", 0}, {"金山", 33}, {"横浜", 3370}},
       {{"金山", "名古屋"}},
       "金山",
       "横浜",
       3337,
       "名古屋市内",
       "横浜",
       3370,
       true},
      {"zone 大阪 (no kind) over 2000: 大阪市内",
       {{"大阪", 0}, {"塚本", 34}, {"広島", 3050}},
       {{"塚本", "大阪"}},
       "塚本",
       "広島",
       3016,
       "大阪市内",
       "広島",
       3050,
       true},
      {"山手線内 goes on every end with a centre found, whatever its kind",
       {{"東京", 0}, {"神田", 13}, {"仙台", 1500}, {"長町", 1550}},
       {{"神田", "山手線"}, {"長町", "仙台"}},
       "神田",
       "長町",
       1537,
       "山手線内",
       "山手線内",
       1500,
       true},
      {"Tokyo against Osaka kinds (sum -3): nothing at 1500",
       {{"東京", 0}, {"神田", 13}, {"大阪", 1500}, {"天満", 1530}},
       {{"神田", "山手線"}, {"天満", "環状線"}},
       "神田",
       "天満",
       1517,
       "神田",
       "天満",
       1517,
       false},
      {"Tokyo against Osaka kinds over 2000: both city-zone names",
       {{"東京", 0}, {"神田", 13}, {"大阪", 5000}, {"天満", 5030}},
       {{"神田", "山手線"}, {"天満", "環状線"}},
       "神田",
       "天満",
       5017,
       "東京都区内",
       "大阪市内",
       5000,
       true},
      {"centre on no line: the end keeps name and refKm, its kind still counts",
       {{"神田", 100}, {"仙台", 1600}, {"長町", 1650}},
       {{"神田", "山手線"}, {"長町", "仙台"}},
       "神田",
       "長町",
       1550,
       "神田",
       "山手線内",
       1500,
       true},
      {"no centre found at either end: nothing, however far",
       {{"神田", 0}, {"天満", 5000}},
       {{"神田", "山手線"}, {"天満", "環状線"}},
       "神田",
       "天満",
       5000,
       "神田",
       "天満",
       5000,
       false},
      {"both ends in one zone: centre distance 0, names kept",
       {{"東京", 0}, {"神田", 13}, {"品川", 68}},
       {{"神田", "山手線"}, {"品川", "山手線"}},
       "神田",
       "品川",
       55,
       "神田",
       "品川",
       55,
       false},
      {"both ends in one zone far apart: still centre distance 0",
       {{"岩沼", 0}, {"仙台", 2500}, {"松島", 5000}},
       {{"岩沼", "仙台"}, {"松島", "仙台"}},
       "岩沼",
       "松島",
       5000,
       "岩沼",
       "松島",
       5000,
       false},
      {"the lowest-numbered station named as the centre is the reference",
       {{"仙台", 0}, {"長町", 50}, {"仙台", 1900}, {"盛岡", 2001}},
       {{"長町", "仙台"}},
       "長町",
       "盛岡",
       1951,
       "仙台市内",
       "盛岡",
       2001,
       true},
  };
  for (const OneLineCase& c : cases) {
    SCOPED_TRACE(c.rule);
    SharedLine line = makeLine(c.line);
    const RuleTables rules = makeZones(c.zones);
    // A single leg from start to end, so the stops hold only what lies between them. The centre is
    // often outside, as 仙台 at 0 is for a ticket from 長町 at 50, and must be sought on the whole
    // line.
    const RoutePricer pricer(LegRoute{{Leg{line, stationOn(*line, c.start), stationOn(*line, c.end)}}}, rules);
    // Checked apart from the ticket, so that a wrong base distance is not mistaken for a wrong
    // zone rule.
    EXPECT_EQ(pricer.distanceKm10(0, pricer.stopCount() - 1), c.distance);
    expectOutcome(outcomeOf(pricer, 0, pricer.stopCount() - 1), c.startOut, c.endOut, c.distanceOut, c.applied);
  }
}

// ---------------------------------------------------------------------------
// Over the junction.

// Which line is local (the other trunk): the distances of a local line are
// converted on a mixed ticket.
enum class LocalLine : std::uint8_t { None, Line1, Line2 };

// Both lines are trunk lines, so stored distances are used unchanged. These short names keep the
// case tables readable.
constexpr LocalLine Operating = LocalLine::None;
// Converting multiplies a position by 1.1 and rounds to the nearest whole number, halves to the
// even one: 15 gives 16.5 and so 16, 1005 gives 1105.5 and so 1106. Positions are converted before
// they are subtracted: 1106 - 16 = 1090, where converting the difference of 990 would give 1089.
constexpr LocalLine Line1Local = LocalLine::Line1;
// The same conversion on the second leg, where the junction's own position is converted as well:
// 福島 at 5 becomes 6, 仙台 at 1015 becomes 1116, and the part between them is 1110.
constexpr LocalLine Line2Local = LocalLine::Line2;

struct RouteLayout {
  LocalLine local;
  // Stations beyond the travelled part belong here too, since centres are looked up on whole
  // lines.
  std::vector<Stop> line1, line2;  // both hold the junction
  const char* junction;
  // For the rule tables only; makeRoute does not read them.
  std::vector<Zone> zones;
  // This end and the arrival bound the route. A case may price a shorter ticket inside it.
  const char* departure;  // on line 1
  const char* arrival;    // on line 2
};

// The route from the departure along line 1 to the junction, then along line 2 to the arrival.
LegRoute makeRoute(const RouteLayout& layout) {
  // At most one line is local, so a ticket over the junction is either all trunk or mixed, and
  // only a mixed one converts.
  SharedLine line1 = makeLine(layout.line1, layout.local == LocalLine::Line1 ? "地交線" : "幹線");
  SharedLine line2 = makeLine(layout.line2, layout.local == LocalLine::Line2 ? "地交線" : "幹線");
  // The junction is looked up once on each line because its number differs between them. A leg may
  // run towards lower positions: the order of its two stations gives the direction.
  return LegRoute{{Leg{line1, stationOn(*line1, layout.departure), stationOn(*line1, layout.junction)},
                   Leg{line2, stationOn(*line2, layout.junction), stationOn(*line2, layout.arrival)}}};
}

struct TwoLineCase {
  const char* rule;
  RouteLayout layout;
  // A name here must be a stop of the route, as it is looked up among the stops.
  const char* start;  // the ticket's ends: nullptr for the route's departure or arrival
  const char* end;
  // From end to end over the junction before any zone rule, with a local line's part already
  // converted.
  std::int16_t distance;
  const char* startOut;
  const char* endOut;
  std::int16_t distanceOut;
  bool applied;
};

TEST(StandAloneZones, TwoLineNamesAndDistances) {
  // The -4 in the case names marks an end whose centre was found on the other line. That line is
  // searched only if the end is at most 500 from the junction, in either direction along its line.
  // The reach is taken from the ticket's own end: 長町 at 600 is 400 from 福島 at 1000 and qualifies,
  // although the route departs from 岩沼 at 499, which is 501 away.
  const TwoLineCase cases[] = {
      // The centre on the other line, within 50.0 km of the junction.
      {"departure 500 from the junction finds its centre on line 2 (-4): reference points subtracted",
       {Operating,
        {{"長町", 500}, {"福島", 1000}},
        {{"福島", 0}, {"仙台", 300}, {"大宮", 2700}},
        "福島",
        {{"長町", "仙台"}},
        "長町",
        "大宮"},
       nullptr,
       nullptr,
       3200,
       "仙台市内",
       "大宮",
       2400,
       true},
      {"departure 501 from the junction (line running away from it): line 2 not searched",
       {Operating,
        {{"福島", 0}, {"長町", 501}},
        {{"福島", 0}, {"仙台", 300}, {"大宮", 2700}},
        "福島",
        {{"長町", "仙台"}},
        "長町",
        "大宮"},
       nullptr,
       nullptr,
       3201,
       "長町",
       "大宮",
       3201,
       false},
      {"the reach is the ticket's own start's, not the route's departure's",
       {Operating,
        {{"岩沼", 499}, {"長町", 600}, {"福島", 1000}},
        {{"福島", 0}, {"仙台", 300}, {"大宮", 2700}},
        "福島",
        {{"長町", "仙台"}},
        "岩沼",
        "大宮"},
       "長町",
       nullptr,
       3100,
       "仙台市内",
       "大宮",
       2400,
       true},
      {"arrival 500 from the junction finds its centre on line 1 (-4)",
       {Operating,
        {{"盛岡", 0}, {"仙台", 2100}, {"福島", 2400}},
        {{"福島", 0}, {"長町", 500}},
        "福島",
        {{"長町", "仙台"}},
        "盛岡",
        "長町"},
       nullptr,
       nullptr,
       2900,
       "盛岡",
       "仙台市内",
       2100,
       true},
      {"arrival 501 from the junction (line running towards it): line 1 not searched",
       {Operating,
        {{"盛岡", 0}, {"仙台", 2100}, {"福島", 2400}},
        {{"長町", 0}, {"福島", 501}},
        "福島",
        {{"長町", "仙台"}},
        "盛岡",
        "長町"},
       nullptr,
       nullptr,
       2901,
       "盛岡",
       "長町",
       2901,
       false},
      {"the reach is the ticket's own end's, not the route's arrival's",
       {Operating,
        {{"盛岡", 0}, {"仙台", 2100}, {"福島", 2400}},
        {{"福島", 0}, {"長町", 400}, {"白石", 501}},
        "福島",
        {{"長町", "仙台"}},
        "盛岡",
        "白石"},
       nullptr,
       "長町",
       2800,
       "盛岡",
       "仙台市内",
       2100,
       true},
      {"a -4 Tokyo end gives 山手線内 at 1001",
       {Operating,
        {{"神田", 200}, {"赤羽", 500}},
        {{"赤羽", 0}, {"東京", 600}, {"熊谷", 1601}},
        "赤羽",
        {{"神田", "山手線"}},
        "神田",
        "熊谷"},
       nullptr,
       nullptr,
       1901,
       "山手線内",
       "熊谷",
       1001,
       true},
      {"one end -4, the other found on line 2: difference of the stored values, no conversion, at 2001",
       {Line2Local,
        {{"盛岡", 0}, {"長町", 700}, {"福島", 1000}},
        {{"福島", 0}, {"仙台", 300}, {"京都", 2301}, {"山科", 2350}},
        "福島",
        {{"長町", "仙台"}, {"山科", "京都"}},
        "長町",
        "山科"},
       nullptr,
       nullptr,
       2885,
       "仙台市内",
       "京都市内",
       2001,
       true},
      {"one end -4, the other found on line 2: nothing at 2000",
       {Line2Local,
        {{"盛岡", 0}, {"長町", 700}, {"福島", 1000}},
        {{"福島", 0}, {"仙台", 300}, {"京都", 2300}, {"山科", 2350}},
        "福島",
        {{"長町", "仙台"}, {"山科", "京都"}},
        "長町",
        "山科"},
       nullptr,
       nullptr,
       2885,
       "長町",
       "山科",
       2885,
       false},
      {"both ends -4: the absolute difference of the two reference values, at 2600",
       {Operating,
        {{"仙台", 0}, {"長町", 1200}, {"福島", 1500}},
        {{"福島", 0}, {"白石", 400}, {"名古屋", 2600}},
        "福島",
        {{"長町", "名古屋"}, {"白石", "仙台"}},
        "長町",
        "白石"},
       nullptr,
       nullptr,
       700,
       "名古屋市内",
       "仙台市内",
       2600,
       true},
      {"both ends -4: nothing at 2000",
       {Operating,
        {{"仙台", 0}, {"長町", 1200}, {"福島", 1500}},
        {{"福島", 0}, {"白石", 400}, {"名古屋", 2000}},
        "福島",
        {{"長町", "名古屋"}, {"白石", "仙台"}},
        "長町",
        "白石"},
       nullptr,
       nullptr,
       700,
       "長町",
       "白石",
       700,
       false},
      // Centres on their own lines: the two parts to the junction added.
      {"own lines: city zone at 2001 on the summed distances",
       {Operating,
        {{"仙台", 0}, {"長町", 50}, {"福島", 800}},
        {{"福島", 0}, {"宇都宮", 1201}},
        "福島",
        {{"長町", "仙台"}},
        "長町",
        "宇都宮"},
       nullptr,
       nullptr,
       1951,
       "仙台市内",
       "宇都宮",
       2001,
       true},
      {"own lines: nothing at 2000",
       {Operating,
        {{"仙台", 0}, {"長町", 50}, {"福島", 800}},
        {{"福島", 0}, {"宇都宮", 1200}},
        "福島",
        {{"長町", "仙台"}},
        "長町",
        "宇都宮"},
       nullptr,
       nullptr,
       1950,
       "長町",
       "宇都宮",
       1950,
       false},
      {"own lines: Tokyo start, 山手線内 at 1001",
       {Operating,
        {{"東京", 0}, {"神田", 13}, {"大宮", 300}},
        {{"大宮", 0}, {"熊谷", 701}},
        "大宮",
        {{"神田", "山手線"}},
        "神田",
        "熊谷"},
       nullptr,
       nullptr,
       988,
       "山手線内",
       "熊谷",
       1001,
       true},
      {"own lines: Tokyo start, nothing at 1000",
       {Operating,
        {{"東京", 0}, {"神田", 13}, {"大宮", 300}},
        {{"大宮", 0}, {"熊谷", 700}},
        "大宮",
        {{"神田", "山手線"}},
        "神田",
        "熊谷"},
       nullptr,
       nullptr,
       987,
       "神田",
       "熊谷",
       987,
       false},
      {"own lines: Tokyo end measured from its centre, 山手線内 at 1001",
       {Operating,
        {{"熊谷", 0}, {"大宮", 701}},
        {{"大宮", 0}, {"神田", 287}, {"東京", 300}},
        "大宮",
        {{"神田", "山手線"}},
        "熊谷",
        "神田"},
       nullptr,
       nullptr,
       988,
       "熊谷",
       "山手線内",
       1001,
       true},
      {"own lines: both ends renamed",
       {Operating,
        {{"東京", 0}, {"神田", 13}, {"大宮", 300}},
        {{"大宮", 0}, {"仙台", 3200}, {"長町", 3250}},
        "大宮",
        {{"神田", "山手線"}, {"長町", "仙台"}},
        "神田",
        "長町"},
       nullptr,
       nullptr,
       3537,
       "東京都区内",
       "仙台市内",
       3500,
       true},
      {"own lines: a start whose centre is on no line keeps its name, its kind still counts",
       {Operating,
        {{"神田", 0}, {"大宮", 300}},
        {{"大宮", 0}, {"仙台", 1200}, {"長町", 1250}},
        "大宮",
        {{"神田", "山手線"}, {"長町", "仙台"}},
        "神田",
        "長町"},
       nullptr,
       nullptr,
       1550,
       "神田",
       "山手線内",
       1500,
       true},
      // Converted lines: thresholds on operating km10, the distance in the route's unit.
      {"line 1 converted: operating 2000 changes nothing (2100 converted)",
       {Line1Local,
        {{"仙台", 15}, {"長町", 65}, {"福島", 1005}},
        {{"福島", 0}, {"郡山", 1010}},
        "福島",
        {{"長町", "仙台"}},
        "長町",
        "郡山"},
       nullptr,
       nullptr,
       2044,
       "長町",
       "郡山",
       2044,
       false},
      {"line 1 converted: operating 2001 prices (1106 - 16) + 1011",
       {Line1Local,
        {{"仙台", 15}, {"長町", 65}, {"福島", 1005}},
        {{"福島", 0}, {"郡山", 1011}},
        "福島",
        {{"長町", "仙台"}},
        "長町",
        "郡山"},
       nullptr,
       nullptr,
       2045,
       "仙台市内",
       "郡山",
       2101,
       true},
      {"line 2 converted: operating 2000 changes nothing (2100 converted)",
       {Line2Local,
        {{"盛岡", 0}, {"福島", 1000}},
        {{"福島", 5}, {"仙台", 1005}, {"長町", 1055}},
        "福島",
        {{"長町", "仙台"}},
        "盛岡",
        "長町"},
       nullptr,
       nullptr,
       2154,
       "盛岡",
       "長町",
       2154,
       false},
      {"line 2 converted: operating 2010 prices 1000 + (1116 - 6)",
       {Line2Local,
        {{"盛岡", 0}, {"福島", 1000}},
        {{"福島", 5}, {"仙台", 1015}, {"長町", 1065}},
        "福島",
        {{"長町", "仙台"}},
        "盛岡",
        "長町"},
       nullptr,
       nullptr,
       2166,
       "盛岡",
       "仙台市内",
       2110,
       true},
  };
  for (const TwoLineCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const RuleTables rules = makeZones(c.layout.zones);
    // The pricer covers the whole route even when the ticket is shorter, which lets a case tell
    // the ticket's ends from the route's.
    const RoutePricer pricer(makeRoute(c.layout), rules);
    // Stop indices run on across the junction, so an end on either line is found the same way.
    int from = stopNamed(pricer, c.start ? c.start : c.layout.departure);
    int to = stopNamed(pricer, c.end ? c.end : c.layout.arrival);
    // Taken between the ticket's stops, so a shorter ticket has its own base distance: from 長町 at
    // 600 it is 400 + 2700 = 3100.
    EXPECT_EQ(pricer.distanceKm10(from, to), c.distance);
    expectOutcome(outcomeOf(pricer, from, to), c.startOut, c.endOut, c.distanceOut, c.applied);
  }
}

// The start's centre at 29789 on a converted line 1 converts to 32768, beyond
// 16 bits, where the zone rule measures the ticket from it.
TEST(StandAloneZones, ACentreWhoseConversionOverflowsIsRunTimeError6) {
  // The zones are needed here, as makeRoute ignores those in its layout; without them no centre is
  // sought and nothing overflows.
  const RuleTables rules = makeZones({{"長町", "仙台"}});
  // 長町 at 29700 converts to 32670 and still fits, so the base distance can be measured and only
  // the centre fails. The unconverted reference distance, 29789 + 1, is far over 2000, so the rule
  // does apply.
  const LegRoute route = makeRoute({Line1Local,
                                    {{"福島", 0}, {"長町", 29700}, {"仙台", 29789}},
                                    {{"福島", 0}, {"郡山", 1}},
                                    "福島",
                                    {{"長町", "仙台"}},
                                    "長町",
                                    "郡山"});
  // Stops 0 to 2 are the departure, the junction and the arrival. The pricer is built inside the
  // call, so an error raised during its construction would be caught as well.
  EXPECT_EQ(test::errorNumberOf([&] { RoutePricer(route, rules).ticket(0, 2); }), 6);
}

}  // namespace
}  // namespace mizor
