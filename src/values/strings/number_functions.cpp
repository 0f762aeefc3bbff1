// The classic functions that turn numbers into Strings: Str, CStr, Format, Bin, Oct and Hex.

#include <langinfo.h>

#include <type_traits>

#include "base/saturate.h"
#include "core/object/handle.h"
#include "core/string/byte_coding.h"
#include "core/string/number_strings.h"
#include "core/string/string_functions.h"
#include "values/number/currency.h"
#include "values/number/digits.h"
#include "values/number/number_format.h"
#include "values/variant/variant.h"
#include "vell/number.h"

namespace vell {
namespace {

template <typename T>
string DigitsOf(T value, Radix radix) {
  if constexpr (std::is_floating_point_v<T>) {
    return DigitsOf(Saturate<int32_t>(value), radix);
  } else {
    return {RadixDigits(static_cast<std::make_unsigned_t<T>>(value), radix), kEncodingUTF8};
  }
}

bool HasDecimalPoint(RuntimeObject* variant) {
  const int64_t type = VarType(variant);
  return type == kVarTypeSingle || type == kVarTypeDouble || type == kVarTypeCurrency;
}

}  // namespace
}  // namespace vell

using namespace vell;

stringStorage* StringStrInt8(int8_t value) { return FormatInt64(value).Release(); }
stringStorage* StringStrInt16(int16_t value) { return FormatInt64(value).Release(); }
stringStorage* StringStrInt32(int32_t value) { return FormatInt64(value).Release(); }
stringStorage* StringStrInt64(int64_t value) { return FormatInt64(value).Release(); }
stringStorage* StringStrUInt8(uint8_t value) { return FormatUInt64(value).Release(); }
stringStorage* StringStrUInt16(uint16_t value) { return FormatUInt64(value).Release(); }
stringStorage* StringStrUInt32(uint32_t value) { return FormatUInt64(value).Release(); }
stringStorage* StringStrUInt64(uint64_t value) { return FormatUInt64(value).Release(); }
stringStorage* StringStrSingle(float value) { return DoubleToString(value).Release(); }
stringStorage* StringStrDouble(double value) { return DoubleToString(value).Release(); }
stringStorage* StringStrVariant(RuntimeObject* value) { return VariantToString(value); }

stringStorage* StringStrCurrency(int64_t value) {
  return string(FormatCurrencyNoLocale(value), kEncodingASCII).Release();
}

stringStorage* runCStr(RuntimeObject* variant) {
  if (IsNull(variant)) return nullptr;
  if (!HasDecimalPoint(variant)) return VariantToString(variant);

  double value = 0;
  TryConvertVariantToDouble(variant, &value);
  const char* point = nl_langinfo(RADIXCHAR);
  return replaceFirst(DoubleToString(value), string('.'),
                      string(*point ? point : ".", kEncodingUTF8))
      .Release();
}

stringStorage* StringFormat(stringStorage* picture, bool useLocaleSeparators, double value) {
  return FormatNumberWithSpec(string(picture), useLocaleSeparators, value).Release();
}

stringStorage* ColorToString(uint32_t color) {
  return VariantToString(ObjectHandle::Adopt(ColorToVariant(color)).Get());
}

#define RADIX_FUNCTIONS(Name, T)                                                          \
  stringStorage* RuntimeBin##Name(T value) { return DigitsOf(value, kBinary).Release(); } \
  stringStorage* RuntimeOct##Name(T value) { return DigitsOf(value, kOctal).Release(); }  \
  stringStorage* RuntimeHex##Name(T value) { return DigitsOf(value, kHexadecimal).Release(); }

RADIX_FUNCTIONS(Int8, int8_t)
RADIX_FUNCTIONS(Int16, int16_t)
RADIX_FUNCTIONS(Int32, int32_t)
RADIX_FUNCTIONS(Int64, int64_t)
RADIX_FUNCTIONS(UInt8, uint8_t)
RADIX_FUNCTIONS(UInt16, uint16_t)
RADIX_FUNCTIONS(UInt32, uint32_t)
RADIX_FUNCTIONS(UInt64, uint64_t)
RADIX_FUNCTIONS(Single, float)
RADIX_FUNCTIONS(Double, double)

stringStorage* RuntimeEncodeHex(stringStorage* bytes, bool insertSpaces) {
  return EncodeHexString(bytes, insertSpaces).Release();
}

stringStorage* RuntimeDecodeHex(stringStorage* digits) { return DecodeHexString(digits).Release(); }
