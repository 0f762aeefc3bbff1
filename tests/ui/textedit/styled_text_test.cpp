/*
 * Checks styled text, a list of runs that each pair a piece of text with its style, through the
 * runtime functions that create, change and read it. The helpers turn the list into RunView
 * values: Ranges reads it as it stands, while Runs first asks for the run count, which joins
 * neighbours of equal style. Hand-written cases pin single rules. Two reference models then take
 * the same random changes as the real object and are compared with it: CharacterModel keeps a
 * style for each character, RunListModel keeps the unjoined list itself.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/runtime.h"
#include "tests/support/strings.h"
#include "vell/styled_text.h"

namespace test {
namespace {

// What a run looks like from outside: its text, bounds and the attributes that tests set.
struct RunView {
  std::string text;
  int64_t start = 0;
  int64_t length = 0;
  // Italic, size, font and colour are not seen here, so runs that differ in one of those show as
  // separate entries with equal flags.
  bool bold = false;

  bool operator==(const RunView&) const = default;
};

// Makes failure messages readable: a bold run of three characters from position 2 prints as "cde"
// at 2+3 bold.
std::ostream& operator<<(std::ostream& stream, const RunView& run) {
  return stream << '"' << run.text << "\" at " << run.start << '+' << run.length
                << (run.bold ? " bold" : "");
}

Object NewStyleRun(std::string_view text) {
  Object run = New("StyleRun");
  StyleRunDrovConstructor(run, Str(text));
  return run;
}

// Goes through the setter, so the text starts as a single run and the empty run of a new object is
// gone.
Object NewStyledText(std::string_view text) {
  Object styled = New("StyledText");
  StyledTextSetter(styled, Str(text));
  return styled;
}

// The runs as RunRange gives them, which does not join neighbours first.
std::vector<RunView> Ranges(RuntimeObject* styled, int64_t count) {
  // The count comes from the caller, since asking the object for it would join the very runs to be
  // shown. Text and bold keep their defaults, so expected values carry an empty text.
  std::vector<RunView> runs;
  for (int64_t i = 0; i < count; ++i) {
    const Object range = Own(TextRangeGetter(styled, i));
    runs.push_back({"", RangeStartPosGetter(range), RangeLengthGetter(range), false});
  }
  return runs;
}

std::vector<RunView> Runs(RuntimeObject* styled) {
  // This has to come first: it joins the runs, and the indices used below refer to the joined
  // list.
  const int64_t count = StyledTextRunCountGetter(styled);
  std::vector<RunView> runs = Ranges(styled, count);
  for (int64_t i = 0; i < count; ++i) {
    const Object run = Own(StyledTextRunGetter(styled, i));
    runs[i].text = Take(StyleRunGetText(run));
    runs[i].bold = StyleRunBoldGetter(run);
  }
  return runs;
}

std::string Text(RuntimeObject* styled) { return Take(StyledTextGetter(styled)); }

TEST(StyledText, BeginsWithOneEmptyRunAndNoParagraph) {
  const Object styled = New("StyledText");
  EXPECT_EQ(StyledTextRunCountGetter(styled), 1);
  EXPECT_EQ(Text(styled), "");
  EXPECT_EQ(StyledTextParagraphCountGetter(styled), 0);
  EXPECT_EQ(StyledTextParagraphGetter(styled, 0), nullptr);

  // The empty first run vanishes in the join, so "abc" is run 0 and not run 1.
  AppendStyledTextRun(styled, NewStyleRun("abc"));
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"abc", 0, 3}));
}

TEST(StyledText, SplitsARunWhereAStyleBeginsAndEndsAndJoinsItAgain) {
  const Object styled = NewStyledText("abcdefg");
  StyledTextSetBold(styled, 2, 3, true);
  EXPECT_THAT(Runs(styled),
              ElementsAre(RunView{"ab", 0, 2}, RunView{"cde", 2, 3, true}, RunView{"fg", 5, 2}));
  EXPECT_TRUE(StyledTextGetBold(styled, 2, 3));
  EXPECT_FALSE(StyledTextGetBold(styled, 5, 1));

  StyledTextSetBold(styled, 2, 3, false);
  // The count is written out as 3 because StyledTextRunCountGetter would join the pieces before
  // they could be seen.
  EXPECT_THAT(Ranges(styled, 3),
              ElementsAre(RunView{"", 0, 2}, RunView{"", 2, 3}, RunView{"", 5, 2}))
      << "the runs are joined only when they are read";
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"abcdefg", 0, 7}));
}

TEST(StyledText, CountsCharactersNotBytes) {
  const Object styled = NewStyledText("größer");
  // In UTF-8 ö and ß take two bytes each, so a range counted in bytes would cut elsewhere. RunView
  // has no italic, which is why the split shows only in the bounds.
  StyledTextSetItalic(styled, 2, 2, true);
  EXPECT_THAT(Runs(styled),
              ElementsAre(RunView{"gr", 0, 2}, RunView{"öß", 2, 2}, RunView{"er", 4, 2}));

  // The 1 is a run index, not a position: the new run lands between "gr" and "öß". It is not
  // italic, so the italic range moves from 2+2 to 3+2.
  InsertStyledTextRun(styled, NewStyleRun("ä"), 1);
  EXPECT_EQ(Text(styled), "gräößer");
  EXPECT_FALSE(StyledTextGetItalic(styled, 2, 1));
  EXPECT_TRUE(StyledTextGetItalic(styled, 3, 2));
}

TEST(StyledText, CountsTheCharactersOfRunsJoinedFromTwoEncodingsInTheirJoinedText) {
  const Object styled = NewStyledText("a");
  const Object run = New("StyleRun");
  StyleRunDrovConstructor(run, StrIn(kUTF16, "\U0001F600b"));
  AppendStyledTextRun(styled, run);
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"a\U0001F600b", 0, 3}));

  // Position 2 is "b" only if the emoji counts as one character, though it takes two units in
  // UTF-16 and four bytes in UTF-8.
  StyledTextSetBold(styled, 2, 1, true);
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"a\U0001F600", 0, 2}, RunView{"b", 2, 1, true}));
}

TEST(StyledText, AnEmptyRangeChangesNoRun) {
  const Object styled = NewStyledText("abcdefg");
  // Runs looks after the join. By the rules of RunListModel this call first leaves "abc", an empty
  // bold run and "defg"; the join drops the empty one and then merges its neighbours.
  StyledTextSetBold(styled, 3, 0, true);
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"abcdefg", 0, 7}));
}

TEST(StyledText, ReadsMixedValuesOverRunsThatDiffer) {
  const Object styled = NewStyledText("plain bold");
  StyledTextSetBold(styled, 6, 4, true);
  StyledTextSetSize(styled, 6, 4, 14);
  StyledTextSetFont(styled, 6, 4, Str("Serif"));
  StyledTextSetColor(styled, 6, 4, 0xFF0000);
  // Each attribute has its own answer for a range whose runs differ: true for bold, -1 for size,
  // 0xFFFFFFFF for colour and an empty name for the font.
  EXPECT_TRUE(StyledTextGetBold(styled, 0, 10));
  EXPECT_FALSE(StyledTextGetBold(styled, 0, 5));
  EXPECT_EQ(StyledTextGetSize(styled, 0, 10), -1.0f);
  EXPECT_EQ(StyledTextGetColor(styled, 0, 10), 0xFFFFFFFF);
  EXPECT_EQ(Take(StyledTextGetFont(styled, 0, 10)), "");
  EXPECT_EQ(StyledTextGetSize(styled, 6, 4), 14.0f);
  EXPECT_EQ(StyledTextGetColor(styled, 7, 2), 0xFF0000u);
  EXPECT_EQ(Take(StyledTextGetFont(styled, 6, 100)), "Serif") << "cut at the end of the text";
}

TEST(StyledText, TreatsFontNamesThatDifferInCaseAsOne) {
  const Object styled = NewStyledText("abcdef");
  StyledTextSetFont(styled, 0, 6, Str("Serif"));
  StyledTextSetFont(styled, 2, 2, Str("SERIF"));
  // The second call adds no lasting border, and the spelling set first is the one that stays.
  EXPECT_EQ(StyledTextRunCountGetter(styled), 1);
  EXPECT_EQ(Take(StyledTextGetFont(styled, 2, 2)), "Serif");

  const Object run = NewStyleRun("gh");
  StyleRunSetFont(run, Str("serif"));
  AppendStyledTextRun(styled, run);
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"abcdefgh", 0, 8}));
}

// A size that is no number is one size all the same: its runs join, and read as one.
TEST(StyledText, JoinsRunsWhoseSizeIsNoNumber) {
  const Object styled = NewStyledText("Hamburg");
  // NaN is unequal to itself, so a plain == on sizes would keep the three pieces apart once bold
  // is cleared, and would report the size as mixed.
  StyledTextSetSize(styled, 0, 7, std::numeric_limits<float>::quiet_NaN());
  StyledTextSetBold(styled, 2, 2, true);
  StyledTextSetBold(styled, 2, 2, false);
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"Hamburg", 0, 7}));
  EXPECT_TRUE(std::isnan(StyledTextGetSize(styled, 0, 7)));
}

TEST(StyledText, LeavesARangeBeyondTheEndAloneButReadsEveryRunThere) {
  const Object styled = NewStyledText("abcd");
  StyledTextSetBold(styled, 2, 2, true);
  // No run contains position 10, so the setters find nothing to change. A read with the same range
  // falls back to all runs, "ab" plain and "cd" bold, and answers as for mixed values.
  StyledTextSetBold(styled, 10, 2, false);
  StyledTextSetSize(styled, 10, 2, 30);
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"ab", 0, 2}, RunView{"cd", 2, 2, true}));
  EXPECT_TRUE(StyledTextGetBold(styled, 10, 2)) << "mixed";
  // The range ends at 1, inside "ab", so the bold run is not consulted.
  EXPECT_FALSE(StyledTextGetBold(styled, -1, 2));
}

TEST(StyledText, KeepsAlignmentWithRunsButJoinsRunsWhateverTheirAlignment) {
  const Object styled = NewStyledText("one\rtwo\rthree");
  // The 1 is a paragraph index. The paragraphs are "one" at 0 to 3, "two" at 4 to 7 and "three"
  // from 8.
  StyledTextSetAlignment(styled, 1, 2);
  const Object second = Own(StyledTextParagraphGetter(styled, 1));
  EXPECT_EQ(ParagraphAlignmentGetter(second), 2);
  EXPECT_EQ(RangeStartPosGetter(second), 4);
  EXPECT_EQ(RangeEndPosGetter(second), 7);

  // The paragraph's run is the whole text, so every paragraph shares its alignment.
  const Object third = Own(StyledTextParagraphGetter(styled, 2));
  EXPECT_EQ(ParagraphAlignmentGetter(third), 2);

  // Splits the text into "one\rt", "w" and "o\rthree". Paragraph 0 now lies in the first piece and
  // paragraph 2 begins in the third, so the next call reaches only the first.
  StyledTextSetBold(styled, 5, 1, true);
  StyledTextSetAlignment(styled, 0, 3);
  EXPECT_EQ(ParagraphAlignmentGetter(Own(StyledTextParagraphGetter(styled, 0))), 3);
  EXPECT_EQ(ParagraphAlignmentGetter(Own(StyledTextParagraphGetter(styled, 2))), 2)
      << "the pieces of a split run keep its alignment";

  StyledTextSetBold(styled, 5, 1, false);
  EXPECT_EQ(StyledTextRunCountGetter(styled), 1);
  EXPECT_EQ(ParagraphAlignmentGetter(Own(StyledTextParagraphGetter(styled, 2))), 3)
      << "a joined run keeps the first one's alignment";
}

TEST(StyledText, HandsOutCopiesAndKeepsCopiesOfWhatItIsGiven) {
  const Object styled = NewStyledText("abc");
  const Object given = NewStyleRun("def");
  // Bold keeps this run apart from "abc"; with equal styles the two would be joined and there
  // would be no run 1 to fetch below.
  StyleRunBoldSetter(given, true);
  AppendStyledTextRun(styled, given);
  StyleRunSetText(given, Str("changed"));
  StyleRunBoldSetter(given, false);

  const Object run = Own(StyledTextRunGetter(styled, 1));
  StyleRunSetText(run, Str("xyz"));
  StyleRunItalicSetter(run, true);
  EXPECT_EQ(Text(styled), "abcdef");
  EXPECT_TRUE(StyledTextGetBold(styled, 3, 3));
  EXPECT_FALSE(StyledTextGetItalic(styled, 3, 3));
}

TEST(StyledText, RefusesBadIndicesAndNilRunsWithoutChangingAnything) {
  const Object styled = NewStyledText("abcd");
  // Gives two runs, so -1 and 2 are the nearest indices outside the list on either side.
  StyledTextSetUnderline(styled, 0, 2, true);
  for (const int64_t index : {-1, 2}) {
    EXPECT_EQ(StyledTextRunGetter(styled, index), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
    EXPECT_EQ(TextRangeGetter(styled, index), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
    RemoveStyledTextRun(styled, index);
    EXPECT_RAISED("OutOfBoundsException");
  }
  InsertStyledTextRun(styled, nullptr, 0);
  EXPECT_RAISED("NilObjectException");
  AppendStyledTextRun(styled, nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(Text(styled), "abcd");

  // Insertion moves a bad index to the nearest end instead of raising: 7 appends and -3 puts the
  // run in front.
  InsertStyledTextRun(styled, NewStyleRun("ef"), 7);
  InsertStyledTextRun(styled, NewStyleRun("<"), -3);
  EXPECT_EQ(Text(styled), "<abcdef");
}

TEST(StyledText, RemovesRunsUntilItIsEmpty) {
  const Object styled = NewStyledText("abcd");
  StyledTextSetBold(styled, 1, 1, true);
  // With the bold "b" gone, "a" and "cd" become neighbours of equal style and join.
  RemoveStyledTextRun(styled, 1);
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"acd", 0, 3}));
  RemoveStyledTextRun(styled, 0);
  // An emptied text has no run at all, unlike a new one, which holds a single empty run. Reads and
  // appends have to cope with both.
  EXPECT_EQ(StyledTextRunCountGetter(styled), 0);
  EXPECT_EQ(Text(styled), "");
  EXPECT_FALSE(StyledTextGetBold(styled, 0, 0));

  AppendStyledTextRun(styled, NewStyleRun("new"));
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"new", 0, 3}));
}

TEST(StyledText, ReplacesItsTextByOnePlainRun) {
  const Object styled = NewStyledText("abcdef");
  StyledTextSetBold(styled, 0, 2, true);
  StyledTextSetAlignment(styled, 0, 3);
  StyledTextSetter(styled, Str("fresh"));
  EXPECT_THAT(Runs(styled), ElementsAre(RunView{"fresh", 0, 5}));
  EXPECT_EQ(ParagraphAlignmentGetter(Own(StyledTextParagraphGetter(styled, 0))), 0);
}

// Bounds are pairs of start and end with the end excluded, so {3, 4} is one character. There must
// be at least one pair, since the test reads the last.
struct ParagraphCase {
  const char* text;
  int64_t count;
  std::vector<std::pair<int64_t, int64_t>> bounds;  // Of paragraphs 0, 1, ...
};

TEST(StyledText, FindsParagraphsBetweenGroupsOfLineEndsInCharacters) {
  // A group of line ends separates paragraphs once, however long it is, and starts none at the end
  // of the text. A group at the very start is a paragraph of its own: "\r\nab" gives 0 to 2, then
  // 2 to 4. In "é\r\nü\nö" the ü is at 3, after é and two line-end characters.
  const ParagraphCase cases[] = {
      {"a", 1, {{0, 1}}},
      {"a\r", 1, {{0, 1}}},
      {"a\r\rb", 2, {{0, 1}, {3, 4}}},
      {"one\r\r\rtwo", 2, {{0, 3}, {6, 9}}},
      {"é\r\nü\nö", 3, {{0, 1}, {3, 4}, {5, 6}}},
      {"a\r\n\r\n", 1, {{0, 1}}},
      {"\rab", 2, {{0, 1}, {1, 3}}},
      {"\r\nab", 2, {{0, 2}, {2, 4}}},
  };
  for (const ParagraphCase& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.text));
    const Object styled = NewStyledText(test.text);
    EXPECT_EQ(StyledTextParagraphCountGetter(styled), test.count);
    std::vector<std::pair<int64_t, int64_t>> bounds;
    for (int64_t i = 0; i < test.count; ++i) {
      const Object paragraph = Own(StyledTextParagraphGetter(styled, i));
      bounds.emplace_back(RangeStartPosGetter(paragraph), RangeEndPosGetter(paragraph));
      EXPECT_EQ(RangeLengthGetter(paragraph), bounds.back().second - bounds.back().first);
    }
    EXPECT_EQ(bounds, test.bounds);
    const Object past = Own(StyledTextParagraphGetter(styled, test.count + 5));
    EXPECT_EQ(RangeStartPosGetter(past), test.bounds.back().first) << "the last paragraph";
    // A negative index does not give the first paragraph but a range that ends at 0.
    const Object before = Own(StyledTextParagraphGetter(styled, -4));
    EXPECT_EQ(RangeEndPosGetter(before), 0);
  }
}

TEST(StyledText, FollowsItsTextWithItsParagraphs) {
  const Object styled = NewStyledText("first");
  EXPECT_EQ(StyledTextParagraphCountGetter(styled), 1);
  const Object second = NewStyleRun("\rsecond");
  // Keeps the appended run separate, so that it can be removed by index 1 below.
  StyleRunBoldSetter(second, true);
  AppendStyledTextRun(styled, second);
  EXPECT_EQ(StyledTextParagraphCountGetter(styled), 2);
  RemoveStyledTextRun(styled, 1);
  EXPECT_EQ(StyledTextParagraphCountGetter(styled), 1);
}

TEST(StyledText, GivesEveryStyleRunItsStringsWhoeverMadeIt) {
  // No constructor is called on this run; the setters must work on it all the same.
  const Object made = New("StyleRun");
  StyleRunSetFont(made, Str("Serif"));
  StyleRunSetText(made, Str("text"));
  EXPECT_EQ(Take(StyleRunGetFont(made)), "Serif");
  EXPECT_EQ(Take(StyleRunGetText(made)), "text");

  const Object styled = NewStyledText("abc");
  const Object copy = Own(StyledTextRunGetter(styled, 0));
  StyleRunSetFont(copy, Str("Mono"));
  EXPECT_EQ(Take(StyleRunGetFont(copy)), "Mono");
  StyleRunSizeSetter(copy, 10.5f);
  StyleRunTextColorSetter(copy, 0x00FF8000);
  EXPECT_EQ(StyleRunSizeGetter(copy), 10.5f);
  EXPECT_EQ(StyleRunTextColorGetter(copy), 0x00FF8000u);
}

TEST(StyledText, KeepsAParagraphsAlignmentWhenItsRangeChanges) {
  const Object styled = NewStyledText("abcdefg");
  StyledTextSetAlignment(styled, 0, 3);
  const Object paragraph = Own(StyledTextParagraphGetter(styled, 0));
  RangeStartPosSetter(paragraph, 3);
  // The range is not tied to the seven characters of the text: 3 + 10 gives an end of 13.
  RangeLengthSetter(paragraph, 10);
  EXPECT_EQ(RangeEndPosGetter(paragraph), 13);
  EXPECT_EQ(ParagraphAlignmentGetter(paragraph), 3);

  const Object range = Own(TextRangeGetter(styled, 0));
  RangeLengthSetter(range, 4);
  EXPECT_EQ(RangeEndPosGetter(range), 4);
  // With a length of 4 the sum would overflow, so the end stays at the largest value.
  RangeStartPosSetter(range, INT64_MAX);
  EXPECT_EQ(RangeEndPosGetter(range), INT64_MAX) << "saturated";
}

TEST(StyledText, AnswersNilObjectsWithoutEndingTheProcess) {
  EXPECT_FALSE(StyleRunBoldGetter(nullptr));
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(RangeStartPosGetter(nullptr), 0);
  EXPECT_RAISED("NilObjectException");
  // From here on nil gives an empty answer and a recorded failed check instead of an exception;
  // the names are expected in the order listed.
  EXPECT_EQ(StyledTextGetter(nullptr), nullptr);
  EXPECT_EQ(StyleRunGetText(nullptr), nullptr);
  EXPECT_EQ(RangeEndPosGetter(nullptr), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("std", "srd", "data"));
}

// A reference model: one style per character, and the runs it implies.
struct CharacterModel {
  // Indexed by byte, so the text must be ASCII for bytes and characters to agree. Both vectors
  // must be as long as the text.
  std::string text;
  std::vector<int> bold;
  std::vector<int> size;

  // Cuts the range at the end of the text: with 43 characters, 40+5 changes 40 to 42. The start
  // must not be negative.
  void Set(std::vector<int>& attribute, int64_t start, int64_t length, int value) {
    for (int64_t i = start; i < start + length && i < std::ssize(text); ++i) attribute[i] = value;
  }

  std::vector<RunView> ExpectedRuns() const {
    std::vector<RunView> runs;
    for (int64_t i = 0; i < std::ssize(text); ++i) {
      // The test for i > 0 comes first because the first character has no predecessor and there is
      // no run to extend yet. A change in size alone starts a new run too, though RunView shows
      // only bold.
      if (i > 0 && bold[i] == bold[i - 1] && size[i] == size[i - 1]) {
        runs.back().text += text[i];
        ++runs.back().length;
      } else {
        runs.push_back({std::string(1, text[i]), i, 1, bold[i] != 0});
      }
    }
    return runs;
  }
};

TEST(StyledText, AgreesWithAModelOfStyledCharacters) {
  CharacterModel model{"The quick brown fox jumps over the lazy dog", {}, {}};
  model.bold.assign(model.text.size(), 0);
  model.size.assign(model.text.size(), 0);
  const Object styled = NewStyledText(model.text);
  // The fixed seed repeats the same steps on each run of the test.
  std::mt19937 random(19);
  for (int step = 0; step < 400; ++step) {
    // A range that starts at the very end leaves an empty run there, which the model lacks.
    const int64_t start = std::uniform_int_distribution<int64_t>(0, 42)(random);
    const int64_t length = std::uniform_int_distribution<int64_t>(0, 12)(random);
    const int value = std::uniform_int_distribution<int>(0, 1)(random);
    if (step % 2 == 0) {
      model.Set(model.bold, start, length, value);
      StyledTextSetBold(styled, start, length, value != 0);
    } else {
      model.Set(model.size, start, length, value);
      // The model stores 0 or 1 where the text gets 0 or 12, as only equality matters. Setting 0
      // must also join with untouched characters, so the test relies on 0 as the size of new text.
      StyledTextSetSize(styled, start, length, static_cast<float>(value) * 12);
    }
    // Reading joins the runs, so the steps in between let splits pile up. As 7 is odd, the
    // comparisons fall after bold steps and size steps in turn.
    if (step % 7 == 0) {
      ASSERT_EQ(Runs(styled), model.ExpectedRuns()) << "after step " << step;
    }
  }
  for (int64_t i = 0; i < std::ssize(model.text); ++i) {
    EXPECT_EQ(StyledTextGetBold(styled, i, 1), model.bold[i] != 0) << i;
  }
}

// A second model: the list of runs itself, split where a style begins or ends inside a run and
// joined whole, until no two neighbours share a style, whenever it is read. RunRange shows the
// runs before they are joined.
struct RunListModel {
  struct Run {
    std::string text;
    bool bold = false;
    int size = 0;
  };
  // Starts like a new StyledText, with one empty run.
  std::vector<Run> runs{Run{}};

  int64_t Count() const { return std::ssize(runs); }

  // Passing Count() gives the length of the whole text. Lengths are in bytes, which suits the
  // ASCII letters used with this model.
  int64_t StartOf(int64_t index) const {
    int64_t start = 0;
    for (int64_t i = 0; i < index; ++i) start += std::ssize(runs[i].text);
    return start;
  }

  // Bounds count as inside the run on either side.
  std::pair<int64_t, int64_t> Find(int64_t start, int64_t length) const {
    int64_t first = -1;
    int64_t last = -1;
    // The loop runs until both are found, and a later run may replace first meanwhile. For "ab"
    // and "cd", 2+1 matches run 0, then settles on run 1 for both; 2+0 finds both in run 0 and
    // stops there.
    for (int64_t i = 0; i < Count() && (first < 0 || last < 0); ++i) {
      const int64_t runStart = StartOf(i);
      const int64_t runEnd = runStart + std::ssize(runs[i].text);
      if (runStart <= start && start <= runEnd) first = i;
      if (runStart <= start + length && start + length <= runEnd) last = i;
    }
    // A start beyond the text falls back to the first run and an end beyond it to the last, so a
    // range wholly outside covers the full list. With no runs this is {0, -1}, and the loop in Set
    // does nothing.
    return {std::max<int64_t>(first, 0), last < 0 ? Count() - 1 : last};
  }

  // Takes a pointer to the member to set. For 2+3 on "abcdefg", "ab" is split off in front, inside
  // is 5 - 2 = 3, "fg" is split off behind, and "cde" gets the value. Splits shift the indices, so
  // i and last move with them and StartOf is asked again for each run.
  template <typename Field>
  void Set(Field field, int64_t start, int64_t length, int value) {
    auto [first, last] = Find(start, length);
    const int64_t end = start + length;
    for (int64_t i = first; i <= last; ++i) {
      // A run that already has the value is not split, so no border appears that the join would
      // have to remove.
      if (runs[i].*field == value) continue;
      const int64_t runStart = StartOf(i);
      const int64_t runEnd = runStart + std::ssize(runs[i].text);
      if (start <= runStart && end >= runEnd) {
        runs[i].*field = value;
        continue;
      }
      // A start equal to the end of the run counts as inside: 4+3 on "abcd" leaves "abcd" and an
      // empty run that carries the new value.
      const bool beginsInside = runStart < start && start <= runEnd;
      const bool endsInside = end < runEnd;
      // Reached when the range lies past this run, as for 5+2 on "abcd", where Find fell back to
      // all runs.
      if (!beginsInside && !endsInside) continue;
      if (beginsInside) {
        Run left = runs[i];
        left.text.resize(static_cast<size_t>(start - runStart));
        runs[i].text.erase(0, left.text.size());
        runs.insert(runs.begin() + i, std::move(left));
        // Steps back onto the rest of the run, which the insertion moved one place on.
        ++i;
        ++last;
      }
      if (endsInside) {
        // Since runStart was taken before the front was cut off, the rest begins at start if that
        // is later.
        const auto inside = static_cast<size_t>(end - std::max(runStart, start));
        Run right = runs[i];
        right.text.erase(0, inside);
        runs[i].text.resize(inside);
        runs[i].*field = value;
        runs.insert(runs.begin() + i + 1, std::move(right));
        ++last;
        // Steps over the right piece. Visited again, "fg" from 5 would still count as ending
        // inside a range that ends at 5, and an empty run would be split off it.
        ++i;
        continue;
      }
      runs[i].*field = value;
    }
  }

  // An empty run goes whatever its style, but only if another follows it. One at the end with a
  // style of its own stays, and so does a lone one.
  void Join() {
    for (int64_t i = 1; i < Count();) {
      Run& previous = runs[i - 1];
      if (previous.text.empty()) {
        runs.erase(runs.begin() + i - 1);
        // Goes back one place, as the runs on both sides of the dropped one are now neighbours and
        // may be equal.
        i = std::max<int64_t>(i - 1, 1);
      } else if (previous.bold == runs[i].bold && previous.size == runs[i].size) {
        previous.text += runs[i].text;
        runs.erase(runs.begin() + i);
      } else {
        ++i;
      }
    }
  }

  std::vector<RunView> Ranges() const {
    std::vector<RunView> ranges;
    for (int64_t i = 0; i < Count(); ++i)
      ranges.push_back({"", StartOf(i), std::ssize(runs[i].text)});
    return ranges;
  }

  // Joins the model for good, not a copy, because reading the real object does the same and later
  // run indices must mean the same runs in both.
  std::vector<RunView> Joined() {
    Join();
    std::vector<RunView> joined = Ranges();
    for (int64_t i = 0; i < Count(); ++i) {
      joined[i].text = runs[i].text;
      joined[i].bold = runs[i].bold;
    }
    return joined;
  }
};

TEST(StyledText, AgreesWithAListOfRunsWhateverChangesThem) {
  for (unsigned seed = 0; seed < 100; ++seed) {
    RunListModel model;
    const Object styled = New("StyledText");
    std::mt19937 random(seed);
    const auto pick = [&](int64_t low, int64_t high) {
      return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    for (int step = 0; step < 100; ++step) {
      const int64_t end = model.StartOf(model.Count());
      // Reaches one past the end, so that ranges outside the text are tried as well.
      const int64_t start = pick(0, end + 1);
      const int64_t length = pick(0, 6);
      // Drawn from the unjoined list; -1 marks an empty list, for which insertion and removal are
      // skipped.
      const int64_t index = model.Count() > 0 ? pick(0, model.Count() - 1) : -1;
      // May be empty, which puts empty runs anywhere in the list.
      const std::string text(static_cast<size_t>(pick(0, 3)), static_cast<char>('a' + step % 26));
      switch (pick(0, 6)) {
        case 0:
        case 1: {
          const bool bold = pick(0, 1) != 0;
          model.Set(&RunListModel::Run::bold, start, length, bold);
          StyledTextSetBold(styled, start, length, bold);
          break;
        }
        case 2: {
          const int size = static_cast<int>(pick(0, 1)) * 12;
          model.Set(&RunListModel::Run::size, start, length, size);
          StyledTextSetSize(styled, start, length, static_cast<float>(size));
          break;
        }
        case 3: {
          if (index < 0) break;
          const bool bold = pick(0, 1) != 0;
          const Object run = NewStyleRun(text);
          StyleRunBoldSetter(run, bold);
          // The size of 0 stands for that of a new run, to which the real run is left.
          model.runs.insert(model.runs.begin() + index, {text, bold, 0});
          InsertStyledTextRun(styled, run, index);
          break;
        }
        case 4:
          if (index < 0) break;
          model.runs.erase(model.runs.begin() + index);
          RemoveStyledTextRun(styled, index);
          break;
        case 5:
          model.runs.push_back({text});
          AppendStyledTextRun(styled, NewStyleRun(text));
          break;
        // Reads at random moments, so that later changes meet joined lists as well as split ones.
        default: ASSERT_EQ(Runs(styled), model.Joined()) << "seed " << seed << ", step " << step;
      }
      // The model supplies the count, because asking the object would join its runs after every
      // step and hide how they were split.
      ASSERT_EQ(Ranges(styled, model.Count()), model.Ranges())
          << "seed " << seed << ", step " << step;
    }
    ASSERT_EQ(Runs(styled), model.Joined()) << "seed " << seed;
  }
}

}  // namespace
}  // namespace test
