#include "tests/support/runtime.h"
#include "tests/support/strings.h"
#include "vell/encoding.h"

namespace test {
namespace {

using namespace std::string_literals;

uint32_t TakeCode(RuntimeObject* encoding) { return GetEncodingFromTEObject(Own(encoding)); }

TEST(ClassicEncoding, ComposesItsCodeFromItsFields) {
  const struct {
    int64_t base, variant, format, code;
    const char* name;
  } cases[] = {
      {0x100, 0, 0, kUTF16, "UTF-16"},      {0x100, 0, 2, kUTF8, "UTF-8"},
      {0x100, 0, 5, kUTF16LE, "UTF-16LE"},  {0x100, 0, 1, kNoEncoding, "UTF-7"},
      {0x100, 0, 8, kNoEncoding, ""},       {kUTF8, 0, 0, kUTF8, "UTF-8"},
      {0x600, 3, 1, kASCII, "US-ASCII"},    {0x500, 0, 0, 0x500, "Windows-1252"},
      {0x415, 0, 0, 0x415, "DOSPortugese"}, {0x20B, 0, 0, 0x20B, ""},
  };
  for (const auto& [base, variant, format, code, name] : cases) {
    const Object encoding = Own(getTextEncoding(base, variant, format));
    EXPECT_EQ(textEncodingBaseGetter(encoding, 0), base);
    EXPECT_EQ(textEncodingVariantGetter(encoding, 0), variant);
    EXPECT_EQ(textEncodingFormatGetter(encoding, 0), format);
    EXPECT_EQ(TextEncodingcodeGetter(encoding, 0), code);
    EXPECT_EQ(Take(textEncodingInternetName(encoding)), name);
  }
}

TEST(ClassicEncoding, AStringsEncodingIsOneSharedObject) {
  const Object encoding = Own(StringGetEncoding(StrIn(kUTF32BE, "a")));
  EXPECT_EQ(encoding.Get(), Own(EncodingsGetFromCode(kUTF32BE)).Get());
  EXPECT_EQ(textEncodingBaseGetter(encoding, 0), 0x100);
  EXPECT_EQ(textEncodingFormatGetter(encoding, 0), 6);
  EXPECT_TRUE(TextEncodingEquals(encoding, Own(getTextEncoding(0x100, 0, 6))));
  EXPECT_FALSE(TextEncodingEquals(encoding, Own(getTextEncoding(0x100, 0, 7))));
  EXPECT_FALSE(TextEncodingEquals(Own(getTextEncoding(kNoEncoding, 0, 0)), nullptr));
  EXPECT_TRUE(TextEncodingEquals(nullptr, nullptr));

  EXPECT_EQ(Own(StringGetEncoding(nullptr)).Get(), Own(EncodingsGetter(88)).Get());
  EXPECT_EQ(StringGetEncoding(Str("a", kNoEncoding)), nullptr);
  EXPECT_EQ(StringGetEncoding(Str("a", kUnconvertibleBig5)), nullptr);
}

TEST(ClassicEncoding, IsFoundByPositionAndByName) {
  EXPECT_EQ(TakeCode(getFontTextEncoding(nullptr)), kASCII);
  EXPECT_EQ(EncodingsCount(), 95);
  const std::pair<int64_t, uint32_t> positions[] = {
      {0, kNoEncoding}, {1, kUTF8},  {3, kUTF32},    {4, kMacRoman}, {12, 0x9},
      {42, 0x28},       {55, 0x20F}, {76, 0x423},    {77, 0x500},    {78, 0x500},
      {87, 0x510},      {91, 0xA04}, {92, kUTF16BE}, {96, kUTF8},    {97, kNoEncoding},
  };
  for (const auto& [position, code] : positions) {
    EXPECT_EQ(TakeCode(EncodingsGetter(position)), code);
    EXPECT_EQ(TakeCode(EncodingsGetFromIndex(position - 1)), code);
  }
  EXPECT_EQ(TakeCode(getFontTextEncoding(nullptr)), kUTF8);

  const std::pair<const char*, uint32_t> names[] = {
      {"WINDOWS-1252", 0x500},   {"shift_jis", 0x420},    {"Big5", 0x423},   {"EUC-KR", 0x422},
      {"TIS-620", 0x41D},        {"ISO-8859-1", 0x201},   {"GB2312", 0x19},  {"utf-32be", kUTF32BE},
      {"System Default", kUTF8}, {"EUC_JP", kNoEncoding}, {"", kNoEncoding},
  };
  for (const auto& [name, code] : names) {
    EXPECT_EQ(TakeCode(getInternetTextEncoding(StrIn(kUTF16, name))), code) << name;
  }
}

TEST(ClassicEncoding, ChrWritesACodeInTheEncodingsOwnForm) {
  const std::pair<int64_t, Labelled> cases[] = {
      {0, {"\0"s, kASCII}},       {0x82A0, In(kShiftJIS, "あ")}, {0x20AC, {"€"}},
      {0x41, In(kUTF16BE, "A")},  {0x1F600, In(kUTF16, "😀")},    {0xD83DDE00, In(kUTF16BE, "😀")},
      {0x1F600, In(kUTF32, "😀")}, {0x1F600, In(kUTF32BE, "😀")},
  };
  for (const auto& [value, character] : cases) {
    const Object encoding = Own(EncodingsGetFromCode(character.encoding));
    EXPECT_EQ(TakeLabelled(TextEncodingChr(encoding, value)), character);
  }
  EXPECT_EQ(Take(TextEncodingChr(Own(getTextEncoding(kUTF8, 0, 0)), 0xE9)), "é");
  EXPECT_EQ(TextEncodingChr(Own(EncodingsGetFromCode(kUTF8)), 0x200000), nullptr);
  EXPECT_EQ(TextEncodingChr(nullptr, 0x41), nullptr);
}

TEST(ClassicEncoding, IsValidDataLooksAtEveryByte) {
  const std::pair<Labelled, bool> cases[] = {
      {{"aé\0😀"s}, true},
      {{""}, true},
      {{"\xC3\x28"}, false},
      {{"a\0\xFF"s}, false},
      {In(kUTF16, "a😀"), true},
      {{"a\0\0\xD8"s, kUTF16}, false},
      {{"\x80", kASCII}, false},
      {In(kISO2022JP, "日本"), true},
      {In(0x505, "שלום"), true},
      {{"\xED\x40\x87\x90", kShiftJIS}, true},
      {{"\x82\xA0\xA0", kShiftJIS}, false},
  };
  for (const auto& [data, valid] : cases) {
    const Object encoding = Own(EncodingsGetFromCode(data.encoding));
    EXPECT_EQ(TextEncodingIsValidData(encoding, Str(data.bytes, kNoEncoding)), valid) << data;
  }
}

TEST(ClassicEncoding, GuessesJapaneseFromTheFirstTellingBytes) {
  for (const uint32_t encoding : {kISO2022JP, kEUCJP, kShiftJIS}) {
    const std::string bytes = In(encoding, "Re: こんにちは").bytes;
    EXPECT_EQ(TakeCode(guessJapaneseEncoding(Str(bytes, kNoEncoding))), encoding);
  }
  const std::pair<const char*, uint32_t> cases[] = {
      {"plain", kNoEncoding},          {"\xA4\xA2", kNoEncoding}, {"\x1B(B", kNoEncoding},
      {"\x1BK", kISO2022JP},           {"\xB1", kShiftJIS},       {"\x8E\x40", kShiftJIS},
      {"\x8E\xB1", kNoEncoding},       {"\xE0\xFD", kEUCJP},      {"\xE0\x40", kShiftJIS},
      {"\xB1\xE0\xF0\x81", kShiftJIS}, {"\xB1\xE0 \xF0", kEUCJP},
  };
  for (const auto& [bytes, code] : cases) {
    EXPECT_EQ(TakeCode(guessJapaneseEncoding(Str(bytes, kNoEncoding))), code) << bytes;
  }
  EXPECT_EQ(TakeCode(guessJapaneseEncoding(Str("\x82\xA0", kKOI8R))), kKOI8R);
  EXPECT_EQ(TakeCode(guessJapaneseEncoding(nullptr)), kASCII);
}

}  // namespace
}  // namespace test
