// The fare layer's texts, in Shift-JIS, each converted once.
#pragma once

#include <string>

namespace mizor {

struct FareTexts {
  std::string tokyo;
  std::string kokura;
  std::string hakata;
  std::string tokyoWards;     // "東京都区内"
  std::string kitakyushu;     // "北九州市内"
  std::string fukuoka;        // "福岡市内"
  std::string city;           // "市内", after any other centre's name
  std::string innerYamanote;  // "山手線内"
};

const FareTexts& fareTexts();

}  // namespace mizor
