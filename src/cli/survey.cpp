// `mizor survey -l LINE [-l LINE] [--via STATION]`: every journey along a
// route, where splitting pays. Standard output holds the summary and the
// journeys with the largest saving (or, with --csv -, the CSV alone);
// --csv FILE and --svg FILE write every journey as CSV and as a heat map.
#include <fstream>
#include <iostream>
#include <memory>

#include "cli/journey.hpp"
#include "cli/progress_bar.hpp"
#include "cli/subcommand.hpp"
#include "cli/survey_report.hpp"
#include "cli/survey_run.hpp"
#include "cli/svg.hpp"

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

std::unique_ptr<SurveyRun> runSurveyShowingProgress(DataSet& data, const SurveyArguments& arguments,
                                                    const Streams& io) {
  ProgressBar bar(io.err, "mizor: 調査中", &io.err == &std::cerr && standardErrorIsTerminal());
  return runSurvey(data, arguments.lines, arguments.via, arguments.cheapestOptions(),
                   [&bar](int done, int total) { bar.show(done, total); });
}

// Writes `text` to `path` ("-": standard output); a file that cannot be
// written is a journey error (exit status 1).
void writeOutput(const std::string& path, const std::string& text, const Streams& io) {
  if (path == StandardOutput) {
    io.out << text;
    return;
  }
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) throw JourneyError("ファイル " + path + " に書けません");
}

int runSurveyCommand(const SurveyArguments& arguments, const std::string& directory, const Streams& io) {
  checkUsage(arguments);
  try {
    DataSet data(directory);
    std::unique_ptr<SurveyRun> run = runSurveyShowingProgress(data, arguments, io);
    const SurveySummary summary = summarise(run->survey);
    const bool csv = arguments.csvOption->count() > 0;
    const bool svg = arguments.svgOption->count() > 0;
    if (csv) writeOutput(arguments.csv, surveyCsv(run->view), io);
    if (svg) writeOutput(arguments.svg, surveyHeatMap(run->view, summary), io);
    const bool outputTaken = (csv && arguments.csv == StandardOutput) || (svg && arguments.svg == StandardOutput);
    if (!outputTaken) io.out << surveyText(run->view, summary, arguments.top);
    return ExitSuccess;
  } catch (const JourneyError& error) {
    return reportJourneyError(io, error.what());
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
