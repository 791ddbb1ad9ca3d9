// The dialogue's own texts, in Shift-JIS, each converted once.
#pragma once

#include <string>

#include "fare/segment_fare.hpp"
#include "fare/ticket_basis.hpp"
#include "split/ticket.hpp"

namespace mizor {

struct DialogueTexts {
  // Start-up and the line names.
  std::string title;  // the title row: 22 blanks, the title, 21 blanks
  std::string loading;
  std::string lineName1;
  std::string lineName2;
  std::string quitQuestion;
  std::string noData;
  std::string distanceTooLong;
  // The junction.
  std::string junctionSearching;
  std::string junctionOffer;
  std::string noJunction;
  // The question screens.
  std::string lineHeader1;
  std::string lineHeader2;
  std::string lineHeader;  // a journey along one line
  std::string junctionTag;
  std::string junctionTagEnd;
  std::string departurePrompt;  // each station prompt carries its own question mark
  std::string arrivalPrompt;
  std::string notFound;
  std::string junctionRefused;
  // The through fare, the trace and the report.
  std::string km;
  std::string zoneOpen;
  std::string zoneKm;
  std::string zoneClose;
  std::string throughFare;
  std::string yen;
  std::string searching;
  // The trace's marks of a rejected candidate, one single-byte code each.
  char stationReject = 0;
  char junctionReject = 0;
  std::string ellipsis;
  std::string lowest;
  std::string none;
  std::string saving;
  std::string open;
  std::string kmEllipsis;
  std::string plus;
  std::string close;
  std::string marks[6];           // by TicketMark
  std::string ruleLabels[4];      // by FareRule; the ordinary label is the caller's
  std::string distanceLabels[3];  // by DistanceUnit: "営業ｷﾛ", "運賃計算ｷﾛ", "地交線営業ｷﾛ"

  const std::string& mark(TicketMark m) const { return marks[static_cast<int>(m)]; }
  const std::string& ruleLabel(FareRule rule) const { return ruleLabels[static_cast<int>(rule)]; }
  // The ordinary label of a two-line route's through fare: its distances' unit.
  const std::string& distanceLabel(DistanceUnit unit) const { return distanceLabels[static_cast<int>(unit)]; }
};

const DialogueTexts& dialogueTexts();

// Converts the texts of every room the dialogue uses, so that no question
// pays for them: called at start-up, before the first prompt.
void convertAllTexts();

}  // namespace mizor
