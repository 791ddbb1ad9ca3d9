// The options of `mizor serve [--host ADDR] [--port N] [--threads N] [-d DIR]`, read for
// the server's program (src/serve_main.cpp), which then serves on them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "cli/journey_names.hpp"

namespace mizor::cli {

struct ServeArguments {
  std::string host = "127.0.0.1";
  int port = 8080;
  int threads = 0;                  // --threads N; 0: the server's own choice
  std::optional<std::string> data;  // -d DIR, when given
};

// The arguments read, or none with the exit status of what was said instead
// (0 after the help, 2 after a usage error on `err`).
struct ServeOptionsRead {
  std::optional<ServeArguments> arguments;
  int status = 0;
};

// `argv[0]` is the program's name; the arguments follow it (without "serve").
ServeOptionsRead readServeOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace mizor::cli
