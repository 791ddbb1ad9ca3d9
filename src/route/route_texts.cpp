/*
 * Converts the route layer's fixed texts from UTF-8 to Shift-JIS on the first call of routeTexts
 * and hands out that one shared set from then on.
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
  t.distanceLabels[0] = sj("営業ｷﾛ");
  // Indexed by DistanceMode's value, so the order must follow the enum; modes 1 and 2 share one
  // text.
  t.distanceLabels[1] = sj("運賃計算ｷﾛ");
  t.distanceLabels[2] = sj("運賃計算ｷﾛ");
  t.distanceLabels[3] = sj("地交線営業ｷﾛ");
  t.specialSectionFile = sj("特定.MZR");
  t.cityZoneFile = sj("市内.MZR");
  t.trainZoneFile = sj("電特.MZR");
  // Plain ASCII, the same bytes in Shift-JIS, so it needs no conversion.
  t.lineFileExtension = ".DAT";
  t.recordsOver = sj("の記録が");
  t.recordsOverEnd = sj("件を超えています(ERR=9)");
  t.yamanoteValue = sj("山手線");
  t.loopValue = sj("環状線");
  t.tokyo = sj("東京");
  t.osaka = sj("大阪");
  t.kokura = sj("小倉");
  t.hakata = sj("博多");
  t.tokyoWards = sj("東京都区内");
  t.kitakyushu = sj("北九州市内");
  t.fukuoka = sj("福岡市内");
  t.city = sj("市内");
  t.innerYamanote = sj("山手線内");
  return t;
}

}  // namespace

const RouteTexts& routeTexts() {
  static const RouteTexts texts = makeTexts();
  return texts;
}

}  // namespace mizor
