// Load on a mizor server at 127.0.0.1: CLIENTS threads, each with a kept-alive
// connection of its own, ask random journeys of the server's network for
// SECONDS (and at most MAX requests in all), then print what they saw.
//
// The journeys: random pairs of stations along each line the server lists,
// and across each pair of lines that share a station, each asked once before
// the timed run; those answered (status 200) make the set, with the answer
// each got. In the timed run every answer must be that same answer, byte for
// byte: a request is failed when it cannot be sent, has another status, or
// another body.
//
// Usage: mizor_web_load PORT [--clients N] [--seconds S] [--max N] [--pid PID] [--seed N]
// Prints "requests N", "failed N", "rate R/s", "p50 MS", "p99 MS" and, with
// --pid, "rss_before KiB" / "rss_after KiB" of that process; exit status 1
// when any request failed or none was made.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

struct Reply {
  unsigned status = 0;
  std::string body;
};

// One kept-alive connection to the server, made again after a failure; a
// reply not read within 10 s is a failure.
class Client {
 public:
  explicit Client(int port) : port_(port) {}

  std::optional<Reply> get(const std::string& path) {
    try {
      if (!socket_.is_open()) connect();
      http::request<http::empty_body> request{http::verb::get, path, 11};
      request.set(http::field::host, "127.0.0.1");
      http::write(socket_, request);
      http::response<http::string_body> response;
      http::read(socket_, buffer_, response);
      if (!response.keep_alive()) socket_.close();
      return Reply{response.result_int(), std::move(response.body())};
    } catch (const std::exception&) {
      boost::system::error_code ignored;
      socket_.close(ignored);
      buffer_.clear();
      return std::nullopt;
    }
  }

 private:
  void connect() {
    socket_.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)));
    socket_.set_option(tcp::no_delay(true));
    const timeval timeout{10, 0};
    setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    buffer_.clear();
  }

  int port_;
  boost::asio::io_context io_;
  tcp::socket socket_{io_};
  boost::beast::flat_buffer buffer_;
};

struct Settings {
  int port = 0;
  int clients = 32;
  double seconds = 10;
  long maxRequests = 2'000'000;
  int pid = 0;
  unsigned seed = 1;
};

struct Journey {
  std::string path;
  std::string answer;
};

std::string encoded(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string splitPath(const std::string& from, const std::string& to, const std::vector<std::string>& lines) {
  std::string path = "/api/split?from=" + encoded(from) + "&to=" + encoded(to);
  for (const std::string& line : lines) path += "&line=" + encoded(line);
  return path;
}

nlohmann::json getJson(Client& client, const std::string& path) {
  std::optional<Reply> reply = client.get(path);
  if (!reply || reply->status != 200) throw std::runtime_error("cannot get " + path);
  return nlohmann::json::parse(reply->body);
}

// Candidate journeys: `perRoute` random pairs along each line and across
// each pair of lines sharing a station.
std::vector<std::string> candidatePaths(Client& client, std::mt19937& random, int perRoute) {
  std::map<std::string, std::vector<std::string>> stations;
  for (const std::string line : getJson(client, "/api/lines")) {
    stations[line] = getJson(client, "/api/stations?line=" + encoded(line)).get<std::vector<std::string>>();
  }
  auto pick = [&random](const std::vector<std::string>& names) {
    return names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)];
  };
  std::vector<std::string> paths;
  for (const auto& [line, names] : stations) {
    for (int i = 0; i < perRoute && names.size() > 1; ++i) paths.push_back(splitPath(pick(names), pick(names), {line}));
  }
  for (const auto& [line1, names1] : stations) {
    std::set<std::string> set1(names1.begin(), names1.end());
    for (const auto& [line2, names2] : stations) {
      if (line1 == line2 || std::none_of(names2.begin(), names2.end(), [&](auto& n) { return set1.count(n); })) {
        continue;
      }
      for (int i = 0; i < perRoute; ++i) paths.push_back(splitPath(pick(names1), pick(names2), {line1, line2}));
    }
  }
  return paths;
}

std::vector<Journey> answeredJourneys(Client& client, const std::vector<std::string>& paths) {
  std::vector<Journey> journeys;
  for (const std::string& path : paths) {
    std::optional<Reply> reply = client.get(path);
    if (reply && reply->status == 200) journeys.push_back({path, reply->body});
  }
  return journeys;
}

long rssKib(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

struct ClientResult {
  std::vector<double> latencies;  // ms
  long failed = 0;
};

void runClient(const Settings& settings, const std::vector<Journey>& journeys, unsigned seed, Clock::time_point end,
               std::atomic<long>& budget, ClientResult& result) {
  Client client(settings.port);
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> any(0, journeys.size() - 1);
  while (Clock::now() < end && budget.fetch_sub(1) > 0) {
    const Journey& journey = journeys[any(random)];
    const auto start = Clock::now();
    std::optional<Reply> reply = client.get(journey.path);
    const auto stop = Clock::now();
    result.latencies.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    if (!reply || reply->status != 200 || reply->body != journey.answer) {
      if (result.failed++ < 3) {
        std::cerr << "failed: " << journey.path << " " << (reply ? std::to_string(reply->status) : "no reply") << "\n";
      }
    }
  }
}

Settings parse(int argc, char** argv) {
  Settings settings;
  settings.port = std::stoi(argv[1]);
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--clients")
      settings.clients = std::stoi(value);
    else if (name == "--seconds")
      settings.seconds = std::stod(value);
    else if (name == "--max")
      settings.maxRequests = std::stol(value);
    else if (name == "--pid")
      settings.pid = std::stoi(value);
    else if (name == "--seed")
      settings.seed = static_cast<unsigned>(std::stoul(value));
    else
      throw std::runtime_error("unknown option " + name);
  }
  return settings;
}

double percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: mizor_web_load PORT [--clients N] [--seconds S] [--max N] [--pid PID] [--seed N]\n";
    return 2;
  }
  const Settings settings = parse(argc, argv);
  Client client(settings.port);
  std::mt19937 random(settings.seed);
  const std::vector<Journey> journeys = answeredJourneys(client, candidatePaths(client, random, 24));
  if (journeys.empty()) {
    std::cerr << "no journey was answered\n";
    return 1;
  }
  std::printf("journeys %zu\n", journeys.size());
  if (settings.pid) std::printf("rss_before %ld\n", rssKib(settings.pid));

  std::vector<ClientResult> results(static_cast<std::size_t>(settings.clients));
  std::vector<std::thread> threads;
  std::atomic<long> budget{settings.maxRequests};
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
  for (int i = 0; i < settings.clients; ++i) {
    threads.emplace_back(runClient, std::cref(settings), std::cref(journeys), settings.seed * 1000 + i, end,
                         std::ref(budget), std::ref(results[static_cast<std::size_t>(i)]));
  }
  for (std::thread& thread : threads) thread.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> latencies;
  long failed = 0;
  for (const ClientResult& result : results) {
    latencies.insert(latencies.end(), result.latencies.begin(), result.latencies.end());
    failed += result.failed;
  }
  std::printf("clients %d\nseconds %.1f\nrequests %zu\nfailed %ld\nrate %.0f\n", settings.clients, elapsed,
              latencies.size(), failed, static_cast<double>(latencies.size()) / elapsed);
  std::printf("p50 %.2f\np99 %.2f\n", percentile(latencies, 0.50), percentile(latencies, 0.99));
  if (settings.pid) std::printf("rss_after %ld\n", rssKib(settings.pid));
  return failed == 0 && !latencies.empty() ? 0 : 1;
}
