// The words of the fare eras on the command line: the message of an era that
// does not load, and how an era's dates are shown.
#pragma once

#include <string>

#include "fare/era_files.hpp"

namespace mizor::cli {

// "運賃の時代 NAME を読み込めません: eras/NAME/FILE ROW 行目（表 TABLE）: REASON", or
// "運賃の時代 NAME はありません" (UTF-8, without the "mizor: " of a message).
std::string eraLoadMessage(const EraLoadError& error);

// "FROM〜TO", "FROM〜" for an era valid to date, "-" for the built-in era.
std::string eraPeriod(const EraInfo& info);

}  // namespace mizor::cli
