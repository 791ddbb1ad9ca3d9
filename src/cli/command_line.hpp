// The command line: what main calls before anything else. Without a
// sub-command (no arguments, or only -d DIR and --era NAME) it hands back the
// dialogue with its data directory and its fare era, loaded; otherwise it runs the sub-command (or the help, the
// version, a usage error) and hands back the exit status.
//
// Exit statuses: 0 success; 1 a journey or data error (in a batch: any row);
// 2 a usage error. Results go to `out` (UTF-8 whatever the locale), messages
// to `err` (UTF-8, in Japanese, each line beginning "mizor: ").
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "cli/journey_names.hpp"
#include "fare/tariff.hpp"

namespace mizor::cli {

struct Invocation {
  bool dialogue = false;
  std::string dataDirectory;     // for the dialogue: resolved (see data_directory.hpp)
  int status = ExitSuccess;      // when not the dialogue
  std::optional<Tariff> tariff;  // for the dialogue: the era --era named (none: the built-in era)
};

Invocation runCommandLine(int argc, const char* const* argv, const Streams& io);
// The same on standard input, output and error.
Invocation runCommandLine(int argc, const char* const* argv);

}  // namespace mizor::cli
