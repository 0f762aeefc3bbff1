/*
 * Exercises the runtime's text functions from outside and compares returned values and raised
 * exceptions with literals. Inputs go in as runtime texts and results come back as std::string, so
 * a returned object is released by the helper that reads it. Positions and lengths count whole
 * characters as a reader sees them, not bytes or code points, and many inputs are chosen so that
 * these counts differ. A call expected to fail is followed by a check of the exception it left
 * behind, before another call that may raise.
 */
#include <limits>

#include "standin/arrays.h"
#include "standin/locales.h"
#include "tests/support/runtime.h"
#include "vell/auto.h"
#include "vell/text.h"
#include "vell/variant.h"

namespace test {
namespace {

constexpr char kInvalidArgument[] = "Vell.Core.InvalidArgumentException";
// Four emoji held together by three zero-width joiners: seven code points that must count as one
// character wherever this is used.
constexpr char kFamily[] = "👨‍👩‍👧‍👦";

std::vector<std::string> TakeTexts(RuntimeArray* result) { return Strings(Own(result)); }

// Ignores case unless told otherwise and passes no locale, so "aXbxc" cut at "x" gives three
// pieces by default.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               int64_t options = kVellCaseInsensitive) {
  return TakeTexts(RuntimeTextSplit(Txt(text), Txt(separator), options, nullptr));
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
  return Take(
      RuntimeTextReplaceAll(Txt(text), Txt(find), Txt(replacement), kVellCaseInsensitive, nullptr));
}

// Walks an iterator in the required order: MoveNext comes before a value is read, and the value is
// unlocked after its text has been copied out, since the conversion still reads it.
std::vector<std::string> ForEachCharacter(RuntimeText* text) {
  std::vector<std::string> characters;
  const Object iterator = Own(TextCharacterGetIterator(text));
  while (TextCharacterIteratorMoveNext(iterator)) {
    const RuntimeAuto value = TextCharacterIteratorValue(iterator);
    characters.push_back(Take(RuntimeConvertAutoToText(value)));
    RuntimeUnlockAuto(value);
  }
  return characters;
}

TEST(TextComparison, IgnoresCaseAndAccentsUnlessAskedNotTo) {
  // Without options both case and accents are ignored, so é equals e.
  EXPECT_TRUE(RuntimeTextEquals(Txt("Résumé"), Txt("resume")));
  EXPECT_FALSE(RuntimeTextEquals(Txt("a"), nullptr));
  // A null text sorts before "a" on either side, hence -1 here and 1 with the arguments swapped.
  EXPECT_EQ(RuntimeCompareText(nullptr, Txt("a")), -1);
  EXPECT_EQ(RuntimeCompareText(Txt("a"), nullptr), 1);
  EXPECT_EQ(RuntimeCompareText(Txt("a"), Txt("B")), -1);
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("a"), Txt("A"), kVellCaseSensitive, nullptr), 1);
  EXPECT_TRUE(RuntimeTextBeginsWith(Txt("Ébc"), Txt("e"), kVellCaseInsensitive, nullptr));
  EXPECT_FALSE(RuntimeTextBeginsWith(Txt("Abc"), Txt("a"), kVellCaseSensitive, nullptr));
  EXPECT_TRUE(RuntimeTextEndsWith(Txt("abC"), Txt("bc"), kVellCaseInsensitive, nullptr));
  // What is sought is longer than the text, so it cannot match, although the text's one character
  // is the last of what is sought.
  EXPECT_FALSE(RuntimeTextEndsWith(Txt("c"), Txt("bc"), kVellCaseInsensitive, nullptr));
}

