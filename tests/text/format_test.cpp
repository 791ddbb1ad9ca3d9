#include "text/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/run_time_error.hpp"

namespace mizor {
namespace {

TEST(FormatInteger, SignPositionDigitsAndOneTrailingBlank) {
  struct Case {
    std::int16_t value;
    const char* text;
  };
  for (const Case& c :
       {Case{0, " 0 "}, Case{123, " 123 "}, Case{-50, "-50 "}, Case{-32768, "-32768 "}, Case{32767, " 32767 "}}) {
    EXPECT_EQ(formatInteger(c.value), c.text) << c.value;
  }
}

TEST(FormatReal, SevenSignificantDigitsInFixedOrExponentNotation) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {0.1f, " .1 "},  // held as 0.100000001...
      {0.5f, " .5 "},
      {23.5f, " 23.5 "},
      {230.0f / 10.0f, " 23 "},
      {5.0f / 10.0f, " .5 "},
      {100.0f, " 100 "},
      {3.0f, " 3 "},
      {-1.5f, "-1.5 "},
      {12.5f, " 12.5 "},
      {0.3f, " .3 "},               // 0.300000011920928955...
      {3.14159274f, " 3.141593 "},  // eighth digit 7 rounds up
      {1048576.5f, " 1048577 "},    // exactly ...5 in the eighth digit: rounds up
      {1234567.0f, " 1234567 "},
      {9999999.0f, " 9999999 "},
      {12345678.0f, " 1.234568E+07 "},  // more than 7 digits before the point
      {10000000.0f, " 1E+07 "},
      {0.0000001f, " .0000001 "},   // 7 places after the point
      {0.000000015f, " 1.5E-08 "},  // 8 places
      {0.00000012f, " 1.2E-07 "},
      {-3276.8f, "-3276.8 "},
      {1.3f, " 1.3 "},  // 1.29999995...: the carry runs through the nines
  };
  for (const Case& c : cases) EXPECT_EQ(formatReal(c.value), c.text) << c.value;
}

// Every distance the program shows is k / 10 for a 16-bit k: the shortcut
// for tenths writes what the exact expansion gives, for each of them.
TEST(FormatReal, TenthsAsTheExactExpansionGivesThem) {
  for (int k = -32768; k <= 32767; ++k) {
    float value = static_cast<float>(k) / 10.0f;
    ASSERT_EQ(formatReal(value), formatRealByDigits(value)) << k;
  }
  for (float value : {0.05f, 3276.85f, 1e-3f, 5000.1f, -0.0f, 1e30f}) {
    EXPECT_EQ(formatReal(value), formatRealByDigits(value)) << value;
  }
}

TEST(RoundToInteger, NearestWithTiesToEven) {
  struct Case {
    float value;
    int expected;
  };
  for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{16.5f, 16}, Case{17.5f, 18}, Case{-2.5f, -2},
                        Case{-0.5f, 0}, Case{123.4f, 123}, Case{-123.6f, -124}, Case{32767.4f, 32767},
                        Case{-32768.0f, -32768}, Case{-32768.5f, -32768}}) {
    EXPECT_EQ(roundToInteger(c.value), c.expected) << c.value;
  }
}

TEST(RoundToInteger, OutOfRangeIsErrorSix) {
  for (float value : {32767.5f, 32768.0f, -32769.0f, 1e30f, -1e30f, std::numeric_limits<float>::infinity()}) {
    try {
      roundToInteger(value);
      ADD_FAILURE() << value;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), 6) << value;
    }
  }
}

}  // namespace
}  // namespace mizor
