// The split search's own texts, in Shift-JIS.
#pragma once

#include <string>

#include "text/sjis.hpp"

namespace mizor {

// Holds the fixed Shift-JIS pieces from which the search's output lines are put together;
// splitTexts() hands them out as constants. Spaces, brackets and units belong to the pieces
// themselves, so they join without separators.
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
  // Label and mark of each special rule, in the order of FareRule from
  // SpecialSectionRule on.
  std::string ruleLabels[3] = {sjis::literal("特定区間"), sjis::literal("電車特定"), sjis::literal("山手･環状線")};
  // Shares its index with ruleLabels: a change of order in one has to be made in the other and in
  // FareRule.
  std::string ruleMarks[3] = {sjis::literal(" 特"), sjis::literal(" 電"), sjis::literal(" 山")};
  // The leading space is part of the mark, so a ticket without one leaves no gap.
  std::string localMark = sjis::literal(" 地");
  std::string convertedMark = sjis::literal(" 計");
  std::string notFound = sjis::literal("***該当駅なし");
  std::string lineHeader = sjis::literal("線名 :  ");
};

const SplitTexts& splitTexts();

}  // namespace mizor
