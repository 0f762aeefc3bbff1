/*
 * Converts between integers, floating-point numbers and Currency, which is an Int64 holding the
 * amount times kCurrencyScale. Conversions from Real64 pass through Saturate, and those from
 * Real32 widen the value, which loses nothing, and reuse the Real64 ones.
 */
#include <cmath>

#include "base/saturate.h"
#include "values/number/currency.h"
#include "vell/arithmetic.h"

using namespace vell;

double RuntimeCvtSInt32ToReal64(int32_t value) { return value; }
double RuntimeCvtUInt32ToReal64(uint32_t value) { return value; }
// A double has 53 bits of precision, so larger integers may be rounded: 9007199254740993 becomes
// 9007199254740992.
double RuntimeCvtSInt64ToReal64(int64_t value) { return static_cast<double>(value); }
double RuntimeCvtUInt64ToReal64(uint64_t value) { return static_cast<double>(value); }
float RuntimeCvtUInt32ToReal32(uint32_t value) { return static_cast<float>(value); }
float RuntimeCvtInt64ToReal32(int64_t value) { return static_cast<float>(value); }
float RuntimeCvtUInt64ToReal32(uint64_t value) { return static_cast<float>(value); }

int32_t RuntimeCvtReal64ToSInt32(double value) { return Saturate<int32_t>(value); }
int64_t RuntimeCvtReal64ToSInt64(double value) { return Saturate<int64_t>(value); }

uint32_t RuntimeCvtReal64ToUInt32(double value) {
  // Going through Int64 keeps the low 32 bits instead of stopping at 0: -1 gives 4294967295.
  return static_cast<uint32_t>(Saturate<int64_t>(value));
}

uint64_t RuntimeCvtReal64ToUInt64(double value) {
  // Negative values take the bits of their Int64, so -1 gives 18446744073709551615; the others
  // have the full unsigned range.
  return value < 0 ? static_cast<uint64_t>(Saturate<int64_t>(value)) : Saturate<uint64_t>(value);
}

int64_t RuntimeCvtReal64ToCurrency(double value) {
  // Rounds the scaled amount half away from zero: 2.5 units become 3, and -2.5 become -3.
  return Saturate<int64_t>(std::round(value * kCurrencyScale));
}

int32_t RuntimeCvtReal32ToSInt32(float value) { return RuntimeCvtReal64ToSInt32(value); }
int64_t RuntimeCvtReal32ToSInt64(float value) { return RuntimeCvtReal64ToSInt64(value); }
uint32_t RuntimeCvtReal32ToUInt32(float value) { return RuntimeCvtReal64ToUInt32(value); }
uint64_t RuntimeCvtReal32ToUInt64(float value) { return RuntimeCvtReal64ToUInt64(value); }
int64_t RuntimeCvtReal32ToCurrency(float value) { return RuntimeCvtReal64ToCurrency(value); }

int64_t RuntimeCvtSInt32ToCurrency(int32_t value) { return value * kCurrencyScale; }
int64_t RuntimeCvtUInt32ToCurrency(uint32_t value) { return value * kCurrencyScale; }
int64_t RuntimeCvtSInt64ToCurrency(int64_t value) {
  return RuntimeMulSInt64(value, kCurrencyScale);
}

int64_t RuntimeCvtUInt64ToCurrency(uint64_t value) {
  return RuntimeCvtSInt64ToCurrency(static_cast<int64_t>(value));
}

int32_t RuntimeCvtCurrencyToSInt32(int64_t value) {
  // Integer division drops the fraction towards zero, so an amount of -1.5 gives -1.
  return static_cast<int32_t>(value / kCurrencyScale);
}

uint32_t RuntimeCvtCurrencyToUInt32(int64_t value) {
  return static_cast<uint32_t>(value / kCurrencyScale);
}

int64_t RuntimeCvtCurrencyToSInt64(int64_t value) { return value / kCurrencyScale; }

uint64_t RuntimeCvtCurrencyToUInt64(int64_t value) {
  return static_cast<uint64_t>(value / kCurrencyScale);
}

double RuntimeCvtCurrencyToReal64(int64_t value) {
  // Converted before dividing, as an integer division would lose the fraction.
  return static_cast<double>(value) / kCurrencyScale;
}
