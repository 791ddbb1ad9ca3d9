// The cost of a query on the largest data: lines of 300 stations and rule
// tables at their capacities, loaded from generated files by the program's
// loaders and answered with the whole trace and report on the screen grid.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/bench_data.hpp"
#include "bench/discard_backend.hpp"
#include "console/console.hpp"
#include "files/file_input.hpp"
#include "text/sjis.hpp"
#include "route/junction.hpp"
#include "route/line_data.hpp"
#include "route/route.hpp"
#include "route/rule_tables.hpp"
#include "route/stations.hpp"
#include "dialogue/report.hpp"
#include "split/split_search.hpp"
#include "split/survey.hpp"

namespace mizor::bench {

namespace {

std::string sj(std::string_view utf8) { return sjis::literal(utf8); }

// The rule tables and the lines loaded from one data directory.
struct LoadedData {
  explicit LoadedData(RuleFill fill) : directory(fill), files(directory.path()) {
    loadRuleFiles(files, rules);
    resetDistanceMode(route);
  }

  void loadLines(std::string_view line1, std::string_view line2) {
    loadLineFile(files, sj(line1), route.line1);
    if (!line2.empty()) loadLineFile(files, sj(line2), route.line2);
  }

  DataDirectory directory;
  FileInput files;
  RuleTables rules;
  Route route;
  StationQuery query;
};

void requireTrue(bool ok, const char* what) {
  if (!ok) throw std::logic_error(what);
}

// Full tables at their capacities whose rows name the lines' stations, so
// that the query takes the rule paths rather than missing every look-up.
void requireFullTables(const RuleTables& rules) {
  requireTrue(rules.specialSections().size() == MaxSpecialSections && rules.cityZones().size() == MaxCityZones &&
                  rules.trainZoneStations().size() == MaxTrainZoneStations,
              "rule tables not full");
  requireTrue(rules.specialSectionFare(sj("甲1"), sj("甲2")) && rules.specialSectionFare(sj("乙299"), sj("乙300")),
              "no special section on the lines");
  requireTrue(rules.cityZoneOf(sj(Departure)) && rules.cityZoneOf(sj(Arrival)), "no city zone on the lines");
  requireTrue(rules.inTrainZone(sj(Departure)) && rules.inTrainZone(sj(Arrival)), "no train zone on the lines");
}

// 甲1 to 乙300 over 接続: 298 stations of each line and the junction.
void twoLineQuery(benchmark::State& state, RuleFill fill) {
  DiscardBackend backend;
  Console console(backend);
  LoadedData data(fill);
  if (fill == RuleFill::Full) requireFullTables(data.rules);
  data.loadLines(LineA, LineB);
  std::vector<JunctionCandidate> junctions = junctionCandidates(data.route);
  requireTrue(!junctions.empty(), "no junction");
  joinAt(data.route, junctions.front());
  setDistanceMode(data.route);
  requireTrue(locateStations(data.route, sj(Departure), sj(Arrival), data.query) == StationRefusal::None,
              "stations not found");
  for (auto _ : state) {
    console.clearScreen();
    SplitResult result = searchTwoLineSplits(data.route, data.query, data.rules);
    printSplitSearch(console, data.route, result, distanceLabel(data.route.mode));
  }
  state.counters["candidates"] = 298 + 1 + 298;
}

void BM_TwoLineQueryFullTables(benchmark::State& state) { twoLineQuery(state, RuleFill::Full); }
void BM_TwoLineQueryEmptyTables(benchmark::State& state) { twoLineQuery(state, RuleFill::Empty); }

// 甲1 to 接続 along 甲線 alone: 298 candidates.
void BM_SingleLineQueryFullTables(benchmark::State& state) {
  DiscardBackend backend;
  Console console(backend);
  LoadedData data(RuleFill::Full);
  requireFullTables(data.rules);
  data.loadLines(LineA, "");
  Route& route = data.route;
  int from = route.line1.find(sj(Departure));
  int to = route.line1.find(sj(Junction));
  requireTrue(from != 0 && to != 0, "stations not found");
  data.query = StationQuery{sj(Departure), sj(Junction), from, route.line1.station(from).km10,
                            to, route.line1.station(to).km10};
  for (auto _ : state) {
    console.clearScreen();
    SplitResult result = searchSingleLineSplits(route, data.query, data.rules);
    printSplitSearch(console, route, result, route.line1.kind);
  }
  state.counters["candidates"] = 298;
}

// 甲線 and 丙線 share no name: every one of the 300 x 300 pairs is compared.
void BM_JunctionSearchNoSharedName(benchmark::State& state) {
  LoadedData data(RuleFill::Empty);
  data.loadLines(LineA, LineC);
  for (auto _ : state) {
    requireTrue(junctionCandidates(data.route).empty(), "a junction was found");
  }
}

// Start-up: the three rule files at their capacities, read and indexed.
void BM_LoadFullRuleFiles(benchmark::State& state) {
  DataDirectory directory(RuleFill::Full);
  FileInput files(directory.path());
  for (auto _ : state) {
    RuleTables rules;
    loadRuleFiles(files, rules);
    benchmark::DoNotOptimize(rules);
  }
  RuleTables rules;
  loadRuleFiles(files, rules);
  requireFullTables(rules);
}

// mizor survey of 甲線 + 乙線: every journey of the 599 stops (179,101),
// each pair priced once, one cheapest pass a departure.
void BM_SurveyTwoLinesFullTables(benchmark::State& state) {
  LoadedData data(RuleFill::Full);
  requireFullTables(data.rules);
  data.loadLines(LineA, LineB);
  std::vector<JunctionCandidate> junctions = junctionCandidates(data.route);
  requireTrue(!junctions.empty(), "no junction");
  joinAt(data.route, junctions.front());
  setDistanceMode(data.route);
  for (auto _ : state) {
    Survey survey = surveyRoute(data.route, data.rules);
    requireTrue(survey.journeys.size() == 599 * 598 / 2, "not every journey surveyed");
    benchmark::DoNotOptimize(survey);
  }
  state.counters["journeys"] = 599 * 598 / 2;
}

}  // namespace

BENCHMARK(BM_TwoLineQueryFullTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoLineQueryEmptyTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleLineQueryFullTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JunctionSearchNoSharedName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFullRuleFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurveyTwoLinesFullTables)->Unit(benchmark::kMillisecond);

}  // namespace mizor::bench

BENCHMARK_MAIN();
