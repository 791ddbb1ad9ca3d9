// What the HTTP transport hands to the answers and takes back, apart from
// any HTTP library: a request as it came (method, target path and query
// string as sent, header fields) with a stop token the transport requests
// when the client has gone or the server is stopping, and a response (status,
// content type, body, extra header fields).
#pragma once

#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace mizor::web {

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

struct Request {
  std::string method;
  std::string path;   // the target up to '?', not decoded
  std::string query;  // after '?', not decoded
  HeaderFields headers;
  std::stop_token stop;  // requested: nobody will read the answer
};

struct Response {
  int status = 200;
  std::string contentType;
  std::string body;
  HeaderFields headers;  // beyond the content type and those of every answer
};

// The value of the first field `name` (any case), or nullptr.
const std::string* headerValue(const Request& request, std::string_view name);

// A body follows the header: a Transfer-Encoding, or a Content-Length other than zero.
bool announcesBody(const Request& request);

}  // namespace mizor::web
