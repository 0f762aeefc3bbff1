// The Operator_Convert methods of the boxes that hold a number or a handle.

#include <string_view>

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "core/string/number_strings.h"
#include "core/text/text_string.h"
#include "values/number/number_format.h"
#include "values/variant/box_converter.h"
#include "vell/arithmetic.h"
#include "vell/integer.h"
#include "vell/number.h"
#include "vell/string_functions.h"

using namespace vell;

namespace {

constexpr int kDigitsOfADouble = 17;
constexpr uint32_t kWhite = 0x00FFFFFF;

template <typename T>
bool IsNotZero(T value) {
  return value != 0;
}

template <typename Result>
Result Unsupported(void*) {
  RaiseFrameworkException(UnsupportedFormatExceptionClass);
  return Result{};
}

uint32_t WhiteOrBlack(bool value) { return value ? kWhite : 0; }
uintptr_t AddressBits(void* address) { return reinterpret_cast<uintptr_t>(address); }

stringStorage* SignedString(int64_t value) { return FormatInt64(value).Release(); }
stringStorage* UnsignedString(uint64_t value) { return FormatUInt64(value).Release(); }
stringStorage* AddressString(void* address) { return HexStringPtr(AddressBits(address)).Release(); }

stringStorage* WholeNumberString(double value) {
  return FormatNumberWithSpec(string("-#", kEncodingASCII), false, value).Release();
}

stringStorage* BooleanString(bool value) {
  return string(value ? "True" : "False", kEncodingASCII).Release();
}

stringStorage* ColorString(uint32_t color) {
  return (string("&h", kEncodingASCII) + HexString32(color)).Release();
}

// All the digits that matter, at least one of them after the point, and the exponent unless it is
// 0.
stringStorage* ScientificString(double value) {
  string text = FormatDoubleSignificant(Notation::kScientific, kDigitsOfADouble, value);
  const std::string_view view = text.View();
  const size_t exponent = view.find('e');
  if (exponent == view.npos) return text.Release();

  size_t lastDigit = view.find_last_not_of('0', exponent - 1);
  if (view[lastDigit] == '.') ++lastDigit;
  string result = Substring(text, view.substr(0, lastDigit + 1));
  if (view.find_first_of("123456789", exponent) != view.npos) {
    result.AppendBytes(view.substr(exponent));
  }
  return result.Release();
}

// Formats without a locale.
template <auto ToText, typename T>
RuntimeText* PlainText(T value) {
  return ToText(value, nullptr);
}

RuntimeText* SingleText(float value) { return Single_ToText(nullptr, value); }
RuntimeText* DoubleText(double value) { return Double_ToText(nullptr, value); }
RuntimeText* BooleanText(bool value) { return TextFromUTF8(value ? "True" : "False").Release(); }

RuntimeText* ColorText(uint32_t color) {
  return TextFromString(AdoptString(ColorString(color))).Release();
}

}  // namespace

VELL_BOX_CONVERTER(Int32ObjectToInt32, Unbox<Int32Object>, Keep);
VELL_BOX_CONVERTER(Int32ObjectToInt64, Unbox<Int32Object>, Keep);
VELL_BOX_CONVERTER(Int32ObjectToUInt64, Unbox<Int32Object>, Keep);
VELL_BOX_CONVERTER(Int32ObjectToBoolean, Unbox<Int32Object>, IsNotZero);
VELL_BOX_CONVERTER(Int32ObjectToSingle, Unbox<Int32Object>, Keep);
VELL_BOX_CONVERTER(Int32ObjectToDouble, Unbox<Int32Object>, Keep);
VELL_BOX_CONVERTER(Int32ObjectToColor, Unbox<Int32Object>, Keep);
VELL_BOX_CONVERTER(Int32ObjectToCurrency, Unbox<Int32Object>, RuntimeCvtSInt64ToCurrency);
VELL_BOX_CONVERTER(Int32ObjectToString, Unbox<Int32Object>, SignedString);
VELL_BOX_CONVERTER(Int32ObjectToText, Unbox<Int32Object>, PlainText<Int32ToText>);

