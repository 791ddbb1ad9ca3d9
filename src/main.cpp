// The program: chooses the terminal back end when standard input and output
// are both terminals, the headless back end otherwise, and runs the dialogue;
// first of all it checks that the CP932 conversions are there. The
// environment is read here, once: NO_COLOR for the terminal's colours.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "cli/command_line.hpp"
#include "cli/data_directory.hpp"
#include "console/colours.hpp"
#include "headless/headless.hpp"
#include "terminal/terminal.hpp"
#include "dialogue/program.hpp"
#include "text/sjis.hpp"

int main(int argc, char** argv) {
  // Every text of the program goes through the CP932 conversions: without
  // them nothing can be shown.
  if (std::optional<std::string> missing = mizor::sjis::missingConverter()) {
    std::fprintf(stderr, "mizor: %s\n", missing->c_str());
    return 1;
  }
  // Without arguments the dialogue starts on the data it finds: there is no
  // command line to parse (which would build every sub-command's parser).
  mizor::cli::Invocation invocation = argc <= 1 ? mizor::cli::Invocation{true, mizor::cli::resolveDataDirectory({})}
                                                : mizor::cli::runCommandLine(argc, argv);
  if (!invocation.dialogue) return invocation.status;
  std::unique_ptr<mizor::Backend> backend;
  if (mizor::terminalAvailable()) {
    try {
      backend = mizor::openTerminal({.colours = mizor::colour::wanted(std::getenv("NO_COLOR"))});
    } catch (const mizor::TerminalTooSmall& error) {
      std::fprintf(stderr, "mizor: %s\n", error.what());
      return 1;
    }
  } else {
    std::signal(SIGPIPE, SIG_IGN);  // a closed screen log must not end the program
    backend = mizor::openHeadless(0, 1);
  }
  try {
    mizor::Session session(*backend, invocation.dataDirectory,
                           invocation.tariff ? *invocation.tariff : mizor::Tariff::builtIn());
    mizor::runProgram(session);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mizor: internal error: %s\n", error.what());
    return 1;
  }
  return 0;
}
