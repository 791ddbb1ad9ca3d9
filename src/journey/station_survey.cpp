/*
 * Runs the fare survey from one station and renders it as CSV, JSON or a text table. The setting
 * is built first from the data set and holds the display names, which the later steps look up by
 * name id or by line address. A typed name becomes a departure id, the id a survey, and the
 * writers then list its journeys through one shared ordering by saving. The era given to the
 * survey must be the one the setting was built with, since the fares come from the first and the
 * printed era from the second.
 */
#include "journey/station_survey.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "journey/csv.hpp"
#include "journey/era_text.hpp"
#include "journey/journey.hpp"
#include "journey/route_messages.hpp"
#include "journey/shown_text.hpp"
#include "journey/station_names.hpp"
#include "journey/survey_report.hpp"
#include "journey/text_table.hpp"
#include "route/route_tree.hpp"
#include "text/run_time_error.hpp"

namespace mizor::journey {

// Names are pushed in the network's order, so a name id indexes both vectors. The CSV fields are
// made here once because a station's name can recur over many rows.
StationSurveySetting stationSurveySetting(DataSet& data, const CheapestOptions& options, const std::string& era) {
  StationSurveySetting setting;
  const Network& network = data.network();
  for (const std::string& name : network.stationNames()) {
    setting.names.push_back(data.toUtf8(name));
    setting.csvNames.push_back(csvField(messageText(setting.names.back())));
  }
  for (const SharedLine& line : network.lines()) setting.lineNames[line.get()] = data.toUtf8(line->lineName);
  // The lines charged by fixed sections are entered too because a route's legs may name them;
  // routeLines looks names up with at(), which throws for a line not entered.
  for (const FixedSection& section : data.fixedSections()) {
    for (const SharedLine& line : section.charged) setting.lineNames[line.get()] = data.toUtf8(line->lineName);
  }
  setting.options = options;
  setting.era = data.era(era).tariff.info();
  return setting;
}

// The typed name is tried as it stands, and only when the network lacks it does the station index
// get its turn, with no lines given, so that an ambiguous name is refused. If that fails too, the
// error carries the suggestions both in its text and as a list.
int departureId(DataSet& data, const std::string& typed) {
  const Network& network = data.network();
  std::string name = data.toSjis(typed, "駅名");
  if (network.nameId(name) < 0) name = data.toSjis(data.stationNames().resolve(typed, {}), "駅名");
  int id = network.nameId(name);
  if (id >= 0) return id;
  RouteRefusal refusal;
  refusal.code = RouteRefusalCode::StationUnknown;
  refusal.station = name;
  std::vector<std::string> suggested = data.stationNames().suggestions(typed);
  std::string message = routeRefusalMessage(data, refusal);
  if (!suggested.empty()) message += "（" + suggestionText(suggested) + "）";
  throw JourneyError(message, std::move(suggested));
}

// `departure` must be a valid name id, as it indexes `setting.names` in the error text. A
// RunTimeError from the pass over the tree is turned into a JourneyError here; other exceptions go
// through unchanged.
StationSurvey surveyStation(DataSet& data, int departure, const StationSurveySetting& setting, const std::string& era,
                            const StopCheck& stop) {
  const EraTables& tables = data.era(era);
  RouteTree tree(data.network(), departure);
  StationSurvey survey;
  try {
    survey = surveyFromStation(tree, data.fixedSections(), tables.rules, tables.tariff, setting.options, stop);
  } catch (const RunTimeError& error) {
    throw JourneyError("計算できません: " + data.toUtf8(error.message()));
  }
  if (survey.journeys.empty()) {
    throw JourneyError("駅 " + setting.names[static_cast<std::size_t>(departure)] +
                       " からはどの駅にも経路がありません");
  }
  return survey;
}

// The pointers returned lead into `survey.journeys`, so the survey must outlive them and stay
// unchanged.
std::vector<const StationJourney*> bySaving(const StationSurvey& survey, const StationSurveySetting& setting) {
  std::vector<const StationJourney*> order;
  for (const StationJourney& journey : survey.journeys) order.push_back(&journey);
  // Unpriced journeys count as -1, which puts them after priced ones that save 0.
  auto saving = [](const StationJourney* j) { return j->priced ? j->saving() : -1; };
  std::stable_sort(order.begin(), order.end(), [&](const StationJourney* a, const StationJourney* b) {
    if (saving(a) != saving(b)) return saving(a) > saving(b);
    return setting.names[static_cast<std::size_t>(a->arrival)] < setting.names[static_cast<std::size_t>(b->arrival)];
  });
  return order;
}

std::string routeLines(const StationJourney& journey, const StationSurveySetting& setting) {
  std::string lines;
  for (const Leg& leg : journey.route.legs) {
    if (!lines.empty()) lines += "+";
    lines += setting.lineNames.at(leg.line.get());
  }
  return lines;
}

namespace {

// The split stations are name ids here and so index `setting.names`.
std::string splitList(const StationSurvey& survey, const StationJourney& journey, const StationSurveySetting& setting) {
  std::string list;
  for (int name : survey.splits(journey)) {
    if (!list.empty()) list += SplitSeparator;
    list += setting.names[static_cast<std::size_t>(name)];
  }
  return list;
}

}  // namespace

// The columns must stay in step with the order in which appendStationCsvRows writes them.
std::string stationCsvHeader(bool withDeparture) {
  return std::string(withDeparture ? "departure," : "") +
         "arrival,km,lines,through,cheapest,saving,tickets,splits,provenance,era\n";
}

void appendStationCsvRows(std::string& out, const StationSurvey& survey, const StationSurveySetting& setting,
                          bool withDeparture) {
  const std::string era = csvField(messageText(setting.era.name));
  for (const StationJourney* j : bySaving(survey, setting)) {
    if (withDeparture) out += setting.csvNames[static_cast<std::size_t>(survey.departure)] + ",";
    out += setting.csvNames[static_cast<std::size_t>(j->arrival)];
    out += ",";
    appendKm(out, j->km10);
    out += "," + csvField(messageText(routeLines(*j, setting))) + ",";
    if (j->priced) {
      appendNumber(out, j->through);
      out += ",";
      appendNumber(out, j->cheapest);
      out += ",";
      appendNumber(out, j->saving());
      out += ",";
      appendNumber(out, j->tickets);
      out += "," + csvField(messageText(splitList(survey, *j, setting))) + "," + provenanceName(j->provenance);
    } else {
      // Five commas part the six empty fields from through to provenance; the commas on either
      // side come from the statements around this branch.
      out += ",,,,,";
    }
    out += "," + era + "\n";
  }
}

// The ordered JSON type keeps keys as inserted, so the records follow the CSV's column order.
std::string stationSurveyJson(const StationSurvey& survey, const StationSurveySetting& setting) {
  using Json = nlohmann::ordered_json;
  Json journeys = Json::array();
  int saving = 0;
  for (const StationJourney* j : bySaving(survey, setting)) {
    Json lines = Json::array();
    for (const Leg& leg : j->route.legs) lines.push_back(setting.lineNames.at(leg.line.get()));
    // Tenths of a kilometre become a fractional number here: 68 gives 6.8.
    Json record{
        {"arrival", setting.names[static_cast<std::size_t>(j->arrival)]}, {"km", j->km10 / 10.0}, {"lines", lines}};
    if (j->priced) {
      Json splits = Json::array();
      for (int name : survey.splits(*j)) splits.push_back(setting.names[static_cast<std::size_t>(name)]);
      record.update(Json{{"through", j->through},
                         {"cheapest", j->cheapest},
                         {"saving", j->saving()},
                         {"tickets", j->tickets},
                         {"splits", splits},
                         {"provenance", provenanceName(j->provenance)}});
    } else {
      // Nulls keep the same keys in every record, priced or not.
      record.update(Json{{"through", nullptr},
                         {"cheapest", nullptr},
                         {"saving", nullptr},
                         {"tickets", nullptr},
                         {"splits", nullptr},
                         {"provenance", nullptr}});
    }
    record.update(Json{{"era", setting.era.name}});
    saving += j->saves() ? 1 : 0;
    journeys.push_back(std::move(record));
  }
  Json result{{"from", setting.names[static_cast<std::size_t>(survey.departure)]},
              {"discount", discountName(setting.options.discount)},
              {"max_tickets", setting.options.maxTickets},
              {"era", setting.era.name},
              {"journeys_saving", saving},
              {"journeys", std::move(journeys)}};
  // The -1 writes the object on one line, and the replace handler puts U+FFFD for invalid UTF-8
  // where the default would throw.
  return result.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// With `top` 0, or when nothing saves, the summary stands alone without a table.
std::string stationSurveyText(const StationSurvey& survey, const StationSurveySetting& setting, int top) {
  std::vector<const StationJourney*> order = bySaving(survey, setting);
  int saving = 0;
  for (const StationJourney* j : order) saving += j->saves() ? 1 : 0;
  const std::string& from = setting.names[static_cast<std::size_t>(survey.departure)];
  std::string text = from + " からの全区間: " + std::to_string(order.size()) + " 区間、分割で安くなるのは " +
                     std::to_string(saving) + " 区間\n";
  text += eraTitle(setting.era) + "\n条件: " + conditionsTitle(setting.options) + "\n";
  if (saving == 0 || top == 0) return text;
  TextTable table({Align::Right, Align::Left, Align::Right, Align::Right, Align::Right, Align::Right, Align::Right,
                   Align::Right, Align::Left});
  table.add({"順位", "着駅", "キロ", "通し", "最安", "節約", "節約率", "枚数", "分割駅"});
  int rank = 0;
  for (const StationJourney* j : order) {
    // The order runs down by saving, so the first journey that does not save ends the table.
    // `rank` still counts the rows already added, so a `top` of 3 stops before the fourth.
    if (rank == top || !j->saves()) break;
    std::string km, percent;
    appendKm(km, j->km10);
    appendPercent(percent, j->savingPercent());
    table.add({std::to_string(++rank), setting.names[static_cast<std::size_t>(j->arrival)], km,
               std::to_string(j->through) + " 円", std::to_string(j->cheapest) + " 円",
               std::to_string(j->saving()) + " 円", percent + " %", std::to_string(j->tickets),
               splitList(survey, *j, setting)});
  }
  return text + "\n" + table.lines();
}

}  // namespace mizor::journey
