// The arithmetic that compiled code leaves to the run time, the mathematical functions and random
// numbers. A Currency is an int64_t holding the amount times 10,000.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API double RuntimeCvtSInt32ToReal64(int32_t value);
VELL_API double RuntimeCvtUInt32ToReal64(uint32_t value);
VELL_API double RuntimeCvtSInt64ToReal64(int64_t value);
VELL_API double RuntimeCvtUInt64ToReal64(uint64_t value);
VELL_API float RuntimeCvtUInt32ToReal32(uint32_t value);
VELL_API float RuntimeCvtInt64ToReal32(int64_t value);
VELL_API float RuntimeCvtUInt64ToReal32(uint64_t value);

// Truncate and saturate, and NaN gives 0.
VELL_API int32_t RuntimeCvtReal32ToSInt32(float value);
VELL_API int64_t RuntimeCvtReal32ToSInt64(float value);
VELL_API int32_t RuntimeCvtReal64ToSInt32(double value);
VELL_API int64_t RuntimeCvtReal64ToSInt64(double value);
// The low bits of the conversion to Int64.
VELL_API uint32_t RuntimeCvtReal32ToUInt32(float value);
VELL_API uint32_t RuntimeCvtReal64ToUInt32(double value);
// A negative value gives the bits of the conversion to Int64.
VELL_API uint64_t RuntimeCvtReal32ToUInt64(float value);
VELL_API uint64_t RuntimeCvtReal64ToUInt64(double value);

// Wrap around.
VELL_API int64_t RuntimeCvtSInt32ToCurrency(int32_t value);
VELL_API int64_t RuntimeCvtUInt32ToCurrency(uint32_t value);
VELL_API int64_t RuntimeCvtSInt64ToCurrency(int64_t value);
VELL_API int64_t RuntimeCvtUInt64ToCurrency(uint64_t value);
// Round halves away from zero and saturate.
VELL_API int64_t RuntimeCvtReal32ToCurrency(float value);
VELL_API int64_t RuntimeCvtReal64ToCurrency(double value);
// Truncate, then keep the low bits.
VELL_API int32_t RuntimeCvtCurrencyToSInt32(int64_t value);
VELL_API uint32_t RuntimeCvtCurrencyToUInt32(int64_t value);
VELL_API int64_t RuntimeCvtCurrencyToSInt64(int64_t value);
VELL_API uint64_t RuntimeCvtCurrencyToUInt64(int64_t value);

VELL_API double RuntimeCvtCurrencyToReal64(int64_t value);

// Overflow wraps around. A divisor of 0 raises nothing and gives an arbitrary value.
VELL_API int64_t RuntimeMulSInt64(int64_t a, int64_t b);
VELL_API uint64_t RuntimeMulUInt64(uint64_t a, uint64_t b);
VELL_API int64_t RuntimeDivSInt64(int64_t a, int64_t b);
VELL_API uint64_t RuntimeDivUInt64(uint64_t a, uint64_t b);
VELL_API int64_t RuntimeModSInt64(int64_t a, int64_t b);
VELL_API uint64_t RuntimeModUInt64(uint64_t a, uint64_t b);
// The count is taken modulo 64; shifting right copies the sign.
VELL_API int64_t RuntimeShiftLeftInt64(int64_t value, int64_t count);
VELL_API int64_t RuntimeShiftRightInt64(int64_t value, int64_t count);
// Both raise RuntimeException when the intermediate product overflows.
VELL_API int64_t RuntimeMulCurrency(int64_t a, int64_t b);
VELL_API int64_t RuntimeDivCurrency(int64_t dividend, int64_t divisor);

// Whether at most `maxUlps` representable values lie from one number to the other.
VELL_API bool RuntimeSingleAlmostEquals(float a, float b, uint32_t maxUlps);
VELL_API bool RuntimeDoubleAlmostEquals(double a, double b, uint32_t maxUlps);

VELL_API uint64_t BitwiseAnd(uint64_t a, uint64_t b);
VELL_API uint64_t BitwiseOr(uint64_t a, uint64_t b);
VELL_API uint64_t BitwiseXor(uint64_t a, uint64_t b);
// `more` is an array of further 64-bit operands, or null.
VELL_API uint64_t RuntimeBitwiseAnd(uint64_t a, uint64_t b, RuntimeArray* more);
VELL_API uint64_t RuntimeBitwiseOr(uint64_t a, uint64_t b, RuntimeArray* more);
VELL_API uint64_t RuntimeBitwiseXor(uint64_t a, uint64_t b, RuntimeArray* more);
// Shift within the low `numBits` bits and leave the others alone.
VELL_API uint64_t RuntimeBitwiseShiftLeft(uint64_t value, int64_t shift, int64_t numBits);
VELL_API uint64_t RuntimeBitwiseShiftRight(uint64_t value, int64_t shift, int64_t numBits);
VELL_API uint64_t RuntimeOnesCompliment(uint64_t value);

VELL_API double RuntimeACos(double value);
VELL_API double RuntimeASin(double value);
VELL_API double RuntimeATan(double value);
VELL_API double RuntimeCos(double value);
VELL_API double RuntimeSin(double value);
VELL_API double RuntimeTan(double value);
VELL_API double RuntimeExp(double value);
VELL_API double RuntimeLog(double value);
VELL_API double RuntimeSqrt(double value);
VELL_API double RuntimeCeil(double value);
VELL_API double RuntimeFloor(double value);
VELL_API double RuntimeAbs(double value);
VELL_API double RuntimeATan2(double y, double x);
VELL_API double RuntimePow(double base, double exponent);
// Halves go away from zero.
VELL_API double RuntimeRound(double value);
VELL_API int64_t RuntimeSign(double value);
// `more` is an array of further Doubles, or null.
VELL_API double RuntimeMax(RuntimeArray* more, double a, double b);
VELL_API double RuntimeMin(RuntimeArray* more, double a, double b);

// Rnd: a multiple of 2^-20 in [0, 1), from one generator for the whole process.
VELL_API double rnd(void);
// Sets the seed of Rnd and returns the previous one. 0 makes Rnd seed itself from the clock.
VELL_API double srnd(double seed);

// The class Random. Equal seeds give equal sequences, on every machine.
VELL_API void RandomConstructor(RuntimeObject* self);
VELL_API double RandomSeedGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RandomSeedSetter(RuntimeObject* self, uint32_t parameter, double seed);
// Sets the Seed property from the clock. The sequence goes on as it was; assigning the Seed
// restarts it.
VELL_API void RandomizeSeed(RuntimeObject* self);
// In [0, 1).
VELL_API double RandomNumber(RuntimeObject* self);
VELL_API int64_t RandomNumberLessThan(RuntimeObject* self, int64_t limit);
// Both ends are included.
VELL_API int64_t RandomNumberInRangeMinMax(RuntimeObject* self, int64_t minimum, int64_t maximum);
// Normally distributed, with mean 0 and standard deviation 1.
VELL_API double RandomGaussian(RuntimeObject* self);

VELL_END_DECLS