VELL_BOX_CONVERTER(UInt32ObjectToUInt32, Unbox<UInt32Object>, Keep);
VELL_BOX_CONVERTER(UInt32ObjectToInt64, Unbox<UInt32Object>, Keep);
VELL_BOX_CONVERTER(UInt32ObjectToUInt64, Unbox<UInt32Object>, Keep);
VELL_BOX_CONVERTER(UInt32ObjectToBoolean, Unbox<UInt32Object>, IsNotZero);
VELL_BOX_CONVERTER(UInt32ObjectToSingle, Unbox<UInt32Object>, Keep);
VELL_BOX_CONVERTER(UInt32ObjectToDouble, Unbox<UInt32Object>, Keep);
VELL_BOX_CONVERTER(UInt32ObjectToColor, Unbox<UInt32Object>, Keep);
VELL_BOX_CONVERTER(UInt32ObjectToCurrency, Unbox<UInt32Object>, RuntimeCvtUInt64ToCurrency);
VELL_BOX_CONVERTER(UInt32ObjectToString, Unbox<UInt32Object>, WholeNumberString);
VELL_BOX_CONVERTER(UInt32ObjectToText, Unbox<UInt32Object>, PlainText<UInt32ToText>);

VELL_BOX_CONVERTER(Int64ObjectToInt32, Unbox<Int64Object>, Keep);
VELL_BOX_CONVERTER(Int64ObjectToUInt32, Unbox<Int64Object>, Keep);
VELL_BOX_CONVERTER(Int64ObjectToInt64, Unbox<Int64Object>, Keep);
VELL_BOX_CONVERTER(Int64ObjectToUInt64, Unbox<Int64Object>, Keep);
VELL_BOX_CONVERTER(Int64ObjectToBoolean, Unbox<Int64Object>, IsNotZero);
VELL_BOX_CONVERTER(Int64ObjectToSingle, Unbox<Int64Object>, Keep);
VELL_BOX_CONVERTER(Int64ObjectToDouble, Unbox<Int64Object>, Keep);
VELL_BOX_CONVERTER(Int64ObjectToColor, Unbox<Int64Object>, Keep);
VELL_BOX_CONVERTER(Int64ObjectToCurrency, Unbox<Int64Object>, RuntimeCvtSInt64ToCurrency);
VELL_BOX_CONVERTER(Int64ObjectToPtr, Unbox<Int64Object>, AsAddress);
VELL_BOX_CONVERTER(Int64ObjectToString, Unbox<Int64Object>, SignedString);
VELL_BOX_CONVERTER(Int64ObjectToText, Unbox<Int64Object>, PlainText<Int64ToText>);

VELL_BOX_CONVERTER(UInt64ObjectToInt32, Unbox<UInt64Object>, Keep);
VELL_BOX_CONVERTER(UInt64ObjectToUInt32, Unbox<UInt64Object>, Keep);
VELL_BOX_CONVERTER(UInt64ObjectToInt64, Unbox<UInt64Object>, Keep);
VELL_BOX_CONVERTER(UInt64ObjectToUInt64, Unbox<UInt64Object>, Keep);
VELL_BOX_CONVERTER(UInt64ObjectToBoolean, Unbox<UInt64Object>, IsNotZero);
VELL_BOX_CONVERTER(UInt64ObjectToSingle, Unbox<UInt64Object>, Keep);
VELL_BOX_CONVERTER(UInt64ObjectToDouble, Unbox<UInt64Object>, Keep);
VELL_BOX_CONVERTER(UInt64ObjectToColor, Unbox<UInt64Object>, Keep);
VELL_BOX_CONVERTER(UInt64ObjectToCurrency, Unbox<UInt64Object>, RuntimeCvtUInt64ToCurrency);
VELL_BOX_CONVERTER(UInt64ObjectToPtr, Unbox<UInt64Object>, AsAddress);
VELL_BOX_CONVERTER(UInt64ObjectToString, Unbox<UInt64Object>, UnsignedString);
VELL_BOX_CONVERTER(UInt64ObjectToText, Unbox<UInt64Object>, PlainText<UInt64ToText>);

