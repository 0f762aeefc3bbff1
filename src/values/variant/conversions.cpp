// Turning a Variant into a typed value.

#include <type_traits>

#include "base/check.h"
#include "base/saturate.h"
#include "core/string/string_ops.h"
#include "values/variant/class_traits.h"
#include "values/variant/variant.h"
#include "values/variant/variant_dates.h"
#include "vell/number.h"

namespace vell {
namespace {

using Target = ConversionTarget;

// Asks the Operator_Convert of the value's class, whose result is a `Result`.
template <typename Result, typename Out>
bool TryOperatorAs(RuntimeObject* value, Target target, Out* out) {
  // Nil has no class to ask, so it fails here; ConvertOrRaise deals with Nil before it gets this
  // far.
  if (!VELL_CHECK(out) || !value) return false;
  // `Result` must be the type that the converter for this target really returns: the code pointer
  // is cast to that signature, and nothing checks it at run time.
  const auto convert = FindOperatorConvert<Result>(value, target);
  if (convert) *out = convert(value);
  // Success means that the class has a converter, not that it ran without an exception. One that
  // raises and returns still counts, so ConvertOrRaise adds no type mismatch of its own. Without a
  // converter, *out is left as it was.
  return convert != nullptr;
}

// For the targets whose converter returns the very type that the caller stores.
template <typename T>
bool TryOperator(RuntimeObject* value, Target target, T* out) {
  return TryOperatorAs<T>(value, target, out);
}

template <typename T>
bool TryDateSeconds(RuntimeObject* value, T* out) {
  const std::optional<double> seconds = DateSeconds(value);
  if (!seconds || !out) return false;
  // A cast of a double beyond the range of an integer is undefined, so whole numbers saturate:
  // 5,000,000,000 seconds become 2147483647 as an int32_t. A bool takes the cast instead, which
  // makes any value but 0 true.
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    *out = Saturate<T>(*seconds);
  } else {
    *out = static_cast<T>(*seconds);
  }
  return true;
}

template <typename T>
bool TryNumber(RuntimeObject* value, Target target, T* out) {
  // The class's own converter goes first; the seconds of a date are asked for only when there is
  // none.
  return TryOperator(value, target, out) || TryDateSeconds(value, out);
}

// Gives the Text conversion the signature that ConvertOrRaise takes.
bool TryText(RuntimeObject* value, RuntimeText** out) {
  return TryOperator(value, Target::kText, out);
}

template <typename T>
T ConvertOrRaise(RuntimeObject* value, bool (*tryConvert)(RuntimeObject*, T*)) {
  // Nil keeps this zero value and raises nothing: it converts to 0, False or a null pointer. A
  // value that cannot be converted raises and returns the same zero value.
  T result{};
  if (value && !tryConvert(value, &result)) RaiseTypeMismatch();
  return result;
}

// An integer as the digits of its own width.
stringStorage* Digits(RuntimeObject* value, stringStorage* (*narrow)(int32_t),
                      stringStorage* (*wide)(int64_t)) {
  // The type of the box picks the width, not the size of the number: -1 in an Int32 box goes to
  // `narrow`, and in an Int64 box to `wide`. A String is read as 64 bits.
  switch (VarType(value)) {
    case kVarTypeInt32: return narrow(VariantToInt32(value));
    case kVarTypeInt64:
    case kVarTypeString: return wide(VariantToInt64(value));
    // Other types, a Double among them, are not rounded to an integer but give null.
    default: return nullptr;
  }
}

}  // namespace

bool TryConvertVariantToInt32(RuntimeObject* value, int32_t* out) {
  return TryNumber(value, Target::kInt32, out);
}

bool TryConvertVariantToUInt32(RuntimeObject* value, uint32_t* out) {
  return TryNumber(value, Target::kUInt32, out);
}

bool TryConvertVariantToInt64(RuntimeObject* value, int64_t* out) {
  return TryNumber(value, Target::kInt64, out);
}

bool TryConvertVariantToUInt64(RuntimeObject* value, uint64_t* out) {
  return TryNumber(value, Target::kUInt64, out);
}

bool TryConvertVariantToBoolean(RuntimeObject* value, bool* out) {
  return TryNumber(value, Target::kBoolean, out);
}

bool TryConvertVariantToSingle(RuntimeObject* value, float* out) {
  return TryNumber(value, Target::kSingle, out);
}

bool TryConvertVariantToDouble(RuntimeObject* value, double* out) {
  return TryNumber(value, Target::kDouble, out);
}

// The converter gives 32 bits, while `out` has 64 so that the seconds of a date are not saturated
// to 32. VariantToColor keeps the low 32 bits of either.
bool TryConvertVariantToColor(RuntimeObject* value, int64_t* out) {
  return TryOperatorAs<int32_t>(value, Target::kColor, out) || TryDateSeconds(value, out);
}

