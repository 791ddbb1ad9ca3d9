// The item rules: how a typed line, or the text of one file item, is cut into
// items.
//
// Blanks are the half-width blank, TAB, LF and the full-width blank (0x81
// 0x40). Leading blanks are skipped. An item that begins with a double quote
// runs to the next double quote (or to the end); only blanks may follow it.
// Any other item runs to the next comma or to the end, and loses its trailing
// half-width and full-width blanks (a TAB stays). Only the half-width comma
// and double quote separate and quote; every double-byte code is ordinary.
#pragma once

#include <string>
#include <string_view>

namespace mizor {

struct ItemCut {
  std::string item;   // the first item, without its quotes
  bool more = false;  // true when the text holds more than one item
};

ItemCut cutItem(std::string_view text);
// cutItem(text).item, taking `text` as it is when it holds no byte a blank,
// quote or comma could start (the usual item of a file).
std::string firstItem(std::string text);

// The blank of the item rules at text[i], if any: its length in bytes (0 when
// the character there is no blank). `i` must start a character.
std::size_t blankLengthAt(std::string_view text, std::size_t i);

}  // namespace mizor
