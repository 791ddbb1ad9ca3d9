#include "route/junction.hpp"

#include "console/answers.hpp"
#include "text/sjis.hpp"

namespace mizor {

namespace {

struct JunctionTexts {
  std::string searching = sjis::literal("経由調査中: ");
  std::string offer = sjis::literal("経由:");
  std::string none = sjis::literal("経由駅なし");
};

// Offers one pair on a row of its own; true when the user accepts it.
bool offer(Console& console, const JunctionTexts& texts, const std::string& name) {
  console.locateColumn(1);
  console.printText(std::string(40, ' '));
  console.locateColumn(1);
  console.printText(texts.offer);
  console.printText(name);
  console.printText(" (Y/N)");
  return !isNoAnswer(console.inputLine("", true));
}

}  // namespace

bool findJunction(Console& console, Route& route) {
  static const JunctionTexts texts;
  console.printText(texts.searching);
  for (int a = 1; a <= route.line1.stationCount(); ++a) {
    if (a % 20 == 0) console.printText("#");
    const std::string& name = route.line1.station(a).name;
    // The line-2 stations of the same name, in order.
    for (int b = route.line2.find(name); b != 0; b = route.line2.findAfter(name, b)) {
      if (!offer(console, texts, name)) continue;
      route.junction1 = a;
      route.junction2 = b;
      route.junctionKm1 = route.line1.station(a).km10;
      route.junctionKm2 = route.line2.station(b).km10;
      return true;
    }
  }
  console.printText(texts.none, true);
  console.waitForKey();
  return false;
}

}  // namespace mizor
