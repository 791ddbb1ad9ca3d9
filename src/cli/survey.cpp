// `mizor survey -l LINE [-l LINE] [--via STATION]`: every journey along a
// route, where splitting pays. Standard output holds the summary and the
// journeys with the largest saving (or, with --csv -, the CSV alone);
// --csv FILE and --svg FILE write every journey as CSV and as a heat map.
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "cli/journey_names.hpp"
#include "cli/progress_bar.hpp"
#include "cli/subcommand.hpp"
#include "cli/survey_from.hpp"
#include "cli/usage.hpp"
#include "journey/csv.hpp"
#include "journey/journey.hpp"
#include "journey/output.hpp"
#include "journey/output_paths.hpp"
#include "journey/survey_report.hpp"
#include "journey/survey_run.hpp"
#include "journey/svg.hpp"
#include "text/run_time_error.hpp"

namespace mizor::cli {

namespace {

// As the value of --csv or --svg this selects standard output; it is compared before a path is
// treated as a file.
constexpr const char* StandardOutput = "-";

// The parsed values of one `survey` call. The option pointers are set by addSurveyCommand and tell
// a value that was typed from a default, as with --top.
struct SurveyArguments : RouteArguments {
  std::string from;
  std::string to;
  std::string csv;
  std::string svg;
  int top = 10;
  bool byteOrderMark = false;
  bool network = false;
  bool json = false;
  int threads = 0;
  CLI::Option* csvOption = nullptr;
  CLI::Option* svgOption = nullptr;
  CLI::Option* topOption = nullptr;
};

// Every journey from one station: --from without --to, lines or vias.
bool fromOneStation(const SurveyArguments& arguments) {
  // With -l or --via added, --from alone no longer counts as a station survey: checkUsage then
  // takes it as a route between stations and asks for --to.
  return !arguments.from.empty() && arguments.to.empty() && arguments.lines.empty() && arguments.vias.empty();
}

// Settles which options go with the two surveys beyond a single route. --network excludes
// everything that names a route and needs --csv, its only output; --json is left to the survey
// from one station.
void checkNetworkUsage(const SurveyArguments& arguments) {
  if (arguments.network) {
    if (!arguments.from.empty() || !arguments.to.empty() || !arguments.lines.empty() || !arguments.vias.empty()) {
      throw UsageError("--network は --from、--to、-l、--via と一緒には使えません");
    }
    if (arguments.csvOption->count() == 0) throw UsageError("--network には --csv FILE を指定してください");
    if (arguments.svgOption->count() > 0 || arguments.json) throw UsageError("--network で書けるのは --csv だけです");
  } else if (arguments.json && !fromOneStation(arguments)) {
    throw UsageError("--json は --from だけの調査（--to なし）で使えます");
  }
}

// Carries the options over for the network and station surveys. The csv and svg fields are
// assigned only when their options were given, so otherwise they keep the request's own defaults.
NetworkSurveyRequest networkRequest(const SurveyArguments& arguments, const std::string& era) {
  NetworkSurveyRequest request;
  request.from = arguments.from;
  request.options = arguments.cheapestOptions();
  request.era = era;
  if (arguments.csvOption->count() > 0) request.csv = arguments.csv;
  if (arguments.svgOption->count() > 0) request.svg = arguments.svg;
  request.json = arguments.json;
  request.byteOrderMark = arguments.byteOrderMark;
  // `top` starts at 10, the default of the route survey, so the count is what tells a typed --top
  // 10 from none: the first gives 10, the second 20.
  request.top = arguments.topOption->count() > 0 ? arguments.top : 20;
  request.threads = arguments.threads;
  return request;
}

// The route between --from and --to (any lines, any vias), or the whole
// route of -l with one or two lines.
bool betweenStations(const SurveyArguments& arguments) { return !arguments.from.empty() || !arguments.to.empty(); }

// Sorts the arguments into network, station, two-ended or whole-route survey and applies the rules
// of that kind, then the output rules common to them. It reads only the arguments, so a wrong
// combination is refused before any data is opened.
void checkUsage(const SurveyArguments& arguments) {
  checkNetworkUsage(arguments);
  // Nothing more to check here, but the branch is needed: without it a network survey would reach
  // checkSurveyLines() with no lines, and --from alone would be asked for --to.
  if (arguments.network || fromOneStation(arguments)) {
  } else if (betweenStations(arguments)) {
    if (arguments.from.empty() || arguments.to.empty()) throw UsageError("--from と --to の両方を指定してください");
  } else {
    arguments.checkSurveyLines();
  }
  if (arguments.byteOrderMark && arguments.csvOption->count() == 0)
    throw UsageError("--bom は --csv と一緒に指定します");
  // Two documents on one stream could not be told apart. One of them on "-" and the other in a
  // file is allowed.
  if (arguments.svgOption->count() > 0 && arguments.svg == StandardOutput && arguments.csvOption->count() > 0 &&
      arguments.csv == StandardOutput) {
    throw UsageError("標準出力 (-) に書けるのは --csv か --svg のどちらか 1 つです");
  }
}

// The survey with its names: the route planned, every journey computed, a
// progress bar on a terminal meanwhile.
std::unique_ptr<SurveyRun> runSurveyShowingProgress(DataSet& data, const SurveyArguments& arguments,
                                                    const std::string& eraName, const Streams& io) {
  // The bar needs both the process's own std::cerr and a terminal behind it; a stream supplied by
  // a caller gets none. As a local, it is cleared on return and also when runSurvey throws, so an
  // error message is written after the line has been blanked.
  ProgressBar bar(io.err, "mizor: 調査中", &io.err == &std::cerr && standardErrorIsTerminal());
  SurveyQuestion question{arguments.from, arguments.to, arguments.lines, arguments.vias, arguments.cheapestOptions(),
                          eraName};
  // The callback refers to the local bar, so it is valid only until this function returns.
  return runSurvey(data, question, [&bar](int done, int total) { bar.show(done, total); });
}

// The output of --csv or --svg: standard output for "-", else the file.
std::unique_ptr<Output> openOutput(const std::string& path, const Streams& io) {
  return path == StandardOutput ? std::make_unique<Output>(io.out) : std::make_unique<Output>(path);
}

// Refuses outputs onto a data file of `directory` or onto each other.
void checkOutputs(const SurveyArguments& arguments, const std::string& directory) {
  // Only real files are collected: "-" names no path that could clash with a data file or with the
  // other output.
  std::vector<OutputFile> files;
  if (arguments.csvOption->count() > 0 && arguments.csv != StandardOutput) files.push_back({"--csv", arguments.csv});
  if (arguments.svgOption->count() > 0 && arguments.svg != StandardOutput) files.push_back({"--svg", arguments.svg});
  if (std::optional<std::string> refusal = refusedOutput(directory, files)) throw UsageError(*refusal);
}

// Runs a checked survey of any kind. Network and station surveys are handed over whole; a route
// survey is computed first and then written as CSV, heat map and text in that order. A
// JourneyError on the way becomes the exit status, while a UsageError is left to the caller.
int runSurveyCommand(const SurveyArguments& arguments, const std::string& directory, const std::string& era,
                     const Streams& io) {
  checkUsage(arguments);
  try {
    DataSet data(directory);
    // Has to come before the computation and before an Output is opened, so that a refused path
    // costs no waiting and is not touched.
    checkOutputs(arguments, directory);
    if (arguments.network || fromOneStation(arguments)) {
      // The surveys get a way to open outputs instead of opened ones, so when a file is created is
      // up to them. The reference to `io` holds for the length of the call.
      auto open = [&io](const std::string& path) { return openOutput(path, io); };
      const NetworkSurveyRequest request = networkRequest(arguments, era);
      return arguments.network ? runNetworkSurvey(data, request, open, io) : runStationSurvey(data, request, open, io);
    }
    std::unique_ptr<SurveyRun> run = runSurveyShowingProgress(data, arguments, era, io);
    // Computed once and shared by the heat map and the text, so both show the same figures.
    const SurveySummary summary = summarise(run->survey);
    const bool csv = arguments.csvOption->count() > 0;
    const bool svg = arguments.svgOption->count() > 0;
    if (csv) {
      std::unique_ptr<Output> out = openOutput(arguments.csv, io);
      if (arguments.byteOrderMark) out->write(ByteOrderMark);
      writeSurveyCsv(run->view, *out);
      // Text shorter than a block is still in the buffer, and a file still has its temporary name,
      // until finish() is called. When writing throws first, the Output is destroyed unfinished
      // and an earlier file of that name stays.
      out->finish();
    }
    if (svg) {
      // Opened only after the CSV is complete: if the heat map fails, the finished CSV remains
      // although the command reports an error.
      std::unique_ptr<Output> out = openOutput(arguments.svg, io);
      writeSurveyHeatMap(run->view, summary, *out);
      out->finish();
    }
    // The summary would corrupt a CSV or SVG sent to standard output, so it is left out then. With
    // `--csv a.csv --svg -` the SVG alone appears there.
    const bool outputTaken = (csv && arguments.csv == StandardOutput) || (svg && arguments.svg == StandardOutput);
    if (!outputTaken) io.out << surveyText(run->view, summary, arguments.top);
    return ExitSuccess;
  } catch (const JourneyError& error) {
    return reportJourneyError(io, error.message());
  }
}

}  // namespace

Subcommand addSurveyCommand(CLI::App& program, const GlobalOptions& global) {
  // Shared with the returned callback because CLI11 writes into these fields when it parses, long
  // after this function has ended.
  auto arguments = std::make_shared<SurveyArguments>();
  SurveyArguments& a = *arguments;
  CLI::App* survey = program.add_subcommand("survey", "線に沿ったすべての区間で、分割で安くなるかを調べます");
  setHelp(*survey,
          {{"mizor survey -l LINE [-l LINE] [--via STATION] [オプション]",
            "mizor survey --from STATION --to STATION [-l LINE ...] [--via STATION ...] [オプション]",
            "mizor survey --from STATION [--csv FILE] [--svg FILE] [--json] [オプション]",
            "mizor survey --network --csv FILE [オプション]"},
           {"mizor survey -l 東海道", "mizor survey -l 東海道 -l 御殿場 --via 国府津 --top 20",
            "mizor survey --from 御殿場 --to 新宿", "mizor survey -l 東海道 --csv tokaido.csv --svg tokaido.svg",
            "mizor survey -l 中央 --csv - --child", "mizor survey -l 東海道 --era 2019-10",
            "mizor survey --from 相模原 --svg sagamihara.svg", "mizor survey --network --csv all.csv"},
           "区間: 経路の順に前の駅から後の駅まで、すべての組み合わせ。"});
  survey->add_option("--from", a.from, "この駅からの経路を調べます（--to と。--to なしでは、この駅からの全区間）")
      ->type_name("STATION");
  survey->add_option("--to", a.to, "この駅までの経路を調べます（--from と）")->type_name("STATION");
  a.addRouteOptions(*survey);
  a.csvOption = survey->add_option("--csv", a.csv, "すべての区間を CSV で書きます（- は標準出力）")->type_name("FILE");
  survey->add_flag("--bom", a.byteOrderMark, "CSV の前に BOM を書きます（表計算ソフトが UTF-8 と読むように）");
  a.svgOption = survey->add_option("--svg", a.svg, "節約率の図を SVG で書きます（- は標準出力）")->type_name("FILE");
  survey->add_flag("--network", a.network, "すべての駅の組を調べ、--csv に書きます");
  survey->add_flag("--json", a.json, "--from だけの調査を JSON で書きます");
  survey->add_option("--threads", a.threads, "--network で使うスレッドの数（既定: コアの数）")
      ->type_name("N")
      ->check(wholeNumberAtLeast(0, "--threads には 0 以上の整数を指定してください"));
  a.topOption =
      survey->add_option("--top", a.top, "節約の大きい区間を N 件表示します（既定: 10、--from だけの調査は 20）")
          ->type_name("N")
          ->check(wholeNumberAtLeast(0, "--top には 0 以上の整数を指定してください"));
  a.addDataOption(*survey);
  return {survey, [arguments, &global](const Streams& io) {
            std::string era;
            try {
              // The era is chosen outside runSurveyCommand and its try block, so a JourneyError
              // needs its own handler here; a callback may let only UsageError out.
              era = arguments->eraName(global);
            } catch (const JourneyError& error) {
              return reportJourneyError(io, error.message());
            }
            return runSurveyCommand(*arguments, arguments->dataDirectory(global), era, io);
          }};
}

}  // namespace mizor::cli
