/*
 * Drives one-line text fields through real clicks, keys, menus and setter calls, and checks their
 * text, their selection, the pixels they draw and the events they report. A test runs in both
 * flavours, with the class and event names chosen by Pick. Most of them show a field whose change
 * and selection events go to mLog; a Take returns what was noted and empties the log, so tests
 * call it just before the step they measure. Tests of exceptions collect what their handlers heard
 * and what was offered as unhandled, which shows whether one handler's exception was still pending
 * when the next one ran.
 */
#include "vell/text_field.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "standin/colors.h"
#include "tests/support/clipboard_peer.h"
#include "tests/support/handlers.h"
#include "tests/support/pixels.h"
#include "tests/ui/textedit/text_control_test.h"
#include "vell/exception.h"
#include "vell/theme_colors.h"

namespace test {
namespace {

class TextFieldTest : public TextControlTest {
 protected:
  // Handlers passed in come before the two noting handlers that ShowControl appends, so a test can
  // add a KeyDown handler and still read text and selection events from mLog. Tests that need
  // their own handler for one of those two events build their window with Show instead.
  RuntimeObject* ShowField(Settings properties = {}, std::vector<Handler> handlers = {}) {
    return ShowControl(Pick("DesktopTextField", "TextField"), std::move(properties),
                       std::move(handlers));
  }
};
TEST_IN_BOTH_FLAVOURS(TextFieldTest);

// The field's widget is the GtkEntry itself, whereas a text area's view is the child of its
// scrolling widget. The cast therefore suits just those controls that are built as an entry.
GtkEntry* EntryOf(RuntimeObject* field) { return GTK_ENTRY(Target(field).Widget()); }

TEST_P(TextFieldTest, TypesAccentedTextAndReportsEachChangeOnce) {
  RuntimeObject* field = ShowField({{"Text", "x"}});
  // The text given in the design is there from the start and is not reported as a change.
  EXPECT_THAT(mLog.Take(), IsEmpty());
  Click(CenterOf(field));
  PressKeys("End");
  // The click and the End key may move the caret and be noted, so the log is emptied before the
  // typing that is measured.
  mLog.Take();
  TypeText("éő");
  EXPECT_EQ(TextOf(field), "xéő");
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved(), Changed(), Moved()));
  // Positions count characters and not bytes: "xéő" is three characters but five bytes in UTF-8.
  EXPECT_EQ(editSelStartGetter(field, 0), 3);
}

// Typing over the selection, or deleting it, is one change of the text and then one of the caret.
TEST_P(TextFieldTest, ReportsTypingOverTheSelectionAsOneChange) {
  RuntimeObject* field = ShowField({{"Text", "Grüße"}});
  Click(CenterOf(field));
  // The caret goes to 1 and the selection then grows to 4, over "rüß". Typing "ő" in its place
  // leaves "Gőe" with the caret at 2.
  PressKeys("Home Right shift+Right shift+Right shift+Right");
  mLog.Take();
  TypeText("ő");
  EXPECT_EQ(TextOf(field), "Gőe");
  EXPECT_EQ(editSelStartGetter(field, 0), 2);
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved()));

  // From 2 back to the start this selects "Gő", so the deletion leaves "e" and the caret at 0.
  PressKeys("shift+Home");
  mLog.Take();
  PressKeys("BackSpace");
  EXPECT_EQ(TextOf(field), "e");
  EXPECT_EQ(editSelStartGetter(field, 0), 0);
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved()));
}

// A handler of text changes that makes the text upper case and puts the caret at its end finds the
// caret after what was typed, and leaves it where it put it.
TEST_P(TextFieldTest, ATextChangeHandlerFindsTheCaretAfterTheTypedCharacterAndMovesIt) {
  // Each entry is the text and the caret as the handler found them on entry, before it changes
  // either.
  std::vector<std::string> seen;
  const auto raise = [&](RuntimeObject* self) {
    const std::string text = TextOf(self);
    seen.push_back(text + " " + std::to_string(editSelStartGetter(self, 0)));
    std::string upper = text;
    // This works byte by byte, and upper.size() below counts bytes, which agrees with character
    // positions because the test types plain ASCII.
    std::transform(text.begin(), text.end(), upper.begin(), ::toupper);
    // Nothing is left to do once the text is upper case, which also keeps the handler from setting
    // the same text again if it is called for its own change.
    if (upper == text) return;
    // The text is set before the caret, since new text may move the caret and would undo a
    // position set earlier.
    editTextSetter(self, 0, Str(upper));
    editSelStartSetter(self, 0, static_cast<int64_t>(upper.size()));
  };
  const Object window =
      Show({.controls = {{.type = Pick("DesktopTextField", "TextField"),
                          .name = "Field",
                          .bounds = Bounds{20, 60, 200, 28},
                          .handlers = {{Pick("TextChanged", "TextChange"),
                                        HandlerOfShape(Shape::kPlain, raise)}}}}});
  RuntimeObject* field = Member(window, "Field");
  Click(CenterOf(field));
  TypeText("ab");
  PressKeys("Home");
  TypeText("c");
  // There is no entry such as "A 1": the text that the handler sets is not reported back to it.
  // The last entry has the caret at 1 because "c" was typed in front of "AB", and the handler then
  // moves it to 3.
  EXPECT_THAT(seen, ElementsAre("a 1", "Ab 2", "cAB 1"));
  EXPECT_EQ(TextOf(field), "CAB");
  EXPECT_EQ(editSelStartGetter(field, 0), 3);
}

