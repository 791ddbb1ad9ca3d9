// The dialogue: start-up, the line-name prompts with the quit question, the
// question screen, and the error trap that brings every failure after
// start-up back to the line-name prompts.
#pragma once

#include <string>

#include "dialogue/dialogue_texts.hpp"
#include "dialogue/session.hpp"
#include "split/split_search.hpp"

namespace mizor {

class Dialogue {
 public:
  explicit Dialogue(Session& session);

  // Runs the program from its start to its end. Never returns: the end is the
  // ProgramEnd exception, thrown by the quit question, after an error report,
  // or after a distance beyond the fare tables.
  [[noreturn]] void run();

 private:
  // Clears the screen and loads the rule files. An error here is not trapped.
  void startUp();
  // One pass of the line-name prompts, up to the point where they begin anew.
  void lineNamePrompt();
  // Loads the line file `name` as line `number` (1 or 2) and looks its stations up in the rule tables.
  void loadLine(const std::string& name, int number);
  // The quit question; returns when the answer is N (the prompts begin anew).
  void askToQuit();
  // Loads line 2 (line 1 is loaded), joins the lines and runs their questions.
  void enterTwoLines(const std::string& name2);
  // Journeys along line 1 alone, again and again until a station name is
  // left empty; a local line turns the mode to BothLocal.
  void singleLineScreen();
  void showSingleLineHeader();
  // The two stations on line 1, or "***該当駅なし" and false.
  bool locateOnLine1(const std::string& departure, const std::string& arrival);
  // The question screen, again and again until a station name is left empty.
  void queryScreen();
  void showQueryHeader();
  void dataErrorTrap();
  void showSearch(const SplitResult& result, const std::string& ordinaryLabel);
  [[noreturn]] void refuseDistance();
  void showTitle();

  Session& session_;
  Console& console_;
  const DialogueTexts& texts_;
};

}  // namespace mizor
