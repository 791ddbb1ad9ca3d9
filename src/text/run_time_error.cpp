/*
 * Builds the run-time errors the program throws, pairing an error number with its Shift-JIS
 * message and the site where it arose. The fixed messages stand in one UTF-8 table that is
 * converted as a whole when the first of them is needed; error 9 is assembled separately around a
 * file name and a capacity. The factories only return the error and leave the throw to their
 * caller, while throwOverflow and checkedReal throw it themselves.
 */
#include "text/run_time_error.hpp"

#include <cmath>
#include <vector>

#include "text/sjis.hpp"

namespace mizor {

// what() yields plain ASCII such as "run-time error 53", because message_ holds Shift-JIS bytes.
RunTimeError::RunTimeError(int number, std::string message, ErrorSite site)
    : number_(number),
      message_(std::move(message)),
      site_(site),
      description_("run-time error " + std::to_string(number)) {}

namespace {

// The message of each error number, as the console shows it.
constexpr struct {
  int number;
  const char* utf8;
} ErrorTexts[] = {
    {5, "引数が許される範囲ではありません(ERR=5)"},
    {6, "計算結果がオーバーフローしました(ERR=6)"},
    {7, "メモリが足りません(ERR=7)"},
    {52, "ファイル名･ファイル番号が不適切です(ERR=52)"},
    {53, "ファイルが見つかりません(ERR=53)"},
    {55, "既に OPEN されています(ERR=55)"},
    {57, "ファイルの読み込みに失敗しました(ERR=57)"},
    {62, "ファイルの終わりに達しました(ERR=62)"},
    {64, "ファイル名が不適切です(ERR=64)"},
    {76, "パス名が見つかりません(ERR=76)"},
};

// The messages in Shift-JIS, converted once, in the order of ErrorTexts.
const std::string& messageOf(int number) {
  static const std::vector<std::string> messages = [] {
    sjis::Cp932 cp932;
    std::vector<std::string> converted;
    for (const auto& text : ErrorTexts) converted.push_back(cp932.literal(text.utf8));
    return converted;
  }();
  // The search has no end test, so `number` must be in ErrorTexts: a new factory needs its row
  // there first. Number 53 stops at index 4, the place of its converted text.
  std::size_t i = 0;
  while (ErrorTexts[i].number != number) ++i;
  return messages[i];
}

RunTimeError make(int number, ErrorSite site) { return RunTimeError(number, messageOf(number), site); }

// The two parts of error 9's message, around the table's capacity.
struct TableFullTexts {
  std::string recordsOver;     // "の記録が", after the file's name
  std::string recordsOverEnd;  // "件を超えています(ERR=9)"
};

const TableFullTexts& tableFullTexts() {
  static const TableFullTexts texts = [] {
    sjis::Cp932 cp932;
    return TableFullTexts{cp932.literal("の記録が"), cp932.literal("件を超えています(ERR=9)")};
  }();
  return texts;
}

}  // namespace

RunTimeError argumentError(ErrorSite site) { return make(5, site); }
RunTimeError overflowError(ErrorSite site) { return make(6, site); }
RunTimeError outOfMemoryError(ErrorSite site) { return make(7, site); }
RunTimeError badFileNumberError(ErrorSite site) { return make(52, site); }
RunTimeError fileNotFoundError(ErrorSite site) { return make(53, site); }
RunTimeError fileAlreadyOpenError(ErrorSite site) { return make(55, site); }
RunTimeError readFailureError(ErrorSite site) { return make(57, site); }
RunTimeError endOfFileError(ErrorSite site) { return make(62, site); }
RunTimeError badFileNameError(ErrorSite site) { return make(64, site); }
RunTimeError pathNotFoundError(ErrorSite site) { return make(76, site); }

RunTimeError tableFullError(const std::string& fileName, int capacity, ErrorSite site) {
  const TableFullTexts& t = tableFullTexts();
  // The name is joined byte for byte and must already be Shift-JIS. "A.DAT" with capacity 100
  // gives "A.DATの記録が100件を超えています(ERR=9)".
  return RunTimeError(9, fileName + t.recordsOver + std::to_string(capacity) + t.recordsOverEnd, site);
}

void throwOverflow(ErrorSite site) { throw overflowError(site); }

float checkedReal(float value, ErrorSite site) {
  // strtof answers a value beyond single precision with an infinity, which becomes error 6 here.
  if (!std::isfinite(value)) throw overflowError(site);
  return value;
}

}  // namespace mizor
