#include "web/api.hpp"

#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/output.hpp"
#include "cli/answer.hpp"
#include "cli/era_choice.hpp"
#include "cli/subcommand.hpp"
#include "cli/json.hpp"
#include "cli/shown_text.hpp"
#include "cli/survey_run.hpp"
#include "cli/svg.hpp"
#include "web/eras.hpp"

namespace mizor::web {

namespace {

using Json = nlohmann::ordered_json;

std::string jsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

Reply jsonReply(std::string body) { return Reply{200, JsonType, std::move(body)}; }

// Runs `answer`, turning the errors of a request into status 400.
template <class Answer>
Reply answering(Answer&& answer) {
  try {
    return answer();
  } catch (const BadRequest& error) {
    return errorReply(400, error.what());
  } catch (const cli::JourneyError& error) {
    return errorReply(400, error.what());
  } catch (const cli::UsageError& error) {  // era and date disagree
    return errorReply(400, error.what());
  }
}

}  // namespace

std::string errorJson(const std::string& message) { return jsonText(Json{{"error", cli::messageText(message)}}); }

Reply errorReply(int status, const std::string& message) { return Reply{status, JsonType, errorJson(message)}; }

Api::Api(DataPool& pool, const StationCatalogue& catalogue)
    : pool_(pool), catalogue_(catalogue), today_(cli::fixedToday()), linesJson_(jsonText(catalogue.lines())),
      stationsJson_(jsonText(catalogue.stations())) {}

Reply Api::split(const Params& params) {
  return answering([&] {
    JourneyQuery query = journeyQuery(params);
    DataPool::Lease data = pool_.borrow();
    query.request.era = cli::chooseEra(data->directory(), query.era, query.date, cli::todayInJapan(today_));
    return jsonReply(cli::journeyJson(cli::answerJourney(*data, query.request, query.options)));
  });
}

Reply Api::stations(const Params& params) {
  return answering([&] {
    const std::string line = stationsLine(params);
    if (line.empty()) return jsonReply(stationsJson_);
    if (const std::vector<std::string>* stations = catalogue_.stationsOf(line)) return jsonReply(jsonText(*stations));
    // Not in the catalogue: the data set tells why, as for a journey on that line.
    DataPool::Lease data = pool_.borrow();
    data->line(line);
    StationCatalogue one(*data, {line});
    return jsonReply(jsonText(one.stations()));
  });
}

Reply Api::lines(const Params& params) {
  return answering([&] {
    checkNoParams(params);
    return jsonReply(linesJson_);
  });
}

Reply Api::eras(const Params& params) {
  return answering([&] {
    checkNoParams(params);
    DataPool::Lease data = pool_.borrow();
    return jsonReply(jsonText(eraNames(*data)));
  });
}

Reply Api::survey(const Params& params) {
  return answering([&] {
    RouteQuery query = routeQuery(params);
    DataPool::Lease data = pool_.borrow();
    const std::string era = cli::chooseEra(data->directory(), query.era, query.date, cli::todayInJapan(today_));
    std::unique_ptr<cli::SurveyRun> run =
        cli::runSurvey(*data, {query.from, query.to, query.lines, query.vias, query.options, era});
    std::ostringstream svg;
    {
      cli::Output out(svg);
      cli::writeSurveyHeatMap(run->view, cli::summarise(run->survey), out);
      out.finish();
    }
    return Reply{200, SvgType, svg.str()};
  });
}

}  // namespace mizor::web
