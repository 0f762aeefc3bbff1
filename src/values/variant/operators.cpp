// Arithmetic and logic on Variants.

#include <functional>
#include <type_traits>

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "values/variant/promotion.h"
#include "values/variant/variant.h"
#include "vell/arithmetic.h"

using namespace vell;

namespace {

// A type in which an operator can work.
template <typename T>
struct Domain {
  // Conversion and boxing are a matched pair: box must take the same representation that convert
  // gives.
  T (*convert)(RuntimeObject*);
  RuntimeObject* (*box)(T);

  // The left operand is converted first, since a conversion can run the application's code.
  template <typename Operation>
  RuntimeObject* Apply(RuntimeObject* a, RuntimeObject* b, Operation operation) const {
    // Must come before the first conversion. If a is an object or a date, its conversion may drop
    // the last reference to b, and b would then be gone before its turn.
    const ObjectHandle hold = HoldWhileConverting(a, b);
    const T left = convert(a);
    // If converting a raised and b would also run application code, zero stands in for b. The
    // operation still runs, so each one used here has to accept a zero right operand.
    const T right = MayConvertAfter(b) ? convert(b) : T{};
    // The cast brings an unsigned result back to T. For Int32, 2147483647 + 1 is 2147483648 as
    // unsigned and becomes -2147483648.
    return box(static_cast<T>(operation(left, right)));
  }
};

uint64_t AddressIn(RuntimeObject* value) {
  return reinterpret_cast<uintptr_t>(VariantToPtr(value));
}
RuntimeObject* BoxAddress(uint64_t bits) { return PtrToVariant(reinterpret_cast<void*>(bits)); }

constexpr Domain<int32_t> kInt32{VariantToInt32, Int32ToVariant};
constexpr Domain<int64_t> kInt64{VariantToInt64, Int64ToVariant};
// Works on the raw 64-bit integer of a Currency. Sums and differences can treat it as a plain
// integer, while products and quotients need functions of their own.
constexpr Domain<int64_t> kCurrency{VariantToCurrency, CurrencyToVariant};
// Addresses travel as unsigned integers, since the operations below cannot be applied to void
// pointers.
constexpr Domain<uint64_t> kPtr{AddressIn, BoxAddress};
constexpr Domain<float> kSingle{VariantToSingle, SingleToVariant};
constexpr Domain<double> kDouble{VariantToDouble, DoubleToVariant};
constexpr Domain<bool> kBoolean{VariantToBoolean, BooleanToVariant};

// Subtracts as unsigned, because negating the lowest signed value would overflow. For an Int32 of
// -2147483648 the result is -2147483648 again.
template <typename T>
T Negated(T value) {
  return static_cast<T>(0 - static_cast<uint64_t>(value));
}

// A zero divisor gives 0 instead of a trap. The divisor -1 is handled apart because the lowest
// value divided by -1 does not fit in T. Otherwise division truncates toward zero, so -7 by 2 is
// -3.
constexpr auto kQuotient = []<typename T>(T dividend, T divisor) -> T {
  if (divisor == 0) return 0;
  return divisor == -1 ? Negated(dividend) : dividend / divisor;
};

// A zero divisor gives the dividend back. For -1 the remainder is 0 by definition, and computing
// it could overflow like the quotient. The sign follows the dividend: -7 by 3 leaves -1.
constexpr auto kRemainder = []<typename T>(T dividend, T divisor) -> T {
  if (divisor == 0) return dividend;
  return divisor == -1 ? 0 : dividend % divisor;
};

// Goes through double for every type, so 64-bit integers beyond 2^53 may lose low digits. Integer
// results are clamped, not wrapped: 2 to the power 31 as Int32 gives 2147483647.
constexpr auto kPower = []<typename T>(T base, T exponent) -> T {
  const double power = RuntimePow(static_cast<double>(base), static_cast<double>(exponent));
  if constexpr (std::is_integral_v<T>) {
    return Saturate<T>(power);
  } else {
    return static_cast<T>(power);
  }
};

RuntimeObject* RefuseNil() {
  RaiseNilObjectException();
  return nullptr;
}

RuntimeObject* RefuseType() {
  RaiseTypeMismatch();
  return nullptr;
}

// Adds, subtracts or multiplies. Integers are taken as unsigned, so that they wrap.
template <template <typename> typename Operation>
RuntimeObject* Arithmetic(int64_t type, RuntimeObject* a, RuntimeObject* b) {
  // Whatever has no case, kNoCommonType included, is worked out as doubles. So subtracting the
  // string "2" from the string "7" gives 5.0. An operator that must refuse such types has to do so
  // before calling, as VariantAdd does.
  switch (type) {
    case kVarTypeNil: return RefuseNil();
    case kVarTypeInt32:
    case kVarTypeOSType: return kInt32.Apply(a, b, Operation<uint32_t>());
    case kVarTypeInt64: return kInt64.Apply(a, b, Operation<uint64_t>());
    case kVarTypeCurrency: return kCurrency.Apply(a, b, Operation<uint64_t>());
    case kVarTypePtr: return kPtr.Apply(a, b, Operation<uint64_t>());
    case kVarTypeSingle: return kSingle.Apply(a, b, Operation<float>());
    default: return kDouble.Apply(a, b, Operation<double>());
  }
}

// Follows the same order and holding rule as Domain::Apply. AdoptString takes over the reference
// that VariantToString hands out, so neither string needs releasing by hand.
RuntimeObject* Join(RuntimeObject* a, RuntimeObject* b) {
  const ObjectHandle hold = HoldWhileConverting(a, b);
  const string left = AdoptString(VariantToString(a));
  const string right = MayConvertAfter(b) ? AdoptString(VariantToString(b)) : string();
  return StringToVariant(Concatenate(left, right).Get());
}

// Null unless the common type is an integer.
template <typename Operation>
RuntimeObject* Bitwise(RuntimeObject* a, RuntimeObject* b, Operation operation) {
  // In the default case nothing has been converted yet, so the caller can start afresh with
  // Booleans without running application code twice.
  switch (PromoteVariants(a, b)) {
    case kVarTypeInt32: return kInt32.Apply(a, b, operation);
    case kVarTypeInt64: return kInt64.Apply(a, b, operation);
    default: return nullptr;
  }
}

}  // namespace