TEST(TextComparison, FollowsTheLocale) {
  const Object swedish = NewLocale("sv_SE");
  // Swedish places ä after z as a letter of its own, while German sorts it with a. The same pair
  // therefore gives 1 here and -1 for de_DE below.
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("ä"), Txt("z"), 0, swedish), 1);
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("ä"), Txt("Ä"), 0, swedish), 0);
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("ä"), Txt("Ä"), 1, swedish), 1);
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("ä"), Txt("z"), 1, NewLocale("de_DE")), -1);
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("ä"), Txt("z"), 0, NewRawLocale()), -1);
  // In Swedish ä is not a form of a, so the search passes position 1 and finds the plain a at 3.
  // Without a locale the accent is ignored and ä matches at 1.
  EXPECT_EQ(RuntimeTextIndexOf(Txt("bäba"), 0, Txt("a"), 0, swedish), 3);
  EXPECT_EQ(RuntimeTextIndexOf(Txt("bäba"), 0, Txt("a"), 0, nullptr), 1);
}

// The POSIX locale, ICU's for a process in the C locale, orders letters by code point; ignoring
// case still ignores it there.
TEST(TextComparison, IgnoresCaseInThePosixLocale) {
  const Object posix = NewLocale("en_US_POSIX");
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("X"), Txt("x"), kVellCaseInsensitive, posix), 0);
  // With case ignored B follows a as a letter, giving 1. With case kept the code points decide,
  // and B (66) comes before a (97), giving -1 on the next line.
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("B"), Txt("a"), kVellCaseInsensitive, posix), 1);
  EXPECT_EQ(RuntimeCompareTextWithOptions(Txt("B"), Txt("a"), kVellCaseSensitive, posix), -1);
  EXPECT_EQ(RuntimeTextIndexOf(Txt("aXbxc"), 0, Txt("x"), kVellCaseInsensitive, posix), 1);
  EXPECT_THAT(TakeTexts(RuntimeTextSplit(Txt("aXbxc"), Txt("x"), kVellCaseInsensitive, posix)),
              ElementsAre("a", "b", "c"));
}

TEST(TextOperations, CheckTheOptionsAndThenWhatIsSought) {
  const Text text = Txt("abc");
  // Pairs the start of the expected message with a call whose sought text is null. The options are
  // left as the parameter, so one loop can drive functions of different signatures.
  const std::pair<std::string, std::function<void(int64_t)>> kCases[] = {
      {"BeginsWith function's 'other'", [&](int64_t o) { RuntimeTextBeginsWith(text, {}, o, {}); }},
      {"EndsWith function's 'other'", [&](int64_t o) { RuntimeTextEndsWith(text, {}, o, {}); }},
      {"IndexOf function's 'other'", [&](int64_t o) { RuntimeTextIndexOf(text, 0, {}, o, {}); }},
      {"Split function's 'separator'", [&](int64_t o) { RuntimeTextSplit(text, {}, o, {}); }},
      {"Replace function's 'find'", [&](int64_t o) { RuntimeTextReplace(text, {}, {}, o, {}); }},
      {"ReplaceAll function's 'find'",
       [&](int64_t o) { RuntimeTextReplaceAll(text, {}, {}, o, {}); }},
  };
  for (const auto& [subject, call] : kCases) {
    // Both the options and the sought text are wrong here, and the complaint about the options
    // shows that they are checked first. With valid options the second complaint appears.
    call(2);
    EXPECT_RAISED(kInvalidArgument, "Options specified are invalid");
    call(kVellCaseSensitive);
    EXPECT_RAISED(kInvalidArgument, "The " + subject + " argument cannot be an empty text value");
  }
  EXPECT_EQ(RuntimeCompareTextWithOptions(text, text, -1, nullptr), 0);
  // A text against null would normally compare as 1, so the 0 comes from the failed call and the
  // exception is what tells it from equality.
  EXPECT_EQ(RuntimeCompareTextWithOptions(text, nullptr, -1, nullptr), 0);
  EXPECT_RAISED(kInvalidArgument, "Options specified are invalid");
}

