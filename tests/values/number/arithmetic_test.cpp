/*
 * Pins what the runtime's conversions, arithmetic, comparisons, bit operations and maths return
 * near the ends of their ranges, where plain C++ often leaves the result undefined. Currency
 * travels as an int64_t that counts ten-thousandths, so 15000 means 1.5. The tests are independent
 * calls with literal results. Where a call raises, the check for its exception follows at once,
 * before another call can raise.
 */
#include "vell/arithmetic.h"

#include <cmath>
#include <numbers>

#include "standin/arrays.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

TEST(NumericConversion, FromFloatingPointSaturatesAlikeOnEveryProcessor) {
  EXPECT_EQ(RuntimeCvtReal64ToSInt32(-3.9), -3);
  EXPECT_EQ(RuntimeCvtReal32ToSInt32(1e10f), INT32_MAX);
  EXPECT_EQ(RuntimeCvtReal64ToSInt64(NAN), 0);
  EXPECT_EQ(RuntimeCvtReal64ToSInt64(-1e300), INT64_MIN);
  // UInt32 takes the low 32 bits of the whole number instead of clamping: -1 becomes 0xFFFFFFFF
  // and 2^32 becomes 0. UInt64 also wraps -2, but clamps 1e300.
  EXPECT_EQ(RuntimeCvtReal64ToUInt32(-1), UINT32_MAX);
  EXPECT_EQ(RuntimeCvtReal64ToUInt32(0x1p32), 0u);
  EXPECT_EQ(RuntimeCvtReal64ToUInt64(-2), UINT64_MAX - 1);
  EXPECT_EQ(RuntimeCvtReal32ToUInt64(0x1.8p63f), 0xC000000000000000);
  EXPECT_EQ(RuntimeCvtReal64ToUInt64(1e300), UINT64_MAX);
}

TEST(NumericConversion, RoundsIntoCurrencyAndTruncatesOutOfIt) {
  EXPECT_EQ(RuntimeCvtReal64ToCurrency(0.00005), 1);
  EXPECT_EQ(RuntimeCvtReal64ToCurrency(-0.00005), -1);
  EXPECT_EQ(RuntimeCvtReal64ToCurrency(1e300), INT64_MAX);
  EXPECT_EQ(RuntimeCvtSInt32ToCurrency(INT32_MIN), -21474836480000);
  EXPECT_EQ(RuntimeCvtUInt32ToCurrency(UINT32_MAX), 42949672950000);
  // The scaling wraps: 2^63 * 10000 is a multiple of 2^64, so (2^63 - 1) * 10000 leaves -10000.
  EXPECT_EQ(RuntimeCvtSInt64ToCurrency(INT64_MAX), -10000);
  EXPECT_EQ(RuntimeCvtCurrencyToSInt64(-19999), -1);
  EXPECT_EQ(RuntimeCvtCurrencyToUInt32(-10000), UINT32_MAX);
  EXPECT_EQ(RuntimeCvtCurrencyToReal64(-15000), -1.5);
}

TEST(Arithmetic, NeverTraps) {
  EXPECT_EQ(RuntimeDivSInt64(INT64_MIN, -1), INT64_MIN);
  EXPECT_EQ(RuntimeModSInt64(INT64_MIN, -1), 0);
  EXPECT_EQ(RuntimeModSInt64(-7, 2), -1);
  EXPECT_EQ(RuntimeDivUInt64(UINT64_MAX, 2), uint64_t{INT64_MAX});
  EXPECT_EQ(RuntimeMulSInt64(INT64_MAX, 2), -2);
  EXPECT_EQ(RuntimeDivCurrency(INT64_MIN, -10000), INT64_MIN);
  EXPECT_EQ(RuntimeShiftLeftInt64(1, 65), 2);
  EXPECT_EQ(RuntimeShiftRightInt64(-16, 2), -4);

  // No value is fixed for a zero divisor. The checks ask that quotient and remainder differ, and
  // that a currency quotient is a whole number of units.
  EXPECT_NE(RuntimeDivSInt64(1, 0), RuntimeModSInt64(1, 0));
  EXPECT_NE(RuntimeDivUInt64(1, 0), RuntimeModUInt64(1, 0));
  EXPECT_EQ(RuntimeDivCurrency(1, 0) % 10000, 0);
}

