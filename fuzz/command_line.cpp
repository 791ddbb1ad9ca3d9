// The command line in-process on arbitrary arguments and batch rows, over the
// bundled data.
//
// The input is text: one argument a line up to the first empty line, and
// after it standard input (the rows of `--batch -`). `-d <bundled data>`
// comes first, so that journeys reach the engine. The run must end with
// status 0, 1 or 2 and no exception; a failure must say why on standard
// error, each line beginning "mizor: "; a usage error writes nothing on
// standard output; every output is UTF-8, and with --json every line of it
// parses as one JSON object.
#include "cli/command_line.hpp"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.hpp"

namespace mizor::fuzz {
namespace {

struct Input {
  std::vector<std::string> arguments;
  std::string standardInput;
};

Input split(std::string_view text) {
  Input input;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end == start) {  // the empty line
      if (end < text.size()) input.standardInput = std::string(text.substr(end + 1));
      break;
    }
    // An argument ends at its first NUL, as a program's argv does.
    std::string_view argument = text.substr(start, end - start);
    input.arguments.emplace_back(argument.substr(0, argument.find('\0')));
    start = end + 1;
  }
  return input;
}

bool isUtf8(std::string_view text) {
  std::size_t pending = 0;
  for (unsigned char c : text) {
    if (pending > 0) {
      if ((c & 0xC0) != 0x80) return false;
      --pending;
    } else if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0)
        pending = 1;
      else if ((c & 0xF0) == 0xE0)
        pending = 2;
      else if ((c & 0xF8) == 0xF0)
        pending = 3;
      else
        return false;
    }
  }
  return pending == 0;
}

bool has(const std::vector<std::string>& arguments, const char* word) {
  for (const std::string& argument : arguments) {
    if (argument == word) return true;
  }
  return false;
}

void checkJsonLines(const std::string& out) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!nlohmann::json::accept(line)) fail("a line of --json output does not parse: " + line);
  }
}

void checkMessages(const std::string& err) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("mizor: ", 0) != 0) fail("a message without its prefix: " + line);
  }
}

}  // namespace
}  // namespace mizor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mizor;
  fuzz::Input input = fuzz::split(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> arguments{"mizor", "-d", MIZOR_BUNDLED_DATA};
  arguments.insert(arguments.end(), input.arguments.begin(), input.arguments.end());
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());

  std::istringstream in(input.standardInput);
  std::ostringstream out, err;
  cli::Invocation invocation =
      cli::runCommandLine(static_cast<int>(argv.size()), argv.data(), cli::Streams{in, out, err});
  if (invocation.dialogue) return 0;
  int status = invocation.status;
  if (status < 0 || status > 2) fuzz::fail("exit status " + std::to_string(status));
  if (status != 0 && err.str().empty()) fuzz::fail("a failure without a message");
  // A usage error writes nothing on standard output, but its error object under --json.
  const bool json = fuzz::has(input.arguments, "--json");
  if (status == 2 && !out.str().empty() && !(json && out.str().starts_with("{\"error\":"))) {
    fuzz::fail("a usage error with output");
  }
  if (!fuzz::isUtf8(out.str()) || !fuzz::isUtf8(err.str())) fuzz::fail("output that is not UTF-8");
  fuzz::checkMessages(err.str());
  // The help may be asked for in many spellings (-h, -hc, --help); it is never JSON.
  bool help = out.str().find("使い方: mizor") != std::string::npos;
  if (json && !help) fuzz::checkJsonLines(out.str());
  return 0;
}