bool TryConvertVariantToString(RuntimeObject* value, string* out) {
  if (!VELL_CHECK(out)) return false;
  if (stringStorage* converted = nullptr; TryOperator(value, Target::kString, &converted)) {
    // The converter's result comes with a reference that now belongs to `out`; copying it instead
    // would leak one.
    out->Adopt(converted);
    return true;
  }
  std::optional<string> date = DateString(value);
  if (date) *out = std::move(*date);
  // Moving the string out leaves the optional engaged, so has_value still tells whether there was
  // a date.
  return date.has_value();
}

bool TryConvertVariantToCurrency(RuntimeObject* value, int64_t* out) {
  // No seconds of a date to fall back on, here and in the pointer and OSType conversions below:
  // without a converter for the target, the result is false.
  return TryOperator(value, Target::kCurrency, out);
}

bool TryConvertVariantToPtr(RuntimeObject* value, void** out) {
  return TryOperator(value, Target::kPtr, out);
}

bool TryConvertVariantToCString(RuntimeObject* value, const char** out) {
  return TryOperator(value, Target::kCString, out);
}

bool TryConvertVariantToWString(RuntimeObject* value, const wchar_t** out) {
  return TryOperator(value, Target::kWString, out);
}

bool TryConvertVariantToPString(RuntimeObject* value, const uint8_t** out) {
  return TryOperator(value, Target::kPString, out);
}

bool TryConvertVariantToCFStringRef(RuntimeObject* value, void** out) {
  return TryOperator(value, Target::kCFStringRef, out);
}

bool TryConvertVariantToWindowPtr(RuntimeObject* value, void** out) {
  return TryOperator(value, Target::kWindowPtr, out);
}

bool TryConvertVariantToOSType(RuntimeObject* value, uint32_t* out) {
  return TryOperator(value, Target::kOSType, out);
}

}  // namespace vell

using namespace vell;

int32_t VariantToInt32(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToInt32);
}

uint32_t VariantToUInt32(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToUInt32);
}

int64_t VariantToInt64(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToInt64);
}

uint64_t VariantToUInt64(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToUInt64);
}

bool VariantToBoolean(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToBoolean);
}

float VariantToSingle(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToSingle);
}

double VariantToDouble(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToDouble);
}

int64_t VariantToCurrency(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToCurrency);
}

void* VariantToPtr(RuntimeObject* value) { return ConvertOrRaise(value, TryConvertVariantToPtr); }

const char* VariantToCString(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToCString);
}

const wchar_t* VariantToWString(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToWString);
}

const uint8_t* VariantToPString(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToPString);
}

void* VariantToCFStringRef(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToCFStringRef);
}

void* VariantToWindowPtr(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToWindowPtr);
}

uint32_t VariantToOSType(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToOSType);
}

uint32_t VariantToColor(RuntimeObject* value) {
  // Cuts to the low 32 bits. A negative int32_t widened to 64 bits gets its own bits back, and
  // 4294967297 seconds of a date become 1.
  return static_cast<uint32_t>(ConvertOrRaise(value, TryConvertVariantToColor));
}

// The reference that the converter returns passes to the caller, as CompareAsTexts adopts it.
RuntimeText* VariantToText(RuntimeObject* value) { return ConvertOrRaise(value, TryText); }

stringStorage* VariantToString(RuntimeObject* value) {
  // Release hands the reference to the caller, who has to adopt it, as CompareAsStrings does.
  return ConvertOrRaise(value, TryConvertVariantToString).Release();
}

RuntimeObject* VariantToDate(RuntimeObject* value) {
  // The caller owns the returned object; CompareAsDates adopts it.
  return ConvertOrRaise(value, TryConvertVariantToDate).Release();
}

RuntimeObject* VariantToDateTime(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToDateTime).Release();
}

RuntimeObject* VariantToVellCoreDate(RuntimeObject* value) {
  return ConvertOrRaise(value, TryConvertVariantToVellCoreDate).Release();
}

bool PluginStructureFromVariant(RuntimeObject* value, void* destination, size_t size) {
  string bytes;
  // Uses the Try form, so a value without a String conversion gives false and not a type mismatch.
  // An empty string also gives false, and in both cases the destination is untouched.
  if (!TryConvertVariantToString(value, &bytes) || bytes.IsEmpty()) return false;
  // GetBytes is given a signed 64-bit size, so a size_t too large for one is held at its maximum
  // and does not turn negative.
  GetStringOps().GetBytes(bytes, destination, Saturate<int64_t>(size), kEncodingUnknown);
  return true;
}

stringStorage* RuntimeBinVariant(RuntimeObject* value) {
  return Digits(value, RuntimeBinInt32, RuntimeBinInt64);
}

stringStorage* RuntimeHexVariant(RuntimeObject* value) {
  return Digits(value, RuntimeHexInt32, RuntimeHexInt64);
}

stringStorage* RuntimeOctVariant(RuntimeObject* value) {
  return Digits(value, RuntimeOctInt32, RuntimeOctInt64);
}
