#include "journey/era_text.hpp"

#include "journey/shown_text.hpp"

namespace mizor::journey {

namespace {

std::string reasonText(const EraLoadError& error) {
  switch (error.reason) {
    case EraLoadReason::NoSuchEra: return "ありません";
    case EraLoadReason::MissingFile: return "ファイルがありません";
    case EraLoadReason::NotRegularFile: return "通常のファイルではありません";
    case EraLoadReason::FileTooLarge: return "ファイルが大きすぎます（16 MiB まで）";
    case EraLoadReason::Unreadable: return "ファイルを読めません";
    case EraLoadReason::NotUtf8: return "UTF-8 ではありません";
    case EraLoadReason::UnknownKey: return "知らない項目です";
    case EraLoadReason::DuplicateKey: return "同じ項目が 2 度あります";
    case EraLoadReason::MissingKey: return "name, from, tables, city_zones のどれかがありません";
    case EraLoadReason::BadValue: return "値が正しくありません";
    case EraLoadReason::MissingTable: return "表 " + error.table + " がありません";
    case EraLoadReason::BadRow: return "行の項目の数が正しくありません";
    case EraLoadReason::BadNumber: return "キロか運賃が範囲内の整数ではありません";
    case EraLoadReason::UnknownMark: return "印は published か derived です";
    case EraLoadReason::KmNotIncreasing: return "キロが前の行より大きくありません";
    case EraLoadReason::FareDecreasing: return "運賃が前の行より安くなっています";
    case EraLoadReason::EmptyTable: return "行がありません";
    case EraLoadReason::NameNotShiftJis: return "名前に Shift-JIS (CP932) にない文字があります";
    case EraLoadReason::DuplicateStation: return "同じ駅が 2 度あります";
    case EraLoadReason::TooManyRows: return "行が多すぎます";
    case EraLoadReason::NameNotFolder:
      return "name の " + messageText(error.named) + " がフォルダーの名前 " + messageText(error.era) + " と違います";
  }
  return "読み込めません";
}

}  // namespace

std::string eraLoadMessage(const EraLoadError& error) {
  const std::string era = messageText(error.era);
  if (error.reason == EraLoadReason::NoSuchEra) return "運賃の時代 " + era + " はありません";
  std::string place = "eras/" + era + "/" + messageText(error.file);
  if (error.row > 0) place += " " + std::to_string(error.row) + " 行目";
  if (!error.table.empty() && error.reason != EraLoadReason::MissingTable) place += "（表 " + error.table + "）";
  return "運賃の時代 " + era + " を読み込めません: " + place + ": " + reasonText(error);
}

std::string eraPeriod(const EraInfo& info) {
  if (info.from.empty()) return "-";
  return info.from + "〜" + info.to;
}

std::string eraTitle(const EraInfo& info) {
  return "運賃: " + messageText(info.name) + "（" + (info.from.empty() ? std::string(BuiltInEraTables) : eraPeriod(info)) + "）";
}

}  // namespace mizor::journey
