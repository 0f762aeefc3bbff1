#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <memory>

#include "standin/files.h"
#include "tests/services/files/files.h"
#include "tests/support/clipboard_peer.h"
#include "tests/support/handlers.h"
#include "tests/support/pixels.h"
#include "tests/ui/textedit/text_control_test.h"

namespace test {
namespace {

using namespace std::string_literals;

class TextAreaTest : public TextControlTest {
 protected:
  RuntimeObject* ShowArea(Settings properties = {}, Bounds bounds = {20, 60, 240, 100}) {
    return ShowControl(Pick("DesktopTextArea", "TextArea"), std::move(properties), {}, bounds);
  }

  // An area named "Area" that tells `moved` of each change of its selection.
  ControlDesign AreaTellingOfItsSelection(std::function<void(RuntimeObject*)> moved) {
    return {.type = Pick("DesktopTextArea", "TextArea"),
            .name = "Area",
            .bounds = Bounds{20, 60, 260, 110},
            .properties = {{"Text", "Grüße aus Köln"}},
            .handlers = {{Pick("SelectionChanged", "SelChange"),
                          HandlerOfShape(Shape::kPlain, std::move(moved))}}};
  }
};
TEST_IN_BOTH_FLAVOURS(TextAreaTest);

GtkTextView* ViewOf(RuntimeObject* area) {
  return GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(Target(area).Widget())));
}

std::string Lines(int count) {
  std::string text;
  for (int line = 1; line <= count; ++line) text += "line " + std::to_string(line) + "\n";
  return text;
}

TEST_P(TextAreaTest, TypesLinesAndReportsEachChangeOnce) {
  RuntimeObject* area = ShowArea({{"Text", "ab"}});
  Click(CenterOf(area));
  PressKeys("ctrl+End");
  mLog.Take();
  TypeText("ü");
  PressKeys("Return");
  TypeText("x");
  EXPECT_EQ(TextOf(area), "abü\nx");
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved(), Changed(), Moved(), Changed(), Moved()));

  PressKeys("shift+Home");
  EXPECT_EQ(Take(editSelTextGetter(area, 0)), "x");
  EXPECT_THAT(mLog.Take(), ElementsAre(Moved()));
  TypeText("yz");
  EXPECT_EQ(TextOf(area), "abü\nyz");
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved(), Changed(), Moved()));
}

// The Edit menu's Clear tells of its change once GTK and the spell checker are done with it, so
// that a handler may set the text.
TEST_P(TextAreaTest, ClearsTheSelectionForAHandlerThatSetsTheText) {
  bool replaces = true;
  const auto replace = [&](RuntimeObject* self) {
    if (std::exchange(replaces, false)) editTextSetter(self, 0, Str("replaced"));
  };
  const Object menuBar =
      NewMenuBar({{.text = "Edit", .items = {{.name = "EditClear", .text = "Clear"}}}}, GetParam());
  const auto setUpMenuBar = [&](RuntimeObject* window) { WindowMenuBarSetter(window, 0, menuBar); };
  const Object window =
      Show({.handlers = {{"SetupBindings", setUpMenuBar}},
            .controls = {{.type = Pick("DesktopTextArea", "TextArea"),
                          .name = "Area",
                          .bounds = Bounds{20, 60, 240, 100},
                          .properties = {{"SpellCheck", true}, {"Text", "hello world"}},
                          .handlers = {{Pick("TextChanged", "TextChange"),
                                        HandlerOfShape(Shape::kPlain, replace)}}}}});
  RuntimeObject* area = Member(window, "Area");
  Click(CenterOf(area));
  editSelStartSetter(area, 0, 2);
  editSelLengthSetter(area, 0, 3);
  ChooseMenuItem(window, {"Edit", "Clear"});
  EXPECT_FALSE(replaces);
  EXPECT_EQ(TextOf(area), "replaced");
}