// A selection that only grows or shrinks at the caret's end is a change of the selection as well.
TEST_P(TextFieldTest, ReportsASelectionThatCodeSetsAtTheCaretsEnd) {
  RuntimeObject* field = ShowField({{"Text", "Grüße"}});
  editSelStartSetter(field, 0, 1);
  mLog.Take();
  // The start stays at 1 while the other end goes from 1 to 4, so a check of the start alone would
  // miss this change. The next call takes that end back to 2.
  editSelLengthSetter(field, 0, 3);
  EXPECT_EQ(Take(editSelTextGetter(field, 0)), "rüß");
  EXPECT_THAT(mLog.Take(), ElementsAre(Moved()));
  editSelLengthSetter(field, 0, 1);
  EXPECT_THAT(mLog.Take(), ElementsAre(Moved()));

  // Just "r" is selected by now, so removing it gives "Güße". The start is still 1, but the end
  // that was last reported at 2 is gone, which counts as a move.
  editSelTextSetter(field, 0, Str(""));
  EXPECT_EQ(TextOf(field), "Güße");
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved())) << "the caret that was reported last";
}

// GTK moves the caret of new text before it reports the text.
TEST_P(TextFieldTest, ReportsNewTextBeforeTheCaretThatItMoves) {
  RuntimeObject* field = ShowField({{"Text", "Köln"}});
  // Position 3 lies past the end of the two characters set next, so the caret has to move.
  editSelStartSetter(field, 0, 3);
  mLog.Take();
  editTextSetter(field, 0, Str("ab"));
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved()));
}

TEST_P(TextFieldTest, CopiesAndPastesThroughTheEditMenuAndAnotherProgram) {
  RuntimeObject* field =
      ShowWithEditMenu(Pick("DesktopTextField", "TextField"), {{"Text", "Grüße aus Köln"}});
  Click(CenterOf(field));
  ChooseMenuItem(Window(), {"Edit", "Select All"});
  // The count is in characters: 5 + 1 + 3 + 1 + 4. The umlauts and the ß count once each.
  EXPECT_EQ(editSelLengthGetter(field, 0), 14);
  ChooseMenuItem(Window(), {"Edit", "Copy"});
  EXPECT_EQ(PasteInAnotherProgram(), "Grüße aus Köln");

  // The other program takes the clipboard over here, so it must come after the check of what the
  // field copied.
  const Copier copier("zwei");
  PressKeys("End");
  mLog.Take();
  ChooseMenuItem(Window(), {"Edit", "Paste"});
  // The text comes from another owner of the clipboard and may arrive after the menu command has
  // returned, so the test runs events until it is there.
  RunUntil([&] { return TextOf(field).ends_with("zwei"); });
  EXPECT_EQ(TextOf(field), "Grüße aus Kölnzwei");
  // Four pasted characters are one change of the text and one of the caret, unlike four typed
  // ones.
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved()));

  editSelStartSetter(field, 0, 0);
  editSelLengthSetter(field, 0, 5);
  ChooseMenuItem(Window(), {"Edit", "Cut"});
  EXPECT_EQ(TextOf(field), " aus Kölnzwei");
  EXPECT_EQ(PasteInAnotherProgram(), "Grüße");
}

TEST_P(TextFieldTest, APasswordIsNeitherShownNorCopied) {
  RuntimeObject* field = ShowWithEditMenu(Pick("DesktopTextField", "TextField"),
                                          {{"Text", "secret"}, {"Password", true}});
  EXPECT_FALSE(gtk_entry_get_visibility(EntryOf(field)));
  // Known text goes on the clipboard first. A copy that is refused leaves "before" there, while
  // one that went through would replace it.
  const Copier copier("before");
  Click(CenterOf(field));
  editSelectAll(field);
  // The key and the call are two ways to copy, and both must refuse although the whole text is
  // selected.
  PressKeys("ctrl+c");
  editCopyToClipboard(field);
  EXPECT_EQ(PasteInAnotherProgram(), "before");
  EXPECT_THAT(EditMenuItems(), ElementsAre("(Cut)", "(Copy)", "Paste", "Clear", "Select All"));
}

