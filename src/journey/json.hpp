// JSON output (nlohmann/json): one object a journey, on one line, keys in a
// fixed order that never change meaning; numbers as numbers.
//
//   {"from", "to", "discount": "none"|"child"|"student",
//    "route": {"lines": [...], "junction": [name...], "unit", "km", "legs"},
//    "through": TICKET, "cheapest": {"total", "saving", "count", "tickets": [TICKET...]}}
//   TICKET = {"from", "to", "ticketed_from", "ticketed_to", "km", "unit", "rule",
//             "mark", "full_fare", "fare"}
//   A query that fails: {"error": {"code": "journey"|"usage", "message"}}.
#pragma once

#include <cstdint>
#include <string>

#include "journey/journey.hpp"

namespace mizor::journey {

// The object of an answered journey, ending with a line end.
std::string journeyJson(const JourneyAnswer& answer);

// The object of a query that failed: `code` ErrorCodeJourney (exit status 1)
// or ErrorCodeUsage (2), the message as standard error has it.
inline constexpr const char* ErrorCodeJourney = "journey";
inline constexpr const char* ErrorCodeUsage = "usage";
std::string errorJson(const std::string& code, const std::string& message);

// The object of a batch row that failed: {"from", "to", "error"}, with "row"
// (the row number of a batch file) when `row` is above 0.
std::string failureJson(const std::string& from, const std::string& to, const std::string& error, std::int64_t row = 0);

}  // namespace mizor::journey