VELL_BOX_CONVERTER(SingleObjectToInt32, Unbox<SingleObject>, Saturate<int32_t>);
VELL_BOX_CONVERTER(SingleObjectToUInt32, Unbox<SingleObject>, Saturate<uint32_t>);
VELL_BOX_CONVERTER(SingleObjectToInt64, Unbox<SingleObject>, Saturate<int64_t>);
VELL_BOX_CONVERTER(SingleObjectToUInt64, Unbox<SingleObject>, Saturate<uint64_t>);
VELL_BOX_CONVERTER(SingleObjectToBoolean, Unbox<SingleObject>, IsNotZero);
VELL_BOX_CONVERTER(SingleObjectToSingle, Unbox<SingleObject>, Keep);
VELL_BOX_CONVERTER(SingleObjectToDouble, Unbox<SingleObject>, Keep);
VELL_BOX_CONVERTER(SingleObjectToColor, Unbox<SingleObject>, Saturate<uint32_t>);
VELL_BOX_CONVERTER(SingleObjectToCurrency, Unbox<SingleObject>, RuntimeCvtReal64ToCurrency);
VELL_BOX_CONVERTER(SingleObjectToString, Unbox<SingleObject>, ScientificString);
VELL_BOX_CONVERTER(SingleObjectToText, Unbox<SingleObject>, SingleText);

VELL_BOX_CONVERTER(DoubleObjectToInt32, Unbox<DoubleObject>, Saturate<int32_t>);
VELL_BOX_CONVERTER(DoubleObjectToUInt32, Unbox<DoubleObject>, Saturate<uint32_t>);
VELL_BOX_CONVERTER(DoubleObjectToInt64, Unbox<DoubleObject>, Saturate<int64_t>);
VELL_BOX_CONVERTER(DoubleObjectToUInt64, Unbox<DoubleObject>, Saturate<uint64_t>);
VELL_BOX_CONVERTER(DoubleObjectToBoolean, Unbox<DoubleObject>, IsNotZero);
VELL_BOX_CONVERTER(DoubleObjectToSingle, Unbox<DoubleObject>, Keep);
VELL_BOX_CONVERTER(DoubleObjectToDouble, Unbox<DoubleObject>, Keep);
VELL_BOX_CONVERTER(DoubleObjectToColor, Unbox<DoubleObject>, Saturate<uint32_t>);
VELL_BOX_CONVERTER(DoubleObjectToCurrency, Unbox<DoubleObject>, RuntimeCvtReal64ToCurrency);
VELL_BOX_CONVERTER(DoubleObjectToString, Unbox<DoubleObject>, ScientificString);
VELL_BOX_CONVERTER(DoubleObjectToText, Unbox<DoubleObject>, DoubleText);

VELL_BOX_CONVERTER(CurrencyObjectToInt32, Unbox<CurrencyObject>, RuntimeCvtCurrencyToSInt64);
VELL_BOX_CONVERTER(CurrencyObjectToUInt32, Unbox<CurrencyObject>, RuntimeCvtCurrencyToSInt64);
VELL_BOX_CONVERTER(CurrencyObjectToInt64, Unbox<CurrencyObject>, RuntimeCvtCurrencyToSInt64);
VELL_BOX_CONVERTER(CurrencyObjectToUInt64, Unbox<CurrencyObject>, RuntimeCvtCurrencyToSInt64);
VELL_BOX_CONVERTER(CurrencyObjectToBoolean, Unbox<CurrencyObject>, IsNotZero);
VELL_BOX_CONVERTER(CurrencyObjectToSingle, Unbox<CurrencyObject>, RuntimeCvtCurrencyToReal64);
VELL_BOX_CONVERTER(CurrencyObjectToDouble, Unbox<CurrencyObject>, RuntimeCvtCurrencyToReal64);
VELL_BOX_CONVERTER(CurrencyObjectToCurrency, Unbox<CurrencyObject>, Keep);
VELL_BOX_CONVERTER(CurrencyObjectToString, Unbox<CurrencyObject>, StringStrCurrency);
VELL_BOX_CONVERTER(CurrencyObjectToText, Unbox<CurrencyObject>, PlainText<Currency_ToText>);

