/*
 * Checks searching, counting and splitting fields, replacing, and converting line endings. The
 * broad test works on texts held as letter indexes: NaiveMatches finds the matches among the
 * indexes, Alphabet spells them out, and CheckAgainstNaiveSearch derives the position, fields and
 * replacement that the functions must return for the same text in a given encoding. The other
 * tests use fixed cases for start positions, null arguments, malformed units, text that cannot be
 * converted, and the shift sequences of ISO-2022-JP.
 */
#include <random>

#include "standin/arrays.h"
#include "tests/support/runtime.h"
#include "tests/support/strings.h"
#include "vell/encoding.h"
#include "vell/string_functions.h"

namespace test {
namespace {

using namespace std::string_literals;

// A text as indexes into an alphabet, in which letters 2n and 2n + 1 are the two cases of one.
using Letters = std::vector<size_t>;

// A letter without case is listed twice, so that it fills both places of its pair and matches only
// itself.
struct Alphabet {
  uint32_t encoding;
  std::vector<std::string> letters;

  // Spells the letters from first up to but not including end. An end past the text is clipped, so
  // SIZE_MAX means the rest.
  std::string Spell(const Letters& text, size_t first = 0, size_t end = SIZE_MAX) const {
    std::string utf8;
    for (size_t i = first; i < std::min(end, text.size()); ++i) utf8 += letters[text[i]];
    return utf8;
  }
};

// Returns the starts of the leftmost matches that do not overlap, ignoring case by halving the
// indexes: 4 and 5 both become 2. The pattern must not be empty, or the step at the end of the
// loop would wrap and never move on.
std::vector<size_t> NaiveMatches(const Letters& text, const Letters& pattern) {
  const auto sameLetter = [](size_t a, size_t b) { return a / 2 == b / 2; };
  std::vector<size_t> matches;
  // Adding on the left avoids the unsigned wrap that text.size() - pattern.size() would have for a
  // pattern longer than the text.
  for (size_t i = 0; i + pattern.size() <= text.size(); ++i) {
    if (!std::equal(pattern.begin(), pattern.end(), text.begin() + i, sameLetter)) continue;
    matches.push_back(i);
    // Together with the loop's own step this jumps past the match: aa is found once in aaa, since
    // i goes from 0 to 2 and too little text is left.
    i += pattern.size() - 1;
  }
  return matches;
}

void CheckAgainstNaiveSearch(const Alphabet& alphabet, const Letters& text,
                             const Letters& pattern) {
  const uint32_t encoding = alphabet.encoding;
  const String source = StrIn(encoding, alphabet.Spell(text));
  // The pattern is UTF-8 whatever the source is, so the functions have to reconcile the two
  // encodings themselves.
  const String find = Str(alphabet.Spell(pattern));
  SCOPED_TRACE(testing::Message() << In(encoding, alphabet.Spell(text)) << " " << Bytes(find));
  const std::vector<size_t> matches = NaiveMatches(text, pattern);

  // No match is position 0. In UTF-8 and kUTF16 the position counts characters, in the other
  // encodings bytes: a match after one letter is at 2 in kUTF16 but at 3 in UTF-16LE.
  int64_t position = 0;
  if (!matches.empty()) {
    const bool inCharacters = encoding == kUTF8 || encoding == kUTF16;
    const std::string before = alphabet.Spell(text, 0, matches[0]);
    position = 1 + (inCharacters ? matches[0] : In(encoding, before).bytes.size());
  }
  EXPECT_EQ(StringInStr(1, source, find), position);
  ASSERT_EQ(StringCountFields(source, find), matches.size() + 1);

  std::string replaced;
  std::vector<Labelled> fields;
  for (size_t i = 0; i <= matches.size(); ++i) {
    // Field i runs from the end of match i - 1 to the start of match i, and the last one runs to
    // the end of the text. Neighbouring matches leave an empty field between them.
    const std::string field = alphabet.Spell(text, i == 0 ? 0 : matches[i - 1] + pattern.size(),
                                             i < matches.size() ? matches[i] : SIZE_MAX);
    EXPECT_EQ(TakeLabelled(StringNthField(source, find, i + 1)), In(encoding, field));
    replaced += (i == 0 ? "" : "<a>") + field;
    fields.push_back(In(encoding, field));
  }
  std::vector<Labelled> split;
  for (String& field : Elements<String>(Own(StringSplit(source, find)))) {
    split.push_back(TakeLabelled(field.Release()));
  }
  EXPECT_EQ(split, fields);
  EXPECT_EQ(StringNthField(source, find, matches.size() + 2), nullptr);
  EXPECT_EQ(TakeLabelled(StringReplaceAll(source, find, Str("<a>"))), In(encoding, replaced));
}

Letters RandomLetters(std::mt19937& random, size_t length, size_t alphabetSize) {
  Letters letters(length);
  for (size_t& letter : letters) letter = random() % alphabetSize;
  return letters;
}

TEST(StringSearch, AgreesWithANaiveSearchInEveryKindOfEncoding) {
  // Many of these hold the bytes of "a" or "A" inside another character, or across two.
  const std::vector<std::string> wide = {"a", "A", "š", "Š", "ł", "Ł", "愀", "愀", "ā", "Ā"};
  // In the wide alphabet š is U+0161 and 愀 is U+6100, so each holds the byte 61 of a without being
  // that letter. The trail byte of ア in Shift-JIS is 41, which is A.
  const Alphabet alphabets[] = {
      {kUTF8, {"a", "A", "я", "Я", "ÿ", "Ÿ", "μ", "Μ", "ḁ", "Ḁ", ",", ","}},
      {kUTF16, wide},
      {kUTF16LE, wide},
      {kUTF16BE, wide},
      {kUTF32, wide},
      {kUTF32BE, wide},
      {kShiftJIS, {"a", "A", "ア", "ア", "チ", "チ", "ａ", "Ａ"}},
      {kEUCJP, {"a", "A", "あ", "あ", "い", "い", "□", "□", "я", "Я"}},
      {kJohab, {"a", "A", "가", "가", "각", "각", "b", "B"}},
      {kWindows1252, {"a", "A", "é", "É", ",", ","}},
      {kKOI8R, {"a", "A", "я", "Я", "ё", "Ё"}},
  };
  // A fixed seed makes every run use the same texts, so a failure can be repeated.
  std::mt19937 random(1);
  for (const Alphabet& alphabet : alphabets) {
    // The first failure ends the rounds for this alphabet and for those after it, which keeps the
    // output short.
    for (int round = 0; round < 60 && !HasFailure(); ++round) {
      const Letters text = RandomLetters(random, 1 + random() % 90, alphabet.letters.size());
      const Letters pattern = RandomLetters(random, 1 + random() % 3, alphabet.letters.size());
      CheckAgainstNaiveSearch(alphabet, text, pattern);
    }
  }
}

TEST(StringSearch, InStrBAgreesWithTheStandardLibraryForShortAndLongPatterns) {
  const Alphabet alphabet = {kNoEncoding, {"\0"s, "\xFF", "a"}};
  std::mt19937 random(2);
  for (int round = 0; round < 3000; ++round) {
    // Rounds alternate between two and three different bytes; so few of them make matches and near
    // matches frequent.
    const size_t letters = 2 + round % 2;
    const std::string text = alphabet.Spell(RandomLetters(random, 1 + random() % 300, letters));
    const std::string find = alphabet.Spell(RandomLetters(random, 1 + random() % 9, letters));
    // The start is zero-based and may lie one past the end of the text. The library's npos becomes
    // -1 in the cast, the same answer as StringIndexOfBytes gives for no match.
    const size_t start = random() % (text.size() + 2);
    ASSERT_EQ(StringIndexOfBytes(Str(text), start, Str(find)),
              static_cast<int64_t>(text.find(find, start)));
  }
}

TEST(StringSearch, StartsAndEmptyArguments) {
  const String text = Str("éLlo él");
  // A start below 1 counts as 1.
  EXPECT_EQ(StringInStr(-3, text, Str("Él")), 1);
  EXPECT_EQ(StringExtendsInStr(text, 2, Str("Él")), 6);
  EXPECT_EQ(StringDBCSInStr(INT64_MAX, text, Str("l")), 0);
  EXPECT_EQ(StringInStr(3, Str("abAb"), Str("a", kASCII)), 3);
  EXPECT_EQ(StringInStr(2, StrIn(kUTF16, "abAb"), Str("a", kNoEncoding)), 3);
  // In UTF-16LE both start and result are bytes: the third character begins at byte 5, while
  // kUTF16 above counts it as 3.
  EXPECT_EQ(StringInStr(2, StrIn(kUTF16LE, "abAb"), Str("a")), 5);
  EXPECT_EQ(StringInStrB(0, text, Str("l")), 4);
  // Cut down to 32 bits this start would be 1 and the l would be found.
  EXPECT_EQ(StringExtendsInStrB(text, (int64_t{1} << 32) + 1, Str("l")), 0);
  EXPECT_EQ(StringIndexOfBytes(text, INT64_MAX, Str("l")), -1);

  EXPECT_EQ(StringInStr(0, text, nullptr), 0);
  // A null pattern is found at the start itself, even when that lies past the end, but a null
  // source below gives 0.
  EXPECT_EQ(StringInStrB(99, text, nullptr), 99);
  EXPECT_EQ(StringInStr(1, nullptr, nullptr), 0);
  EXPECT_EQ(StringCountFields(nullptr, text), 0);
  EXPECT_EQ(StringCountFieldsB(text, nullptr), 1);
  // With a null separator the byte form counts one field above, yet asking for field 1 here gives
  // null.
  EXPECT_EQ(StringNthField(text, nullptr, 1), nullptr);
  EXPECT_EQ(StringNthField(text, Str(" "), 0), nullptr);
  // The byte form respects case, so L does not separate and the fields are éL, o é and an empty
  // one.
  EXPECT_EQ(StringCountFieldsB(text, Str("l")), 3);
  EXPECT_EQ(Take(StringNthFieldB(text, Str("l"), 2)), "o é");
}

TEST(StringSearch, IgnoresCaseBesideALoneSurrogateInUTF16) {
  // The units are x, A, the lone surrogate DC00 and y. The match begins at character 2 here, and
  // at byte 3 in the big-endian text below.
  const String source = Str("x\0A\0\0\xDCy\0"s, kUTF16);
  const String find = Str("a\0\0\xDC"s, kUTF16);
  EXPECT_EQ(StringInStr(1, source, find), 2);
  EXPECT_EQ(StringCountFields(source, find), 2);
  EXPECT_EQ(Take(StringNthField(source, find, 2)), "y\0"s);
  EXPECT_EQ(StringInStr(1, Str("\0x\0A\xDC\0"s, kUTF16BE), Str("\0a\xDC\0"s, kUTF16BE)), 3);
}

TEST(StringSearch, IgnoresCaseBesideAUnitThatIsNoCharacterInUTF32) {
  // The third unit, 7FFFFFFF, lies beyond the last code point. Positions are bytes, so A stands at
  // 5.
  const String source = Str("x\0\0\0A\0\0\0\xFF\xFF\xFF\x7Fy\0\0\0"s, kUTF32);
  const String find = Str("a\0\0\0\xFF\xFF\xFF\x7F"s, kUTF32);
  EXPECT_EQ(StringInStr(1, source, find), 5);
  EXPECT_EQ(StringCountFields(source, find), 2);
  EXPECT_EQ(
      StringInStr(1, Str("\0\0\0A\0\0\xD8\0"s, kUTF32BE), Str("\0\0\0a\0\0\xD8\0"s, kUTF32BE)), 1);
}

TEST(StringSearch, NeverFindsWhatTheSourceCannotExpress) {
  // A converter that writes ? for what it cannot express would find é in e?e, and one that drops
  // the tag character would be left with an empty pattern.
  const String tagCharacter = Str("\U000E0041");
  for (const String& source : {StrIn(kWindows1251, "e?e"), Str("e?e", kASCII)}) {
    for (const String& find : {Str("é"), Str("語"), tagCharacter, Str("?", kUnconvertibleBig5)}) {
      EXPECT_EQ(StringInStr(1, source, find), 0);
      EXPECT_EQ(StringCountFields(source, find), 1);
      EXPECT_EQ(Take(StringNthField(source, find, 1)), "e?e");
      EXPECT_EQ(Take(StringReplaceAll(source, find, Str("x"))), "e?e");
    }
  }
}

TEST(StringReplace, ConvertsTheReplacementExceptInTheByteForms) {
  const String source = Str("a-A-a", kASCII);
  EXPECT_EQ(TakeLabelled(StringReplace(source, Str("A"), Str("b"))), (Labelled{"b-A-a", kASCII}));
  // ASCII cannot hold é, so the result no longer has the source's encoding.
  EXPECT_EQ(TakeLabelled(StringReplace(source, Str("-a"), StrIn(kUTF16, "é"))), Labelled{"aé-a"});
  EXPECT_EQ(Take(StringReplace(Str("ab"), Str("B"), nullptr)), "a");
  EXPECT_EQ(StringReplaceAll(Str("aAa"), Str("a"), nullptr), nullptr);
  // A replacement that cannot be converted leaves the source unchanged, although the pattern was
  // found.
  EXPECT_EQ(Take(StringReplaceAll(Str("ab"), Str("a"), Str("x", kUnconvertibleBig5))), "ab");
  EXPECT_EQ(TakeLabelled(StringReplace(StrIn(kUTF16, "abc"), Str("C"), Str("é", kNoEncoding))),
            In(kUTF16, "abé"));

  // The byte form respects case, so it matches the middle A, and it copies the byte E9 unconverted
  // under the ASCII label.
  EXPECT_EQ(TakeLabelled(StringReplaceB(source, Str("A"), StrIn(kWindows1252, "é"))),
            (Labelled{"a-\xE9-a", kASCII}));
  EXPECT_EQ(TakeLabelled(StringReplaceAllB(source, Str("a"), Str("aé"))), Labelled{"aé-A-aé"});
  // The source is 61 00 61 01 61 00. Taking out both 61 00 pairs leaves 61 01, which is š.
  EXPECT_EQ(TakeLabelled(StringReplaceAllB(StrIn(kUTF16LE, "aša"), Str("a\0"s), nullptr)),
            In(kUTF16LE, "š"));
  EXPECT_EQ(TakeLabelled(StringReplaceAllB(Str("\0\xFF"s, kNoEncoding), Str("\0"s),
                                           Str("\x80", kNoEncoding))),
            (Labelled{"\x80\xFF", kNoEncoding}));
}

TEST(StringSearch, TakesNoLetterOfAShiftOrOfAKanjiInISO2022JP) {
  // The escape sequences and the two bytes of 日 and 本 are all ASCII letters and signs.
  const String source = StrIn(kISO2022JP, "日F本Bf$");
  // In this encoding 日 is the two bytes F and |, ESC $ B shifts into Kanji and ESC ( B shifts
  // back. A search by bytes would thus find f, |, $ and b in places where the text has no such
  // letter.
  const struct {
    const char* find;
    std::string first, all;
  } cases[] = {
      {"b", "日F本xf$", "日F本xf$"}, {"f", "日x本Bf$", "日x本Bx$"}, {"$", "日F本Bfx", "日F本Bfx"},
      {"|", "日F本Bf$", "日F本Bf$"}, {"本b", "日Fxf$", "日Fxf$"},   {"F本", "日xBf$", "日xBf$"},
  };
  for (const auto& [find, first, all] : cases) {
    EXPECT_EQ(TakeLabelled(StringReplace(source, Str(find), Str("x"))), In(kISO2022JP, first))
        << find;
    EXPECT_EQ(TakeLabelled(StringReplaceAll(source, Str(find), Str("x"))), In(kISO2022JP, all))
        << find;
  }
  EXPECT_EQ(StringInStr(1, source, Str("|")), 0);
  EXPECT_EQ(StringCountFields(source, Str("B")), 2);
  EXPECT_EQ(TakeLabelled(StringNthField(source, Str("B"), 1)), In(kISO2022JP, "日F本"));
  EXPECT_EQ(TakeLabelled(StringNthField(source, Str("B"), 2)), In(kISO2022JP, "f$"));
  // A designation of the second set leaves the text in ASCII.
  EXPECT_EQ(StringCountFields(Str("a\x1B.Ab,c", kISO2022JP), Str(",")), 2);

  const String words = StrIn(kISO2022JP, "ab日ab");
  const Labelled replaced = TakeLabelled(StringReplaceAll(words, Str("B"), Str("語")));
  // The same text can be written with more or fewer shifts between neighbouring Kanji, so it is
  // compared after conversion and not byte by byte.
  EXPECT_EQ(TakeLabelled(StringConvertEncoding(replaced.Make(), Own(EncodingsGetter(1)))),
            Labelled{"a語日a語"});
  EXPECT_EQ(Take(StringReplaceAll(StrIn(kISO2022JP, "日a日"), Str("日"), nullptr)), "a");
}

TEST(StringLastField, IsWhatFollowsTheLastSeparator) {
  // The last separator is sought from the right: in a:::b it is the second and third colon, which
  // leaves b, where a scan from the left would leave :b. A separator that is missing or empty
  // gives an empty field.
  const struct {
    const char *text, *separator, *field;
  } cases[] = {
      {"a,b,é", ",", "é"}, {"éxbXc", "x", "c"}, {"a:::b", "::", "b"}, {"a,", ",", ""},
      {"abc", ",", ""},    {"a", "abc", ""},    {"abc", "", ""},
  };
  for (const auto& [text, separator, field] : cases) {
    EXPECT_EQ(TakeLabelled(StringLastField(StrIn(kUTF16, text), Str(separator))), In(kUTF8, field));
  }
}

TEST(LineEndings, AreReplacedAsWholeUnits) {
  for (const uint32_t encoding : {kUTF8, kWindows1252, kUTF16, kUTF16BE, kUTF32, kEBCDIC}) {
    // A carriage return followed by a line feed is one line ending, but the reverse order is two.
    const String source = StrIn(encoding, "\ré\r\nb\rc\n\rd\n");
    EXPECT_EQ(TakeLabelled(RuntimeReplaceLineEndings(source, Str("\r\n"))),
              In(encoding, "\r\né\r\nb\r\nc\r\n\r\nd\r\n"));
    EXPECT_EQ(TakeLabelled(RuntimeReplaceLineEndings(source, Str("\n", kASCII))),
              In(encoding, "\né\nb\nc\n\nd\n"));
    EXPECT_EQ(TakeLabelled(RuntimeReplaceLineEndings(source, nullptr)), In(encoding, "ébcd"));
  }
  // Read one byte late, the first two characters hold a carriage return.
  EXPECT_EQ(TakeLabelled(RuntimeReplaceLineEndings(StrIn(kUTF16, "അĀ\r"), Str("|"))),
            In(kUTF16, "അĀ|"));
  EXPECT_EQ(RuntimeReplaceLineEndings(nullptr, Str("x")), nullptr);
}

TEST(LineEndings, EndOfLineStandsForALineFeed) {
  const Object endOfLine = Own(RuntimeGetEndOfLineObject());
  EXPECT_TRUE(IsA(endOfLine, "EndOfLine"));
  EXPECT_EQ(Own(RuntimeGetEndOfLineObject()).Get(), endOfLine.Get());
  // One reference is endOfLine and the other is held elsewhere; the temporary on the line above is
  // already gone.
  EXPECT_EQ(endOfLine->refCount, 2);

  EXPECT_EQ(TakeLabelled(RuntimeEndOfLine(endOfLine)), (Labelled{"\n", kASCII}));
  EXPECT_EQ(Take(getMacEndOfLine(endOfLine)) + Take(getUNIXEndOfLine(endOfLine)), "\r\n");
  EXPECT_EQ(Own(getWin32EndOfLine(endOfLine)).Get(), Own(getWin32EndOfLine(endOfLine)).Get());
  // The sum takes the encoding of the other operand, whichever side it stands on.
  EXPECT_EQ(TakeLabelled(RuntimeEndOfLineAdd(endOfLine, StrIn(kUTF16, "é"))), In(kUTF16, "\né"));
  EXPECT_EQ(TakeLabelled(RuntimeEndOfLineAddRight(endOfLine, Str("é"))), Labelled{"é\n"});
  EXPECT_EQ(RuntimeEndOfLineCompare(endOfLine, StrIn(kUTF16BE, "\n")), 0);
  EXPECT_LT(RuntimeEndOfLineCompare(endOfLine, Str("\n\n")), 0);
}

}  // namespace
}  // namespace test
