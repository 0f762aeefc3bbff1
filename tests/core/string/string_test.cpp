/*
 * Tests the exported string functions, from reference counts and joining to line endings,
 * structure fields and buffers for foreign calls. A returned record carries a reference that the
 * caller has to drop, so results go through Own, Take or TakeLabelled. C, Pascal and wide buffers
 * have lives of their own, apart from the strings they were made from, and end with an unlock. A
 * null record stands for the empty string.
 */
#include "vell/string.h"

#include <cstdlib>
#include <thread>

#include "tests/support/runtime.h"
#include "tests/support/strings.h"
#include "vell/encoding.h"
#include "vell/global.h"
#include "vell/string_functions.h"

namespace test {
namespace {

using namespace std::string_literals;

TEST(StringRecord, IsCountedAndSharedWhereAResultEqualsAnArgument) {
  const String text = Own(StringFromCString(std::string(300, 'x').c_str()));
  // The buffer starts with a length byte that stops at 255, here for 300 bytes, and the text after
  // it starts at an even address.
  EXPECT_EQ(text->mBuffer[0], 255);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(text->mBuffer + 1) % 2, 0u);

  const String other = Str("y");
  uint32_t references = 1;
  std::vector<String> results;
  // None of these calls has anything to change, so each must return text itself with one more
  // reference. Ten results and the first handle make 11.
  for (stringStorage* result :
       {RuntimeAddString(nullptr, text), RuntimeAddString(text, nullptr), StringLeft(text, 300),
        StringDBCSRight(text, 305), StringDBCSMid2(text, -1), runTrim(text),
        StringNthField(text, other, 1), StringReplaceAll(text, other, other),
        StringReplaceB(text, nullptr, other), RuntimeReplaceLineEndings(text, other)}) {
    EXPECT_EQ(result, text);
    results.push_back(Own(result));
    ++references;
  }
  RuntimeLockUnlockStrings(text, text);
  EXPECT_EQ(text->mRefCount, references);
  // Release gives up the vector's reference, so that this call can drop it and add one to other.
  // Own takes over the added one below.
  RuntimeLockUnlockStrings(other, results.back().Release());
  EXPECT_EQ(text->mRefCount, references - 1);
  EXPECT_EQ(Own(other.Get())->mRefCount, 2u);
}

TEST(StringRecord, ThreadsShareRecordsAndNeverFreeAStaticOne) {
  static uint8_t sBuffer[] = {3, 'a', 0xC3, 0xA9, 0, 0, 0, 0};
  // A count of zero marks a static record. The threads unlock it twice for each lock, and the
  // count must still be zero at the end.
  static stringStorage sConstant = {0, sBuffer, nullptr, 3, kUTF8, 0};
  const String shared = Str("Grüße");

  const auto work = [&] {
    for (int i = 0; i < 2000; ++i) {
      RuntimeLockString(&sConstant);
      RuntimeUnlockString(&sConstant);
      RuntimeUnlockString(&sConstant);
      ASSERT_EQ(StringDBCSLen(&sConstant) + StringDBCSLen(Share(shared.Get())), 7);
      const wchar_t* wide = StringToWString(shared);
      ASSERT_STREQ(wide, L"Grüße");
      UnlockWString(wide);
      ASSERT_EQ(Take(getWin32EndOfLine(nullptr)), "\r\n");
      ASSERT_EQ(Take(StringUCase(Str("\xE0", kWindows1251))), "\xC0");
      ASSERT_EQ(Take(SystemGetLocalizedString(shared, &sConstant, Str("xx_YY"))), "aé");
    }
  };
  std::vector<std::jthread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back(work);
  // A jthread joins when it is destroyed, so the counts below are read after the last thread has
  // ended.
  threads.clear();

  EXPECT_EQ(sConstant.mRefCount, 0u);
  EXPECT_EQ(shared->mRefCount, 1u);
}

TEST(StringAddition, PicksAnEncodingThatHoldsBothSides) {
  const struct {
    Labelled first, second, sum;
  } cases[] = {
      {{"abc", kASCII}, {"é"}, {"abcé"}},
      {In(kWindows1252, "é"), {"x", kASCII}, In(kWindows1252, "éx")},
      {In(kWindows1252, "é"), In(kWindows1251, "я"), {"éя"}},
      {In(kWindows1252, "é"), In(kUTF16, "я"), In(kUTF16, "éя")},
      {{"a", kASCII}, In(kUTF16, "я"), In(kUTF16, "aя")},
      {In(kUTF16, "я"), {"é"}, {"яé"}},
      {In(kEBCDIC, "a"), {"b", kASCII}, {"ab"}},
      {{"\xFF", kNoEncoding}, {"é"}, {"\xFFé", kNoEncoding}},
      {{"\xA4\x40", kUnconvertibleBig5}, {"é"}, {"\xA4\x40é", kNoEncoding}},
  };
  // ASCII takes on the other side's encoding, except beside EBCDIC, where both become UTF-8, as
  // two different code pages do. UTF-16 wins over a code page but becomes UTF-8 beside UTF-8. If
  // one side is unlabelled or cannot be converted, the bytes are joined as they are and the sum is
  // unlabelled.
  for (const auto& [first, second, sum] : cases) {
    EXPECT_EQ(TakeLabelled(RuntimeAddString(first.Make(), second.Make())), sum);
  }
}

TEST(LineEndings, BecomeTheReplacementOneForEachLineEndingInAnyEncoding) {
  const struct {
    uint32_t encoding;
    std::string source, replacement, result;
  } cases[] = {
      {kUTF8, "a\r\nb\rc\nd", "\r\n", "a\r\nb\r\nc\r\nd"},
      {kUTF8, "a\r\nb\rc\nd", "\n", "a\nb\nc\nd"},
      {kUTF8, "\n\r", "\r\n", "\r\n\r\n"},
      {kUTF8, "\r\r\n\n", "|", "|||"},
      {kUTF8, "a\r\nb\n", "", "ab"},
      {kASCII, "no ending", "\r", "no ending"},
      // Bytes of line endings that lie across two characters, or inside one, stay.
      {kUTF16LE, "a\r\n\u0A41\u0100\rb", "\u00B6", "a\u00B6\u0A41\u0100\u00B6b"},
      {kUTF16BE, "\u410A\u0041\n\u0D0A", "\r\n", "\u410A\u0041\r\n\u0D0A"},
      {kUTF32BE, "\u0A0D\r\n", "\n", "\u0A0D\n"},
      {kWindows1252, "\u00E9\r\u00E8", "\u20AC", "\u00E9\u20AC\u00E8"},
      {kEBCDIC, "ab\r\ncd\ne", "\r", "ab\rcd\re"},
  };
  for (const auto& [encoding, source, replacement, result] : cases) {
    const String with = replacement.empty() ? String() : Str(replacement);
    // Endings are matched as whole characters: in UTF-16BE, U+0D0A is the bytes 0D 0A and yet no
    // line ending. The replacement is converted to the source's encoding, so € becomes one byte in
    // Windows-1252. "\r\r\n\n" holds three endings: CR, CRLF and LF.
    EXPECT_EQ(TakeLabelled(RuntimeReplaceLineEndings(StrIn(encoding, source), with)),
              In(encoding, result))
        << In(encoding, source);
  }
  EXPECT_EQ(RuntimeReplaceLineEndings(nullptr, Str("\n")), nullptr);
}

TEST(LineEndings, EndOfLineIsALineFeedOnEitherSideOfAString) {
  const Object endOfLine = Own(RuntimeGetEndOfLineObject());
  EXPECT_EQ(Own(RuntimeGetEndOfLineObject()).Get(), endOfLine.Get());
  EXPECT_EQ(TakeLabelled(RuntimeEndOfLine(endOfLine)), (Labelled{"\n", kASCII}));
  EXPECT_EQ(TakeLabelled(RuntimeEndOfLineAdd(endOfLine, Str("ab"))), Labelled{"\nab"});
  EXPECT_EQ(TakeLabelled(RuntimeEndOfLineAddRight(endOfLine, StrIn(kUTF16, "ab"))),
            In(kUTF16, "ab\n"));
  EXPECT_EQ(RuntimeEndOfLineCompare(endOfLine, Str("\n")), 0);
  EXPECT_LT(RuntimeEndOfLineCompare(endOfLine, Str("\n\n")), 0);
  EXPECT_GT(RuntimeEndOfLineCompare(endOfLine, nullptr), 0);

  const String windows = Own(getWin32EndOfLine(endOfLine));
  EXPECT_EQ(Own(getWin32EndOfLine(endOfLine)).Get(), windows.Get());
  EXPECT_EQ(TakeLabelled(getMacEndOfLine(endOfLine)), (Labelled{"\r", kASCII}));
  EXPECT_EQ(TakeLabelled(getUNIXEndOfLine(endOfLine)), (Labelled{"\n", kASCII}));
}

TEST(StructureField, IsPaddedOrCutAndReadWithoutTrailingZeros) {
  std::string fields(10, '#');
  // The '#' at either end would show a write outside the two fields. "abcdef" is cut to 4 bytes,
  // and the 3 bytes of "x\0y" are padded with one zero.
  RuntimeSetStructureString(fields.data(), 1, 4, Str("abcdef"));
  RuntimeSetStructureString(fields.data(), 5, 4, Str("x\0y"s));
  EXPECT_EQ(fields, "#abcdx\0y\0#"s);
  EXPECT_EQ(TakeLabelled(RuntimeGetStructureString(fields.data(), 5, 4)),
            (Labelled{"x\0y"s, kNoEncoding}));
  EXPECT_EQ(Take(RuntimeGetStructureContents(fields.data(), 9)), "#abcdx\0y\0"s);

  RuntimeSetStructureWString(fields.data(), 2, 6, Str("é€", kNoEncoding));
  // Two UTF-16 units take 4 of the field's 6 bytes, low byte first, and zeros fill the other 2.
  EXPECT_EQ(fields, "#a\xE9\0\xAC\x20\0\0\0#"s);
  RuntimeSetStructureString(fields.data(), 0, 10, nullptr);
  EXPECT_EQ(RuntimeGetStructureString(fields.data(), 0, 10), nullptr);

  // A negative size writes nothing and is not reported, while a negative offset and a null buffer
  // each leave a failed check.
  RuntimeSetStructureString(fields.data(), 0, -1, Str("x"));
  RuntimeSetStructureString(fields.data(), -1, 2, Str("xx"));
  RuntimeSetStructureWString(nullptr, 0, 2, Str("x"));
  EXPECT_EQ(fields, std::string(10, '\0'));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("offset >= 0", "buf"));
}

