// The program: chooses the terminal back end when standard input and output
// are both terminals, the headless back end otherwise, and runs the dialogue;
// first of all it checks that the CP932 conversions are there. The
// environment is read here, once: NO_COLOR for the terminal's colours.
// `mizor serve` is handed to the server's own program, mizor-serve.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_line.hpp"
#include "console/colours.hpp"
#include "dialogue/program.hpp"
#include "headless/headless.hpp"
#include "journey/data_directory.hpp"
#include "terminal/terminal.hpp"
#include "text/sjis.hpp"

namespace {

// The place of the sub-command among the arguments (after -d DIR, if given),
// when it is "serve"; else 0.
int serveArgument(int argc, char** argv) {
  int i = 1;
  if (i < argc && (std::strcmp(argv[i], "-d") == 0 || std::strcmp(argv[i], "--data") == 0))
    i += 2;
  else if (i < argc && std::strncmp(argv[i], "--data=", 7) == 0)
    i += 1;
  return i < argc && std::strcmp(argv[i], "serve") == 0 ? i : 0;
}

// `mizor help serve`: the server's own help.
bool helpOfServe(int argc, char** argv) {
  return argc == 3 && std::strcmp(argv[1], "help") == 0 && std::strcmp(argv[2], "serve") == 0;
}

// mizor-serve beside this program (the build tree), else in ../libexec (installed).
std::string serverProgram() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path beside = self.parent_path() / "mizor-serve";
  if (std::filesystem::exists(beside, error)) return beside.string();
  return (self.parent_path().parent_path() / "libexec" / "mizor-serve").string();
}

// Runs the server in place of this program: its arguments are those after
// "serve", with the -d given before it.
int runServer(int argc, char** argv, int serve) {
  const std::string program = serverProgram();
  std::vector<char*> arguments{const_cast<char*>("mizor serve")};
  for (int i = serve + 1; i < argc; ++i) arguments.push_back(argv[i]);
  for (int i = 1; i < serve; ++i) arguments.push_back(argv[i]);
  arguments.push_back(nullptr);
  execv(program.c_str(), arguments.data());
  std::fprintf(stderr, "mizor: サーバーのプログラム %s を起動できません: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Every text of the program goes through the CP932 conversions: without
  // them nothing can be shown.
  if (std::optional<std::string> missing = mizor::sjis::missingConverter()) {
    std::fprintf(stderr, "mizor: %s\n", missing->c_str());
    return 1;
  }
  if (int serve = serveArgument(argc, argv)) return runServer(argc, argv, serve);
  if (helpOfServe(argc, argv)) {
    char* help[] = {argv[0], const_cast<char*>("serve"), const_cast<char*>("--help"), nullptr};
    return runServer(3, help, 1);
  }
  // Without arguments the dialogue starts on the data it finds: there is no
  // command line to parse (which would build every sub-command's parser).
  mizor::cli::Invocation invocation = argc <= 1 ? mizor::cli::Invocation{true, mizor::cli::resolveDataDirectory({}),
                                                                         mizor::cli::ExitSuccess, std::nullopt}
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
    return mizor::runProgram(session);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mizor: internal error: %s\n", error.what());
    return 1;
  }
}
