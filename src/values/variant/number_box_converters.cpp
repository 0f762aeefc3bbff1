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

// 17 significant digits are enough to tell any two doubles apart, so reading the digits back gives
// the same value.
constexpr int kDigitsOfADouble = 17;
// All 24 low bits set, with the top byte left at zero.
constexpr uint32_t kWhite = 0x00FFFFFF;

// Tests the value before any rounding: 0.5 is True although it saturates to the whole number 0.
// Negative zero is False, and NaN, which differs from 0, is True.
template <typename T>
bool IsNotZero(T value) {
  return value != 0;
}

// A converter for a conversion that the box refuses. `Result` gives it the return type of its
// target, and the empty result is what the caller gets along with the exception.
template <typename Result>
Result Unsupported(void*) {
  RaiseFrameworkException(UnsupportedFormatExceptionClass);
  return Result{};
}

uint32_t WhiteOrBlack(bool value) { return value ? kWhite : 0; }
uintptr_t AddressBits(void* address) { return reinterpret_cast<uintptr_t>(address); }

// Narrower signed values widen without changing, so one function serves Int32 and Int64 boxes.
// Like the other String functions here, it releases a reference that the caller of the converter
// then owns.
stringStorage* SignedString(int64_t value) { return FormatInt64(value).Release(); }
// Separate from SignedString so that numbers from 2^63 on do not come out negative:
// 18446744073709551615 would read as -1 there.
stringStorage* UnsignedString(uint64_t value) { return FormatUInt64(value).Release(); }
stringStorage* AddressString(void* address) { return HexStringPtr(AddressBits(address)).Release(); }

// Serves the UInt32 box. A double holds whole numbers up to 2^53 exactly, so 4294967295 loses
// nothing on the way; a 64-bit number could, which is why UInt64 boxes use UnsignedString.
stringStorage* WholeNumberString(double value) {
  return FormatNumberWithSpec(string("-#", kEncodingASCII), false, value).Release();
}

// Fixed words, whatever the locale, and the same ones that BooleanText gives.
stringStorage* BooleanString(bool value) {
  return string(value ? "True" : "False", kEncodingASCII).Release();
}

stringStorage* ColorString(uint32_t color) {
  return (string("&h", kEncodingASCII) + HexString32(color)).Release();
}

// All the digits that matter, at least one of them after the point, and the exponent unless it is
// 0.
stringStorage* ScientificString(double value) {
  // Text such as 1.5000000000000000e+00 becomes 1.5, and 1.0000000000000000e+02 becomes 1.0e+02.
  string text = FormatDoubleSignificant(Notation::kScientific, kDigitsOfADouble, value);
  const std::string_view view = text.View();
  const size_t exponent = view.find('e');
  // Text without an exponent has nothing to trim and is handed on whole.
  if (exponent == view.npos) return text.Release();

  // The search starts just before the 'e', so that zeros of the exponent do not take part. It
  // stops at the point at the latest, which keeps the zeros of the whole part.
  size_t lastDigit = view.find_last_not_of('0', exponent - 1);
  // Only zeros followed the point, so the first of them stays: 0 gives 0.0, not a bare "0.".
  if (view[lastDigit] == '.') ++lastDigit;
  string result = Substring(text, view.substr(0, lastDigit + 1));
  // Looks for a digit other than 0 after the 'e'. With e+00 there is none and the exponent is
  // dropped; e-05 is appended whole, with its sign and its leading zero.
  if (view.find_first_of("123456789", exponent) != view.npos) {
    result.AppendBytes(view.substr(exponent));
  }
  return result.Release();
}

// Formats without a locale.
template <auto ToText, typename T>
RuntimeText* PlainText(T value) {
  // The formatter is a template argument, which leaves a function of the value alone, the shape
  // that the other functions given to VELL_BOX_CONVERTER have.
  return ToText(value, nullptr);
}

