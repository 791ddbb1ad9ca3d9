// The cost of a query on the largest data: lines of 300 stations and rule
// tables at their capacities, loaded from generated files by the program's
// loaders and answered with the whole trace and report on the screen grid.
//
// A case is one row of the table at the end: its name, its work and its
// target in instructions per repetition.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_case.hpp"
#include "bench/bench_data.hpp"
#include "bench/discard_backend.hpp"
#include "console/console.hpp"
#include "dialogue/dialogue_texts.hpp"
#include "dialogue/report.hpp"
#include "fare/era_files.hpp"
#include "fare/line_facts.hpp"
#include "fare/rule_tables.hpp"
#include "fare/tariff.hpp"
#include "fare/ticket_basis.hpp"
#include "files/file_input.hpp"
#include "journey/data_set.hpp"
#include "route/junction.hpp"
#include "route/line_data.hpp"
#include "route/network.hpp"
#include "route/route.hpp"
#include "route/route_search.hpp"
#include "route/route_tree.hpp"
#include "route/stations.hpp"
#include "split/cheapest.hpp"
#include "split/route_pricing.hpp"
#include "split/split_search.hpp"
#include "split/survey.hpp"
#include "split/survey_tree.hpp"
#include "terminal/renderer.hpp"
#include "text/sjis.hpp"

namespace mizor::bench {

namespace {

std::string sj(std::string_view utf8) { return sjis::literal(utf8); }

void requireTrue(bool ok, const char* what) {
  if (!ok) throw std::logic_error(what);
}

// Full tables at their capacities whose rows name the lines' stations, so
// that the query takes the rule paths rather than missing every look-up.
void requireFullTables(const RuleTables& rules) {
  requireTrue(rules.specialSections().size() == 250 && rules.cityZones().size() == 350 &&
                  rules.trainZoneStations().size() == 400,
              "rule tables not full");
  requireTrue(rules.specialSectionFare(sj("甲1"), sj("甲2")) && rules.specialSectionFare(sj("乙299"), sj("乙300")),
              "no special section on the lines");
  requireTrue(rules.cityZoneOf(sj(Departure)) && rules.cityZoneOf(sj(Arrival)), "no city zone on the lines");
  requireTrue(rules.inTrainZone(sj(Departure)) && rules.inTrainZone(sj(Arrival)), "no train zone on the lines");
}

// The rule tables and the lines loaded from one data directory.
struct LoadedData {
  explicit LoadedData(RuleFill fill) : directory(fill), files(directory.path()) {
    convertAllTexts();  // as the program does at start-up
    loadRuleFiles(files, rules);
    if (fill == RuleFill::Full) requireFullTables(rules);
  }

  // The lines loaded and looked up in the rule tables once, as the dialogue does.
  void loadLines(std::string_view line1, std::string_view line2) {
    loadLine(line1, 1);
    facts.line1 = LineFacts(route.line(1), rules);
    if (line2.empty()) return;
    loadLine(line2, 2);
    facts.line2 = LineFacts(route.line(2), rules);
  }
  void loadLine(std::string_view name, int number) {
    LineData line;
    loadLineFile(files, sj(name), line);
    route.setLine(number, std::move(line));
  }

