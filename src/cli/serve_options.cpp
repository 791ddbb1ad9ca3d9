/*
 * Turns the server's command line into ServeArguments, or into an exit status once the help or a
 * usage error has been written. CLI11 fills local variables during parse(), the upper bound of the
 * port is checked after it, and the values are returned only when both succeed.
 */
#include "cli/serve_options.hpp"

#include <CLI/CLI.hpp>

#include <ostream>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/subcommand.hpp"
#include "cli/usage.hpp"

namespace mizor::cli {

ServeOptionsRead readServeOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app("MIZOR の分割乗車券の検索を Web ページと JSON API で提供します", "mizor serve");
  setHelp(app, {{"mizor serve [--host ADDR] [--port N] [-d DIR]"},
                {"mizor serve", "mizor serve --port 0 -d data"},
                "既定では 127.0.0.1:8080 で待ち受け、標準出力の最初の行にそのアドレスを書きます。"
                "SIGINT か SIGTERM で、受けた要求に答えてから終わります。"});
  app.option_defaults()->group("オプション");
  app.set_help_flag("-h,--help", "この説明を表示して終わります");
  const std::vector<std::string> argumentList(argv + 1, argv + argc);
  // The callback holds argumentList by reference, so the list has to live until app.exit() has
  // run.
  app.failure_message([&argumentList](const CLI::App* parsed, const CLI::Error& error) {
    return usageErrorLines(parseErrorMessage(*parsed, error, argumentList), "mizor serve");
  });
  ServeArguments arguments;
  std::string data;
  app.add_option("--host", arguments.host, "待ち受けるアドレス（既定: 127.0.0.1）")->type_name("ADDR");
  app.add_option("--port", arguments.port, "待ち受けるポート（既定: 8080。0: 空いているポート）")
      ->type_name("N")
      ->check(wholeNumberAtLeast(0, "--port には 0 から 65535 の整数を指定してください"));
  app.add_option("--threads", arguments.threads, "要求に答える計算のスレッドの数（既定: コアの数、2 から 16）")
      ->type_name("N")
      ->check(wholeNumberAtLeast(1, "--threads には 1 以上の整数を指定してください"));
  CLI::Option* dataOption = app.add_option("-d,--data", data, "データのディレクトリ")->type_name("DIR");
  try {
    app.parse(argc, argv);
    // The option's own check sets only the lower bound, so 65536 gets through parse() and is
    // refused here.
    if (arguments.port > 65535) throw UsageError("--port には 0 から 65535 の整数を指定してください");
  } catch (const CLI::ParseError& error) {
    app.exit(error, out, err);  // the help, or the failure message in Japanese
    // CLI11 raises --help as a ParseError with exit code 0; its other codes are folded into
    // ExitUsageError.
    return {std::nullopt, error.get_exit_code() == 0 ? ExitSuccess : ExitUsageError};
  } catch (const UsageError& error) {
    err << usageErrorLines(error.what(), "mizor serve");
    return {std::nullopt, ExitUsageError};
  }
  // Left unset without -d, so the caller can tell an absent option from an empty value.
  if (dataOption->count() > 0) arguments.data = data;
  return {arguments, ExitSuccess};
}

}  // namespace mizor::cli
