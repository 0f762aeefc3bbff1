/*
 * Checks the classic functions that write numbers as text, by a picture or at seven significant
 * digits, and those that read them back under differing grammars. Most tests walk a table and
 * print the failing input, so a new case is one more row. The last two tests switch the process
 * locale with UseLocale; the first of them records its results before the switch, so its order
 * matters.
 */
#include <cmath>

#include "tests/support/runtime.h"
#include "vell/number.h"
#include "vell/variant.h"

namespace test {
namespace {

using namespace std::string_view_literals;

constexpr uint32_t kUTF16 = 0x100;

TEST(Format, FollowsItsPicture) {
  // A picture has up to three sections split by semicolons: the first is the default, the second
  // takes negative values, the third zero and NaN. Without a third, zero falls back to the first.
  // Other text must be escaped with a backslash to appear, so "Count: $#" gives just "5".
  const struct {
    double value;
    const char* picture;
    const char* result;
  } kCases[] = {
      // Signs appear only where the picture has them.
      {-5, "#", "5"},
      {-5, "-#", "-5"},
      {5, "+#", "+5"},
      {0, "+#", "0"},
      {-0.001, "-0.00", "-0.00"},
      // Placeholders and grouping.
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {123456, "#,#", "123,456"},
      {5, "#,##0.00", "5.00"},
      {5, "0,000", "0,005"},
      {0.5, "#.##", "0.5"},
      {100, "#.##", "100."},
      {0.256, "0.0%", "25.6%"},
      {1e22, "#", "10000000000000000000000"},
      // Ties go to the even digit.
      {0.5, "#", "0"},
      {1.5, "#", "2"},
      {0.25, "#.#", "0.2"},
      // Exponents.
      {1234.5, "sCIENTIFIC", "1.234500E+3"},
      {0, "Scientific", "0.000000E+0"},
      {-0.00015, "-0.00e-", "-1.50e-4"},
      {150, "0.0e-", "1.5e2"},
      {150, "0.00E+00", "1.50E+2"},
      {1e100, "0e", "1e+100"},
      {150, "0.0e+-", "1.5e+2"},
      // Literals.
      {5, "Count: $#", "5"},
      {5, "\\€#\\;\\", "€5;"},
      {5, "", ""},
      // Sections.
      {-5, "#;(#)", "(5)"},
      {0, "#;(#)", "0"},
      {0, "#;(#);\\z\\e\\r\\o", "zero"},
      {NAN, "#;(#);\\?", "?"},
      {NAN, "#.##", "NaN."},
      {-INFINITY, "-#e", "-inf"},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(Take(StringFormat(Str(row.picture), false, row.value)), row.result) << row.picture;
  }
  // The bytes are UTF-16 with the low byte first. The sv suffix keeps the embedded zeros, and
  // "\000" is written in full so that the digit after it is not read into the escape.
  EXPECT_EQ(Take(StringFormat(Str("0\0.\0000\0"sv, kUTF16), false, 2)), "2.0");
}

// "inf" and "NaN" have no exponent, so its letter is dropped, and the placeholders after it, which
// were not counted, stand where the integer digits go: the first takes the whole text, the next
// adds a "0".
TEST(Format, PlacesNonFiniteValuesWithoutAnExponent) {
  // With "0.00E+00", NaN takes the first "0", the fraction gives ".00", and the two placeholders
  // after the dropped exponent add "00": "NaN.0000".
  const struct {
    double value;
    const char* picture;
    const char* result;
  } kCases[] = {
      {INFINITY, "E00", "inf0"},     {INFINITY, "E,00", "inf0"},
      {-INFINITY, "E+0", "-inf"},    {NAN, "#;#;E00", "NaN0"},
      {INFINITY, "0E0.0", "inf0.0"}, {INFINITY, "#,##0e", "inf"},
      {NAN, "0.00E+00", "NaN.0000"}, {-INFINITY, "Scientific", "-inf.000000-"},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(Take(StringFormat(Str(row.picture), false, row.value)), row.result)
        << row.value << " " << row.picture;
  }
}

TEST(Str, GivesSevenSignificantDigits) {
  // Plain notation holds up to 1000000 and down to 0.00001, with at most seven decimals, so
  // 0.000012345678 keeps just three digits. 1000001 and -1e-6 already need an exponent. Zero and
  // NaN lose their sign.
  const std::pair<double, const char*> kCases[] = {
      {-0.0, "0"},
      {-2.5, "-2.5"},
      {100, "100"},
      {123456.789, "123456.8"},
      {999999.96, "1000000"},
      {1e6, "1000000"},
      {1000001, "1.000001e+6"},
      {1e-5, "0.00001"},
      {0.000012345678, "0.0000123"},
      {-1e-6, "-1.000000e-6"},
      {1.5e300, "1.500000e+300"},
      {-NAN, "NaN"},
      {-INFINITY, "-inf"},
  };
  for (const auto& [value, text] : kCases) EXPECT_EQ(Take(StringStrDouble(value)), text);
  EXPECT_EQ(Take(StringStrSingle(0.1f)), "0.1");
  EXPECT_EQ(Take(StringStrInt8(-1)), "-1");
  EXPECT_EQ(Take(StringStrUInt64(UINT64_MAX)), "18446744073709551615");
}

TEST(Str, OfAVariantGoesByItsType) {
  // The amount is 12345.6789 and is cut to seven significant digits like a Double, while the Int32
  // with the same digits keeps all nine.
  EXPECT_EQ(Take(runCStr(Own(CurrencyToVariant(123456789)))), "12345.68");
  EXPECT_EQ(Take(runCStr(Own(Int32ToVariant(123456789)))), "123456789");
  EXPECT_EQ(Take(StringStrVariant(Own(BooleanToVariant(true)))), "True");
  EXPECT_EQ(Take(ColorToString(0x00FF8001)), "&h00FF8001");
  EXPECT_EQ(runCStr(nullptr), nullptr);
  EXPECT_EQ(runCStr(New("Random")), nullptr);
  EXPECT_RAISED("TypeMismatchException");
}

TEST(Hex, ShowsTheBitsOfTheWidth) {
  EXPECT_EQ(Take(RuntimeHexInt8(-1)), "FF");
  EXPECT_EQ(Take(RuntimeOctInt8(-1)), "377");
  EXPECT_EQ(Take(RuntimeBinUInt16(5)), "101");
  EXPECT_EQ(Take(RuntimeHexInt64(INT64_MIN)), "8000000000000000");
  // Floating-point values become 32-bit integers first: -1.5 truncates to -1, 3e9 clamps to
  // INT32_MAX and NaN becomes 0.
  EXPECT_EQ(Take(RuntimeHexDouble(-1.5)), "FFFFFFFF");
  EXPECT_EQ(Take(RuntimeHexSingle(3e9f)), "7FFFFFFF");
  EXPECT_EQ(Take(RuntimeHexDouble(NAN)), "0");
  EXPECT_EQ(Take(RuntimeEncodeHex(Own(RuntimeDecodeHex(Str("01ab"))), true)), "01 AB");
}

TEST(ClassicReaders, EachHaveTheirOwnGrammar) {
  // StringVal and StringToInt64 skip leading blanks and honour an exponent; runCLong does neither,
  // so "1.23e5" is 1 to it. In "&h1G2" the first two pass over the G and read 0x12, while runCLong
  // stops at it. 18446744073709551617 is 2^64 + 1, which wraps to 1 in the integer readers.
  const struct {
    const char* text;
    double val;
    int64_t asLong;
    int64_t asInt64;
  } kCases[] = {
      {"", 0, 0, 0},
      {"abc", 0, 0, 0},
      {" \t12abc", 12, 0, 12},
      {"+7", 7, 0, 7},
      {"-12.75", -12.75, -12, -12},
      {"1,234", 1, 1, 1},
      {"1d3", 1, 1, 1},
      {"1.23e5", 123000, 1, 123000},
      {"125e-1", 12.5, 125, 12},
      {".05E2", 5, 0, 5},
      {"&HFF", 255, 255, 255},
      {"&o17", 15, 15, 15},
      {"&h1G2", 18, 1, 18},
      {"&x1", 0, 0, 0},
      {"&", 0, 0, 0},
      {"-&h10", 0, 0, 0},
      {"&hFFFFFFFFFFFFFFFF", -1, -1, -1},
      {"18446744073709551617", 0x1p64, 1, 1},
      {"1e999999999999999", INFINITY, 1, 0},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(StringVal(Str(row.text)), row.val) << row.text;
    EXPECT_EQ(runCLong(Str(row.text)), row.asLong) << row.text;
    EXPECT_EQ(StringToInt64(Str(row.text)), row.asInt64) << row.text;
  }
}

TEST(ClassicReaders, ReadAnyEncodingButValOnlySoFar) {
  const String wide = Str("4\0002\0"sv, kUTF16);
  EXPECT_EQ(StringVal(wide), 42);
  EXPECT_EQ(runCDbl(wide), 42);
  EXPECT_EQ(runCLong(wide), 42);
  EXPECT_EQ(StringToInt64(wide), 42);
  // StringVal looks at the first 127 characters: after 125 blanks just "12" is left of "1234", and
  // after 200 blanks nothing.
  EXPECT_EQ(StringVal(Str(std::string(125, ' ') + "1234")), 12);
  EXPECT_EQ(StringVal(Str(std::string(200, ' ') + "1")), 0);
}

// The order of this list is the order that both ElementsAre calls below expect. The first two
// entries follow the process locale, the first because its second argument is true; the other four
// must read the same before and after UseLocale.
std::vector<std::string> PrintInvoice() {
  constexpr double kTotal = 1234.5;
  return {Take(StringFormat(Str("#,##0.00"), true, kTotal)),
          Take(runCStr(Own(DoubleToVariant(kTotal)))),
          Take(StringFormat(Str("#,##0.00"), false, kTotal)),
          Take(StringStrDouble(kTotal)),
          Take(Double_ToText(nullptr, kTotal)),
          Take(Currency_ToStringNoLocale(12345000))};
}

TEST(ProcessLocale, ChangesOnlyFormatCStrAndCDbl) {
  EXPECT_THAT(PrintInvoice(),
              ElementsAre("1,234.50", "1234.5", "1,234.50", "1234.5", "1234.500000", "1234.5"));
  EXPECT_EQ(runCDbl(Str("1,234.5")), 1234.5);

  UseLocale("de_DE");
  EXPECT_THAT(PrintInvoice(),
              ElementsAre("1.234,50", "1234,5", "1,234.50", "1234.5", "1234.500000", "1234.5"));
  EXPECT_EQ(runCDbl(Str("1.234,5")), 1234.5);
  // StringVal still takes a point as the decimal mark here, whereas runCDbl has just read the same
  // character as a group separator.
  EXPECT_EQ(StringVal(Str("1.5")), 1.5);
  EXPECT_EQ(Double_FromStringNoLocale(Str("1.5")), 1.5);
}

TEST(ProcessLocale, WithADecimalCommaAndNoGroupingGroupsByPoints) {
  UseLocale("kab_DZ");
  EXPECT_EQ(runCDbl(Str("1,5")), 1.5);
  EXPECT_EQ(Take(StringFormat(Str("#,##0.0"), true, 1234.5)), "1.234,5");
}

}  // namespace
}  // namespace test
