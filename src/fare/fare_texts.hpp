// The fare rules' texts, in Shift-JIS, each converted once: the rule files'
// names and the zone names the rule tables read and write.
#pragma once

#include <string>

namespace mizor {

struct FareTexts {
  std::string specialSectionFile;  // "特定.MZR"
  std::string cityZoneFile;        // "市内.MZR"
  std::string trainZoneFile;       // "電特.MZR"
  std::string yamanoteValue;       // the zone value "山手線": the Tokyo zone, centre 東京
  std::string loopValue;           // "環状線": the Osaka zone, centre 大阪
  std::string tokyo;               // "東京"
  std::string osaka;               // "大阪"
  std::string kokura;              // "小倉"
  std::string hakata;              // "博多"
  std::string tokyoWards;          // "東京都区内"
  std::string kitakyushu;          // "北九州市内"
  std::string fukuoka;             // "福岡市内"
  std::string city;                // "市内", after any other centre's name
  std::string innerYamanote;       // "山手線内"
};

const FareTexts& fareTexts();

}  // namespace mizor
