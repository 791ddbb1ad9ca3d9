/*
 * Checks the rounding of km10 x 11 / 10 to 16 bits: picked values first, then every possible input
 * against an exact calculation in wider integers. A result outside 16 bits must raise error number
 * 6.
 */
#include "fare/fare_km.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::errorNumberOf;

// The exact rule: km10 x 11 / 10 to the nearest integer, ties to even.
long exactFareKm10(long km10) {
  long n = km10 * 11;
  // Division in C++ drops the fraction towards zero, so negative values need a floor of their own.
  // For -15, n is -165, q becomes -17 and r 5; the tie with an odd q then steps up to -16.
  long q = n >= 0 ? n / 10 : -((-n + 9) / 10);  // floor
  long r = n - q * 10;
  if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
  return q;
}

TEST(ToFareKm10, ConvertsToTheNearestTenthTiesToEven) {
  const struct {
    std::int16_t km10;
    std::int16_t fareKm10;
  } cases[] = {
      {123, 135}, {15, 16}, {25, 28}, {125, 138}, {45, 50},  // 16.5 and 137.5 go to the even neighbour
      {0, 0},     {5, 6},   {35, 38}, {-15, -16}, {29788, 32767}, {-29789, -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("km10 " + std::to_string(c.km10));
    EXPECT_EQ(toFareKm10(c.km10), c.fareKm10);
  }
}

TEST(ToFareKm10, OverflowIsErrorSix) {
  for (std::int16_t km10 : {std::int16_t{29789}, std::int16_t{32767}, std::int16_t{-29790}, std::int16_t{-32768}}) {
    SCOPED_TRACE("km10 " + std::to_string(km10));
    EXPECT_EQ(errorNumberOf([&] { toFareKm10(km10); }), 6);
  }
}

TEST(ToFareKm10, EqualsTheExactRuleForEverySixteenBitDistance) {
  for (long km10 = -32768; km10 <= 32767; ++km10) {
    long exact = exactFareKm10(km10);
    auto input = static_cast<std::int16_t>(km10);
    if (exact < -32768 || exact > 32767) {
      ASSERT_EQ(errorNumberOf([&] { toFareKm10(input); }), 6) << km10;
    } else {
      ASSERT_EQ(toFareKm10(input), exact) << km10;
    }
  }
}

}  // namespace
}  // namespace mizor