TEST(TextSearch, GivesCharacterPositionsFromAStart) {
  // Six code points but five characters, as the accent belongs to the e. The first l is therefore
  // at 2, not 3.
  const Text hello = Txt("He\u0301llo");
  EXPECT_EQ(RuntimeTextIndexOf(hello, 0, Txt("L"), kVellCaseInsensitive, nullptr), 2);
  // The start position itself is searched, and the result counts from the beginning of the text,
  // not from the start.
  EXPECT_EQ(RuntimeTextIndexOf(hello, 3, Txt("L"), kVellCaseInsensitive, nullptr), 3);
  EXPECT_EQ(RuntimeTextIndexOf(hello, 0, Txt("L"), kVellCaseSensitive, nullptr), -1);
  // A start equal to the length, 5, is allowed and finds nothing; 6 is out of bounds.
  EXPECT_EQ(RuntimeTextIndexOf(hello, 5, Txt("o"), kVellCaseInsensitive, nullptr), -1);
  // Find takes a null sought text as found right at the start, whereas IndexOf raises for it.
  EXPECT_EQ(RuntimeTextFind(hello, nullptr, 4), 4);
  EXPECT_EQ(RuntimeTextFind(nullptr, hello, 0), -1);

  EXPECT_EQ(RuntimeTextIndexOf(hello, -1, Txt("o"), 0, nullptr), -1);
  EXPECT_RAISED("OutOfBoundsException", "startPosition cannot be < 0");
  EXPECT_EQ(RuntimeTextIndexOf(hello, 6, Txt("o"), 0, nullptr), -1);
  EXPECT_RAISED("OutOfBoundsException", "startPosition cannot be greater than the text length");
  for (const int64_t start : {-1, 6}) {
    EXPECT_EQ(RuntimeTextFind(hello, Txt("o"), start), -1);
    EXPECT_RAISED("OutOfBoundsException", "");
  }
}

TEST(TextSearch, MatchesWhatCollationIgnoresExactly) {
  // Collation gives control characters no weight, so by its rules \1 would equal \2 or nothing at
  // all. Matched exactly, the two \1 cut three pieces and \2 stays in the middle one.
  EXPECT_THAT(Split("a\1b\2c\1", "\1"), ElementsAre("a", "b\2c", ""));
  EXPECT_EQ(ReplaceAll("abc", "\1", "-"), "abc");
  EXPECT_EQ(RuntimeTextFind(Txt("e\u0301x\1"), Txt("\1"), 0), 2);
  // The joiner does occur in the family, but inside a single character, so nothing is replaced.
  EXPECT_EQ(ReplaceAll(kFamily, "\u200D", "-"), kFamily);
}

TEST(TextSearch, FindsOnlyWholeCharacters) {
  // A regional indicator of a flag, an emoji without its skin tone, a consonant without its vowel
  // sign and a syllable of jamo without its last.
  const std::pair<const char*, const char*> kPartsOfCharacters[] = {
      {"a🇩🇪", "🇩"},
      {"a👍🏽", "👍"},
      {"किताब", "क"},
      {"\u1112\u1161\u11AB", "\u1112\u1161"},
  };
  // Neither setting may let a match begin or end inside a character, so the same cases run under
  // both.
  for (const int64_t options : {kVellCaseInsensitive, kVellCaseSensitive}) {
    for (const auto& [text, part] : kPartsOfCharacters) {
      EXPECT_EQ(RuntimeTextIndexOf(Txt(text), 0, Txt(part), options, nullptr), -1) << text;
      EXPECT_EQ(Take(RuntimeTextReplaceAll(Txt(text), Txt(part), Txt("X"), options, nullptr)),
                text);
      EXPECT_THAT(Split(text, part, options), ElementsAre(text));
    }
    // Four regional indicators pair up from the left into two flags, which puts the second flag at
    // 1.
    EXPECT_EQ(RuntimeTextIndexOf(Txt("🇩🇪🇫🇷"), 0, Txt("🇫🇷"), options, nullptr), 1);
    // The first consonant stands alone and is replaced; the second carries a vowel sign, is
    // another character and stays.
    EXPECT_EQ(Take(RuntimeTextReplaceAll(Txt("क कि"), Txt("क"), Txt("X"), options, nullptr)),
              "X कि");
  }
  // Unlike the parts above, e matches here because the accent is ignored in comparing, and the
  // match covers the whole accented character.
  EXPECT_EQ(RuntimeTextIndexOf(Txt("xe\u0301"), 0, Txt("e"), kVellCaseInsensitive, nullptr), 1);
}

