/*
 * Turns a journey request into an answer in UTF-8. answerJourney fetches the era's tables, plans
 * the route, checks its stop count, builds a pricer over the planned route and runs the search;
 * when tickets were found, AnswerWriter copies the results into the answer. The writer looks names
 * up through the pricer by stop position, so the data set, the plan and the pricer must stay alive
 * until the answer is filled. The functions after it turn a finished answer or an enumerator into
 * text.
 */
#include "journey/answer.hpp"

#include <cstdio>

#include "journey/era_text.hpp"
#include "journey/route_plan.hpp"
#include "split/route_pricing.hpp"
#include "text/run_time_error.hpp"

namespace mizor::journey {

namespace {

// The rule that priced the ticket decides first; only an ordinary ticket is told apart by its fare
// table. With no default in the switch, a compiler that checks enumerators can point out a new
// one.
std::string ruleName(const Ticket& ticket) {
  switch (ticket.rule) {
    case FareRule::SpecialSectionRule:
      return "special_section";
    case FareRule::TrainZoneRule:
      return "train_zone";
    case FareRule::LoopTableRule:
      return "loop";
    case FareRule::Ordinary:
      break;
  }
  return ticket.localTable ? "local" : "trunk";
}

std::string markText(TicketMark mark) {
  switch (mark) {
    case TicketMark::LocalLine:
      return "地";
    case TicketMark::OverJunction:
      return "計";
    case TicketMark::SpecialSection:
      return "特";
    case TicketMark::TrainZone:
      return "電";
    case TicketMark::LoopTable:
      return "山";
    case TicketMark::None:
      break;
  }
  return "";
}

// "JR東日本 地方交通線 29〜32 km: 資料に表がなく、…", or a special section's
// "特定区間 上野-成田: …".
std::string inferredNote(const FareProvenance& provenance, const std::string& section) {
  // A fare from a table is named by the table and its distance band; without a table, `section`
  // names the fare instead.
  std::string what = provenance.table ? tableTitle(*provenance.table) + " " + std::to_string(provenance.lowerKm) +
                                            "〜" + std::to_string(provenance.upperKm) + " km"
                                      : "特定区間 " + section;
  return what + " の運賃は" + inferenceReason(provenance.mark.inference);
}

// Takes tenths of a kilometre: 1234 gives "123.4" and 5 gives "0.5".
std::string kmText(int km10) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%d", km10 / 10, km10 % 10);
  return text;
}

// Holds references only, so it must not outlive the data set or the pricer it is given.
class AnswerWriter {
 public:
  AnswerWriter(DataSet& data, const RoutePricer& pricer) : data_(data), pricer_(pricer) {}

  std::string stationName(int stop) { return data_.toUtf8(pricer_.station(stop).name); }

  TicketView view(const AnswerTicket& answer) {
    const Ticket& ticket = answer.ticket;
    TicketView view;
    view.from = stationName(ticket.from.position);
    view.to = stationName(ticket.to.position);
    view.ticketedFrom = data_.toUtf8(ticketedName(pricer_, ticket.from));
    view.ticketedTo = data_.toUtf8(ticketedName(pricer_, ticket.to));
    view.km10 = ticket.km10;
    view.unit = ticket.unit;
    view.rule = ruleName(ticket);
    view.mark = markText(ticket.mark);
    view.fullFare = ticket.fare;
    view.fare = answer.fare;
    view.provenance = provenanceName(ticket.provenance.mark.provenance);
    // Uses view.from and view.to, so the station names must be filled in before this point. For
    // other provenances the note stays empty.
    if (ticket.provenance.mark.provenance == Provenance::Inferred) {
      view.inferredNote = inferredNote(ticket.provenance, view.from + "-" + view.to);
    }
    return view;
  }

