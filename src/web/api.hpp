// The answers of the API, apart from HTTP: each takes the raw query string of
// a request (what follows "?") and returns the status, the content type and
// the body.
//
//   /api/split        the object of `mizor split --json` for the journey
//   /api/stations     the station names, a JSON array ([?line=LINE]: of one line;
//                     [readings=1]: each as {"name", "reading"})
//   /api/lines        the line names, a JSON array
//   /api/eras         the fare eras, a JSON array, the built-in one first
//   /api/labels       the words the text output shows for the codes of the
//                     JSON: {"rules": {code: word}, "discounts": {code: word}},
//                     and the note it writes under an answer of more than one
//                     ticket: "split_ticket_note": {"title", "lines": [...]}
//   /api/survey.svg   the heat map of `mizor survey --svg` for a route
//   /api/survey-from.svg, /api/survey-from.json (from, k, discount, era, date)
//                     every journey from one station: the picture of
//                     `mizor survey --from STATION --svg`, the object of --json
//
// A journey or route with no answer, and a wrong or missing parameter, is
// status 400 with {"error": message}, the message being the command line's;
// a question over the server's work budget (ServerBudget) is status 422.
// The engine's work of an answer ends with Stopped once its `stop` is
// requested.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "split/stop_check.hpp"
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

  Reply split(std::string_view query, const StopCheck& stop);
  Reply stations(std::string_view query, const StopCheck& stop);
  Reply lines(std::string_view query, const StopCheck& stop);
  Reply eras(std::string_view query, const StopCheck& stop);
  Reply labels(std::string_view query, const StopCheck& stop);
  Reply survey(std::string_view query, const StopCheck& stop);
  Reply surveyFromSvg(std::string_view query, const StopCheck& stop);
  Reply surveyFromJson(std::string_view query, const StopCheck& stop);

 private:
  // The survey from a station as `write` gives it, of `type`.
  template <class Write>
  Reply surveyFrom(std::string_view query, const StopCheck& stop, const char* type, Write&& write);

  DataPool& pool_;
  const StationCatalogue& catalogue_;
  std::optional<std::string> today_;  // MIZOR_TODAY as the server started; none: the clock's day in Japan
  std::string linesJson_;             // made once
  std::string stationsJson_;          // of every line, made once
  std::string readingsJson_;          // of every line with their readings, made once
  std::string erasJson_;              // the eras loaded at start-up, made once
};

}  // namespace mizor::web
