#include "shell/dialogue.hpp"

#include <new>

#include "shell/start_up.hpp"

namespace mizor {

Dialogue::Dialogue(Session& session) : session_(session), console_(session.console) {}

void Dialogue::run() {
  try {
    startUp();
  } catch (const RunTimeError& error) {
    session_.files.closeAllFiles();
    console_.errorReport(error);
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
    }
  }
}

void Dialogue::startUp() {
  console_.clearScreen();
  console_.printText(texts_.loading, true);
  loadRuleFiles(session_);
}

void Dialogue::showTitle() {
  console_.clearScreen();
  console_.setColour(15);
  console_.printText(texts_.title, true);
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
  enterLines(name1, name2);
}

void Dialogue::askToQuit() {
  console_.printText("", true);
  std::string answer = console_.inputLine(texts_.quitQuestion, true);
  if (texts_.isNo(answer)) return;
  console_.clearScreen();
  console_.endProgram();
}

void Dialogue::enterLines(const std::string& name1, const std::string& /*name2*/) {
  // The line files are opened here; loading them, the junction and the
  // questions follow from this point.
  session_.files.openInput(name1 + ".DAT");
  session_.files.closeAllFiles();
}

void Dialogue::dataErrorTrap() {
  session_.files.closeAllFiles();
  console_.setColour(7);
  console_.locateColumn(1);
  console_.printText(texts_.noData, true);
  console_.waitForKey();
}

}  // namespace mizor
