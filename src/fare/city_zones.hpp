// The zone set-ups: whether an end of a ticket counts as its city zone, in
// which case, over the distance thresholds, the end takes the zone's name
// ("東京都区内", "大阪市内", "山手線内", ...) and the distance is measured from
// the zone's centre station.
//
// A set-up reads the line or route, the question and the city-zone table and
// writes nothing but the SegmentFare. It works on the ends' station facts and
// the lines' centre places: a renamed end is only marked (`renamed`); its
// name is made when shown.
#pragma once

#include "fare/segment_fare.hpp"
#include "route/route.hpp"
#include "route/rule_tables.hpp"
#include "route/stations.hpp"

namespace mizor {

// The name `end` of `ticket` is ticketed under: its zone's name once a zone
// rule renamed it ("山手線内", or the centre's city-zone name, made as the
// tables loaded), else its station's.
const std::string& ticketedName(const SegmentFare& ticket, const SegmentEnd& end);

// Both ends lie on `line`.
void applyZoneRulesOneLine(SegmentFare& ticket, const LineData& line, const RuleTables& rules);

// The start lies on line 1 and the end on line 2: the ticket passes the junction.
void applyZoneRulesTwoLines(SegmentFare& ticket, const Route& route, const StationQuery& query,
                            const RuleTables& rules);
// The same, with the journey's departure (on line 1) and arrival (on line 2)
// by station number: the ends whose reach from the junction decides whether
// the other line is searched for a centre.
void applyZoneRulesTwoLines(SegmentFare& ticket, const Route& route, int departure, int arrival,
                            const RuleTables& rules);

// The zone distance rule on the two ends' reference points as they stand:
// over 200.0 km the city-zone names, over 100.0 km with a Tokyo-zone end the
// inner-Yamanote names; the distance becomes the centre distance.
void applyZoneDistance(SegmentFare& ticket);

}  // namespace mizor
