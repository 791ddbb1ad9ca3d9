/*
 * Turns the values of the fare eras into the Japanese text and JSON names that a user sees.
 * eraLoadMessage says where a load failed and takes the why from reasonText; eraTitle takes its
 * dates from eraPeriod, and both read an empty from date as the built-in era. The switches have no
 * default label, so a value without a case reaches the return below its switch.
 */
#include "journey/era_text.hpp"

#include "journey/shown_text.hpp"

namespace mizor::journey {

namespace {

std::string reasonText(const EraLoadError& error) {
  // Cleaned once here, so the cases below can join it as it is. What it holds depends on the
  // reason: a key, a mark, a table or another era's name.
  const std::string detail = messageText(error.detail);
  switch (error.reason) {
    case EraLoadReason::NoSuchEra:
      return "ありません";
    case EraLoadReason::MissingFile:
      return "ファイルがありません";
    case EraLoadReason::NotRegularFile:
      return "通常のファイルではありません";
    case EraLoadReason::FileTooLarge:
      return "ファイルが大きすぎます（16 MiB まで）";
    case EraLoadReason::Unreadable:
      return "ファイルを読めません";
    case EraLoadReason::NotUtf8:
      return "UTF-8 ではありません";
    case EraLoadReason::UnknownKey:
      // An empty detail drops the brackets with it, so the message does not end in an empty pair.
      return "知らない項目です" + (detail.empty() ? "" : "（" + detail + "）");
    case EraLoadReason::DuplicateKey:
      return "同じ項目が 2 度あります" + (detail.empty() ? "" : "（" + detail + "）");
    case EraLoadReason::MissingKey:
      return detail + " がありません";
    case EraLoadReason::BadValue:
      return "値が正しくありません";
    case EraLoadReason::BadDate:
      return detail + " の日付が暦にある YYYY-MM-DD の日ではありません";
    case EraLoadReason::EndBeforeStart:
      return "to の日が from より前です";
    case EraLoadReason::MissingTable:
      return "表 " + error.table + " がありません";
    case EraLoadReason::BadRow:
      return "行の項目の数が正しくありません";
    case EraLoadReason::BadNumber:
      return "キロか運賃が範囲内の整数ではありません";
    case EraLoadReason::ZeroFare:
      return "運賃が 0 円です";
    case EraLoadReason::UnknownMark:
      return "印 " + detail +
             " は published, derived, inferred:fitted, inferred:candidate, inferred:gap, "
             "inferred:assumed のどれでもありません";
    case EraLoadReason::KmNotIncreasing:
      return "キロが前の行より大きくありません";
    case EraLoadReason::FareDecreasing:
      return "運賃が前の行より安くなっています";
    case EraLoadReason::BandMissing:
      return "前の行の次のキロから始まっていません（抜けている帯があります）";
    case EraLoadReason::TableCutShort:
      return "最後の行が bands のキロまで届いていません";
    case EraLoadReason::NoBands:
      return "表の最初の行は bands 1-KM です";
    case EraLoadReason::EmptyTable:
      return "行がありません";
    case EraLoadReason::NameNotShiftJis:
      return "名前に Shift-JIS (CP932) にない文字があります";
    case EraLoadReason::DuplicateStation:
      return "同じ駅が 2 度あります";
    case EraLoadReason::TooManyRows:
      return "行が多すぎます";
    case EraLoadReason::LoneCarriageReturn:
      return "行の終わりが CR だけです（LF か CR LF にしてください）";
    case EraLoadReason::UnknownBase:
      return "base の運賃の時代 " + detail + " がありません";
    case EraLoadReason::BaseLoop:
      return "base をたどると " + detail + " に戻ります";
    case EraLoadReason::BaseDates:
      return "from が base の運賃の時代 " + detail + " の from より後ではありません";
    case EraLoadReason::NotInherited:
      return "drop の表 " + detail + " は base にありません";
    case EraLoadReason::Overlap:
      return "運賃の時代 " + detail + " と期間が重なっています";
    case EraLoadReason::NameNotFolder:
      // Two names meet here: the detail is the one written in the file, error.era the one of the
      // folder.
      return "name の " + detail + " がフォルダーの名前 " + messageText(error.era) + " と違います";
  }
  return "読み込めません";
}

}  // namespace

std::string eraLoadMessage(const EraLoadError& error) {
  const std::string era = messageText(error.era);
  // An era that does not exist has no file or row to point to, so it is answered before a place is
  // built.
  if (error.reason == EraLoadReason::NoSuchEra) return "運賃の時代 " + era + " はありません";
  std::string place = "eras/" + era + "/" + messageText(error.file);
  // Rows count from 1, and 0 means that the error belongs to no row. Row 12 of a table T gives
  // "eras/NAME/FILE 12 行目（表 T）"; with row 0 and no table the place stops at the file.
  if (error.row > 0) place += " " + std::to_string(error.row) + " 行目";
  // For a missing table the reason itself names the table, and naming it here too would say it
  // twice.
  if (!error.table.empty() && error.reason != EraLoadReason::MissingTable) place += "（表 " + error.table + "）";
  return "運賃の時代 " + era + " を読み込めません: " + place + ": " + reasonText(error);
}

std::string eraPeriod(const EraInfo& info) {
  // The from date decides: the built-in era has none, while an era still in force has a from date
  // and an empty to, so its period ends in "〜".
  if (info.from.empty()) return "-";
  return info.from + "〜" + info.to;
}

std::string tableTitle(TariffTableId id) {
  switch (id) {
    case TariffTableId::Trunk:
      return "幹線";
    case TariffTableId::Local:
      return "地方交通線";
    case TariffTableId::TokyoTrainZone:
      return "東京 電車特定区間";
    case TariffTableId::TokyoLoop:
      return "東京山手線内";
    case TariffTableId::OsakaTrainZone:
      return "大阪 電車特定区間";
    case TariffTableId::OsakaLoop:
      return "大阪環状線内";
    case TariffTableId::JrEastTrunk:
      return "JR東日本 幹線";
    case TariffTableId::JrEastLocal:
      return "JR東日本 地方交通線";
    case TariffTableId::JrEastAddition:
      return "JR東日本 加算額";
    case TariffTableId::JrKyushuTrunk:
      return "JR九州 幹線";
    case TariffTableId::JrKyushuLocal:
      return "JR九州 地方交通線";
    case TariffTableId::JrKyushuAddition:
      return "JR九州 加算額";
  }
  return "";
}

// Published shares the last return with any value that has no case, so a provenance added later
// reads as published until it gets a case of its own.
std::string provenanceText(Provenance provenance) {
  switch (provenance) {
    case Provenance::Derived:
      return "導出";
    case Provenance::Inferred:
      return "推定";
    case Provenance::Published:
      break;
  }
  return "公表";
}

// These words are read by programs, so they have to stay as they are even if the wording of
// provenanceText changes.
std::string provenanceName(Provenance provenance) {
  switch (provenance) {
    case Provenance::Derived:
      return "derived";
    case Provenance::Inferred:
      return "inferred";
    case Provenance::Published:
      break;
  }
  return "published";
}

// A row that was not inferred has nothing to explain and gives an empty text.
std::string inferenceReason(Inference inference) {
  switch (inference) {
    case Inference::Fitted:
      return "公表された運賃に合わせた読み方で、規則としては確かめられていません";
    case Inference::Candidate:
      return "資料に表がなく、公表された規則から考えた候補の値です";
    case Inference::Gap:
      return "資料に値がなく、2019-10 の地方交通線と幹線の差から推定した値です";
    case Inference::Assumed:
      return "資料で確かめられていない前提による値です";
    case Inference::None:
      break;
  }
  return "";
}

std::string eraTitle(const EraInfo& info) {
  return "運賃: " + messageText(info.name) + "（" +
         (info.from.empty() ? std::string(BuiltInEraTables) : eraPeriod(info)) + "）";
}

}  // namespace mizor::journey
