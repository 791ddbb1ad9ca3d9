// The HTTP side of the server (Boost.Beast over Asio): connections accepted
// on a listen backlog of the system's largest, each a Session (see
// session.hpp) on IoThreads threads in all, the API's answers computed on a
// WorkPool of `workers` threads; at most MaxConnections connections in all
// and MaxConnectionsPerAddress from one address (one more is closed as soon
// as it is accepted). Every answer carries its content type and the safety
// headers (nosniff; a Content-Security-Policy allowing only the page's own
// resources; no referrer); a Range header is not looked at.
//
// stop() stops accepting and ends the idle connections at once; a request
// being read or answered is answered, and what is left of a connection after
// ShutdownGrace is closed, its work's stop requested.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "web/api.hpp"
#include "web/assets.hpp"

namespace mizor::web {

inline constexpr int IoThreads = 4;
inline constexpr int MaxConnections = 4096;
inline constexpr int MaxConnectionsPerAddress = 512;
// API requests waiting or being answered, in all.
inline constexpr int MaxJobs = 128;
// Bytes of answers made and not yet sent, in all, beyond which no work starts.
inline constexpr std::size_t MaxHeldBytes = std::size_t{256} << 20;
inline constexpr std::chrono::milliseconds ShutdownGrace{1500};

class HttpServer {
 public:
  HttpServer(Api& api, const std::vector<Asset>& assets, int workers);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds to `host` (an address or a name) and `port` (0: a free one) and
  // listens; returns the port bound, or -1.
  int bind(const std::string& host, int port);
  // Answers requests until stop(); returns once every request in flight has
  // been answered. False when nothing listens.
  bool run();
  // Ends run() from another thread; also when run() has not yet begun (it
  // then ends as soon as it does), or has ended.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mizor::web