VELL_BOX_CONVERTER(BooleanObjectToInt32, Unbox<BooleanObject>, Keep);
VELL_BOX_CONVERTER(BooleanObjectToInt64, Unbox<BooleanObject>, Keep);
VELL_BOX_CONVERTER(BooleanObjectToBoolean, Unbox<BooleanObject>, Keep);
VELL_BOX_CONVERTER(BooleanObjectToSingle, Unbox<BooleanObject>, Keep);
VELL_BOX_CONVERTER(BooleanObjectToDouble, Unbox<BooleanObject>, Keep);
VELL_BOX_CONVERTER(BooleanObjectToColor, Unbox<BooleanObject>, WhiteOrBlack);
VELL_BOX_CONVERTER(BooleanObjectToString, Unbox<BooleanObject>, BooleanString);
VELL_BOX_CONVERTER(BooleanObjectToText, Unbox<BooleanObject>, BooleanText);

VELL_BOX_CONVERTER(ColorObjectToInt32, Unbox<ColorObject>, Keep);
VELL_BOX_CONVERTER(ColorObjectToInt64, Unbox<ColorObject>, Keep);
VELL_BOX_CONVERTER(ColorObjectToBoolean, Unbox<ColorObject>, IsNotZero);
VELL_BOX_CONVERTER(ColorObjectToSingle, Unbox<ColorObject>, Keep);
VELL_BOX_CONVERTER(ColorObjectToDouble, Unbox<ColorObject>, Keep);
VELL_BOX_CONVERTER(ColorObjectToColor, Unbox<ColorObject>, Keep);
VELL_BOX_CONVERTER(ColorObjectToString, Unbox<ColorObject>, ColorString);
VELL_BOX_CONVERTER(ColorObjectToText, Unbox<ColorObject>, ColorText);

VELL_BOX_CONVERTER(OSTypeObjectToInt32, Unbox<OSTypeObject>, Keep);
VELL_BOX_CONVERTER(OSTypeObjectToUInt32, Unbox<OSTypeObject>, Keep);
VELL_BOX_CONVERTER(OSTypeObjectToInt64, Unbox<OSTypeObject>, Keep);
VELL_BOX_CONVERTER(OSTypeObjectToUInt64, Unbox<OSTypeObject>, Keep);
VELL_BOX_CONVERTER(OSTypeObjectToString, Unbox<OSTypeObject>, StringFromOSType);
VELL_BOX_CONVERTER(OSTypeObjectToOSType, Unbox<OSTypeObject>, Keep);

VELL_BOX_CONVERTER(PtrObjectToInt32, Unbox<PtrObject>, AddressBits);
VELL_BOX_CONVERTER(PtrObjectToUInt32, Unbox<PtrObject>, AddressBits);
VELL_BOX_CONVERTER(PtrObjectToInt64, Unbox<PtrObject>, AddressBits);
VELL_BOX_CONVERTER(PtrObjectToUInt64, Unbox<PtrObject>, AddressBits);
VELL_BOX_CONVERTER(PtrObjectToPtr, Unbox<PtrObject>, Keep);
VELL_BOX_CONVERTER(PtrObjectToString, Unbox<PtrObject>, AddressString);

VELL_BOX_CONVERTER(WindowPtrObjectToString, Unbox<WindowPtrObject>, AddressString);
VELL_BOX_CONVERTER(WindowPtrObjectToWindowPtr, Unbox<WindowPtrObject>, Keep);

VELL_BOX_CONVERTER(CFStringRefObjectToInt32, Unbox<CFStringRefObject>, Unsupported<int32_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToUInt32, Unbox<CFStringRefObject>, Unsupported<uint32_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToInt64, Unbox<CFStringRefObject>, Unsupported<int64_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToUInt64, Unbox<CFStringRefObject>, Unsupported<uint64_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToBoolean, Unbox<CFStringRefObject>, Unsupported<bool>);
VELL_BOX_CONVERTER(CFStringRefObjectToSingle, Unbox<CFStringRefObject>, Unsupported<float>);
VELL_BOX_CONVERTER(CFStringRefObjectToDouble, Unbox<CFStringRefObject>, Unsupported<double>);
VELL_BOX_CONVERTER(CFStringRefObjectToColor, Unbox<CFStringRefObject>, Unsupported<uint32_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToCurrency, Unbox<CFStringRefObject>, Unsupported<int64_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToPtr, Unbox<CFStringRefObject>, Keep);
VELL_BOX_CONVERTER(CFStringRefObjectToString, Unbox<CFStringRefObject>,
                   Unsupported<stringStorage*>);
VELL_BOX_CONVERTER(CFStringRefObjectToCFStringRef, Unbox<CFStringRefObject>, Keep);
