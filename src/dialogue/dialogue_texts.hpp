// The dialogue's own texts, in Shift-JIS.
#pragma once

#include <string>

#include "text/sjis.hpp"

namespace mizor {

struct DialogueTexts {
  std::string loading = sjis::literal("***データを読み込んでいます　しばらくお待ちください");
  std::string lineName1 = sjis::literal("線名1 ");
  std::string lineName2 = sjis::literal("線名2 ");
  std::string quitQuestion = sjis::literal("***終了しますか (Y/N)");
  std::string noData = sjis::literal("***データなし");
  std::string distanceTooLong = sjis::literal("***キロ数が多すぎ計算できません");
  std::string lineHeader1 = sjis::literal("線名1:  ");
  std::string lineHeader2 = sjis::literal("線名2:  ");
  std::string junctionTag = sjis::literal("    【経由: ");
  std::string junctionTagEnd = sjis::literal("】");
};

}  // namespace mizor
