/*
 * Tests text areas whose text carries styles, in what their getters say and in what GTK lays out
 * on the screen. Most tests style a text by ranges of characters through the area's StyledText,
 * change it by keys, setters or handlers, and compare the runs, written as strings by Runs.
 * RunsByCharacter builds the same strings from the range getters, as a second way to the same
 * answer. The heights and left edges that GTK reports show whether sizes and alignments reach the
 * view.
 */
#include <gtk/gtk.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include "standin/files.h"
#include "tests/support/handlers.h"
#include "tests/ui/textedit/text_control_test.h"
#include "vell/styled_text.h"

namespace test {
namespace {

// Has 28 characters, the second paragraph starting at 15. The umlauts and the ß take two bytes
// each, so a position counted in bytes would miss its place.
constexpr const char* kTwoParagraphs = "Grüße aus Köln\nSchöne Zweite";
constexpr int64_t kCentered = 2;

class StyledAreaTest : public TextControlTest {
 protected:
  RuntimeObject* ShowStyled(Settings properties = {}) {
    // Styled goes ahead of the caller's properties, so that the area is a styled one before it
    // gets its text.
    properties.insert(properties.begin(), {"Styled", true});
    return ShowControl(Pick("DesktopTextArea", "TextArea"), std::move(properties), {},
                       {20, 60, 260, 110});
  }

  // One whose handler of text changes is `changed`.
  RuntimeObject* ShowStyledHandling(const char* text, std::function<void(RuntimeObject*)> changed) {
    // The window is kept in the fixture, since the test gets only a plain pointer to the area
    // inside it.
    mWindow = Show({.controls = {{.type = Pick("DesktopTextArea", "TextArea"),
                                  .name = "Area",
                                  .bounds = Bounds{20, 60, 260, 110},
                                  .properties = {{"Styled", true}, {"Text", text}},
                                  .handlers = {{Pick("TextChanged", "TextChange"),
                                                HandlerOfShape(Shape::kPlain, changed)}}}}});
    return Member(mWindow, "Area");
  }