TEST_P(TextAreaTest, WrapsLinesUnlessItScrollsSideways) {
  const std::string text(80, 'w');
  RuntimeObject* wrapping = ShowArea({{"Text", text}});
  EXPECT_EQ(gtk_text_view_get_wrap_mode(ViewOf(wrapping)), GTK_WRAP_WORD_CHAR);
  EXPECT_GT(editLineNumAtCharPos(wrapping, 79), 0) << "the long line shows as several";
  EXPECT_EQ(editCharPosAtLineNum(wrapping, 0), 1);
  const int64_t second = editCharPosAtLineNum(wrapping, 1);
  EXPECT_GT(second, 1);
  EXPECT_EQ(editLineNumAtCharPos(wrapping, second - 1), 1);

  RuntimeObject* scrolling = ShowArea({{"Text", text + "\nend"}, {"ScrollbarHorizontal", true}});
  EXPECT_EQ(gtk_text_view_get_wrap_mode(ViewOf(scrolling)), GTK_WRAP_NONE);
  EXPECT_EQ(editLineNumAtCharPos(scrolling, 79), 0);
  EXPECT_EQ(editLineNumAtCharPos(scrolling, 81), 1);
  EXPECT_EQ(editCharPosAtLineNum(scrolling, 1), 82);
  EXPECT_EQ(editCharPosAtLineNum(scrolling, 2), 85) << "the count plus 1 past the last line";
  RunPendingEvents();
  EditScrollPositionXSetter(scrolling, 0, 40);
  EXPECT_EQ(EditScrollPositionXGetter(scrolling, 0), 40);
}

// A letter with a combining accent is two characters of the pane, and one of a Text.
TEST_P(TextAreaTest, CountsPositionsAsATextDoesInUnicodeMode) {
  RuntimeObject* area =
      ShowArea({{"Text", "e\u0301x\ny"}, {"ScrollbarHorizontal", true}, {"UnicodeMode", 1}});
  EXPECT_EQ(editCharPosAtLineNum(area, 1), 4);
  EXPECT_EQ(editCharPosAtLineNum(area, 2), 5) << "the count plus 1 past the last line";
  TextAreaUnicodeModeSetter(area, 0, 0);
  EXPECT_EQ(editCharPosAtLineNum(area, 1), 5);
  EXPECT_EQ(editCharPosAtLineNum(area, 2), 6);
}

