// How a sub-command joins the command line: a file of its own defines an
// add...Command function that adds its CLI::App (options, help) to the
// program's and returns what runs it once the arguments are parsed;
// command_line.cpp lists those functions.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "journey/journey.hpp"
#include "split/cheapest.hpp"

namespace mizor::cli {

// The options of the program itself, given before any sub-command.
struct GlobalOptions {
  std::string data;   // -d/--data
  std::string era;    // --era
  std::string date;   // --date
  std::string today;  // today in Japan, or MIZOR_TODAY, as the program started
  CLI::Option* dataOption = nullptr;
  CLI::Option* eraOption = nullptr;
  CLI::Option* dateOption = nullptr;

  std::optional<std::string> dataDirectory() const {
    return dataOption && dataOption->count() > 0 ? std::optional(data) : std::nullopt;
  }
  // The era --era names; empty: none named.
  std::string eraName() const { return eraOption && eraOption->count() > 0 ? era : std::string(); }
  // The day --date names; empty: none.
  std::string dateGiven() const { return dateOption && dateOption->count() > 0 ? date : std::string(); }
};

// Adds --date DATE (checked: a day of the calendar written YYYY-MM-DD).
CLI::Option* addDateOption(CLI::App& command, std::string& date);

// The route and pricing options that the sub-commands pricing journeys
// share (-l, --via, -k, --child, --student, --era, -d), declared once with their
// help and their messages, and their values as parsed.
struct RouteArguments {
  std::vector<std::string> lines;
  std::vector<std::string> vias;
  int maxTickets = 0;
  bool child = false;
  bool student = false;
  std::string era;
  std::string date;
  std::string data;
  CLI::Option* viaOption = nullptr;
  CLI::Option* eraOption = nullptr;
  CLI::Option* dateOption = nullptr;
  CLI::Option* dataOption = nullptr;

  // Adds -l, --via, -k, --child, --student, --era and --date to a sub-command.
  void addRouteOptions(CLI::App& command);
  // Adds -d (the sub-command's own data directory).
  void addDataOption(CLI::App& command);

  // One or two lines, --via once and only with two (the survey of a whole
  // route); else UsageError.
  void checkSurveyLines() const;
  CheapestOptions cheapestOptions() const;
  // The sub-command's -d, else the program's, else the default place.
  std::string dataDirectory(const GlobalOptions& global) const;
  // The era to price in (chooseEra): the sub-command's --era and --date,
  // else the program's, else today's era; empty: the built-in era. Throws
  // UsageError and JourneyError as chooseEra does.
  std::string eraName(const GlobalOptions& global) const;
  // The era --era names (the sub-command's, else the program's); empty: none.
  std::string namedEra(const GlobalOptions& global) const { return eraOption->count() > 0 ? era : global.eraName(); }
};

struct Subcommand {
  CLI::App* app = nullptr;
  // Runs the parsed sub-command; returns the exit status. May throw UsageError.
  std::function<int(const Streams&)> run;
};

Subcommand addSplitCommand(CLI::App& program, const GlobalOptions& global);
Subcommand addSurveyCommand(CLI::App& program, const GlobalOptions& global);
Subcommand addStationsCommand(CLI::App& program, const GlobalOptions& global);
Subcommand addLinesCommand(CLI::App& program, const GlobalOptions& global);
// `mizor help [COMMAND]`: the help of the program or of one sub-command.
Subcommand addHelpCommand(CLI::App& program);
Subcommand addErasCommand(CLI::App& program, const GlobalOptions& global);
// `mizor serve`, named in the help (main runs the server's own program).
Subcommand addServeCommand(CLI::App& program);

// Writes "mizor: " + message on `err` and returns ExitJourneyError.
int reportJourneyError(const Streams& io, const std::string& message);

}  // namespace mizor::cli
