// JSON output (nlohmann/json): one object a journey, on one line, keys in a
// fixed order that never change meaning; numbers as numbers.
//
//   {"from", "to", "discount": "none"|"child"|"student",
//    "route": {"lines": [...], "junction": name|null, "unit", "km"},
//    "through": TICKET, "cheapest": {"total", "saving", "count", "tickets": [TICKET...]}}
//   TICKET = {"from", "to", "ticketed_from", "ticketed_to", "km", "unit", "rule",
//             "mark", "full_fare", "fare"}
#pragma once

#include <cstdint>
#include <string>

#include "cli/journey.hpp"

namespace mizor::cli {

// The object of an answered journey, ending with a line end.
std::string journeyJson(const JourneyAnswer& answer);

// The object of a journey that failed: {"from", "to", "error"}, with "row"
// (the row number of a batch file) when `row` is above 0.
std::string failureJson(const std::string& from, const std::string& to, const std::string& error,
                        std::int64_t row = 0);

}  // namespace mizor::cli