// A log of 10,000 lines, appended one at a time, goes to a file and back.
TEST_P(TextAreaTest, AppendingFollowsTheEndOnlyWhenTheEndWasShown) {
  RuntimeObject* area = ShowArea();
  const std::string log = Lines(10'000);
  for (size_t start = 0; start < log.size();) {
    const size_t end = log.find('\n', start) + 1;
    editAppendText(area, Str(log.substr(start, end - start)));
    start = end;
  }
  RunPendingEvents();
  EXPECT_GT(editScrollPositionGetter(area, 0), 9'990);

  editScrollPositionSetter(area, 0, 0);
  RunUntil([&] { return editScrollPositionGetter(area, 0) == 0; });
  editAppendText(area, Str(Lines(5)));
  RunPendingEvents();
  EXPECT_EQ(editScrollPositionGetter(area, 0), 0);

  const std::string path = TemporaryPath("log.txt");
  EXPECT_TRUE(TextAreaSaveFile(area, FolderItemAt(path), false));
  EXPECT_EQ(ReadFile(path), log + Lines(5));
  RuntimeObject* reopened = ShowArea();
  EXPECT_TRUE(TextAreaOpenFile(reopened, FolderItemAt(path)));
  EXPECT_EQ(TextOf(reopened), log + Lines(5));
}

// One line of the text that wraps is many lines of the view, each counted by itself.
TEST_P(TextAreaTest, CountsTheLinesThatAWrappedLineShows) {
  std::string text;
  for (int word = 0; word < 800; ++word) text += "word ";
  RuntimeObject* area = ShowArea({{"Text", text}});
  const auto topLine = [area] { return editLineNumAtCharPos(area, editCharPosAtXY(area, 5, 0)); };
  editScrollPositionSetter(area, 0, 20);
  // The view glides there over several frames and rests once line 20 has come in at its foot.
  GtkTextView* view = ViewOf(area);
  const auto lineTwentyShown = [view] {
    GtkTextIter iter;
    GdkRectangle place;
    gtk_text_buffer_get_start_iter(gtk_text_view_get_buffer(view), &iter);
    gtk_text_view_get_iter_location(view, &iter, &place);
    gtk_text_view_get_iter_at_location(view, &iter, 0, 20 * place.height);
    gtk_text_view_get_iter_location(view, &iter, &place);
    GdkRectangle visible;
    gtk_text_view_get_visible_rect(view, &visible);
    return visible.y > 0 && place.y + place.height <= visible.y + visible.height;
  };
  RunUntil(lineTwentyShown);
  RunPendingEvents();
  const int64_t shown = topLine();
  EXPECT_EQ(editScrollPositionGetter(area, 0), shown);
  editAppendText(area, Str("more"));
  RunPendingEvents();
  EXPECT_EQ(topLine(), shown) << "the lines shown stay";
  SaveScreenshot("wrapped_area_after_append");
}

// The place before the character at a point, which is the end of a line for a point past it.
TEST_P(TextAreaTest, AnswersThePlaceBeforeTheCharacterAtAPoint) {
  RuntimeObject* area = ShowArea({{"Text", "\U0001F600bc\ndef"}, {"ScrollbarHorizontal", true}});
  GtkTextView* view = ViewOf(area);
  const auto middleOfLine = [view](int line) {
    GtkTextIter start;
    gtk_text_buffer_get_iter_at_line(gtk_text_view_get_buffer(view), &start, line);
    int y = 0;
    int height = 0;
    gtk_text_view_get_line_yrange(view, &start, &y, &height);
    return y + height / 2;
  };
  const std::pair<int, int> points[] = {
      {0, middleOfLine(0)}, {200, middleOfLine(0)}, {0, middleOfLine(1)}, {200, middleOfLine(1)}};
  std::vector<int64_t> places;
  for (const auto& [x, y] : points) {
    EXPECT_EQ(editCharPosAtXY(area, x, y), EditCharacterPositionAtXY(area, x, y));
    places.push_back(editInsertionPosAtXY(area, x, y));
    EXPECT_EQ(EditInsertionPositionAtXY(area, x, y), places.back());
  }
  EXPECT_THAT(places, ElementsAre(0, 3, 4, 7));
}

// A carriage return and a line feed are two characters of one line end, and the line feed's
// position is on the line that the pair ends, as the return's is.
TEST_P(TextAreaTest, FindsTheLineOfEachCharacterOfAReturnAndLineFeed) {
  RuntimeObject* area = ShowArea({{"Text", "ab\r\ncd\r\nef"}});
  std::vector<int64_t> lines;
  for (int64_t position = 0; position <= 10; ++position) {
    lines.push_back(editLineNumAtCharPos(area, position));
  }
  EXPECT_THAT(lines, ElementsAre(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2));
  EXPECT_EQ(editCharPosAtLineNum(area, 1), 5);
  EXPECT_EQ(editCharPosAtLineNum(area, 2), 9);
}

// Lines are spaced by a multiple of the font's size, also after the font changes; a spacing of
// 1 or less adds nothing.
TEST_P(TextAreaTest, SpacesItsLinesByItsFontSize) {
  RuntimeObject* area = ShowArea({{"Text", "one\ntwo\nthree"}, {"TextSize", 12.0}});
  GtkTextView* view = ViewOf(area);
  const auto spacing = [view] {
    return std::pair(gtk_text_view_get_pixels_below_lines(view),
                     gtk_text_view_get_pixels_inside_wrap(view));
  };
  TextAreaLineSpacingSetter(area, 0, 1.5);
  EXPECT_EQ(spacing(), std::pair(6, 6));
  editTextSizeSetter(area, 0, 24);
  EXPECT_EQ(spacing(), std::pair(12, 12));
  SaveScreenshot("area_spaced_after_larger_font");
  for (const double none : {1.0, 0.5, 0.0, -2.0}) {
    TextAreaLineSpacingSetter(area, 0, none);
    EXPECT_EQ(spacing(), std::pair(0, 0)) << none;
    EXPECT_EQ(TextAreaLineSpacingGetter(area, 0), none);
  }
}

// However wide the spacing asked for, each line is laid out below the one before and shows.
TEST_P(TextAreaTest, ShowsItsLinesUnderAnyLineSpacing) {
  RuntimeObject* area = ShowArea({{"Text", "one\ntwo\nthree"}, {"TextSize", 12.0}});
  GtkTextView* view = ViewOf(area);
  for (const double spacing : {1e6, 1e8, 1e300, HUGE_VAL}) {
    TextAreaLineSpacingSetter(area, 0, spacing);
    EXPECT_EQ(TextAreaLineSpacingGetter(area, 0), spacing);
    Settle();
    int previousEnd = 0;
    for (int line = 0; line < 3; ++line) {
      GtkTextIter start;
      gtk_text_buffer_get_iter_at_line(gtk_text_view_get_buffer(view), &start, line);
      int y = 0;
      int height = 0;
      gtk_text_view_get_line_yrange(view, &start, &y, &height);
      EXPECT_GE(y, previousEnd) << spacing << ", line " << line;
      EXPECT_GT(height, 0) << spacing << ", line " << line;
      previousEnd = y + height;
    }
  }
  SaveScreenshot("area_under_the_widest_line_spacing");
  EXPECT_NE(ScreenPixels(AreaOf(area)).Part({4, 3, 60, 16}).InkBox(), PixelBox{})
      << "the first line is drawn";
}

// A double click selects a word while the view is still at work on the click; a handler of the
// new selection may change the text all the same.
TEST_P(TextAreaTest, LetsAHandlerOfASelectionMadeByTheMouseChangeTheText) {
  std::vector<std::string> seen;
  const auto moved = [&seen](RuntimeObject* self) {
    const int64_t length = editSelLengthGetter(self, 0);
    seen.push_back(std::to_string(editSelStartGetter(self, 0)) + "+" + std::to_string(length));
    if (length == 0) return;
    const std::unique_ptr<gchar, decltype(&g_free)> upper(
        g_utf8_strup(Take(editSelTextGetter(self, 0)).c_str(), -1), g_free);
    editSelTextSetter(self, 0, Str(upper.get()));
  };
  const Object window = Show({.controls = {AreaTellingOfItsSelection(moved)}});
  RuntimeObject* area = Member(window, "Area");
  Click(CenterOf(area));
  Click(At(area, 150, 25));
  seen.clear();
  DoubleClick(At(area, 60, 8));
  EXPECT_EQ(TextOf(area), "Grüße AUS Köln");
  EXPECT_THAT(seen, ElementsAre("8+0", "6+3"));
  SaveScreenshot("area_changed_by_a_handler_of_a_double_click");
}

// The click that gives the area the focus moves its caret while the view tells itself of the focus;
// a handler of that move may change the text all the same.
TEST_P(TextAreaTest, LetsAHandlerOfTheCaretThatAFocusingClickMovesChangeTheText) {
  std::vector<std::string> seen;
  const auto moved = [&seen](RuntimeObject* self) {
    seen.push_back(std::to_string(editSelStartGetter(self, 0)) + "+" +
                   std::to_string(editSelLengthGetter(self, 0)));
    if (seen.size() == 1) editTextSetter(self, 0, Str("replaced"));
  };
  const Object window =
      Show({.controls = {ButtonDesign("OK", {20, 10, 80, 30}), AreaTellingOfItsSelection(moved)}});
  RuntimeObject* area = Member(window, "Area");
  Click(At(area, 60, 8));
  EXPECT_THAT(seen, ElementsAre("8+0"));
  TypeText("!");
  EXPECT_EQ(TextOf(area), "replaced!");
}

// No caret or end of a selection stands between a carriage return and its line feed, where the
// view has no place for it: it goes before the pair.
TEST_P(TextAreaTest, PutsNoCaretBetweenAReturnAndItsLineFeed) {
  RuntimeObject* area = ShowArea({{"Text", "ab\r\ncd"}});
  Click(CenterOf(area));
  editSelStartSetter(area, 0, 3);
  EXPECT_EQ(editSelStartGetter(area, 0), 2);
  editSelTextSetter(area, 0, Str("x"));
  EXPECT_EQ(TextOf(area), "abx\r\ncd");
  editSelStartSetter(area, 0, 1);
  editSelLengthSetter(area, 0, 3);
  EXPECT_EQ(Take(editSelTextGetter(area, 0)), "bx");
  editSelStartSetter(area, 0, 4);
  EXPECT_EQ(editSelStartGetter(area, 0), 3);
  editSelLengthSetter(area, 0, 3);
  EXPECT_EQ(Take(editSelTextGetter(area, 0)), "\r\nc");
}

// The space between spaced lines is part of each line: the lines are counted as the area shows
// them, and a line's number leads back to its first character.
TEST_P(TextAreaTest, CountsItsSpacedLinesAsItShowsThem) {
  RuntimeObject* area = ShowArea({{"Text", "a\nb\nc\nd\ne\nf\ng\nh"}, {"TextSize", 12.0}});
  TextAreaLineSpacingSetter(area, 0, 2.0);
  RunPendingEvents();
  EXPECT_EQ(editLineNumAtCharPos(area, 10), 5);
  EXPECT_EQ(editLineNumAtCharPos(area, 14), 7);
  EXPECT_EQ(editCharPosAtLineNum(area, 5), 11);
  EXPECT_EQ(editCharPosAtLineNum(area, 7), 15);
  SaveScreenshot("area_with_spaced_lines");
}

// The part of the text that the area shows fits into its bounds, and has moved from the start of
// the text to the caret's line.
bool HasScrolledToTheCaret(RuntimeObject* area) {
  RunPendingEvents();
  GtkTextView* view = ViewOf(area);
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
  GtkTextIter caret;
  gtk_text_buffer_get_iter_at_mark(buffer, &caret, gtk_text_buffer_get_insert(buffer));
  GdkRectangle place;
  gtk_text_view_get_iter_location(view, &caret, &place);
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(view, &visible);
  GtkAllocation bounds;
  gtk_widget_get_allocation(Target(area).Widget(), &bounds);
  return visible.width <= bounds.width && visible.height <= bounds.height &&
         (visible.x > 0 || visible.y > 0) && place.x >= visible.x && place.y >= visible.y &&
         place.y < visible.y + visible.height;
}

bool ShowsAScrollBar(RuntimeObject* area) {
  RunPendingEvents();
  GtkScrolledWindow* scroller = GTK_SCROLLED_WINDOW(Target(area).Widget());
  return gtk_widget_get_mapped(gtk_scrolled_window_get_hscrollbar(scroller)) ||
         gtk_widget_get_mapped(gtk_scrolled_window_get_vscrollbar(scroller));
}

// Without its scroll bars an area still follows what is typed past its edge; a styled field of
// one line has none.
TEST_P(TextAreaTest, FollowsTheCaretWithoutScrollBars) {
  RuntimeObject* area = ShowArea({{"ScrollbarVertical", false}});
  Click(CenterOf(area));
  for (int line = 0; line < 12; ++line) {
    TypeText("line " + std::to_string(line));
    PressKeys("Return");
  }
  EXPECT_TRUE(HasScrolledToTheCaret(area));
  EXPECT_GT(editScrollPositionGetter(area, 0), 0);
  EXPECT_FALSE(ShowsAScrollBar(area));
  SaveScreenshot("area_without_scroll_bar");

  RuntimeObject* field = ShowArea(
      {{"Styled", true}, {"MultiLine", false}, {"ScrollbarHorizontal", true}}, {20, 60, 240, 28});
  Click(CenterOf(field));
  TypeText("the quick brown fox jumps over the lazy dog, and on");
  EXPECT_TRUE(HasScrolledToTheCaret(field));
  EXPECT_FALSE(ShowsAScrollBar(field));
  SaveScreenshot("styled_field_of_one_line");
}

TEST_P(TextAreaTest, TakesTabsAndReturnsAsItIsTold) {
  RuntimeObject* area = ShowArea({{"AcceptTabs", true}});
  Click(CenterOf(area));
  PressKeys("Tab Return");
  TypeText("x");
  EXPECT_EQ(TextOf(area), "\t\nx");

  RuntimeObject* line = ShowArea({{"Styled", true}, {"MultiLine", false}, {"Text", "one"}});
  Click(CenterOf(line));
  PressKeys("ctrl+a Return");
  EXPECT_EQ(TextOf(line), "");
  const Copier copier("ab\ncd");
  PressKeys("ctrl+v");
  RunUntil([&] { return !TextOf(line).empty(); });
  EXPECT_EQ(TextOf(line), "ab");
}

// The area's input method does not go on with a dead key whose character the mask refused.
TEST_P(TextAreaTest, LeavesNoAccentBehindForAComposedKeyThatIsRefused) {
  RuntimeObject* area = ShowArea({{"Text", "12"}});
  EditMaskSetter(area, 0, Str("####"));
  Click(CenterOf(area));
  PressKeys("End dead_acute e Left");
  TypeText("3");
  SaveScreenshot("masked_area_after_a_dead_key");
  EXPECT_EQ(TextOf(area), "132");
  EXPECT_EQ(editSelStartGetter(area, 0), 2);
}

TEST_P(TextAreaTest, SavesAndOpensPlainText) {
  const std::string path = TemporaryPath("text.txt");
  RuntimeObject* area = ShowArea({{"Text", "Grüße\nzwei"}});
  EXPECT_TRUE(TextAreaSaveFile(area, FolderItemAt(path), false));
  EXPECT_EQ(ReadFile(path), "Grüße\nzwei");

  WriteFile(path, "caf\xE9 \xC3\xA9t\xE9");
  mLog.Take();
  EXPECT_TRUE(TextAreaOpenFile(area, FolderItemAt(path)));
  EXPECT_EQ(TextOf(area), "caf\uFFFD \u00E9t\uFFFD");
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved()));

  WriteFile(path, "");
  FolderItemOpenStyledEditField(FolderItemAt(path), area);
  EXPECT_EQ(TextOf(area), "");
  editTextSetter(area, 0, Str("again"));
  FolderItemSaveStyledEditField(FolderItemAt(path), area);
  EXPECT_EQ(ReadFile(path), "again");
}

