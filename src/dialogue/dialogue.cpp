/*
 * Drives the whole conversation with the user over one shared Session, which holds the console,
 * files, rule tables, route, facts and current query. Start-up loads the rules, then an endless
 * loop asks for one or two line names and hands over to a question screen, where each pair of
 * stations is located, searched and shown. Leaving a station name empty returns to the line names.
 * Failures after start-up unwind to the loop as exceptions, and the program ends only by an
 * exception that the loop does not catch.
 */
#include "dialogue/dialogue.hpp"

#include <new>
#include <utility>

#include "console/colours.hpp"
#include "dialogue/answers.hpp"
#include "dialogue/junction_offer.hpp"
#include "dialogue/report.hpp"
#include "fare/fare_tables.hpp"
#include "fare/ticket_basis.hpp"
#include "route/line_data.hpp"
#include "route/stations.hpp"
#include "split/split_search.hpp"

namespace mizor {

Dialogue::Dialogue(Session& session) : session_(session), console_(session.console), texts_(dialogueTexts()) {}

void Dialogue::run() {
  try {
    startUp();
  } catch (const RunTimeError& error) {
    // Closed first, because errorReport never returns: it leaves by throwing ProgramEnd.
    session_.files.closeAllFiles();
    console_.errorReport(error);
  } catch (const std::bad_alloc&) {
    session_.files.closeAllFiles();
    console_.errorReport(outOfMemoryError());
  }
  // From here on every run-time error goes to the trap, which begins the
  // line-name prompts anew.
  for (;;) {
    // ProgramEnd derives from neither caught type, so it passes both handlers and is the way out
    // of this loop.
    try {
      lineNamePrompt();
    } catch (const RunTimeError&) {
      dataErrorTrap();
    } catch (const std::bad_alloc&) {
      dataErrorTrap();
    }
  }
}

void Dialogue::startUp() {
  // Must come before the first prompt; the constructor has already converted the dialogue's own
  // texts, so this adds the other tables.
  convertAllTexts();
  console_.clearScreen();
  console_.printText(texts_.loading, true);
  loadRuleFiles(session_.files, session_.rules);
  // An era's own special sections and train zone take the place of the rule
  // files' before any line's stations are looked up in the tables.
  if (!session_.tariff.isBuiltIn()) session_.rules = session_.tariff.ruleTables(session_.rules);
}

void Dialogue::showTitle() {
  console_.clearScreen();
  console_.setColour(colour::Title);
  // The title fills all 80 columns and leaves the cursor in the full state, so this line end moves
  // down one row and the empty print below leaves one blank row.
  console_.printText(texts_.title, true);
  console_.setColour(colour::Normal);
  console_.printText("", true);
}

void Dialogue::lineNamePrompt() {
  showTitle();
  // Both names are read before either is tested, so an empty first name leads to the quit question
  // whatever was typed second.
  std::string name1 = console_.inputLine(texts_.lineName1, true);
  std::string name2 = console_.inputLine(texts_.lineName2, true);
  if (name1.empty()) {
    askToQuit();
    return;
  }
  Route& route = session_.route;
  route.keepLineAlone();  // until line 2 loads
  loadLine(name1, 1);
  if (name2.empty()) {
    singleLineScreen();
    return;
  }
  enterTwoLines(name2);
}

// The file is read into a local first, so an error while loading leaves the route's line as it
// was. The facts are then built from the route's copy, since the local has been moved from, and
// they need the rule tables to be loaded already.
void Dialogue::loadLine(const std::string& name, int number) {
  LineData line;
  loadLineFile(session_.files, name, line);
  session_.route.setLine(number, std::move(line));
  (number == 1 ? session_.facts.line1 : session_.facts.line2) = LineFacts(session_.route.line(number), session_.rules);
}

void Dialogue::askToQuit() {
  console_.printText("", true);
  std::string answer = console_.inputLine(texts_.quitQuestion, true);
  // Only the four forms of N go back to the prompts; any other answer, even an empty one, ends the
  // program.
  if (isNoAnswer(answer)) return;
  console_.clearScreen();
  console_.endProgram();
}

void Dialogue::enterTwoLines(const std::string& name2) {
  Route& route = session_.route;
  loadLine(name2, 2);
  if (!chooseJunction(console_, route)) return;
  checkJunctionKm(route);
  queryScreen();
}

void Dialogue::showQueryHeader() {
  const Route& route = session_.route;
  showTitle();
  console_.printText(texts_.lineHeader1);
  console_.printText(route.line(1).lineName, true);
  console_.printText(texts_.lineHeader2);
  console_.printText(route.line(2).lineName);
  console_.setColour(colour::JunctionTag);
  console_.printText(texts_.junctionTag);
  console_.printText(route.line(1).station(route.junction(1)).name);
  console_.printText(texts_.junctionTagEnd, true);
  console_.setColour(colour::Normal);
  console_.printText("", true);
}

void Dialogue::queryScreen() {
  Route& route = session_.route;
  // Turning the route round keeps its unit: one label for every question.
  const std::string& unitLabel = texts_.distanceLabel(routeUnit(distanceMode(route)));
  for (;;) {
    showQueryHeader();
    std::string departure = console_.inputLine(texts_.departurePrompt, false);
    std::string arrival = console_.inputLine(texts_.arrivalPrompt, false);
    if (departure.empty() || arrival.empty()) return;
    bool onLine1 = route.line(1).find(departure) != 0;  // else the route is turned round, its facts with it
    StationRefusal refusal = locateStations(route, departure, arrival, session_.query, routeKm10);
    if (refusal == StationRefusal::None) {
      if (!onLine1) session_.facts.swap();
      SplitResult result = searchTwoLineSplits(route, session_.query, session_.rules, session_.tariff, &session_.facts);
      showSearch(result, unitLabel);
    } else {
      console_.printText(refusal == StationRefusal::NotFound ? texts_.notFound : texts_.junctionRefused, true);
    }
    // Holds the result or refusal on the screen, because the next pass begins by clearing it.
    console_.waitForKey();
  }
}

void Dialogue::showSingleLineHeader() {
  showTitle();
  console_.printText(texts_.lineHeader + session_.route.line(1).lineName, true);
  console_.printText("", true);
}

void Dialogue::singleLineScreen() {
  const Route& route = session_.route;
  for (;;) {
    showSingleLineHeader();
    std::string departure = console_.inputLine(texts_.departurePrompt, false);
    std::string arrival = console_.inputLine(texts_.arrivalPrompt, false);
    if (departure.empty() || arrival.empty()) return;
    if (locateOnLine1(departure, arrival)) {
      SplitResult result =
          searchSingleLineSplits(route, session_.query, session_.rules, session_.tariff, &session_.facts);
      showSearch(result, route.line(1).kind);
    }
    console_.waitForKey();
  }
}

bool Dialogue::locateOnLine1(const std::string& departure, const std::string& arrival) {
  const LineData& line = session_.route.line(1);
  int from = line.find(departure);
  // Station number 0 means not found. A missing departure makes `to` 0 as well, so the one test
  // below covers both names, and the query and route change only when both are found.
  int to = from == 0 ? 0 : line.find(arrival);
  if (to == 0) {
    console_.printText(texts_.notFound, true);
    return false;
  }
  session_.query = StationQuery{departure, arrival, from, line.station(from).km10, to, line.station(to).km10};
  session_.route.placeEnds(from, to);
  return true;
}

// An error can strike in the middle of a row or while the trace colour is set, so the colour and
// column are reset before the message. Returning lets the loop in run start a new pass.
void Dialogue::dataErrorTrap() {
  session_.files.closeAllFiles();
  console_.setColour(colour::Normal);
  console_.locateColumn(1);
  console_.printText(texts_.noData, true);
  console_.waitForKey();
}

// The search as far as it got; a run-time error goes on to the trap, and a
// ticket beyond the fare tables ends the program.
void Dialogue::showSearch(const SplitResult& result, const std::string& ordinaryLabel) {
  printSplitSearch(console_, session_.route, result, ordinaryLabel);
  // Reached only when the search stored no failure, since printSplitSearch rethrows one after
  // printing the partial result.
  if (result.refusedKm10) refuseDistance();
}

void Dialogue::refuseDistance() {
  console_.printText("", true);
  console_.printText(texts_.distanceTooLong, true);
  // The wait happens here because endProgram throws, so the caller's own waitForKey is never
  // reached.
  console_.waitForKey();
  console_.endProgram();
}

}  // namespace mizor
