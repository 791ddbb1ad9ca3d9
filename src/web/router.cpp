/*
 * Decides the response to a request in two stages. immediate refuses a request over the limits,
 * serves an asset or gives a 404, and returns nothing when the path belongs to the API; the caller
 * then runs answer, which calls the Api method and turns its exceptions into error responses. Both
 * stages look the path up in the same table. The Router only refers to its Api and assets, which
 * must outlive it.
 */
#include "web/router.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "journey/journey.hpp"

namespace mizor::web {

namespace {

struct ApiRoute {
  const char* path;
  Reply (Api::*answer)(std::string_view query, const StopCheck& stop);
};

// One entry here is enough to add an endpoint, for both immediate and answer.
constexpr ApiRoute ApiRoutes[] = {{"/api/split", &Api::split},
                                  {"/api/stations", &Api::stations},
                                  {"/api/lines", &Api::lines},
                                  {"/api/eras", &Api::eras},
                                  {"/api/labels", &Api::labels},
                                  {"/api/survey.svg", &Api::survey},
                                  {"/api/survey-from.svg", &Api::surveyFromSvg},
                                  {"/api/survey-from.json", &Api::surveyFromJson}};

Response fromReply(Reply reply) {
  return Response{reply.status, std::move(reply.contentType), std::move(reply.body), {}};
}

Response error(int status, const std::string& message) { return fromReply(errorReply(status, message)); }

// A request whose stop was requested before or while it was computed.
Response cancelled() { return error(503, "要求が取り消されました"); }

// The four-iterator std::equal is false for different lengths; tolower needs the cast, being
// undefined for negative values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The first limit broken decides the status: a POST with a body gets 405, not 413.
std::optional<Response> refusal(const Request& request) {
  if (request.method != "GET" && request.method != "HEAD") {
    Response response = error(405, "メソッド " + request.method + " は使えません（GET と HEAD だけです）");
    response.headers.emplace_back("Allow", "GET, HEAD");
    return response;
  }
  if (announcesBody(request)) return error(413, "本文のある要求は受け付けません");
  const bool longLine = std::any_of(request.headers.begin(), request.headers.end(), [](const auto& field) {
    // Name and value may take 8190 bytes together; 8191 makes 8193 and is refused.
    return field.first.size() + field.second.size() + 2 > MaxHeaderLineBytes;
  });
  if (request.headers.size() > static_cast<std::size_t>(MaxHeaders) || longLine) {
    return error(431, "ヘッダーが多すぎます");
  }
  if (request.path.size() + request.query.size() + 1 > MaxTargetBytes) return error(414, "要求の URL が長すぎます");
  return std::nullopt;
}

}  // namespace

// The pointer leads into the request and holds only while its headers are unchanged. A field
// present but empty is not nullptr.
const std::string* headerValue(const Request& request, std::string_view name) {
  for (const auto& [field, value] : request.headers) {
    if (equalsIgnoringCase(field, name)) return &value;
  }
  return nullptr;
}

bool announcesBody(const Request& request) {
  if (headerValue(request, "Transfer-Encoding")) return true;
  const std::string* length = headerValue(request, "Content-Length");
  if (!length) return false;
  unsigned long long bytes = 0;
  const auto [end, failure] = std::from_chars(length->data(), length->data() + length->size(), bytes);
  // A length not wholly a number counts as a body: "", "-1", "0x" and one too large all do, while
  // "0" and "000" do not. Session also closes the connection after such a request, so body bytes
  // are not read as the next one.
  return failure != std::errc() || end != length->data() + length->size() || bytes != 0;
}

Router::Router(Api& api, const std::vector<Asset>& assets) : api_(api), assets_(assets) {}

// Points into the static table, so the result stays valid after the call.
const Router::Answer* Router::apiAnswer(const std::string& path) const {
  for (const ApiRoute& route : ApiRoutes) {
    if (path == route.path) return &route.answer;
  }
  return nullptr;
}

std::optional<Response> Router::immediate(const Request& request) const {
  if (std::optional<Response> refused = refusal(request)) return refused;
  for (const Asset& asset : assets_) {
    if (request.path == asset.path) {
      return Response{200, asset.contentType, std::string(asset.bytes), {{"Cache-Control", "no-cache"}}};
    }
  }
  // Nothing returned tells Session to queue the request; an unknown path gets its 404 here and
  // takes no place on the work pool.
  if (apiAnswer(request.path)) return std::nullopt;
  return error(404, "ページ " + request.path + " はありません");
}

Response Router::answer(const Request& request) const {
  // A client may leave while its request waits in the queue; no engine work is then begun.
  if (request.stop.stop_requested()) return cancelled();
  const Answer* apiRoute = apiAnswer(request.path);
  if (!apiRoute) return error(404, "ページ " + request.path + " はありません");
  // Session posts the result only once this returns, so a failure has to come back as a response.
  try {
    // The first * after the dot belongs to the member call, the second follows the pointer into
    // the table.
    return fromReply((api_.**apiRoute)(request.query, StopCheck(request.stop)));
  } catch (const Stopped&) {
    return cancelled();
  } catch (const std::bad_alloc&) {
    return error(500, "メモリが足りません");
  } catch (const std::exception& e) {
    return error(500, std::string("内部の誤り: ") + e.what());
  }
}

}  // namespace mizor::web