  DataDirectory directory;
  FileInput files;
  RuleTables rules;
  Route route;
  RouteFacts facts;
  StationQuery query;
};

// The era 2019-10 of the bundled data, its fare tables and rule switches,
// over the special sections and the train zone of the rule files as the
// built-in era takes them: the generated rows name the lines' stations, so
// that the era's queries take the rule paths the built-in ones take, but up
// to the era's own limits (the train zone to 320 km, the loops to 40 km and
// 30 km). Its rule tables are those of the rule files.
Tariff eraTablesOverRuleFiles(const char* name = "2019-10") {
  const Tariff era = loadEra(MIZOR_BUNDLED_DATA, name);
  Tariff::Parts parts;
  parts.info = era.info();
  for (int id = 0; id < TariffTableCount; ++id) {
    parts.tables[static_cast<std::size_t>(id)] = era.table(static_cast<TariffTableId>(id));
  }
  parts.rules = era.rules();
  parts.companyParts = era.companyParts();
  parts.surcharges = era.surcharges();
  return Tariff(std::move(parts));
}

// 甲1 to 乙300 over 接続: 298 stations of each line and the junction, in
// the built-in era or in `tariff`.
template <RuleFill Fill>
class TwoLineQuery final : public Workload {
 public:
  explicit TwoLineQuery(Tariff tariff = Tariff::builtIn())
      : console_(backend_), data_(Fill), tariff_(std::move(tariff)) {
    data_.loadLines(LineA, LineB);
    std::vector<JunctionCandidate> junctions = junctionCandidates(data_.route);
    requireTrue(!junctions.empty(), "no junction");
    joinAt(data_.route, junctions.front());
    checkJunctionKm(data_.route);
    requireTrue(locateStations(data_.route, sj(Departure), sj(Arrival), data_.query, routeKm10) == StationRefusal::None,
                "stations not found");
    unitLabel_ = dialogueTexts().distanceLabel(routeUnit(distanceMode(data_.route)));
  }
  void iterate() override {
    console_.clearScreen();
    SplitResult result = searchTwoLineSplits(data_.route, data_.query, data_.rules, tariff_, &data_.facts);
    printSplitSearch(console_, data_.route, result, unitLabel_);
  }
  const Screen& screen() const { return console_.screen(); }

 private:
  DiscardBackend backend_;
  Console console_;
  LoadedData data_;
  Tariff tariff_;
  std::string unitLabel_;  // as the dialogue labels every question of the route
};

std::unique_ptr<Workload> twoLineQueryInEra() {
  return std::make_unique<TwoLineQuery<RuleFill::Full>>(eraTablesOverRuleFiles());
}
// The same in today's era, 2026-03 (no train zone nor loop of its own in Tokyo).
std::unique_ptr<Workload> twoLineQueryInEra202603() {
  return std::make_unique<TwoLineQuery<RuleFill::Full>>(eraTablesOverRuleFiles("2026-03"));
}

// The frames a terminal draws around the two-line query: its result drawn
// over a blank window, the same result again (nothing to send), and the
// window cleared for the next query.
class FramesOfTwoLineQuery final : public Workload {
 public:
  FramesOfTwoLineQuery() {
    TwoLineQuery<RuleFill::Full> query;
    query.iterate();
    result_ = query.screen();
  }
  void iterate() override {
    for (const Screen* screen : {&result_, &result_, &cleared_}) {
      sent_ += renderer_.frame(*screen).size();
      sent_ += static_cast<std::size_t>(Renderer::rowBelowText(*screen));
    }
  }

 private:
  Screen result_;
  Screen cleared_;
  Renderer renderer_;
  std::size_t sent_ = 0;
};

// 甲1 to 接続 along 甲線 alone: 298 candidates.
class SingleLineQuery final : public Workload {
 public:
  SingleLineQuery() : console_(backend_), data_(RuleFill::Full) {
    data_.loadLines(LineA, "");
    const LineData& line = data_.route.line(1);
    int from = line.find(sj(Departure));
    int to = line.find(sj(Junction));
    requireTrue(from != 0 && to != 0, "stations not found");
    data_.query = StationQuery{sj(Departure), sj(Junction), from, line.station(from).km10, to, line.station(to).km10};
    data_.route.placeEnds(from, to);
  }
  void iterate() override {
    console_.clearScreen();
    SplitResult result = searchSingleLineSplits(data_.route, data_.query, data_.rules, Tariff::builtIn(), &data_.facts);
    printSplitSearch(console_, data_.route, result, data_.route.line(1).kind);
  }

 private:
  DiscardBackend backend_;
  Console console_;
  LoadedData data_;
};

// The optimum over any number of tickets of 甲1 to 乙300: 597 stops, every
// ticket between two of them priced once (177,906 tickets), then one pass;
// or at most MaxTickets, 300 being more than any answer needs (it costs what
// the unlimited optimum costs).
template <int MaxTickets>
class CheapestTicketsFullTables final : public Workload {
 public:
  CheapestTicketsFullTables() : data_(RuleFill::Full) {
    data_.loadLines(LineA, LineB);
    joinAt(data_.route, junctionCandidates(data_.route).front());
    data_.route.placeEnds(data_.route.line(1).find(sj(Departure)), data_.route.line(2).find(sj(Arrival)));
  }
  void iterate() override {
    CheapestAnswer answer = cheapestTickets(data_.route, data_.rules, {MaxTickets});
    requireTrue(answer.found() && answer.total <= answer.through.fare, "no answer");
    sink_ += static_cast<std::size_t>(answer.total);
  }