 private:
  Object mWindow;
};
TEST_IN_BOTH_FLAVOURS(StyledAreaTest);

Object StyledTextOf(RuntimeObject* area) { return Own(StyledTextObjectGetter(area, 0)); }

// "text|bold italic underline font size RRGGBB" for each run.
std::vector<std::string> Runs(RuntimeObject* styledText) {
  std::vector<std::string> runs;
  for (int64_t index = 0; index < StyledTextRunCountGetter(styledText); ++index) {
    const Object run = Own(StyledTextRunGetter(styledText, index));
    std::ostringstream line;
    // The flags come out as digits, so bold alone is 100. Only the colour is written after
    // std::hex, and each run has a stream of its own, so the sizes stay decimal.
    line << Take(StyleRunGetText(run)) << '|' << StyleRunBoldGetter(run)
         << StyleRunItalicGetter(run) << StyleRunUnderlineGetter(run) << ' '
         << Take(StyleRunGetFont(run)) << ' ' << StyleRunSizeGetter(run) << ' ' << std::hex
         << StyleRunTextColorGetter(run);
    runs.push_back(line.str());
  }
  return runs;
}

// The style of each character as the range getters read it from the area, in the form of Runs,
// joined where neighbours agree: what the runs must be.
std::vector<std::string> RunsByCharacter(RuntimeObject* styledText) {
  const std::string text = Take(StyledTextGetter(styledText));
  std::vector<std::string> runs;
  std::string style;
  int64_t position = 0;
  // The pointer moves by bytes and the position by characters: past "ü" the one grows by 2, the
  // other by 1. The range getters want the position.
  for (const char* at = text.c_str(); *at; at = g_utf8_next_char(at), ++position) {
    std::ostringstream next;
    next << StyledTextGetBold(styledText, position, 1)
         << StyledTextGetItalic(styledText, position, 1)
         << StyledTextGetUnderline(styledText, position, 1) << ' '
         << Take(StyledTextGetFont(styledText, position, 1)) << ' '
         << StyledTextGetSize(styledText, position, 1) << ' ' << std::hex
         << StyledTextGetColor(styledText, position, 1);
    const std::string character(at, static_cast<const char*>(g_utf8_next_char(at)));
    if (position > 0 && next.str() == style) {
      // The character goes in before the first bar, behind the text gathered so far. This holds
      // only while the text itself has no bar in it.
      runs.back().insert(runs.back().find('|'), character);
    } else {
      style = next.str();
      runs.push_back(character + '|' + style);
    }
  }
  return runs;
}

std::vector<int64_t> Alignments(RuntimeObject* styledText) {
  std::vector<int64_t> alignments;
  for (int64_t index = 0; index < StyledTextParagraphCountGetter(styledText); ++index) {
    alignments.push_back(
        ParagraphAlignmentGetter(Own(StyledTextParagraphGetter(styledText, index))));
  }
  return alignments;
}

void StyleTwoParagraphs(RuntimeObject* area) {
  const Object styled = StyledTextOf(area);
  StyledTextSetBold(styled, 0, 5, true);
  StyledTextSetColor(styled, 6, 3, 0xC00000);
  StyledTextSetSize(styled, 15, 6, 20);
  // The length runs far past the end and is cut there, so 17 to 27 turn italic. That overlaps the
  // larger size on 15 to 20, which splits "Schöne" into "Sc" and "höne".
  StyledTextSetItalic(styled, 17, 100, true);
  StyledTextSetAlignment(styled, 1, kCentered);
}

TEST_P(StyledAreaTest, CarriesItsRunsByStyleDataAndByStyledText) {
  RuntimeObject* source = ShowStyled({{"Text", kTwoParagraphs}});
  StyleTwoParagraphs(source);
  const Object styled = StyledTextOf(source);
  const std::vector<std::string> runs = Runs(styled);
  // A paragraph's end does not end a run by itself: the line break stays with " Köln", and the
  // next run begins where the size changes.
  EXPECT_THAT(runs,
              ElementsAre("Grüße|100 System 0 0", " |000 System 0 0", "aus|000 System 0 c00000",
                          " Köln\n|000 System 0 0", "Sc|000 System 20 0", "höne|010 System 20 0",
                          " Zweite|010 System 0 0"));
  EXPECT_THAT(Alignments(styled), ElementsAre(0, kCentered));
  SaveScreenshot("styled_text_area");

  RuntimeObject* byData = ShowStyled();
  // The style data holds styles without the text, so the same text has to go in with it. Only the
  // runs are compared for this copy; the alignments are compared for the one made by StyledText.
  editSetTextAndStyle(byData, Str(kTwoParagraphs), Own(editTextStyleDataGetter(source, 0)));
  EXPECT_EQ(Runs(StyledTextOf(byData)), runs);

  RuntimeObject* byObject = ShowStyled({{"Text", "to be replaced"}});
  StyledTextObjectSetter(byObject, 0, styled);
  EXPECT_EQ(TextOf(byObject), kTwoParagraphs);
  EXPECT_EQ(Runs(StyledTextOf(byObject)), runs);
  EXPECT_THAT(Alignments(StyledTextOf(byObject)), ElementsAre(0, kCentered));
}

// The selection moves with the text before it, and whatever moves it is told once it has moved.
TEST_P(StyledAreaTest, ReportsEachMoveOfTheSelectionThatItsTextMakes) {
  RuntimeObject* area = ShowStyled({{"Text", kTwoParagraphs}});
  const Object styled = StyledTextOf(area);
  const auto selection = [area] {
    return std::pair{editSelStartGetter(area, 0), editSelLengthGetter(area, 0)};
  };
  // A fixed seed, so that a step that fails comes again at the next run of the same build.
  std::mt19937 random(7);
  const auto pick = [&](int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(random);
  };
  for (int step = 0; step < 120; ++step) {
    const auto before = selection();
    const int64_t length = g_utf8_strlen(TextOf(area).c_str(), -1);
    const int64_t runs = StyledTextRunCountGetter(styled);
    const Object run = New("StyleRun");
    StyleRunDrovConstructor(run, Str(std::string(static_cast<size_t>(pick(1, 4)), 'x')));
    StyleRunBoldSetter(run, pick(0, 1) == 1);
    switch (pick(0, 7)) {
      // An index equal to the number of runs is allowed and puts the run after the last one.
      case 0: InsertStyledTextRun(styled, run, pick(0, runs)); break;
      case 1: AppendStyledTextRun(styled, run); break;
      case 2:
        if (runs > 1) RemoveStyledTextRun(styled, pick(0, runs - 1));
        break;
      case 3:
        editSelStartSetter(area, 0, pick(0, length));
        // The length may reach past the end of the text, as the ranges of the bold below may, so
        // the cutting of ranges is tried too.
        editSelLengthSetter(area, 0, pick(0, 3));
        break;
      case 4: editSelTextSetter(area, 0, Str(pick(0, 1) == 1 ? "yy" : "")); break;
      case 5: editAppendText(area, Str("z\n")); break;
      case 6: editTextSetter(area, 0, Str(step % 2 == 0 ? "new\ntext" : "")); break;
      default: StyledTextSetBold(styled, pick(0, length), pick(0, 5), true);
    }
    // Taken at every step, so that an event of an earlier step cannot stand in for a missing one.
    const std::vector<std::string> events = mLog.Take();
    // Checks one direction only: a move must be told, but a telling without a net move is let
    // pass, as a step may move the selection there and back.
    if (selection() != before) {
      EXPECT_THAT(events, testing::Contains(Moved())) << "step " << step;
    }
  }
}

// A StyledText that the area had before still works on the area's text, which the new one is to
// replace.
TEST_P(StyledAreaTest, TakesBackAnEarlierStyledTextOfItsOwn) {
  RuntimeObject* area = ShowStyled({{"Text", kTwoParagraphs}});
  const Object earlier = StyledTextOf(area);
  const Object other = New("StyledText");
  StyledTextSetter(other, Str("other"));
  StyledTextSetBold(other, 0, 2, true);
  StyledTextObjectSetter(area, 0, other);
  EXPECT_EQ(TextOf(area), "other");
  // Without being set again, the earlier object reads the new text and its styles: it is a view of
  // the area and not a copy.
  EXPECT_THAT(Runs(earlier), ElementsAre("ot|100 System 0 0", "her|000 System 0 0"));

  // The area is given its own text here. Were the old text cleared before the new one is read,
  // nothing would be left to put in.
  StyledTextObjectSetter(area, 0, earlier);
  EXPECT_EQ(TextOf(area), "other");
  EXPECT_EQ(Runs(StyledTextOf(area)), Runs(earlier));
}

TEST_P(StyledAreaTest, FilesHoldThePlainText) {
  RuntimeObject* source = ShowStyled({{"Text", kTwoParagraphs}});
  StyleTwoParagraphs(source);
  const std::string path = TemporaryPath("styled.txt");
  FolderItemSaveStyledEditField(FolderItemAt(path), source);
  EXPECT_EQ(ReadFile(path), kTwoParagraphs);

  RuntimeObject* opened = ShowStyled();
  FolderItemOpenStyledEditField(FolderItemAt(path), opened);
  EXPECT_EQ(TextOf(opened), kTwoParagraphs);
  // The file has no place for styles, so what comes back is a single plain run over both
  // paragraphs.
  EXPECT_THAT(Runs(StyledTextOf(opened)),
              ElementsAre(std::string(kTwoParagraphs) + "|000 System 0 0"));
}

TEST_P(StyledAreaTest, AStyledTextThatOutlivesItsAreaAnswersNothing) {
  RuntimeObject* area = ShowStyled({{"Text", kTwoParagraphs}});
  StyleTwoParagraphs(area);
  const Object kept = StyledTextOf(area);
  ClickCloseBox(Window());
  // The area goes only as events are handled after the click, so the test waits until the kept
  // object has lost its text.
  RunUntil([&] { return StyledTextGetter(kept) == nullptr; });
  EXPECT_EQ(StyledTextRunCountGetter(kept), 0);
  EXPECT_FALSE(StyledTextGetBold(kept, 0, 5));
  EXPECT_EQ(StyledTextRunGetter(kept, 0), nullptr);
  // A setter has nothing to work on any more and must return without touching the area that is
  // gone.
  StyledTextSetBold(kept, 0, 5, true);
  EXPECT_EQ(StyledTextParagraphCountGetter(kept), 0);
}

TEST_P(StyledAreaTest, APlainAreaHasNoStyledText) {
  RuntimeObject* plain = ShowControl(Pick("DesktopTextArea", "TextArea"), {{"Text", "plain"}});
  EXPECT_EQ(StyledTextObjectGetter(plain, 0), nullptr);
  const Object other = New("StyledText");
  StyledTextSetter(other, Str("other"));
  StyledTextObjectSetter(plain, 0, other);
  EXPECT_EQ(StyledTextObjectGetter(plain, 0), nullptr);
  EXPECT_EQ(TextOf(plain), "plain");

  // Styled comes too late for the area that is there: its text holds no runs.
  TextAreaStyledSetter(plain, 0, true);
  StyledTextObjectSetter(plain, 0, other);
  EXPECT_EQ(StyledTextObjectGetter(plain, 0), nullptr);
  EXPECT_EQ(TextOf(plain), "plain");
}

// Pending events are handled first, so that the layout is up to date. GTK gives the height of the
// whole paragraph, with all the rows it wraps into, so the texts measured here are short enough
// for one row.
int FirstLineHeight(RuntimeObject* area) {
  RunPendingEvents();
  GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(Target(area).Widget())));
  GtkTextIter start;
  gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &start);
  int top = 0;
  int height = 0;
  gtk_text_view_get_line_yrange(view, &start, &top, &height);
  return height;
}