  // Each junction is the exit of the leg before it, so three legs give two junctions and a single
  // leg gives none. The unit is taken over the whole route, first stop to last, not from any one
  // ticket.
  void fillRoute(JourneyAnswer& answer) {
    const LegRoute& route = pricer_.route();
    for (std::size_t l = 0; l < route.legs.size(); ++l) {
      const Leg& leg = route.legs[l];
      answer.lines.push_back(data_.toUtf8(leg.line->lineName));
      answer.legs.push_back(LegView{answer.lines.back(), data_.toUtf8(leg.line->station(leg.entry).name),
                                    data_.toUtf8(leg.line->station(leg.exit).name), leg.lengthKm10()});
      if (l > 0) answer.junctions.push_back(answer.legs[l - 1].to);
    }
    answer.unit = pricer_.basis(0, pricer_.stopCount() - 1).unit;
  }

 private:
  DataSet& data_;
  const RoutePricer& pricer_;
};

// One try covers both steps, so a RunTimeError from either leaves as a JourneyError with its
// message converted to UTF-8. The distance is returned through the reference and is set before the
// search starts.
CheapestAnswer findCheapest(DataSet& data, const RoutePricer& pricer, const JourneyOptions& options,
                            const StopCheck& stop, std::int16_t& distanceKm10) {
  try {
    distanceKm10 = pricer.distanceKm10(0, pricer.stopCount() - 1);
    return cheapestTickets(pricer, options, stop);
  } catch (const RunTimeError& error) {
    throw JourneyError("計算できません: " + data.toUtf8(error.message()));
  }
}

}  // namespace

JourneyAnswer answerJourney(DataSet& data, const JourneyRequest& request, const JourneyOptions& options,
                            const StopCheck& stop) {
  const EraTables& era = data.era(request.era);
  PlannedJourney plan = planJourney(data, request);
  checkRouteStops(plan.route.stopCount(), data.budget());
  const RoutePricer pricer(plan.route, era.rules, era.tariff);
  std::int16_t distanceKm10 = 0;
  CheapestAnswer cheapest = findCheapest(data, pricer, options, stop, distanceKm10);
  // Without a result there is nothing to write out; the distance the search gives up at goes into
  // the message.
  if (!cheapest.found()) {
    throw JourneyError(request.from + "-" + request.to + " の " + kmText(cheapest.beyondKm10) +
                       " km は運賃表を超えます（キロ数が多すぎ計算できません）");
  }
  AnswerWriter writer(data, pricer);
  JourneyAnswer answer;
  answer.from = request.from;
  answer.to = request.to;
  answer.discount = options.discount;
  answer.era = era.tariff.info();
  writer.fillRoute(answer);
  answer.distanceKm10 = distanceKm10;
  answer.through = writer.view(cheapest.through);
  for (const AnswerTicket& ticket : cheapest.tickets) answer.tickets.push_back(writer.view(ticket));
  answer.total = cheapest.total;
  // Compares `fare`, not `fullFare`: a through fare of 1000 against a total of 950 saves 50.
  answer.saving = answer.through.fare - cheapest.total;
  return answer;
}

// Starts at the second ticket: A-B, B-C, C-D give B and C, and a single ticket gives an empty
// list.
std::vector<std::string> JourneyAnswer::splits() const {
  std::vector<std::string> stations;
  for (std::size_t i = 1; i < tickets.size(); ++i) stations.push_back(tickets[i].from);
  return stations;
}

// No discount gives an empty label here, while discountName spells it "none".
std::string discountLabel(Discount discount) {
  switch (discount) {
    case Discount::Child:
      return "小児";
    case Discount::Student:
      return "学割";
    case Discount::None:
      break;
  }
  return "";
}

std::string unitLabel(DistanceUnit unit) {
  switch (unit) {
    case DistanceUnit::FareCalculation:
      return "運賃計算キロ";
    case DistanceUnit::LocalOperating:
      return "地交線営業キロ";
    case DistanceUnit::Operating:
      break;
  }
  return "営業キロ";
}

std::string discountName(Discount discount) {
  switch (discount) {
    case Discount::Child:
      return "child";
    case Discount::Student:
      return "student";
    case Discount::None:
      break;
  }
  return "none";
}

}  // namespace mizor::journey
