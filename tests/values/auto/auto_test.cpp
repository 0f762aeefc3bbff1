#include <cmath>
#include <cstdio>
#include <cstring>

#include "standin/arrays.h"
#include "tests/support/runtime.h"
#include "tests/values/shown_values.h"
#include "vell/exception.h"
#include "vell/string.h"

namespace test {
namespace {

Auto Currency(int64_t amount) { return OwnAuto(RuntimeCreateAutoFromCurrency(amount)); }
Auto Int8(int8_t value) { return OwnAuto(RuntimeCreateAutoFromInt8(value)); }
Auto UInt8(uint8_t value) { return OwnAuto(RuntimeCreateAutoFromUInt8(value)); }
Auto Color(uint32_t value) { return OwnAuto(RuntimeCreateAutoFromColor(value)); }

Auto Structure(const char* name, std::string_view bytes) {
  return OwnAuto(RuntimeCreateAutoFromStruct(bytes.size(), bytes.data(), name));
}

TEST(Auto, KeepsSmallValuesInTheWord) {
  const std::pair<RuntimeAuto, RuntimeAuto> kWords[] = {
      {RuntimeCreateAutoFromInt8(-1), 0xFFFFFFFFFFFFFF07},
      {RuntimeCreateAutoFromInt16(2), 0x20F},
      {RuntimeCreateAutoFromInt32(-5), 0xFFFFFFFFFFFFFB3F},
      {RuntimeCreateAutoFromUInt8(255), 0xFF17},
      {RuntimeCreateAutoFromUInt16(65535), 0xFFFF1F},
      {RuntimeCreateAutoFromUInt32(0xFFFFFFFF), 0xFFFFFFFF47},
      {RuntimeCreateAutoFromColor(0x80FF0000), 0x80FF000027},
      {RuntimeCreateAutoFromBoolean(2), 303},
      {RuntimeCreateAutoFromBoolean(0), 47},
      {RuntimeCreateAutoFromInt64(0x1FFFFFFFFFFFFFFF), 0x7FFFFFFFFFFFFFFD},
      {RuntimeCreateAutoFromInt64(-0x2000000000000000), 0x8000000000000001},
      {RuntimeCreateAutoFromUInt64(0x3FFFFFFFFFFFFFFF), 0xFFFFFFFFFFFFFFFE},
      {RuntimeCreateAutoFromUInt64(0), 2},
      {RuntimeCreateAutoFromString(nullptr), 4},
      {RuntimeCreateAutoFromText(nullptr), 3},
      {RuntimeCreateAutoFromObject(nullptr), 0},
      {RuntimeCreateAutoFromCFString(nullptr), 0},
  };
  for (const auto& [word, expected] : kWords) {
    EXPECT_EQ(word, expected);
    RuntimeLockUnlockAuto(word, word);
  }
  for (const int64_t value : {0x1FFFFFFFFFFFFFFF, 0x2000000000000000, -0x2000000000000000,
                              -0x2000000000000001, 0x4000000000000000}) {
    EXPECT_EQ(RuntimeConvertAutoToInt64(ToAuto(value)), value);
    EXPECT_EQ(RuntimeConvertAutoToUInt64(ToAuto(uint64_t(value))), uint64_t(value));
  }
}

TEST(Auto, NeverFollowsAWordWithAnUnknownTag) {
  RuntimeUnlockAuto(0x1237);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("false"));
  EXPECT_THAT(TakeStandardError(), HasSubstr("Unknown tagged ptr 0x1237"));
}

TEST(Auto, HoldsOneReferenceToItsString) {
  const String text = Str("held");
  Auto value = ToAuto(text);
  RuntimeLockUnlockAuto(value, value);
  EXPECT_EQ(text->mRefCount, 2U);
  value = {};
  EXPECT_EQ(text->mRefCount, 1U);
}

TEST(Auto, WrapsIntegersAndSaturatesFloatingPoint) {
  EXPECT_EQ(RuntimeConvertAutoToUInt8(OwnAuto(RuntimeCreateAutoFromInt16(-2))), 254);
  EXPECT_EQ(RuntimeConvertAutoToInt8(ToAuto(300U)), 44);
  EXPECT_EQ(RuntimeConvertAutoToInt8(ToAuto(300.7)), 44);
  EXPECT_EQ(RuntimeConvertAutoToInt16(ToAuto(1e20)), -1);
  EXPECT_EQ(RuntimeConvertAutoToUInt16(ToAuto(65537.0)), 1);
  EXPECT_EQ(RuntimeConvertAutoToInt32(ToAuto(1e20)), INT32_MAX);
  EXPECT_EQ(RuntimeConvertAutoToUInt32(ToAuto(-1.5)), 0U);
  EXPECT_EQ(RuntimeConvertAutoToInt64(ToAuto(double{NAN})), 0);
  EXPECT_EQ(RuntimeConvertAutoToInt32(Currency(125000)), 12);
  EXPECT_EQ(RuntimeConvertAutoToSingle(Currency(125000)), 12.5F);
  EXPECT_EQ(RuntimeConvertAutoToCurrency(ToAuto(3)), 30000);
  EXPECT_EQ(RuntimeConvertAutoToCurrency(ToAuto(0.25)), 2500);
  EXPECT_EQ(RuntimeConvertAutoToDouble(ToAuto(0.1F)), double{0.1F});
  EXPECT_EQ(RuntimeConvertAutoToDouble(ToAuto(UINT64_MAX)), 18446744073709551615.0);
}

// The result of a conversion, or "!" when it raised.
template <typename T>
std::string Converted(T (*convert)(RuntimeAuto), RuntimeAuto value, std::string (*show)(T)) {
  const T result = convert(value);
  if (Own(RuntimeTakeCurrentException())) return "!";
  return show(result);
}

std::string ClassOf(RuntimeObject* value) { return value ? Own(value)->classPtr->name : "Nil"; }

std::vector<std::string> AllConversions(RuntimeAuto value) {
  return {Converted(RuntimeConvertAutoToInt8, value, Decimal),
          Converted(RuntimeConvertAutoToInt16, value, Decimal),
          Converted(RuntimeConvertAutoToInt32, value, Decimal),
          Converted(RuntimeConvertAutoToInt64, value, Decimal),
          Converted(RuntimeConvertAutoToUInt8, value, Decimal),
          Converted(RuntimeConvertAutoToUInt16, value, Decimal),
          Converted(RuntimeConvertAutoToUInt32, value, Decimal),
          Converted(RuntimeConvertAutoToUInt64, value, Decimal),
          Converted(RuntimeConvertAutoToSingle, value, Single),
          Converted(RuntimeConvertAutoToDouble, value, Double),
          Converted(RuntimeConvertAutoToCurrency, value, Decimal),
          Converted(RuntimeConvertAutoToBoolean, value, Truth),
          Converted(RuntimeConvertAutoToColor, value, Colour),
          Converted(RuntimeConvertAutoToString, value, Bytes),
          Converted(RuntimeConvertAutoToText, value, Characters),
          Converted(RuntimeConvertAutoToPtr, value, Address),
          Converted(RuntimeConvertAutoToWindowPtr, value, Address),
          Converted(RuntimeConvertAutoToObject, value, ClassOf)};
}

TEST(Auto, ConvertsEachKindToEachTypeByItsTable) {
  using Row = std::vector<std::string>;
  // What every kind that is not a number gives as a number.
  const Row kNoNumber(11, "!");
  const auto notANumber = [&](std::initializer_list<std::string> rest) {
    Row row = kNoNumber;
    row.insert(row.end(), rest);
    return row;
  };
  // Int8, Int16, Int32, Int64, UInt8, UInt16, UInt32, UInt64, Single, Double, Currency, then
  // Boolean, Color, String, Text, Ptr, WindowPtr and Object.
  const std::pair<Auto, Row> kRows[] = {
      {{}, notANumber({"!", "!", "!", "!", "&h0", "&h0", "Nil"})},
      {Int8(-1),
       {"-1", "-1", "-1", "-1", "255", "65535", "4294967295", "18446744073709551615", "-1", "-1",
        "-10000", "!", "!", "!", "!", "!", "!", "!"}},
      {OwnAuto(RuntimeCreateAutoFromInt16(-300)),
       {"-44", "-300", "-300", "-300", "212", "65236", "4294966996", "18446744073709551316", "-300",
        "-300", "-3000000", "!", "!", "!", "!", "!", "!", "!"}},
      {ToAuto(-70000),
       {"-112", "-4464", "-70000", "-70000", "144", "61072", "4294897296", "18446744073709481616",
        "-70000", "-70000", "-700000000", "!", "!", "!", "!", "!", "!", "!"}},
      {ToAuto(int64_t{0x2000000000000001}),
       {"1", "1", "1", "2305843009213693953", "1", "1", "1", "2305843009213693953",
        "2.30584301e+18", "2.305843009213694e+18", "10000", "!", "!", "!", "!", "!", "!", "!"}},
      {UInt8(200),
       {"-56", "200", "200", "200", "200", "200", "200", "200", "200", "200", "2000000", "!", "!",
        "!", "!", "!", "!", "!"}},
      {ToAuto(UINT32_MAX),
       {"-1", "-1", "-1", "4294967295", "255", "65535", "4294967295", "4294967295", "4.2949673e+09",
        "4294967295", "42949672950000", "!", "!", "!", "!", "!", "!", "!"}},
      {ToAuto(UINT64_MAX),
       {"-1", "-1", "-1", "-1", "255", "65535", "4294967295", "18446744073709551615",
        "1.84467441e+19", "1.8446744073709552e+19", "-10000", "!", "!", "!", "!", "!", "!", "!"}},
      {ToAuto(-1.5F),
       {"-1", "-1", "-1", "-1", "0", "0", "0", "0", "-1.5", "-1.5", "-15000", "!", "!", "!", "!",
        "!", "!", "!"}},
      {ToAuto(300.7),
       {"44", "300", "300", "300", "44", "300", "300", "300", "300.700012", "300.69999999999999",
        "3007000", "!", "!", "!", "!", "!", "!", "!"}},
      {ToAuto(5e9),
       {"-1", "-1", "2147483647", "5000000000", "255", "65535", "4294967295", "5000000000", "5e+09",
        "5000000000", "50000000000000", "!", "!", "!", "!", "!", "!", "!"}},
      {Currency(30000000000000),
       {"0", "24064", "-1294967296", "3000000000", "0", "24064", "3000000000", "3000000000",
        "3e+09", "3000000000", "30000000000000", "!", "!", "!", "!", "!", "!", "!"}},
      {Currency(-1234567),
       {"-123", "-123", "-123", "-123", "133", "65413", "4294967173", "18446744073709551493",
        "-123.456703", "-123.4567", "-1234567", "!", "!", "!", "!", "!", "!", "!"}},
      {ToAuto(true), notANumber({"True", "!", "!", "!", "!", "!", "!"})},
      {Color(0x80FF0000), notANumber({"!", "&h80FF0000", "!", "!", "!", "!", "!"})},
      {ToAuto("7"), notANumber({"!", "!", "7", "7", "!", "!", "!"})},
      {ToAuto(Str("ab")), notANumber({"!", "!", "ab", "!", "!", "!", "!"})},
      {OwnAuto(RuntimeCreateAutoFromOSType(0x61626364)),
       notANumber({"!", "!", "abcd", "!", "!", "!", "!"})},
      {OwnAuto(RuntimeCreateAutoFromCString("ab")),
       notANumber({"!", "!", "ab", "!", "!", "!", "!"})},
      {OwnAuto(RuntimeCreateAutoFromPString(reinterpret_cast<const uint8_t*>("\2abc"))),
       notANumber({"!", "!", "ab", "!", "!", "!", "!"})},
      {OwnAuto(RuntimeCreateAutoFromWString(L"ab")),
       notANumber({"!", "!", std::string("a\0\0\0b\0\0\0", 8), "ab", "!", "!", "!"})},
      {OwnAuto(RuntimeCreateAutoFromPtr(reinterpret_cast<void*>(0x10))),
       notANumber({"!", "!", "!", "!", "&h10", "!", "!"})},
      {OwnAuto(RuntimeCreateAutoFromWindowPtr(reinterpret_cast<void*>(0x20))),
       notANumber({"!", "!", "!", "!", "!", "&h20", "!"})},
      {ToAuto(New("WeakRef")), notANumber({"!", "!", "!", "!", "!", "!", "WeakRef"})},
      {Structure("Point", "xy"), notANumber({"!", "!", "!", "!", "!", "!", "!"})},
      {ToAuto(Array<int32_t>()), notANumber({"!", "!", "!", "!", "!", "!", "!"})},
  };
  for (const auto& [value, expected] : kRows) {
    EXPECT_THAT(AllConversions(value), testing::ElementsAreArray(expected)) << Describe(value);
  }
}

TEST(Auto, ConvertsBetweenKindsOfString) {
  std::string source = "abcd";
  const Auto cString = OwnAuto(RuntimeCreateAutoFromCString(source.c_str()));
  source[0] = '!';
  const Auto wString = OwnAuto(RuntimeCreateAutoFromWString(L"abcd"));
  const Auto pString =
      OwnAuto(RuntimeCreateAutoFromPString(reinterpret_cast<const uint8_t*>("\4abcde")));
  const Auto osType = OwnAuto(RuntimeCreateAutoFromOSType(0x61626364));
  const Auto string = ToAuto(Str("abcd"));
  for (const Auto& value : {cString, wString, pString, osType, string, ToAuto("abcd")}) {
    EXPECT_EQ(RuntimeCompareAuto(value, ToAuto(Str("ABCD"))), 0);
    EXPECT_GT(RuntimeCompareAuto(ToAuto(Str("B")), value), 0);
  }
  EXPECT_EQ(Take(RuntimeConvertAutoToText(wString)), "abcd");
  EXPECT_EQ(RuntimeConvertAutoToOSType(string), 0x61626364U);
  EXPECT_EQ(RuntimeConvertAutoToString(OwnAuto(RuntimeCreateAutoFromCString(nullptr))), nullptr);

  for (const Auto& value : {string, cString}) {
    const char* const text = RuntimeConvertAutoToCString(value);
    EXPECT_STREQ(text, "abcd");
    RuntimeUnlockCString(text);
  }
  for (const Auto& value : {string, wString, ToAuto("abcd")}) {
    const wchar_t* const text = RuntimeConvertAutoToWString(value);
    EXPECT_STREQ(text, L"abcd");
    UnlockWString(text);
  }
  for (const Auto& value : {string, pString}) {
    const uint8_t* const text = RuntimeConvertAutoToPString(value);
    EXPECT_EQ(std::memcmp(text, "\4abcd", 5), 0);
    RuntimeUnlockPString(text);
  }
  EXPECT_EQ(Take(RuntimeConvertAutoToString(cString)), "abcd") << "the Auto keeps its own lock";
}

TEST(Auto, SaysWhatItExpectedAndWhatItGot) {
  RuntimeClass* const dog = Define({.name = "Dog"});
  RuntimeClass* const pet = Define({.name = "Pet", .flags = kInterfaceFlag});
  const Auto objects = ToAuto(Array<Object>());
  const Auto pets = ToAuto(Own(RuntimeCreateArrayCastWrapper(Array<Object>(), pet)));
  const Auto points = ToAuto(Own(RuntimeCreateStructureArray("Point", 1, 8, 0)));
  const std::pair<std::function<bool()>, std::string> kCases[] = {
      {[] { return RuntimeConvertAutoToInt32(0); }, "Int32 but got Nil"},
      {[] { return RuntimeConvertAutoToText(ToAuto(Str("a"))); }, "Text but got String"},
      {[] { return RuntimeConvertAutoToDouble(ToAuto(true)); }, "Double but got Boolean"},
      {[] { return RuntimeConvertAutoToBoolean(UInt8(1)); }, "Boolean but got UInt8"},
      {[] { return RuntimeConvertAutoToCurrency(Color(1)); }, "Currency but got Color"},
      {[] { return RuntimeConvertAutoToCString(ToAuto("a")); }, "CString but got Text"},
      {[] { return RuntimeConvertAutoToPtr(OwnAuto(RuntimeCreateAutoFromWindowPtr(nullptr))); },
       "Ptr but got WindowPtr"},
      {[] { return RuntimeConvertAutoToCFString(Currency(1)); },
       "CFStringRef (on Windows or Linux) but got Currency"},
      {[] { return RuntimeConvertAutoToString(ToAuto(New("Dog"))); }, "String but got class Dog"},
      {[] { return RuntimeConvertAutoToObject(Structure("Point", "")); },
       "Object but got structure Point"},
      {[&] { return RuntimeConvertAutoToObject(objects); }, "Object but got array of objects"},
      {[] {
         return RuntimeConvertAutoToArray(ToAuto(Array<float>::WithBounds(0, 0)), kArrayOfDouble);
       },
       "array of Float64 but got 2D array of Single"},
      {[&] { return RuntimeConvertAutoToStructArray(points, "point"); },
       "array of structure point but got array of structure Point"},
      {[&] { return RuntimeConvertAutoToObjectArray(pets, dog); },
       "array of class Dog but got array of interface Pet"},
      {[&] { return RuntimeConvertAutoToObjectArray(objects, nullptr); },
       "array of Object but got array of objects"},
  };
  for (const auto& [convert, message] : kCases) {
    EXPECT_FALSE(convert());
    EXPECT_RAISED("TypeMismatchException", "Expected " + message);
  }

  EXPECT_TRUE(Own(RuntimeConvertAutoToArray(objects, kArrayOfDelegate)));
  EXPECT_TRUE(Own(RuntimeConvertAutoToObjectArray(pets, pet)));
  EXPECT_TRUE(Own(RuntimeConvertAutoToStructArray(points, "Point")));
  EXPECT_FALSE(RuntimeConvertAutoToObject(0) || RuntimeConvertAutoToPtr(0));
}

TEST(Auto, CopiesAStructureOnlyIntoOneOfItsOwnNameAndSize) {
  const Auto point = Structure("Point", "xy");
  char copy[] = "---";
  RuntimeConvertAutoToStruct(point, "Size", 2, copy);
  EXPECT_RAISED("TypeMismatchException", "Expected structure Size but got structure Point");
  RuntimeConvertAutoToStruct(point, "Point", 3, copy);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("size == obj->u.structValue.size"));
  EXPECT_STREQ(copy, "---");
  RuntimeConvertAutoToStruct(point, "Point", 2, copy);
  EXPECT_STREQ(copy, "xy-");
}

