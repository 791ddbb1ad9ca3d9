// The program's arguments (CLI11): the options of the program itself, the
// sub-commands (each a file of its own, listed in addCommands), the help and
// the version; parse errors become usage errors (exit status 2) in the words
// of usage.hpp, and the shared route options are declared here once.
#include "cli/command_line.hpp"

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "cli/subcommand.hpp"
#include "cli/usage.hpp"
#include "journey/data_directory.hpp"
#include "journey/era_choice.hpp"
#include "journey/era_text.hpp"
#include "journey/journey.hpp"
#include "journey/output.hpp"
#include "journey/shown_text.hpp"

namespace mizor::cli {

namespace {

constexpr const char* Description =
    "最低分割運賃計算プログラム MIZOR\n"
    "引数なし（または -d DIR と --era NAME だけ）では対話の画面を開きます。";

// Shown through ProgramHelp in the program's help. It spells out the order of choice: -d first,
// then the current directory, then the installed data when no rule file is found there.
constexpr const char* DataDirectoryNote =
    "データのディレクトリ: -d DIR、なければ現在のディレクトリ、そこに規則ファイルがなければ\n"
    "インストールされたデータ (<prefix>/share/mizor)。";

constexpr const char* EraHelp = "運賃の時代（既定: 今日の運賃の時代。一覧は mizor eras）";
constexpr const char* DateHelp = "この日の運賃の時代で計算します (YYYY-MM-DD)";

const CommandHelp ProgramHelp{
    {"mizor [-d DIR] [--era NAME | --date YYYY-MM-DD]", "mizor サブコマンド [引数]",
     "mizor serve [--host ADDR] [--port N] [-d DIR]"},
    {"mizor -d data", "mizor split 御殿場 新宿", "mizor split 東京 御殿場 -l 東海道 -l 御殿場",
     "mizor survey -l 東海道 --svg tokaido.svg", "mizor serve --port 8080", "mizor help split"},
    DataDirectoryNote};

// A braced list is evaluated from left to right, so this order is also the order in which the
// sub-commands are added and listed in the help. The commands may keep a reference to `global` and
// read it when they run, so it has to outlive the returned list.
std::vector<Subcommand> addCommands(CLI::App& program, const GlobalOptions& global) {
  return {addSplitCommand(program, global), addSurveyCommand(program, global), addStationsCommand(program, global),
          addLinesCommand(program, global), addErasCommand(program, global),   addServeCommand(program),
          addHelpCommand(program)};
}

// The help in the program's language; sub-commands inherit the groups and
// the help flag, and set their own usages and examples.
void localise(CLI::App& program) {
  // Has to run before addCommands: CLI11 copies the option defaults and the help flag into a
  // sub-command when that is created, so a later change here would not reach it.
  setHelp(program, ProgramHelp);
  program.option_defaults()->group("オプション");
  program.set_help_flag("-h,--help", "この説明を表示して終わります");
}

// Leaves out argv[0], the program's own name, so the list holds just what the user typed; the
// failure message is worded from it.
std::vector<std::string> argumentsOf(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

// CLI11 reports --help and --version as exceptions too, with exit code 0, so they are told apart
// from real errors first. CLI11's own number for a real error is dropped: whatever the kind, the
// status is ExitUsageError.
int parseFailure(CLI::App& program, const CLI::ParseError& error, int argc, const Streams& io) {
  if (error.get_exit_code() == 0) {  // --help, --version
    // argc counts the program's name, so `mizor --version` has 2 and prints the version, while
    // `mizor --version eras` has 3 and is refused.
    if (dynamic_cast<const CLI::CallForVersion*>(&error) && argc > 2) {
      io.err << usageErrorLines("--version はほかの引数と一緒には指定できません", "mizor");
      return ExitUsageError;
    }
    program.exit(error, io.out, io.err);
    return ExitSuccess;
  }
  program.exit(error, io.out, io.err);  // the failure message of CLI::App::failure_message
  return ExitUsageError;
}

// `command` is the whole command as typed, such as "mizor split", and not just the sub-command's
// name.
int usageFailure(const UsageError& error, const std::string& command, const Streams& io) {
  io.err << usageErrorLines(error.what(), command);
  return ExitUsageError;
}

// The dialogue's data directory, when -d names one, must be a directory the
// program can read: the dialogue would only show the loaders' error.
std::optional<std::string> dialogueDirectoryProblem(const GlobalOptions& global) {
  // Gives the message of the first test that fails, or nothing when all pass or no -d was given.
  // The tests go from general to particular: the path exists, it is a directory, its entries can
  // be opened. The error_code overloads turn a file system failure into a result here instead of
  // an exception.
  std::optional<std::string> given = global.dataDirectory();
  if (!given) return std::nullopt;
  std::error_code error;
  const std::string shown = messageText(*given);
  if (!std::filesystem::exists(*given, error)) return "データのディレクトリ " + shown + " がありません";
  if (!std::filesystem::is_directory(*given, error)) return shown + " はディレクトリではありません";
  // Opening the iterator is the read test itself: a directory without read permission passes both
  // tests above and sets `error` here.
  std::filesystem::directory_iterator entries(*given, error);
  if (error) return "データのディレクトリ " + shown + " を読めません";
  return std::nullopt;
}

}  // namespace

// Binds the options to this object's own fields, so it must stay at the same address until parsing
// is over. It also sets viaOption, eraOption and dateOption, which the methods below dereference;
// call it before them.
void RouteArguments::addRouteOptions(CLI::App& command) {
  command.add_option("-l,--line", lines, "線名（進む順に何回でも。省略: すべての線の最短経路）")
      ->type_name("LINE")
      ->allow_extra_args(false);
  viaOption = command.add_option("--via", vias, "経由駅（通る順に何回でも。-l があれば接続駅ごとに 1 つ）")
                  ->type_name("STATION")
                  ->allow_extra_args(false);
  command.add_option("-k,--max-tickets", maxTickets, "乗車券は N 枚まで（既定: 制限なし。2: 1 回だけ分割）")
      ->type_name("N")
      ->check(wholeNumberAtLeast(1, "-k には 1 以上の整数を指定してください"));
  CLI::Option* childFlag = command.add_flag("--child", child, "小児運賃（半額、10 円未満切り捨て）");
  CLI::Option* studentFlag =
      command.add_flag("--student", student, "学割（営業キロ 100 km を超える乗車券を 2 割引、10 円未満切り捨て）");
  // CLI11 applies the exclusion both ways, so a parse that succeeds never leaves both flags set;
  // cheapestOptions relies on that.
  childFlag->excludes(studentFlag);
  eraOption = command.add_option("--era", era, EraHelp)->type_name("NAME");
  dateOption = addDateOption(command, date);
}

// Used for the program's own --date and for that of the route commands, so both accept the same
// form and refuse with the same words.
CLI::Option* addDateOption(CLI::App& command, std::string& date) {
  return command.add_option("--date", date, DateHelp)
      ->type_name("DATE")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            // Throwing UsageError instead of returning a text keeps this wording whole: a returned
            // text would become a CLI11 validation error and go through parseFailure. An empty
            // return means the value is accepted.
            if (!isCalendarDate(value)) {
              throw UsageError("--date " + messageText(value) + " は日付ではありません（" + DateForm +
                               " の形で、暦にある日）");
            }
            return {};
          },
          ""));
}

