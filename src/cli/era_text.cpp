/*
 * Turns an era's load error into one Japanese message and formats an era's dates and title for
 * display. eraLoadMessage builds the place (folder, file, row, table) and takes the cause from
 * reasonText; eraTitle builds on eraPeriod. Nothing here reads files or keeps state.
 */
#include "cli/era_text.hpp"

#include "cli/shown_text.hpp"

namespace mizor::cli {

namespace {

// The switch has no default, so a compiler can warn when a new reason lacks its text; the line
// after it serves only a value outside the list. What `detail` holds depends on the reason: a key,
// a mark, a table or another era's name.
std::string reasonText(const EraLoadError& error) {
  const std::string detail = messageText(error.detail);
  switch (error.reason) {
    // eraLoadMessage answers this reason before calling here; the case keeps the switch complete.
    case EraLoadReason::NoSuchEra: return "ありません";
    case EraLoadReason::MissingFile: return "ファイルがありません";
    case EraLoadReason::NotRegularFile: return "通常のファイルではありません";
    case EraLoadReason::FileTooLarge: return "ファイルが大きすぎます（16 MiB まで）";
    case EraLoadReason::Unreadable: return "ファイルを読めません";
    case EraLoadReason::NotUtf8: return "UTF-8 ではありません";
    // The brackets appear only when there is a detail: "abc" gives 知らない項目です（abc）, an empty one
    // just the sentence.
    case EraLoadReason::UnknownKey: return "知らない項目です" + (detail.empty() ? "" : "（" + detail + "）");
    case EraLoadReason::DuplicateKey: return "同じ項目が 2 度あります" + (detail.empty() ? "" : "（" + detail + "）");
    case EraLoadReason::MissingKey: return detail + " がありません";
    case EraLoadReason::BadValue: return "値が正しくありません";
    case EraLoadReason::BadDate: return detail + " の日付が暦にある YYYY-MM-DD の日ではありません";
    case EraLoadReason::EndBeforeStart: return "to の日が from より前です";
    case EraLoadReason::MissingTable: return "表 " + error.table + " がありません";
    case EraLoadReason::BadRow: return "行の項目の数が正しくありません";
    case EraLoadReason::BadNumber: return "キロか運賃が範囲内の整数ではありません";
    case EraLoadReason::ZeroFare: return "運賃が 0 円です";
    case EraLoadReason::UnknownMark:
      return "印 " + detail + " は published, derived, inferred:fitted, inferred:candidate, inferred:gap, "
             "inferred:assumed のどれでもありません";
    case EraLoadReason::KmNotIncreasing: return "キロが前の行より大きくありません";
    case EraLoadReason::FareDecreasing: return "運賃が前の行より安くなっています";
    case EraLoadReason::BandMissing: return "前の行の次のキロから始まっていません（抜けている帯があります）";
    case EraLoadReason::TableCutShort: return "最後の行が bands のキロまで届いていません";
    case EraLoadReason::NoBands: return "表の最初の行は bands 1-KM です";
    case EraLoadReason::EmptyTable: return "行がありません";
    case EraLoadReason::NameNotShiftJis: return "名前に Shift-JIS (CP932) にない文字があります";
    case EraLoadReason::DuplicateStation: return "同じ駅が 2 度あります";
    case EraLoadReason::TooManyRows: return "行が多すぎます";
    case EraLoadReason::LoneCarriageReturn: return "行の終わりが CR だけです（LF か CR LF にしてください）";
    case EraLoadReason::UnknownBase: return "base の運賃の時代 " + detail + " がありません";
    case EraLoadReason::BaseLoop: return "base をたどると " + detail + " に戻ります";
    case EraLoadReason::BaseDates: return "from が base の運賃の時代 " + detail + " の from より後ではありません";
    case EraLoadReason::NotInherited: return "drop の表 " + detail + " は base にありません";
    case EraLoadReason::Overlap: return "運賃の時代 " + detail + " と期間が重なっています";
  }
  return "読み込めません";
}

}  // namespace

std::string eraLoadMessage(const EraLoadError& error) {
  const std::string era = messageText(error.era);
  if (error.reason == EraLoadReason::NoSuchEra) return "運賃の時代 " + era + " はありません";
  std::string place = "eras/" + era + "/" + messageText(error.file);
  // Row 0 means that the error belongs to no particular row, so the number is left out; row 12
  // adds " 12 行目".
  if (error.row > 0) place += " " + std::to_string(error.row) + " 行目";
  // For MissingTable the reason itself names the table, so it is not repeated in the place.
  if (!error.table.empty() && error.reason != EraLoadReason::MissingTable) place += "（表 " + error.table + "）";
  return "運賃の時代 " + era + " を読み込めません: " + place + ": " + reasonText(error);
}

// An empty `from` marks the built-in era. An empty `to` needs no case of its own: the text then
// simply ends with the wave dash.
std::string eraPeriod(const EraInfo& info) {
  if (info.from.empty()) return "-";
  return info.from + "〜" + info.to;
}

// The built-in era has no dates, so the brackets hold the name of its tables instead of the "-"
// that eraPeriod would give.
std::string eraTitle(const EraInfo& info) {
  return "運賃: " + messageText(info.name) + "（" + (info.from.empty() ? std::string(BuiltInEraTables) : eraPeriod(info)) + "）";
}

}  // namespace mizor::cli
