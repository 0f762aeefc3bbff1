/*
 * Tests how a Variant of each kind converts to numbers, colors, dates, strings and text, and what
 * is raised when it can't. Most tests are tables of a boxed value and the expected result, run
 * through a converter passed as a function pointer. One large table crosses the kinds with twelve
 * converters and records exceptions as strings beside ordinary results. Classic dates count
 * seconds from 1904 and DateTime values from 1970, so conversions between them shift by a fixed
 * number of seconds.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "standin/dates.h"
#include "tests/values/shown_values.h"
#include "tests/values/variant/samples.h"
#include "vell/exception.h"

namespace test {
namespace {

// The seconds from the start of 1904 to the start of 1970: 66 years with 17 leap days are 24,107
// days of 86,400 seconds.
constexpr double k1970 = 2082844800;

template <typename T>
using Cases = std::vector<std::pair<Object, T>>;

// T is deduced from the converter alone. Wrapping it in type_identity_t keeps the braced table out
// of deduction, so its entries simply convert to T.
template <typename T>
void ExpectConversions(T (*convert)(RuntimeObject*), const Cases<std::type_identity_t<T>>& cases) {
  for (const auto& [value, expected] : cases)
    EXPECT_EQ(convert(value), expected) << Describe(value);
}

std::string AsString(RuntimeObject* value) { return Take(VariantToString(value)); }
std::string AsText(RuntimeObject* value) { return Take(VariantToText(value)); }

TEST(VariantConversion, ToNumbers) {
  // Integers wrap while floating-point values are cut toward zero and clamped: 2^32 + 5 gives 5,
  // -2.9 gives -2 and 1e20 gives the largest Int32. The same hexadecimal digits wrap to -1 in a
  // String but clamp in a C string. Currency holds ten-thousandths, so -15000 is -1.5 and gives
  // -1. The Pascal string's literal is split after its length byte because \234 would be read as
  // one octal escape.
  ExpectConversions(VariantToInt32, {{nullptr, 0},
                                     {Box((1L << 32) + 5), 5},
                                     {Box(-2.9), -2},
                                     {Box(1e20), INT32_MAX},
                                     {Box(NAN), 0},
                                     {Box(true), 1},
                                     {Currency(-15000), -1},
                                     {Box("&hFFFFFFFF"), -1},
                                     {CString("&hFFFFFFFF"), INT32_MAX},
                                     {WString(L" 12.7x"), 12},
                                     {PString("\2"
                                              "34"),
                                      34},
                                     {CString(nullptr), 0},
                                     {Date(3e9), INT32_MAX},
                                     {DateTime(60), 60}});
  ExpectConversions(VariantToUInt32, {{Box(-1.0), 0}, {Box("5e9"), UINT32_MAX}, {Ptr(7), 7}});
  // 9007199254740993 is 2^53 + 1, which a double can't hold, so this fails if the digits are read
  // by way of a double.
  ExpectConversions(VariantToInt64, {{Box(UINT32_MAX), UINT32_MAX},
                                     {Color(0xFF000000), 0xFF000000},
                                     {Box("9007199254740993"), 9007199254740993},
                                     {Date(3e9), 3'000'000'000}});
  // A negative integer is sign-extended and then taken as unsigned, so -1 becomes the maximum,
  // whereas a value that is too large is clamped to it.
  ExpectConversions(VariantToUInt64, {{Box(-1), UINT64_MAX}, {Box(1e30F), UINT64_MAX}});
  // Reading stops at the first character that doesn't fit, so "1,234" gives 1, although the same
  // form counts as numeric further down.
  ExpectConversions(VariantToDouble, {{Box(UINT64_MAX), 18446744073709551615.0},
                                      {Currency(2500), 0.25},
                                      {Box("1,234"), 1},
                                      {Box(Txt("2.5")), 2.5},
                                      {Box(Txt("")), 0},
                                      {Color(0xFF000000), 4278190080.0},
                                      {DateTime(0.5), 0.5}});
  ExpectConversions(VariantToSingle, {{Box(0.1), 0.1F}, {Box(Txt("2.5")), 2.5F}});
  // Amounts are scaled by 10,000, so 3 becomes 30000. 0.00005 is half a unit and rounds up to 1.
  // Leading blanks and a currency sign are skipped, and trailing words are ignored.
  ExpectConversions(VariantToCurrency, {{Box(3), 30000},
                                        {Box(0.00005), 1},
                                        {Box(" $12.50"), 125000},
                                        {Box("€3"), 30000},
                                        {WString(L"£1.5"), 15000},
                                        {Box("12.5 apples"), 125000},
                                        {Box(""), 0}});
  ExpectConversions(VariantToPtr,
                    {{Box("&h10"), reinterpret_cast<void*>(16)}, {CFString(), nullptr}});
}

TEST(VariantConversion, ToBooleanAndColor) {
  // A number is true when any part of it is nonzero. 2^32 and a date of 256 catch a test that
  // looks at just the low 32 bits or the low byte. Among strings "true" counts in any case, but
  // "1" counts in a String and not in a C string.
  ExpectConversions(VariantToBoolean, {{Box("TRUE"), true},
                                       {Box("1"), true},
                                       {Box("2"), false},
                                       {Box("yes"), false},
                                       {CString("1"), false},
                                       {WString(L"True"), true},
                                       {CString(nullptr), false},
                                       {Box(NAN), true},
                                       {Box(1L << 32), true},
                                       {Currency(0), false},
                                       {Currency(1), true},
                                       {Date(0), false},
                                       {Date(256), true}});
  // After &c the last two of eight digits move to the top byte: FF000080 becomes 80FF0000. After
  // &h the digits are taken in the order written. The Pascal string's \12 is octal for its ten
  // characters.
  ExpectConversions(VariantToColor, {{Box("&cFF000080"), 0x80FF0000},
                                     {Box("&C102030"), 0x102030},
                                     {CString("&cFF000080"), 0x80FF0000},
                                     {WString(L"&c102030"), 0x102030},
                                     {PString("\12&hFF000080"), 0xFF000080},
                                     {Box("&c"), 0},
                                     {Box(true), 0xFFFFFF},
                                     {Box(-1), UINT32_MAX}});
}

TEST(VariantConversion, ToStringAndText) {
  // Doubles from 1 up to 10 print plainly and others with an exponent, with at least one decimal:
  // 123 is "1.23e+2". Pointers take eight hexadecimal digits, or sixteen once they pass 32 bits. A
  // wide string yields its raw bytes, four for each wchar_t here, and a Pascal string stops at its
  // length byte, so "\2abc" gives "ab".
  ExpectConversions(AsString, {{nullptr, ""},
                               {Box(-12), "-12"},
                               {Box(0U), "0"},
                               {Box(UINT32_MAX), "4294967295"},
                               {Box(UINT64_MAX), "18446744073709551615"},
                               {Box(1.0), "1.0"},
                               {Box(123.0), "1.23e+2"},
                               {Box(0.5), "5.0e-1"},
                               {Box(0.0), "0.0"},
                               {Box(-2.5F), "-2.5"},
                               {Box(1e10), "1.0e+10"},
                               {Box(1.0 / 3), "3.3333333333333331e-1"},
                               {Box(-INFINITY), "-inf"},
                               {Box(false), "False"},
                               {Color(0xFF), "&h000000FF"},
                               {Currency(-12500), "-1.25"},
                               {Ptr(0xAB), "000000AB"},
                               {WindowPtr(1UL << 32), "0000000100000000"},
                               {OSType(0x61626364), "abcd"},
                               {PString("\2abc"), "ab"},
                               {WString(L"a"), std::string("a\0\0\0", 4)},
                               {Box(Txt("é")), "é"},
                               {Structure("S", "bytes"), "bytes"},
                               {Date(k1970 + 61), "1970-01-01 00:01:01"},
                               {DateTime(61), "1970-01-01 00:01:01"}});
  // Text shows floating-point values with six decimals, unlike String, which gives 1.5 without
  // padding.
  ExpectConversions(AsText, {{Box(-12), "-12"},
                             {Box(0.F), "0.000000"},
                             {Box(1.5), "1.500000"},
                             {Box(true), "True"},
                             {Color(0xFF), "&h000000FF"},
                             {Currency(5000), "0.5"}});
}

// The result of a conversion, or "!" and the class of what it raised.
template <typename T>
std::string Converted(T (*convert)(RuntimeObject*), RuntimeObject* value, std::string (*show)(T)) {
  const T result = convert(value);
  // Collected right after the call, so that it isn't taken for the result of the next conversion.
  // A raised exception replaces whatever value the converter returned.
  const Object exception = Own(RuntimeTakeCurrentException());
  if (exception) return std::string("!") + exception->classPtr->name;
  return show(result);
}

// One Variant converted to every type that has a converter of its own.
std::vector<std::string> AllConversions(RuntimeObject* value) {
  // The order here is the order of the columns in the table below. A converter added here needs a
  // new entry at the same place in each row.
  return {
      Converted(VariantToInt32, value, Decimal),    Converted(VariantToUInt32, value, Decimal),
      Converted(VariantToInt64, value, Decimal),    Converted(VariantToUInt64, value, Decimal),
      Converted(VariantToBoolean, value, Truth),    Converted(VariantToSingle, value, Single),
      Converted(VariantToDouble, value, Double),    Converted(VariantToColor, value, Colour),
      Converted(VariantToCurrency, value, Decimal), Converted(VariantToPtr, value, Address),
      Converted(VariantToString, value, Bytes),     Converted(VariantToText, value, Characters)};
}

TEST(VariantConversion, ConvertsEachKindToEachTypeByItsTable) {
  constexpr const char* kNo = "!TypeMismatchException";
  constexpr const char* kUnsupported = "!UnsupportedFormatException";
  // The pointer strings convert to Ptr as the pointer that they hold.
  static constexpr char kC[] = "-7.5";
  // Static, so that the boxed pointers stay valid and their addresses can be expected in the Ptr
  // column.
  static constexpr wchar_t kW[] = L"true";
  static constexpr char kP[] = "\4-7.5";
  // Int32, UInt32, Int64, UInt64, Boolean, Single, Double, Color, Currency, Ptr, String, Text. The
  // stand-in's records add Int32 and UInt32 boxes' conversions to each other and to Ptr.
  const std::pair<Object, std::vector<std::string>> kRows[] = {
      {nullptr, {"0", "0", "0", "0", "False", "0", "0", "&h00000000", "0", "&h0", "", ""}},
      {Box(-2),
       {"-2", "4294967294", "-2", "18446744073709551614", "True", "-2", "-2", "&hFFFFFFFE",
        "-20000", "&hFFFFFFFFFFFFFFFE", "-2", "-2"}},
      {Box(UINT32_MAX),
       {"-1", "4294967295", "4294967295", "4294967295", "True", "4.2949673e+09", "4294967295",
        "&hFFFFFFFF", "42949672950000", "&hFFFFFFFF", "4294967295", "4294967295"}},
      {Box(int64_t{-4294967297}),
       {"-1", "4294967295", "-4294967297", "18446744069414584319", "True", "-4.2949673e+09",
        "-4294967297", "&hFFFFFFFF", "-42949672970000", "&hFFFFFFFEFFFFFFFF", "-4294967297",
        "-4294967297"}},
      {Box(UINT64_MAX),
       {"-1", "4294967295", "-1", "18446744073709551615", "True", "1.84467441e+19",
        "1.8446744073709552e+19", "&hFFFFFFFF", "-10000", "&hFFFFFFFFFFFFFFFF",
        "18446744073709551615", "18446744073709551615"}},
      {Box(-2.5F),
       {"-2", "0", "-2", "0", "True", "-2.5", "-2.5", "&h00000000", "-25000", kNo, "-2.5",
        "-2.500000"}},
      {Box(3000000000.75),
       {"2147483647", "3000000000", "3000000000", "3000000000", "True", "3e+09", "3000000000.75",
        "&hB2D05E00", "30000000007500", kNo, "3.00000000075e+9", "3000000000.750000"}},
      {Box(true), {"1", kNo, "1", kNo, "True", "1", "1", "&h00FFFFFF", kNo, kNo, "True", "True"}},
      {Color(0xFF000080),
       {"-16777088", kNo, "4278190208", kNo, "True", "4.27819008e+09", "4278190208", "&hFF000080",
        kNo, kNo, "&hFF000080", "&hFF000080"}},
      {Currency(-15000),
       {"-1", "4294967295", "-1", "18446744073709551615", "True", "-1.5", "-1.5", kNo, "-15000",
        kNo, "-1.5", "-1.5"}},
      {OSType(0x61626364),
       {"1633837924", "1633837924", "1633837924", "1633837924", kNo, kNo, kNo, kNo, kNo, kNo,
        "abcd", kNo}},
      {Ptr(0x100000002),
       {"2", "2", "4294967298", "4294967298", kNo, kNo, kNo, kNo, kNo, "&h100000002",
        "0000000100000002", kNo}},
      {WindowPtr(5), {kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, "00000005", kNo}},
      {CFString(),
       {kUnsupported, kUnsupported, kUnsupported, kUnsupported, kUnsupported, kUnsupported,
        kUnsupported, kUnsupported, kUnsupported, "&h0", kUnsupported, kNo}},
      {Box("&h80000001"),
       {"-2147483647", "2147483649", "2147483649", "2147483649", "False", "2.14748365e+09",
        "2147483649", "&h80000001", "0", "&h80000001", "&h80000001", kNo}},
      {Box("-7.5"),
       {"-7", "0", "-7", "18446744073709551609", "False", "-7.5", "-7.5", "&h00000000", "-75000",
        "&hFFFFFFFFFFFFFFF9", "-7.5", kNo}},
      {CString(kC),
       {"-7", "0", "-7", "18446744073709551609", "False", "-7.5", "-7.5", "&h00000000", "-75000",
        Address(const_cast<char*>(kC)), "-7.5", kNo}},
      {WString(kW),
       {"0", "0", "0", "0", "True", "0", "0", "&h00000000", "0", Address(const_cast<wchar_t*>(kW)),
        std::string("t\0\0\0r\0\0\0u\0\0\0e\0\0\0", 16), kNo}},
      {PString(kP),
       {"-7", "0", "-7", "18446744073709551609", "False", "-7.5", "-7.5", "&h00000000", "-75000",
        Address(const_cast<char*>(kP)), "-7.5", kNo}},
      {Box(Txt("2.5")), {kNo, kNo, kNo, kNo, kNo, "2.5", "2.5", kNo, kNo, kNo, "2.5", "2.5"}},
      {Structure("S", "ab"), {kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, "ab", kNo}},
      {Date(86401),
       {"86401", "86401", "86401", "86401", "True", "86401", "86401", "&h00015181", kNo, kNo,
        "1904-01-02 00:00:01", kNo}},
      {DateTime(-1.5),
       {"-1", "0", "-1", "0", "True", "-1.5", "-1.5", "&hFFFFFFFF", kNo, kNo, "1969-12-31 23:59:58",
        kNo}},
      {PlainObject(), {kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo}},
  };
  // Some rows show two rules side by side. 3000000000.75 clamps to 2147483647 as Int32, while the
  // boxed integer 4294967295 wraps to -1. The DateTime of -1.5 is cut to -1 as an integer, but its
  // date string rounds down to two seconds before 1970. The Date of 86401 is a day and a second
  // into 1904.
  for (const auto& [value, expected] : kRows) {
    EXPECT_THAT(AllConversions(value), testing::ElementsAreArray(expected)) << Describe(value);
  }
}

TEST(VariantConversion, LendsPointerStringsForAsLongAsTheBoxLives) {
  const Object box = Box("a😀");
  const wchar_t* const wide = VariantToWString(box);
  // Converts a second box in between, so a buffer shared by all conversions would have overwritten
  // the first result.
  EXPECT_STREQ(VariantToWString(Box("other")), L"other");
  EXPECT_STREQ(wide, L"a😀");
  // The same pointer comes back, so the converted string is made once and kept with its box.
  EXPECT_EQ(VariantToWString(box), wide);
  EXPECT_STREQ(VariantToCString(box), "a😀");
  // The length byte counts UTF-8 bytes: one for a and four for the emoji.
  EXPECT_EQ(VariantToPString(box)[0], 5);
  EXPECT_STREQ(VariantToWString(Box("")), L"");
}

TEST(VariantConversion, RaisesWhenThereIsNone) {
  // One bool can stand for these result types, because a converter that raises returns zero or
  // null.
  const std::function<bool()> kMismatches[] = {
      [] { return VariantToInt32(PlainObject()); },
      [] { return VariantToInt32(Box(Txt("1"))); },
      [] { return VariantToString(AsVariant(Array<String>())); },
      [] { return VariantToText(Box("a")); },
      [] { return VariantToText(Date(1)); },
      [] { return VariantToCurrency(Date(1)); },
      [] { return VariantToOSType(Box(1)); },
      [] { return VariantToDate(Box(1L)); },
      [] { return VariantToDateTime(Box("soon")); },
      [] { return VariantToVellCoreDate(SomeDelegate()); },
  };
  for (const auto& convert : kMismatches) {
    EXPECT_FALSE(convert());
    // The difference of the two pointers is the index of the failing case.
    EXPECT_RAISED("TypeMismatchException", "") << &convert - kMismatches;
  }
  // This kind raises a different class from the mismatches above, and a null Variant converts to a
  // null date.
  EXPECT_EQ(VariantToDouble(CFString()), 0);
  EXPECT_RAISED("UnsupportedFormatException");
  EXPECT_EQ(VariantToDate(nullptr), nullptr);
}

TEST(VariantConversion, ToDates) {
  // The number's origin is 1904 here, so 86400 is the second day of that year.
  const auto classic = [](const Object& value) { return AsString(Own(VariantToDate(value))); };
  EXPECT_EQ(classic(Box(86400)), "1904-01-02 00:00:00");
  EXPECT_EQ(classic(Box(k1970)), "1970-01-01 00:00:00");
  EXPECT_EQ(classic(Box("2024-02-29 13:14:15")), "2024-02-29 13:14:15");
  EXPECT_EQ(classic(DateTime(61)), "1970-01-01 00:01:01");
  // Unlike the conversion to DateTime above, which reports a type mismatch, an unreadable string
  // here reports its format.
  classic(Box("soon"));
  EXPECT_RAISED("UnsupportedFormatException");

  // Plain numbers count from 1970 in this direction. The integer -1 is read as unsigned, giving
  // 4294967295, and a classic date loses the seconds between 1904 and 1970, which leaves 7.
  const Cases<double> kMoments = {{Box(-1), 4294967295}, {Box(1.5), 1.5},
                                  {Box(true), 1},        {Box("1970-01-02 00:00:01"), 86401},
                                  {Date(k1970 + 7), 7},  {DateTime(9), 9}};
  for (const auto& [value, seconds] : kMoments) {
    EXPECT_EQ(VariantToDouble(Own(VariantToDateTime(value))), seconds);
    EXPECT_EQ(Date_SecondsFrom1970(Own(VariantToVellCoreDate(value))), seconds);
  }

  const Object abroad = Date(k1970 + 7);
  // Setting the offset must not move the moment, so the result is still 7.
  dateGMTOffsetSetter(abroad, 0, 5.5);
  EXPECT_EQ(Date_SecondsFrom1970(Own(VariantToVellCoreDate(abroad))), 7);
}

TEST(VariantConversion, ReadsAClassicDateOnTheLocalClock) {
  UseZone("America/New_York");
  const auto moment = [](const char* fields) {
    // The fields carry no zone, so the local zone set above decides which moment they mean.
    return VariantToDouble(Own(VariantToDateTime(NewClassicDate(fields))));
  };
  // July is four hours behind UTC, so noon is 16:00 UTC.
  EXPECT_EQ(moment("2024-07-01 12:00:00"), 1719849600);
  // The clock skips from 02:00 to 03:00, so 02:30 is read as if it had not.
  EXPECT_EQ(moment("2024-03-10 02:30:00"), 1710055800);
  // Hour 25 rolls over to 01:00 on the 11th. Summer time has begun by then, so this is 05:00 UTC
  // on that day.
  EXPECT_EQ(moment("2024-03-10 25:00:00"), 1710133200);
  EXPECT_EQ(moment("2024-03-10 00:00:00"), 1710046800);
}

TEST(VariantConversion, AsksTheClassAndForgetsItWhenItIsDestroyed) {
  // Each round defines a class of the same name whose converter returns the round's number. A
  // converter remembered from a destroyed class would return an earlier number.
  for (int32_t generation = 0; generation < 20; ++generation) {
    const auto convert = [generation](RuntimeObject*) { return generation; };
    // Two methods share the name apart from case and differ in signature. The one that doesn't fit
    // aborts the program, so a lookup by name alone can't go unnoticed.
    RuntimeClass* const record =
        Define({.name = "Passing",
                .methods = {{"Operator_Convert", "%%i4", [] { std::abort(); }},
                            {"OPERATOR_CONVERT", "%i4%", convert}}});
    // The object is released at the end of this statement, before its class is destroyed.
    EXPECT_EQ(VariantToInt32(Own(RuntimeNewObject(record))), generation);
    RuntimeDestroyClass(record);
  }
}

TEST(VariantConversion, KnowsWhatIsNumeric) {
  // Leading blanks are accepted, and so are commas between digits, even when they don't group by
  // threes.
  for (const Object& value : {Box(1), Currency(1), Ptr(1), Box("12"), Box(" 1,234.5"), Box("1e5"),
                              Box("&hFF"), Box("nan"), Box("Inf(123)"), WString(L"1,2.5")}) {
    EXPECT_TRUE(RuntimeIsNumeric(value)) << Describe(value);
  }
  // A trailing blank, a leading comma or an exponent without digits disqualifies a string.
  // Booleans, colors, dates and Text are not numeric at all, even a Text of "12".
  for (const Object& value :
       {Object(), Box(""), Box("12 "), Box("1e"), Box("abc"), Box(",5"), Box("-Inf"),
        Box("Inf(12x)"), Box(true), Color(1), Date(1), Box(Txt("12"))}) {
    EXPECT_FALSE(RuntimeIsNumeric(value)) << Describe(value);
  }
  // German writes the comma and the point the other way round, but the check keeps to the same
  // separators in any case.
  UseLocale("de_DE");
  EXPECT_TRUE(RuntimeIsNumeric(Box("1,234.5")));
  EXPECT_FALSE(RuntimeIsNumeric(Box("1.234.567,89")));
}

TEST(VariantConversion, ToDigits) {
  // The box's width sets the number of digits: -1 gives eight as Int32 and sixteen as Int64.
  EXPECT_EQ(Take(RuntimeHexVariant(Box(-1))), "FFFFFFFF");
  EXPECT_EQ(Take(RuntimeHexVariant(Box(-1L))), "FFFFFFFFFFFFFFFF");
  // A string is read as a number first: 255 is 3 * 64 + 7 * 8 + 7, hence 377.
  EXPECT_EQ(Take(RuntimeOctVariant(Box("255"))), "377");
  EXPECT_EQ(Take(RuntimeBinVariant(Box(5U))), "101");
  // A double is not converted to digits, even when it holds a whole number.
  EXPECT_EQ(RuntimeBinVariant(Box(5.0)), nullptr);
}

}  // namespace
}  // namespace test