void RouteArguments::addDataOption(CLI::App& command) {
  dataOption = command.add_option("-d,--data", data, "データのディレクトリ")->type_name("DIR");
}

// The rules for a survey that has no --from and --to: one or two lines, and a single --via only
// between two. For example `-l A --via X` stops at the third test, and `-l A -l B --via X --via Y`
// at the last.
void RouteArguments::checkSurveyLines() const {
  if (lines.empty()) throw UsageError("線名を -l で指定するか、--from と --to で区間を指定してください");
  if (lines.size() > 2) throw UsageError("線名 (-l) は 2 つまでです（3 つ以上は --from と --to で）");
  if (viaOption->count() > 0 && lines.size() != 2) {
    throw UsageError("経由駅 (--via) は線名 (-l) が 2 つのときだけ指定できます");
  }
  if (vias.size() > 1) throw UsageError("経由駅 (--via) は 1 つです（--from と --to がなければ）");
}

// With neither flag the discount keeps the default of CheapestOptions. The order of the two tests
// does not matter, since the options exclude each other.
CheapestOptions RouteArguments::cheapestOptions() const {
  CheapestOptions options;
  options.maxTickets = maxTickets;
  if (child) options.discount = Discount::Child;
  if (student) options.discount = Discount::Student;
  return options;
}

// The sub-command's own -d wins over the program's: `mizor -d a split -d b` reads b. The test is
// on the option's count, not on the text, so a -d that was given counts whatever its value. Needs
// addDataOption to have been called.
std::string RouteArguments::dataDirectory(const GlobalOptions& global) const {
  if (dataOption->count() > 0) return resolveDataDirectory(data);
  return resolveDataDirectory(global.dataDirectory());
}

// A --date after the sub-command replaces one given before it. The day may be empty, so today's
// date goes along for chooseEra to fall back on, and the eras are looked up in the same directory
// the journey's data comes from.
std::string RouteArguments::eraName(const GlobalOptions& global) const {
  const std::string named = namedEra(global);
  const std::string day = dateOption->count() > 0 ? date : global.dateGiven();
  return chooseEra(dataDirectory(global), named, day, global.today);
}

