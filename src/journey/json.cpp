#include "journey/json.hpp"

#include <nlohmann/json.hpp>

#include "journey/shown_text.hpp"

namespace mizor::journey {

namespace {

using Json = nlohmann::ordered_json;

// A distance in tenths of a km as a number of km with one decimal at most.
double kilometres(int km10) { return km10 / 10.0; }

// The era's dates, null for the built-in era (and `to` for an era valid to date).
Json dateJson(const std::string& date) { return date.empty() ? Json(nullptr) : Json(date); }

Json ticketJson(const TicketView& ticket) {
  return Json{{"from", ticket.from},
              {"to", ticket.to},
              {"ticketed_from", ticket.ticketedFrom},
              {"ticketed_to", ticket.ticketedTo},
              {"km", kilometres(ticket.km10)},
              {"unit", unitLabel(ticket.unit)},
              {"rule", ticket.rule},
              {"mark", ticket.mark},
              {"full_fare", ticket.fullFare},
              {"fare", ticket.fare},
              {"provenance", ticket.provenance}};
}

// One line; text that is not UTF-8 (a name from a damaged row) is shown as U+FFFD.
std::string line(const Json& object) { return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n"; }

}  // namespace

std::string journeyJson(const JourneyAnswer& answer) {
  Json tickets = Json::array();
  for (const TicketView& ticket : answer.tickets) tickets.push_back(ticketJson(ticket));
  Json legs = Json::array();
  for (const LegView& leg : answer.legs) {
    legs.push_back(Json{{"line", leg.line}, {"from", leg.from}, {"to", leg.to}, {"km", kilometres(leg.km10)}});
  }
  Json route{{"lines", answer.lines},
             {"junction", answer.junctions},
             {"unit", unitLabel(answer.unit)},
             {"km", kilometres(answer.distanceKm10)},
             {"legs", std::move(legs)}};
  Json object{
      {"from", answer.from},
      {"to", answer.to},
      {"discount", discountName(answer.discount)},
      {"era", Json{{"name", answer.era.name}, {"from", dateJson(answer.era.from)}, {"to", dateJson(answer.era.to)}}},
      {"route", std::move(route)},
      {"through", ticketJson(answer.through)},
      {"cheapest", Json{{"total", answer.total},
                        {"saving", answer.saving},
                        {"count", answer.tickets.size()},
                        {"tickets", std::move(tickets)}}}};
  return line(object);
}

std::string errorJson(const std::string& code, const std::string& message) {
  return line(Json{{"error", Json{{"code", code}, {"message", messageText(message)}}}});
}

std::string failureJson(const std::string& from, const std::string& to, const std::string& error, std::int64_t row) {
  Json object{{"from", from}, {"to", to}, {"error", error}};
  if (row > 0) object["row"] = row;
  return line(object);
}

}  // namespace mizor::journey
