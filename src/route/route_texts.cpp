/*
 * Builds the route layer's texts on the first call, converting the two kind names from UTF-8, and
 * returns that same object afterwards.
 */
#include "route/route_texts.hpp"

#include "text/sjis.hpp"

namespace mizor {

namespace {

RouteTexts makeTexts() {
  sjis::Cp932 cp932;
  auto sj = [&](std::string_view utf8) { return cp932.literal(utf8); };
  RouteTexts t;
  t.trunkKind = sj("幹線");
  t.localKind = sj("地交線");
  t.lineFileExtension = ".DAT";
  return t;
}

}  // namespace

const RouteTexts& routeTexts() {
  static const RouteTexts texts = makeTexts();
  return texts;
}

}  // namespace mizor