TEST(Auto, ComparesInTheKindThatBothHaveInCommon) {
  const std::pair<Auto, Auto> kAscending[] = {
      {ToAuto(5), {}},
      {Int8(-1), UInt8(255)},
      {ToAuto(-1), ToAuto(uint64_t{5})},
      {ToAuto(UINT32_MAX), ToAuto(0)},
      {UInt8(1), ToAuto(UINT64_MAX)},
      {Currency(15000), ToAuto(1.75F)},
      {Currency(INT64_MAX - 1), Currency(INT64_MAX)},
      {ToAuto(false), ToAuto(true)},
      {ToAuto(true), ToAuto(1)},
      {Color(0x00FFFFFF), Color(0xFF000000)},
      {ToAuto("é"), ToAuto("Z")},
      {Structure("A", "z"), Structure("B", "a")},
      {Structure("A", "a"), Structure("A", "\xFF")},
  };
  for (const auto& [lower, higher] : kAscending) {
    EXPECT_LT(RuntimeCompareAuto(lower, higher), 0) << Describe(lower);
    EXPECT_GT(RuntimeCompareAuto(higher, lower), 0) << Describe(lower);
  }
  EXPECT_EQ(RuntimeCompareAuto(0, 0), 0);
  EXPECT_EQ(RuntimeCompareAuto(ToAuto(7U), ToAuto(7.0)), 0);
  EXPECT_EQ(RuntimeCompareAuto(ToAuto(double{NAN}), ToAuto(7)), 0);
  EXPECT_EQ(RuntimeCompareAuto(Structure("A", ""), Structure("A", "")), 0);

  EXPECT_LT(RuntimeCompareAuto(Structure("A", "ab"), Structure("A", "abc")), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("lhsSize == rhsSize"));
}

}  // namespace
}  // namespace test
