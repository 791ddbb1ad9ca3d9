/*
 * Builds the dialogue's table of Shift-JIS texts from UTF-8 literals on first use and keeps it for
 * the rest of the run. Callers share that one constant table by reference. A separate warm-up call
 * builds this table and those of the console, route and fare code together.
 */
#include "dialogue/dialogue_texts.hpp"

#include "console/console_texts.hpp"
#include "fare/fare_texts.hpp"
#include "route/route_texts.hpp"
#include "text/sjis.hpp"

namespace mizor {

namespace {

DialogueTexts makeTexts() {
  // One converter serves every literal below and is dropped when the table is complete.
  sjis::Cp932 cp932;
  auto sj = [&](std::string_view utf8) { return cp932.literal(utf8); };
  DialogueTexts t;
  t.title = sj("                      最低分割運賃計算プログラム MIZOR v1.0                     ");
  t.loading = sj("***データを読み込んでいます　しばらくお待ちください");
  // The line-name prompts have no question mark of their own; inputLine is asked to add it.
  t.lineName1 = sj("線名1 ");
  t.lineName2 = sj("線名2 ");
  t.quitQuestion = sj("***終了しますか (Y/N)");
  t.noData = sj("***データなし");
  t.distanceTooLong = sj("***キロ数が多すぎ計算できません");
  t.junctionSearching = sj("経由調査中: ");
  t.junctionOffer = sj("経由:");
  t.noJunction = sj("経由駅なし");
  t.lineHeader1 = sj("線名1:  ");
  t.lineHeader2 = sj("線名2:  ");
  t.lineHeader = sj("線名 :  ");
  t.junctionTag = sj("    【経由: ");
  t.junctionTagEnd = sj("】");
  t.departurePrompt = sj("発駅 ?  ");
  t.arrivalPrompt = sj("着駅 ?  ");
  t.notFound = sj("***該当駅なし");
  t.junctionRefused = sj("***経由駅は指定できません");
  t.km = sj("km ");
  t.zoneOpen = sj("（");
  t.zoneKm = sj("km: ");
  t.zoneClose = sj("）");
  t.throughFare = sj("通し運賃:");
  t.yen = sj("円");
  t.searching = sj("分割調査中: ");
  t.stationReject = '>';
  // A single byte in Shift-JIS, as the trace writes exactly one char for each rejected candidate.
  t.junctionReject = '\xA5';  // half-width "･"
  t.ellipsis = sj("…");
  t.lowest = sj("→ 最低");
  t.none = sj(" なし");
  t.saving = sj("円､ △:");
  t.open = sj("＜");
  t.kmEllipsis = sj("km…");
  t.plus = sj("円  ＋  ");
  t.close = sj("円 ＞");
  // Indexed by enum value. Five of the six slots are filled; the other stays an empty string and
  // prints nothing.
  t.marks[static_cast<int>(TicketMark::LocalLine)] = sj(" 地");
  t.marks[static_cast<int>(TicketMark::OverJunction)] = sj(" 計");
  t.marks[static_cast<int>(TicketMark::SpecialSection)] = sj(" 特");
  t.marks[static_cast<int>(TicketMark::TrainZone)] = sj(" 電");
  t.marks[static_cast<int>(TicketMark::LoopTable)] = sj(" 山");
  // The slot left empty here is never printed, as the report uses the caller's label for the
  // ordinary rule.
  t.ruleLabels[static_cast<int>(FareRule::SpecialSectionRule)] = sj("特定区間");
  t.ruleLabels[static_cast<int>(FareRule::TrainZoneRule)] = sj("電車特定");
  t.ruleLabels[static_cast<int>(FareRule::LoopTableRule)] = sj("山手･環状線");
  t.distanceLabels[static_cast<int>(DistanceUnit::Operating)] = sj("営業ｷﾛ");
  t.distanceLabels[static_cast<int>(DistanceUnit::FareCalculation)] = sj("運賃計算ｷﾛ");
  t.distanceLabels[static_cast<int>(DistanceUnit::LocalOperating)] = sj("地交線営業ｷﾛ");
  return t;
}

}  // namespace

const DialogueTexts& dialogueTexts() {
  // Initialised once, on the first call; later calls return the same object, so references to it
  // stay valid.
  static const DialogueTexts texts = makeTexts();
  return texts;
}

void convertAllTexts() {
  dialogueTexts();
  consoleTexts();
  routeTexts();
  fareTexts();
}

}  // namespace mizor
