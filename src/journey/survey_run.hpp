// A survey of a route: the route planned as `mizor survey` plans it (between
// two stations, or the whole route of one or two lines), every journey
// computed, and the names it is shown with. Shared by `mizor survey` and the
// server's survey picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "journey/data_set.hpp"
#include "journey/survey_report.hpp"
#include "split/route_pricing.hpp"
#include "split/stop_check.hpp"
#include "split/survey.hpp"

namespace mizor::journey {

// The route of a survey: from `from` to `to` as `mizor split` routes them
// (over the network without lines), or, with both empty, the whole route of
// one or two lines joined at their first junction or at the one via.
struct SurveyQuestion {
  std::string from;
  std::string to;
  std::vector<std::string> lines;
  std::vector<std::string> vias;
  CheapestOptions options;
  std::string era;  // UTF-8; empty: the built-in fares
};

struct SurveyRun {
  std::unique_ptr<RoutePricer> pricer;
  Survey survey;
  SurveyView view;  // points into `survey`: a run is not copied
};

// Throws JourneyError for what the route planning refuses and a 16-bit step
// that overflows; Stopped once `stopCheck` is requested.
std::unique_ptr<SurveyRun> runSurvey(DataSet& data, const SurveyQuestion& question, const SurveyProgress& progress = {},
                                     const StopCheck& stopCheck = {});

}  // namespace mizor::journey