// Returns the status as well as printing, so that callers can report and leave in one statement.
int reportJourneyError(const Streams& io, const std::string& message) {
  io.err << "mizor: " << messageText(message) << "\n";
  return ExitJourneyError;
}

// Works in three stages: declare the options and sub-commands, parse, then either run the one
// sub-command given or prepare the dialogue. Each way out before the last line leaves `dialogue`
// false, so the caller goes by `status`.
Invocation runCommandLine(int argc, const char* const* argv, const Streams& io) {
  CLI::App program(Description, "mizor");
  localise(program);
  const std::vector<std::string> arguments = argumentsOf(argc, argv);
  // Called later, from program.exit in parseFailure. It holds `arguments` by reference, so that
  // list must live as long as the program object is used.
  program.failure_message([&arguments](const CLI::App* app, const CLI::Error& error) {
    return usageErrorLines(parseErrorMessage(*app, error, arguments), commandBeingParsed(*app));
  });
  // Filled in by program.parse and read by the sub-commands when they run, so it is declared
  // before them and stays in this scope until the function returns.
  GlobalOptions global;
  global.dataOption = program.add_option("-d,--data", global.data, "データのディレクトリ（既定: 現在のディレクトリ）")
                          ->type_name("DIR");
  global.eraOption = program.add_option("--era", global.era, EraHelp)->type_name("NAME");
  global.dateOption = addDateOption(program, global.date);
  program.set_version_flag("--version", std::string("MIZOR ") + MIZOR_VERSION, "版を表示して終わります");
  // None or one sub-command. None leads to the dialogue, and the upper limit is why the loop below
  // may return after the first one it finds.
  program.require_subcommand(0, 1);
  std::vector<Subcommand> commands = addCommands(program, global);
  for (const Subcommand& command : commands) {
    command.app->group("サブコマンド");
    command.app->get_help_ptr()->group("オプション");  // made before the defaults reach the sub-command
  }

  Invocation invocation;
  try {
    // Taken once, so that the sub-commands and the dialogue's choice of era work with one date
    // even if midnight passes during the run.
    global.today = todayInJapan(fixedToday());
    program.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help and version text goes to io.out, so this status passes through checkStandardOutput; the
    // UsageError branch below writes to io.err alone and does without.
    invocation.status = checkStandardOutput(io, parseFailure(program, error, argc, io));
    return invocation;
  } catch (const UsageError& error) {  // a value an option's check refused
    invocation.status = usageFailure(error, commandBeingParsed(program), io);
    return invocation;
  }
  for (const Subcommand& command : commands) {
    if (!command.app->parsed()) continue;
    try {
      invocation.status = command.run(io);
    } catch (const UsageError& error) {
      invocation.status = usageFailure(error, "mizor " + command.app->get_name(), io);
    } catch (const std::bad_alloc&) {
      invocation.status = reportJourneyError(io, "メモリが足りません");
    } catch (const std::exception& error) {
      invocation.status = reportJourneyError(io, std::string("内部の誤り: ") + error.what());
    }
    invocation.status = checkStandardOutput(io, invocation.status);
    return invocation;
  }
  // Reached only when no sub-command was given. The check comes before the directory is resolved,
  // so a mistaken -d is reported by name before the screen opens.
  if (std::optional<std::string> problem = dialogueDirectoryProblem(global)) {
    invocation.status = reportJourneyError(io, *problem);
    return invocation;
  }
  invocation.dataDirectory = resolveDataDirectory(global.dataDirectory());
  // The dialogue keeps the built-in era unless --era or --date names another.
  if (!global.eraName().empty() || !global.dateGiven().empty()) {
    try {
      const std::string era = chooseEra(invocation.dataDirectory, global.eraName(), global.dateGiven(), global.today);
      // An empty answer from chooseEra stands for the built-in era, which is then loaded by its
      // name. A failed load or a data error ends with status 1, a usage error with 2.
      invocation.tariff = loadEra(invocation.dataDirectory, era.empty() ? std::string(BuiltInEraName) : era);
    } catch (const EraLoadFailure& failure) {
      invocation.status = reportJourneyError(io, eraLoadMessage(failure.error()));
      return invocation;
    } catch (const JourneyError& error) {
      invocation.status = reportJourneyError(io, error.message());
      return invocation;
    } catch (const UsageError& error) {
      invocation.status = usageFailure(error, "mizor", io);
      return invocation;
    }
  }
  // Set last, once the directory is resolved and any era asked for is loaded, so the dialogue
  // never starts with a half-prepared Invocation.
  invocation.dialogue = true;
  return invocation;
}

Invocation runCommandLine(int argc, const char* const* argv) {
  reserveStandardDescriptors();
  return runCommandLine(argc, argv, Streams{std::cin, std::cout, std::cerr});
}

}  // namespace mizor::cli
