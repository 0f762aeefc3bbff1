// The integer types and Boolean to and from Text and String.
//
// Each conversion exists for Text, where it raises the exceptions of the newer API and `locale` is
// a Vell.Core.Locale, and for String, where it raises the classic ones and `locale` is a Locale of
// either kind. Without a locale, a number too wide for its type silently keeps its low bits.
#pragma once

#include "vell/types.h"

// Converts between numbers and their written form, in both directions, with one function for each
// integer width because the width decides the result. Reading comes in two strengths: the From
// functions accept nothing but a whole, well-formed number, while the Parse functions take what
// they can from the start and fall back to 0. Writing goes to a radix, to plain decimal or through
// a pattern. The Integer and UInteger forms have the same 64-bit C types as Int64 and UInt64.
VELL_BEGIN_DECLS

// Digits of one radix and nothing else: no sign, prefix or blank.
VELL_API int64_t IntegerFromBinary(RuntimeText* text);
// The digits give a bit pattern, so a set top bit makes a signed result negative: "11111111" is
// 255, which as an Int8 is -1. A ninth digit falls away, so "100000001" gives 1.
VELL_API int8_t Int8FromBinary(RuntimeText* text);
VELL_API int16_t Int16FromBinary(RuntimeText* text);
VELL_API int32_t Int32FromBinary(RuntimeText* text);
VELL_API int64_t Int64FromBinary(RuntimeText* text);
VELL_API uint64_t UIntegerFromBinary(RuntimeText* text);
// The same eight ones that give -1 as an Int8 give 255 here, as no bit stands for a sign.
VELL_API uint8_t UInt8FromBinary(RuntimeText* text);
VELL_API uint16_t UInt16FromBinary(RuntimeText* text);
VELL_API uint32_t UInt32FromBinary(RuntimeText* text);
VELL_API uint64_t UInt64FromBinary(RuntimeText* text);

// An octal digit carries three bits, and 64 is not a multiple of three: 21 digits hold 63 bits, so
// a 22nd digit fits whole only when it is 0 or 1.
VELL_API int64_t IntegerFromOctal(RuntimeText* text);
VELL_API int8_t Int8FromOctal(RuntimeText* text);
VELL_API int16_t Int16FromOctal(RuntimeText* text);
VELL_API int32_t Int32FromOctal(RuntimeText* text);
VELL_API int64_t Int64FromOctal(RuntimeText* text);
VELL_API uint64_t UIntegerFromOctal(RuntimeText* text);
// Three octal digits hold nine bits, one more than the type: "777" is 511 and keeps 255, while
// "400" is 256 and gives 0 without an exception.
VELL_API uint8_t UInt8FromOctal(RuntimeText* text);
VELL_API uint16_t UInt16FromOctal(RuntimeText* text);
VELL_API uint32_t UInt32FromOctal(RuntimeText* text);
VELL_API uint64_t UInt64FromOctal(RuntimeText* text);

// Sixteen hexadecimal digits fill the result, so sixteen times "F" gives -1. More significant
// digits than that lose their high end. A prefix such as "&h" is refused here, though IntegerParse
// takes it.
VELL_API int64_t IntegerFromHex(RuntimeText* text);
VELL_API int8_t Int8FromHex(RuntimeText* text);
VELL_API int16_t Int16FromHex(RuntimeText* text);
VELL_API int32_t Int32FromHex(RuntimeText* text);
VELL_API int64_t Int64FromHex(RuntimeText* text);
VELL_API uint64_t UIntegerFromHex(RuntimeText* text);
// Two digits fill the type: "1FF" is 511 and keeps 255, the same result as "FF".
VELL_API uint8_t UInt8FromHex(RuntimeText* text);
VELL_API uint16_t UInt16FromHex(RuntimeText* text);
VELL_API uint32_t UInt32FromHex(RuntimeText* text);
VELL_API uint64_t UInt64FromHex(RuntimeText* text);

// From here the input is a String, so a failure raises the classic exceptions. A caller that moves
// over from the Text forms has to change what it catches as well as the argument.
VELL_API int64_t IntegerFromBinaryString(stringStorage* text);
VELL_API int8_t Int8FromBinaryString(stringStorage* text);
VELL_API int16_t Int16FromBinaryString(stringStorage* text);
VELL_API int32_t Int32FromBinaryString(stringStorage* text);
VELL_API int64_t Int64FromBinaryString(stringStorage* text);
VELL_API uint64_t UIntegerFromBinaryString(stringStorage* text);
VELL_API uint8_t UInt8FromBinaryString(stringStorage* text);
VELL_API uint16_t UInt16FromBinaryString(stringStorage* text);
VELL_API uint32_t UInt32FromBinaryString(stringStorage* text);
VELL_API uint64_t UInt64FromBinaryString(stringStorage* text);

