/*
 * Answers one journey request by planning the route, pricing it and turning the result into UTF-8
 * text and plain numbers. answerJourney drives the steps in order: the plan gives the route and
 * its two ends, findCheapest prices them, and AnswerWriter builds the views from the same plan.
 * Failures in the pricing reach the caller as JourneyError.
 */
#include "cli/answer.hpp"

#include <cstdio>

#include "cli/route_plan.hpp"
#include "split/pricing.hpp"
#include "text/run_time_error.hpp"

namespace mizor::cli {

namespace {

// An ordinary ticket leaves the switch and is named by its fare table instead, so the result is
// never empty.
std::string ruleName(const Ticket& ticket) {
  switch (ticket.rule) {
    case FareRule::SpecialSectionRule: return "special_section";
    case FareRule::TrainZoneRule: return "train_zone";
    case FareRule::LoopTableRule: return "loop";
    case FareRule::Ordinary: break;
  }
  return ticket.localTable ? "local" : "trunk";
}

std::string markText(TicketMark mark) {
  switch (mark) {
    case TicketMark::LocalLine: return "地";
    case TicketMark::OverJunction: return "計";
    case TicketMark::SpecialSection: return "特";
    case TicketMark::TrainZone: return "電";
    case TicketMark::LoopTable: return "山";
    case TicketMark::None: break;
  }
  return "";
}

// Distances are whole tenths of a kilometre: 1234 gives "123.4" and 5 gives "0.5".
std::string kmText(int km10) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%d", km10 / 10, km10 % 10);
  return text;
}

// Holds references only, so the data set and the route must outlive the writer.
class AnswerWriter {
 public:
  AnswerWriter(DataSet& data, const Route& route) : data_(data), route_(route) {}

  std::string stationName(Stop stop) { return data_.toUtf8(route_.line(stop.line).station(stop.station).name); }

  // The two fares come from different places: fullFare from the ticket itself, fare from the
  // AnswerTicket around it. The saving is reckoned from the latter.
  TicketView view(const AnswerTicket& answer) {
    const Ticket& ticket = answer.ticket;
    TicketView view;
    view.from = stationName(ticket.from.stop);
    view.to = stationName(ticket.to.stop);
    view.ticketedFrom = data_.toUtf8(ticketedName(route_, ticket.from));
    view.ticketedTo = data_.toUtf8(ticketedName(route_, ticket.to));
    view.km10 = ticket.km10;
    view.unit = data_.toUtf8(unitLabel(ticket.unit));
    view.rule = ruleName(ticket);
    view.mark = markText(ticket.mark);
    view.fullFare = ticket.fare;
    view.fare = answer.fare;
    return view;
  }

  // The second line and the junction are filled in only for a route over a junction; otherwise the
  // junction keeps its default.
  void fillRoute(JourneyAnswer& answer, bool overJunction) {
    answer.lines.push_back(data_.toUtf8(route_.line1.lineName));
    if (overJunction) {
      answer.lines.push_back(data_.toUtf8(route_.line2.lineName));
      answer.junction = stationName(Stop{1, static_cast<std::int16_t>(route_.junction1)});
    }
    answer.unit = data_.toUtf8(distanceLabel(route_.mode));
  }

 private:
  DataSet& data_;
  const Route& route_;
};

// Hands the distance back through distanceKm10, set before the search starts. A RunTimeError from
// either step is rethrown with its message converted to UTF-8.
CheapestAnswer findCheapest(DataSet& data, const PlannedJourney& plan, const JourneyOptions& options,
                            std::int16_t& distanceKm10) {
  try {
    distanceKm10 = ticketKm10(plan.route, plan.departure, plan.arrival);
    return cheapestTickets(plan.route, data.rules(), plan.departure, plan.arrival, options);
  } catch (const RunTimeError& error) {
    throw JourneyError("計算できません: " + data.toUtf8(error.message()));
  }
}

}  // namespace

JourneyAnswer answerJourney(DataSet& data, const JourneyRequest& request, const JourneyOptions& options) {
  PlannedJourney plan = planJourney(data, request);
  std::int16_t distanceKm10 = 0;
  CheapestAnswer cheapest = findCheapest(data, plan, options, distanceKm10);
  // This must come before the views are built, since they read the tickets of a found answer.
  if (!cheapest.found()) {
    throw JourneyError(request.from + "-" + request.to + " の " + kmText(cheapest.beyondKm10) +
                       " km は運賃表を超えます（キロ数が多すぎ計算できません）");
  }
  AnswerWriter writer(data, plan.route);
  JourneyAnswer answer;
  answer.from = request.from;
  answer.to = request.to;
  answer.discount = options.discount;
  writer.fillRoute(answer, plan.overJunction);
  answer.distanceKm10 = distanceKm10;
  answer.through = writer.view(cheapest.through);
  for (const AnswerTicket& ticket : cheapest.tickets) answer.tickets.push_back(writer.view(ticket));
  answer.total = cheapest.total;
  // Both sides are the fares as charged: 1980 through against a total of 1800 saves 180.
  answer.saving = answer.through.fare - cheapest.total;
  return answer;
}

// The first ticket starts at the departure, which is no split, so the walk begins at 1. Tickets
// A-B, B-C and C-D give B and C; one ticket or none gives an empty list.
std::vector<std::string> JourneyAnswer::splits() const {
  std::vector<std::string> stations;
  for (std::size_t i = 1; i < tickets.size(); ++i) stations.push_back(tickets[i].from);
  return stations;
}

std::string discountLabel(Discount discount) {
  switch (discount) {
    case Discount::Child: return "小児";
    case Discount::Student: return "学割";
    case Discount::None: break;
  }
  return "";
}

// Unlike discountLabel, which is empty without a discount, this gives a word for that case too.
std::string discountName(Discount discount) {
  switch (discount) {
    case Discount::Child: return "child";
    case Discount::Student: return "student";
    case Discount::None: break;
  }
  return "none";
}

}  // namespace mizor::cli
