// `mizor stations [-l LINE]`: the station names of the network (every line
// of the data directory) or of one line, one a line in UTF-8, each name once:
// the network's in the order its lines' files are named and then station
// order, a line's in station order.
#include <memory>
#include <set>

#include "cli/data_directory.hpp"
#include "cli/data_set.hpp"
#include "cli/journey.hpp"
#include "cli/subcommand.hpp"

namespace mizor::cli {

namespace {

struct StationsArguments {
  std::string line;
  std::string data;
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
    for (const std::string& name : names) io.out << data.toUtf8(name) << '\n';
    return ExitSuccess;
  } catch (const JourneyError& error) {
    return reportJourneyError(io, error.what());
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
  return {stations, [arguments, &global](const Streams& io) {
            const StationsArguments& parsed = *arguments;
            std::string directory = resolveDataDirectory(parsed.dataOption->count() > 0 ? std::optional(parsed.data)
                                                                                        : global.dataDirectory());
            return listStations(parsed, directory, io);
          }};
}

}  // namespace mizor::cli