// Types that can be added are listed one by one, so two Booleans, two dates or a pair without a
// common type are refused. A string with a number joins: "7" and 5 give "75".
RuntimeObject* VariantAdd(RuntimeObject* a, RuntimeObject* b) {
  switch (const int64_t type = PromoteVariants(a, b)) {
    case kVarTypeNil:
    case kVarTypeInt32:
    case kVarTypeInt64:
    case kVarTypeSingle:
    case kVarTypeDouble:
    case kVarTypeCurrency:
    case kVarTypeOSType:
    case kVarTypePtr: return Arithmetic<std::plus>(type, a, b);
    case kVarTypeString:
    case kVarTypeCString:
    case kVarTypeWString:
    case kVarTypePString:
    case kVarTypeCFStringRef: return Join(a, b);
    default: return RefuseType();
  }
}

RuntimeObject* VariantSubtract(RuntimeObject* a, RuntimeObject* b) {
  return Arithmetic<std::minus>(PromoteVariants(a, b), a, b);
}

RuntimeObject* VariantMultiply(RuntimeObject* a, RuntimeObject* b) {
  const int64_t type = PromoteVariants(a, b);
  // Has to precede Arithmetic, whose Currency case would multiply the raw integers.
  if (type == kVarTypeCurrency) return kCurrency.Apply(a, b, RuntimeMulCurrency);
  return Arithmetic<std::multiplies>(type, a, b);
}

RuntimeObject* VariantDivide(RuntimeObject* a, RuntimeObject* b) {
  switch (PromoteVariants(a, b)) {
    case kVarTypeNil: return RefuseNil();
    case kVarTypeCurrency: return kCurrency.Apply(a, b, RuntimeDivCurrency);
    // Integers land here too, so 7 by 2 is 3.5, and division by zero follows floating-point rules
    // instead of raising.
    default: return kDouble.Apply(a, b, std::divides<double>());
  }
}

RuntimeObject* VariantIntegerDivide(RuntimeObject* a, RuntimeObject* b) {
  switch (PromoteVariants(a, b)) {
    case kVarTypeNil: return RefuseNil();
    case kVarTypeInt64:
    // Currency operands are converted to Int64 before dividing, and the result is boxed as an
    // Int64.
    case kVarTypeCurrency: return kInt64.Apply(a, b, kQuotient);
    // Doubles and strings are also converted to Int32 first; the fraction goes before the
    // division, not after it.
    default: return kInt32.Apply(a, b, kQuotient);
  }
}

