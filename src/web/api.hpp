// The answers of the API, apart from HTTP: each takes the decoded query of
// a request and returns the status, the content type and the body.
//
//   /api/split        the object of `mizor split --json` for the journey
//   /api/stations     the station names, a JSON array ([?line=LINE]: of one line)
//   /api/lines        the line names, a JSON array
//   /api/eras         the fare eras, a JSON array, the built-in one first
//   /api/survey.svg   the heat map of `mizor survey --svg` for a route
//
// A journey or route with no answer, and a wrong or missing parameter, is
// status 400 with {"error": message}, the message being the command line's.
#pragma once

#include <optional>
#include <string>

#include "web/data_pool.hpp"
#include "web/query.hpp"
#include "web/station_catalogue.hpp"

namespace mizor::web {

inline constexpr const char* JsonType = "application/json; charset=utf-8";
inline constexpr const char* SvgType = "image/svg+xml; charset=utf-8";

struct Reply {
  int status = 200;
  std::string contentType;
  std::string body;
};

// {"error": message}, the message made safe to show (UTF-8, no control characters).
std::string errorJson(const std::string& message);
Reply errorReply(int status, const std::string& message);

class Api {
 public:
  Api(DataPool& pool, const StationCatalogue& catalogue);

  Reply split(const Params& params);
  Reply stations(const Params& params);
  Reply lines(const Params& params);
  Reply eras(const Params& params);
  Reply survey(const Params& params);

 private:
  DataPool& pool_;
  const StationCatalogue& catalogue_;
  std::optional<std::string> today_;  // MIZOR_TODAY as the server started; none: the clock's day in Japan
  std::string linesJson_;     // made once
  std::string stationsJson_;  // of every line, made once
};

}  // namespace mizor::web
