/*
 * Checks comparing, searching and testing the ends of strings through two sets of functions. The
 * StringExtends functions take an optional locale: without one they follow classic rules, with one
 * they collate by language. The script functions take none and raise exceptions for bad options or
 * arguments. Mixed encodings, malformed bytes and nil strings run through both sets.
 */
#include "standin/locales.h"
#include "tests/support/runtime.h"
#include "tests/support/strings.h"
#include "vell/string_functions.h"

namespace test {
namespace {

constexpr int64_t kIgnoreCase = 0;
constexpr int64_t kMatchCase = 1;
// The two sets treat it differently: here an extension method goes on comparing, while a script
// method raises.
constexpr int64_t kNoSuchOption = 2;

TEST(StringMethods, TestBothEndsAcrossEncodingsWithoutALocale) {
  for (const uint32_t encoding : {kUTF8, kUTF16, kUTF32BE, kWindows1252}) {
    const String text = StrIn(encoding, "Héllo é");
    EXPECT_TRUE(StringExtends_BeginsWith(text, Str("hé"), kIgnoreCase, nullptr));
    // With an unknown option the case still counts, so "hé" does not match "Hé".
    EXPECT_FALSE(StringExtends_BeginsWith(text, Str("hé"), kNoSuchOption, nullptr));
    EXPECT_TRUE(StringExtends_BeginsWith(text, Str("H", kASCII), kMatchCase, nullptr));
    EXPECT_TRUE(StringExtends_EndsWith(text, StrIn(kMacRoman, "o é"), kMatchCase, nullptr));
    EXPECT_FALSE(StringExtends_EndsWith(text, Str("Hé"), kIgnoreCase, nullptr));
    // Longer than the text itself, so the start of the comparison would lie before its first byte.
    EXPECT_FALSE(StringExtends_EndsWith(text, Str("xHéllo é"), kIgnoreCase, nullptr));
    // Nil counts as an empty ending, which fits any text.
    EXPECT_TRUE(StringExtends_EndsWith(text, nullptr, kMatchCase, nullptr));
  }
}

TEST(StringMethods, NeverEndWithHalfOfADoubleByteCharacter) {
  const String backslash = Str("\\", kASCII);
  // In Shift-JIS the byte 95 leads a pair, so 5C is the second half of one character here. In the
  // next check the two bytes 95 form the pair, and 5C is a real backslash.
  EXPECT_FALSE(StringExtends_EndsWith(Str("\x95\x5C", kShiftJIS), backslash, kMatchCase, nullptr));
  EXPECT_TRUE(
      StringExtends_EndsWith(Str("\x95\x95\x5C", kShiftJIS), backslash, kMatchCase, nullptr));
  // "ア" is stored as 83 41, whose second byte alone would read as "A" and match "a" without case.
  EXPECT_FALSE(
      StringExtends_EndsWith(StrIn(kShiftJIS, "ア"), Str("a", kASCII), kIgnoreCase, nullptr));
}

TEST(StringMethods, CompareAndSearchClassicallyWithoutALocale) {
  EXPECT_EQ(StringExtends_Compare(Str("a"), Str("A"), kIgnoreCase, nullptr), 0);
  EXPECT_GT(StringExtends_Compare(Str("a"), Str("A"), kMatchCase, nullptr), 0);
  EXPECT_EQ(StringExtends_IndexOf(Str("éx"), 0, Str("X"), kIgnoreCase, nullptr), 1);
  // Matching case counts in bytes: "é" takes two and "X" one, so "x" is at 3. Ignoring case, as in
  // the line above, counts characters.
  EXPECT_EQ(StringExtends_IndexOf(Str("éXx"), 0, Str("x"), kMatchCase, nullptr), 3);
  // Nil is found wherever the search starts, even past the end.
  EXPECT_EQ(StringExtends_IndexOf(Str("éx"), 7, nullptr, kIgnoreCase, nullptr), 7);
  // Cut to 32 bits, this start would become 0 and find the "x".
  EXPECT_EQ(StringExtends_IndexOf(Str("x"), int64_t{1} << 32, Str("x"), kIgnoreCase, nullptr), -1);
}

TEST(StringMethods, PutNilBeforeAStringThatHoldsNoBytesWithoutALocale) {
  // An application may make a String record that holds no bytes.
  const String empty = Str("x");
  // Leaves a string that is not null but has length 0, which must sort after nil and before "a".
  empty->mLength = 0;
  empty->mBuffer[0] = 0;
  for (const int64_t options : {kIgnoreCase, kMatchCase, kNoSuchOption}) {
    SCOPED_TRACE(options);
    EXPECT_EQ(StringExtends_Compare(nullptr, empty, options, nullptr), -1);
    EXPECT_EQ(StringExtends_Compare(empty, nullptr, options, nullptr), 1);
    EXPECT_EQ(StringExtends_Compare(nullptr, nullptr, options, nullptr), 0);
    EXPECT_EQ(StringExtends_Compare(empty, Str("a"), options, nullptr), -1);
  }
}

TEST(StringMethods, CollateWithALocale) {
  const Object german = NewClassicLocale(NewLocale("de-DE"));
  const Object swedish = NewClassicLocale(NewLocale("sv-SE"));
  // German places "ä" next to "a", Swedish after "z"; the locale alone turns the result round.
  EXPECT_LT(StringExtends_Compare(Str("ä"), Str("z"), kIgnoreCase, german), 0);
  EXPECT_GT(StringExtends_Compare(Str("ä"), Str("z"), kIgnoreCase, swedish), 0);
  // Ignoring case with a locale passes over the accent as well.
  EXPECT_TRUE(StringExtends_BeginsWith(Str("Äpfel"), Str("ap"), kIgnoreCase, german));
  EXPECT_FALSE(StringExtends_BeginsWith(Str("Hello"), Str("lo"), kMatchCase, german));
  EXPECT_TRUE(StringExtends_EndsWith(Str("Hello"), Str("lo"), kMatchCase, german));
  // "e" and its combining accent count as one character, so the second "x" is at 2 rather than 3.
  EXPECT_EQ(StringExtends_IndexOf(Str("xe\u0301x"), 1, Str("x"), kMatchCase, german), 2);

  // With a locale, an empty prefix is an error instead of a match.
  EXPECT_FALSE(StringExtends_BeginsWith(Str("a"), nullptr, kIgnoreCase, german));
  EXPECT_RAISED("Vell.Core.InvalidArgumentException");
}

TEST(StringScriptMethods, CompareAsText) {
  const String text = StrIn(kWindows1252, "Éclair");
  EXPECT_TRUE(StringBeginsWith(text, Str("ec"), kIgnoreCase));
  EXPECT_FALSE(StringEndsWith(text, Str("AIR"), kMatchCase));
  EXPECT_TRUE(StringContainsNoLocale(text, Str("AIR"), kIgnoreCase));
  EXPECT_LT(StringCompare(text, Str("f"), kMatchCase), 0);
  EXPECT_EQ(StringIndexOf(text, Str("l"), kMatchCase), 2);
  // Start 4 is past both characters but equals the length of the text in bytes; the answer is
  // simply no match.
  EXPECT_EQ(StringIndexOfWithStartPosition(Str("éé"), 4, Str("é"), kMatchCase), -1);
  // A string compared with itself is equal before the options matter; against another string the
  // same option raises.
  EXPECT_EQ(StringCompare(text, text, kNoSuchOption), 0);
}

TEST(StringScriptMethods, ReadBytesThatAreNoUTF8AsCharactersOfTheirOwn) {
  const String text = Str("abc");
  const String malformed = Str("\xFF");
  const String unlabelled = Str("caf\xE9", kNoEncoding);
  EXPECT_FALSE(StringBeginsWith(text, malformed, kMatchCase));
  EXPECT_FALSE(StringEndsWith(text, malformed, kIgnoreCase));
  EXPECT_FALSE(StringContainsNoLocale(text, malformed, kIgnoreCase));
  EXPECT_EQ(StringIndexOfWithStartPosition(text, 1, malformed, kMatchCase), -1);
  // The malformed byte counts as one character, which puts "y" at 2.
  EXPECT_EQ(StringIndexOf(Str("x\xFFy"), Str("Y"), kIgnoreCase), 2);
  EXPECT_TRUE(StringBeginsWith(unlabelled, Str("CAF"), kIgnoreCase));
  EXPECT_LT(StringCompare(Str("a\xFF"), Str("b\xFF"), kMatchCase), 0);
  EXPECT_GT(StringCompare(malformed, nullptr, kMatchCase), 0);

  const Object german = NewClassicLocale(NewLocale("de-DE"));
  EXPECT_FALSE(StringExtends_BeginsWith(text, malformed, kMatchCase, german));
  EXPECT_EQ(StringExtends_IndexOf(Str("x\xFFy"), 0, Str("y"), kMatchCase, german), 2);
}

TEST(StringScriptMethods, RefuseBadArguments) {
  // Pins the order of the checks too: where several arguments are bad, the exception tells which
  // is tested first. Options come before an empty 'other', and a negative start comes before both.
  const String text = Str("abc");
  EXPECT_FALSE(StringBeginsWith(text, nullptr, kNoSuchOption));
  EXPECT_RAISED("InvalidArgumentException", "Options specified are invalid");
  // A refused comparison returns 0, the same as equality, so only the exception tells them apart.
  EXPECT_EQ(StringCompare(text, nullptr, kNoSuchOption), 0);
  EXPECT_RAISED("InvalidArgumentException", "Options specified are invalid");
  EXPECT_FALSE(StringBeginsWith(text, nullptr, kMatchCase));
  EXPECT_RAISED("InvalidArgumentException",
                "The BeginsWith function's 'other' argument cannot be an empty string value");
  EXPECT_FALSE(StringEndsWith(text, nullptr, kMatchCase));
  EXPECT_RAISED("InvalidArgumentException");
  EXPECT_FALSE(StringContainsNoLocale(text, nullptr, kMatchCase));
  EXPECT_RAISED("InvalidArgumentException",
                "The IndexOf function's 'other' argument cannot be an empty text value");
  EXPECT_EQ(StringIndexOfWithStartPosition(text, -1, nullptr, kNoSuchOption), -1);
  EXPECT_RAISED("OutOfBoundsException", "startPosition cannot be < 0");
  EXPECT_EQ(StringIndexOfWithStartPosition(text, 4, text, kMatchCase), -1);
  EXPECT_RAISED("OutOfBoundsException", "startPosition cannot be greater than the text length");
}

}  // namespace
}  // namespace test