// The area's own text size is that of text without a size of its own, typed or set.
TEST_P(StyledAreaTest, ShowsItsTextAtTheAreasTextSize) {
  RuntimeObject* plain =
      ShowControl(Pick("DesktopTextArea", "TextArea"), {{"TextSize", 24.0}, {"Text", "Hamburg"}});
  const int large = FirstLineHeight(plain);
  const int small = FirstLineHeight(ShowStyled({{"Text", "Hamburg"}}));
  // Guards the comparisons below: if both sizes gave nearly the same height, equal heights would
  // prove nothing. With a small line of 20 pixels, the large one must be above 30.
  ASSERT_GT(large, small * 3 / 2);

  EXPECT_EQ(FirstLineHeight(ShowStyled({{"TextSize", 24.0}, {"Text", "Hamburg"}})), large);
  // The size has to survive being enabled and having the text emptied, as the typed text finds no
  // character beside it whose size it could take.
  RuntimeObject* typed = ShowStyled({{"TextSize", 24.0}, {"Enabled", false}});
  controlEnabledSetter(typed, 0, true);
  editTextSetter(typed, 0, Str(""));
  Click(CenterOf(typed));
  TypeText("Hamburg");
  EXPECT_EQ(FirstLineHeight(typed), large);
  RuntimeObject* later = ShowStyled({{"Text", "Hamburg"}});
  editTextSizeSetter(later, 0, 24);
  // The size changes on text that is already laid out, so the new height is waited for.
  EXPECT_TRUE(RunUntil([&] { return FirstLineHeight(later) == large; }));
}

