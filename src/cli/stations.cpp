// `mizor stations [-l LINE] [--json]`: the station names of the network
// (every line of the data directory) or of one line, one a line in UTF-8,
// each name once: the network's in the order its lines' files are named and
// then station order, a line's in station order. With --json, one array of
// each station's name, reading, coordinates and lines (from the station
// index; null where it has none).
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>

#include "cli/journey_names.hpp"
#include "cli/subcommand.hpp"
#include "journey/data_directory.hpp"
#include "journey/data_index.hpp"
#include "journey/data_set.hpp"
#include "journey/journey.hpp"

namespace mizor::cli {

namespace {

struct StationsArguments {
  std::string line;
  std::string data;
  bool json = false;
  CLI::Option* lineOption = nullptr;
  CLI::Option* dataOption = nullptr;
};

// The names of one line in station order, each once.
std::vector<std::string> namesAlong(const LineData& line) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const StationRow& station : line.stations()) {
    if (seen.insert(station.name).second) names.push_back(station.name);
  }
  return names;
}

int listStations(const StationsArguments& arguments, const std::string& directory, const Streams& io) {
  try {
    DataSet data(directory);
    std::vector<std::string> names =
        arguments.lineOption->count() > 0 ? namesAlong(data.line(arguments.line)) : data.network().stationNames();
    if (!arguments.json) {
      for (const std::string& name : names) io.out << data.toUtf8(name) << '\n';
      return ExitSuccess;
    }
    std::map<std::string, StationEntry> index;
    for (StationEntry& entry : readStationIndex(directory)) index.emplace(entry.name, std::move(entry));
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& sjisName : names) {
      std::string name = data.toUtf8(sjisName);
      auto found = index.find(name);
      nlohmann::json station{
          {"name", name}, {"reading", nullptr}, {"lat", nullptr}, {"lon", nullptr}, {"lines", nullptr}};
      if (found != index.end()) {
        const StationEntry& e = found->second;
        if (!e.reading.empty()) station["reading"] = e.reading;
        if (!e.lat.empty()) station["lat"] = std::stod(e.lat);
        if (!e.lon.empty()) station["lon"] = std::stod(e.lon);
        station["lines"] = e.lines;
      }
      list.push_back(std::move(station));
    }
    io.out << list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return ExitSuccess;
  } catch (const JourneyError& error) {
    return reportJourneyError(io, error.message());
  }
}

}  // namespace

Subcommand addStationsCommand(CLI::App& program, const GlobalOptions& global) {
  auto arguments = std::make_shared<StationsArguments>();
  StationsArguments& a = *arguments;
  CLI::App* stations =
      program.add_subcommand("stations", "駅名を 1 行に 1 つずつ表示します（路線網のすべて、または 1 つの線）");
  a.lineOption = stations->add_option("-l,--line", a.line, "この線の駅だけ（既定: データのディレクトリのすべての線）")
                     ->type_name("LINE");
  a.dataOption = stations->add_option("-d,--data", a.data, "データのディレクトリ")->type_name("DIR");
  stations->add_flag("--json", a.json, "JSON の配列で出力します（読み・座標・線）");
  return {stations, [arguments, &global](const Streams& io) {
            const StationsArguments& parsed = *arguments;
            std::string directory = resolveDataDirectory(parsed.dataOption->count() > 0 ? std::optional(parsed.data)
                                                                                        : global.dataDirectory());
            return listStations(parsed, directory, io);
          }};
}

}  // namespace mizor::cli
