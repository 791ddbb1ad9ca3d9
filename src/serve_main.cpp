// The program of `mizor serve` (mizor runs it; see main.cpp): the command
// line's reading of the server's options, then the web room's server on them.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "cli/serve_options.hpp"
#include "text/sjis.hpp"
#include "web/serve.hpp"

int main(int argc, char** argv) {
  if (std::optional<std::string> missing = mizor::sjis::missingConverter()) {
    std::fprintf(stderr, "mizor: %s\n", missing->c_str());
    return 1;
  }
  const mizor::cli::ServeOptionsRead read = mizor::cli::readServeOptions(argc, argv, std::cout, std::cerr);
  if (!read.arguments) return read.status;
  const mizor::cli::ServeArguments& arguments = *read.arguments;
  return mizor::web::serve({arguments.host, arguments.port, arguments.threads, arguments.data}, std::cout, std::cerr);
}
