// The program of `mizor serve` (mizor runs it; see main.cpp): the web room's
// server on the arguments after "serve".
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "text/sjis.hpp"
#include "web/serve.hpp"

int main(int argc, char** argv) {
  if (std::optional<std::string> missing = mizor::sjis::missingConverter()) {
    std::fprintf(stderr, "mizor: %s\n", missing->c_str());
    return 1;
  }
  return mizor::web::runServe(argc, argv, std::cout, std::cerr);
}
