/*
 * Converts byte strings that carry an encoding label and compares both the bytes and the label of
 * what comes back, with the iconv program as the reference for well-formed text. Convert takes a
 * Labelled through the runtime's string and encoding objects and back, and most tests go through
 * it; the converter object is driven directly at the end. In between come damaged input,
 * transliteration, text that keeps its bytes or its label, and a sweep over the encoding codes.
 */
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "tests/support/strings.h"
#include "vell/encoding.h"

namespace test {
namespace {

using namespace std::string_literals;

Labelled Convert(const Labelled& text, uint32_t to) {
  return TakeLabelled(StringConvertEncoding(text.Make(), Own(GetEncodingObjectFromCode(to))));
}

TEST(EncodingConversion, RoundTripsLikeTheIconvProgramAndJoinsWithASCII) {
  const std::string world = "Grüße, Привет, 日本語 😀";
  const struct {
    uint32_t encoding;
    const char* name;
    std::string text;
  } samples[] = {
      {kUTF16LE, "UTF-16LE", world},
      {kUTF16BE, "UTF-16BE", world},
      {kUTF32, "UTF-32LE", world},
      {kShiftJIS, "SHIFT_JIS", "Привет, 日本語"},
      {kISO2022JP, "ISO-2022-JP", "Привет, 日本語"},
      {kKOI8R, "KOI8-R", "Hello, Привет"},
      {0x1D, "MAC-CENTRALEUROPE", "Żółć"},
      {0x505, "CP1255", "שלום"},
      {0x508, "CP1258", "Viet"},
      {kEBCDIC, "IBM037", "Grüße"},
  };
  for (const auto& [encoding, name, text] : samples) {
    // The reference bytes are made at run time, so the machine needs an iconv program that knows
    // these names.
    const Labelled expected = {RunProgram({"iconv", "-f", "UTF-8", "-t", name}, text).output,
                               encoding};
    EXPECT_EQ(Convert({text}, encoding), expected);
    EXPECT_EQ(Convert(expected, kUTF8), Labelled{text});

    // Joining has to bring both sides to one encoding: the four ASCII bytes of " end" glued onto
    // UTF-16 would be read as two wrong characters.
    const String suffixed = Own(RuntimeAddString(expected.Make(), Str(" end", kASCII)));
    const Labelled sum = TakeLabelled(RuntimeAddString(Str("start ", kASCII), suffixed));
    EXPECT_EQ(Convert(sum, kUTF8).bytes, "start " + text + " end") << name;
  }
}

TEST(EncodingConversion, ADamagedUnitCostsOneQuestionMark) {
  for (const uint32_t to : {kUTF16LE, kUTF16BE, kUTF32, kUTF32BE, kShiftJIS, kISO2022JP, kKOI8R}) {
    // The stray FF gives one mark and the cut-off sequence E2 82 gives two, one for each byte. The
    // s suffix keeps the text after the embedded zero.
    EXPECT_EQ(Convert({"я\xFFя\0я\xE2\x82"s}, to), In(to, "я?я\0я??"s));
  }
  EXPECT_EQ(Convert({"a\xFF"}, kEBCDIC), In(kEBCDIC, "a?"));

  // The first holds a, the lone surrogate D800, z and half a unit, hence a?z?. The second has
  // FF0000, which lies beyond the last code point.
  const std::pair<Labelled, const char*> damaged[] = {
      {{"a\0\0\xD8z\0!"s, kUTF16}, "a?z?"},
      {{"\0\0\0a\0\xFF\0\0\0\0\0z"s, kUTF32BE}, "a?z"},
      {{"\xF9\xFF\xEC", 0x505}, "ש?ל"},
      {{"\x1B$BF|\xFFK\\\x1B(B", kISO2022JP}, "日?本"},
  };
  for (const auto& [text, utf8] : damaged) EXPECT_EQ(Convert(text, kUTF8).bytes, utf8);
}

TEST(EncodingConversion, TransliteratesAtAnyLength) {
  EXPECT_EQ(Convert({"é€語"}, kASCII), (Labelled{"eEUR?", kASCII}));
  std::string expected;
  for (int i = 0; i < 1000; ++i) expected += " 1/2 ";
  // Each one-byte ½ grows to the five bytes " 1/2 ", so 1000 bytes become 5000 and space sized by
  // the input would not do.
  EXPECT_EQ(Convert({std::string(1000, '\xBD'), kWindows1252}, kASCII).bytes, expected);
  EXPECT_EQ(Convert({"\U000E0041"}, kWindows1252).bytes, "");
}

TEST(EncodingConversion, RelabelsOnlyWhereTheBytesMeanTheSame) {
  EXPECT_EQ(Convert({"a\xE9", kASCII}, kWindows1252), In(kWindows1252, "aé"));
  for (const uint32_t to : {kUTF16, kUTF16BE, kUTF32, kEBCDIC}) {
    EXPECT_EQ(Convert({"abc", kASCII}, to), In(to, "abc"));
  }
  // Without a known encoding on either side, the text keeps its bytes and its label.
  EXPECT_EQ(Convert({"é", kNoEncoding}, kUTF16), (Labelled{"é", kNoEncoding}));
  EXPECT_EQ(Convert({"é"}, kNoEncoding), Labelled{"é"});
  EXPECT_EQ(Convert({"abc", kUnconvertibleBig5}, kUTF8).bytes, "");

  const String text = Str("é");
  EXPECT_EQ(TakeLabelled(StringSetEncoding(text, nullptr)), (Labelled{"é", kNoEncoding}));
  EXPECT_EQ(text->mEncoding, kUTF8);
}

TEST(EncodingConversion, EveryEncodingWithASharedObjectCanBeConverted) {
  int convertible = 0;
  for (uint32_t code = 0; code < 0x1000; ++code) {
    if (!Own(EncodingsGetFromCode(code))) continue;
    ++convertible;
    EXPECT_EQ(Convert(Convert({"Az"}, code), kUTF8).bytes, "Az") << code;
  }
  EXPECT_EQ(convertible, 53);
}

TEST(TextConverter, ReadsBytesInItsInputEncodingWhateverTheirLabel) {
  const Object cyrillic = Own(getTextEncoding(kWindows1251, 0, 0));
  const Object converter = Own(getTextConverter(cyrillic, Own(EncodingsGetFromCode(kUTF8))));
  // FF means another character in MacRoman; я shows that the converter went by its own input
  // encoding.
  EXPECT_EQ(TakeLabelled(textConverterConvert(converter, Str("\xFF", kMacRoman))), Labelled{"я"});
  EXPECT_EQ(textConverterConvert(converter, nullptr), nullptr);
  EXPECT_EQ(textConverterConvert(nullptr, Str("a")), nullptr);

  const Object identity = Own(getTextConverter(cyrillic, cyrillic));
  // Windows-1251 assigns no character to 98, so the byte gets through only if equal encodings skip
  // decoding.
  EXPECT_EQ(TakeLabelled(textConverterConvert(identity, Str("\x98"))),
            (Labelled{"\x98", kWindows1251}));
  EXPECT_EQ(getTextConverter(cyrillic, nullptr), nullptr);
}

}  // namespace
}  // namespace test