TEST(TextSearch, GoesOnAfterTheMatchWhateverItsLength) {
  // The match is one character although two were sought. Moving on by the length of "ss" would
  // swallow the e after ß.
  EXPECT_EQ(ReplaceAll("Straße 1", "ss", "-"), "Stra-e 1");
  EXPECT_EQ(ReplaceAll("Strasse 1", "ß", "-"), "Stra-e 1");
  EXPECT_THAT(Split("aßbssc", "ss"), ElementsAre("a", "b", "c"));
}

TEST(TextRanges, AreCutOnlyInsideTheText) {
  // Added to a start of 1 this overflows int64_t, so a range check that first sums start and
  // length could let it through.
  constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
  const Text text = Txt("abc");
  EXPECT_EQ(Take(RuntimeTextLeft(text, 2)), "ab");
  EXPECT_EQ(Take(RuntimeTextRight(text, 2)), "bc");
  EXPECT_EQ(Take(RuntimeTextMid2(text, 1)), "bc");
  // Taking the whole text returns the very same object, not a copy.
  EXPECT_EQ(Own(RuntimeTextRight(text, 3)).Get(), text.Get());
  // A start equal to the length is in range; the empty result is null.
  EXPECT_EQ(RuntimeTextMid2(text, 3), nullptr);
  EXPECT_EQ(RuntimeTextMid3(text, 1, 0), nullptr);

  for (const int64_t bad : {int64_t{-1}, int64_t{4}, kHuge}) {
    // These three share one signature, so the same bad count or start can be passed to each in
    // turn.
    for (const auto cut : {RuntimeTextLeft, RuntimeTextRight, RuntimeTextMid2}) {
      EXPECT_EQ(cut(text, bad), nullptr);
      EXPECT_RAISED("OutOfBoundsException", "");
    }
    EXPECT_EQ(RuntimeTextMid3(text, 1, bad), nullptr);
    EXPECT_RAISED("OutOfBoundsException", "");
    EXPECT_EQ(RuntimeTextMid3(text, bad, 1), nullptr);
    EXPECT_RAISED("OutOfBoundsException", "");
  }
}

TEST(TextCase, IsMappedFullyAndByLocale) {
  const Object turkish = NewLocale("tr_TR");
  // Turkish pairs i with İ and ı with I, so neither direction gives the plain ASCII letter.
  EXPECT_EQ(Take(RuntimeTextUCase(Txt("istanbul"), turkish)), "İSTANBUL");
  EXPECT_EQ(Take(RuntimeTextLCase(Txt("ISPARTA"), turkish)), "ısparta");
  // The result may outgrow its input: ß becomes SS, so nine characters turn into ten.
  EXPECT_EQ(Take(RuntimeTextUCase(Txt("in straße"), nullptr)), "IN STRASSE");
  EXPECT_EQ(Take(RuntimeTextTitleCase(Txt("hello wORLD"), nullptr)), "Hello World");
  EXPECT_EQ(Take(RuntimeTextUCase(Txt(std::string(1000, 'a')), nullptr)), std::string(1000, 'A'));
  EXPECT_EQ(RuntimeTextLCase(nullptr, nullptr), nullptr);
}

TEST(TextSplit, KeepsEmptyPieces) {
  // Four separators always make five pieces, including the empty ones at both ends and between the
  // two adjacent commas.
  EXPECT_THAT(Split(",a,,b,", ","), ElementsAre("", "a", "", "b", ""));
  EXPECT_THAT(Split("aXbxc", "x"), ElementsAre("a", "b", "c"));
  EXPECT_THAT(Split("aXbxc", "x", kVellCaseSensitive), ElementsAre("aXb", "c"));
  // An empty text gives no pieces at all, not a single empty one.
  EXPECT_THAT(Split("", ","), IsEmpty());
  EXPECT_THAT(TakeTexts(RuntimeTextSplitChars(Txt("e\u0301🇩🇪"))), ElementsAre("e\u0301", "🇩🇪"));
}

