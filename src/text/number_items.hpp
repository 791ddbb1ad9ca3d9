// Number items: the value of a file item read as a number.
//
// An optional sign, digits with at most one decimal point, and an optional
// exponent (half-width "E" or "D" in either case, an optional sign, digits).
// Full-width digits, signs and decimal point count as their half-width forms.
// Reading stops at the first character that does not fit; an item without
// digits reads as 0, and an exponent without digits counts as 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace mizor {

// The single nearest to the item's decimal value; RunTimeError 6 when it lies
// beyond single precision.
float realItemValue(std::string_view item);

// The item's exact decimal value rounded to the nearest integer, ties to even;
// RunTimeError 6 outside -32768..32767.
std::int16_t integerItemValue(std::string_view item);

}  // namespace mizor