// The digits are read as in the Text form: "17" is 15, and a text with an "8" or "9" in it is
// refused.
VELL_API int64_t IntegerFromOctalString(stringStorage* text);
VELL_API int8_t Int8FromOctalString(stringStorage* text);
VELL_API int16_t Int16FromOctalString(stringStorage* text);
VELL_API int32_t Int32FromOctalString(stringStorage* text);
VELL_API int64_t Int64FromOctalString(stringStorage* text);
VELL_API uint64_t UIntegerFromOctalString(stringStorage* text);
VELL_API uint8_t UInt8FromOctalString(stringStorage* text);
VELL_API uint16_t UInt16FromOctalString(stringStorage* text);
VELL_API uint32_t UInt32FromOctalString(stringStorage* text);
VELL_API uint64_t UInt64FromOctalString(stringStorage* text);

VELL_API int64_t IntegerFromHexString(stringStorage* text);
// "80" is 128, which as an Int8 is -128; UInt8FromHexString gives 128 for the same text.
VELL_API int8_t Int8FromHexString(stringStorage* text);
VELL_API int16_t Int16FromHexString(stringStorage* text);
VELL_API int32_t Int32FromHexString(stringStorage* text);
VELL_API int64_t Int64FromHexString(stringStorage* text);
VELL_API uint64_t UIntegerFromHexString(stringStorage* text);
VELL_API uint8_t UInt8FromHexString(stringStorage* text);
VELL_API uint16_t UInt16FromHexString(stringStorage* text);
VELL_API uint32_t UInt32FromHexString(stringStorage* text);
VELL_API uint64_t UInt64FromHexString(stringStorage* text);

// Without a locale: decimal digits, after a "-" if the type is signed. With one: whatever ICU
// reads, which must fit the type.
VELL_API int64_t IntegerFromText(RuntimeText* text, RuntimeObject* locale);
// The locale decides what happens to a number out of range. Without one, "300" keeps its low eight
// bits and gives 300 - 256 = 44; with one, the same text raises.
VELL_API int8_t Int8FromText(RuntimeText* text, RuntimeObject* locale);
VELL_API int16_t Int16FromText(RuntimeText* text, RuntimeObject* locale);
VELL_API int32_t Int32FromText(RuntimeText* text, RuntimeObject* locale);
VELL_API int64_t Int64FromText(RuntimeText* text, RuntimeObject* locale);
VELL_API uint64_t UIntegerFromText(RuntimeText* text, RuntimeObject* locale);
VELL_API uint8_t UInt8FromText(RuntimeText* text, RuntimeObject* locale);
// Without a locale "65536" gives 0, which the caller cannot tell from a real "0". A "-" is refused
// without a locale, since the type is unsigned.
VELL_API uint16_t UInt16FromText(RuntimeText* text, RuntimeObject* locale);
VELL_API uint32_t UInt32FromText(RuntimeText* text, RuntimeObject* locale);
VELL_API uint64_t UInt64FromText(RuntimeText* text, RuntimeObject* locale);

// The String counterparts follow the same two sets of rules, chosen by whether a locale is given.
VELL_API int64_t IntegerFromString(stringStorage* text, RuntimeObject* locale);
VELL_API int8_t Int8FromString(stringStorage* text, RuntimeObject* locale);
VELL_API int16_t Int16FromString(stringStorage* text, RuntimeObject* locale);
VELL_API int32_t Int32FromString(stringStorage* text, RuntimeObject* locale);
VELL_API int64_t Int64FromString(stringStorage* text, RuntimeObject* locale);
VELL_API uint64_t UIntegerFromString(stringStorage* text, RuntimeObject* locale);
VELL_API uint8_t UInt8FromString(stringStorage* text, RuntimeObject* locale);
VELL_API uint16_t UInt16FromString(stringStorage* text, RuntimeObject* locale);
VELL_API uint32_t UInt32FromString(stringStorage* text, RuntimeObject* locale);
VELL_API uint64_t UInt64FromString(stringStorage* text, RuntimeObject* locale);

// These have no locale argument, so the strict decimal rules apply and a wide number wraps:
// 18446744073709551621, which is 2 to the 64th plus 5, gives 5.
VELL_API int64_t IntegerFromStringNoLocale(stringStorage* text);
VELL_API int64_t Int64FromStringNoLocale(stringStorage* text);
VELL_API uint64_t UIntegerFromStringNoLocale(stringStorage* text);
VELL_API uint64_t UInt64FromStringNoLocale(stringStorage* text);