TEST_P(TextFieldTest, AReadOnlyFieldTakesNoKeysAndOffersOnlyToCopy) {
  RuntimeObject* field = ShowWithEditMenu(Pick("DesktopTextField", "TextField"),
                                          {{"Text", "fixed"}, {"ReadOnly", true}});
  // With text on the clipboard there is something to paste, so Paste is unavailable because the
  // field is read-only and not for want of content.
  const Copier copier("other");
  Click(CenterOf(field));
  mLog.Take();
  TypeText("abc");
  PressKeys("BackSpace Delete");
  EXPECT_EQ(TextOf(field), "fixed");
  EXPECT_THAT(mLog.Take(), IsEmpty());
  // Nothing is selected yet, so Copy is in parentheses as well; it loses them below once the text
  // is selected, while the items that would change the text keep theirs.
  EXPECT_THAT(EditMenuItems(), ElementsAre("(Cut)", "(Copy)", "(Paste)", "(Clear)", "Select All"));
  editSelectAll(field);
  EXPECT_THAT(EditMenuItems(), ElementsAre("(Cut)", "Copy", "(Paste)", "(Clear)", "Select All"));
}

TEST_P(TextFieldTest, ShowsWhatWasSetBeforeItsPaneWithoutAnEvent) {
  RuntimeObject* field = ShowField({{"Text", "Hallo"},
                                    {"LimitText", 8},
                                    {"ReadOnly", true},
                                    {"Alignment", 3},
                                    {"Hint", "Name"},
                                    {"SpellCheck", true}});
  GtkEntry* entry = EntryOf(field);
  EXPECT_STREQ(gtk_entry_get_text(entry), "Hallo");
  EXPECT_EQ(gtk_entry_get_max_length(entry), 8);
  EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(entry)));
  // GTK's alignment runs from 0 for the start to 1 for the end, so 3 stands for the right side of
  // a left-to-right field.
  EXPECT_EQ(gtk_entry_get_alignment(entry), 1.0F);
  EXPECT_STREQ(gtk_entry_get_placeholder_text(entry), "Name");
  EXPECT_TRUE(EditSpellCheckGetter(field, 0));
  EXPECT_THAT(mLog.Take(), IsEmpty());

  // This control is in no window. It remembers its text and spell checking, but a selection needs
  // a pane: the start set to 2 reads back as 0, and the selected text is null and not an empty
  // string.
  const Object closed = New(Pick("DesktopTextField", "TextField"));
  editTextSetter(closed, 0, Str("kept"));
  EditSpellCheckSetter(closed, 0, true);
  editSelStartSetter(closed, 0, 2);
  EXPECT_EQ(TextOf(closed), "kept");
  EXPECT_TRUE(EditSpellCheckGetter(closed, 0));
  EXPECT_EQ(editSelStartGetter(closed, 0), 0);
  EXPECT_EQ(editSelTextGetter(closed, 0), nullptr);
}

TEST_P(TextFieldTest, OnlyTheNewerClassKeepsItsSelectionAcrossNewText) {
  RuntimeObject* field = ShowField();
  editTextSetter(field, 0, Str("hello"));
  EXPECT_EQ(editSelLengthGetter(field, 0), 0) << "an empty field had nothing selected";
  editSelStartSetter(field, 0, 1);
  editSelLengthSetter(field, 0, 2);
  editTextSetter(field, 0, Str("world!"));
  // The newer class keeps the same positions, 1 and 2, in the new text, which selects "or" of
  // "world!". The older one ends with nothing selected at 0.
  EXPECT_EQ(editSelStartGetter(field, 0), IsNewer() ? 1 : 0);
  EXPECT_EQ(editSelLengthGetter(field, 0), IsNewer() ? 2 : 0);

  editSelectAll(field);
  editTextSetter(field, 0, Str("a longer text"));
  // A selection of the whole text stays one of the whole text: it grows from the 6 characters of
  // "world!" to the 13 of the new text, and is not held at 6.
  EXPECT_EQ(editSelLengthGetter(field, 0), IsNewer() ? 13 : 0);
}

// The selection that stays is the one that the user is making: Shift and the arrows go on moving
// its end at the caret.
TEST_P(TextFieldTest, KeepsTheCaretAtItsEndOfTheSelectionAcrossNewText) {
  // The older class drops its selection when its text is set, so it has no end of one to keep.
  if (!IsNewer()) return;
  RuntimeObject* field = ShowField({{"Text", "Grüße"}});
  Click(CenterOf(field));
  // The selection is anchored at 5 and has its caret at 3. After the new text Shift+Left takes the
  // caret on to 2, giving start 2 and length 3. Had the caret changed ends, the same key would
  // have shrunk the selection to one character.
  PressKeys("End shift+Left shift+Left");
  editTextSetter(field, 0, Str("Köln!"));
  PressKeys("shift+Left");
  EXPECT_EQ(editSelStartGetter(field, 0), 2);
  EXPECT_EQ(editSelLengthGetter(field, 0), 3);
  TypeText("ö");
  EXPECT_EQ(TextOf(field), "Köö");

  // Here the anchor is at 3 and the caret at 0. With "Bonn" the anchor follows the end to 4 and
  // the caret stays at 0, so Shift+Right shrinks the selection from the left, to 1 and 3.
  PressKeys("End shift+Home");
  editTextSetter(field, 0, Str("Bonn"));
  EXPECT_EQ(editSelLengthGetter(field, 0), 4) << "the whole text, as before";
  PressKeys("shift+Right");
  EXPECT_EQ(editSelStartGetter(field, 0), 1);
  EXPECT_EQ(editSelLengthGetter(field, 0), 3);
}

