// The route layer's texts, in Shift-JIS, each converted once.
#pragma once

#include <string>

namespace mizor {

struct RouteTexts {
  std::string trunkKind;          // "幹線"
  std::string localKind;          // "地交線"
  std::string distanceLabels[4];  // by DistanceMode: "営業ｷﾛ", "運賃計算ｷﾛ" (twice), "地交線営業ｷﾛ"
  std::string specialSectionFile; // "特定.MZR"
  std::string cityZoneFile;       // "市内.MZR"
  std::string trainZoneFile;      // "電特.MZR"
  std::string lineFileExtension;  // ".DAT"
  std::string recordsOver;        // "の記録が", between the file name and the capacity
  std::string recordsOverEnd;     // "件を超えています(ERR=9)"
  std::string yamanoteValue;      // the zone value "山手線": the Tokyo zone, centre 東京
  std::string loopValue;          // "環状線": the Osaka zone, centre 大阪
  std::string tokyo;              // "東京"
  std::string osaka;              // "大阪"
  std::string kokura;             // "小倉"
  std::string hakata;             // "博多"
  std::string tokyoWards;         // "東京都区内"
  std::string kitakyushu;         // "北九州市内"
  std::string fukuoka;            // "福岡市内"
  std::string city;               // "市内", after any other centre's name
  std::string innerYamanote;      // "山手線内"
};

const RouteTexts& routeTexts();

}  // namespace mizor
