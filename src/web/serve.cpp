#include "web/serve.hpp"

#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <thread>

#include "journey/data_directory.hpp"
#include "journey/journey.hpp"
#include "journey/shown_text.hpp"
#include "journey/streams.hpp"
#include "web/assets.hpp"
#include "web/data_pool.hpp"
#include "web/http_server.hpp"
#include "web/station_catalogue.hpp"

namespace mizor::web {

namespace {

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

}  // namespace

int serve(const ServeOptions& arguments, std::ostream& out, std::ostream& err) {
  const StopSignals signals;
  std::signal(SIGPIPE, SIG_IGN);  // a client gone while its answer is written
  const std::string directory = journey::resolveDataDirectory(arguments.data);
  const int threads = arguments.threads > 0 ? arguments.threads : dataSetCount();
  std::unique_ptr<DataPool> pool;
  std::unique_ptr<StationCatalogue> catalogue;
  try {
    pool = std::make_unique<DataPool>(directory, threads);
    for (const std::string& refusal : pool->eraRefusals()) err << "mizor: " << journey::messageText(refusal) << "\n";
    DataPool::Lease data = pool->borrow();
    catalogue = std::make_unique<StationCatalogue>(*data, data->lineNames());
  } catch (const journey::JourneyError& error) {
    err << "mizor: " << journey::messageText(error.message()) << "\n";
    return journey::ExitJourneyError;
  }
  Api api(*pool, *catalogue);
  HttpServer server(api, pageAssets(), threads);
  const int port = server.bind(arguments.host, arguments.port);
  if (port < 0) {
    err << "mizor: " << journey::messageText(arguments.host) << " のポート " << arguments.port
        << " で待ち受けられません\n";
    return journey::ExitJourneyError;
  }
  out << address(arguments.host, port) << std::endl;
  StopOnSignal watch(signals, server);
  if (!server.run()) {
    err << "mizor: 待ち受けが止まりました\n";
    return journey::ExitJourneyError;
  }
  return journey::ExitSuccess;
}

}  // namespace mizor::web