// A size that is no number is the theme's, as one of 0 or less is, by range or by selection.
TEST_P(StyledAreaTest, ShowsTextOfASizeThatIsNoNumberAtTheThemesSize) {
  const int theme = FirstLineHeight(ShowStyled({{"Text", "Hamburg"}}));
  for (const float size : {std::numeric_limits<float>::quiet_NaN(), -4.0f, 0.0f}) {
    // The area's own size is 24, so that text falling back on the area's size instead of the
    // theme's would show as a taller line.
    RuntimeObject* byRange = ShowStyled({{"TextSize", 24.0}, {"Text", "Hamburg"}});
    StyledTextSetSize(StyledTextOf(byRange), 0, 7, size);
    EXPECT_EQ(FirstLineHeight(byRange), theme) << size;

    RuntimeObject* bySelection = ShowStyled({{"TextSize", 24.0}, {"Text", "Hamburg"}});
    editSelStartSetter(bySelection, 0, 0);
    editSelLengthSetter(bySelection, 0, 7);
    editSelTextSizeSetter(bySelection, 0, size);
    EXPECT_EQ(FirstLineHeight(bySelection), theme) << size;
  }
  SaveScreenshot("styled_area_size_no_number");
}

// Style data keeps a size's meaning: one that is no size at all is the theme's, which 0 says.
TEST_P(StyledAreaTest, CarriesTheThemesSizeThroughStyleDataWhateverSaysIt) {
  const int theme = FirstLineHeight(ShowStyled({{"Text", "Hamburg"}}));
  for (const float size : {-4.0f, -300.0f, std::numeric_limits<float>::quiet_NaN()}) {
    RuntimeObject* source = ShowStyled({{"Text", "Hamburg"}});
    StyledTextSetSize(StyledTextOf(source), 0, 7, size);
    const std::string data = Take(editTextStyleDataGetter(source, 0));
    // Fourteen zero bytes are two for each of the seven characters of "Hamburg". The length is
    // given apart, since a literal would end at its first zero byte.
    EXPECT_EQ(data, std::string(14, '\0')) << "plain, of size 0, for each character, at " << size;

    RuntimeObject* copy = ShowStyled();
    editSetTextAndStyle(copy, Str("Hamburg"), Str(data));
    EXPECT_EQ(FirstLineHeight(copy), theme) << size;
  }
  SaveScreenshot("styled_area_theme_size_through_style_data");
}

