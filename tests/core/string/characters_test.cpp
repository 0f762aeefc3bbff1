/*
 * Checks the functions that measure, cut, case, trim, compare and Base64-decode Strings, mostly
 * across many encodings. Expected text is written in UTF-8 and converted by In, while StrIn builds
 * the matching argument, so a table row is enough to cover an encoding; Str passes bytes through
 * under a given label, which is how malformed input is made. TakeLabelled compares both bytes and
 * encoding label, whereas Take looks at the bytes alone.
 */
#include <algorithm>

#include "tests/support/runtime.h"
#include "tests/support/strings.h"
#include "vell/string_functions.h"

namespace test {
namespace {

using namespace std::string_literals;

// Every cutting function is held against one model, between, which keeps the characters whose
// one-based position p satisfies first <= p < end. Positions outside 1 to 4 add nothing, so the
// model clips by itself and each expectation only has to state its range.
TEST(StringCutting, CountsTheCharactersOfEachEncodingAndClipsEveryRange) {
  const struct {
    uint32_t encoding;
    std::vector<std::string> characters;
  } samples[] = {
      {kUTF8, {"a", "é", "€", "😀"}},       {kUTF8, {"a", "b", "c", "d"}},
      {kUTF16, {"a", "é", "€", "b"}},      {kUTF16BE, {"a", "é", "€", "b"}},
      {kUTF32, {"a", "é", "€", "😀"}},      {kWindows1252, {"a", "é", "€", "b"}},
      {kShiftJIS, {"あ", "A", "ｱ", "表"}}, {kEUCJP, {"あ", "A", "ｱ", "表"}},
      {0x421, {"丂", "A", "中", "丄"}},    {0x422, {"갂", "A", "가", "갃"}},
  };
  // The two extremes would overflow careless 64-bit arithmetic, and 2 to the power 32 would turn
  // into 0 if a function cut its argument down to 32 bits.
  const int64_t numbers[] = {INT64_MIN, -5, -1, 0, 1, 2, 3, 4, 5, int64_t{1} << 32, INT64_MAX};

  for (const auto& sample : samples) {
    // The bounds are 128 bits wide because 5 - INT64_MIN and INT64_MAX + INT64_MAX do not fit in
    // 64 bits.
    const auto between = [&](__int128 first, __int128 end) {
      std::string utf8;
      for (int position = 1; position <= 4; ++position) {
        if (position >= first && position < end) utf8 += sample.characters[position - 1];
      }
      return In(sample.encoding, utf8);
    };
    const String text = between(1, 5).Make();
    EXPECT_EQ(StringDBCSLen(text), 4) << between(1, 5);
    for (const __int128 n : numbers) {
      EXPECT_EQ(TakeLabelled(StringDBCSLeft(text, n)), between(1, 1 + n));
      // With n = 2 the range is 3 to 5, which leaves the third and fourth characters.
      EXPECT_EQ(TakeLabelled(StringDBCSRight(text, n)), between(5 - n, 5));
      EXPECT_EQ(TakeLabelled(StringDBCSMid2(text, n)), between(n, 5));
      // StringMiddle counts from zero and StringDBCSMid2 from one, so for n = 1 the first drops a
      // character and the second drops none.
      EXPECT_EQ(TakeLabelled(StringMiddle(text, n)), between(n + 1, 5));
      for (const int64_t count : numbers) {
        // A start before the text still uses up the count: start -1 with count 3 covers positions
        // -1, 0 and 1, so only the first character remains.
        EXPECT_EQ(TakeLabelled(StringDBCSMid3(text, n, count)), between(n, n + count));
        EXPECT_EQ(TakeLabelled(StringMiddleWithLength(text, n, count)),
                  between(n + 1, n + 1 + count));
      }
    }
  }
}

TEST(StringCutting, FindsEveryCharacterOfALongMixedText) {
  const std::string kinds[] = {"a", "é", "b", "€", "😀", "c", "d"};
  std::vector<std::string> characters;
  std::string bytes;
  // The quadratic index gives a repeatable but irregular mix of one- to four-byte characters: i =
  // 3, 4 and 5 pick kinds 1, 3 and 5, which are é, € and c.
  for (size_t i = 0; i < 100; ++i) bytes += characters.emplace_back(kinds[i * i / 5 % 7]);

  const String text = Str(bytes);
  EXPECT_EQ(StringDBCSLen(text), 100);
  for (int64_t position = 1; position <= 100; ++position) {
    const std::string& character = characters[position - 1];
    EXPECT_EQ(Take(StringDBCSMid3(text, position, 1)), character) << position;
    // The search starts at the character's own position, so it must match right there although the
    // same character also occurs earlier.
    EXPECT_EQ(StringDBCSInStr(position, text, Str(character)), position);
  }
  // One past the last character gives null.
  EXPECT_EQ(StringDBCSMid2(text, 101), nullptr);
}

// The text is the bytes 61 C3 A9 62. The byte forms may cut é in two, so the left two bytes are 61
// C3 and the right two A9 62.
TEST(StringCutting, ByteFormsUnlabelledStringsAndSurrogates) {
  const String text = Str("aéb");
  EXPECT_EQ(StringLen(text), 4);
  EXPECT_EQ(TakeLabelled(StringLeft(text, 2)), Labelled{"a\xC3"});
  EXPECT_EQ(Take(StringRight(text, 2)), "\xA9\x62");
  EXPECT_EQ(Take(StringRight(text, INT64_MAX)), "aéb");
  // Position 0 takes one of the three counted bytes, which leaves the first two.
  EXPECT_EQ(Take(StringMid3(text, 0, 3)), "a\xC3");
  EXPECT_EQ(Take(StringMiddleBytes(text, 3)), "b");
  EXPECT_EQ(Take(StringMiddleBytesWithLength(text, 1, 2)), "é");
  EXPECT_EQ(StringMid2(text, 5), nullptr);
  EXPECT_TRUE(StringIsEmpty(StringDBCSRight(nullptr, 1)));

  // Without an encoding the length is counted in bytes, here 4, but the cuts still read UTF-8
  // characters: two from the left are the three bytes 61 C3 A9.
  const String unlabelled = Str("aéb", kNoEncoding);
  EXPECT_EQ(StringDBCSLen(unlabelled), 4);
  EXPECT_EQ(TakeLabelled(StringDBCSLeft(unlabelled, 2)), (Labelled{"aé", kNoEncoding}));
  EXPECT_EQ(Take(StringDBCSRight(unlabelled, 2)), "éb");
  // UTF-16 is counted in units, so a surrogate pair is 2, and the odd seventh byte of the next
  // String is not counted.
  EXPECT_EQ(StringDBCSLen(StrIn(kUTF16, "😀")), 2);
  EXPECT_EQ(StringDBCSLen(Str("1234567", kUTF16)), 3);
}

TEST(StringCharacters, ChrTakesUnicodeAndAscReadsTheStringsOwnEncoding) {
  // Code 0 is a String of one zero byte, not an empty one.
  EXPECT_EQ(TakeLabelled(StringDBCSChr(0)), (Labelled{"\0"s, kASCII}));
  EXPECT_EQ(TakeLabelled(StringDBCSChr(233)), Labelled{"é"});
  EXPECT_EQ(Take(StringDBCSChr(0x10FFFF)), "\xF4\x8F\xBF\xBF");
  EXPECT_EQ(StringDBCSChr(-1), nullptr);
  EXPECT_EQ(StringDBCSChr(0x200000), nullptr);
  // Only the low byte of 0x141 counts, which is 0x41, the letter A.
  EXPECT_EQ(TakeLabelled(StringChr(0x141)), (Labelled{"A", kNoEncoding}));

  EXPECT_EQ(StringAsc(Str("é")), 0xC3);
  EXPECT_EQ(StringAsc(nullptr) + StringDBCSAsc(nullptr), 0);
  // The code depends on the String's own encoding. UTF-8 and UTF-32 give the code point, UTF-16
  // gives its first unit, here a high surrogate, and Shift-JIS joins lead and trail byte, 0x82 and
  // 0xA0, into 0x82A0. A lead byte without its trail byte, and a String without an encoding, give
  // the first byte.
  const std::pair<Labelled, int64_t> codes[] = {
      {{"😀"}, 0x1F600},
      {In(kUTF16, "😀"), 0xD83D},
      {In(kUTF16BE, "€"), 0x20AC},
      {In(kUTF32BE, "😀"), 0x1F600},
      {In(kShiftJIS, "あ"), 0x82A0},
      {{"\x82", kShiftJIS}, 0x82},
      {In(kWindows1252, "€"), 0x80},
      {{"é", kNoEncoding}, 0xC3},
  };
  for (const auto& [text, code] : codes) EXPECT_EQ(StringDBCSAsc(text.Make()), code) << text;
}

TEST(StringCase, MapsTheLettersOfEachEncoding) {
  // Each row is used in both directions, so its letters must survive the round trip. ß, 𐐨 and ა
  // stay the same in all three columns. A no-break space or a tab starts a new word for title
  // case, while a hyphen does not.
  const struct {
    uint32_t encoding;
    const char *lower, *upper, *title;
  } samples[] = {
      {kUTF8, "élan\u00A0ιμα ǆß ａ𐐨ა", "ÉLAN\u00A0ΙΜΑ Ǆß Ａ𐐨ა", "Élan\u00A0Ιμα Ǆß Ａ𐐨ა"},
      {kUTF16, "élan я😀", "ÉLAN Я😀", "Élan Я😀"},
      {kUTF32BE, "élan я😀", "ÉLAN Я😀", "Élan Я😀"},
      {kASCII, "ab\tcd-ef", "AB\tCD-EF", "Ab\tCd-ef"},
      {kMacRoman, "áàâäãåçéèêë íìîïñóòôöõúùûüæøœÿ", "ÁÀÂÄÃÅÇÉÈÊË ÍÌÎÏÑÓÒÔÖÕÚÙÛÜÆØŒŸ",
       "Áàâäãåçéèêë Íìîïñóòôöõúùûüæøœÿ"},
      {0x7, "ёж юя", "ЁЖ ЮЯ", "Ёж Юя"},
      {0x1D, "żółć řůő", "ŻÓŁĆ ŘŮŐ", "Żółć Řůő"},
      {kWindows1252, "àö÷ øþÿšœž", "ÀÖ÷ ØÞŸŠŒŽ", "Àö÷ Øþÿšœž"},
      {0x202, "żółć řůő", "ŻÓŁĆ ŘŮŐ", "Żółć Řůő"},
      {0x501, "żółć řůő", "ŻÓŁĆ ŘŮŐ", "Żółć Řůő"},
      {0x20F, "œuf é€", "ŒUF É€", "Œuf É€"},
      {0x205, "ёж юя", "ЁЖ ЮЯ", "Ёж Юя"},
      {0x41B, "ёж юя", "ЁЖ ЮЯ", "Ёж Юя"},
      {kWindows1251, "ёж юя", "ЁЖ ЮЯ", "Ёж Юя"},
      {kKOI8R, "ёж юя", "ЁЖ ЮЯ", "Ёж Юя"},
      {kShiftJIS, "aチ ａb", "Aチ ＡB", "Aチ Ａb"},
      {kEBCDIC, "ajs irz", "AJS IRZ", "Ajs Irz"},
  };
  for (const auto& [encoding, lower, upper, title] : samples) {
    EXPECT_EQ(TakeLabelled(StringUCase(StrIn(encoding, lower))), In(encoding, upper));
    EXPECT_EQ(TakeLabelled(StringLCase(StrIn(encoding, upper))), In(encoding, lower));
    // Starting from upper case shows that the rest of each word is lowered, not just its first
    // letter raised.
    EXPECT_EQ(TakeLabelled(StringTitleCase(StrIn(encoding, upper))), In(encoding, title));
  }
}

TEST(StringCase, LeavesAloneWhatItCannotRead) {
  // Text without an encoding is read as UTF-8, and the stray bytes E9 and C3 pass through while
  // the letters around them change.
  EXPECT_EQ(TakeLabelled(StringUCase(Str("é\xE9x\xC3", kNoEncoding))), Labelled{"É\xE9X\xC3"});
  // Title case, unlike upper case above, leaves a String without an encoding as it is.
  EXPECT_EQ(Take(StringTitleCase(Str("ab", kNoEncoding))), "ab");
  EXPECT_EQ(Take(StringUCase(Str("ab", kUnconvertibleBig5))), "ab");
  EXPECT_EQ(Take(StringUCase(Str("a\xE0", 0x20D))), "A\xE0");
  // The Kelvin sign becomes a plain k, which shortens the text from three bytes to one, while İ is
  // kept.
  EXPECT_EQ(Take(StringLCase(Str("\u212Aİ"))), "kİ");

  // A lone surrogate, and Shift-JIS that reads back as other bytes for the same characters.
  EXPECT_EQ(TakeLabelled(StringUCase(Str("\xD8\x00\x00\x61"s, kUTF16BE))),
            (Labelled{"\xD8\x00\x00\x41"s, kUTF16BE}));
  EXPECT_EQ(TakeLabelled(StringUCase(Str("a\x00\x00\xDC"s, kUTF16LE))),
            (Labelled{"A\x00\x00\xDC"s, kUTF16LE}));
  EXPECT_EQ(TakeLabelled(StringTitleCase(Str("\xED\x40\x87\x90", kShiftJIS))),
            (Labelled{"\xED\x40\x87\x90", kShiftJIS}));
  // Here even the plain A stays, whereas in the next case an a beside characters with two codes is
  // still mapped.
  EXPECT_EQ(TakeLabelled(StringLCase(Str("A\x80", kShiftJIS))), (Labelled{"A\x80", kShiftJIS}));
  EXPECT_EQ(TakeLabelled(StringUCase(Str("a\xED\x40\x87\x90", kShiftJIS))),
            (Labelled{"A\xED\x40\x87\x90", kShiftJIS}));
  EXPECT_EQ(TakeLabelled(StringTitleCase(Str("AB cD\xED\x40", kShiftJIS))),
            (Labelled{"Ab Cd\xED\x40", kShiftJIS}));
}

TEST(StringCase, KnowsTheFoldingsOfOneFixedUnicodeVersion) {
  int changed = 0;
  for (int64_t code = 1; code <= 0xFFFF; ++code) {
    changed += StringDBCSAsc(Own(StringLCase(Own(StringDBCSChr(code))))) != code;
  }
  // An exact total pins the case table: one mapping more or fewer in this range changes it.
  EXPECT_EQ(changed, 724);
}

TEST(StringTrim, RemovesTheWhiteSpaceOfEachEncoding) {
  const struct {
    uint32_t encoding;
    std::string left, right;
  } samples[] = {
      {kUTF8, "\u00A0\t", "\u2003\u3000"}, {kUTF16, "\u2028 ", "\u0085\r\n"},
      {kUTF32BE, "\u3000", " "},           {kWindows1252, "\u00A0", "\n"},
      {kShiftJIS, "\u3000", " "},          {kASCII, " \v", "\f"},
  };
  for (const auto& [encoding, left, right] : samples) {
    const String text = StrIn(encoding, left + "a b" + right);
    EXPECT_EQ(TakeLabelled(runTrim(text)), In(encoding, "a b"));
    EXPECT_EQ(TakeLabelled(runLTrim(text)), In(encoding, "a b" + right));
    EXPECT_EQ(TakeLabelled(runRTrim(text)), In(encoding, left + "a b"));
    // Text that is nothing but white space trims to null.
    EXPECT_EQ(runTrim(StrIn(encoding, left + right)), nullptr);
  }
  // A lone A0 byte is a no-break space in Windows-1252, but without an encoding it is kept.
  EXPECT_EQ(TakeLabelled(runTrim(Str(" \xA0 ", kNoEncoding))), (Labelled{"\xA0", kNoEncoding}));
  // The UTF-8 form of à ends in the byte A0, so trimming byte by byte would damage it.
  EXPECT_EQ(Take(runTrim(Str("à"))), "à");
}

TEST(StringTrim, KeepsTheBytesOfWhatItKeeps) {
  // A byte that is no character, a character with two codes and a lone surrogate.
  EXPECT_EQ(TakeLabelled(runTrim(Str(" \x81\x61\x8D\xA0", kWindows1252))),
            (Labelled{"\x81\x61\x8D", kWindows1252}));
  // 81 40 is the ideographic space and goes; the two codes after it must come back as the same
  // bytes.
  EXPECT_EQ(TakeLabelled(runTrim(Str("\x81\x40\xED\x40\x87\x90 ", kShiftJIS))),
            (Labelled{"\xED\x40\x87\x90", kShiftJIS}));
  EXPECT_EQ(TakeLabelled(runLTrim(Str("\x00 \xD8\x00\x00 "s, kUTF16BE))),
            (Labelled{"\xD8\x00\x00 "s, kUTF16BE}));
}

TEST(StringComparison, OrdersWithAndWithoutCase) {
  const struct {
    Labelled a, b;
    // These are the results of mode 0, of modes 1 and 2, and of RuntimeStringCompare. For ab in
    // UTF-16LE against ab in ASCII, the bytes 61 00 sort before 61 62, giving -1, while the
    // characters are equal, giving 0.
    int bytes, exact, ignoringCase;
  } cases[] = {
      {{"a"}, {"A", kASCII}, 1, 1, 0},
      {{"a"}, {"B"}, 1, 1, -1},
      {{"ab"}, {"abc"}, -1, -1, -1},
      {{""}, {"a"}, -1, -1, -1},
      // A byte cut from a UTF-16 String holds no whole unit, but it is still not empty.
      {{""}, {"A", kUTF16}, -1, -1, -1},
      {{"éμι"}, {"ÉΜΙ"}, 1, 1, 0},
      {{"é"}, In(kMacRoman, "é"), 1, 0, 0},
      {In(kUTF16, "я"), In(kWindows1251, "Я"), -1, 1, 0},
      {In(kUTF16, "ab"), In(kUTF16, "ac"), -1, -1, -1},
      {In(kUTF16LE, "ab"), In(kUTF16LE, "AC"), 1, 1, -1},
      {In(kUTF32BE, "ab"), In(kUTF32BE, "AB"), 1, 1, 0},
      {In(kUTF16LE, "ab"), {"ab", kASCII}, -1, 0, 0},
      // A table sorts accented letters with the plain ones.
      {In(kMacRoman, "é"), In(kMacRoman, "F"), 1, -1, -1},
      // These differ only in a byte that looks like an ASCII letter.
      {In(kUTF16LE, "Ł"), In(kUTF16LE, "š"), -1, -1, -1},
      {In(kShiftJIS, "ア"), In(kShiftJIS, "チ"), -1, -1, -1},
      {{"\0a"s, kNoEncoding}, {"\0b"s, kNoEncoding}, -1, -1, -1},
      {{"\xE9!", kASCII}, {"\xE9\x61", kASCII}, -1, -1, -1},
  };
  for (const auto& [a, b, bytes, exact, ignoringCase] : cases) {
    SCOPED_TRACE(testing::Message() << a << " and " << b);
    EXPECT_EQ(StringStrCompare(a.Make(), b.Make(), 0), bytes);
    EXPECT_EQ(StringStrCompare(a.Make(), b.Make(), 1), exact);
    // Swapping the arguments must flip the sign, and in these rows mode 2 orders as mode 1 does.
    EXPECT_EQ(StringStrCompare(b.Make(), a.Make(), 2), -exact);
    EXPECT_EQ(RuntimeStringCompare(a.Make(), b.Make()), ignoringCase);
    EXPECT_EQ(RuntimeStringCompare(b.Make(), a.Make()), -ignoringCase);
  }
}

TEST(StringComparison, PutsNilBeforeAStringThatHoldsNoBytes) {
  // An application may make a String record that holds no bytes.
  const String empty = Str("x");
  // Length and first byte are both cleared, so the record reads as empty by either of them.
  empty->mLength = 0;
  empty->mBuffer[0] = 0;
  for (const int64_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(StringStrCompare(nullptr, empty, mode), -1);
    EXPECT_EQ(StringStrCompare(empty, nullptr, mode), 1);
    EXPECT_EQ(StringStrCompare(nullptr, nullptr, mode), 0);
  }
}

TEST(StringComparison, DoesNotFoldByTheUsersLocale) {
  UseLocale("tr_TR");
  EXPECT_EQ(RuntimeStringCompare(Str("TITLE", kNoEncoding), Str("title", kNoEncoding)), 0);
  EXPECT_EQ(Take(StringUCase(Str("title"))), "TITLE");
}

TEST(Base64, DecodesUpToTheFirstForeignByte) {
  const std::pair<const char*, const char*> cases[] = {
      {"Zg==", "f"},         {"Zm8=", "fo"},           {"Zm9vYmFy", "foobar"}, {"Zm9vYmE", "fooba"},
      {"Zm9v\nYmFy", "foo"}, {"+/+/", "\xFB\xFF\xBF"}, {"Zm9v\xFF", "foo"},
  };
  // A line break counts as foreign, so only foo comes out of Zm9v\nYmFy, while missing padding
  // does no harm: Zm9vYmE still gives fooba. The result carries no encoding.
  for (const auto& [text, bytes] : cases) {
    EXPECT_EQ(TakeLabelled(StringExtends_DecodeBase64(Str(text))), (Labelled{bytes, kNoEncoding}));
  }
  // One digit holds six bits, too few for a byte, so the result is null.
  EXPECT_EQ(StringExtends_DecodeBase64(Str("Z")), nullptr);
}

}  // namespace
}  // namespace test