 private:
  LoadedData data_;
  std::size_t sink_ = 0;
};

// The same optimum in the era (eraTablesOverRuleFiles), the route's pricer
// made each repetition as cheapestTickets makes it for a two-line route.
class CheapestTicketsInEra final : public Workload {
 public:
  explicit CheapestTicketsInEra(const char* era = "2019-10")
      : data_(RuleFill::Full), tariff_(eraTablesOverRuleFiles(era)) {
    data_.loadLines(LineA, LineB);
    joinAt(data_.route, junctionCandidates(data_.route).front());
    data_.route.placeEnds(data_.route.line(1).find(sj(Departure)), data_.route.line(2).find(sj(Arrival)));
  }
  void iterate() override {
    const RoutePricer pricer(data_.route, data_.rules, kindsOf(data_.route), tariff_);
    CheapestAnswer answer = cheapestTickets(pricer);
    requireTrue(answer.found() && answer.total <= answer.through.fare, "no answer");
    sink_ += static_cast<std::size_t>(answer.total);
  }

 private:
  LoadedData data_;
  Tariff tariff_;
  std::size_t sink_ = 0;
};

// The unlimited optimum over a route of six legs, trunk and local lines in
// turn with one more trunk line, made of the 599 stations of 甲1 .. 接続 ..
// 乙300 (whose rows fill the rule tables): each line about a hundred of them
// and the first of the next, so that consecutive lines meet at that name and
// a zone's centre often lies on another leg.
class CheapestTicketsSixLegs final : public Workload {
 public:
  CheapestTicketsSixLegs() : data_(RuleFill::Full) {
    data_.loadLines(LineA, LineB);
    std::vector<StationRow> names;
    for (const StationRow& row : data_.route.line(1).stations()) names.push_back(row);
    for (int s = 2; s <= data_.route.line(2).stationCount(); ++s) names.push_back(data_.route.line(2).station(s));
    const char* kinds[] = {"幹線", "地交線", "幹線", "地交線", "幹線", "幹線"};
    const std::size_t legs = 6;
    const std::size_t per = (names.size() - 1 + legs - 1) / legs;
    for (std::size_t l = 0; l < legs; ++l) {
      std::size_t first = l * per;
      std::size_t last = std::min(names.size() - 1, first + per);
      std::vector<StationRow> rows;
      for (std::size_t k = first; k <= last; ++k) {
        rows.push_back(StationRow{names[k].name, static_cast<std::int16_t>(5 * (k - first))});
      }
      auto line = std::make_shared<LineData>(sj("線") + std::to_string(l), sj(kinds[l]), rows);
      route_.legs.push_back(Leg{line, 1, line->stationCount()});
    }
    requireTrue(RoutePricer(route_, data_.rules).stopCount() == static_cast<int>(names.size()), "a stop lost");
  }
  void iterate() override {
    CheapestAnswer answer = cheapestTickets(route_, data_.rules);
    requireTrue(answer.found() && answer.total <= answer.through.fare, "no answer");
    sink_ += static_cast<std::size_t>(answer.total);
  }

 private:
  LoadedData data_;
  LegRoute route_;
  std::size_t sink_ = 0;
};

// The pass alone, over the whole route's tickets priced beforehand (甲1 first).
class CheapestPassFullTables final : public Workload {
 public:
  CheapestPassFullTables() : data_(RuleFill::Full), pricer_(setUp(data_)), matrix_(pricer_) {
    requireTrue(matrix_.size() == 599, "not the whole route");
  }
  void iterate() override {
    CheapestPass pass = cheapestFrom(matrix_, 0);
    sink_ += static_cast<std::size_t>(pass.total(matrix_.size() - 1));
  }

