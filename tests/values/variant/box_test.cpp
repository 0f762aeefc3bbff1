/*
 * Pins down what a Variant box is and does: its type code, when boxes are shared, its hash, its
 * passage to an Auto and back, the checks on assigning it to arrays and structures, and its use
 * from two threads at once. Cases are mostly tables of sample boxes run through one loop. Object
 * counts and reference counts are compared at the end of some tests to show that no reference was
 * lost or kept.
 */
#include <atomic>
#include <random>
#include <string_view>

#include "tests/core/thread/threads.h"
#include "tests/values/variant/samples.h"
#include "vell/string.h"
#include "vell/variant_boxes.h"

namespace test {
namespace {

TEST(Variant, TellsItsKind) {
  const std::pair<Object, int64_t> kCases[] = {{nullptr, 0},
                                               {Box(7), 2},
                                               {Box(7U), 2},
                                               {Own(IntegerToVariant(7)), 3},
                                               {Box(7UL), 3},
                                               {Box(1.F), 4},
                                               {Box(1.0), 5},
                                               {Currency(1), 6},
                                               {Date(0), 7},
                                               {Box(""), 8},
                                               {PlainObject(), 9},
                                               {Box(true), 11},
                                               {Color(1), 16},
                                               {CString(""), 18},
                                               {WString(L""), 19},
                                               {PString(""), 20},
                                               {CFString(), 21},
                                               {WindowPtr(1), 22},
                                               {OSType(1), 23},
                                               {Ptr(1), 26},
                                               {Structure("S", "b"), 36},
                                               {Box(Txt("t")), 37},
                                               {DateTime(0), 38},
                                               {SomeDelegate(), 39},
                                               {AsVariant(Array<int8_t>()), 4098},
                                               {AsVariant(Array<Text>()), 4133},
                                               {AsVariant(Array<Auto>()), 4114}};
  for (const auto& [value, type] : kCases) {
    EXPECT_EQ(VarType(value), type);
    EXPECT_EQ(IsNull(value), type == 0);
    // An array's code is 4096 plus that of its elements: Array<Text> gives 4133, and 4133 - 4096 =
    // 37, the code of a boxed text. Anything else reports -1 as its element type.
    EXPECT_EQ(VariantIsArray(value), type > 4096);
    EXPECT_EQ(VariantGetArrayElementType(value), type > 4096 ? type - 4096 : -1);
  }
}

TEST(Variant, SharesItsCommonestBoxes) {
  // These compare the identity of the boxes, not their values, as the two unequal boxes of 2 show.
  EXPECT_EQ(Box(0), Box(0));
  EXPECT_EQ(Box(1), Box(1));
  EXPECT_EQ(Box(false), Box(false));
  EXPECT_EQ(Box(""), Box(""));
  EXPECT_NE(Box(2), Box(2));

  const String text = Str("once");
  Object box = Box(text);
  // A string remembers its box while that box lives, so boxing it again gives the same object.
  // Dropping the last reference must clear the memory and release the string, which leaves the
  // count at 1.
  EXPECT_EQ(Box(text), box);
  box = nullptr;
  EXPECT_EQ(text->mCachedVariant, nullptr);
  EXPECT_EQ(text->mRefCount, 1U);
}

TEST(Variant, HashesByFixedFormulas) {
  // Integers swap the halves of their low 32 bits and combine them with the high ones: 1 gives
  // 65536, and 2^32 + 2 gives 131072 + 1. Strings multiply by 31 and add the next byte, with a to
  // z raised to upper case: "ab" is 65 * 31 + 66 = 2081, the same as "AB". C strings stop at the
  // zero and count no more than eight bytes, so the i of "abcdefghi" has no effect.
  const std::pair<Object, int64_t> kCases[] = {
      {nullptr, 0},
      {Box(1), 65536},
      {Box(-1), 0xFFFFFFFF},
      {Box((1L << 32) + 2), 131073},
      {Box(1.0), 1072693248},
      {Box(1.F), 16256},
      {Box(true), 1},
      {Box("ab"), 2081},
      {Box("AB"), 2081},
      {Box("abc"), 64578},
      {Box("é"), 0xC3 * 31 + 0xA9},
      {Box("zzzzzzz"), 933463706},
      {Box("abcdefgh"), 2042300548},
      {Box("word199999"), 1882671090},
      {Box("Hello, World!"), int32_t{-1292060651}},
      {Box("Größe straße ÄÖÜ"), int32_t{-1174082423}},
      {Box("日本茶のcafé"),
       int32_t{-1039892306}},  // Lead bytes look like 'f' and 'h' without 0x80.
      {Box("`az{@AZ[ 0123456789 the quick brown fox"), int32_t{-1727038908}},
      {Structure("S", "ab"), 2081},
      {CString("a\0junk"), 0x610000},
      {CString("abcdefghi"), 0x62616463 ^ 0x68676665},
      {WString(L""), 0},
      {WString(L"ab"), 0x610062},
      {PString("\1ajunk"), 0x61010000},
      {CString(nullptr), 0},
      {WString(nullptr), 0},
      {PString(nullptr), 0},
      {Date(1), 1072693248},
      {DateTime(1), 1072693248}};
  for (const auto& [value, hash] : kCases) EXPECT_EQ(VariantHash(value), hash) << Describe(value);
  // A Text's hash ignores case beyond ASCII too, whereas a String's raises only the letters a to
  // z.
  EXPECT_EQ(VariantHash(Box(Txt("é"))), VariantHash(Box(Txt("É"))));
  // Two separate objects hash differently, so the hash follows the object and not its class.
  EXPECT_NE(VariantHash(PlainObject()), VariantHash(PlainObject()));
  EXPECT_EQ(VariantHash(CFString()), 0);
  EXPECT_RAISED("UnsupportedFormatException");

  // A class that implements the interface supplies the hash itself.
  Define({.name = "Key", .interfaces = {{"_Hashable", {[](RuntimeObject*) { return 42L; }}}}});
  EXPECT_EQ(VariantHash(New("Key")), 42);
}

// Against the formula taken a byte at a time, for texts of every length across several words, with
// the bytes at the edges of the lower-case letters and bytes above ASCII in every place.
TEST(Variant, HashesTextsOfEveryLengthByTheFormula) {
  static constexpr std::string_view kPieces[] = {"a", "z", "A", "Z",  "`",    "{", "@",
                                                 "[", "m", "é", "日", "\x7F", " ", "9"};
  const auto byTheFormula = [](std::string_view text) {
    uint32_t hash = 0;
    for (const char byte : text) {
      const auto value = static_cast<uint8_t>(byte);
      // Subtracting 32 moves a to z onto A to Z. The arithmetic is unsigned so that it wraps, and
      // the cast below then turns the upper half of the range negative.
      hash = hash * 31 + (value >= 'a' && value <= 'z' ? value - 32 : value);
    }
    return int64_t{static_cast<int32_t>(hash)};
  };
  // A fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  // Starts with no pieces, the empty text. Pieces are one to three bytes long, so characters fall
  // at changing offsets within a word.
  for (int32_t pieces = 0; pieces < 40; ++pieces) {
    for (int32_t round = 0; round < 50; ++round) {
      std::string text;
      for (int32_t i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
      ASSERT_EQ(VariantHash(Box(text)), byTheFormula(text)) << text;
    }
  }
}

TEST(Variant, CarriesAPlugInsStructure) {
  // The length is passed explicitly because the data contains a zero byte.
  const Object box = Own(PluginStructureToVariant("a\0c", 3));
  EXPECT_EQ(StructureObjectName(box), nullptr);
  std::string copy = "-----";
  EXPECT_FALSE(PluginStructureFromVariant(PlainObject(), copy.data(), 4));
  EXPECT_TRUE(PluginStructureFromVariant(box, copy.data(), 4));
  // Room for four bytes receives the three stored and a zero; the fifth byte keeps its dash, so
  // nothing is written past the given size.
  EXPECT_EQ(copy, std::string("a\0c\0-", 5));
}

TEST(Variant, GoesToAutoAndBack) {
  // Taken before any box is made and compared at the end, when the temporaries are gone, so a
  // reference leaked by a conversion shows as a higher count.
  const int64_t census = RuntimeDebugObjectCount();
  for (const Object& value :
       {Object(), Box(-7), Box(INT64_MIN), Box(1.5F), Box(0.1), Currency(12345), Box("string"),
        Box(Txt("text")), Box(true), Color(0x80FF0000), CString("c"), WString(L"w"), PString("\1p"),
        WindowPtr(8), OSType(0x61626364), Ptr(16), Structure("Point", "xy")}) {
    EXPECT_EQ(Describe(OwnAuto(VariantToAuto(value))), Describe(value));
  }
  for (const Object& object :
       {Date(1), DateTime(1), PlainObject(), SomeDelegate(), AsVariant(Array<String>())}) {
    // Objects must come back as the same object, not as an equal copy.
    EXPECT_EQ(Own(AutoToVariant(OwnAuto(VariantToAuto(object)))), object);
  }
  // The 32 bits are kept but not the sign: 4294967295 comes out as -1. Narrower integers widen to
  // 32 bits instead, with their value and signedness kept.
  EXPECT_EQ(Describe(OwnAuto(VariantToAuto(Box(UINT32_MAX)))), "Int32 -1");
  EXPECT_EQ(Describe(OwnAuto(RuntimeCreateAutoFromInt8(-5))), "Int32 -5");
  EXPECT_EQ(Describe(OwnAuto(RuntimeCreateAutoFromUInt16(5))), "UInt32 5");
  EXPECT_EQ(VariantToAuto(CFString()), 0U);

  RuntimeConvertAutoToInt32(OwnAuto(VariantToAuto(Structure("Point", "xy"))));
  EXPECT_RAISED("TypeMismatchException", "Expected Int32 but got structure Point");
  EXPECT_EQ(RuntimeDebugObjectCount(), census);
}

TEST(Variant, IsCheckedWhenAssignedToAnArrayOrAStructure) {
  const Object bytes = AsVariant(Array<int8_t>());
  const Object objects = AsVariant(Array<Object>());
  const Object dates =
      AsVariant(Own(RuntimeCreateArrayCastWrapper(Array<Object>(), ClassNamed("Date"))));
  const Object points = AsVariant(Own(RuntimeCreateStructureArray("Point", 1, 8, -1)));
  // An array of int8_t passes for Int32, in line with its type code 4098, which is 4096 + 2.
  EXPECT_TRUE(Own(VariantArrayAssignmentWithTypeCheck(kArrayOfInt32, bytes)));
  EXPECT_TRUE(Own(VariantArrayAssignmentWithTypeCheck(kArrayOfDelegate, objects)));
  EXPECT_TRUE(Own(VariantArrayAssignmentWithTypeCheck(kArrayOfObject, dates)));
  EXPECT_TRUE(Own(VariantArrayAssignmentWithTypeCheck(kArrayOfStructure, points)));
  // The structure's name is matched without regard to case.
  EXPECT_TRUE(Own(VariantStructureArrayAssignmentWithTypeCheck(Str("POINT"), points)));
  VariantStructureTypeCheck(Structure("Point", "xy"), Str("POINT"));
  // The check just before returns nothing, so the absence of an exception is the evidence that it
  // passed.
  EXPECT_FALSE(IsRaising());

  // Null is a mismatch as well, both as the value and as an array, and so is an array of objects
  // offered as structures.
  const std::function<void()> kMismatches[] = {
      [&] { VariantArrayAssignmentWithTypeCheck(kArrayOfString, bytes); },
      [&] { VariantArrayAssignmentWithTypeCheck(kArrayOfInt32, nullptr); },
      [&] { VariantStructureArrayAssignmentWithTypeCheck(Str("Size"), points); },
      [&] { VariantStructureArrayAssignmentWithTypeCheck(nullptr, dates); },
      [&] { VariantStructureTypeCheck(Structure("Point", "xy"), Str("Size")); },
      [&] { VariantStructureTypeCheck(nullptr, Str("Size")); },
  };
  for (const auto& mismatch : kMismatches) {
    mismatch();
    EXPECT_RAISED("TypeMismatchException", "");
  }
}

TEST(Variant, LetsPreemptiveThreadsBoxConvertAndDropTheSameStrings) {
  // Both threads use the same three strings, so they keep creating, sharing and dropping the same
  // remembered boxes. The string at an index holds that index plus one, which is what the
  // conversions must give.
  const String strings[] = {Str("1"), Str("2"), Str("3")};
  std::atomic<int> mistakes = 0;
  const auto work = [&] {
    for (int round = 0; round < 10'000; ++round) {
      const int index = round % 3;
      const Object box = Box(strings[index]);
      mistakes += VariantToInt32(box) != index + 1;
      mistakes += VariantToWString(box)[0] != wchar_t(L'1' + index);
      // A string box equals an integer box when the numbers agree, so "1" matches 1.
      mistakes += !VariantEqual(box, Box(int64_t{index} + 1));
    }
  };
  const Object first = StartThread(work, kVellPreemptive);
  const Object second = StartThread(work, kVellPreemptive);
  Join(first);
  Join(second);
  EXPECT_EQ(mistakes, 0);
  // Back at one reference each: a count changed without synchronization would most likely end up
  // off.
  for (const String& string : strings) EXPECT_EQ(string->mRefCount, 1U);
}

}  // namespace
}  // namespace test
