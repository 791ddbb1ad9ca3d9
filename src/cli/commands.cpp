// The program's arguments (CLI11): the options of the program itself, the
// sub-commands (each a file of its own, listed in addCommands), the help and
// the version; parse errors become usage errors (exit status 2).
#include <iostream>
#include <vector>

#include "cli/data_directory.hpp"
#include "cli/shown_text.hpp"
#include "cli/subcommand.hpp"

namespace mizor::cli {

namespace {

constexpr const char* Description =
    "最低分割運賃計算プログラム MIZOR\n"
    "引数なし（または -d DIR だけ）では対話の画面を開きます。";

// Printed by CLI11 below the program's own help; runCommandLine attaches it after localise.
constexpr const char* Footer =
    "例:\n"
    "  mizor split 東京 御殿場 -l 東海道 -l 御殿場\n"
    "  mizor split --batch journeys.csv --json\n"
    "データのディレクトリ: -d DIR、なければ現在のディレクトリ、そこに規則ファイルがなければ\n"
    "インストールされたデータ (<prefix>/share/mizor)。";

// The help lists the sub-commands in this order. Both receive `global` before parsing has filled
// it, so its values mean something only once a command runs.
std::vector<Subcommand> addCommands(CLI::App& program, const GlobalOptions& global) {
  return {addSplitCommand(program, global), addSurveyCommand(program, global)};
}

// The first argument when it names no sub-command, or nothing.
std::optional<std::string> unknownCommand(const CLI::App& program, int argc, const char* const* argv) {
  // get_subcommands() without a filter gives those already parsed, so an error inside a known
  // sub-command is not blamed on its name. With `mizor splt 東京` the answer is "splt"; with `mizor
  // -d data splt` the first argument is an option, so the answer is nothing and the general
  // message is used.
  if (argc < 2 || argv[1][0] == '-' || !program.get_subcommands().empty()) return std::nullopt;
  return std::string(argv[1]);
}

// Sorts the exception in a fixed order: help or version (exit code 0, printed by CLI11 itself),
// then an unknown sub-command, then everything else. The unknown name has to come before the
// general case, which would otherwise hide it behind CLI11's own text.
int parseFailure(CLI::App& program, const CLI::ParseError& error, int argc, const char* const* argv,
                 const Streams& io) {
  if (error.get_exit_code() == 0) {  // --help, --version
    program.exit(error, io.out, io.err);
    return ExitSuccess;
  }
  if (auto name = unknownCommand(program, argc, argv)) {
    io.err << "mizor: サブコマンド " << messageText(*name) << " はありません\n"
           << "mizor: 使い方は mizor --help で表示します\n";
    return ExitUsageError;
  }
  io.err << "mizor: 引数が正しくありません: " << messageText(error.what()) << "\n"
         << "mizor: 使い方は mizor --help と mizor split --help で表示します\n";
  return ExitUsageError;
}

// Takes the bare name of the sub-command, as "mizor" is added here: "split" gives the hint `mizor
// split --help`.
int usageFailure(const UsageError& error, const std::string& command, const Streams& io) {
  io.err << "mizor: " << messageText(error.what()) << "\n"
         << "mizor: 使い方は mizor " << command << " --help で表示します\n";
  return ExitUsageError;
}

}  // namespace

// Call it before addCommands. A new sub-command takes over its parent's formatter, option defaults
// and help flag when it is created, so the Japanese labels reach the sub-commands without being
// set again.
void localise(CLI::App& program) {
  auto formatter = program.get_formatter();
  formatter->label("Usage", "使い方");
  formatter->label("OPTIONS", "オプション");
  formatter->label("SUBCOMMAND", "サブコマンド");
  formatter->label("SUBCOMMANDS", "サブコマンド");
  formatter->label("Positionals", "引数");
  formatter->label("REQUIRED", "（必須）");
  formatter->label("Excludes", "同時に指定できない");
  formatter->label("Needs", "必要");
  formatter->column_width(30);
  program.option_defaults()->group("オプション");
  program.set_help_flag("-h,--help", "この説明を表示して終わります");
}

// Accepts one or two lines, and --via only with exactly two, since it names a station between
// them. It reads viaOption, which must have been set when the options were declared.
void RouteArguments::checkLines() const {
  if (lines.empty()) throw UsageError("線名を -l で指定してください");
  if (lines.size() > 2) throw UsageError("線名 (-l) は 2 つまでです");
  if (viaOption->count() > 0 && lines.size() != 2) {
    throw UsageError("経由駅 (--via) は線名 (-l) が 2 つのときだけ指定できます");
  }
}

// Copies the parsed flags into the form the fare search takes; with neither flag the default
// discount stands.
CheapestOptions RouteArguments::cheapestOptions() const {
  CheapestOptions options;
  options.maxTickets = maxTickets;
  if (child) options.discount = Discount::Child;
  if (student) options.discount = Discount::Student;
  return options;
}

// A -d given to the sub-command goes before the program's. The option's count decides, because an
// empty `data` alone would not show whether -d was given.
std::string RouteArguments::dataDirectory(const GlobalOptions& global) const {
  if (dataOption->count() > 0) return resolveDataDirectory(data);
  return resolveDataDirectory(global.dataDirectory());
}

// Prints one message and hands back the status for it, so a handler can assign the result
// directly.
int reportJourneyError(const Streams& io, const std::string& message) {
  io.err << "mizor: " << messageText(message) << "\n";
  return ExitJourneyError;
}

// Declares everything, parses, then runs the sub-command found or hands back the dialogue with its
// directory. Exceptions from a sub-command end here as a message and a status.
Invocation runCommandLine(int argc, const char* const* argv, const Streams& io) {
  CLI::App program(Description, "mizor");
  localise(program);
  program.footer(Footer);
  GlobalOptions global;
  global.dataOption = program.add_option("-d,--data", global.data, "データのディレクトリ（既定: 現在のディレクトリ）")
                          ->type_name("DIR");
  program.set_version_flag("--version", std::string("MIZOR ") + MIZOR_VERSION, "版を表示して終わります");
  // At most one sub-command is accepted, so the loop below can return as soon as it has run one.
  program.require_subcommand(0, 1);
  std::vector<Subcommand> commands = addCommands(program, global);
  for (const Subcommand& command : commands) {
    command.app->group("サブコマンド");
    command.app->get_help_ptr()->group("オプション");  // made before the defaults reach the sub-command
  }

  Invocation invocation;
  try {
    // Throws for --help and --version as well as for mistakes; parseFailure tells them apart.
    program.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    invocation.status = parseFailure(program, error, argc, argv, io);
    return invocation;
  }
  for (const Subcommand& command : commands) {
    if (!command.app->parsed()) continue;
    try {
      invocation.status = command.run(io);
    } catch (const UsageError& error) {
      invocation.status = usageFailure(error, command.app->get_name(), io);
    } catch (const std::bad_alloc&) {
      invocation.status = reportJourneyError(io, "メモリが足りません");
    } catch (const std::exception& error) {
      invocation.status = reportJourneyError(io, std::string("内部の誤り: ") + error.what());
    }
    return invocation;
  }
  // No sub-command was parsed: the caller opens the dialogue, and `status` keeps its default.
  invocation.dialogue = true;
  invocation.dataDirectory = resolveDataDirectory(global.dataDirectory());
  return invocation;
}

Invocation runCommandLine(int argc, const char* const* argv) {
  return runCommandLine(argc, argv, Streams{std::cin, std::cout, std::cerr});
}

}  // namespace mizor::cli