RuntimeObject* VariantModulo(RuntimeObject* a, RuntimeObject* b) {
  // Only a common type of Int64 works in 64 bits. All other pairs, Currency included, are
  // converted to Int32.
  if (PromoteVariants(a, b) == kVarTypeInt64) return kInt64.Apply(a, b, kRemainder);
  return kInt32.Apply(a, b, kRemainder);
}

RuntimeObject* VariantPower(RuntimeObject* a, RuntimeObject* b) {
  switch (PromoteVariants(a, b)) {
    case kVarTypeNil: return RefuseNil();
    case kVarTypeInt32:
    case kVarTypeOSType: return kInt32.Apply(a, b, kPower);
    case kVarTypeInt64: return kInt64.Apply(a, b, kPower);
    case kVarTypeSingle: return kSingle.Apply(a, b, kPower);
    case kVarTypeDouble: return kDouble.Apply(a, b, kPower);
    case kVarTypePtr: return kPtr.Apply(a, b, kPower);
    default: return RefuseType();
  }
}

// In the Right forms a is the right operand. The swap also makes b the first to be converted.
RuntimeObject* VariantAddRight(RuntimeObject* a, RuntimeObject* b) { return VariantAdd(b, a); }

// With a as 3 and b as 10 the result is 7.
RuntimeObject* VariantSubtractRight(RuntimeObject* a, RuntimeObject* b) {
  return VariantSubtract(b, a);
}

RuntimeObject* VariantDivideRight(RuntimeObject* a, RuntimeObject* b) {
  return VariantDivide(b, a);
}

RuntimeObject* VariantIntegerDivideRight(RuntimeObject* a, RuntimeObject* b) {
  return VariantIntegerDivide(b, a);
}

RuntimeObject* VariantModuloRight(RuntimeObject* a, RuntimeObject* b) {
  return VariantModulo(b, a);
}

RuntimeObject* VariantPowerRight(RuntimeObject* a, RuntimeObject* b) { return VariantPower(b, a); }

RuntimeObject* VariantNegate(RuntimeObject* a) {
  switch (VarType(a)) {
    case kVarTypeInt32: return Int32ToVariant(Negated(VariantToInt32(a)));
    case kVarTypeInt64: return Int64ToVariant(Negated(VariantToInt64(a)));
    case kVarTypeCurrency: return CurrencyToVariant(Negated(VariantToCurrency(a)));
    case kVarTypeSingle: return SingleToVariant(-VariantToSingle(a));
    case kVarTypePtr: return RefuseType();
    // Strings and other types without a case become doubles, so the string "5" gives -5.0.
    default: return DoubleToVariant(-VariantToDouble(a));
  }
}

// Integers have their bits inverted, so 5 gives -6 and 0 gives -1; anything else is negated as a
// Boolean.
RuntimeObject* VariantNot(RuntimeObject* a) {
  switch (VarType(a)) {
    case kVarTypeInt32: return Int32ToVariant(~VariantToInt32(a));
    case kVarTypeInt64: return Int64ToVariant(~VariantToInt64(a));
    default: return BooleanToVariant(!VariantToBoolean(a));
  }
}

RuntimeObject* VariantAnd(RuntimeObject* a, RuntimeObject* b) {
  if (RuntimeObject* const bits = Bitwise(a, b, std::bit_and())) return bits;
  const ObjectHandle hold = HoldWhileConverting(a, b);
  // A false left operand settles the result, and b is then never converted. If b may not be
  // converted because of a pending exception, the result is false.
  return BooleanToVariant(VariantToBoolean(a) && MayConvertAfter(b) && VariantToBoolean(b));
}

RuntimeObject* VariantOr(RuntimeObject* a, RuntimeObject* b) {
  if (RuntimeObject* const bits = Bitwise(a, b, std::bit_or())) return bits;
  const ObjectHandle hold = HoldWhileConverting(a, b);
  // A true left operand settles the result without converting b.
  return BooleanToVariant(VariantToBoolean(a) || (MayConvertAfter(b) && VariantToBoolean(b)));
}

RuntimeObject* VariantXOr(RuntimeObject* a, RuntimeObject* b) {
  if (RuntimeObject* const bits = Bitwise(a, b, std::bit_xor())) return bits;
  // Exclusive or always depends on both sides, so there is no short cut, and Apply does the
  // holding and ordering.
  return kBoolean.Apply(a, b, std::not_equal_to());
}
