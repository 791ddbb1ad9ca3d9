// `mizor lines [-d DIR] [--json]`: every line of the data directory, in the
// order of its files' names: its name (as -l takes it), official name and
// section, the name it is known by, its kind, stations and km. Text as a
// table, or one JSON array.
#include <nlohmann/json.hpp>

#include "cli/journey_names.hpp"
#include "cli/subcommand.hpp"
#include "journey/data_directory.hpp"
#include "journey/data_index.hpp"
#include "journey/data_set.hpp"
#include "journey/journey.hpp"
#include "journey/text_table.hpp"

namespace mizor::cli {

namespace {

// The index's entry of a line, or one made from the line file itself.
LineEntry entryOf(DataSet& data, const std::string& name) {
  for (const LineEntry& entry : data.lineIndex()) {
    if (entry.name == name) return entry;
  }
  const LineData& line = data.line(name);
  int km10 = line.station(line.stationCount()).km10 - line.station(1).km10;
  return LineEntry{name,
                   "",
                   "",
                   data.toUtf8(line.station(1).name) + "–" + data.toUtf8(line.station(line.stationCount()).name),
                   data.toUtf8(line.kind),
                   line.stationCount(),
                   std::to_string(km10 / 10) + "." + std::to_string(km10 % 10)};
}

int listLines(const std::string& directory, bool json, const Streams& io) {
  try {
    DataSet data(directory);
    std::vector<LineEntry> entries;
    for (const std::string& name : data.lineNames()) entries.push_back(entryOf(data, name));
    if (json) {
      nlohmann::json list = nlohmann::json::array();
      for (const LineEntry& e : entries) {
        list.push_back({{"name", e.name},
                        {"official", e.official},
                        {"display", e.display},
                        {"section", e.section},
                        {"kind", e.kind},
                        {"stations", e.stations},
                        {"km", std::stod(e.km)}});
      }
      io.out << list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
      return ExitSuccess;
    }
    TextTable table({Align::Left, Align::Left, Align::Left, Align::Left, Align::Left, Align::Right, Align::Right});
    table.add({"線名", "正式名", "通称", "区間", "種別", "駅数", "キロ"});
    for (const LineEntry& e : entries) {
      table.add({e.name, e.official, e.display, e.section, e.kind, std::to_string(e.stations), e.km});
    }
    io.out << table.lines();
    return ExitSuccess;
  } catch (const JourneyError& error) {
    return reportJourneyError(io, error.message());
  }
}

}  // namespace

Subcommand addLinesCommand(CLI::App& program, const GlobalOptions& global) {
  struct Arguments {
    std::string data;
    bool json = false;
    CLI::Option* dataOption = nullptr;
  };
  auto arguments = std::make_shared<Arguments>();
  CLI::App* lines = program.add_subcommand("lines", "線を一覧にします（線名・正式名と区間・種別・駅数・キロ）");
  arguments->dataOption = lines->add_option("-d,--data", arguments->data, "データのディレクトリ")->type_name("DIR");
  lines->add_flag("--json", arguments->json, "JSON の配列で出力します");
  return {lines, [arguments, &global](const Streams& io) {
            const Arguments& a = *arguments;
            std::string directory =
                resolveDataDirectory(a.dataOption->count() > 0 ? std::optional(a.data) : global.dataDirectory());
            return listLines(directory, a.json, io);
          }};
}

}  // namespace mizor::cli
