// The console's number formats and the conversions from reals to integers.
//
// Integers are signed 16-bit; reals are IEEE single precision. Both formats
// print a sign position (a blank, or "-") before the number and one blank
// after it.
#pragma once

#include <cstdint>
#include <string>

namespace mizor {

// " 123 ", " 0 ", "-50 ".
std::string formatInteger(std::int16_t value);

// Seven significant digits of the exact value, rounded on the eighth digit
// alone, trailing zeros dropped; fixed notation with no zero before the point
// (" .5 ", " 12.5 ", " 100 ") unless the value needs more than 7 digits before
// the point or more than 7 places after it, then exponent notation
// (" 1.5E-08 ").
std::string formatReal(float value);
// The same text, always made from the exact decimal expansion: formatReal
// writes a whole number of tenths (every distance) straight from its digits.
std::string formatRealByDigits(float value);

// The nearest integer, ties to even; RunTimeError 6 outside -32768..32767.
std::int16_t roundToInteger(float value);

}  // namespace mizor
