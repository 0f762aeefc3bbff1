/*
 * Runs the exported text functions: conversions, code points, lengths, joining and sharing.
 * Conversions from strings and wide strings answer malformed input with null, while those from C
 * strings in a named encoding put a substitute character in its place. Lengths and positions count
 * what a reader sees as one character, not bytes or code points.
 */
#include "vell/text.h"

#include <thread>

#include "tests/support/runtime.h"
#include "vell/string.h"

namespace test {
namespace {

Object Encoding(std::string_view name) { return Own(TextEncoding_FromIANAName(Txt(name))); }

TEST(Text, ConvertsToAndFromStrings) {
  constexpr uint32_t kMacRoman = 0;
  std::string longText;
  for (int i = 0; i < 500; ++i) longText += "é😀x";

  EXPECT_EQ(Take(RuntimeTextFromOldString(Str(longText))), longText);
  EXPECT_EQ(Take(RuntimeTextFromOldString(Str("caf\x8E", kMacRoman))), "café");
  EXPECT_EQ(RuntimeTextFromOldString(Str("ok \xC3\x28")), nullptr);
  EXPECT_EQ(RuntimeTextFromOldString(nullptr), nullptr);
  EXPECT_EQ(RuntimeStringFromText(nullptr), nullptr);
}

TEST(Text, ConvertsToAndFromWideStrings) {
  const Text text = Own(RuntimeTextFromWString(L"a\U0001F600é"));
  EXPECT_EQ(Bytes(text), "a😀é");
  const wchar_t* wide = RuntimeTextToWString(text);
  EXPECT_STREQ(wide, L"a\U0001F600é");
  UnlockWString(wide);

  wide = RuntimeTextToWString(nullptr);
  EXPECT_STREQ(wide, L"");
  UnlockWString(wide);

  const wchar_t kSurrogate[] = {L'a', 0xD800, 0};
  EXPECT_EQ(RuntimeTextFromWString(kSurrogate), nullptr);
  EXPECT_EQ(RuntimeTextFromWString(L""), nullptr);
  EXPECT_EQ(RuntimeTextFromWString(nullptr), nullptr);
}

TEST(Text, ConvertsToAndFromCStringsLossily) {
  const Object latin1 = Encoding("latin1");
  const char* bytes = RuntimeTextToCString(Txt("é€"), latin1);
  // Latin-1 has é as E9 but no €, so the byte 1A takes its place.
  EXPECT_STREQ(bytes, "\xE9\x1A");
  RuntimeUnlockCString(bytes);

  bytes = RuntimeTextToCString(nullptr, latin1);
  EXPECT_STREQ(bytes, "");
  RuntimeUnlockCString(bytes);

  EXPECT_EQ(Take(RuntimeTextFromCString("caf\xE9", latin1)), "café");
  EXPECT_EQ(Take(RuntimeTextFromCString("a\xFFz", Encoding("UTF-8"))), "a\uFFFDz");
}

TEST(Text, CStringConversionsNameTheirNilArgument) {
  // Both arguments are null here and 'str' is the one named, so it is checked before 'encoding'.
  EXPECT_EQ(RuntimeTextFromCString(nullptr, nullptr), nullptr);
  EXPECT_RAISED("NilObjectException", "The 'str' parameter cannot be Nil.");
  EXPECT_EQ(RuntimeTextFromCString("", nullptr), nullptr);
  EXPECT_RAISED("NilObjectException", "The 'encoding' parameter cannot be Nil.");
  EXPECT_EQ(RuntimeTextToCString(Txt("a"), nullptr), nullptr);
  EXPECT_RAISED("NilObjectException", "The 'encoding' parameter cannot be Nil.");
}

TEST(Text, IsMadeOfOneValidCodePoint) {
  // The valid values include both ends of the range and the last one of 16 bits. The refused ones
  // are the ends of the surrogates and the first value past 10FFFF.
  for (const uint32_t codePoint : {0x0u, 0x41u, 0xFFFFu, 0x1F600u, 0x10FFFFu}) {
    const Text text = Own(RuntimeTextFromUnicodePoint(codePoint));
    EXPECT_EQ(RuntimeTextLen(text), 1);
    EXPECT_EQ(RuntimeGetUnicodePoint(text), codePoint);
  }
  for (const uint32_t codePoint : {0xD800u, 0xDFFFu, 0x110000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(RuntimeTextFromUnicodePoint(codePoint), nullptr);
    EXPECT_RAISED("Vell.Core.InvalidArgumentException", "Invalid codepoint");
  }
  // Zero is also the answer for a text that holds U+0000, so it does not prove that a text is
  // empty.
  EXPECT_EQ(RuntimeGetUnicodePoint(nullptr), 0u);
}

TEST(Text, CountsWhatAReaderSees) {
  const std::pair<const char*, int64_t> kCases[] = {
      {"", 0},
      {"plain", 5},
      {"a\r\nb\r", 4},
      {"e\u0301x", 2},
      {"🇩🇪🇫🇷🇮", 3},
      {"a👨‍👩‍👧‍👦b", 3},
      {"\u1112\u1161\u11AB", 1},
      {"\u0600a", 1},
  };
  // CR and LF together count as one, so "a\r\nb\r" gives 4. Regional indicators pair up from the
  // left, so five of them make two flags and a single one, which is 3.
  for (const auto& [text, length] : kCases) EXPECT_EQ(RuntimeTextLen(Txt(text)), length) << text;
  EXPECT_TRUE(RuntimeTextEmpty(nullptr));
  EXPECT_FALSE(RuntimeTextEmpty(Txt(" ")));
}

TEST(Text, ConcatenationSharesALoneOperandAndMayJoinCharacters) {
  const Text letter = Txt("e");
  EXPECT_EQ(Own(RuntimeConcatText(nullptr, letter)).Get(), letter.Get());
  EXPECT_EQ(Own(RuntimeConcatText(letter, nullptr)).Get(), letter.Get());

  const Text accented = Own(RuntimeConcatText(letter, Txt("\u0301")));
  EXPECT_EQ(Bytes(accented), "e\u0301");
  // The accent joins the letter before it, so the length of a sum can be less than the sum of the
  // lengths.
  EXPECT_EQ(RuntimeTextLen(accented), 1);
}

TEST(Text, SurvivesAssignmentToItself) {
  RuntimeText* text = Txt("only reference").Release();
  // The new reference must be taken before the old one is dropped, or the text would be freed in
  // between.
  RuntimeLockUnlockText(text, text);
  EXPECT_EQ(Take(text), "only reference");
}

TEST(Text, IsSharedBetweenThreads) {
  const Text shared = Txt("Grüße, 👨‍👩‍👧‍👦 und 🇩🇪");
  const auto work = [&] {
    for (int round = 0; round < 200; ++round) {
      const Text copy = shared;
      EXPECT_EQ(RuntimeTextLen(copy), 14);
      // Five letters, a comma, a space, the family and another space fill positions 0 to 8, so
      // "und" starts at 9.
      EXPECT_EQ(RuntimeTextFind(copy, Txt("UND"), 0), 9);
      EXPECT_TRUE(RuntimeTextEquals(Own(RuntimeTextLeft(copy, 5)), Txt("grusse")));
    }
  };
  // Declared last, so the threads are joined before work and shared, which they use, are
  // destroyed.
  const std::jthread threads[] = {std::jthread(work), std::jthread(work), std::jthread(work)};
}

}  // namespace
}  // namespace test
