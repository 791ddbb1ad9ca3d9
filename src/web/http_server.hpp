// The HTTP side of the server (cpp-httplib): the page's assets and the API
// on GET and HEAD, every answer with its content type and the safety
// headers (nosniff; a Content-Security-Policy allowing only the page's own
// resources), and the limits of a request:
//   - another method: 405; a request with a body: 413; more than
//     MaxHeaders header fields: 431; a target longer than MaxTargetBytes: 414
//     (the library itself refuses a request line or header line over 8192
//     bytes);
//   - any other path: 404; an error's body is {"error": message};
//   - reading and writing time out after IoTimeoutSeconds, an idle
//     connection after the same.
// Requests are answered on a pool of Workers threads; the Api guards the data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "web/api.hpp"
#include "web/assets.hpp"

namespace mizor::web {

inline constexpr int MaxHeaders = 64;
inline constexpr std::size_t MaxTargetBytes = 2048;
inline constexpr int IoTimeoutSeconds = 5;
inline constexpr int Workers = 64;

inline constexpr const char* ContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
    "object-src 'self'; frame-src 'self'; frame-ancestors 'self'; base-uri 'none'; form-action 'self'";

class HttpServer {
 public:
  HttpServer(Api& api, const std::vector<Asset>& assets);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds to `host` (an address or a name) and `port` (0: a free one);
  // returns the port bound, or -1.
  int bind(const std::string& host, int port);
  // Answers requests until stop(); returns once every request in flight has
  // been answered. False when listening failed.
  bool run();
  // Ends run() from another thread; also when run() has not yet begun to
  // listen (it then ends as soon as it does), or has ended.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mizor::web
