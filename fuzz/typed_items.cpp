// The item rules of typed lines and the number items on arbitrary bytes.
//
// cutItem must return a piece of the text without its quotes and blanks. The
// real and integer values are checked against the C library's reading of the
// same number written in ASCII: the real exactly, the integer by its rounding.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_support.hpp"
#include "text/items.hpp"
#include "text/number_items.hpp"
#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor::fuzz {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the characters of an item as the number rules see them: full-width
// digits, signs and point as their ASCII forms, any other character as 0.
class Characters {
 public:
  explicit Characters(std::string_view text) : text_(text) {}
  char peek() const {
    if (at_ >= text_.size()) return 0;
    auto b = static_cast<unsigned char>(text_[at_]);
    if (!sjis::isLeadByte(b)) return static_cast<char>(b) >= 0 ? static_cast<char>(b) : 0;
    if (at_ + 1 >= text_.size()) return 0;
    auto t = static_cast<unsigned char>(text_[at_ + 1]);
    if (b == 0x82 && t >= 0x4F && t <= 0x58) return static_cast<char>('0' + t - 0x4F);
    if (b == 0x81 && t == 0x7B) return '+';
    if (b == 0x81 && t == 0x7C) return '-';
    if (b == 0x81 && t == 0x44) return '.';
    return 0;
  }
  // True when the current byte is a half-width exponent letter.
  bool atExponent() const {
    return at_ < text_.size() && std::string_view("EeDd").find(text_[at_]) != std::string_view::npos;
  }
  void advance() { at_ += sjis::charLength(text_, at_); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

struct AsciiNumber {
  std::string text;             // empty when the item has no digits
  std::size_t significant = 0;  // mantissa digits after leading zeros
};

AsciiNumber asciiNumber(std::string_view item) {
  Characters in(item);
  AsciiNumber n;
  auto takeSign = [&] {
    if (in.peek() == '+' || in.peek() == '-') {
      n.text += in.peek();
      in.advance();
    }
  };
  takeSign();
  bool digits = false, point = false;
  for (char c = in.peek(); isDigit(c) || (c == '.' && !point); c = in.peek()) {
    if (c == '.') point = true;
    if (isDigit(c)) digits = true;
    if (isDigit(c) && (c != '0' || n.significant > 0)) ++n.significant;
    n.text += c;
    in.advance();
  }
  if (!digits) return {};
  if (in.atExponent()) {
    n.text += 'e';
    in.advance();
    takeSign();
    for (char c = in.peek(); isDigit(c); c = in.peek()) {
      n.text += c;
      in.advance();
    }
  }
  return n;
}

// The value, or the error number it raised.
template <typename T, typename F>
std::optional<T> valueOf(F read, std::string_view item) {
  try {
    return read(item);
  } catch (const RunTimeError& error) {
    if (error.number() != 6) fail("a number item raised " + std::to_string(error.number()));
    return std::nullopt;
  }
}

void checkReal(std::string_view item, const AsciiNumber& n) {
  std::optional<float> value = valueOf<float>(realItemValue, item);
  float expected = n.text.empty() ? 0.0f : std::strtof(n.text.c_str(), nullptr);
  if (std::isinf(expected)) {
    if (value) fail("a real beyond single precision read as a value");
  } else if (!value || *value != expected) {
    fail("a real item reads as another value than " + n.text);
  }
}

bool inInt16(long double v) { return v >= -32768.0L && v <= 32767.0L; }

void checkInteger(std::string_view item, const AsciiNumber& n) {
  std::optional<std::int16_t> value = valueOf<std::int16_t>(integerItemValue, item);
  long double exact = n.text.empty() ? 0.0L : std::strtold(n.text.c_str(), nullptr);
  long double rounded = std::nearbyint(exact);  // ties to even
  long double fraction = std::fabs(exact - std::trunc(exact));
  // Long digit strings may sit too near a half for long double to tell.
  bool nearHalf = n.significant > 15 && std::fabs(fraction - 0.5L) < 1e-9L;
  if (!nearHalf) {
    if (inInt16(rounded) != value.has_value()) fail("an integer item's range differs for " + n.text);
    if (value && *value != rounded) fail("an integer item is rounded wrongly: " + n.text);
    return;
  }
  long double low = std::floor(exact), high = std::ceil(exact);
  if (value && *value != low && *value != high) fail("an integer item is rounded far off: " + n.text);
  if (!value && inInt16(low) && inInt16(high)) fail("an integer item within range refused: " + n.text);
}

// The last character of a text by the Shift-JIS widths (a lead byte takes the
// byte after it, whatever that is).
std::string_view lastCharacter(std::string_view text) {
  std::size_t at = 0;
  while (at + sjis::charLength(text, at) < text.size()) at += sjis::charLength(text, at);
  return text.substr(at);
}

void checkCut(std::string_view text) {
  ItemCut cut = cutItem(text);
  if (text.find(cut.item) == std::string_view::npos) fail("the item is no piece of the text");
  std::size_t start = 0;
  while (start < text.size() && blankLengthAt(text, start) > 0) start += blankLengthAt(text, start);
  bool quoted = start < text.size() && text[start] == '"';
  if (quoted && cut.item.find('"') != std::string::npos) fail("a quoted item holds a quote");
  if (!quoted && cut.item.find(',') != std::string::npos) fail("an unquoted item holds a comma");
  if (!quoted && !cut.item.empty() && (lastCharacter(cut.item) == " " || blankLengthAt(cut.item, 0) > 0)) {
    fail("an unquoted item keeps a blank at an end");
  }
  if (cut.more && text.find_first_of(",\"") == std::string_view::npos) fail("one item counted as more");
}

}  // namespace
}  // namespace mizor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  mizor::fuzz::checkCut(text);
  mizor::fuzz::AsciiNumber number = mizor::fuzz::asciiNumber(text);
  mizor::fuzz::checkReal(text, number);
  mizor::fuzz::checkInteger(text, number);
  return 0;
}
