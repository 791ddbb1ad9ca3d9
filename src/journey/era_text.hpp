// The words of the fare eras on the command line: the message of an era that
// does not load, how an era's dates are shown, and how an answer names the
// era it was priced in.
#pragma once

#include <string>

#include "fare/era_files.hpp"

namespace mizor::journey {

// "運賃の時代 NAME を読み込めません: eras/NAME/FILE ROW 行目（表 TABLE）: REASON", or
// "運賃の時代 NAME はありません" (UTF-8, without the "mizor: " of a message).
std::string eraLoadMessage(const EraLoadError& error);

// "FROM〜TO", "FROM〜" for an era valid to date, "-" for the built-in era.
std::string eraPeriod(const EraInfo& info);

// What the built-in era holds, as `mizor eras` and every answer say it.
inline constexpr const char* BuiltInEraTables = "組み込みの運賃表";

// What a fare table holds, as the answers name it ("JR東日本 地方交通線").
std::string tableTitle(TariffTableId id);
// The provenance's word in text ("公表", "導出", "推定") and in JSON
// ("published", "derived", "inferred").
std::string provenanceText(Provenance provenance);
std::string provenanceName(Provenance provenance);
// Why a row was inferred, in a few words.
std::string inferenceReason(Inference inference);

// The era an answer was priced in: "運賃: 内蔵（組み込みの運賃表）",
// "運賃: 2019-10（2019-10-01〜2023-03-17）".
std::string eraTitle(const EraInfo& info);

}  // namespace mizor::journey
