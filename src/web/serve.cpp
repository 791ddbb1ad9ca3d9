#include "web/serve.hpp"

#include <CLI/CLI.hpp>
#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <thread>

#include "cli/usage.hpp"
#include "cli/command_line.hpp"
#include "cli/data_directory.hpp"
#include "cli/journey.hpp"
#include "cli/shown_text.hpp"
#include "cli/subcommand.hpp"
#include "web/assets.hpp"
#include "web/data_pool.hpp"
#include "web/http_server.hpp"
#include "web/station_catalogue.hpp"

namespace mizor::web {

namespace {

struct ServeArguments {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string data;
  CLI::Option* dataOption = nullptr;
};

// One DataSet for each request answered at once: as many as the machine has
// cores, within bounds.
int dataSetCount() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 16); }

std::string address(const std::string& host, int port) {
  const bool ipv6 = host.find(':') != std::string::npos;
  return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

// SIGINT and SIGTERM, blocked in every thread (the mask is made before any
// thread starts, and they inherit it) and taken by one thread that waits for
// them with sigwait and stops the server: no signal handler runs.
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set_, nullptr);
  }
  const sigset_t& set() const { return set_; }

 private:
  sigset_t set_;
};

// The thread that stops `server` at the first stop signal; ended (woken by
// a signal of its own if none came) before the server goes.
class StopOnSignal {
 public:
  StopOnSignal(const StopSignals& signals, HttpServer& server)
      : waiter_([&signals, &server] {
          int signal = 0;
          sigwait(&signals.set(), &signal);
          server.stop();
        }) {}
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;
  ~StopOnSignal() {
    pthread_kill(waiter_.native_handle(), SIGTERM);
    waiter_.join();
  }

 private:
  std::thread waiter_;
};

int serve(const ServeArguments& arguments, std::ostream& out, std::ostream& err) {
  const StopSignals signals;
  std::signal(SIGPIPE, SIG_IGN);  // a client gone while its answer is written
  const std::string directory =
      cli::resolveDataDirectory(arguments.dataOption->count() > 0 ? std::optional(arguments.data) : std::nullopt);
  std::unique_ptr<DataPool> pool;
  std::unique_ptr<StationCatalogue> catalogue;
  try {
    pool = std::make_unique<DataPool>(directory, dataSetCount());
    for (const std::string& refusal : pool->eraRefusals()) err << "mizor: " << cli::messageText(refusal) << "\n";
    DataPool::Lease data = pool->borrow();
    catalogue = std::make_unique<StationCatalogue>(*data, data->lineNames());
  } catch (const cli::JourneyError& error) {
    err << "mizor: " << cli::messageText(error.what()) << "\n";
    return cli::ExitJourneyError;
  }
  Api api(*pool, *catalogue);
  HttpServer server(api, pageAssets());
  const int port = server.bind(arguments.host, arguments.port);
  if (port < 0) {
    err << "mizor: " << cli::messageText(arguments.host) << " のポート " << arguments.port
        << " で待ち受けられません\n";
    return cli::ExitJourneyError;
  }
  out << address(arguments.host, port) << std::endl;
  StopOnSignal watch(signals, server);
  if (!server.run()) {
    err << "mizor: 待ち受けが止まりました\n";
    return cli::ExitJourneyError;
  }
  return cli::ExitSuccess;
}

}  // namespace

int runServe(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app("MIZOR の分割乗車券の検索を Web ページと JSON API で提供します", "mizor serve");
  cli::setHelp(app, {{"mizor serve [--host ADDR] [--port N] [-d DIR]"},
                     {"mizor serve", "mizor serve --port 0 -d data"},
                     "既定では 127.0.0.1:8080 で待ち受け、標準出力の最初の行にそのアドレスを書きます。"
                     "SIGINT か SIGTERM で、受けた要求に答えてから終わります。"});
  app.option_defaults()->group("オプション");
  app.set_help_flag("-h,--help", "この説明を表示して終わります");
  const std::vector<std::string> argumentList(argv + 1, argv + argc);
  app.failure_message([&argumentList](const CLI::App* parsed, const CLI::Error& error) {
    return cli::usageErrorLines(cli::parseErrorMessage(*parsed, error, argumentList), "mizor serve");
  });
  ServeArguments arguments;
  app.add_option("--host", arguments.host, "待ち受けるアドレス（既定: 127.0.0.1）")->type_name("ADDR");
  app.add_option("--port", arguments.port, "待ち受けるポート（既定: 8080。0: 空いているポート）")
      ->type_name("N")
      ->check(cli::wholeNumberAtLeast(0, "--port には 0 から 65535 の整数を指定してください"));
  arguments.dataOption = app.add_option("-d,--data", arguments.data, "データのディレクトリ")->type_name("DIR");
  try {
    app.parse(argc, argv);
    if (arguments.port > 65535) throw cli::UsageError("--port には 0 から 65535 の整数を指定してください");
  } catch (const CLI::ParseError& error) {
    app.exit(error, out, err);  // the help, or the failure message in Japanese
    return error.get_exit_code() == 0 ? cli::ExitSuccess : cli::ExitUsageError;
  } catch (const cli::UsageError& error) {
    err << cli::usageErrorLines(error.what(), "mizor serve");
    return cli::ExitUsageError;
  }
  return serve(arguments, out, err);
}

}  // namespace mizor::web
