/*
 * Exercises the integer parsers and formatters for the various widths, and the Boolean words.
 * Parsing comes in three kinds: strict without a locale, where extra digits wrap to the width; by
 * locale, where the range is checked; and lenient, which takes the valid beginning and gives 0 for
 * the rest. Each kind exists for Text and for String, and they differ mainly in the exception
 * class. A refused call returns 0 or nullptr, and the exception is checked right after it.
 */
#include "vell/integer.h"

#include "standin/locales.h"
#include "tests/support/runtime.h"
#include "tests/support/strings.h"

namespace test {
namespace {

using namespace std::string_view_literals;

// String functions mostly raise the first class for any bad input. Text functions split the cases:
// the second for empty input or a value out of range, the third for a character that does not
// belong.
constexpr char kClassic[] = "InvalidArgumentException";
constexpr char kInvalidArgument[] = "Vell.Core.InvalidArgumentException";
constexpr char kBadData[] = "Vell.Core.BadDataException";

TEST(IntegerParsing, RadixDigitsWrapToTheWidth) {
  EXPECT_EQ(Int32FromHex(Txt("7fffFFFF")), INT32_MAX);
  EXPECT_EQ(Int32FromHexString(Str("80000000")), INT32_MIN);
  // The digits are collected and then cut to the width: 0x1FF keeps 0xFF, which is -1 as an Int8,
  // and the nine binary digits below keep their last eight, 00000001.
  EXPECT_EQ(Int8FromHex(Txt("1FF")), -1);
  EXPECT_EQ(UInt8FromBinaryString(Str("100000001")), 1);
  EXPECT_EQ(UIntegerFromOctal(Txt("1777777777777777777777")), UINT64_MAX);
}

TEST(IntegerParsing, RadixParsersNameWhatTheyRefuse) {
  // The message quotes the whole character, though it takes four bytes in UTF-8 and two units in
  // UTF-16. The valid "1" before it is discarded.
  EXPECT_EQ(Int32FromHex(Txt("1😀")), 0);
  EXPECT_RAISED(kBadData, "Character '😀' is not valid hex data");
  EXPECT_EQ(Int32FromHex(Txt("Ł")), 0);  // The low byte of this one is an "A".
  EXPECT_RAISED(kBadData, "Character 'Ł' is not valid hex data");
  EXPECT_EQ(Int16FromOctal(Txt("78")), 0);
  EXPECT_RAISED(kBadData, "Character '8' is not valid octal data");
  // Radix parsers do not skip blanks, unlike the lenient ones further down.
  EXPECT_EQ(Int64FromBinaryString(Str(" 1")), 0);
  EXPECT_RAISED(kClassic, "Character ' ' is not valid binary data");
  IntegerFromBinary(nullptr);
  EXPECT_RAISED(kInvalidArgument, "Empty text values are not valid input.");
  IntegerFromBinaryString(nullptr);
  EXPECT_RAISED(kClassic, "Empty string values are not valid input.");
}

TEST(IntegerParsing, RadixStringsAreReadAsCharacters) {
  EXPECT_EQ(Int32FromHexString(StrIn(kUTF16, "7fFF")), 0x7FFF);
  EXPECT_EQ(UInt8FromBinaryString(StrIn(kUTF32BE, "101")), 5);
  EXPECT_EQ(Int16FromOctalString(StrIn(kWindows1252, "17")), 15);
  // The "é" is two bytes in UTF-8 and UTF-16 but one in Windows-1252. The message must be the same
  // for all three, so the text has to be decoded before its digits are checked.
  for (const String& text : {StrIn(kUTF16, "1é"), StrIn(kWindows1252, "1é"), Str("1é")}) {
    EXPECT_EQ(Int64FromHexString(text), 0);
    EXPECT_RAISED(kClassic, "Character 'é' is not valid hex data");
  }
}

TEST(IntegerParsing, WithoutALocaleIsStrictAndWraps) {
  // 300 does not fit an Int8 and wraps: 300 - 256 = 44. No exception follows, in contrast to the
  // same number read with a locale.
  EXPECT_EQ(Int8FromText(Txt("300"), nullptr), 44);
  EXPECT_EQ(Int8FromText(Txt("-128"), nullptr), -128);
  EXPECT_EQ(Int64FromStringNoLocale(Str("-9223372036854775808")), INT64_MIN);
  EXPECT_EQ(Int16FromString(Str("4\0002\0"sv, kUTF16), nullptr), 42);

  const std::pair<const char*, const char*> kRefused[] = {
      {"-", "- must be followed by one or more digits."},
      {"--1", "Character '-' is not a valid number"},
      {"+1", "Character '+' is not a valid number"},
      {"1,000", "Character ',' is not a valid number"},
      {"1é", "Character 'é' is not a valid number"},
  };
  for (const auto& [text, message] : kRefused) {
    EXPECT_EQ(Int32FromText(Txt(text), nullptr), 0);
    EXPECT_RAISED(kBadData, message);
    EXPECT_EQ(Int32FromString(Str(text), nullptr), 0);
    EXPECT_RAISED(kClassic, message);
  }
  // An unsigned type refuses the minus sign itself here, so -1 does not wrap to 255.
  EXPECT_EQ(UInt8FromText(Txt("-1"), nullptr), 0);
  EXPECT_RAISED(kBadData, "Character '-' is not a valid number");
}

TEST(IntegerParsing, RefusesInputWithoutCharacters) {
  IntegerFromText(nullptr, nullptr);
  EXPECT_RAISED(kInvalidArgument, "Empty text values are not valid integers.");
  // A string with a byte that is invalid in its encoding counts as empty as a whole, even though a
  // digit comes first. The lenient parsers keep such a digit.
  for (const String& text : {String(), Str("1\xFF")}) {
    EXPECT_EQ(IntegerFromString(text, nullptr), 0);
    EXPECT_RAISED(kClassic, "Empty strings values are not valid integers.");
  }
}

TEST(IntegerParsing, WithALocaleChecksTheRange) {
  const Object german = NewLocale("de_DE");
  // The point groups digits in German, and the word after the number is ignored, which the strict
  // parser would refuse.
  EXPECT_EQ(Int32FromText(Txt("-1.234 Stück"), german), -1234);
  EXPECT_EQ(Int32FromString(Str("1.234"), NewClassicLocale(german)), 1234);
  // UInt64 lets -1 wrap to its largest value, while UInt16 below reports the same text as out of
  // range. One more than UINT64_MAX fails in ICU instead of wrapping.
  EXPECT_EQ(UInt64FromText(Txt("-1"), german), UINT64_MAX);
  EXPECT_EQ(UInt64FromText(Txt("18.446.744.073.709.551.615"), german), UINT64_MAX);
  EXPECT_EQ(UInt64FromString(Str("18.446.744.073.709.551.616"), german), 0u);
  EXPECT_RAISED("RuntimeException", "U_INVALID_FORMAT_ERROR");

  EXPECT_EQ(UInt16FromText(Txt("-1"), german), 0);
  EXPECT_RAISED(kInvalidArgument, "Input is out of range for this type");
  EXPECT_EQ(Int8FromString(Str("300"), german), 0);
  EXPECT_RAISED(kClassic, "Input is out of range for this type");
  EXPECT_EQ(Int8FromString(Str("viele"), german), 0);
  EXPECT_RAISED("RuntimeException", "U_PARSE_ERROR");
}

TEST(IntegerParsing, LenientlyTakesTheValidBeginning) {
  // Reading stops at the first character that does not fit: "&b102" gives binary 10, which is 2. A
  // plus sign is not accepted, so "+5" has no valid beginning.
  const std::pair<const char*, int64_t> kCases[] = {
      {"  -42xyz", -42}, {"\t&hff", 255}, {"&O17", 15}, {"&b102", 2}, {"&x1", 0},
      {"&", 0},          {"&h", 0},       {"+5", 0},    {"1 000", 1}, {"", 0},
  };
  for (const auto& [text, value] : kCases) {
    EXPECT_EQ(IntegerParse(Txt(text), nullptr), value) << text;
    EXPECT_EQ(IntegerFromStringParse(Str(text)), value) << text;
  }
  EXPECT_EQ(Int8Parse(Txt("&hFFF"), nullptr), -1);
  EXPECT_EQ(UInt32Parse(Txt("-5"), nullptr), 0u);
  // The German text means 1068, and the lenient parser wraps it, 1068 - 4 * 256 = 44, where
  // Int8FromString would raise.
  EXPECT_EQ(Int8Parse(Txt("1.068"), NewLocale("de_DE")), 44);
  EXPECT_EQ(Int8Parse(Txt("viele"), NewLocale("de_DE")), 0);
  EXPECT_EQ(UInt64Parse(Txt("18.446.744.073.709.551.615"), NewLocale("de_DE")), UINT64_MAX);
  // The part after the comma is dropped, and the whole part stays exact although it is larger than
  // INT64_MAX.
  EXPECT_EQ(UInt64Parse(Txt("10000000000000000000,9"), NewLocale("de_DE")), 10000000000000000000u);
}

TEST(IntegerFormatting, RadixDigitsShowTheBitsOfTheWidth) {
  EXPECT_EQ(Take(Int8ToHex(-1, 0)), "FF");
  EXPECT_EQ(Take(Int16ToOctal(-1, 0)), "177777");
  EXPECT_EQ(Take(Int64ToBinaryString(-1, 0)), std::string(64, '1'));
  EXPECT_EQ(Take(Int32ToBinary(0, 0)), "0");
  // The second argument is the least number of digits: short results are padded with zeros, and
  // longer ones are not cut, as 256 with a width of 2 shows.
  EXPECT_EQ(Take(Int32ToHexString(255, 4)), "00FF");
  EXPECT_EQ(Take(UInt32ToHex(256, 2)), "100");
  // A width that is negative when seen as signed means no padding. A huge positive one is taken at
  // its word, so 2^40 digits end in an exception and a null result.
  EXPECT_EQ(Take(UInt32ToHex(10, static_cast<uint64_t>(-4))), "A");

  EXPECT_EQ(UInt32ToHex(10, uint64_t{1} << 40), nullptr);
  EXPECT_RAISED("OutOfMemoryException");
}

TEST(IntegerFormatting, TheRawLocaleGroupsOnlyInText) {
  EXPECT_EQ(Take(Int32ToText(-1234567, nullptr)), "-1234567");
  EXPECT_EQ(Take(Int8ToString(-5, nullptr)), "-5");
  EXPECT_EQ(Take(UInt64ToStringNoLocale(UINT64_MAX)), "18446744073709551615");
  EXPECT_EQ(Take(Int32ToString(1234567, NewRawLocale())), "1234567");
  EXPECT_EQ(Take(Int32ToText(1234567, NewRawLocale())), "1,234,567");
}

TEST(IntegerFormatting, WithALocaleEndsAtTheLargestInt64) {
  const Object locale = NewLocale("en_US");
  EXPECT_EQ(Take(UInt64ToText(INT64_MAX, locale)), "9,223,372,036,854,775,807");
  // Formatting by locale stops at INT64_MAX, also with the raw locale, whereas
  // UInt64ToStringNoLocale writes UINT64_MAX in full above.
  EXPECT_EQ(UInt64ToText(UINT64_MAX, locale), nullptr);
  EXPECT_RAISED("RuntimeException", "Value is too large to format");
  EXPECT_EQ(UInt64ToString(UINT64_MAX, NewRawLocale()), nullptr);
  EXPECT_RAISED("RuntimeException", "Value is too large to format");
  EXPECT_EQ(UInt64_ToTextWithFormat(UINT64_MAX, locale, Txt("0")), nullptr);
  EXPECT_RAISED("RuntimeException", "Value is too large to format");
  // The String function with a pattern reports the same message under the classic class, unlike
  // the three calls before it.
  EXPECT_EQ(UInt64_ToStringWithFormat(UINT64_MAX, locale, Str("0")), nullptr);
  EXPECT_RAISED(kClassic, "Value is too large to format");
}

TEST(IntegerFormatting, PatternsNeedALocaleAndGoodSyntax) {
  const Object german = NewLocale("de_DE");
  EXPECT_EQ(Take(Int16_ToTextWithFormat(-1234, german, Txt("#,##0.00"))), "-1.234,00");
  EXPECT_EQ(Take(UInt32_ToStringWithFormat(UINT32_MAX, german, Str("0"))), "4294967295");

  EXPECT_EQ(Int8_ToTextWithFormat(1, german, Txt("0.0.0")), nullptr);
  EXPECT_RAISED(kInvalidArgument, "Bad format");
  EXPECT_EQ(Int8_ToStringWithFormat(1, german, Str("0.0.0")), nullptr);
  EXPECT_RAISED(kClassic, "Bad format.");
  // UInt64 differs from Int8 in both class and message, which here lacks the final full stop.
  // Merging the two paths would change what callers catch.
  EXPECT_EQ(UInt64_ToStringWithFormat(1, german, Str("0.0.0")), nullptr);
  EXPECT_RAISED(kInvalidArgument, "Bad format");
  EXPECT_EQ(Int8_ToTextWithFormat(1, nullptr, Txt("0")), nullptr);
  EXPECT_RAISED(kInvalidArgument, "Locale cannot be Nil.");
  EXPECT_EQ(Int8_ToStringWithFormat(1, nullptr, Str("0")), nullptr);
  EXPECT_RAISED(kClassic, "Locale cannot be Nil.");
}

TEST(Boolean, IsTrueOnlyByName) {
  EXPECT_TRUE(BooleanFromString(Str(" tRUE\t")));
  for (const char* text : {"True1", "1", "yes", ""}) EXPECT_FALSE(BooleanFromString(Str(text)));
  EXPECT_TRUE(BooleanFromString(StrIn(kUTF16, " True\t")));
  EXPECT_TRUE(BooleanFromString(StrIn(kUTF32BE, "tRUE")));
  EXPECT_FALSE(BooleanFromString(StrIn(kUTF16, "True1")));
  // Values other than 0 and 1 can arrive here, and 2 counts as true.
  EXPECT_EQ(Take(BooleanToString(2)), "True");
  EXPECT_EQ(Take(BooleanToString(0)), "False");
}

// As a field of a structure or a file holds it: what follows a zero byte is no part of the word.
TEST(Boolean, IsReadUpToTheFirstZeroByte) {
  // The sv suffix matters, since a plain literal would end at the first zero and hide the case. A
  // blank between the word and the zero makes the result false, although trailing blanks are
  // accepted when no zero follows.
  EXPECT_TRUE(BooleanFromString(Str("True\0\0\0"sv)));
  EXPECT_TRUE(BooleanFromString(Str(" true\0junk"sv)));
  EXPECT_TRUE(BooleanFromString(StrIn(kUTF16, "TRUE\0\0"sv)));
  EXPECT_FALSE(BooleanFromString(Str("True \0"sv)));
  EXPECT_FALSE(BooleanFromString(Str("\0True"sv)));
}

}  // namespace
}  // namespace test
