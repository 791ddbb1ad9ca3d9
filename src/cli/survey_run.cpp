/*
 * Plans a route, surveys it and converts its names to UTF-8, in that order because each step reads
 * the one before.
 */
#include "cli/survey_run.hpp"

#include "cli/route_plan.hpp"
#include "text/run_time_error.hpp"

namespace mizor::cli {

std::unique_ptr<SurveyRun> runSurvey(DataSet& data, const std::vector<std::string>& lines, const std::string& via,
                                     const CheapestOptions& options, const SurveyProgress& progress) {
  // Made on the heap so that view.survey stays valid when the pointer is handed on.
  auto run = std::make_unique<SurveyRun>();
  run->route = plannedRoute(data, lines, via);
  try {
    run->survey = surveyRoute(run->route, data.rules(), {options, {}}, progress);
  } catch (const RunTimeError& error) {
    throw JourneyError("計算できません: " + data.toUtf8(error.message()));
  }
  SurveyView& view = run->view;
  view.survey = &run->survey;
  view.options = options;
  // One name for each stop, in the same order: the report looks stations up by stop number.
  for (const Stop& stop : run->survey.stops) {
    view.stations.push_back(data.toUtf8(run->route.line(stop.line).station(stop.station).name));
  }
  view.lines.push_back(data.toUtf8(run->route.line1.lineName));
  // A route of one line has an empty line2; the junction then stays unset.
  if (run->route.line2.stationCount() > 0) {
    view.lines.push_back(data.toUtf8(run->route.line2.lineName));
    view.junction = data.toUtf8(run->route.line1.station(run->route.junction1).name);
  }
  return run;
}

}  // namespace mizor::cli
