/*
 * Checks how decimal text becomes a single-precision value or a 16-bit integer. Tables pair items
 * with exact results, while long digit strings and generated decimals test rounding where an
 * intermediate value or a limited buffer would give a wrong answer. Results too large for the type
 * must raise run-time error 6, which two helpers turn into a plain number for comparison.
 */
#include "text/number_items.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor {
namespace {

struct RealCase {
  std::string item;
  float expected;
};

// One million digits, not 2^20: the exponents joined to these strings are chosen to cancel exactly
// that length.
std::string megabyteOf(char digit) { return std::string(1'000'000, digit); }

// Gives 0 when the item is read without an error; an exception of another type passes through and
// fails the test.
int errorNumberOfReal(const std::string& item) {
  try {
    realItemValue(item);
  } catch (const RunTimeError& e) {
    return e.number();
  }
  return 0;
}

int errorNumberOfInteger(const std::string& item) {
  try {
    integerItemValue(item);
  } catch (const RunTimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(RealItemValue, ReadsTheNumberUpToTheFirstMisfit) {
  // The longest fitting start of the item counts, and no fit at all gives 0 rather than an error.
  // Too small a value also becomes 0 quietly: 1E-50 lies far below FLT_TRUE_MIN, the smallest
  // single above zero.
  const RealCase cases[] = {
      {"12.3", 12.3f},
      {"", 0.0f},
      {"abc", 0.0f},
      {"-", 0.0f},
      {"+5", 5.0f},
      {"-1.5", -1.5f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"0.1", 0.1f},
      {"1E3", 1000.0f},
      {"1e3", 1000.0f},
      {"1D3", 1000.0f},
      {"1d-2", 0.01f},
      {"2.5E+1", 25.0f},
      {"1E", 1.0f},  // an exponent without digits counts as 0
      {"1E+", 1.0f},
      {"1E+-3", 1.0f},
      {"E5", 0.0f},     // no digits before the exponent
      {"1.2.3", 1.2f},  // a second point does not fit
      {"12abc", 12.0f},
      {"12 34", 12.0f},
      {"\t5", 0.0f},  // a TAB does not fit
      {sjis::literal("　5"), 0.0f},
      {sjis::literal("１２．５"), 12.5f},
      {sjis::literal("－３"), -3.0f},
      {sjis::literal("＋３"), 3.0f},
      {sjis::literal("1Ｅ3"), 1.0f},  // the exponent letter must be half-width
      {sjis::literal("1E－２"), 0.01f},
      {sjis::literal("1２.5"), 12.5f},
      {"3.4028235E38", FLT_MAX},
      {"-3.4028235E38", -FLT_MAX},
      {"1.4E-45", FLT_TRUE_MIN},
      {"1E-50", 0.0f},
      {"1E-999999999999", 0.0f},
      {"0E999999999999", 0.0f},
      {"00012.3000", 12.3f},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(realItemValue(c.item), c.expected) << c.item;
  }
}

TEST(RealItemValue, RoundsTheExactDecimalValueCorrectly) {
  // 1 + 2^-24 lies exactly between 1 and the next single: a tie goes to even
  // (1), and any digit far behind it decides for the upper neighbour.
  const std::string midpoint = "1.000000059604644775390625";
  EXPECT_EQ(realItemValue(midpoint), 1.0f);
  EXPECT_EQ(realItemValue(midpoint + std::string(500, '0') + "1"), 1.00000012f);
  // The deciding digit comes after a million zeros, so digits may not be dropped unseen, however
  // far back they stand.
  EXPECT_EQ(realItemValue(midpoint + megabyteOf('0') + "1"), 1.00000012f);
  EXPECT_EQ(realItemValue("1.000000059604644775390624" + std::string(500, '9')), 1.0f);
}

// Short decimals (up to 15 digits, a power of ten up to 22 either way) take
// a quicker path than the decimal text; it must round as strtof rounds the
// same text, ties and the neighbours of singles' midpoints included.
TEST(RealItemValue, ShortDecimalsRoundAsTheirDecimalText) {
  // These lie on both sides of the quicker path's limits: 4.2E-23 is 42 times 10^-24, just
  // outside. 16777217 is 2^24 + 1, a tie between two singles that goes to the even 16777216.
  std::vector<std::string> items = {"16777217",
                                    "16777219",
                                    "0.30000001192092896",
                                    "3.4028234E38",
                                    "1.17549435E-38",
                                    "999999999999999E22",
                                    "1E-22",
                                    "123456789012345E-22",
                                    "8388608.5",
                                    "8388609.5",
                                    "-0.000001",
                                    "33554435",
                                    "4.2E-23"};
  // A fixed start value makes the items repeatable; the unsigned multiplication wraps by
  // definition, and the shift drops the low bits, which vary least in such a generator.
  std::uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  for (int i = 0; i < 20000; ++i) {
    // At most 8 plus 7 digits, so the 15-digit limit is reached but not passed; the resize then
    // cuts to a random length of at least 1.
    std::string digits = std::to_string(next() % 100000000) + std::to_string(next() % 10000000);
    digits.resize(1 + next() % digits.size());
    // Gives -22 to 22. The cast comes before the subtraction because an unsigned difference would
    // wrap below zero.
    const long long scale = static_cast<long long>(next() % 45) - 22;
    items.push_back((next() % 2 ? "-" : "") + digits + "E" + std::to_string(scale));
  }
  for (const std::string& item : items) {
    // strtof can serve as the measure because these items use plain ASCII digits and E, not D or
    // full-width forms.
    EXPECT_EQ(realItemValue(item), std::strtof(item.c_str(), nullptr)) << item;
  }
}

TEST(RealItemValue, HandlesHugeDigitStringsAndExponents) {
  EXPECT_EQ(realItemValue("0." + megabyteOf('0') + "1"), 0.0f);
  // A million ones are about 1.11 times 10^999999; the exponent brings that down to 10^9, an
  // ordinary value.
  EXPECT_EQ(realItemValue(megabyteOf('1') + "E-999990"), 1111111111.0f);
  // The zeros make this 0.25 times 10^-1000000, and the exponent lifts it to 2.5. Neither part may
  // be cut to zero or overflow before they are combined.
  EXPECT_EQ(realItemValue("0." + megabyteOf('0') + "25E1000001"), 2.5f);
  EXPECT_EQ(realItemValue("1E-" + megabyteOf('9')), 0.0f);
}

TEST(RealItemValue, ValuesBeyondSinglePrecisionOverflow) {
  // The longest exponent here does not fit in 64 bits, yet must still count as huge and not wrap
  // to a small one.
  const std::vector<std::string> items = {
      "3.5E38", "-3.5E38", "1E39", "1E999999999999", "1E99999999999999999999999", "1" + megabyteOf('0')};
  for (const std::string& item : items) {
    EXPECT_EQ(errorNumberOfReal(item), 6) << item.substr(0, 30);
  }
}

TEST(IntegerItemValue, RoundsTheExactDecimalValueTiesToEven) {
  struct Case {
    std::string item;
    int expected;
  };
  // Rounding works on the decimal text, not on a single made from it, which would already have
  // lost the digits that decide. -32768.5 is a tie that goes to the even -32768 and so stays in
  // range.
  const Case cases[] = {
      {"12", 12},
      {"12.5", 12},
      {"13.5", 14},
      {"-12.5", -12},
      {"-13.5", -14},
      {"0.5", 0},
      {"1.5", 2},
      {"-0.5", 0},
      {"0.49999", 0},
      {"0.50001", 1},
      {"0.05", 0},
      {"12.500000000000000001", 13},  // the single nearest is 12.5 exactly
      {"32767.49999999999", 32767},   // the single nearest is 32767.5
      {"32767", 32767},
      {"-32768", -32768},
      {"-32768.5", -32768},
      {"1.25E1", 12},
      {"125D-1", 12},
      {"1E4", 10000},
      {"1E", 1},
      {sjis::literal("３２"), 32},
      {sjis::literal("－７．５"), -8},
      {"", 0},
      {"x", 0},
      {"0." + megabyteOf('0') + "1", 0},
      {"0." + megabyteOf('0') + "15E1000001", 2},
      {"1E-999999999999", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(integerItemValue(c.item), c.expected) << c.item.substr(0, 30);
  }
}

TEST(IntegerItemValue, ValuesOutsideSixteenBitsOverflow) {
  // The range applies after rounding: 32767.5 ties to the even 32768 and -32768.6 goes to -32769,
  // both just outside.
  const std::vector<std::string> items = {"32768",        "32767.5", "-32768.6",       "-32769",
                                          "99999.9",      "1E5",     "1E999999999999", "1" + megabyteOf('0'),
                                          megabyteOf('9')};
  for (const std::string& item : items) {
    EXPECT_EQ(errorNumberOfInteger(item), 6) << item.substr(0, 30);
  }
}

}  // namespace
}  // namespace mizor