// Single_ToText and Double_ToText take the null first and the value second, so PlainText, which
// passes them the other way round, does not fit them.
RuntimeText* SingleText(float value) { return Single_ToText(nullptr, value); }
RuntimeText* DoubleText(double value) { return Double_ToText(nullptr, value); }
RuntimeText* BooleanText(bool value) { return TextFromUTF8(value ? "True" : "False").Release(); }

RuntimeText* ColorText(uint32_t color) {
  // ColorString returns an owned reference; AdoptString takes it over, and it is released once the
  // Text has been made. The String and the Text of a colour therefore read the same.
  return TextFromString(AdoptString(ColorString(color))).Release();
}

}  // namespace

// What every box of a whole number converts to alike: another number by the cast, and a Boolean
// by whether it is zero.
#define VELL_WHOLE_NUMBER_CONVERTERS(Box, toCurrency, toString, toText, ToInt64, ToUInt64,         \
                                     ToBoolean, ToSingle, ToDouble, ToColor, ToCurrency, ToString, \
                                     ToText)                                                       \
  VELL_BOX_CONVERTER(ToInt64, Box, Keep);                                                          \
  VELL_BOX_CONVERTER(ToUInt64, Box, Keep);                                                         \
  VELL_BOX_CONVERTER(ToBoolean, Box, IsNotZero);                                                   \
  VELL_BOX_CONVERTER(ToSingle, Box, Keep);                                                         \
  VELL_BOX_CONVERTER(ToDouble, Box, Keep);                                                         \
  VELL_BOX_CONVERTER(ToColor, Box, Keep);                                                          \
  VELL_BOX_CONVERTER(ToCurrency, Box, toCurrency);                                                 \
  VELL_BOX_CONVERTER(ToString, Box, toString);                                                     \
  VELL_BOX_CONVERTER(ToText, Box, PlainText<toText>)

// The casts keep the bits, not the value, where the target has no negative numbers: -1 becomes
// 18446744073709551615 as a UInt64 and 0xFFFFFFFF as a Color. A Single has 24 bits of precision,
// so 16777217 becomes 16777216.
VELL_WHOLE_NUMBER_CONVERTERS(Int32Object, RuntimeCvtSInt64ToCurrency, SignedString, Int32ToText,
                             Int32ObjectToInt64, Int32ObjectToUInt64, Int32ObjectToBoolean,
                             Int32ObjectToSingle, Int32ObjectToDouble, Int32ObjectToColor,
                             Int32ObjectToCurrency, Int32ObjectToString, Int32ObjectToText);
// Stands outside the macro, which covers just the targets that the boxes of 32 and of 64 bits have
// in common.
VELL_BOX_CONVERTER(Int32ObjectToInt32, Int32Object, Keep);

// Currency goes through the unsigned function and the String through a double. Each UInt32 fits an
// Int64, so 4294967295 stays positive there.
VELL_WHOLE_NUMBER_CONVERTERS(UInt32Object, RuntimeCvtUInt64ToCurrency, WholeNumberString,
                             UInt32ToText, UInt32ObjectToInt64, UInt32ObjectToUInt64,
                             UInt32ObjectToBoolean, UInt32ObjectToSingle, UInt32ObjectToDouble,
                             UInt32ObjectToColor, UInt32ObjectToCurrency, UInt32ObjectToString,
                             UInt32ObjectToText);
VELL_BOX_CONVERTER(UInt32ObjectToUInt32, UInt32Object, Keep);

// A box of 64 bits also converts to the narrower whole numbers, and to an address, by the cast.
#define VELL_WIDE_NUMBER_CONVERTERS(Box, toCurrency, toString, toText, ToInt32, ToUInt32, ToInt64, \
                                    ToUInt64, ToBoolean, ToSingle, ToDouble, ToColor, ToCurrency,  \
                                    ToPtr, ToString, ToText)                                       \
  VELL_WHOLE_NUMBER_CONVERTERS(Box, toCurrency, toString, toText, ToInt64, ToUInt64, ToBoolean,    \
                               ToSingle, ToDouble, ToColor, ToCurrency, ToString, ToText);         \
  VELL_BOX_CONVERTER(ToInt32, Box, Keep);                                                          \
  VELL_BOX_CONVERTER(ToUInt32, Box, Keep);                                                         \
  VELL_BOX_CONVERTER(ToPtr, Box, AsAddress)

