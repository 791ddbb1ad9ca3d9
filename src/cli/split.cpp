// `mizor split`: the cheapest way to buy one journey (FROM TO [-l LINE ...]
// [--via STATION ...]) or every journey of a batch file (--batch FILE),
// as text (the default), JSON, or for a batch CSV or JSON Lines. A journey
// asked with --json that fails writes its error as JSON as well.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <system_error>

#include "cli/batch.hpp"
#include "cli/batch_input.hpp"
#include "cli/journey_names.hpp"
#include "cli/subcommand.hpp"
#include "cli/usage.hpp"
#include "journey/answer.hpp"
#include "journey/json.hpp"
#include "journey/text_report.hpp"

namespace mizor::cli {

namespace {

// The parsed values of one `split` call. The option pointers are set by addSplitCommand and
// dereferenced by the usage checks without a null test, so the options must be registered before a
// check runs.
struct SplitArguments : RouteArguments {
  std::string from;
  std::string to;
  bool json = false;
  std::string batch;
  std::string encoding = "utf-8";
  bool byteOrderMark = false;
  CLI::Option* batchOption = nullptr;
  CLI::Option* encodingOption = nullptr;
};

constexpr const char* Cp932 = "cp932";

// Runs only without --batch. It asks whether --encoding was given, not what it holds, because its
// default "utf-8" looks the same as a typed one.
void checkJourneyUsage(const SplitArguments& arguments) {
  if (arguments.encodingOption->count() > 0 || arguments.byteOrderMark) {
    throw UsageError("--encoding と --bom は --batch と一緒に指定します");
  }
  if (arguments.from.empty() || arguments.to.empty()) throw UsageError("発駅と着駅を指定してください");
  // One line leaves no junction to choose. With no -l, or with two or more, --via is accepted.
  if (arguments.lines.size() == 1 && !arguments.vias.empty()) {
    throw UsageError("経由駅 (--via) は線名 (-l) がないときか 2 つ以上のときに指定できます");
  }
}

void checkBatchUsage(const SplitArguments& arguments) {
  if (!arguments.from.empty() || !arguments.lines.empty() || arguments.viaOption->count() > 0) {
    throw UsageError("--batch では駅名・線名・経由駅をバッチファイルの各行に書きます");
  }
  if (arguments.byteOrderMark && arguments.json)
    throw UsageError("--bom は CSV の出力に付けます（--json とは指定できません）");
}

// `eraOf` chooses the era (chooseEra), its refusals answered as the journey's.
using EraChoice = std::function<std::string()>;

// Answers one journey. The usage check stands before the try block, so its UsageError goes up to
// runOneReportingUsage, while a JourneyError from the era, the data or the pricing is turned into
// an exit status here.
int runOne(const SplitArguments& arguments, const std::string& directory, const EraChoice& eraOf, const Streams& io) {
  checkJourneyUsage(arguments);
  try {
    // eraOf() is called inside the try block so that a refused era is answered like a failed
    // journey, as JSON too when --json is set.
    JourneyRequest request{arguments.from, arguments.to, arguments.lines, arguments.vias, eraOf()};
    DataSet data(directory);
    JourneyAnswer answer = answerJourney(data, request, arguments.cheapestOptions());
    // The whole report is built as a string before it is written, so a failure up to this point
    // leaves no partial answer ahead of the error object.
    io.out << (arguments.json ? journeyJson(answer) : textReport(answer));
    return ExitSuccess;
  } catch (const JourneyError& error) {
    if (arguments.json) io.out << errorJson(ErrorCodeJourney, error.message());
    return reportJourneyError(io, error.message());
  }
}

// One journey; with --json, a usage error found once the arguments are read
// is written as an object too before it is reported.
int runOneReportingUsage(const SplitArguments& arguments, const std::string& directory, const EraChoice& eraOf,
                         const Streams& io) {
  try {
    return runOne(arguments, directory, eraOf, io);
  } catch (const UsageError& error) {
    if (arguments.json) io.out << errorJson(ErrorCodeUsage, error.what());
    // Rethrown so that the caller still reports it and sets the exit status; the JSON object comes
    // in addition to that.
    throw;
  }
}

// The batch file's descriptor, or standard input's for "-" (-1: read
// `io.in`, a stream that is not the process's own).
int openBatch(const std::string& path, const Streams& io) {
  // Comparing addresses tells the process's real standard input from a stream that a caller put in
  // its place, which has no descriptor to read.
  if (path == "-") return &io.in == &std::cin ? STDIN_FILENO : -1;
  std::error_code error;
  // open() with O_RDONLY succeeds on a directory and only reading it would fail, so directories
  // are turned away first. The error_code overload does not throw: for a path that cannot be
  // examined it returns false, and open() then decides.
  int fd = std::filesystem::is_directory(path, error) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw UsageError("バッチファイル " + path + " を開けません");
  return fd;
}

// Prices every row of a batch. Usage and the batch file are checked before the try block, so their
// UsageError leaves this function; a JourneyError from the data or the era becomes the exit
// status.
int runBatchFile(const SplitArguments& arguments, const std::string& directory, const std::string& era,
                 const std::string& namedEra, const Streams& io) {
  checkBatchUsage(arguments);
  const int fd = openBatch(arguments.batch, io);
  const std::string name = arguments.batch == "-" ? "標準入力" : "バッチファイル " + arguments.batch + " ";
  // The last argument is true for a descriptor opened here and false for standard input, which
  // this function did not open.
  std::unique_ptr<ByteInput> rows = fd >= 0 ? descriptorInput(fd, name, fd != STDIN_FILENO) : streamInput(io.in, name);
  try {
    // The converter takes over the raw input and replaces it in `rows`, so runBatch reads through
    // one interface whatever the encoding.
    if (arguments.encoding == Cp932) rows = cp932Input(std::move(rows));
    DataSet data(directory);
    data.era(era);  // an era that does not load fails the batch before its first row
    // checkBatchUsage has refused --json together with --bom, so the order of these tests hides
    // neither flag.
    const BatchFormat format = arguments.json            ? BatchFormat::JsonLines
                               : arguments.byteOrderMark ? BatchFormat::CsvWithByteOrderMark
                                                         : BatchFormat::Csv;
    return runBatch(*rows, data, era, arguments.cheapestOptions(), format, io, 1, namedEra);
  } catch (const JourneyError& error) {
    return reportJourneyError(io, error.message());
  }
}

}  // namespace

Subcommand addSplitCommand(CLI::App& program, const GlobalOptions& global) {
  // CLI11 keeps references to these fields and writes to them during parsing, after this function
  // has returned. The returned callback shares ownership, which keeps them alive until the command
  // has run; `global` is held by reference and must outlive the callback.
  auto arguments = std::make_shared<SplitArguments>();
  SplitArguments& a = *arguments;
  CLI::App* split = program.add_subcommand("split", "最も安い乗車券の買い方（分割）を求めます");
  setHelp(
      *split,
      {{"mizor split FROM TO [-l LINE ...] [--via STATION ...] [オプション]", "mizor split --batch FILE [オプション]"},
       {"mizor split 御殿場 新宿", "mizor split 東京 御殿場 -l 東海道 -l 御殿場 -k 2 --json",
        "mizor split 東京 大阪 -l 東海道 --era 2019-10", "mizor split 東京 熱海 --date 2026-03-13",
        "mizor split 新宿 高麗川 -l 中央 -l 八高 --student", "mizor split --batch journeys.csv --json"},
       "バッチファイルの行: FROM,TO[,LINE1[,LINE2[,VIA[,DATE]]]]（UTF-8、--encoding cp932 では Shift-JIS。\n"
       "DATE: その日の運賃の時代。# で始まる行と空行は読み飛ばします）"});
  split->add_option("FROM", a.from, "発駅")->type_name("");
  split->add_option("TO", a.to, "着駅")->type_name("");
  a.addRouteOptions(*split);
  split->add_flag("--json", a.json, "JSON で出力します（--batch では 1 行に 1 つ: JSON Lines）");
  a.batchOption =
      split->add_option("--batch", a.batch, "1 行に 1 つの旅行 FROM,TO[,LINE1[,LINE2[,VIA[,DATE]]]]（- は標準入力）")
          ->type_name("FILE");
  a.encodingOption =
      split->add_option("--encoding", a.encoding, "バッチファイルの文字コード: utf-8（既定）か cp932（Shift-JIS）")
          ->type_name("NAME")
          ->check(oneOf({"utf-8", Cp932}, "--encoding には utf-8 か cp932 を指定してください"));
  split->add_flag("--bom", a.byteOrderMark, "バッチの CSV の前に BOM を書きます（表計算ソフトが UTF-8 と読むように）");
  a.addDataOption(*split);
  return {split, [arguments, &global](const Streams& io) {
            const std::string directory = arguments->dataDirectory(global);
            // Whether --batch was given decides the mode, not whether its value is empty.
            if (arguments->batchOption->count() == 0) {
              return runOneReportingUsage(
                  *arguments, directory, [&] { return arguments->eraName(global); }, io);
            }
            std::string era;
            try {
              // A batch has its era settled before any output starts, whereas a single journey
              // passes the choice on as a callback so that runOne can report its refusal in JSON.
              era = arguments->eraName(global);
            } catch (const JourneyError& error) {
              return reportJourneyError(io, error.message());
            }
            // `era` is the one to price in; namedEra() is empty unless --era was given, so the
            // batch can tell a requested era from a derived one.
            return runBatchFile(*arguments, directory, era, arguments->namedEra(global), io);
          }};
}

}  // namespace mizor::cli