TEST_P(StyledAreaTest, JoinsRunsWhoseSizeIsNoNumber) {
  const Object styled = StyledTextOf(ShowStyled({{"Text", "Hamburg"}}));
  // A NaN is not equal even to itself, so a plain comparison of sizes would keep these runs apart
  // for good.
  StyledTextSetSize(styled, 0, 7, std::numeric_limits<float>::quiet_NaN());
  StyledTextSetBold(styled, 2, 2, true);
  EXPECT_THAT(Runs(styled),
              ElementsAre("Ha|000 System nan 0", "mb|100 System nan 0", "urg|000 System nan 0"));
  // Bold was all that set "mb" apart, so without it the three runs must become one again.
  StyledTextSetBold(styled, 2, 2, false);
  EXPECT_THAT(Runs(styled), ElementsAre("Hamburg|000 System nan 0"));
  SaveScreenshot("styled_area_runs_of_a_size_no_number");
}

// Whatever the sign of a size that is no number, it is the one size.
TEST_P(StyledAreaTest, ReadsSizesThatAreNoNumberAsOne) {
  RuntimeObject* area = ShowStyled({{"Text", "Hamburg"}});
  const Object styled = StyledTextOf(area);
  StyledTextSetSize(styled, 0, 3, std::numeric_limits<float>::quiet_NaN());
  // The sign bit differs from that of the first three characters, which could print as "-nan" or
  // pass for another size.
  StyledTextSetSize(styled, 3, 4, -std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(StyledTextGetSize(styled, 0, 7)));
  // Selects 1 to 5, across the border at 3 between the two NaNs, so the getter has to find them
  // alike to answer with a size.
  editSelStartSetter(area, 0, 1);
  editSelLengthSetter(area, 0, 5);
  EXPECT_TRUE(std::isnan(editSelTextSizeGetter(area, 0)));
  EXPECT_THAT(Runs(styled), ElementsAre("Hamburg|000 System nan 0"));
  SaveScreenshot("styled_area_sizes_no_number_as_one");
}

// Where the view shows the first character of a line, from the area's left edge.
int LineLeft(RuntimeObject* area, int line) {
  // Lines count from 0. GTK gives the place in the text's own coordinates, which match the view's
  // as long as it is not scrolled sideways.
  RunPendingEvents();
  GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(Target(area).Widget())));
  GtkTextIter start;
  gtk_text_buffer_get_iter_at_line(gtk_text_view_get_buffer(view), &start, line);
  GdkRectangle place;
  gtk_text_view_get_iter_location(view, &start, &place);
  return place.x;
}

// The view aligns a paragraph as its first character says: an alignment goes on the whole of every
// paragraph that the selection touches, and on the caret's paragraph when nothing is selected.
TEST_P(StyledAreaTest, AlignsTheWholeParagraphsOfTheSelection) {
  constexpr int64_t kRight = 3;
  RuntimeObject* area = ShowStyled({{"Text", "one two three\nfour five six\nseven"}});
  // Selects only "two", in the middle of the first paragraph, yet the whole paragraph has to be
  // centred.
  editSelStartSetter(area, 0, 4);
  editSelLengthSetter(area, 0, 3);
  EditSelAlignmentSetter(area, 0, kCentered);
  Click(CenterOf(area));
  // Leaves the caret behind the second paragraph's first character with nothing selected. An
  // alignment put on the caret's place alone would miss that character, which is the one that
  // counts.
  PressKeys("ctrl+Home Down Home Right");
  EditSelAlignmentSetter(area, 0, kRight);
  EXPECT_THAT(Alignments(StyledTextOf(area)), ElementsAre(kCentered, kRight, 0));
  EXPECT_GT(LineLeft(area, 0), 40);
  EXPECT_GT(LineLeft(area, 1), LineLeft(area, 0));
  EXPECT_LT(LineLeft(area, 2), 5);
  // The first paragraph is 0 to 13 with its line break, the second 14 to 27, and the third starts
  // at 28. There the selection's getter says 1 for a paragraph never aligned, while Alignments
  // reads 0 for it.
  for (const auto& [position, alignment] :
       {std::pair{0, kCentered}, {13, kCentered}, {14, kRight}, {27, kRight}, {28, 1}}) {
    editSelStartSetter(area, 0, position);
    EXPECT_EQ(EditSelAlignmentGetter(area, 0), alignment) << position;
  }
  SaveScreenshot("styled_area_aligned_paragraphs");
}

