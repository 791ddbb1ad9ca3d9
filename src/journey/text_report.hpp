// The text output of one journey (the default): the route and its distance,
// the through ticket, then the cheapest tickets as a table with their total,
// their number and the saving and how to travel on split tickets
// (ticket_note.hpp), or one line saying that the through ticket is the
// cheapest. Japanese, UTF-8, columns aligned for full-width characters.
#pragma once

#include <string>

#include "journey/journey.hpp"

namespace mizor::journey {

std::string textReport(const JourneyAnswer& answer);

// The codes of a ticket's rule (TicketView::rule), and the word the text
// output shows for each ("幹線", "地交線", ...); the page takes its words
// from here too, through the API.
inline constexpr const char* RuleCodes[] = {"trunk", "local", "special_section", "train_zone", "loop"};
std::string ruleLabel(const std::string& rule);

}  // namespace mizor::journey
