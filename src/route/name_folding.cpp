/*
 * Names pass through one pipeline, foldedPoints: ICU normalises the text, codePoints splits it,
 * foldChar maps each code point, and blanks and a final 駅 are trimmed. foldName encodes the result
 * again, readingKey first turns katakana into hiragana, and isKana tests it. editDistance does no
 * folding, so variants count as differences unless the caller folds both texts first.
 */
#include "route/name_folding.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace mizor {

namespace {

// The value's range decides the length, and each byte after the first carries six bits: ア, U+30A2,
// becomes E3 82 A2.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool isKatakana(char32_t c) { return c >= U'ァ' && c <= U'ヶ'; }
bool isHiragana(char32_t c) { return c >= U'ぁ' && c <= U'ゖ'; }

// The text in Unicode's compatibility form (NFKC, by ICU): full-width
// ASCII and blanks as half-width ones, half-width katakana as full-width
// with their voiced marks joined. The text itself when ICU cannot normalise.
std::string compatibilityForm(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  if (U_FAILURE(status)) return std::string(utf8);
  icu::StringPiece piece(utf8.data(), static_cast<int32_t>(utf8.size()));
  icu::UnicodeString normal = nfkc->normalize(icu::UnicodeString::fromUTF8(piece), status);
  if (U_FAILURE(status)) return std::string(utf8);
  std::string out;
  return normal.toUTF8String(out);
}

// What our own rules fold after ICU: ASCII letters in upper case, ヶ and ヵ
// as ケ and カ.
char32_t foldChar(char32_t c) {
  if (c >= U'a' && c <= U'z') c -= 0x20;
  if (c == U'ヶ') c = U'ケ';
  if (c == U'ヵ') c = U'カ';
  return c;
}

std::u32string foldedPoints(std::string_view utf8) {
  std::u32string folded;
  for (char32_t c : codePoints(compatibilityForm(utf8))) folded += foldChar(c);
  auto blank = [](char32_t c) { return c == U' ' || c == U'\t'; };
  while (!folded.empty() && blank(folded.back())) folded.pop_back();
  // The size check keeps a text that is 駅 alone. Blanks are trimmed before this step so that a
  // blank after 駅 does not hide it, and again afterwards for a blank that stood in front of it.
  if (folded.size() > 1 && folded.back() == U'駅') folded.pop_back();
  while (!folded.empty() && blank(folded.back())) folded.pop_back();
  auto first = std::find_if_not(folded.begin(), folded.end(), blank);
  return std::u32string(first, folded.end());
}

std::string toUtf8(const std::u32string& points) {
  std::string out;
  for (char32_t c : points) appendUtf8(out, c);
  return out;
}

}  // namespace

std::u32string codePoints(std::string_view utf8) {
  std::u32string points;
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    // The leading bits give the length: 110 means 2 bytes, 1110 means 3, 11110 means 4; 0 marks a
    // byte that cannot start a sequence.
    int length = byte < 0x80 ? 1 : byte >> 5 == 6 ? 2 : byte >> 4 == 14 ? 3 : byte >> 3 == 30 ? 4 : 0;
    // A sequence cut off by the end of the text is treated like an invalid byte: one byte is taken
    // and reading resumes at the next, so the loop still advances.
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      points += byte;
      ++i;
      continue;
    }
    // The mask strips the length bits: for 3 bytes, 0x7F >> 3 leaves the low four.
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    points += c;
    i += static_cast<std::size_t>(length);
  }
  return points;
}

std::string foldName(std::string_view utf8) { return toUtf8(foldedPoints(utf8)); }

std::string readingKey(std::string_view utf8) {
  std::u32string points = foldedPoints(utf8);
  for (char32_t& c : points) {
    // Hiragana lie 0x60 below their katakana: ア, U+30A2, becomes あ, U+3042.
    if (isKatakana(c) && c != U'ヵ' && c != U'ヶ') c -= 0x60;
  }
  return toUtf8(points);
}

bool isKana(std::string_view utf8) {
  std::u32string points = foldedPoints(utf8);
  // all_of holds for an empty range, so a name that folds to nothing needs its own check to be
  // refused.
  return !points.empty() && std::all_of(points.begin(), points.end(),
                                        [](char32_t c) { return isKatakana(c) || isHiragana(c) || c == U'ー'; });
}

int editDistance(std::string_view a, std::string_view b) {
  std::u32string x = codePoints(a), y = codePoints(b);
  // One row of the table is enough: after round i, row[j] is the distance between the first i code
  // points of `x` and the first j of `y`.
  std::vector<int> row(y.size() + 1);
  for (std::size_t j = 0; j <= y.size(); ++j) row[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= x.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= y.size(); ++j) {
      int above = row[j];
      // The cheapest of dropping a code point, adding one, or replacing one, which is free when
      // they are equal. `diagonal` is the previous round's row[j - 1], saved before it was
      // overwritten.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[y.size()];
}

}  // namespace mizor
