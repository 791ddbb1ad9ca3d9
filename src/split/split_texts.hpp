// The split search's own texts, in Shift-JIS.
#pragma once

#include <string>

#include "console/sjis.hpp"

namespace mizor {

struct SplitTexts {
  std::string km = sjis::literal("km ");
  std::string zoneOpen = sjis::literal("（");
  std::string zoneKm = sjis::literal("km: ");
  std::string zoneClose = sjis::literal("）");
  std::string throughFare = sjis::literal("通し運賃:");
  std::string yen = sjis::literal("円");
  std::string searching = sjis::literal("分割調査中: ");
  std::string ellipsis = sjis::literal("…");
  std::string lowest = sjis::literal("→ 最低");
  std::string none = sjis::literal(" なし");
  std::string saving = sjis::literal("円､ △:");
  std::string open = sjis::literal("＜");
  std::string kmEllipsis = sjis::literal("km…");
  std::string plus = sjis::literal("円  ＋  ");
  std::string close = sjis::literal("円 ＞");
  std::string specialSection = sjis::literal("特定区間");
  std::string trainZone = sjis::literal("電車特定");
  std::string loop = sjis::literal("山手･環状線");
  std::string localMark = sjis::literal(" 地");
  std::string convertedMark = sjis::literal(" 計");
  std::string specialMark = sjis::literal(" 特");
  std::string trainMark = sjis::literal(" 電");
  std::string loopMark = sjis::literal(" 山");
  std::string notFound = sjis::literal("***該当駅なし");
  std::string lineHeader = sjis::literal("線名 :  ");
  std::string departurePrompt = sjis::literal("発駅 ?  ");
  std::string arrivalPrompt = sjis::literal("着駅 ?  ");
};

const SplitTexts& splitTexts();

}  // namespace mizor