TEST(Arithmetic, CurrencyProductsAndQuotientsRoundDifferently) {
  EXPECT_EQ(RuntimeMulCurrency(15000, 25000), 37500);
  // The raw product is divided by 10000: 0.5 goes down to 0, 0.6 up to 1, and -0.9 to 0, not -1.
  // The quotients below take 0.5 up to 1 but -0.5 to 0.
  EXPECT_EQ(RuntimeMulCurrency(1, 5000), 0);
  EXPECT_EQ(RuntimeMulCurrency(1, 6000), 1);
  EXPECT_EQ(RuntimeMulCurrency(-1, 9000), 0);
  EXPECT_EQ(RuntimeMulCurrency(INT64_MAX, 10000), INT64_MAX);
  EXPECT_EQ(RuntimeDivCurrency(10000, 30000), 3333);
  EXPECT_EQ(RuntimeDivCurrency(20000, 30000), 6667);
  EXPECT_EQ(RuntimeDivCurrency(1, 20000), 1);
  EXPECT_EQ(RuntimeDivCurrency(-1, 20000), 0);
  EXPECT_EQ(RuntimeDivCurrency(INT64_MAX, 20000), INT64_MAX / 2);

  EXPECT_EQ(RuntimeMulCurrency(INT64_MAX, 20000), 0);
  EXPECT_RAISED("RuntimeException", "Currency result is too large, would cause an overflow");
  RuntimeDivCurrency(INT64_MAX, 3);
  EXPECT_RAISED("RuntimeException", "Currency dividend is too large, would cause an overflow");
}

TEST(AlmostEquals, CountsRepresentableValuesAcrossZero) {
  EXPECT_TRUE(RuntimeSingleAlmostEquals(1, std::nextafter(1.0f, 2.0f), 1));
  EXPECT_TRUE(RuntimeDoubleAlmostEquals(0.0, -0.0, 1));
  // The smallest positive and negative values are two steps apart, because both zeros together
  // count as one point between them.
  EXPECT_TRUE(RuntimeDoubleAlmostEquals(0x1p-1074, -0x1p-1074, 2));
  EXPECT_FALSE(RuntimeDoubleAlmostEquals(0x1p-1074, -0x1p-1074, 1));
  EXPECT_FALSE(RuntimeSingleAlmostEquals(2, -2, 10));
  EXPECT_FALSE(RuntimeDoubleAlmostEquals(2, -2, 10));

  EXPECT_TRUE(RuntimeDoubleAlmostEquals(1, 1, 0));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("maxUlps > 0 && maxUlps < 4 * 1024 * 1024"));
}

TEST(Bitwise, ShiftsWithinAField) {
  // Bits above the field stay: the low byte of 0x1FF moves to 0xF0 while bit 8 is kept. A shift by
  // the full width gives 0 throughout, even for bit 8 of 0x101.
  EXPECT_EQ(RuntimeBitwiseShiftLeft(0x1FF, 4, 8), 0x1F0u);
  EXPECT_EQ(RuntimeBitwiseShiftRight(0x1F0, 4, 8), 0x10Fu);
  EXPECT_EQ(RuntimeBitwiseShiftRight(UINT64_MAX, 63, 64), 1u);
  EXPECT_EQ(RuntimeBitwiseShiftLeft(1, -1, 64), uint64_t{1} << 63);
  EXPECT_EQ(RuntimeBitwiseShiftLeft(0x101, 8, 8), 0u);
  EXPECT_EQ(RuntimeBitwiseShiftLeft(1, -1, 0), 0u);
  EXPECT_EQ(RuntimeBitwiseShiftLeft(1, 1, 65), 0u);
  EXPECT_RAISED("UnsupportedFormatException",
                "Specifying 65 as the number of bits is not supported");
}

TEST(Bitwise, TakesFurtherOperandsFromAnArray) {
  EXPECT_EQ(RuntimeBitwiseAnd(0xFF, 0x0F, nullptr), 0x0Fu);
  EXPECT_EQ(RuntimeBitwiseAnd(0xFF, 0x0F, Array<int64_t>({-2, 7})), 6u);
  EXPECT_EQ(RuntimeBitwiseOr(1, 2, Array<uint64_t>({uint64_t{1} << 40})), 0x10000000003u);
  EXPECT_EQ(RuntimeBitwiseXor(1, 3, Array<uint64_t>()), 2u);
}

TEST(Maths, MaxAndMinLetOnlyASecondNaNWin) {
  // Comparisons with NaN are false, so 5 replaces 2 and the NaN after it changes nothing. A NaN
  // that is already the running result stays, so the array's 0 below cannot displace it.
  EXPECT_EQ(RuntimeMax(Array<double>({5, NAN, 3}), 1, 2), 5);
  EXPECT_EQ(RuntimeMin(Array<double>(), 1, 2), 1);
  EXPECT_EQ(RuntimeMax(nullptr, NAN, 1), 1);
  EXPECT_TRUE(std::isnan(RuntimeMin(Array<double>({0}), 1, NAN)));
}

TEST(Maths, HandlesTheEdgesOfItsDomains) {
  EXPECT_EQ(RuntimeRound(2.5), 3);
  EXPECT_EQ(RuntimeRound(-0.5), -1);
  EXPECT_DOUBLE_EQ(RuntimeACos(-1), std::numbers::pi);
  EXPECT_TRUE(std::isnan(RuntimeASin(1.0000001)));
  EXPECT_TRUE(std::signbit(RuntimeAbs(-0.0)));
  EXPECT_EQ(RuntimeSign(NAN), 0);
  EXPECT_EQ(RuntimeSign(-1e-300), -1);
}

}  // namespace
}  // namespace test
