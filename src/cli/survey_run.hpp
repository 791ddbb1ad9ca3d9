// A survey of a route asked by its line names: the route planned as
// `mizor survey` plans it, every journey computed, and the names it is shown
// with. Shared by `mizor survey` and the server's survey picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/data_set.hpp"
#include "cli/survey_report.hpp"
#include "route/route.hpp"
#include "split/survey.hpp"

namespace mizor::cli {

struct SurveyRun {
  Route route;
  Survey survey;
  SurveyView view;  // points into `survey`: a run is not copied
};

// One or two lines (the caller checks the count), joined at their first
// junction or at `via`. Throws JourneyError for what plannedRoute refuses
// and a 16-bit step that overflows.
std::unique_ptr<SurveyRun> runSurvey(DataSet& data, const std::vector<std::string>& lines, const std::string& via,
                                     const CheapestOptions& options, const SurveyProgress& progress = {});

}  // namespace mizor::cli
