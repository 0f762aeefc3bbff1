/*
 * Covers Double, Single and Currency in both API families, one that works on String and one on
 * Text, with no locale, the raw locale and real ones. Values are written and read back, and then
 * the edges are tried: bad patterns, unreadable or empty input, stray bytes and radix prefixes.
 * Currency is an int64_t of ten-thousandths and is tested for exactness at both ends of its range.
 * Readers that fail return 0 as well as raising, so the exception tells a failure from a real
 * zero.
 */
#include "standin/locales.h"
#include "tests/support/runtime.h"
#include "tests/support/strings.h"
#include "vell/integer.h"
#include "vell/number.h"

namespace test {
namespace {

// String functions mostly raise the first class and Text functions the second, so the same mistake
// is checked once for each family.
constexpr char kClassic[] = "InvalidArgumentException";
constexpr char kInvalidArgument[] = "Vell.Core.InvalidArgumentException";

TEST(FloatingPoint, EachFormHasItsOwnDigits) {
  const Object raw = NewRawLocale();
  // Six fixed decimals come from both Single forms and from Double_ToText without a locale. Of
  // these calls, just Double_ToText with the raw locale groups digits.
  EXPECT_EQ(Take(Double_ToString(nullptr, 1234.5)), "1234.5");
  EXPECT_EQ(Take(Double_ToString(raw, 1234.5)), "1234.5");
  EXPECT_EQ(Take(Double_ToText(nullptr, 1234.5)), "1234.500000");
  EXPECT_EQ(Take(Double_ToText(raw, 1234.5)), "1,234.5");
  EXPECT_EQ(Take(Single_ToString(nullptr, 1234.5)), "1234.500000");
  EXPECT_EQ(Take(Single_ToText(raw, 1234.5)), "1234.500000");
}

TEST(FloatingPoint, RoundTripsThroughALocaleOfEitherKind) {
  const Object german = NewLocale("de_DE");
  for (const Object& locale : {german, NewClassicLocale(german)}) {
    EXPECT_EQ(Take(Double_ToString(locale, -1234.5)), "-1.234,5");
    EXPECT_EQ(Take(Single_ToString(locale, -1234.5)), "-1.234,5");
    EXPECT_EQ(Double_FromString(Str("-1.234,5"), locale), -1234.5);
    EXPECT_EQ(Single_FromString(Str("-1.234,5"), locale), -1234.5f);
  }
}

TEST(FloatingPoint, IsFormattedWholeHoweverLong) {
  // The result has 401 characters. The double nearest to 1e300 is not exactly that power of ten,
  // so the zeros show that its shortest digits are written, not its full binary value.
  std::string expected = "1";
  for (int group = 0; group < 100; ++group) expected += ",000";
  EXPECT_EQ(Take(Double_ToText(NewLocale("en_US"), 1e300)), expected);
}

TEST(FloatingPoint, PatternErrorsHaveTheClassOfTheirAPI) {
  const Object german = NewLocale("de_DE");
  EXPECT_EQ(Take(Double_ToStringWithFormat(german, Str("#,##0.00"), 1234.567)), "1.234,57");
  EXPECT_EQ(Take(Single_ToTextWithFormat(german, Txt("0%"), 0.25)), "25%");

  // Both arguments are null, and the message shows that the locale is checked before the format.
  Double_ToStringWithFormat(nullptr, nullptr, 1);
  EXPECT_RAISED(kClassic, "Locale cannot be Nil.");
  Double_ToTextWithFormat(nullptr, nullptr, 1);
  EXPECT_RAISED(kInvalidArgument, "Locale cannot be Nil.");
  Single_ToStringWithFormat(german, nullptr, 1);
  EXPECT_RAISED(kClassic, "Format cannot be empty.");
  Double_ToTextWithFormat(german, nullptr, 1);
  EXPECT_RAISED(kInvalidArgument, "Format cannot be empty.");
  // A classic locale around nullptr is itself not null, so it passes the first check and fails
  // when the formatter is made.
  Double_ToStringWithFormat(NewClassicLocale(nullptr), Str("0"), 1);
  EXPECT_RAISED("RuntimeException", "Formatter could not be initialized.");
  // For a bad pattern the class depends on the type too: these are both String functions, yet
  // Double raises the classic class and Single the other.
  Double_ToStringWithFormat(german, Str("#0#"), 1);
  EXPECT_RAISED(kClassic, "Bad format");
  Single_ToStringWithFormat(german, Str("#0#"), 1);
  EXPECT_RAISED(kInvalidArgument, "Bad format");
}

TEST(FloatingPoint, OnlySomeReadersRaiseForUnreadableText) {
  const Object german = NewLocale("de_DE");
  // Double_FromString answers 0 without raising, while Single_FromString raises for the same text.
  // Keep the two apart when changing shared reading code.
  EXPECT_EQ(Double_FromString(Str("viele"), german), 0);
  EXPECT_EQ(Double_Parse(Txt("viele"), german), 0);
  EXPECT_EQ(Double_FromText(Txt("12abc"), nullptr), 12);
  EXPECT_EQ(Double_Parse(nullptr, nullptr), 0);

  Double_FromText(Txt("viele"), german);
  EXPECT_RAISED("RuntimeException", "U_PARSE_ERROR");
  Single_FromString(Str("viele"), german);
  EXPECT_RAISED("RuntimeException", "U_PARSE_ERROR");
  Double_FromStringNoLocale(nullptr);
  EXPECT_RAISED(kClassic, "Empty string values are not valid doubles.");
  Single_FromStringNoLocale(nullptr);
  EXPECT_RAISED(kClassic, "Empty string values are not valid singles.");
  Single_FromText(nullptr, nullptr);
  EXPECT_RAISED(kInvalidArgument, "Empty text values are not valid singles.");
}

// As 25° written in Latin-1 and read as UTF-8: the number before such a byte is still there.
TEST(FloatingPoint, LenientReadersTakeTheNumberBeforeAByteThatIsNoCharacter) {
  EXPECT_EQ(Double_FromStringNoLocale(Str("25\xB0")), 25);
  EXPECT_EQ(Double_FromString(Str("2,5\xB0"), NewLocale("de_DE")), 2.5);
  EXPECT_EQ(Double_StringParse(Str("  12\xFF", kNoEncoding)), 12);
  EXPECT_EQ(Single_StringParse(Str("1.5\xFF")), 1.5f);
  EXPECT_EQ(Single_FromStringNoLocale(Str("1.5\xFF")), 1.5f);
  // With no digits before the bad byte the result is 0, not the exception that a null string
  // causes.
  EXPECT_EQ(Single_FromStringNoLocale(Str("\xFF")), 0);
  EXPECT_EQ(IntegerFromStringParse(Str("12\xFF")), 12);
  EXPECT_EQ(UInt64FromStringParse(Str("&hff\xC3")), 255u);
  EXPECT_EQ(Double_StringParse(Str("12", kUnconvertibleBig5)), 12);
}

TEST(FloatingPoint, RadixPrefixesAreUnsigned) {
  EXPECT_EQ(Double_FromString(Str("&hFF"), NewLocale("de_DE")), 255);
  EXPECT_EQ(Double_FromString(StrIn(kUTF16BE, "&hFF"), NewLocale("de_DE")), 255);
  EXPECT_EQ(Double_FromStringNoLocale(StrIn(kUTF32, "&o17")), 15);
  EXPECT_EQ(Single_StringParse(Str("  &b101")), 5);
  // The low 64 bits are all ones, and UINT64_MAX as a Double rounds to 2^64. A signed reading
  // would give -1.
  EXPECT_EQ(Double_Parse(Txt("&h1FFFFFFFFFFFFFFFF"), nullptr), 0x1p64);
  EXPECT_EQ(Double_Parse(Txt("&x1"), nullptr), 0);
  // Single_FromStringNoLocale does not know the prefixes and stops at the "&", although
  // Double_FromStringNoLocale reads "&o17" above.
  EXPECT_EQ(Single_FromStringNoLocale(Str("&hFF")), 0);
}

TEST(Currency, RoundTripsWithoutALocale) {
  const std::pair<int64_t, const char*> kCases[] = {
      {0, "0"},
      {10000, "1"},
      {1000000, "100"},
      {12345, "1.2345"},
      {-5, "-0.0005"},
      {-12345000, "-1234.5"},
      {INT64_MAX, "922337203685477.5807"},
  };
  for (const auto& [value, text] : kCases) {
    EXPECT_EQ(Take(Currency_ToStringNoLocale(value)), text);
    EXPECT_EQ(Take(Currency_ToText(value, NewRawLocale())), text);
    EXPECT_EQ(Take(StringStrCurrency(value)), text);
    EXPECT_EQ(Currency_FromStringNoLocale(Str(text)), value);
  }
  // INT64_MIN stands outside the table because it can be written but not read back:
  // Currency_FromStringNoLocale is not asked, and the other readers refuse this text in the next
  // test.
  EXPECT_EQ(Take(StringStrCurrency(INT64_MIN)), "-922337203685477.5808");
  EXPECT_EQ(Currency_FromText(Txt(" \t-.50"), nullptr), -5000);
}

TEST(Currency, RefusesWhatItCannotHoldExactly) {
  // Unlike the Double readers, these accept no partial match: a fifth decimal, a bare point or a
  // trailing blank spoils the whole text. The last entry is 2^64 + 1, which would pass as 1 if the
  // digits wrapped.
  for (const std::string text : {"12.34567", "12.", "+12", "12 ", " ", "-", "1,000",
                                 "-922337203685477.5808", "18446744073709551617"}) {
    EXPECT_EQ(Currency_FromText(Txt(text), nullptr), 0);
    EXPECT_RAISED("Vell.Core.BadDataException", "The text is not a valid currency.");
    EXPECT_EQ(Currency_FromString(Str(text), nullptr), 0);
    EXPECT_RAISED(kClassic, text + " is not a valid currency.");
  }
  Currency_FromText(nullptr, nullptr);
  EXPECT_RAISED(kInvalidArgument, "Empty text values are not valid currency.");
  Currency_FromString(nullptr, nullptr);
  EXPECT_RAISED(kClassic, "Empty string values are not valid currency.");
}

TEST(Currency, TakesTheFormOfMoneyInALocale) {
  const Object american = NewLocale("en_US");
  EXPECT_EQ(Take(Currency_ToString(12345600, NewClassicLocale(american))), "$1,234.56");
  EXPECT_EQ(Currency_FromText(Txt("$1,234.56"), american), 12345600);
  EXPECT_EQ(Currency_FromString(Str("lots"), american), 0);
  EXPECT_RAISED("RuntimeException", "U_PARSE_ERROR");
}

// A Double holds about 16 digits, which leave the largest amounts without their cents.
TEST(Currency, KeepsEveryDigitInALocale) {
  const Object american = NewLocale("en_US");
  // Amounts are rounded to cents: 1.2345 gives $1.23 and 1.235 gives $1.24. The sign survives even
  // when the cents round to zero, as in -$0.00.
  const std::pair<int64_t, const char*> kCases[] = {
      {INT64_MAX, "$922,337,203,685,477.58"},
      {INT64_MIN, "-$922,337,203,685,477.58"},
      {9000000000000000100, "$900,000,000,000,000.01"},
      {-9000000000000000100, "-$900,000,000,000,000.01"},
      {12345, "$1.23"},
      {12350, "$1.24"},
      {-5, "-$0.00"},
  };
  for (const auto& [value, text] : kCases) {
    EXPECT_EQ(Take(Currency_ToText(value, american)), text) << value;
  }
  EXPECT_EQ(Take(Currency_ToText(INT64_MAX, NewLocale("de_DE"))), "922.337.203.685.477,58\u00A0€");

  // Reading rounds to a ten-thousandth with ties away from zero, so $1.00005 is 10000.5 units and
  // becomes 10001. Amounts past the range clamp here, whereas without a locale they raise.
  const std::pair<const char*, int64_t> kRead[] = {
      {"$922,337,203,685,477.58", 9223372036854775800},
      {"-$922,337,203,685,477.58", -9223372036854775800},
      {"$900,000,000,000,000.01", 9000000000000000100},
      {"$0.29", 2900},
      {"$1.00005", 10001},
      {"-$1.00005", -10001},
      {"$1.00004999", 10000},
      {"$1,000,000,000,000,000", INT64_MAX},
      {"-$1,000,000,000,000,000", INT64_MIN},
  };
  for (const auto& [text, value] : kRead)
    EXPECT_EQ(Currency_FromText(Txt(text), american), value) << text;
}

}  // namespace
}  // namespace test
