// The state of one run of the program, owned by the dialogue: the console,
// the open input file, the fare era it prices in and, as they are loaded, the
// rule tables and the route.
#pragma once

#include <string>

#include "console/console.hpp"
#include "fare/line_facts.hpp"
#include "fare/rule_tables.hpp"
#include "fare/tariff.hpp"
#include "files/file_input.hpp"
#include "route/route.hpp"
#include "route/stations.hpp"

namespace mizor {

struct Session {
  // `base` is the directory that file names are relative to (the current
  // directory when the program runs for real).
  // While a file is read, the back end acts on a break or a suspend key.
  explicit Session(Backend& backend, std::string base = ".", Tariff era = Tariff::builtIn())
      : console(backend), files(std::move(base)), tariff(std::move(era)) {
    files.setReadCheck([this] { console.backend().checkBreak(console.screen()); });
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Console console;
  FileInput files;
  Tariff tariff;       // the fare era (by default the built-in one)
  RuleTables rules;    // filled once at start-up: the era's rule tables
  Route route;         // refilled at each pair of line names
  RouteFacts facts;    // its lines looked up in the rule tables as they load, turned round with it
  StationQuery query;  // the current question
};

}  // namespace mizor