TEST(TextSplit, CutsAfterTheWholeTextThatMatched) {
  // What matches may hold more or fewer characters than the separator.
  EXPECT_THAT(Split("assb", "ß", 0), ElementsAre("a", "b"));
  EXPECT_THAT(Split("aßbßc", "ss", 0), ElementsAre("a", "b", "c"));
  // The ligature is one code point that matches two letters, so the cut must skip one code point,
  // not two.
  EXPECT_THAT(Split("x\uFB01y", "fi", 0), ElementsAre("x", "y"));
  EXPECT_EQ(ReplaceAll("assbss", "ß", "-"), "a-b-");
}

TEST(TextJoin, UndoesASplitOfAOneDimensionalArray) {
  // The pieces are "a", "" and "b". The empty one still gets its separators in the join, which
  // gives "a; ; b".
  const auto parts = Own(RuntimeTextSplit(Txt("a,,b"), Txt(","), 0, nullptr));
  EXPECT_EQ(Take(RuntimeTextJoin(parts, Txt("; "))), "a; ; b");
  EXPECT_EQ(Take(RuntimeTextJoin(parts, nullptr)), "ab");
  // An upper bound of -1 makes an array without elements, and joining it gives null.
  EXPECT_EQ(RuntimeTextJoin(Own(CreateArray(1, kArrayOfText, -1)), Txt(",")), nullptr);

  EXPECT_EQ(RuntimeTextJoin(nullptr, nullptr), nullptr);
  EXPECT_RAISED(kInvalidArgument, "Array cannot be Nil");
  EXPECT_EQ(RuntimeTextJoin(Own(CreateArray(2, kArrayOfText, 1, 1)), nullptr), nullptr);
  EXPECT_RAISED(kInvalidArgument, "Array must be 1-dimensional");
}

