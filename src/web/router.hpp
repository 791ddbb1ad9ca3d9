// Which answer a request gets: the limits of a request first (another
// method: 405 with Allow; a body: 413; more than MaxHeaders header fields or
// one over MaxHeaderLineBytes: 431; a target over MaxTargetBytes: 414), then
// the page's assets, then the API, any other path 404. A path is matched as
// sent: "/api%2fsplit" is not "/api/split". An error's body is {"error": message}.
//
// The refusals and assets are answered at once (immediate); an API request
// is the engine's work (answer), run on the work pool.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "web/api.hpp"
#include "web/assets.hpp"
#include "web/request.hpp"

namespace mizor::web {

inline constexpr int MaxHeaders = 64;
inline constexpr std::size_t MaxHeaderLineBytes = 8192;
inline constexpr std::size_t MaxTargetBytes = 2048;

class Router {
 public:
  Router(Api& api, const std::vector<Asset>& assets);

  // The answer of a request refused or of an asset; nothing for an API request.
  std::optional<Response> immediate(const Request& request) const;
  // The API's answer; a request whose stop is requested is not computed, or
  // its computing ends soon after (503 either way, which nobody may read).
  Response answer(const Request& request) const;

 private:
  using Answer = Reply (Api::*)(std::string_view query, const StopCheck& stop);
  const Answer* apiAnswer(const std::string& path) const;

  Api& api_;
  const std::vector<Asset>& assets_;
};

}  // namespace mizor::web
