// Double, Single and Currency to and from Text and String, and the classic conversion functions.
//
// The Text forms raise the exceptions of the newer API and take a Vell.Core.Locale or null; the
// String forms raise the classic ones and take a Locale of either kind. A Currency is an int64_t
// holding the amount times 10,000.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// Without a locale: seven significant digits.
VELL_API stringStorage* Double_ToString(RuntimeObject* locale, double value);
// Without a locale: six decimals.
VELL_API RuntimeText* Double_ToText(RuntimeObject* locale, double value);
// `pattern` is an ICU decimal pattern, and the locale is required.
VELL_API stringStorage* Double_ToStringWithFormat(RuntimeObject* locale, stringStorage* pattern,
                                                  double value);
VELL_API RuntimeText* Double_ToTextWithFormat(RuntimeObject* locale, RuntimeText* pattern,
                                              double value);
// Raises only for the empty String; what cannot be read gives 0.
VELL_API double Double_FromString(stringStorage* text, RuntimeObject* locale);
VELL_API double Double_FromStringNoLocale(stringStorage* text);
// Raises for the empty Text, and for one that the locale cannot read.
VELL_API double Double_FromText(RuntimeText* text, RuntimeObject* locale);
// What cannot be read gives 0. Without a locale "&h", "&o" and "&b" choose a radix.
VELL_API double Double_Parse(RuntimeText* text, RuntimeObject* locale);
VELL_API double Double_StringParse(stringStorage* text);
VELL_API bool Double_IsInf(double value);
VELL_API bool Double_IsNaN(double value);

// As for Double, except that both forms print six decimals without a locale, and that FromString
// reads as FromText does.
VELL_API stringStorage* Single_ToString(RuntimeObject* locale, float value);
VELL_API RuntimeText* Single_ToText(RuntimeObject* locale, float value);
VELL_API stringStorage* Single_ToStringWithFormat(RuntimeObject* locale, stringStorage* pattern,
                                                  float value);
VELL_API RuntimeText* Single_ToTextWithFormat(RuntimeObject* locale, RuntimeText* pattern,
                                              float value);
VELL_API float Single_FromString(stringStorage* text, RuntimeObject* locale);
VELL_API float Single_FromStringNoLocale(stringStorage* text);
VELL_API float Single_FromText(RuntimeText* text, RuntimeObject* locale);
VELL_API float Single_Parse(RuntimeText* text, RuntimeObject* locale);
VELL_API float Single_StringParse(stringStorage* text);
VELL_API bool Single_IsInf(float value);
VELL_API bool Single_IsNaN(float value);

// Without a locale: up to four decimals, with no symbol and no grouping, and anything else raises
// when read. With one: its form for amounts of money, by way of a Double.
VELL_API RuntimeText* Currency_ToText(int64_t value, RuntimeObject* locale);
VELL_API stringStorage* Currency_ToString(int64_t value, RuntimeObject* locale);
VELL_API stringStorage* Currency_ToStringNoLocale(int64_t value);
VELL_API int64_t Currency_FromText(RuntimeText* text, RuntimeObject* locale);
VELL_API int64_t Currency_FromString(stringStorage* text, RuntimeObject* locale);
VELL_API int64_t Currency_FromStringNoLocale(stringStorage* text);

// Str: the same in every locale. Single and Double get seven significant digits.
VELL_API stringStorage* StringStrInt8(int8_t value);
VELL_API stringStorage* StringStrInt16(int16_t value);
VELL_API stringStorage* StringStrInt32(int32_t value);
VELL_API stringStorage* StringStrInt64(int64_t value);
VELL_API stringStorage* StringStrUInt8(uint8_t value);
VELL_API stringStorage* StringStrUInt16(uint16_t value);
VELL_API stringStorage* StringStrUInt32(uint32_t value);
VELL_API stringStorage* StringStrUInt64(uint64_t value);
VELL_API stringStorage* StringStrSingle(float value);
VELL_API stringStorage* StringStrDouble(double value);
VELL_API stringStorage* StringStrCurrency(int64_t value);
VELL_API stringStorage* StringStrVariant(RuntimeObject* value);
// CStr: Str with the decimal point of the process locale.
VELL_API stringStorage* runCStr(RuntimeObject* variant);
// Format. `picture` has up to three sections, parted by ";": positive, negative and zero.
VELL_API stringStorage* StringFormat(stringStorage* picture, bool useLocaleSeparators,
                                     double value);
VELL_API stringStorage* ColorToString(uint32_t color);

// Bin, Oct and Hex: the bits in the value's own width. Single and Double become Int32 first.
VELL_API stringStorage* RuntimeBinInt8(int8_t value);
VELL_API stringStorage* RuntimeBinInt16(int16_t value);
VELL_API stringStorage* RuntimeBinInt32(int32_t value);
VELL_API stringStorage* RuntimeBinInt64(int64_t value);
VELL_API stringStorage* RuntimeBinUInt8(uint8_t value);
VELL_API stringStorage* RuntimeBinUInt16(uint16_t value);
VELL_API stringStorage* RuntimeBinUInt32(uint32_t value);
VELL_API stringStorage* RuntimeBinUInt64(uint64_t value);
VELL_API stringStorage* RuntimeBinSingle(float value);
VELL_API stringStorage* RuntimeBinDouble(double value);

VELL_API stringStorage* RuntimeOctInt8(int8_t value);
VELL_API stringStorage* RuntimeOctInt16(int16_t value);
VELL_API stringStorage* RuntimeOctInt32(int32_t value);
VELL_API stringStorage* RuntimeOctInt64(int64_t value);
VELL_API stringStorage* RuntimeOctUInt8(uint8_t value);
VELL_API stringStorage* RuntimeOctUInt16(uint16_t value);
VELL_API stringStorage* RuntimeOctUInt32(uint32_t value);
VELL_API stringStorage* RuntimeOctUInt64(uint64_t value);
VELL_API stringStorage* RuntimeOctSingle(float value);
VELL_API stringStorage* RuntimeOctDouble(double value);

VELL_API stringStorage* RuntimeHexInt8(int8_t value);
VELL_API stringStorage* RuntimeHexInt16(int16_t value);
VELL_API stringStorage* RuntimeHexInt32(int32_t value);
VELL_API stringStorage* RuntimeHexInt64(int64_t value);
VELL_API stringStorage* RuntimeHexUInt8(uint8_t value);
VELL_API stringStorage* RuntimeHexUInt16(uint16_t value);
VELL_API stringStorage* RuntimeHexUInt32(uint32_t value);
VELL_API stringStorage* RuntimeHexUInt64(uint64_t value);
VELL_API stringStorage* RuntimeHexSingle(float value);
VELL_API stringStorage* RuntimeHexDouble(double value);

VELL_API stringStorage* RuntimeEncodeHex(stringStorage* bytes, bool insertSpaces);
VELL_API stringStorage* RuntimeDecodeHex(stringStorage* digits);

// The classic readers never raise: they give the value of the text's valid beginning, or 0. All
// know the prefixes "&h", "&o" and "&b".

// Val: a number as C writes it, within the first 127 bytes.
VELL_API double StringVal(stringStorage* text);
// CDbl: Val with the monetary separators of the process locale.
VELL_API double runCDbl(stringStorage* text);
// CLong: digits after an optional "-", with no leading blanks.
VELL_API int64_t runCLong(stringStorage* text);
// A decimal number with fraction and exponent, truncated without passing through a Double.
VELL_API int64_t StringToInt64(stringStorage* text);

VELL_END_DECLS