// The address sanitizer tells whether a buffer goes too early or never.
TEST(ForeignString, LivesUntilItsLastUnlock) {
  const char* first = StringToCString(Str("née"));
  const char* second = StringToCString(Str("other"));
  RuntimeLockCString(first);
  RuntimeSwapCStringLocks(first, first);
  RuntimeUnlockCString(first);
  EXPECT_EQ(TakeLabelled(StringFromCString(first)), (Labelled{"née", kASCII}));
  // One lock is left on first, so the swap frees it and gives second another. Two unlocks use up
  // the locks on second, and the third meets a buffer that has gone and must do nothing.
  RuntimeSwapCStringLocks(second, first);
  RuntimeUnlockCString(second);
  EXPECT_STREQ(second, "other");
  RuntimeUnlockCString(second);
  RuntimeUnlockCString(second);

  for (const char* notOurs : {"literal", StringToCString(nullptr)}) RuntimeUnlockCString(notOurs);
  EXPECT_STREQ(StringToCString(nullptr), "");
  EXPECT_EQ(StringFromCString(nullptr), nullptr);
}

TEST(ForeignString, LengthPrefixedWideAndFourCharacterForms) {
  const uint8_t* prefixed = StringToPString(Str(std::string(300, 'p')));
  RuntimeSwapPStringLocks(prefixed, prefixed);
  EXPECT_EQ(Take(StringFromPString(prefixed)), std::string(255, 'p'));
  RuntimeUnlockPString(prefixed);
  EXPECT_EQ(*StringToPString(nullptr), 0);

  for (const String& text : {Str("é😀x", kNoEncoding), StrIn(kUTF16BE, "é😀x")}) {
    const wchar_t* wide = StringToWString(text);
    SwapWStringLocks(wide, wide);
    EXPECT_STREQ(wide, L"é😀x");
    EXPECT_EQ(TakeLabelled(StringFromWString(wide)),
              (Labelled{In(kUTF32, "é😀x").bytes, 0x1C000100}));
    UnlockWString(wide);
  }
  const wchar_t* empty = StringToWString(nullptr);
  EXPECT_EQ(StringFromWString(empty), nullptr);
  UnlockWString(empty);

  // The first four bytes in Mac Roman fill the code from the top. A lone é is 8E there, and zeros
  // fill the rest.
  EXPECT_EQ(StringToOSType(Str("TEXTS")), 0x54455854u);
  EXPECT_EQ(StringToOSType(Str("é")), 0x8E000000u);
  EXPECT_EQ(StringToOSType(nullptr), 0x3F3F3F3Fu);
  EXPECT_EQ(TakeLabelled(StringFromOSType(0x61620000)), (Labelled{"ab\0\0"s, kMacRoman}));
}