// What begins a paragraph, or goes on after the text's last, is the paragraph's as much as the
// characters that were there, and takes its alignment, whether it is typed or set.
TEST_P(StyledAreaTest, AlignsWhatIsAddedAtAParagraphsEdge) {
  constexpr int64_t kRight = 3;
  RuntimeObject* area = ShowStyled({{"Text", "one\ntwo\nthree"}});
  const Object styled = StyledTextOf(area);
  StyledTextSetAlignment(styled, 1, kCentered);
  StyledTextSetAlignment(styled, 2, kRight);
  Click(CenterOf(area));
  // The caret is at the start of "two", where the character before it belongs to the first
  // paragraph. What is typed must go with the centred paragraph that follows, not with that one.
  PressKeys("ctrl+Home Down Home");
  TypeText("XY");
  // Return at the start of "three" leaves an empty line above it, and Return at the very end opens
  // a line with no characters yet. Both must go on being aligned to the right.
  PressKeys("Down Home Return ctrl+End Return");
  TypeText("four");
  editSelStartSetter(area, 0, 4);
  editSelTextSetter(area, 0, Str("ab"));
  EXPECT_EQ(TextOf(area), "one\nabXYtwo\n\nthree\nfour");
  EXPECT_THAT(Alignments(styled), ElementsAre(0, kCentered, kRight, kRight));
  EXPECT_LT(LineLeft(area, 0), 5);
  EXPECT_GT(LineLeft(area, 1), 40);
  EXPECT_GT(LineLeft(area, 3), LineLeft(area, 1));
  EXPECT_GT(LineLeft(area, 4), LineLeft(area, 1));
  // These are the starts of the lines after the first: "abXYtwo" at 4, the empty line at 12,
  // "three" at 13 and "four" at 19.
  for (const int position : {4, 12, 13, 19}) {
    editSelStartSetter(area, 0, position);
    EXPECT_EQ(EditSelAlignmentGetter(area, 0), position == 4 ? kCentered : kRight) << position;
  }
  SaveScreenshot("styled_area_aligned_additions");
}

// What is typed takes the style of the characters around it, and what is pasted from the area keeps
// its own; deleting joins what meets. Positions count characters, not bytes.
TEST_P(StyledAreaTest, KeepsItsRunsThroughTypingPastingAndDeleting) {
  RuntimeObject* area = ShowStyled({{"Text", "Grüße aus Köln"}});
  const Object styled = StyledTextOf(area);
  StyledTextSetBold(styled, 0, 5, true);
  StyledTextSetColor(styled, 6, 3, 0xC00000);
  Click(CenterOf(area));
  PressKeys("ctrl+Home shift+Right shift+Right shift+Right");
  EXPECT_EQ(editSelStartGetter(area, 0), 0);
  EXPECT_EQ(editSelLengthGetter(area, 0), 3);
  EXPECT_TRUE(editSelBoldGetter(area, 0));
  // The paste goes behind the 14 characters that are there, so the caret ends at 17. "Grü" stays
  // bold although " Köln" before it is plain.
  PressKeys("ctrl+c ctrl+End ctrl+v");
  EXPECT_EQ(TextOf(area), "Grüße aus KölnGrü");
  EXPECT_EQ(editSelStartGetter(area, 0), 17);
  EXPECT_THAT(Runs(styled),
              ElementsAre("Grüße|100 System 0 0", " |000 System 0 0", "aus|000 System 0 c00000",
                          " Köln|000 System 0 0", "Grü|100 System 0 0"));
  EXPECT_EQ(Runs(styled), RunsByCharacter(styled));

  // Goes back from 17 to 15, between the bold G and r, so the ö becomes bold and the run stays
  // whole.
  PressKeys("Left Left");
  TypeText("ö");
  EXPECT_EQ(TextOf(area), "Grüße aus KölnGörü");
  EXPECT_EQ(Runs(styled).back(), "Görü|100 System 0 0");
  EXPECT_EQ(Runs(styled), RunsByCharacter(styled));

  // Selects 2 to 6, which takes the end of the bold run, the whole run of the space and the first
  // letter of the coloured one.
  PressKeys("ctrl+Home Right Right shift+Right shift+Right shift+Right shift+Right shift+Right");
  EXPECT_EQ(Take(editSelTextGetter(area, 0)), "üße a");
  PressKeys("Delete");
  EXPECT_EQ(TextOf(area), "Grus KölnGörü");
  // "Gr" and "us" now touch but differ in style, so they stay two runs; the run of the space is
  // gone and leaves no empty one behind.
  EXPECT_THAT(Runs(styled), ElementsAre("Gr|100 System 0 0", "us|000 System 0 c00000",
                                        " Köln|000 System 0 0", "Görü|100 System 0 0"));
  EXPECT_EQ(Runs(styled), RunsByCharacter(styled));

  RuntimeObject* copy = ShowStyled();
  editSetTextAndStyle(copy, Str(TextOf(area)), Own(editTextStyleDataGetter(area, 0)));
  EXPECT_EQ(Runs(StyledTextOf(copy)), Runs(styled));
  // The caret is behind the text that was set: 13 characters, though 16 bytes.
  EXPECT_EQ(editSelStartGetter(copy, 0), 13);
}