 private:
  static RoutePricer setUp(LoadedData& data) {
    data.loadLines(LineA, LineB);
    joinAt(data.route, junctionCandidates(data.route).front());
    return RoutePricer(wholeRoute(data.route), data.rules, kindsOf(data.route));
  }

  LoadedData data_;
  RoutePricer pricer_;
  FareMatrix matrix_;
  std::size_t sink_ = 0;
};

// 甲線 and 丙線 share no name: every one of the 300 x 300 pairs is compared.
class JunctionSearchNoSharedName final : public Workload {
 public:
  JunctionSearchNoSharedName() : data_(RuleFill::Empty) { data_.loadLines(LineA, LineC); }
  void iterate() override { requireTrue(junctionCandidates(data_.route).empty(), "a junction was found"); }

 private:
  LoadedData data_;
};

// Start-up: the three rule files at their capacities, read and indexed.
class LoadFullRuleFiles final : public Workload {
 public:
  LoadFullRuleFiles() : directory_(RuleFill::Full), files_(directory_.path()) {
    RuleTables rules;
    loadRuleFiles(files_, rules);
    requireFullTables(rules);
  }
  void iterate() override {
    RuleTables rules;
    loadRuleFiles(files_, rules);
    sink_ += rules.cityZones().size();
  }

 private:
  DataDirectory directory_;
  FileInput files_;
  std::size_t sink_ = 0;
};

// mizor survey of 甲線 + 乙线: every journey between two of the 599 stops
// (179,101), every ticket priced once, then one pass an arrival; with at
// most MaxTickets tickets (0: any number).
template <int MaxTickets>
class SurveyTwoLinesFullTables final : public Workload {
 public:
  SurveyTwoLinesFullTables() : data_(RuleFill::Full) {
    data_.loadLines(LineA, LineB);
    joinAt(data_.route, junctionCandidates(data_.route).front());
  }
  void iterate() override {
    Survey survey = surveyRoute(data_.route, data_.rules, {{MaxTickets, Discount::None}, {}});
    requireTrue(survey.journeys.size() == 599 * 598 / 2, "not every journey surveyed");
    sink_ += static_cast<std::size_t>(survey.journeys.back().cheapest);
  }

 private:
  LoadedData data_;
  std::size_t sink_ = 0;
};

// The network of the bundled lines (data/, loaded once) built, and one
// shortest route found over it: 伊東 to 高麗川 (five legs), or 福山 to 大宮
// through 御殿場 and 代々木 (six legs, the search through vias).
template <bool ThroughVias>
class BundledNetworkRoute final : public Workload {
 public:
  BundledNetworkRoute() {
    FileInput files(MIZOR_BUNDLED_DATA);
    for (const char* name : {"中央", "伊東", "八高", "南武", "大阪環状", "山手", "山陽", "御殿場", "東北", "東海道",
                             "横浜", "相模", "鹿児島"}) {
      auto line = std::make_shared<LineData>();
      loadLineFile(files, sj(name), *line);
      lines_.push_back(std::move(line));
    }
    if (ThroughVias) {
      from_ = sj("福山"), to_ = sj("大宮"), vias_ = {sj("御殿場"), sj("代々木")};
    } else {
      from_ = sj("伊東"), to_ = sj("高麗川");
    }
  }
  void iterate() override {
    Network network(lines_);
    RouteResult result = shortestRoute(network, from_, to_, vias_);
    requireTrue(result.found() && result.route.legCount() == (ThroughVias ? 6 : 5), "not the expected route");
    sink_ += static_cast<std::size_t>(result.route.lengthKm10());
  }

