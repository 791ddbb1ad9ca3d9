// The parameters of an API request, read from the query string as it came
// and checked before the engine sees them: each name one the request takes,
// each single value given once, a list (line, via) in the order given with
// its repeats, every value UTF-8 without control characters and no longer
// than any name of the data can be. A journey is read into the command line's own JourneyRequest and
// options, so that it is answered exactly as `mizor split` answers it.
//
// Parameters: from, to, via, line (repeated: line 1, line 2), k (1..9999),
// discount (none, child, student), era, date (YYYY-MM-DD); readings (1) for
// /api/stations.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "journey/journey.hpp"

namespace mizor::web {

// The decoded parameters of a query string, in the order given.
using Params = std::vector<std::pair<std::string, std::string>>;

// A parameter that is wrong or missing (status 400); the message is UTF-8
// Japanese and names the parameter.
class BadRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most bytes of a value: more than any station or line name of the data.
inline constexpr std::size_t MaxValueBytes = 100;

struct JourneyQuery {
  journey::JourneyRequest request;
  journey::JourneyOptions options;
  std::string era;   // empty: the era of `date`, else today's
  std::string date;  // YYYY-MM-DD; empty: none
};

// The route of a survey picture: between two stations, or the whole route of
// one or two lines; its pricing options.
struct RouteQuery {
  std::string from;
  std::string to;
  std::vector<std::string> lines;
  std::vector<std::string> vias;
  journey::JourneyOptions options;
  std::string era;
  std::string date;
};

// A survey from one station: its departure and pricing options.
struct StationQuery {
  std::string from;
  journey::JourneyOptions options;
  std::string era;   // empty: the era of `date`, else today's
  std::string date;  // YYYY-MM-DD; empty: none
};

// The parameters of a raw query string (what follows "?", without any
// "#"): NAME=VALUE pairs joined by "&" (an empty pair skipped, a pair without
// "=" an empty value), "+" a space and "%XX" a byte. Throws BadRequest for
// a name that is empty or not UTF-8, and for a "%" without two hex digits.
Params parseQuery(std::string_view raw);

// /api/split. A missing station or line is left to the route planner,
// whose message the command line gives too.
JourneyQuery journeyQuery(const Params& params);
// /api/survey.svg: from and to (any lines and vias), or one or two lines, via only with two.
RouteQuery routeQuery(const Params& params);
// /api/survey-from.svg and .json: from (required), the pricing options.
StationQuery stationQuery(const Params& params);
// /api/stations: the line asked for (empty: every line), and whether each
// name comes with its reading (readings=1).
struct StationsQuery {
  std::string line;
  bool readings = false;
};
StationsQuery stationsQuery(const Params& params);
// /api/eras takes no parameter.
void checkNoParams(const Params& params);

}  // namespace mizor::web