// A mask puts what it makes of a key into the area as the change of that key alone: the text
// around it keeps its styles, and the change is told once.
TEST_P(StyledAreaTest, KeepsItsRunsThroughKeysThatAMaskTakes) {
  RuntimeObject* area = ShowStyled({{"Text", "aé😀c"}});
  const Object styled = StyledTextOf(area);
  StyledTextSetBold(styled, 1, 2, true);
  // The text fits this mask, so setting it leaves the bold as it is. The < turns the D typed below
  // into a small d.
  EditMaskSetter(area, 0, Str("<&&&&&&"));
  Click(CenterOf(area));
  PressKeys("ctrl+End");
  mLog.Take();
  TypeText("D");
  EXPECT_EQ(TextOf(area), "aé😀cd");
  // One change and one move. Putting the whole text in anew would lose the bold of "é😀".
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved()));
  EXPECT_THAT(Runs(styled),
              ElementsAre("a|000 System 0 0", "é😀|100 System 0 0", "cd|000 System 0 0"));

  PressKeys("ctrl+Home Delete");
  EXPECT_EQ(TextOf(area), "é😀cd");
  EXPECT_THAT(Runs(styled), ElementsAre("é😀|100 System 0 0", "cd|000 System 0 0"));
  // Two steps right lead past é and 😀, so BackSpace takes the emoji, four bytes in UTF-8, as one
  // character and leaves the caret at 1.
  PressKeys("Right Right BackSpace");
  EXPECT_EQ(TextOf(area), "écd");
  EXPECT_THAT(Runs(styled), ElementsAre("é|100 System 0 0", "cd|000 System 0 0"));
  EXPECT_EQ(editSelStartGetter(area, 0), 1);
}

// A run that goes in tells the handler of text changes once it is there with its style. What the
// handler adds elsewhere takes none of the run's style.
TEST_P(StyledAreaTest, TellsOfARunsTextAsTheTextIsWithIt) {
  std::vector<std::string> seen;
  RuntimeObject* area = ShowStyledHandling("Köln", [&](RuntimeObject* self) {
    const Object styled = StyledTextOf(self);
    seen.push_back(Take(StyledTextGetter(styled)) + " in " +
                   std::to_string(StyledTextRunCountGetter(styled)));
    // Writes at the start while the run is still being added. This change does not call the
    // handler again, as the single entry in `seen` shows.
    editSelStartSetter(self, 0, 0);
    editSelTextSetter(self, 0, Str("Dom "));
  });
  const Object styled = StyledTextOf(area);
  StyledTextSetBold(styled, 0, 2, true);
  EXPECT_EQ(Take(StyledTextGetter(styled)), "Köln");
  const Object run = New("StyleRun");
  StyleRunDrovConstructor(run, Str("er"));
  StyleRunBoldSetter(run, true);
  AppendStyledTextRun(styled, run);
  // The runs are "Kö", "ln" and "er". Were the handler called before the bold is on the new text,
  // "er" would still be one with the plain "ln", and it would count 2.
  EXPECT_THAT(seen, ElementsAre("Kölner in 3"));
  EXPECT_EQ(TextOf(area), "Dom Kölner");
  EXPECT_THAT(Runs(styled), ElementsAre("Dom |000 System 0 0", "Kö|100 System 0 0",
                                        "ln|000 System 0 0", "er|100 System 0 0"));
  EXPECT_EQ(Runs(styled), RunsByCharacter(styled));
}

// Text set with its style data tells the handler of text changes once the styles are on it. What
// the handler adds takes none of them.
TEST_P(StyledAreaTest, TellsOfTextSetWithItsStylesAsTheTextIsWithThem) {
  std::vector<std::string> seen;
  bool adds = false;
  RuntimeObject* area = ShowStyledHandling("Köln", [&](RuntimeObject* self) {
    const Object styled = StyledTextOf(self);
    seen.push_back(Take(StyledTextGetter(styled)) + " in " +
                   std::to_string(StyledTextRunCountGetter(styled)));
    // Adds its text only once and only when asked, so that setting "other" below leaves the text
    // alone.
    if (!std::exchange(adds, false)) return;
    editSelStartSetter(self, 0, 0);
    editSelTextSetter(self, 0, Str("Dom "));
  });
  const Object styled = StyledTextOf(area);
  StyledTextSetBold(styled, 0, 2, true);
  // Taken while "Kö" is bold, before the text gives way to "other", whose own styles are of no use
  // here.
  const auto data = Own(editTextStyleDataGetter(area, 0));
  editTextSetter(area, 0, Str("other"));
  seen.clear();
  adds = true;
  editSetTextAndStyle(area, Str("Köln"), data);
  // Text and styles together make one call, which already finds the bold "Kö" and the plain "ln".
  EXPECT_THAT(seen, ElementsAre("Köln in 2"));
  EXPECT_EQ(TextOf(area), "Dom Köln");
  EXPECT_THAT(Runs(styled),
              ElementsAre("Dom |000 System 0 0", "Kö|100 System 0 0", "ln|000 System 0 0"));
  EXPECT_EQ(Runs(styled), RunsByCharacter(styled));
}