// A zero byte cannot be shown, as a damaged one cannot: what follows it is opened all the same.
TEST_P(TextAreaTest, OpensAllOfAFileThatHoldsZeroBytes) {
  const std::string path = TemporaryPath("zeros.txt");
  WriteFile(path, "\0one\0\0two\nthree\0"s);
  RuntimeObject* area = ShowArea();
  EXPECT_TRUE(TextAreaOpenFile(area, FolderItemAt(path)));
  EXPECT_EQ(TextOf(area), "\uFFFDone\uFFFD\uFFFDtwo\nthree\uFFFD");
  EXPECT_EQ(editCharPosAtLineNum(area, 1), 11);
}

TEST_P(TextAreaTest, LeavesAFileAsItWasWhenTheTextWouldNotFitOnTheDisk) {
  const std::string path = TemporaryPath("kept.txt");
  WriteFile(path, "precious");
  RuntimeObject* area = ShowArea({{"Text", std::string(5000, 'x')}});
  {
    const FullDisk full(1000);
    EXPECT_FALSE(TextAreaSaveFile(area, FolderItemAt(path), false));
    FolderItemSaveStyledEditField(FolderItemAt(path), area);
  }
  EXPECT_TRUE(ReadFile(path) == "precious");
}

TEST_P(TextAreaTest, AnswersFalseForFilesThatCannotBeReadOrWritten) {
  RuntimeObject* area = ShowArea({{"Text", "kept"}});
  const std::string missingFolder = TemporaryPath("missing") + "/text.txt";
  EXPECT_FALSE(TextAreaSaveFile(area, FolderItemAt(missingFolder), false));
  EXPECT_FALSE(TextAreaSaveFile(area, FolderItemAt("/dev/full"), false));
  EXPECT_FALSE(TextAreaOpenFile(area, FolderItemAt(missingFolder)));
  EXPECT_FALSE(TextAreaOpenFile(area, FolderItemAt(TemporaryPath())));
  // No program ever writes to the pipe, and the device never ends.
  const std::string pipe = TemporaryPath("pipe.txt");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& endless : {pipe, "/dev/zero"s}) {
    EXPECT_FALSE(TextAreaOpenFile(area, FolderItemAt(endless))) << endless;
    FolderItemOpenStyledEditField(FolderItemAt(endless), area);
  }
  EXPECT_EQ(TextOf(area), "kept");

  EXPECT_FALSE(TextAreaOpenFile(area, nullptr));
  EXPECT_RAISED("NilObjectException");
  EXPECT_FALSE(TextAreaSaveFile(area, nullptr, false));
  EXPECT_RAISED("NilObjectException");
  FolderItemSaveStyledEditField(FolderItemAt(TemporaryPath("x")), nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

// Nobody reads the pipe: what went into it would be lost, and more than it holds would wait for a
// reader without end.
TEST_P(TextAreaTest, SavesNothingIntoAPipe) {
  RuntimeObject* area = ShowArea({{"Text", "short"}});
  const std::string pipe = TemporaryPath("pipe.txt");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(TextAreaSaveFile(area, FolderItemAt(pipe), false));
  editTextSetter(area, 0, Str(std::string(200'000, 'x')));
  EXPECT_FALSE(TextAreaSaveFile(area, FolderItemAt(pipe), false));
  FolderItemSaveStyledEditField(FolderItemAt(pipe), area);
  EXPECT_EQ(TextOf(area), std::string(200'000, 'x'));
}

}  // namespace
}  // namespace test
