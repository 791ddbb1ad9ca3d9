// A journey asked on the command line and its answer, in the command line's
// own terms: names in UTF-8, tickets ready to be written as text, JSON or CSV.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fare/tariff.hpp"
#include "split/cheapest.hpp"

namespace mizor::journey {

struct JourneyRequest {
  std::string from;  // UTF-8, as given
  std::string to;
  std::vector<std::string> lines;  // the lines in travel order; none: the shortest route over the network
  std::vector<std::string> vias;   // the stations passed in order (with lines: the junctions)
  std::string era;                 // the fare era's name (UTF-8); empty: the built-in era
};

using JourneyOptions = CheapestOptions;

// One ticket as written. `rule` is one of "trunk", "local",
// "special_section", "train_zone", "loop"; `mark` the dialogue's mark
// without its blank ("" when none).
struct TicketView {
  std::string from;  // the stations at its ends
  std::string to;
  std::string ticketedFrom;  // the names it is ticketed with (a city zone, 山手線内)
  std::string ticketedTo;
  int km10 = 0;                                 // the distance priced, tenths of a km
  DistanceUnit unit = DistanceUnit::Operating;  // of km10: the route's unit over the junction, else its line's
  std::string rule;
  std::string mark;
  int fullFare = 0;  // yen, before the discount
  int fare = 0;      // yen, after it
  // The weakest mark of the rows its fare rests on: "published", "derived"
  // or "inferred"; for an inferred one, which table and band, and why.
  std::string provenance = "published";
  std::string inferredNote;
};

// One leg of the route as written: its line, where it enters and leaves it,
// and its length in operating km.
struct LegView {
  std::string line;
  std::string from;
  std::string to;
  int km10 = 0;
};

struct JourneyAnswer {
  std::string from;
  std::string to;
  Discount discount = Discount::None;
  EraInfo era;                         // the fare era priced in
  std::vector<std::string> lines;      // as travelled, the departure's line first
  std::vector<std::string> junctions;  // the stations joining the legs, in route order
  std::vector<LegView> legs;
  DistanceUnit unit = DistanceUnit::Operating;
  int distanceKm10 = 0;  // the journey's distance in that unit, before any zone rule
  TicketView through;
  std::vector<TicketView> tickets;  // the cheapest way, in journey order
  int total = 0;                    // of `tickets`, after the discount
  int saving = 0;                   // through fare - total

  // The stations where one ticket ends and the next begins.
  std::vector<std::string> splits() const;
};

// A journey or data error (exit status 1); the message is UTF-8 and names
// what was wrong. Its text is message(), all of it: a name given by the user
// may hold a NUL, and what follows it is kept. what() is the same text for a
// handler of any exception.
class JourneyError : public std::exception {
 public:
  explicit JourneyError(std::string message, std::vector<std::string> suggestions = {})
      : message_(std::move(message)), suggestions_(std::move(suggestions)) {}
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // The names nearest an unknown one (UTF-8), as the message suggests them.
  const std::vector<std::string>& suggestions() const { return suggestions_; }

 private:
  std::string message_;
  std::vector<std::string> suggestions_;
};

// A usage error: options that do not go together, found after parsing, or a
// value an option's check refuses while parsing (exit status 2; the server's
// 400). Its message is UTF-8.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The Japanese name of a discount for text output ("小児", "学割"); empty for none.
std::string discountLabel(Discount discount);
// The JSON name: "none", "child", "student".
std::string discountName(Discount discount);
// The words of a distance's unit in the text output and JSON, as a reader
// writes them: "営業キロ", "運賃計算キロ", "地交線営業キロ".
std::string unitLabel(DistanceUnit unit);

}  // namespace mizor::journey
