/*
 * Answers API requests: each handler hands a lambda to answering, which parses the query string,
 * runs the lambda on the parameters and turns request errors into JSON error replies. Replies that
 * need the engine borrow a DataSet from the pool and hold it until the lambda returns. The line,
 * era and full station lists are serialised in the constructor and sent from those strings
 * afterwards.
 */
#include "web/api.hpp"

#include <nlohmann/json.hpp>

#include <sstream>

#include "journey/answer.hpp"
#include "journey/era_choice.hpp"
#include "journey/json.hpp"
#include "journey/network_picture.hpp"
#include "journey/output.hpp"
#include "journey/shown_text.hpp"
#include "journey/station_survey.hpp"
#include "journey/survey_run.hpp"
#include "journey/svg.hpp"
#include "journey/text_report.hpp"
#include "journey/ticket_note.hpp"
#include "web/eras.hpp"

namespace mizor::web {

namespace {

using Json = nlohmann::ordered_json;

std::string jsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

Reply jsonReply(std::string body) { return Reply{200, JsonType, std::move(body)}; }

// Runs `answer` on the parameters of `query`, turning the errors of a
// request into status 400, and a question over the work budget into 422.
template <class Answer>
Reply answering(std::string_view query, Answer&& answer) {
  // Parsing stands inside the try, so a BadRequest thrown there gets its 400 like one thrown by
  // the handler. Exceptions of types not listed below pass on to the caller.
  try {
    return answer(parseQuery(query));
  } catch (const BadRequest& error) {
    return errorReply(400, error.what());
  } catch (const journey::OverBudget& error) {
    return errorReply(422, error.message());
  } catch (const journey::JourneyError& error) {
    // "suggestions" is present only when there are some, so a client must treat the key as
    // optional.
    if (error.suggestions().empty()) return errorReply(400, error.message());
    // This body does not go through errorJson, so the message has to pass messageText here.
    Json body{{"error", journey::messageText(error.message())}, {"suggestions", error.suggestions()}};
    return Reply{400, JsonType, jsonText(body)};
  } catch (const journey::UsageError& error) {  // era and date disagree
    return errorReply(400, error.what());
  }
}

// The stations each with its reading ("" when the index has none).
Json withReadings(const std::vector<std::string>& stations, const StationCatalogue& catalogue) {
  // Starts as an array because a default Json is null: an empty station list must give [] and not
  // null.
  Json list = Json::array();
  for (const std::string& station : stations) {
    list.push_back({{"name", station}, {"reading", catalogue.readingOf(station)}});
  }
  return list;
}

}  // namespace

std::string errorJson(const std::string& message) { return jsonText(Json{{"error", journey::messageText(message)}}); }

Reply errorReply(int status, const std::string& message) { return Reply{status, JsonType, errorJson(message)}; }

// The pool and the catalogue are kept by reference and must outlive the Api. The pool needs a free
// DataSet here, or borrow waits; the lease is a temporary, given back as soon as the eras are
// serialised.
Api::Api(DataPool& pool, const StationCatalogue& catalogue)
    : pool_(pool),
      catalogue_(catalogue),
      today_(journey::fixedToday()),
      linesJson_(jsonText(catalogue.lines())),
      stationsJson_(jsonText(catalogue.stations())),
      readingsJson_(jsonText(withReadings(catalogue.stations(), catalogue))),
      erasJson_(jsonText(offeredEras(*pool.borrow()))) {}

Reply Api::split(std::string_view query, const StopCheck& stop) {
  return answering(query, [&](const Params& params) {
    // Parsed before borrowing, so a query refused here never waits for a DataSet. The copy is not
    // const because the chosen era is written into its request below.
    JourneyQuery journey = journeyQuery(params);
    DataPool::Lease data = pool_.borrow();
    journey.request.era =
        journey::chooseEra(data->directory(), journey.era, journey.date, journey::todayInJapan(today_));
    return jsonReply(journey::journeyJson(journey::answerJourney(*data, journey.request, journey.options, stop)));
  });
}

Reply Api::stations(std::string_view query, const StopCheck&) {
  return answering(query, [&](const Params& params) {
    const StationsQuery asked = stationsQuery(params);
    // Without a line the answer is one of the two strings made at start-up, and no DataSet is
    // borrowed.
    if (asked.line.empty()) return jsonReply(asked.readings ? readingsJson_ : stationsJson_);
    auto listed = [&](const std::vector<std::string>& stations) {
      return jsonReply(asked.readings ? jsonText(withReadings(stations, catalogue_)) : jsonText(stations));
    };
    if (const std::vector<std::string>* stations = catalogue_.stationsOf(asked.line)) return listed(*stations);
    // Not in the catalogue: the data set tells why, as for a journey on that line.
    DataPool::Lease data = pool_.borrow();
    // A JourneyError from this call leaves the lambda and becomes the 400. If the line does load,
    // a catalogue of that single line supplies the names.
    data->line(asked.line);
    StationCatalogue one(*data, {asked.line});
    return listed(one.stations());
  });
}

Reply Api::lines(std::string_view query, const StopCheck&) {
  return answering(query, [&](const Params& params) {
    checkNoParams(params);
    return jsonReply(linesJson_);
  });
}

Reply Api::eras(std::string_view query, const StopCheck&) {
  return answering(query, [&](const Params& params) {
    checkNoParams(params);
    return jsonReply(erasJson_);
  });
}

Reply Api::labels(std::string_view query, const StopCheck&) {
  return answering(query, [&](const Params& params) {
    checkNoParams(params);
    // An ordered_json keeps insertion order, so the rules appear in the order of RuleCodes.
    Json rules = Json::object();
    for (const char* rule : journey::RuleCodes) rules[rule] = journey::ruleLabel(rule);
    Json discounts = Json::object();
    for (Discount discount : {Discount::Child, Discount::Student}) {
      discounts[journey::discountName(discount)] = journey::discountLabel(discount);
    }
    Json note{{"title", journey::SplitTicketNoteTitle}, {"lines", journey::SplitTicketNote}};
    return jsonReply(jsonText(Json{{"rules", rules}, {"discounts", discounts}, {"split_ticket_note", note}}));
  });
}

Reply Api::survey(std::string_view query, const StopCheck& stop) {
  return answering(query, [&](const Params& params) {
    RouteQuery route = routeQuery(params);
    DataPool::Lease data = pool_.borrow();
    const std::string era = journey::chooseEra(data->directory(), route.era, route.date, journey::todayInJapan(today_));
    std::unique_ptr<journey::SurveyRun> run =
        journey::runSurvey(*data, {route.from, route.to, route.lines, route.vias, route.options, era}, {}, stop);
    // The inner scope finishes and destroys the Output before the stream is read for the body.
    std::ostringstream svg;
    {
      journey::Output out(svg);
      journey::writeSurveyHeatMap(run->view, journey::summarise(run->survey), out);
      out.finish();
    }
    return Reply{200, SvgType, svg.str()};
  });
}

// Defined in this source file, which works because its only two instantiations are below. `write`
// runs while the DataSet is still lent and inside answering, so its errors are mapped to replies
// too.
template <class Write>
Reply Api::surveyFrom(std::string_view query, const StopCheck& stop, const char* type, Write&& write) {
  return answering(query, [&](const Params& params) {
    StationQuery station = stationQuery(params);
    DataPool::Lease data = pool_.borrow();
    const std::string era =
        journey::chooseEra(data->directory(), station.era, station.date, journey::todayInJapan(today_));
    const journey::StationSurveySetting setting = journey::stationSurveySetting(*data, station.options, era);
    const StationSurvey survey =
        journey::surveyStation(*data, journey::departureId(*data, station.from), setting, era, stop);
    return Reply{200, type, write(*data, survey, setting)};
  });
}

Reply Api::surveyFromSvg(std::string_view query, const StopCheck& stop) {
  return surveyFrom(
      query, stop, SvgType,
      [](journey::DataSet& data, const StationSurvey& survey, const journey::StationSurveySetting& setting) {
        std::ostringstream svg;
        journey::Output out(svg);
        // The network and its layout come from the same lent DataSet the survey ran on.
        journey::writeNetworkPicture(data.network(), journey::networkLayout(data), survey, setting, out);
        out.finish();
        return svg.str();
      });
}

Reply Api::surveyFromJson(std::string_view query, const StopCheck& stop) {
  // The DataSet goes unnamed because the JSON needs only the survey and its setting.
  return surveyFrom(query, stop, JsonType,
                    [](journey::DataSet&, const StationSurvey& survey, const journey::StationSurveySetting& setting) {
                      return journey::stationSurveyJson(survey, setting);
                    });
}

}  // namespace mizor::web
