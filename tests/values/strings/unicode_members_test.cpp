/*
 * Checks how a string's bytes, read by the encoding attached to it, become text, characters and
 * code points. Failed conversions return null and leave an exception.
 */
#include "standin/arrays.h"
#include "tests/support/runtime.h"
#include "vell/text.h"

namespace test {
namespace {

using namespace std::string_view_literals;

constexpr uint32_t kMacRoman = 0;
constexpr uint32_t kUTF16 = 0x100;
constexpr uint32_t kUTF32 = 0x0C000100;

TEST(StringToText, ReadsTheStringsOwnEncoding) {
  // Each row spells the same two characters. Rows with zero bytes need the sv suffix, because a
  // plain literal would end at the first zero, and byte order marks must not reach the result.
  const std::pair<std::string_view, uint32_t> kCases[] = {
      {"é!", kNoEncoding},
      {"\x8E!", kMacRoman},
      {"\xE9!", 0x500},
      {"\xE9\0!\0"sv, kUTF16},
      {"\xFE\xFF\0\xE9\0!"sv, kUTF16},
      {"\0\xE9\0!"sv, 0x10000100},
      {"\xE9\0\0\0!\0\0\0"sv, kUTF32},
      {"\xFF\xFE\0\0\xE9\0\0\0!\0\0\0"sv, kUTF32},
  };
  for (const auto& [bytes, encoding] : kCases) {
    EXPECT_EQ(Take(String_ToText(Str(bytes, encoding))), "é!") << encoding;
  }
  EXPECT_EQ(String_ToText(nullptr), nullptr);
}

TEST(StringToText, RaisesForWhatItCannotRead) {
  constexpr uint32_t kUnassigned = 8;
  constexpr uint32_t kMacTibetan = 26;
  // The byte C3 needs a continuation byte after it, and 28 is not one.
  EXPECT_EQ(String_ToText(Str("\xC3\x28")), nullptr);
  EXPECT_RAISED("RuntimeException", "Encountered invalid character.");
  EXPECT_EQ(String_ToText(Str("a", kUnassigned)), nullptr);
  EXPECT_RAISED("UnsupportedFormatException",
                "The string's encoding is not supported in this conversion");
  EXPECT_EQ(String_ToText(Str("a", kMacTibetan)), nullptr);
  EXPECT_RAISED("RuntimeException", "Invalid encoding name");
}

TEST(StringCharacters, AreClustersInUTF8) {
  const String text = Str("e\u0301😀");
  EXPECT_THAT(Strings(Own(String_Characters(text))), ElementsAre("e\u0301", "😀"));
  EXPECT_EQ(String_CharacterCount(text), 2);
  EXPECT_THAT(Elements<int64_t>(Own(String_Codepoints(text))), ElementsAre(0x65, 0x301, 0x1F600));
  // The single byte is decoded first and returned as UTF-8.
  EXPECT_THAT(Strings(Own(String_Characters(Str("\x8E", kMacRoman)))), ElementsAre("é"));
}

TEST(StringCharacters, OfAnEmptyOrMalformedStringAreNone) {
  // The valid a before the bad bytes is not counted either: a malformed string yields nothing.
  for (const String& text : {String(), Str("a\xC3\x28")}) {
    EXPECT_EQ(String_CharacterCount(text), 0);
    EXPECT_EQ(RuntimeUBound(Own(String_Characters(text))), -1);
    EXPECT_EQ(RuntimeUBound(Own(String_Codepoints(text))), -1);
  }
}

}  // namespace
}  // namespace test