// The number at the start of the text, or 0. Without a locale "&h", "&o" and "&b" choose a radix.
VELL_API int64_t IntegerParse(RuntimeText* text, RuntimeObject* locale);
// The rest of the text after the number is ignored, so "12abc" gives 12. As 0 also stands for no
// number, use Int8FromText where bad input must be noticed. Without a locale, "&hFF" is 255 and
// gives -1 in this width.
VELL_API int8_t Int8Parse(RuntimeText* text, RuntimeObject* locale);
VELL_API int16_t Int16Parse(RuntimeText* text, RuntimeObject* locale);
VELL_API int32_t Int32Parse(RuntimeText* text, RuntimeObject* locale);
VELL_API int64_t Int64Parse(RuntimeText* text, RuntimeObject* locale);
VELL_API uint64_t UIntegerParse(RuntimeText* text, RuntimeObject* locale);
// Without a locale "&hFF" gives 255 here and "&h1FF" gives 255 too, as the ninth bit is dropped.
VELL_API uint8_t UInt8Parse(RuntimeText* text, RuntimeObject* locale);
VELL_API uint16_t UInt16Parse(RuntimeText* text, RuntimeObject* locale);
VELL_API uint32_t UInt32Parse(RuntimeText* text, RuntimeObject* locale);
VELL_API uint64_t UInt64Parse(RuntimeText* text, RuntimeObject* locale);

// With no locale to pass, the radix prefixes work here: "&b101" gives 5 and "&o17" gives 15. Empty
// text gives 0.
VELL_API int64_t IntegerFromStringParse(stringStorage* text);
VELL_API int64_t Int64FromStringParse(stringStorage* text);
VELL_API uint64_t UIntegerFromStringParse(stringStorage* text);
VELL_API uint64_t UInt64FromStringParse(stringStorage* text);