// As in a text area, the caret goes after the character that follows the last one with a record.
TEST_P(TextFieldTest, PutsTheCaretAfterWhatTheStyleDataOfNewTextCovers) {
  RuntimeObject* field = ShowField({{"Text", "Grüße"}});
  // The data describes the five characters of "Grüße". The getter hands over a reference, which
  // Own releases at the end of the test.
  const auto data = Own(editTextStyleDataGetter(field, 0));
  // The caret starts away from both expected places, so a caret left where it was would be
  // noticed.
  editSelStartSetter(field, 0, 1);
  editSetTextAndStyle(field, Str("Köln!"), data);
  EXPECT_EQ(TextOf(field), "Köln!");
  // The place after the sixth character does not exist in a text of five, so the caret stops at
  // the end. "Düsseldorf" is long enough, and there it stands at 6.
  EXPECT_EQ(editSelStartGetter(field, 0), 5);
  EXPECT_EQ(editSelLengthGetter(field, 0), 0);
  editSetTextAndStyle(field, Str("Düsseldorf"), data);
  EXPECT_EQ(editSelStartGetter(field, 0), 6);
}

TEST_P(TextFieldTest, AnswersFixedPositionsForItsOneLine) {
  RuntimeObject* field = ShowField({{"Text", "one line"}});
  editSelStartSetter(field, 0, 4);
  EXPECT_EQ(editSelLengthGetter(field, 0), 0);
  EXPECT_EQ(editLineNumAtCharPos(field, 5), 0);
  EXPECT_EQ(editCharPosAtLineNum(field, 3), 1);
  EXPECT_EQ(editCharPosAtXY(field, 30, 5), 1);
  EXPECT_EQ(editInsertionPosAtXY(field, 30, 5), 0);
  EXPECT_EQ(editScrollPositionGetter(field, 0), 0);
  EXPECT_FALSE(editSelBoldGetter(field, 0));
  EXPECT_EQ(EditSelAlignmentGetter(field, 0), 1);
}

TEST_P(TextFieldTest, AppendingToAFullTextDropsItsStartAndKeepsTheSelection) {
  RuntimeObject* field = ShowField({{"Text", "0123456789"}, {"LimitText", 10}});
  // This selects "56". Appending three characters to the full ten drops "012", so the selection
  // has to move from 5 to 2 to stay on the same characters.
  editSelStartSetter(field, 0, 5);
  editSelLengthSetter(field, 0, 2);
  editAppendText(field, Str("abc"));
  EXPECT_EQ(TextOf(field), "3456789abc");
  EXPECT_EQ(Take(editSelTextGetter(field, 0)), "56");

  // Now "456" is selected, at 1 to 4. Four characters are dropped from the start, the whole
  // selection among them, which leaves an empty one at 0.
  editSelStartSetter(field, 0, 1);
  editSelLengthSetter(field, 0, 3);
  editAppendText(field, Str("defg"));
  EXPECT_EQ(TextOf(field), "789abcdefg");
  EXPECT_EQ(editSelStartGetter(field, 0), 0);
  EXPECT_EQ(editSelLengthGetter(field, 0), 0);

  // Only what the field takes of a text makes room: it ends at a NUL.
  editAppendText(field, Str(std::string_view("hi\0jklm", 7)));
  EXPECT_EQ(TextOf(field), "9abcdefghi");
}

