#include "dialogue/dialogue.hpp"

#include <new>

#include "console/answers.hpp"
#include "console/screen_texts.hpp"
#include "fare/fare_tables.hpp"
#include "route/junction.hpp"
#include "route/line_data.hpp"
#include "split/single_line.hpp"
#include "split/two_line.hpp"

namespace mizor {

Dialogue::Dialogue(Session& session) : session_(session), console_(session.console) {}

void Dialogue::run() {
  try {
    startUp();
  } catch (const RunTimeError& error) {
    session_.files.closeAllFiles();
    console_.errorReport(error);
  } catch (const std::bad_alloc&) {
    session_.files.closeAllFiles();
    console_.errorReport(outOfMemoryError());
  }
  // From here on every run-time error goes to the trap, which begins the
  // line-name prompts anew.
  for (;;) {
    try {
      lineNamePrompt();
    } catch (const RunTimeError&) {
      dataErrorTrap();
    } catch (const std::bad_alloc&) {
      dataErrorTrap();
    } catch (const DistanceBeyondTable&) {
      refuseDistance();
    }
  }
}

void Dialogue::startUp() {
  console_.clearScreen();
  console_.printText(texts_.loading, true);
  loadRuleFiles(session_.files, session_.rules);
}

void Dialogue::showTitle() {
  console_.clearScreen();
  console_.setColour(15);
  console_.printText(titleLine(), true);
  console_.setColour(7);
  console_.printText("", true);
}

void Dialogue::lineNamePrompt() {
  showTitle();
  std::string name1 = console_.inputLine(texts_.lineName1, true);
  std::string name2 = console_.inputLine(texts_.lineName2, true);
  if (name1.empty()) {
    askToQuit();
    return;
  }
  Route& route = session_.route;
  resetDistanceMode(route);
  loadLineFile(session_.files, name1, route.line1);
  if (name2.empty()) {
    enterSingleLineMode();
    return;
  }
  enterTwoLines(name2);
}

void Dialogue::askToQuit() {
  console_.printText("", true);
  std::string answer = console_.inputLine(texts_.quitQuestion, true);
  if (isNoAnswer(answer)) return;
  console_.clearScreen();
  console_.endProgram();
}

void Dialogue::enterTwoLines(const std::string& name2) {
  Route& route = session_.route;
  loadLineFile(session_.files, name2, route.line2);
  if (!findJunction(console_, route)) return;
  setDistanceMode(route);
  queryScreen();
}

void Dialogue::enterSingleLineMode() {
  singleLineScreen(console_, session_.route, session_.query, session_.rules);
}

void Dialogue::showQueryHeader() {
  const Route& route = session_.route;
  showTitle();
  console_.printText(texts_.lineHeader1);
  console_.printText(route.line1.lineName, true);
  console_.printText(texts_.lineHeader2);
  console_.printText(route.line2.lineName);
  console_.setColour(4);
  console_.printText(texts_.junctionTag);
  console_.printText(route.line1.station(route.junction1).name);
  console_.printText(texts_.junctionTagEnd, true);
  console_.setColour(7);
  console_.printText("", true);
}

void Dialogue::queryScreen() {
  for (;;) {
    showQueryHeader();
    std::string departure = console_.inputLine(departurePrompt(), false);
    std::string arrival = console_.inputLine(arrivalPrompt(), false);
    if (departure.empty() || arrival.empty()) return;
    if (locateStations(console_, session_.route, departure, arrival, session_.query)) {
      evaluateTwoLineQuery(console_, PricingContext{session_.route, session_.query, session_.rules});
    }
    console_.waitForKey();
  }
}

void Dialogue::dataErrorTrap() {
  session_.files.closeAllFiles();
  console_.setColour(7);
  console_.locateColumn(1);
  console_.printText(texts_.noData, true);
  console_.waitForKey();
}

void Dialogue::refuseDistance() {
  console_.printText("", true);
  console_.printText(texts_.distanceTooLong, true);
  console_.waitForKey();
  console_.endProgram();
}

}  // namespace mizor