 private:
  std::vector<SharedLine> lines_;
  std::string from_, to_;
  std::vector<std::string> vias_;
  std::size_t sink_ = 0;
};

// Every line file of the bundled data (data/, loaded once, in the order of
// the files' names) built into the network, and its longest route found:
// 福山 to 安積永盛, 1049.8 km over 山陽, 東海道, 東北, 常磐 and 水郡, the pair
// of names farthest apart of all (Dijkstra from every name).
class GrownNetworkLongestRoute final : public Workload {
 public:
  GrownNetworkLongestRoute() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(MIZOR_BUNDLED_DATA)) {
      if (entry.path().extension() == ".DAT") files.push_back(entry.path().stem().string());
    }
    std::sort(files.begin(), files.end());
    FileInput input(MIZOR_BUNDLED_DATA);
    for (const std::string& name : files) {
      auto line = std::make_shared<LineData>();
      loadLineFile(input, sj(name), *line);
      lines_.push_back(std::move(line));
    }
    requireTrue(lines_.size() >= 60, "not the grown network");
  }
  void iterate() override {
    Network network(lines_);
    RouteResult result = shortestRoute(network, from_, to_);
    requireTrue(result.found() && result.route.legCount() == 5 && result.route.lengthKm10() == 10498,
                "not the longest route");
    sink_ += static_cast<std::size_t>(result.route.lengthKm10());
  }

 private:
  std::vector<SharedLine> lines_;
  std::string from_ = sj("福山"), to_ = sj("安積永盛");
  std::size_t sink_ = 0;
};

// The ordinary fares of every seventh km10 up to 2400.0 km on the trunk table
// and 546.0 km on the local one (6,858 look-ups): read from the compile-time
// tables' arrays (within their limits), the built-in tariff and the tariff of an era loaded
// from files, whose look-ups must cost about what the functions cost.
inline constexpr int FareLookUpStep = 7;
inline constexpr int TrunkLookUpKm10 = 24000;
inline constexpr int LocalLookUpKm10 = 5460;

template <typename Fare>
std::int64_t sumOfOrdinaryFares(int first, Fare fare) {
  std::int64_t sum = 0;
  for (int km10 = first; km10 <= TrunkLookUpKm10; km10 += FareLookUpStep) {
    sum += fare(static_cast<std::int16_t>(km10), false) +
           fare(static_cast<std::int16_t>(km10 % (LocalLookUpKm10 + 1)), true);
  }
  return sum;
}

class OrdinaryFaresFunctions final : public Workload {
 public:
  void iterate() override {
    sink_ += sumOfOrdinaryFares(first_, [](std::int16_t km10, bool local) {
      if (km10 > (local ? localLimitKm10 : trunkLimitKm10)) return std::int16_t{0};
      return (local ? localFares.data() : trunkFares.data())[fareIndex(km10)];
    });
  }

 private:
  volatile int first_ = 0;
  std::int64_t sink_ = 0;
};

class OrdinaryFaresTariff final : public Workload {
 public:
  explicit OrdinaryFaresTariff(Tariff tariff) : tariff_(std::move(tariff)) {}
  void iterate() override {
    sink_ += sumOfOrdinaryFares(first_,
                                [this](std::int16_t km10, bool local) { return *tariff_.ordinaryFare(km10, local); });
  }

 private:
  Tariff tariff_;
  volatile int first_ = 0;
  std::int64_t sink_ = 0;
};

std::unique_ptr<Workload> builtInTariffFares() { return std::make_unique<OrdinaryFaresTariff>(Tariff::builtIn()); }
std::unique_ptr<Workload> eraTariffFares() {
  return std::make_unique<OrdinaryFaresTariff>(loadEra(MIZOR_BUNDLED_DATA, "2019-10"));
}

// Every journey from 東京 over the bundled network (data/, loaded once, its
// 経路特定区間 charged): the tree of routes and one pass down it.
class SurveyFromTokyo final : public Workload {
 public:
  SurveyFromTokyo() : data_(MIZOR_BUNDLED_DATA), departure_(data_.network().nameId(sj("東京"))) {
    data_.fixedSections();
    data_.era("");
  }
  void iterate() override {
    const journey::EraTables& era = data_.era("");
    StationSurvey survey =
        surveyFromStation(RouteTree(data_.network(), departure_), data_.fixedSections(), era.rules, era.tariff);
    requireTrue(survey.journeys.size() > 1000, "not every journey surveyed");
    sink_ += static_cast<std::size_t>(survey.journeys.back().cheapest);
  }

 private:
  journey::DataSet data_;
  int departure_;
  std::size_t sink_ = 0;
};
std::unique_ptr<Workload> cheapestTicketsInEra202603() { return std::make_unique<CheapestTicketsInEra>("2026-03"); }