// Narrowing keeps the low 32 bits and does not saturate: 4294967297 becomes 1 as an Int32. The
// Boolean looks at all 64 bits, so 4294967296 is True although its Int32 is 0. A Double may round
// numbers beyond 2^53.
VELL_WIDE_NUMBER_CONVERTERS(Int64Object, RuntimeCvtSInt64ToCurrency, SignedString, Int64ToText,
                            Int64ObjectToInt32, Int64ObjectToUInt32, Int64ObjectToInt64,
                            Int64ObjectToUInt64, Int64ObjectToBoolean, Int64ObjectToSingle,
                            Int64ObjectToDouble, Int64ObjectToColor, Int64ObjectToCurrency,
                            Int64ObjectToPtr, Int64ObjectToString, Int64ObjectToText);
// Differs from Int64 in using the unsigned functions for Currency, String and Text. The cast to
// Int64 wraps: 18446744073709551615 becomes -1.
VELL_WIDE_NUMBER_CONVERTERS(UInt64Object, RuntimeCvtUInt64ToCurrency, UnsignedString, UInt64ToText,
                            UInt64ObjectToInt32, UInt64ObjectToUInt32, UInt64ObjectToInt64,
                            UInt64ObjectToUInt64, UInt64ObjectToBoolean, UInt64ObjectToSingle,
                            UInt64ObjectToDouble, UInt64ObjectToColor, UInt64ObjectToCurrency,
                            UInt64ObjectToPtr, UInt64ObjectToString, UInt64ObjectToText);

#undef VELL_WIDE_NUMBER_CONVERTERS
#undef VELL_WHOLE_NUMBER_CONVERTERS

// What a box of a real number converts to: a whole number saturated, a Boolean by whether it is
// zero, and the String with every digit that matters.
#define VELL_REAL_NUMBER_CONVERTERS(Box, toText, ToInt32, ToUInt32, ToInt64, ToUInt64, ToBoolean, \
                                    ToSingle, ToDouble, ToColor, ToCurrency, ToString, ToText)    \
  VELL_BOX_CONVERTER(ToInt32, Box, Saturate<int32_t>);                                            \
  VELL_BOX_CONVERTER(ToUInt32, Box, Saturate<uint32_t>);                                          \
  VELL_BOX_CONVERTER(ToInt64, Box, Saturate<int64_t>);                                            \
  VELL_BOX_CONVERTER(ToUInt64, Box, Saturate<uint64_t>);                                          \
  VELL_BOX_CONVERTER(ToBoolean, Box, IsNotZero);                                                  \
  VELL_BOX_CONVERTER(ToSingle, Box, Keep);                                                        \
  VELL_BOX_CONVERTER(ToDouble, Box, Keep);                                                        \
  VELL_BOX_CONVERTER(ToColor, Box, Saturate<uint32_t>);                                           \
  VELL_BOX_CONVERTER(ToCurrency, Box, RuntimeCvtReal64ToCurrency);                                \
  VELL_BOX_CONVERTER(ToString, Box, ScientificString);                                            \
  VELL_BOX_CONVERTER(ToText, Box, toText)

// The value widens to a double before ScientificString and shows the digits of that double: a
// Single of 0.1 gives 1.0000000149011612e-01. Text goes through SingleText, which gets the value
// as a float.
VELL_REAL_NUMBER_CONVERTERS(SingleObject, SingleText, SingleObjectToInt32, SingleObjectToUInt32,
                            SingleObjectToInt64, SingleObjectToUInt64, SingleObjectToBoolean,
                            SingleObjectToSingle, SingleObjectToDouble, SingleObjectToColor,
                            SingleObjectToCurrency, SingleObjectToString, SingleObjectToText);