// Replacing the whole text removes what is left of the old runs: a handler of text changes that
// clears the text meanwhile leaves nothing more to remove, which is no error.
TEST_P(StyledAreaTest, TakesNewTextAfterAHandlerClearedTheOldRunsItWasRemoving) {
  std::vector<std::string> seen;
  RuntimeObject* area = ShowStyledHandling("Köln am Rhein", [&](RuntimeObject* self) {
    seen.push_back(TextOf(self));
    // Runs after the first old run, "Köln", is removed, and takes away the two that are still to
    // go.
    if (TextOf(self) == " am Rhein") editTextSetter(self, 0, Str(""));
  });
  const Object styled = StyledTextOf(area);
  StyledTextSetBold(styled, 0, 4, true);
  StyledTextSetItalic(styled, 8, 5, true);
  ASSERT_EQ(StyledTextRunCountGetter(styled), 3);
  // The removal started with three runs in view and finds none after the first. It has to look at
  // what is left, not rely on that count, before "Bonn" goes in.
  StyledTextSetter(styled, Str("Bonn"));
  EXPECT_EQ(TextOf(area), "Bonn");
  EXPECT_THAT(seen, ElementsAre(" am Rhein", "Bonn"));
  EXPECT_THAT(Runs(styled), ElementsAre("Bonn|000 System 0 0"));
  SaveScreenshot("styled_area_new_text_after_a_handler_cleared_it");
}

// A styled control of one line never takes a line break, neither from keys nor from code, and a
// Return that finds nothing to delete changes nothing.
TEST_P(StyledAreaTest, OfOneLineTakesNoLineBreakFromKeysOrCode) {
  RuntimeObject* field = ShowControl(Pick("DesktopTextArea", "EditField"),
                                     {{"Styled", true}, {"MultiLine", false}, {"Text", "Kölnam"}});
  Click(CenterOf(field));
  PressKeys("ctrl+End shift+Left shift+Left");
  mLog.Take();
  // Return deletes the selected "am" as any typed key would, but puts no line break in its place.
  PressKeys("Return");
  EXPECT_EQ(TextOf(field), "Köln");
  EXPECT_EQ(editSelStartGetter(field, 0), 4);
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved()));
  PressKeys("Return");
  EXPECT_EQ(TextOf(field), "Köln");
  EXPECT_THAT(mLog.Take(), IsEmpty());

  // The text is cut at its first line break. Here nothing comes before it, so nothing goes in; of
  // " am\nRhein" below, " am" does.
  editSelTextSetter(field, 0, Str("\r\nRhein"));
  EXPECT_EQ(TextOf(field), "Köln");
  editSelTextSetter(field, 0, Str(" am\nRhein"));
  EXPECT_EQ(TextOf(field), "Köln am");
  editTextSetter(field, 0, Str("eins\rzwei"));
  EXPECT_EQ(TextOf(field), "eins");
  // Unicode's paragraph and line separators count as line breaks as well, not only \r and \n.
  for (const char* lineBreak : {"\u2029", "\u2028"}) {
    editTextSetter(field, 0, Str(std::string("Köln") + lineBreak + "Bonn"));
    EXPECT_EQ(TextOf(field), "Köln") << "U+" << std::hex << g_utf8_get_char(lineBreak);
  }
  editTextSetter(field, 0, Str("eins"));

  const Object run = New("StyleRun");
  StyleRunDrovConstructor(run, Str("ab\rcd"));
  StyleRunBoldSetter(run, true);
  const Object styled = StyledTextOf(field);
  // Only "ab" goes in, two of the run's five characters. Styled over all five, the bold would run
  // on into "ein" of the text behind it.
  InsertStyledTextRun(styled, run, 0);
  EXPECT_EQ(TextOf(field), "abeins");
  EXPECT_THAT(Runs(styled), ElementsAre("ab|100 System 0 0", "eins|000 System 0 0"))
      << "the style stops where the text that was taken does";
}

}  // namespace
}  // namespace test
