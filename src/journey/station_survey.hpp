// `mizor survey --from STATION` without --to, and `--network`: every journey
// from one station (or from every station) over the routes `mizor split`
// takes, computed by one pass down the tree of routes (split/survey_tree.hpp),
// and what is written of it: the journeys sorted by saving (the largest
// first, then by the arrival's name) as CSV, JSON and a text table of the
// top ones; names in UTF-8.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "fare/tariff.hpp"
#include "journey/data_set.hpp"
#include "split/stop_check.hpp"
#include "split/survey_tree.hpp"

namespace mizor::journey {

// What every survey from a station of one data set shares: the network's
// names as shown and as CSV fields, the era and the options.
struct StationSurveySetting {
  std::vector<std::string> names;                              // by name id, UTF-8
  std::vector<std::string> csvNames;                           // the same as CSV fields
  std::unordered_map<const LineData*, std::string> lineNames;  // every line a route may take, UTF-8
  CheapestOptions options;
  EraInfo era;
};

StationSurveySetting stationSurveySetting(DataSet& data, const CheapestOptions& options, const std::string& era);

// The name id of a station typed (UTF-8) as a journey's departure, found as
// `mizor split` finds it; JourneyError when the network has no such station.
int departureId(DataSet& data, const std::string& typed);

// Every journey from `departure`. Throws JourneyError when no route leaves
// it, and for a 16-bit step that overflows; Stopped once `stop` is requested.
StationSurvey surveyStation(DataSet& data, int departure, const StationSurveySetting& setting, const std::string& era,
                            const StopCheck& stop = {});

// The journeys in the order every output lists them.
std::vector<const StationJourney*> bySaving(const StationSurvey& survey, const StationSurveySetting& setting);

// The lines of a journey's route, "横浜+東海道" (as a batch names them).
std::string routeLines(const StationJourney& journey, const StationSurveySetting& setting);

// The CSV header and rows: arrival,km,lines,through,cheapest,saving,tickets,
// splits,provenance,era (with `departure` first, that column before them).
// A journey beyond the fare tables has its distance and lines, no figure.
std::string stationCsvHeader(bool withDeparture);
void appendStationCsvRows(std::string& out, const StationSurvey& survey, const StationSurveySetting& setting,
                          bool withDeparture);

// The survey as one JSON object: the departure, the era, the options, how
// many journeys save, and every journey as a record of the CSV's columns.
std::string stationSurveyJson(const StationSurvey& survey, const StationSurveySetting& setting);

// The summary and the `top` journeys with the largest saving.
std::string stationSurveyText(const StationSurvey& survey, const StationSurveySetting& setting, int top);

}  // namespace mizor::journey
