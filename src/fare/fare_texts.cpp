/*
 * Converts the fare rules' texts to Shift-JIS on the first call of fareTexts and gives every
 * caller the same object.
 */
#include "fare/fare_texts.hpp"

#include "text/sjis.hpp"

namespace mizor {

namespace {

FareTexts makeTexts() {
  sjis::Cp932 cp932;
  auto sj = [&](std::string_view utf8) { return cp932.literal(utf8); };
  FareTexts t;
  t.specialSectionFile = sj("特定.MZR");
  t.cityZoneFile = sj("市内.MZR");
  t.trainZoneFile = sj("電特.MZR");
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

const FareTexts& fareTexts() {
  // Built once even if threads race to the first call; later calls only return the reference.
  static const FareTexts texts = makeTexts();
  return texts;
}

}  // namespace mizor