// Appending moves the caret to the end and then adds the text: the text's change is told with
// nothing pending from the selection's, and what the last handler raised is left to the caller.
TEST_P(TextFieldTest, AppendsWithNothingPendingFromTheHandlerOfTheCaretThatItMoved) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<std::string> heard;
  // The handler notes whether an exception is pending as it starts, and then raises one whose
  // message is its own event's name, so that each exception can be traced to its handler.
  const auto noting = [&heard](const char* event) -> Handler {
    return {event, [&heard, event](RuntimeObject*) {
              heard.push_back(std::string(event) + (RuntimeGetCurrentException() ? " late" : ""));
              RaiseIOException(event);
            }};
  };
  const char* changed = Pick("TextChanged", "TextChange");
  const char* moved = Pick("SelectionChanged", "SelChange");
  for (const char* type :
       {Pick("DesktopTextField", "TextField"), Pick("DesktopTextArea", "TextArea")}) {
    SCOPED_TRACE(type);
    const Object window = Show({.controls = {{.type = type,
                                              .name = "Field",
                                              .bounds = Bounds{20, 60, 200, 28},
                                              .properties = {{"Text", "xy"}},
                                              .handlers = {noting(changed), noting(moved)}}}});
    RuntimeObject* control = Member(window, "Field");
    editSelStartSetter(control, 0, 0);
    // Setting the caret may already have raised through the handler, so that exception and the
    // notes so far are discarded before the append.
    Own(RuntimeTakeCurrentException());
    heard.clear();
    offered.clear();
    editAppendText(control, Str("ab"));
    EXPECT_EQ(TextOf(control), "xyab");
    EXPECT_THAT(heard, Not(Contains(testing::EndsWith(" late"))));
    ASSERT_GE(heard.size(), 2U);
    EXPECT_EQ(heard[0], moved);
    EXPECT_EQ(heard[1], changed);
    // Each call raised once. Every exception but the last was offered before the next handler ran,
    // and the last is still pending, as checked below, so one fewer was offered than heard.
    EXPECT_EQ(offered.size() + 1, heard.size());
    const Object pending = Own(RuntimeTakeCurrentException());
    ASSERT_NE(pending.Get(), nullptr);
    EXPECT_EQ(Take(RuntimeExceptionMessageGetter(pending)), heard.back());
    RuntimeCloseWindow(window);
  }
}

TEST_P(TextFieldTest, TakesDamagedTextWithReplacementCharacters) {
  RuntimeObject* field = ShowField();
  // The lone byte E9 announces a longer UTF-8 sequence that does not follow, so it becomes one
  // replacement character and the text still has four.
  editTextSetter(field, 0, Str("caf\xE9", kNoEncoding));
  EXPECT_EQ(TextOf(field), "caf\uFFFD");
  // Positions out of range are brought to the nearest end: this one goes to 4, and INT64_MIN
  // further down goes to 0.
  editSelStartSetter(field, 0, INT64_MAX);
  editSelTextSetter(field, 0, Str("\xFF!", kNoEncoding));
  EXPECT_EQ(TextOf(field), "caf\uFFFD\uFFFD!");
  EXPECT_EQ(editSelStartGetter(field, 0), 6);
  // The caret is at the end, so nothing can be selected. The start plus this length would not fit
  // in 64 bits, so the length has to be limited before the two are added.
  editSelLengthSetter(field, 0, INT64_MAX);
  EXPECT_EQ(editSelLengthGetter(field, 0), 0);
  editSelStartSetter(field, 0, INT64_MIN);
  editSelLengthSetter(field, 0, INT64_MAX);
  EXPECT_EQ(editSelLengthGetter(field, 0), 6);
}

TEST_P(TextFieldTest, ShowsItsBackgroundAndGivesTheThemesBackForWhite) {
  RuntimeObject* field = ShowField();
  // The point lies well inside the field, clear of its border, and the field is empty, so the
  // pixel there shows the background.
  const Spot inside = At(field, 150, 14);
  const uint32_t theme = PixelAt(inside);
  if (IsNewer()) {
    DesktopTextControl_BackgroundColorSetter(field, NewColorGroup(0xCC3300));
  } else {
    editBackColorSetter(field, 0, 0xCC3300);
  }
  // A new colour shows on the screen only after a redraw, so the test waits for the pixel.
  RunUntil([&] { return PixelAt(inside) == 0xCC3300; });
  // The reset goes through both setters in either flavour: white for the one that takes a number,
  // and null for the one that takes a colour object.
  editBackColorSetter(field, 0, 0xFFFFFF);
  DesktopTextControl_BackgroundColorSetter(field, nullptr);
  RunUntil([&] { return PixelAt(inside) == theme; });
}

