// Shift-JIS byte classes and widths, and the mapping between Shift-JIS (CP932)
// and UTF-8.
//
// Texts are Shift-JIS byte strings everywhere in the program. A character is
// either a single-byte code (one column) or a lead byte followed by any second
// byte (a double-byte code, two columns). A lead byte at the very end of a
// text stands alone and takes one column.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mizor::sjis {

// Whether each byte value leads a double-byte code: 0x81..0x9F and 0xE0..0xFC.
inline constexpr auto leadBytes = [] {
  std::array<bool, 256> lead{};
  for (int b = 0; b < 256; ++b)
    lead[static_cast<std::size_t>(b)] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return lead;
}();

constexpr bool isLeadByte(std::uint8_t b) { return leadBytes[b]; }

// A printable single-byte code: ASCII 0x20-0x7E or half-width katakana 0xA1-0xDF.
constexpr bool isPrintableSingle(std::uint8_t b) { return (b >= 0x20 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF); }

// The number of bytes (1 or 2) of the character that starts at text[i].
inline std::size_t charLength(std::string_view text, std::size_t i) {
  return isLeadByte(static_cast<std::uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// The two-byte code of the horizontal rule, shown as two U+2500.
constexpr std::uint8_t RuleLead = 0x86;
constexpr std::uint8_t RuleTrail = 0xA7;

// The full-width blank, 0x81 0x40.
inline constexpr std::string_view FullWidthBlank = "\x81\x40";

// The horizontal rule across the 80 columns: 40 rule codes.
inline std::string ruleLine() {
  std::string line;
  for (int i = 0; i < 40; ++i) line += "\x86\xA7";
  return line;
}

// A text of the program's own, written in UTF-8 in the source, as Shift-JIS.
// Throws std::logic_error when a character has no CP932 code (a fault in the
// program, never in its data). Opens the converters for this one text: a
// table of texts converts them all through one Cp932 (Cp932::literal).
std::string literal(std::string_view utf8);

// Decodes UTF-8 one byte at a time; bytes that do not form UTF-8 are dropped.
class Utf8Decoder {
 public:
  // The code point completed by this byte, if any.
  std::optional<char32_t> feed(std::uint8_t byte);
  // True while a multi-byte sequence is incomplete.
  bool pending() const { return remaining_ > 0; }

 private:
  char32_t value_ = 0;
  int remaining_ = 0;
  int length_ = 0;
};

void appendUtf8(std::string& out, char32_t cp);

// True when a terminal shows the code point in two columns (East Asian wide
// and full-width characters); ambiguous-width characters count as narrow.
bool isWideCodePoint(char32_t cp);

// The columns a terminal gives a UTF-8 text: two for each wide code point,
// one for any other (bytes that are not UTF-8 are dropped).
int displayWidth(std::string_view utf8);

// Whether the C library can convert between CP932 and Unicode (iconv, which
// needs its CP932 module): nothing when both conversions open, else a
// message naming the one missing. Checked once at the start, so that a
// machine without the module is told so before anything is shown.
std::optional<std::string> missingConverter();

// The CP932 tables of one user of them (a back end, a test). Conversions go
// through iconv; decoded double-byte codes are cached.
class Cp932 {
 public:
  Cp932();
  ~Cp932();
  Cp932(const Cp932&) = delete;
  Cp932& operator=(const Cp932&) = delete;

  // The code point of a double-byte code, or nothing when CP932 has none.
  std::optional<char32_t> decode(std::uint8_t lead, std::uint8_t trail);
  // The Shift-JIS bytes of a code point, or nothing when CP932 cannot hold it.
  std::optional<std::string> encode(char32_t cp);
  // sjis::literal through these converters.
  std::string literal(std::string_view utf8);

  // The display mapping, shared by the terminal and the screen log: a
  // printable single-byte code as itself (half-width katakana as U+FF61..),
  // the rule code as "──", a double-byte code as its character or "〓" when it
  // has none, and every other byte (control bytes, 0x7F, 0x80, 0xA0,
  // 0xFD-0xFF, a lone lead byte) as U+FFFD.
  // A UTF-8 text from outside the program (an argument, a row of a file) as
  // Shift-JIS. When it is not UTF-8, or holds a character that CP932 cannot
  // hold, the result is the refusal: `converted` is empty and `refused` holds
  // that character in UTF-8 (empty for bytes that are not UTF-8).
  struct Conversion {
    std::optional<std::string> converted;
    std::string refused;
  };
  Conversion encodeUtf8(std::string_view utf8);

  std::string displaySingle(std::uint8_t byte);
  std::string displayDouble(std::uint8_t lead, std::uint8_t trail);
  std::string display(std::string_view text);

 private:
  void* toUnicode_;
  void* fromUnicode_;
  std::unordered_map<std::uint16_t, char32_t> cache_;  // decoded double-byte codes
  std::unordered_map<char32_t, std::string> encoded_;  // encoded code points; empty: none
};

}  // namespace mizor::sjis
