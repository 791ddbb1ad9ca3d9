// `mizor serve [--host ADDR] [--port N] [-d DIR]`: the split finder as a web
// page and a JSON API on ADDR:N (127.0.0.1:8080 by default; port 0 takes a
// free one). The data is loaded once before the server starts; a data error
// is told as the other commands tell it (exit status 1) and nothing listens.
// Once listening, the first line of standard output is the address
// ("http://127.0.0.1:8080/"). SIGINT and SIGTERM end it: the requests in
// flight are answered, and the exit status is 0.
#pragma once

#include <iosfwd>

namespace mizor::web {

// `argv[0]` is the program's name; the arguments follow it (without
// "serve"). Returns the exit status: 0, 1 (data or listening error), 2 (usage).
int runServe(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace mizor::web