// The bits of the value in its own width, padded with zeros to `minimumDigits`.
VELL_API stringStorage* Int8ToBinary(int8_t value, uint64_t minimumDigits);
// The width shows in negative values: -1 gives sixteen ones here and eight from Int8ToBinary.
// `minimumDigits` only lengthens the result: 5 becomes "00000101" for 8 and stays "101" for 2.
VELL_API stringStorage* Int16ToBinary(int16_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int32ToBinary(int32_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int64ToBinary(int64_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt8ToBinary(uint8_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt16ToBinary(uint16_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt32ToBinary(uint32_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt64ToBinary(uint64_t value, uint64_t minimumDigits);

// The value is taken as unsigned bits first, so -1 is 255 and gives "377", with no minus sign.
VELL_API stringStorage* Int8ToOctal(int8_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int16ToOctal(int16_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int32ToOctal(int32_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int64ToOctal(int64_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt8ToOctal(uint8_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt16ToOctal(uint16_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt32ToOctal(uint32_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt64ToOctal(uint64_t value, uint64_t minimumDigits);

// -128 has the bits of 128 and gives "80", as UInt8ToHex does for 128. Reading "80" back with
// Int8FromHexString restores -128, so the two widths must match on a round trip.
VELL_API stringStorage* Int8ToHex(int8_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int16ToHex(int16_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int32ToHex(int32_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int64ToHex(int64_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt8ToHex(uint8_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt16ToHex(uint16_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt32ToHex(uint32_t value, uint64_t minimumDigits);
VELL_API stringStorage* UInt64ToHex(uint64_t value, uint64_t minimumDigits);

// This form has only the two signed widths. A narrower negative value is sign-extended by C on the
// way in: an int8_t of -1 gives 32 ones here, not eight.
VELL_API stringStorage* Int32ToBinaryString(int32_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int64ToBinaryString(int64_t value, uint64_t minimumDigits);
// 32 bits take up to eleven octal digits, and the first of those holds only two bits: -1 gives
// "37777777777".
VELL_API stringStorage* Int32ToOctalString(int32_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int64ToOctalString(int64_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int32ToHexString(int32_t value, uint64_t minimumDigits);
VELL_API stringStorage* Int64ToHexString(int64_t value, uint64_t minimumDigits);

// Decimal. With a locale, a value above the largest Int64 raises.
VELL_API RuntimeText* Int8ToText(int8_t value, RuntimeObject* locale);
// Unlike the radix functions above, these keep the sign: -1 gives "-1" without a locale.
VELL_API RuntimeText* Int16ToText(int16_t value, RuntimeObject* locale);
VELL_API RuntimeText* Int32ToText(int32_t value, RuntimeObject* locale);
VELL_API RuntimeText* Int64ToText(int64_t value, RuntimeObject* locale);
VELL_API RuntimeText* UInt8ToText(uint8_t value, RuntimeObject* locale);
VELL_API RuntimeText* UInt16ToText(uint16_t value, RuntimeObject* locale);
VELL_API RuntimeText* UInt32ToText(uint32_t value, RuntimeObject* locale);
// This is the one width that can pass the limit for a locale: 9223372036854775808 raises with a
// locale and is written in full without one.
VELL_API RuntimeText* UInt64ToText(uint64_t value, RuntimeObject* locale);

// The same decimal output as a String, where either kind of Locale will do.
VELL_API stringStorage* Int8ToString(int8_t value, RuntimeObject* locale);
VELL_API stringStorage* Int16ToString(int16_t value, RuntimeObject* locale);
VELL_API stringStorage* Int32ToString(int32_t value, RuntimeObject* locale);
VELL_API stringStorage* Int64ToString(int64_t value, RuntimeObject* locale);
VELL_API stringStorage* UInt8ToString(uint8_t value, RuntimeObject* locale);
VELL_API stringStorage* UInt16ToString(uint16_t value, RuntimeObject* locale);
VELL_API stringStorage* UInt32ToString(uint32_t value, RuntimeObject* locale);
VELL_API stringStorage* UInt64ToString(uint64_t value, RuntimeObject* locale);

VELL_API stringStorage* Int32ToStringNoLocale(int32_t value);
VELL_API stringStorage* Int64ToStringNoLocale(int64_t value);
// Signedness matters in decimal: the bits of an int32_t -1 give "4294967295" here and "-1" from
// Int32ToStringNoLocale.
VELL_API stringStorage* UInt32ToStringNoLocale(uint32_t value);
VELL_API stringStorage* UInt64ToStringNoLocale(uint64_t value);

// `pattern` is an ICU decimal pattern, and the locale is required.
VELL_API RuntimeText* Int8_ToTextWithFormat(int8_t value, RuntimeObject* locale,
                                            RuntimeText* pattern);
// The pattern sets grouping and decimals, and the locale supplies the symbols: 1234 with
// "#,##0.00" gives "1,234.00" in US English.
VELL_API RuntimeText* Int16_ToTextWithFormat(int16_t value, RuntimeObject* locale,
                                             RuntimeText* pattern);
VELL_API RuntimeText* Int32_ToTextWithFormat(int32_t value, RuntimeObject* locale,
                                             RuntimeText* pattern);
VELL_API RuntimeText* Int64_ToTextWithFormat(int64_t value, RuntimeObject* locale,
                                             RuntimeText* pattern);
VELL_API RuntimeText* UInt8_ToTextWithFormat(uint8_t value, RuntimeObject* locale,
                                             RuntimeText* pattern);
VELL_API RuntimeText* UInt16_ToTextWithFormat(uint16_t value, RuntimeObject* locale,
                                              RuntimeText* pattern);
VELL_API RuntimeText* UInt32_ToTextWithFormat(uint32_t value, RuntimeObject* locale,
                                              RuntimeText* pattern);
VELL_API RuntimeText* UInt64_ToTextWithFormat(uint64_t value, RuntimeObject* locale,
                                              RuntimeText* pattern);

// The String forms take the pattern as a String too, and need a locale just as the Text forms do.
VELL_API stringStorage* Int8_ToStringWithFormat(int8_t value, RuntimeObject* locale,
                                                stringStorage* pattern);
VELL_API stringStorage* Int16_ToStringWithFormat(int16_t value, RuntimeObject* locale,
                                                 stringStorage* pattern);
VELL_API stringStorage* Int32_ToStringWithFormat(int32_t value, RuntimeObject* locale,
                                                 stringStorage* pattern);
VELL_API stringStorage* Int64_ToStringWithFormat(int64_t value, RuntimeObject* locale,
                                                 stringStorage* pattern);
VELL_API stringStorage* UInt8_ToStringWithFormat(uint8_t value, RuntimeObject* locale,
                                                 stringStorage* pattern);
VELL_API stringStorage* UInt16_ToStringWithFormat(uint16_t value, RuntimeObject* locale,
                                                  stringStorage* pattern);
VELL_API stringStorage* UInt32_ToStringWithFormat(uint32_t value, RuntimeObject* locale,
                                                  stringStorage* pattern);
VELL_API stringStorage* UInt64_ToStringWithFormat(uint64_t value, RuntimeObject* locale,
                                                  stringStorage* pattern);

// True only for "True", in any case and between any spaces and tabs.
VELL_API bool BooleanFromString(stringStorage* text);
// Every byte but 0 is "True".
VELL_API stringStorage* BooleanToString(uint8_t value);

VELL_END_DECLS