template <typename Signature>
Signature* SoftDeclare(const char* name) {
  // Nothing checks Signature against the real function, so each caller has to spell it exactly.
  return reinterpret_cast<Signature*>(LoadFunctionPointerFromLibrary(name, "libc.so.6"));
}

TEST(ForeignString, PassesThroughDeclaredFunctionsIntoAStructure) {
  setenv("VELL_GREETING", "grüß dich", 1);
  const char* name = StringToCString(Str("VELL_GREETING"));
  EXPECT_EQ(SoftDeclare<size_t(const char*)>("strlen")(name), 13u);
  const String bytes = Own(StringFromCString(SoftDeclare<char*(const char*)>("getenv")(name)));
  RuntimeUnlockCString(name);

  // StringFromCString labels its bytes as ASCII. Setting the encoding changes only how they are
  // read, so the same 11 bytes now make 9 characters.
  const String greeting = Own(StringSetEncoding(bytes, Own(EncodingsGetFromCode(kUTF8))));
  const wchar_t* wide = StringToWString(greeting);
  EXPECT_EQ(SoftDeclare<size_t(const wchar_t*)>("wcslen")(wide), 9u);
  UnlockWString(wide);

  struct Message {
    int32_t id;
    char text[16];
  } message = {7, {}};
  // The 11 bytes leave 5 of the field's 16 for zeros, which end the text for C.
  RuntimeSetStructureString(&message, offsetof(Message, text), sizeof message.text, greeting);
  EXPECT_EQ(message.id, 7);
  EXPECT_STREQ(message.text, "grüß dich");
}

}  // namespace
}  // namespace test
