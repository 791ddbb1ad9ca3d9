// `mizor serve [--host ADDR] [--port N] [--threads N] [-d DIR]`: the split finder as a web
// page and a JSON API on ADDR:N (127.0.0.1:8080 by default; port 0 takes a
// free one). The data is loaded once before the server starts; a data error
// is told as the other commands tell it (exit status 1) and nothing listens.
// Once listening, the first line of standard output is the address
// ("http://127.0.0.1:8080/"). SIGINT and SIGTERM end it: the requests in
// flight are answered, and the exit status is 0.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace mizor::web {

struct ServeOptions {
  std::string host = "127.0.0.1";
  int port = 8080;
  int threads = 0;                  // the threads computing answers, each with a data set; 0: dataSetCount
  std::optional<std::string> data;  // the data directory given (none: resolved as for every command)
};

// Serves until SIGINT or SIGTERM. Returns the exit status: 0, or 1 (a data
// or listening error).
int serve(const ServeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace mizor::web