// A colour object whose conversion raises leaves the field's colour as it was, and is not asked
// for its mode with the exception pending. One whose conversion sets another colour object leaves
// the field showing that one.
TEST_P(TextFieldTest, TakesNoColourFromAnObjectWhoseConversionRaisesOrReplacesIt) {
  std::vector<std::string> heard;
  DefineWaywardColor(heard, 0x00CC00);
  RuntimeObject* field = ShowField();
  const Spot inside = At(field, 150, 14);
  DesktopTextControl_BackgroundColorSetter(field, NewColorGroup(0xCC3300));
  RunUntil([&] { return PixelAt(inside) == 0xCC3300; });
  DesktopTextControl_BackgroundColorSetter(field, New("Wayward"));
  EXPECT_RAISED("IOException", "Wayward");
  DesktopTextControl_TextColorSetter(field, New("Wayward"));
  EXPECT_RAISED("IOException", "Wayward");
  EXPECT_THAT(heard, ElementsAre("converted", "converted"));
  // There is no change to wait for, so pending drawing is let finish first; a colour wrongly taken
  // from the object would then show.
  Settle();
  EXPECT_EQ(PixelAt(inside), 0xCC3300);

  // The conversion sets 0x3366CC on the field while the outer setter is still at work, and then
  // returns its own 0x00CC00. The outer call must see that its object has been replaced and not
  // put the returned colour over the newer one.
  const RuntimeClass* overruling = Define(
      {.name = "Overruling",
       .dataSize = sizeof(uint32_t),
       .methods = {{"Operator_Convert", "%c%", [field](RuntimeObject* self) {
                      DesktopTextControl_BackgroundColorSetter(field, NewColorGroup(0x3366CC));
                      return Data<uint32_t>(self, ClassNamed("Overruling"));
                    }}}});
  const Object once = New("Overruling");
  Data<uint32_t>(once, overruling) = 0x00CC00;
  DesktopTextControl_BackgroundColorSetter(field, once);
  RunUntil([&] { return PixelAt(inside) == 0x3366CC; });
  SaveScreenshot("field_colour_that_its_conversion_set");
}

// The background colour is no part of the selection, which would vanish in it.
TEST_P(TextFieldTest, ShowsItsSelectionOverItsBackground) {
  RuntimeObject* field = ShowField({{"Text", "WWWWWWWWWWWW"}});
  // Counts the pixels in the selection's exact colour. The mask leaves the 24 bits of red, green
  // and blue, as the pixels are compared without a top byte.
  const auto selectionPixels = [field] {
    const uint32_t selection = getHilightColor() & 0xFFFFFF;
    const PixelGrid pixels = ScreenPixels(AreaOf(field));
    return std::count(pixels.colors.begin(), pixels.colors.end(), selection);
  };
  Click(CenterOf(field));
  editSelStartSetter(field, 0, 0);
  editSelLengthSetter(field, 0, 12);
  RunUntil([&] { return selectionPixels() > 1000; });
  const auto shown = selectionPixels();

  editBackColorSetter(field, 0, 0xCC3300);
  // This point is past the end of the text, so it shows the background and not the selection. Once
  // it has changed, the field has been redrawn and the second count is of the new state.
  const Spot beside = At(field, 190, 14);
  RunUntil([&] { return PixelAt(beside) == 0xCC3300; });
  EXPECT_GE(selectionPixels(), shown);
}

// Selected text keeps the theme's colour, as the text colour could vanish in the selection.
TEST_P(TextFieldTest, ShowsSelectedTextInTheThemesColour) {
  RuntimeObject* field = ShowField({{"Text", "WWWWWWWWWWWW"}});
  // Passes each pixel's red, green and blue to the predicate: 0xCC3300 arrives as 0xCC, 0x33 and
  // 0x00.
  const auto pixelsWhere = [field](auto&& counts) {
    const PixelGrid pixels = ScreenPixels(AreaOf(field));
    return std::count_if(pixels.colors.begin(), pixels.colors.end(), [&](uint32_t color) {
      return counts(color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF);
    });
  };
  const uint32_t selection = getHilightColor() & 0xFFFFFF;
  Click(CenterOf(field));
  editSelStartSetter(field, 0, 0);
  editSelLengthSetter(field, 0, 12);
  RunUntil([&] {
    return pixelsWhere([&](uint32_t r, uint32_t g, uint32_t b) {
             return (r << 16 | g << 8 | b) == selection;
           }) > 1000;
  });

  editTextColorSetter(field, 0, 0xFF0000);
  // Green keeps the background out of the count below, as its red part is 0 and the count asks for
  // more than 180.
  editBackColorSetter(field, 0, 0x00CC00);
  const Spot beside = At(field, 190, 14);
  RunUntil([&] { return PixelAt(beside) == 0x00CC00; });
  SaveScreenshot("field_selection_over_text_colour");
  // The limits are loose so that the blended edges of red letters would count as well as pure red,
  // which is 255 with a sum of 0 for the rest.
  EXPECT_EQ(pixelsWhere([](uint32_t r, uint32_t g, uint32_t b) { return r > 180 && g + b < 120; }),
            0);
}

TEST_P(TextFieldTest, AStyledPasswordOfOneLineStaysHidden) {
  RuntimeObject* field =
      ShowControl(Pick("DesktopTextArea", "EditField"),
                  {{"Styled", true}, {"MultiLine", false}, {"Password", true}, {"Text", "secret"}});
  // A styled control of one line otherwise has a text view, which cannot hide what is typed. The
  // password makes it an entry, and the test stops here if it did not, since EntryOf relies on it.
  ASSERT_TRUE(GTK_IS_ENTRY(Target(field).Widget()));
  EXPECT_FALSE(gtk_entry_get_visibility(EntryOf(field)));
  EXPECT_EQ(StyledTextObjectGetter(field, 0), nullptr);
}