VELL_REAL_NUMBER_CONVERTERS(DoubleObject, DoubleText, DoubleObjectToInt32, DoubleObjectToUInt32,
                            DoubleObjectToInt64, DoubleObjectToUInt64, DoubleObjectToBoolean,
                            DoubleObjectToSingle, DoubleObjectToDouble, DoubleObjectToColor,
                            DoubleObjectToCurrency, DoubleObjectToString, DoubleObjectToText);

#undef VELL_REAL_NUMBER_CONVERTERS

// The amount first becomes a 64-bit whole number and is then narrowed to its low 32 bits, with no
// saturation: 4294967297 gives 1, where a Double box gives 2147483647.
VELL_BOX_CONVERTER(CurrencyObjectToInt32, CurrencyObject, RuntimeCvtCurrencyToSInt64);
VELL_BOX_CONVERTER(CurrencyObjectToUInt32, CurrencyObject, RuntimeCvtCurrencyToSInt64);
VELL_BOX_CONVERTER(CurrencyObjectToInt64, CurrencyObject, RuntimeCvtCurrencyToSInt64);
// Passes through the signed function as well, so an amount of -1 wraps to 18446744073709551615.
VELL_BOX_CONVERTER(CurrencyObjectToUInt64, CurrencyObject, RuntimeCvtCurrencyToSInt64);
// Looks at the stored number itself and not at the amount as a whole number, so it does not depend
// on how RuntimeCvtCurrencyToSInt64 treats fractions.
VELL_BOX_CONVERTER(CurrencyObjectToBoolean, CurrencyObject, IsNotZero);
// Goes through a double and is then rounded to a Single, which can lose digits that
// CurrencyObjectToDouble keeps.
VELL_BOX_CONVERTER(CurrencyObjectToSingle, CurrencyObject, RuntimeCvtCurrencyToReal64);
VELL_BOX_CONVERTER(CurrencyObjectToDouble, CurrencyObject, RuntimeCvtCurrencyToReal64);
// The stored 64-bit number passes unchanged; VariantCompare compares two Currency values in this
// form.
VELL_BOX_CONVERTER(CurrencyObjectToCurrency, CurrencyObject, Keep);
VELL_BOX_CONVERTER(CurrencyObjectToString, CurrencyObject, StringStrCurrency);
VELL_BOX_CONVERTER(CurrencyObjectToText, CurrencyObject, PlainText<Currency_ToText>);

// As a number, True is 1 and False is 0. VariantCompare turns the order round for Booleans, but
// not for these numbers.
VELL_BOX_CONVERTER(BooleanObjectToInt32, BooleanObject, Keep);
VELL_BOX_CONVERTER(BooleanObjectToInt64, BooleanObject, Keep);
VELL_BOX_CONVERTER(BooleanObjectToBoolean, BooleanObject, Keep);
VELL_BOX_CONVERTER(BooleanObjectToSingle, BooleanObject, Keep);
VELL_BOX_CONVERTER(BooleanObjectToDouble, BooleanObject, Keep);
// Not by the cast, which would turn True into colour 1, almost black.
VELL_BOX_CONVERTER(BooleanObjectToColor, BooleanObject, WhiteOrBlack);
VELL_BOX_CONVERTER(BooleanObjectToString, BooleanObject, BooleanString);
VELL_BOX_CONVERTER(BooleanObjectToText, BooleanObject, BooleanText);

// Keeps all 32 bits, so a colour with its top bit set is negative as an Int32: 0x80FFFFFF gives
// -2130706433. VariantCompare orders colours by this number.
VELL_BOX_CONVERTER(ColorObjectToInt32, ColorObject, Keep);
VELL_BOX_CONVERTER(ColorObjectToInt64, ColorObject, Keep);
// Black with a zero top byte is the one False colour; any bit set in the top byte makes it True.
VELL_BOX_CONVERTER(ColorObjectToBoolean, ColorObject, IsNotZero);
VELL_BOX_CONVERTER(ColorObjectToSingle, ColorObject, Keep);
VELL_BOX_CONVERTER(ColorObjectToDouble, ColorObject, Keep);
VELL_BOX_CONVERTER(ColorObjectToColor, ColorObject, Keep);
VELL_BOX_CONVERTER(ColorObjectToString, ColorObject, ColorString);
VELL_BOX_CONVERTER(ColorObjectToText, ColorObject, ColorText);

