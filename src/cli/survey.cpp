// `mizor survey -l LINE [-l LINE] [--via STATION]`: every journey along a
// route, where splitting pays. Standard output holds the summary and the
// journeys with the largest saving (or, with --csv -, the CSV alone);
// --csv FILE and --svg FILE write every journey as CSV and as a heat map.
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "cli/journey.hpp"
#include "cli/output.hpp"
#include "cli/output_paths.hpp"
#include "cli/progress_bar.hpp"
#include "cli/subcommand.hpp"
#include "cli/survey_report.hpp"
#include "cli/route_plan.hpp"
#include "cli/svg.hpp"
#include "text/run_time_error.hpp"

namespace mizor::cli {

namespace {

constexpr const char* StandardOutput = "-";

struct SurveyArguments : RouteArguments {
  std::string csv;
  std::string svg;
  int top = 10;
  CLI::Option* csvOption = nullptr;
  CLI::Option* svgOption = nullptr;
};

void checkUsage(const SurveyArguments& arguments) {
  arguments.checkLines();
  if (arguments.svgOption->count() > 0 && arguments.svg == StandardOutput &&
      arguments.csvOption->count() > 0 && arguments.csv == StandardOutput) {
    throw UsageError("標準出力 (-) に書けるのは --csv か --svg のどちらか 1 つです");
  }
}

// The survey with its names: the route planned, every journey computed, a
// progress bar on a terminal meanwhile.
struct SurveyRun {
  Route route;
  Survey survey;
  SurveyView view;
};

std::unique_ptr<SurveyRun> runSurvey(DataSet& data, const SurveyArguments& arguments, const Streams& io) {
  auto run = std::make_unique<SurveyRun>();
  run->route = plannedRoute(data, arguments.lines, arguments.via);
  const CheapestOptions options = arguments.cheapestOptions();
  {
    ProgressBar bar(io.err, "mizor: 調査中", &io.err == &std::cerr && standardErrorIsTerminal());
    try {
      run->survey = surveyRoute(run->route, data.rules(), {options, {}},
                                [&bar](int done, int total) { bar.show(done, total); });
    } catch (const RunTimeError& error) {
      throw JourneyError("計算できません: " + data.toUtf8(error.message()));
    }
  }
  SurveyView& view = run->view;
  view.survey = &run->survey;
  view.options = options;
  for (const Stop& stop : run->survey.stops) {
    view.stations.push_back(data.toUtf8(run->route.line(stop.line).station(stop.station).name));
  }
  view.lines.push_back(data.toUtf8(run->route.line1.lineName));
  if (run->route.line2.stationCount() > 0) {
    view.lines.push_back(data.toUtf8(run->route.line2.lineName));
    view.junction = data.toUtf8(run->route.line1.station(run->route.junction1).name);
  }
  return run;
}

// The output of --csv or --svg: standard output for "-", else the file.
std::unique_ptr<Output> openOutput(const std::string& path, const Streams& io) {
  return path == StandardOutput ? std::make_unique<Output>(io.out) : std::make_unique<Output>(path);
}

// Refuses outputs onto a data file of `directory` or onto each other.
void checkOutputs(const SurveyArguments& arguments, const std::string& directory) {
  std::vector<OutputFile> files;
  if (arguments.csvOption->count() > 0 && arguments.csv != StandardOutput) files.push_back({"--csv", arguments.csv});
  if (arguments.svgOption->count() > 0 && arguments.svg != StandardOutput) files.push_back({"--svg", arguments.svg});
  if (std::optional<std::string> refusal = refusedOutput(directory, files)) throw UsageError(*refusal);
}

int runSurveyCommand(const SurveyArguments& arguments, const std::string& directory, const Streams& io) {
  checkUsage(arguments);
  try {
    DataSet data(directory);
    checkOutputs(arguments, directory);
    std::unique_ptr<SurveyRun> run = runSurvey(data, arguments, io);
    const SurveySummary summary = summarise(run->survey);
    const bool csv = arguments.csvOption->count() > 0;
    const bool svg = arguments.svgOption->count() > 0;
    if (csv) {
      std::unique_ptr<Output> out = openOutput(arguments.csv, io);
      writeSurveyCsv(run->view, *out);
      out->finish();
    }
    if (svg) {
      std::unique_ptr<Output> out = openOutput(arguments.svg, io);
      writeSurveyHeatMap(run->view, summary, *out);
      out->finish();
    }
    const bool outputTaken = (csv && arguments.csv == StandardOutput) || (svg && arguments.svg == StandardOutput);
    if (!outputTaken) io.out << surveyText(run->view, summary, arguments.top);
    return ExitSuccess;
  } catch (const JourneyError& error) {
    return reportJourneyError(io, error.message());
  }
}

}  // namespace

Subcommand addSurveyCommand(CLI::App& program, const GlobalOptions& global) {
  auto arguments = std::make_shared<SurveyArguments>();
  SurveyArguments& a = *arguments;
  CLI::App* survey = program.add_subcommand("survey", "線に沿ったすべての区間で、分割で安くなるかを調べます");
  survey->add_option("-l,--line", a.lines, "線名（1 回: その線。2 回: 線名1 から接続駅を経て線名2 へ）")
      ->type_name("LINE")
      ->allow_extra_args(false);
  a.viaOption = survey->add_option("--via", a.via, "接続駅（既定: 最初に見つかる接続駅）")->type_name("STATION");
  survey->add_option("-k,--max-tickets", a.maxTickets, "乗車券は N 枚まで（既定: 制限なし）")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  CLI::Option* child = survey->add_flag("--child", a.child, "小児運賃（半額、10 円未満切り捨て）");
  CLI::Option* student =
      survey->add_flag("--student", a.student, "学割（営業キロ 100 km を超える乗車券を 2 割引、10 円未満切り捨て）");
  child->excludes(student);
  a.csvOption = survey->add_option("--csv", a.csv, "すべての区間を CSV で書きます（- は標準出力）")->type_name("FILE");
  a.svgOption = survey->add_option("--svg", a.svg, "節約率の図を SVG で書きます（- は標準出力）")->type_name("FILE");
  survey->add_option("--top", a.top, "節約の大きい区間を N 件表示します（既定: 10）")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  a.dataOption = survey->add_option("-d,--data", a.data, "データのディレクトリ")->type_name("DIR");
  return {survey, [arguments, &global](const Streams& io) {
            return runSurveyCommand(*arguments, arguments->dataDirectory(global), io);
          }};
}

}  // namespace mizor::cli