// It listens to one source at a time, and keeps it until another replaces it or it closes.
TEST_P(TextFieldTest, TellsItsValueSourcesWhenItListens) {
  std::vector<std::string> calls;
  std::vector<RuntimeObject*> sources;
  const auto note = [&](const char* what) {
    return [&, what](RuntimeObject* source, RuntimeObject* receiver) {
      // Sources are told apart by their place in the list, so each is added before it is bound;
      // one not found would get the list's size as its number.
      const auto number = std::find(sources.begin(), sources.end(), source) - sources.begin();
      calls.push_back(std::string(what) + " " + std::to_string(number) + " " +
                      Bytes(Own(ControlNameGetter(receiver, 0))));
    };
  };
  RuntimeClass* sourceClass =
      Define({.name = "Source", .interfaces = {{"DataNotifier", {note("add"), note("remove")}}}});
  RuntimeObject* field = ShowField();
  for (int round = 0; round < 2; ++round) {
    // The reference held here ends with the round, so afterwards the list has bare pointers that
    // are compared but not followed.
    const Object source = Own(RuntimeNewObject(sourceClass));
    sources.push_back(source);
    editBindValue(field, source);
  }
  EXPECT_THAT(calls, ElementsAre("add 0 Field", "remove 0 Field", "add 1 Field"));
  RuntimeCloseWindow(Window());
  // The last source is told as the field closes, which may be after the call to close the window
  // has returned.
  RunUntil([&] { return calls.size() == 4; });
  EXPECT_EQ(calls.back(), "remove 1 Field");
}

// The new value source hears that the field listens with nothing pending from the old one, which
// raised as it heard that the field no longer does.
TEST_P(TextFieldTest, TellsItsNewValueSourceWithNothingPendingFromTheOldOne) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<std::string> calls;
  RuntimeClass* sourceClass =
      Define({.name = "Source",
              .interfaces = {{"DataNotifier",
                              {[&](RuntimeObject*, RuntimeObject*) {
                                 calls.push_back(RuntimeGetCurrentException() ? "add late" : "add");
                               },
                               [&](RuntimeObject*, RuntimeObject*) {
                                 calls.emplace_back("remove");
                                 RaiseIOException("removed");
                               }}}}});
  RuntimeObject* field = ShowField();
  editBindValue(field, Own(RuntimeNewObject(sourceClass)));
  editBindValue(field, Own(RuntimeNewObject(sourceClass)));
  EXPECT_THAT(calls, ElementsAre("add", "remove", "add"));
  EXPECT_THAT(offered, ElementsAre("removed"));
  // No other source is told after this removal, so its exception is not offered as unhandled but
  // left to the caller.
  editBindValue(field, nullptr);
  EXPECT_RAISED("IOException", "removed");
}

TEST_P(TextFieldTest, AKeyDownHandlerSeesWholeCharactersAndCanTakeThem) {
  std::vector<std::string> keys;
  const auto noteKey = [&](RuntimeObject*, stringStorage* key) {
    keys.push_back(Bytes(key));
    return Bytes(key) == "q";
  };
  RuntimeObject* field = ShowField({{"Text", "ab"}}, {{"KeyDown", noteKey}});
  Click(CenterOf(field));
  PressKeys("End");
  // The End key reached the handler too, so its entry is dropped.
  keys.clear();
  TypeText("qő");
  PressKeys("F5 Left ctrl+a BackSpace");
  // F5 has no character and gives an empty string, Left gives 1C, and Ctrl+A gives the plain
  // letter. The "q" that the handler took is not typed, while the other keys still act: "abő" is
  // selected and deleted.
  EXPECT_THAT(keys, ElementsAre("q", "ő", "", "\x1C", "a", "\x08"));
  EXPECT_EQ(TextOf(field), "");
}

// A key whose KeyDown raised goes no further: neither a field nor an area types it, and nothing
// hears of a change with the exception pending.
TEST_P(TextFieldTest, TypesNoKeyWhoseKeyDownRaised) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  const Handler raising = {"KeyDown", [](RuntimeObject*, stringStorage*) {
                             RaiseOutOfBoundsException();
                             return false;
                           }};
  for (const char* type :
       {Pick("DesktopTextField", "TextField"), Pick("DesktopTextArea", "TextArea")}) {
    SCOPED_TRACE(type);
    RuntimeObject* control = ShowControl(type, {{"Text", "ab"}}, {raising});
    Click(CenterOf(control));
    PressKeys("End");
    mLog.Take();
    // The End key has raised as well, so the count starts after it.
    const size_t earlier = raised.size();
    PressKeys("q Tab Return BackSpace");
    EXPECT_EQ(TextOf(control), "ab");
    EXPECT_THAT(mLog.Take(), IsEmpty());
    // Four keys give four exceptions, so Tab did not move the focus away either: Return and
    // BackSpace still reached this control.
    EXPECT_EQ(raised.size(), earlier + 4);
    RuntimeCloseWindow(Window());
  }
}

