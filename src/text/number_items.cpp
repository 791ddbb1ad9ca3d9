#include "text/number_items.hpp"

#include <cstdlib>
#include <optional>
#include <string>

#include "text/error_sites.hpp"
#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor {

namespace {

// Exponents are kept within this bound: far beyond every range that decides a
// result, and far from the limits of long long however long the item is.
constexpr long long ExponentCap = 1'000'000'000'000'000LL;  // 10^15

// Significant digits handed to strtof. Every midpoint between two adjacent
// singles has fewer significant decimal digits, so cutting longer digit
// strings here (with a sticky digit for what was cut) keeps the rounding.
constexpr std::size_t RealDigits = 200;

// value = digits × 10^scale, digits without leading or trailing zeros
// (empty for zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  long long scale = 0;
  // The number of digits before the decimal point: value < 10^magnitude and
  // value ≥ 10^(magnitude-1).
  long long magnitude() const { return static_cast<long long>(digits.size()) + scale; }
};

// Reads the characters of a number item one at a time; full-width digits,
// signs and decimal point read as their half-width forms.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  // The current character in its half-width form, or 0 for any other.
  char peek() const {
    if (pos_ >= text_.size()) return 0;
    if (sjis::charLength(text_, pos_) == 1) {
      auto b = static_cast<unsigned char>(text_[pos_]);
      return sjis::isLeadByte(b) ? 0 : static_cast<char>(b);
    }
    return fullWidthAsHalf(static_cast<unsigned char>(text_[pos_]), static_cast<unsigned char>(text_[pos_ + 1]));
  }
  // True when the current character is a half-width E or D, either case.
  bool atExponentLetter() const {
    if (pos_ >= text_.size()) return false;
    char c = text_[pos_];
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
  }
  void advance() { pos_ += sjis::charLength(text_, pos_); }

 private:
  static char fullWidthAsHalf(unsigned char lead, unsigned char trail) {
    if (lead == 0x82 && trail >= 0x4F && trail <= 0x58) return static_cast<char>('0' + (trail - 0x4F));
    if (lead == 0x81 && trail == 0x7B) return '+';
    if (lead == 0x81 && trail == 0x7C) return '-';
    if (lead == 0x81 && trail == 0x44) return '.';
    return 0;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An optional sign: true for a minus.
bool scanSign(NumberScanner& in) {
  char c = in.peek();
  if (c != '+' && c != '-') return false;
  in.advance();
  return c == '-';
}

// The exponent after the letter: an optional sign and digits, 0 without digits.
long long scanExponent(NumberScanner& in) {
  bool negative = scanSign(in);
  long long value = 0;
  for (char c = in.peek(); isDigit(c); c = in.peek()) {
    if (value < ExponentCap) value = value * 10 + (c - '0');
    in.advance();
  }
  if (value > ExponentCap) value = ExponentCap;
  return negative ? -value : value;
}

void normalise(Decimal& d) {
  std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  std::size_t last = d.digits.find_last_not_of('0');
  d.scale += static_cast<long long>(d.digits.size() - 1 - last);
  d.digits = d.digits.substr(first, last - first + 1);
}

Decimal scanNumber(std::string_view item) {
  NumberScanner in(item);
  Decimal d;
  d.negative = scanSign(in);
  bool point = false;
  long long fractionDigits = 0;
  for (char c = in.peek();; c = in.peek()) {
    if (isDigit(c)) {
      d.digits += c;
      if (point) ++fractionDigits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    in.advance();
  }
  long long exponent = 0;
  if (!d.digits.empty() && in.atExponentLetter()) {
    in.advance();
    exponent = scanExponent(in);
  }
  d.scale = exponent - fractionDigits;
  normalise(d);
  return d;
}

// The digits cut to RealDigits; a cut that drops nonzero digits leaves a
// final 1 so that the rest still counts for the rounding.
std::string strtofText(const Decimal& d) {
  std::string digits = d.digits;
  long long scale = d.scale;
  if (digits.size() > RealDigits) {
    scale += static_cast<long long>(digits.size() - RealDigits - 1);
    digits.resize(RealDigits);
    digits += '1';
  }
  return (d.negative ? "-" : "") + digits + "e" + std::to_string(scale);
}

// Rounds the fraction, given as its digits after the point (no trailing
// zeros) preceded by `zeros` zeros, to 0 or 1 around the integer part's parity.
int roundingCarry(std::string_view fraction, long long zeros, bool integerIsOdd) {
  if (fraction.empty() || zeros > 0) return 0;
  if (fraction[0] > '5') return 1;
  if (fraction[0] < '5') return 0;
  if (fraction.size() > 1) return 1;
  return integerIsOdd ? 1 : 0;
}

// The single nearest to `d` without a decimal text when its digits and its
// power of ten are both exact doubles: one double product or quotient, then
// the cut to single, rounds as strtof would (a double carries more than twice
// a single's bits, so the two roundings never differ from one). None for any
// other value.
std::optional<float> exactSmallReal(const Decimal& d) {
  constexpr std::size_t ExactDigits = 15;  // below 2^53
  constexpr int ExactPowers = 22;          // 10^22, the last exact double power of ten
  if (d.digits.size() > ExactDigits || d.scale < -ExactPowers || d.scale > ExactPowers) return std::nullopt;
  double mantissa = 0;
  for (char c : d.digits) mantissa = mantissa * 10 + (c - '0');
  double power = 1;
  for (long long i = d.scale < 0 ? -d.scale : d.scale; i > 0; --i) power *= 10;
  const double value = d.scale < 0 ? mantissa / power : mantissa * power;
  return static_cast<float>(d.negative ? -value : value);
}

}  // namespace

float realItemValue(std::string_view item) {
  Decimal d = scanNumber(item);
  if (d.digits.empty()) return 0.0f;
  // Beyond 10^39 every value exceeds the largest single; below 10^-46 every
  // value is nearer to zero than to the smallest one.
  if (d.magnitude() > 39) throw overflowError(site::RealItem);
  if (d.magnitude() < -46) return 0.0f;
  if (std::optional<float> exact = exactSmallReal(d)) return checkedReal(*exact, site::RealItem);
  std::string text = strtofText(d);
  float value = std::strtof(text.c_str(), nullptr);
  return checkedReal(value, site::RealItem);
}

std::int16_t integerItemValue(std::string_view item) {
  Decimal d = scanNumber(item);
  if (d.digits.empty()) return 0;
  long long magnitude = d.magnitude();
  if (magnitude > 6) throw overflowError(site::IntegerItem);
  long long integer = 0;
  std::string_view digits = d.digits;
  std::size_t integerDigits = magnitude > 0 ? static_cast<std::size_t>(magnitude) : 0;
  for (std::size_t i = 0; i < integerDigits; ++i) {
    integer = integer * 10 + (i < digits.size() ? digits[i] - '0' : 0);
  }
  std::string_view fraction = integerDigits < digits.size() ? digits.substr(integerDigits) : "";
  integer += roundingCarry(fraction, magnitude < 0 ? -magnitude : 0, integer % 2 != 0);
  return checkedInt16(d.negative ? -integer : integer, site::IntegerItem);
}

}  // namespace mizor