TEST(TextReplace, NeverOverlapsOrSearchesTheReplacement) {
  // The match at 0 uses up two letters and the search resumes at the third, where a single a is
  // left.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  // The replacement contains what is sought. Searching it again would never finish; passing over
  // it turns three letters into six.
  EXPECT_EQ(ReplaceAll("aAa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("aaa", "a", ""), "");

  const Text text = Txt("one one");
  // Replace changes the first match and leaves the later one, unlike ReplaceAll.
  EXPECT_EQ(Take(RuntimeTextReplace(text, Txt("ONE"), Txt("1"), 0, nullptr)), "1 one");
  // With nothing to replace the original object itself is returned.
  EXPECT_EQ(Own(RuntimeTextReplace(text, Txt("two"), Txt("2"), 0, nullptr)).Get(), text.Get());
}

TEST(TextTrim, RemovesUnicodeWhiteSpace) {
  // The ideographic space in front and the no-break space near the end count as white space; the
  // blank between a and b is kept.
  const Text text = Txt("\u3000\t a b\u00A0\n");
  EXPECT_EQ(Take(RuntimeTextLTrim(text)), "a b\u00A0\n");
  EXPECT_EQ(Take(RuntimeTextRTrim(text)), "\u3000\t a b");
  EXPECT_EQ(Take(RuntimeTextTrim(text)), "a b");
  EXPECT_EQ(RuntimeTextTrim(Txt(" \u2028 ")), nullptr);
}

// So long that a walk or a split that started over for each character would never end.
TEST(TextCharacters, AreTheSameToEveryOperationOnALongText) {
  constexpr int64_t kRounds = 20'000;
  // Each entry is one character, though they range from one code point to seven. The order
  // matters: the two flags are adjacent, so splitting them rightly depends on pairing indicators
  // from the correct place.
  const std::vector<std::string> round = {kFamily, "🇩🇪", "🇫🇷", "e\u0301\u0323", "\r\n", "|"};
  const std::string field = round[0] + round[1] + round[2] + round[3] + round[4];
  std::vector<std::string> expected;
  std::string bytes;
  for (int64_t i = 0; i < kRounds; ++i) {
    expected.insert(expected.end(), round.begin(), round.end());
    bytes += field + "|";
  }
  const Text text = Txt(bytes);
  // The index of the last round's first character: 19,999 rounds of 6 give 119,994. Adding 2
  // reaches the French flag.
  const int64_t lastRound = (kRounds - 1) * std::ssize(round);

  EXPECT_TRUE(ForEachCharacter(text) == expected);
  EXPECT_EQ(RuntimeTextLen(text), std::ssize(expected));
  EXPECT_EQ(Take(RuntimeTextLeft(text, 2)), round[0] + round[1]);
  EXPECT_EQ(Take(RuntimeTextMid3(text, lastRound + 2, 2)), round[2] + round[3]);
  EXPECT_EQ(Take(RuntimeTextRight(text, 2)), "\r\n|");
  EXPECT_EQ(RuntimeTextIndexOf(text, lastRound, Txt("🇫🇷"), 0, nullptr), lastRound + 2);
  // The second half of the German flag and the first half of the French one do stand side by side,
  // but the pair straddles a boundary between characters.
  EXPECT_EQ(RuntimeTextFind(text, Txt("🇪🇫"), lastRound), -1);

  std::vector<std::string> fields(kRounds, field);
  // The text ends with a separator, so the split yields one more, empty, field.
  fields.emplace_back();
  EXPECT_TRUE(Split(bytes, "|") == fields);
  // The accented e goes as a whole, marks included, so each round loses exactly one character:
  // 120,000 become 100,000.
  EXPECT_EQ(RuntimeTextLen(Txt(ReplaceAll(bytes, "E", ""))), std::ssize(expected) - kRounds);
}

TEST(TextIterators, DeliverStringsAndCodePoints) {
  const Text text = Txt("e\u0301😀");
  std::vector<std::string> characters;
  for (const Object walk = Own(StringCharacterGetIterator(text));
       StringCharacterIteratorMoveNext(walk);) {
    characters.push_back(Take(VariantToString(Own(StringCharacterIteratorValue(walk)))));
  }
  EXPECT_THAT(characters, ElementsAre("e\u0301", "😀"));

  std::vector<uint32_t> codePoints;
  for (const Object walk = Own(TextCodepointGetIterator(text));
       TextCodepointIteratorMoveNext(walk);) {
    const RuntimeAuto value = TextCodepointIteratorValue(walk);
    codePoints.push_back(RuntimeConvertAutoToUInt32(value));
    RuntimeUnlockAuto(value);
  }
  // The same text has two characters but three code points, as the accent is delivered separately.
  EXPECT_THAT(codePoints, ElementsAre(0x65, 0x301, 0x1F600));
}

TEST(TextIterators, HaveNoValueBeforeTheFirstOrAfterTheLastElement) {
  const Object text = Own(TextCharacterGetIterator(Txt("a")));
  EXPECT_EQ(TextCharacterIteratorValue(text), 0u);
  EXPECT_RAISED("Vell.Core.IteratorException", "Iterator has not had an initial MoveNext");
  EXPECT_TRUE(TextCharacterIteratorMoveNext(text));
  EXPECT_FALSE(TextCharacterIteratorMoveNext(text));
  // Asking again past the end must stay false and not start over.
  EXPECT_FALSE(TextCharacterIteratorMoveNext(text));
  EXPECT_EQ(TextCharacterIteratorValue(text), 0u);
  EXPECT_RAISED("Vell.Core.IteratorException", "Iterator is at the end of its content");

  const Object classic = Own(StringCharacterGetIterator(nullptr));
  // An iterator over a null string is at its end from the first MoveNext, so the error reported is
  // the one for the end, not the one for a missing MoveNext.
  EXPECT_FALSE(StringCharacterIteratorMoveNext(classic));
  EXPECT_EQ(StringCharacterIteratorValue(classic), nullptr);
  EXPECT_RAISED("IteratorException", "Iterator is at the end of its content");
}

}  // namespace
}  // namespace test