// A click that gives a field the focus, and then typing, tell of the focus or the text, the menus
// and the selection in turn, each with nothing pending from the one before, which is offered first.
TEST_P(TextFieldTest, ReportsTheSelectionWithNothingPendingFromTheFocusOrTheText) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<std::string> heard;
  // The selection's handler comes last and does not raise, so whatever was offered came from the
  // handlers before it.
  const auto noting = [&heard](const char* event, bool raises) -> Handler {
    return {event, [&heard, event, raises](RuntimeObject*) {
              heard.push_back(std::string(event) + (RuntimeGetCurrentException() ? " late" : ""));
              if (raises) RaiseIOException(event);
            }};
  };
  const char* focus = Pick("FocusReceived", "GotFocus");
  const char* changed = Pick("TextChanged", "TextChange");
  const char* menus = Pick("MenuBarSelected", "EnableMenuItems");
  const char* moved = Pick("SelectionChanged", "SelChange");
  for (const char* type :
       {Pick("DesktopTextField", "TextField"), Pick("DesktopTextArea", "TextArea")}) {
    SCOPED_TRACE(type);
    const Object window =
        Show({.controls = {ButtonDesign("OK", {20, 10, 80, 30}),
                           {.type = type,
                            .name = "Field",
                            .bounds = Bounds{20, 60, 200, 28},
                            .properties = {{"Text", "ab"}},
                            .handlers = {noting(focus, true), noting(changed, true),
                                         noting(menus, true), noting(moved, false)}}}});
    RuntimeObject* control = Member(window, "Field");
    // The caret is put between the two letters so that the click, which lands past the text, has
    // to move it.
    editSelStartSetter(control, 0, 1);
    heard.clear();
    offered.clear();
    Click(CenterOf(control));
    EXPECT_THAT(heard, ElementsAre(focus, menus, moved));
    EXPECT_THAT(offered, ElementsAre(focus, menus));
    // Going to the start makes the typed "q" come first, and the notes of this move are cleared
    // before the typing.
    PressKeys("Home");
    heard.clear();
    offered.clear();
    TypeText("q");
    EXPECT_EQ(TextOf(control), "qab");
    EXPECT_THAT(heard, ElementsAre(changed, menus, moved));
    EXPECT_THAT(offered, ElementsAre(changed, menus));
    offered.clear();
    RuntimeCloseWindow(window);
  }
}

// The canvas around a field that has the focus is not asked about the menus once the field's own
// handler has raised.
TEST_P(TextFieldTest, EnablesNoMenusAroundAFieldWhoseHandlerRaises) {
  const char* menus = Pick("MenuBarSelected", "EnableMenuItems");
  const auto noting = [&](bool raises) -> Handler {
    // The log entry starts with the control's name, so one from the canvas could not be mistaken
    // for the field's.
    return {menus, [this, raises](RuntimeObject* self) {
              mLog.Note(self, RuntimeGetCurrentException() ? "Menus late" : "Menus");
              if (raises) RaiseOutOfBoundsException();
            }};
  };
  const Object window =
      Show({.controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                          .name = "Canvas",
                          .bounds = Bounds{10, 10, 260, 120},
                          .handlers = {noting(false)},
                          .controls = {{.type = Pick("DesktopTextField", "TextField"),
                                        .name = "Field",
                                        .bounds = Bounds{20, 20, 200, 28},
                                        .handlers = {noting(true)}}}}}});
  RuntimeSetFocus(Member(window, "Field"));
  // Giving the field the focus may already have run the handlers, so their notes and exception are
  // cleared before the call that is tested.
  mLog.Take();
  Own(RuntimeTakeCurrentException());
  enableMenuItems(nullptr);
  EXPECT_THAT(mLog.Take(), ElementsAre("Field.Menus"));
  // The field's exception is still pending for the caller of enableMenuItems.
  EXPECT_NE(Own(RuntimeTakeCurrentException()).Get(), nullptr);
}

// The field's input method does not go on with a dead key whose character a handler took.
TEST_P(TextFieldTest, LeavesNoAccentBehindForAComposedKeyThatIsTaken) {
  const auto takeAccented = [](RuntimeObject*, stringStorage* key) { return Bytes(key) == "é"; };
  RuntimeObject* field = ShowField({{"Text", "xy"}}, {{"KeyDown", takeAccented}});
  Click(CenterOf(field));
  // The dead key and "e" compose "é", which the handler takes, so the text is still "xy" and Left
  // goes from 2 to 1. The "b" must then arrive plain and give "xby", with the caret at 2.
  PressKeys("End dead_acute e Left");
  TypeText("b");
  EXPECT_EQ(TextOf(field), "xby");
  EXPECT_EQ(editSelStartGetter(field, 0), 2);
}

}  // namespace
}  // namespace test
