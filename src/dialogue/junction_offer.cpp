#include "dialogue/junction_offer.hpp"

#include "dialogue/answers.hpp"
#include "dialogue/dialogue_texts.hpp"
#include "route/junction.hpp"

namespace mizor {

namespace {

// Offers one pair on a row of its own; true when the user accepts it.
bool offer(Console& console, const std::string& name) {
  console.locateColumn(1);
  console.printText(std::string(40, ' '));
  console.locateColumn(1);
  console.printText(dialogueTexts().junctionOffer);
  console.printText(name);
  console.printText(" (Y/N)");
  return !isNoAnswer(console.inputLine("", true));
}

}  // namespace

bool chooseJunction(Console& console, Route& route) {
  const DialogueTexts& texts = dialogueTexts();
  console.printText(texts.junctionSearching);
  int passed = 0;  // line-1 stations whose marks are printed
  auto markUpTo = [&](int station) {
    for (; passed < station; ++passed) {
      if ((passed + 1) % 20 == 0) console.printText("#");
    }
  };
  for (JunctionCandidate candidate : junctionCandidates(route)) {
    markUpTo(candidate.station1);
    if (!offer(console, route.line(1).station(candidate.station1).name)) continue;
    joinAt(route, candidate);
    return true;
  }
  markUpTo(route.line(1).stationCount());
  console.printText(texts.noJunction, true);
  console.waitForKey();
  return false;
}

}  // namespace mizor
