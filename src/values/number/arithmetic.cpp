#include "vell/arithmetic.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "values/number/currency.h"

namespace vell {
namespace {

constexpr double kSignedRange = 0x1p63;
constexpr double kUnsignedRange = 0x1p64;

// The language leaves the result of a division by zero arbitrary, and makes sure it looks so.
uint64_t ArbitraryQuotient(double range) {
  return Saturate<uint64_t>(std::rand() / double{RAND_MAX} * range);
}

int64_t ArbitraryCurrency() { return std::rand() * kCurrencyScale; }

// Cancels factors of ten between an operand and the scale, which puts overflow further off.
void CancelTens(int64_t& operand, int64_t& scale) {
  for (; scale > 1 && operand % 10 == 0; scale /= 10) operand /= 10;
}

// Numbers the values of a floating-point type in order, with both zeros at 0.
template <typename Integer, typename Float>
Integer OrderedBits(Float value) {
  const auto bits = std::bit_cast<Integer>(value);
  return bits >= 0 ? bits : std::numeric_limits<Integer>::min() - bits;
}

template <typename Integer, typename Float>
bool AlmostEquals(Float a, Float b, uint32_t maxUlps) {
  VELL_CHECK(maxUlps > 0 && maxUlps < 4 * 1024 * 1024);
  using Unsigned = std::make_unsigned_t<Integer>;
  const Integer first = OrderedBits<Integer>(a);
  const Integer second = OrderedBits<Integer>(b);
  const Unsigned distance = static_cast<Unsigned>(std::max(first, second)) -
                            static_cast<Unsigned>(std::min(first, second));
  return distance <= maxUlps;
}

}  // namespace
}  // namespace vell

using namespace vell;

uint64_t RuntimeMulUInt64(uint64_t a, uint64_t b) { return a * b; }

uint64_t RuntimeDivUInt64(uint64_t a, uint64_t b) {
  return b == 0 ? ArbitraryQuotient(kUnsignedRange) : a / b;
}

uint64_t RuntimeModUInt64(uint64_t a, uint64_t b) {
  return b == 0 ? ArbitraryQuotient(kUnsignedRange) : a % b;
}

int64_t RuntimeMulSInt64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

int64_t RuntimeDivSInt64(int64_t a, int64_t b) {
  if (b == 0) return static_cast<int64_t>(ArbitraryQuotient(kSignedRange));
  return b == -1 ? RuntimeMulSInt64(a, -1) : a / b;
}

int64_t RuntimeModSInt64(int64_t a, int64_t b) {
  if (b == 0) return static_cast<int64_t>(ArbitraryQuotient(kSignedRange));
  return b == -1 ? 0 : a % b;
}

int64_t RuntimeMulCurrency(int64_t a, int64_t b) {
  int64_t scale = kCurrencyScale;
  CancelTens(a, scale);
  CancelTens(b, scale);
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    RaiseExceptionWithMessage(RuntimeExceptionClass,
                              "Currency result is too large, would cause an overflow");
    return 0;
  }
  // Only a positive product rounds, and only from above one half.
  return product / scale + (product % scale > scale / 2 ? 1 : 0);
}

int64_t RuntimeDivCurrency(int64_t dividend, int64_t divisor) {
  if (divisor == 0) return ArbitraryCurrency();
  int64_t scale = kCurrencyScale;
  CancelTens(divisor, scale);
  int64_t scaled = 0;
  if (__builtin_mul_overflow(dividend, scale, &scaled)) {
    RaiseExceptionWithMessage(RuntimeExceptionClass,
                              "Currency dividend is too large, would cause an overflow");
    return ArbitraryCurrency();
  }

  constexpr int64_t kRoundingLimit = std::numeric_limits<int64_t>::max() / 10;
  if (scaled <= -kRoundingLimit || scaled >= kRoundingLimit)
    return RuntimeDivSInt64(scaled, divisor);
  // Only a positive quotient rounds, from one half up.
  const int64_t tenths = scaled * 10 / divisor;
  return tenths / 10 + (tenths % 10 >= 5 ? 1 : 0);
}

bool RuntimeSingleAlmostEquals(float a, float b, uint32_t maxUlps) {
  return AlmostEquals<int32_t>(a, b, maxUlps);
}

bool RuntimeDoubleAlmostEquals(double a, double b, uint32_t maxUlps) {
  return AlmostEquals<int64_t>(a, b, maxUlps);
}