// The four characters of the code are taken as one number: 'TEXT' is 0x54455854, or 1413830740.
// VariantCompare orders OSTypes by this Int32.
VELL_BOX_CONVERTER(OSTypeObjectToInt32, OSTypeObject, Keep);
VELL_BOX_CONVERTER(OSTypeObjectToUInt32, OSTypeObject, Keep);
VELL_BOX_CONVERTER(OSTypeObjectToInt64, OSTypeObject, Keep);
VELL_BOX_CONVERTER(OSTypeObjectToUInt64, OSTypeObject, Keep);
// Gives the code as a string, not the digits of its number.
VELL_BOX_CONVERTER(OSTypeObjectToString, OSTypeObject, StringFromOSType);
VELL_BOX_CONVERTER(OSTypeObjectToOSType, OSTypeObject, Keep);

// Only the low 32 bits of a 64-bit address survive: 0x100000004 gives 4, so different addresses
// can give the same Int32 or UInt32.
VELL_BOX_CONVERTER(PtrObjectToInt32, PtrObject, AddressBits);
VELL_BOX_CONVERTER(PtrObjectToUInt32, PtrObject, AddressBits);
// Wide enough for the whole address, unlike the two conversions above.
VELL_BOX_CONVERTER(PtrObjectToInt64, PtrObject, AddressBits);
VELL_BOX_CONVERTER(PtrObjectToUInt64, PtrObject, AddressBits);
// VariantCompare orders pointers by this address, not by what it points to.
VELL_BOX_CONVERTER(PtrObjectToPtr, PtrObject, Keep);
VELL_BOX_CONVERTER(PtrObjectToString, PtrObject, AddressString);

// Shows the address of the handle in hexadecimal, as for a Ptr box, and nothing of the window
// itself.
VELL_BOX_CONVERTER(WindowPtrObjectToString, WindowPtrObject, AddressString);
VELL_BOX_CONVERTER(WindowPtrObjectToWindowPtr, WindowPtrObject, Keep);

// A class that has a converter which raises differs from one that has none: TryOperator reports
// success, so the caller sees UnsupportedFormatException and no type mismatch.
VELL_BOX_CONVERTER(CFStringRefObjectToInt32, CFStringRefObject, Unsupported<int32_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToUInt32, CFStringRefObject, Unsupported<uint32_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToInt64, CFStringRefObject, Unsupported<int64_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToUInt64, CFStringRefObject, Unsupported<uint64_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToBoolean, CFStringRefObject, Unsupported<bool>);
VELL_BOX_CONVERTER(CFStringRefObjectToSingle, CFStringRefObject, Unsupported<float>);
VELL_BOX_CONVERTER(CFStringRefObjectToDouble, CFStringRefObject, Unsupported<double>);
VELL_BOX_CONVERTER(CFStringRefObjectToColor, CFStringRefObject, Unsupported<uint32_t>);
VELL_BOX_CONVERTER(CFStringRefObjectToCurrency, CFStringRefObject, Unsupported<int64_t>);
// The reference is handed out as a plain address, without looking at the string behind it.
VELL_BOX_CONVERTER(CFStringRefObjectToPtr, CFStringRefObject, Keep);
// The contents are not read here either: the result is a null string, along with the exception.
VELL_BOX_CONVERTER(CFStringRefObjectToString, CFStringRefObject, Unsupported<stringStorage*>);
VELL_BOX_CONVERTER(CFStringRefObjectToCFStringRef, CFStringRefObject, Keep);
