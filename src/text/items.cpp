#include "text/items.hpp"

#include <algorithm>

#include "text/sjis.hpp"

namespace mizor {

namespace {

constexpr char Quote = '"';
constexpr char Comma = ',';

bool onlyBlanksFrom(std::string_view text, std::size_t i) {
  while (i < text.size()) {
    std::size_t blank = blankLengthAt(text, i);
    if (blank == 0) return false;
    i += blank;
  }
  return true;
}

// An unquoted item runs from `start` to the next comma (a byte that no
// double-byte code holds); trailing half-width and full-width blanks are removed.
ItemCut unquotedItem(std::string_view text, std::size_t start) {
  std::size_t comma = text.find(Comma, start);
  std::string_view body = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
  std::size_t end = 0;  // end of the last character that is no trailing blank
  for (std::size_t i = 0; i < body.size();) {
    std::size_t n = sjis::charLength(body, i);
    bool blank = body[i] == ' ' || body.substr(i, n) == sjis::FullWidthBlank;
    i += n;
    if (!blank) end = i;
  }
  return ItemCut{std::string(body.substr(0, end)), comma != std::string_view::npos};
}

}  // namespace

std::size_t blankLengthAt(std::string_view text, std::size_t i) {
  if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n') return 1;
  if (text.substr(i, 2) == sjis::FullWidthBlank) return 2;
  return 0;
}

ItemCut cutItem(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t blank = blankLengthAt(text, i);
    if (blank == 0) break;
    i += blank;
  }
  if (i < text.size() && text[i] == Quote) {
    std::size_t close = text.find(Quote, i + 1);
    if (close == std::string_view::npos) return ItemCut{std::string(text.substr(i + 1)), false};
    return ItemCut{std::string(text.substr(i + 1, close - i - 1)), !onlyBlanksFrom(text, close + 1)};
  }
  return unquotedItem(text, i);
}

std::string firstItem(std::string text) {
  // The half-width blanks, the quote and the comma are no byte of a double-byte
  // code, and the full-width blank starts with 0x81: a text without any of them
  // is its own item.
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == Quote || c == Comma || c == '\x81';
  });
  if (plain) return text;
  return cutItem(text).item;
}

}  // namespace mizor