// Loading the era 2019-10 from the bundled data: its files read, checked and
// its tables made.
class LoadEra201910 final : public Workload {
 public:
  void iterate() override { sink_ += loadEra(MIZOR_BUNDLED_DATA, "2019-10").table(TariffTableId::Trunk).limitKm10(); }

 private:
  std::size_t sink_ = 0;
};

// Loading today's era, 2026-03, with the five eras it is written on.
class LoadEra202603 final : public Workload {
 public:
  void iterate() override { sink_ += loadEra(MIZOR_BUNDLED_DATA, "2026-03").table(TariffTableId::Trunk).limitKm10(); }

 private:
  std::size_t sink_ = 0;
};

// One row a case: its name, its work, the instructions a repetition may take,
// how much dearer than a later one the first may be, a case it is bounded
// against and how many times, and (a field named .laterRepetitions) how many
// repetitions after the first are counted. A new case is one more row.
const BenchCase cases[] = {
    {"TwoLineQueryFullTables", make<TwoLineQuery<RuleFill::Full>>, 250'000, 1.10, "TwoLineQueryEmptyTables", 1.3},
    {"TwoLineQueryEmptyTables", make<TwoLineQuery<RuleFill::Empty>>, 0, 1.10},
    {"TwoLineQueryEra201910", twoLineQueryInEra, 0, 1.10, "TwoLineQueryFullTables", 1.1},
    {"TwoLineQueryEra202603", twoLineQueryInEra202603, 0, 1.10, "TwoLineQueryFullTables", 1.1},
    {"FramesOfTwoLineQuery", make<FramesOfTwoLineQuery>},
    {"SingleLineQueryFullTables", make<SingleLineQuery>, 0, 1.10},
    {"JunctionSearchNoSharedName", make<JunctionSearchNoSharedName>},
    {"LoadFullRuleFiles", make<LoadFullRuleFiles>},
    {"CheapestTicketsFullTables", make<CheapestTicketsFullTables<0>>, 40'000'000, 0, nullptr, 0, 1},
    {"CheapestTicketsLimit300", make<CheapestTicketsFullTables<300>>, 0, 0, "CheapestTicketsFullTables", 1.1, 1},
    {"CheapestTicketsEra201910", make<CheapestTicketsInEra>, 0, 0, "CheapestTicketsFullTables", 1.1, 1},
    {"CheapestTicketsEra202603", cheapestTicketsInEra202603, 0, 0, "CheapestTicketsFullTables", 1.1, 1},
    {"CheapestTicketsSixLegs", make<CheapestTicketsSixLegs>, 45'000'000, 0, nullptr, 0, 1},
    {"CheapestPassFullTables", make<CheapestPassFullTables>},
    {.name = "SurveyTwoLinesFullTables",
     .make = make<SurveyTwoLinesFullTables<0>>,
     .maxInstructions = 200'000'000,
     .laterRepetitions = 2},
    {.name = "SurveyTwoLinesLimit300",
     .make = make<SurveyTwoLinesFullTables<300>>,
     .baseline = "SurveyTwoLinesFullTables",
     .maxRatio = 1.1,
     .laterRepetitions = 2},
    {"BundledNetworkRoute", make<BundledNetworkRoute<false>>},
    {"BundledNetworkRouteThroughVias", make<BundledNetworkRoute<true>>},
    {"GrownNetworkLongestRoute", make<GrownNetworkLongestRoute>, 3'000'000},
    {.name = "SurveyFromTokyo", .make = make<SurveyFromTokyo>, .maxInstructions = 40'000'000, .laterRepetitions = 2},
    {"OrdinaryFaresFunctions", make<OrdinaryFaresFunctions>},
    {"OrdinaryFaresBuiltInTariff", builtInTariffFares, 0, 0, "OrdinaryFaresFunctions", 1.2},
    {"OrdinaryFaresEraTariff", eraTariffFares, 0, 0, "OrdinaryFaresFunctions", 1.2},
    {"LoadEra201910", make<LoadEra201910>},
    {"LoadEra202603", make<LoadEra202603>, 5'000'000},
};

}  // namespace

std::span<const BenchCase> benchCases() { return cases; }

}  // namespace mizor::bench
