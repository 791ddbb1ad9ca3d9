#include "text/format.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text/error_sites.hpp"
#include "text/run_time_error.hpp"

namespace mizor {

namespace {

// The significant digits of |value| (exact, no rounding) and the decimal
// exponent of the first one: value = 0.d1d2d3... x 10^(exponent + 1).
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal exactDecimal(float value) {
  // A float's exact decimal expansion has fewer than 120 significant digits,
  // so %.120e prints it exactly, without rounding.
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.120e", static_cast<double>(std::fabs(value)));
  Decimal d;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits += *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// Keeps 7 digits, rounding up when the eighth is 5 or more; drops trailing zeros.
void roundToSevenDigits(Decimal& d) {
  bool roundUp = d.digits.size() > 7 && d.digits[7] >= '5';
  d.digits.resize(7, '0');
  if (roundUp) {
    int i = 6;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

std::string fixedNotation(const Decimal& d) {
  int before = d.exponent + 1;  // digits before the point
  std::string out;
  if (before > 0) {
    for (int i = 0; i < before; ++i) out += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    if (before < static_cast<int>(d.digits.size())) out += "." + d.digits.substr(before);
  } else {
    out = "." + std::string(-before, '0') + d.digits;
  }
  return out;
}

std::string exponentNotation(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exponent;
}

// A value that is a whole number of tenths as a float holds it (k / 10.0f for
// an integer k of 16 bits, as every distance is shown): the seven digits of its
// exact value round to those tenths, so they are written straight from k.
bool isTenths(float value, int& tenths) {
  float scaled = value * 10.0f;
  if (!(scaled > -32769.0f && scaled < 32768.0f)) return false;
  tenths = static_cast<int>(std::nearbyint(scaled));
  return static_cast<float>(tenths) / 10.0f == value;
}

std::string tenthsText(int tenths) {
  char buffer[16];
  char* end = buffer + sizeof buffer;
  char* p = end;
  *--p = ' ';
  unsigned magnitude = static_cast<unsigned>(tenths < 0 ? -tenths : tenths);
  if (magnitude % 10 != 0) {
    *--p = static_cast<char>('0' + magnitude % 10);
    *--p = '.';
  }
  for (unsigned whole = magnitude / 10; whole != 0; whole /= 10) *--p = static_cast<char>('0' + whole % 10);
  *--p = tenths < 0 ? '-' : ' ';
  return std::string(p, end);
}

}  // namespace

std::string formatInteger(std::int16_t value) {
  int magnitude = std::abs(static_cast<int>(value));
  char buffer[8];
  char* end = buffer + sizeof buffer;
  char* p = end;
  *--p = ' ';
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  *--p = value < 0 ? '-' : ' ';
  return std::string(p, end);
}

std::string formatReal(float value) {
  if (int tenths = 0; value != 0.0f && isTenths(value, tenths)) return tenthsText(tenths);
  return formatRealByDigits(value);
}

std::string formatRealByDigits(float value) {
  if (value == 0.0f) return " 0 ";
  Decimal d = exactDecimal(value);
  roundToSevenDigits(d);
  int before = d.exponent + 1;
  int after = static_cast<int>(d.digits.size()) - before;
  bool fixed = before <= 7 && after <= 7;
  std::string number = fixed ? fixedNotation(d) : exponentNotation(d);
  return (value < 0 ? "-" : " ") + number + " ";
}

std::int16_t roundToInteger(float value) {
  // nearbyint rounds in the default mode: to nearest, ties to even.
  double rounded = std::nearbyint(static_cast<double>(value));
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw overflowError(site::Rounding);
  return static_cast<std::int16_t>(rounded);
}

}  // namespace mizor
