// `mizor serve`: the server is a program of its own, which main runs in
// place of this one when "serve" comes first (after -d DIR, if given), and
// `mizor help serve` prints its help. Here the sub-command is named among
// the others in the help; reached here, options stood before it that the
// server does not take.
#include "cli/journey_names.hpp"
#include "cli/subcommand.hpp"
#include "cli/usage.hpp"

namespace mizor::cli {

Subcommand addServeCommand(CLI::App& program) {
  CLI::App* serve = program.add_subcommand("serve", "分割乗車券の検索を Web ページと JSON API で提供します");
  setHelp(*serve, {{"mizor serve [--host ADDR] [--port N] [-d DIR]"}, {"mizor serve --port 8080"}, ""});
  serve->prefix_command();
  return {serve, [](const Streams&) -> int { throw UsageError("mizor serve の前に指定できるのは -d DIR だけです"); }};
}

}  // namespace mizor::cli
