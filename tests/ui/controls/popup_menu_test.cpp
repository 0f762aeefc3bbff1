/*
 * Checks pop-up menus and combo boxes, often side by side, for their rows, selection, tags, text,
 * events and opened list. ShowPopup and ShowCombo pass their settings through ListDesign to
 * ShowList, which opens a window with a button and a list of Red, Green and Blue. NoteSelection
 * logs a reported selection and then runs mOnSelection, which a test sets to act or raise inside
 * the event. Rows and OpenList look at the GTK widget behind the control, so they need a list in
 * an open window.
 */
#include "vell/popup_menu.h"

#include <gtk/gtk.h>

#include "standin/arrays.h"
#include "tests/support/application.h"
#include "tests/support/flavours.h"
#include "tests/support/handlers.h"
#include "tests/support/menus.h"
#include "tests/support/widgets.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

class PopupMenuTest : public FlavouredTest {
 protected:
  // Notes "List.Selected" with the row, and then does what mOnSelection says.
  Handler NoteSelection() {
    const auto note = [this](RuntimeObject* self) {
      mLog.Note(self, "Selected", RuntimeComboBoxSelectionGetter(self));
      if (mOnSelection) mOnSelection(self);
    };
    // The newer event also passes an object, so the note, which takes just the control, is wrapped
    // to fit that shape.
    if (IsNewer()) return {"SelectionChanged", HandlerOfShape(Shape::kObject, note)};
    return {"Change", note};
  }

  ControlDesign ListDesign(const char* type, Settings properties, std::vector<Handler> handlers) {
    // Both defaults go in front, so what a test passes comes later and prevails: its own
    // InitialValue replaces these rows, and its own handler for the same event replaces the note.
    properties.insert(properties.begin(), {"InitialValue", "Red\nGreen\nBlue"});
    handlers.insert(handlers.begin(), NoteSelection());
    return {.type = type,
            .name = "List",
            .bounds = {{20, 60, 160, 26}},
            .properties = std::move(properties),
            .handlers = std::move(handlers)};
  }

  // A button comes first, and has the focus.
  RuntimeObject* ShowList(const ControlDesign& list) {
    // Returns the control alone. A test that needs the window, to close it for instance, asks the
    // control for it.
    return Member(Show({.controls = {ButtonDesign("OK", {20, 10, 80, 30}), list}}), "List");
  }

  RuntimeObject* ShowPopup(Settings properties = {}, std::vector<Handler> handlers = {}) {
    return ShowList(ListDesign(Pick("DesktopPopupMenu", "PopupMenu"), std::move(properties),
                               std::move(handlers)));
  }

  RuntimeObject* ShowCombo(Settings properties = {}, std::vector<Handler> handlers = {}) {
    // A pop-up menu opens on its first row. The combo box is made to open with none, so that
    // picking or typing Red is a change there. ListDesign puts InitialValue ahead of this, so the
    // rows exist before the index is set.
    properties.insert(properties.begin(), {"SelectedIndex", -1});
    return ShowList(ListDesign(Pick("DesktopComboBox", "ComboBox"), std::move(properties),
                               std::move(handlers)));
  }

  // Called after the note is written, so what it logs or triggers follows in the log.
  std::function<void(RuntimeObject*)> mOnSelection;
};
TEST_IN_BOTH_FLAVOURS(PopupMenuTest);

std::string TextOf(RuntimeObject* list) { return Take(RuntimeComboBoxTextGetter(list, 0)); }

// The rows as the application reads them, which must be those of the widget.
std::vector<std::string> Rows(RuntimeObject* list) {
  // Reads each row twice, through the runtime and from the GTK model, and fails on any difference.
  // The growing vector's size is the row index in both, and the loop ends at the first index that
  // the model lacks.
  GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(Target(list).Widget()));
  EXPECT_EQ(gtk_tree_model_iter_n_children(model, nullptr), RuntimeComboBoxCountGetter(list));
  std::vector<std::string> rows;
  for (GtkTreeIter row; gtk_tree_model_iter_nth_child(model, &row, nullptr, rows.size());) {
    gchar* shown = nullptr;
    gtk_tree_model_get(model, &row, 0, &shown, -1);
    rows.push_back(Take(RuntimeComboBoxGetRow(list, rows.size())));
    EXPECT_EQ(rows.back(), shown);
    // gtk_tree_model_get hands out a copy of the string, which has to be freed.
    g_free(shown);
  }
  return rows;
}

// Clicks the arrow, and gives the items of the list that opens.
std::vector<GtkWidget*> OpenList(RuntimeObject* list) {
  // 150, 13 is near the right end of the 160 by 26 list, where the arrow is. An open menu holds
  // the GTK grab, so the grab tells when the list is up and also gives its items.
  Click(At(list, 150, 13));
  RunUntil([] {
    return GTK_IS_MENU(gtk_grab_get_current()) && gtk_widget_get_mapped(gtk_grab_get_current());
  });
  Settle();
  return ChildrenOf(gtk_grab_get_current());
}

TEST_P(PopupMenuTest, OpensWithTheRowsAndSelectionThatItWasGiven) {
  // Belongs to no window. Added rows collect in its initial value, joined by "\r", while inserting
  // and removing are passed over, even for row 9, without raising.
  const Object closed = New(Pick("DesktopPopupMenu", "PopupMenu"));
  RuntimeComboBoxAddRow(closed, Str("One"));
  RuntimeComboBoxAddRow(closed, Str("Two"));
  RuntimeComboBoxInsertRow(closed, 0, Str("Ignored"));
  RuntimeComboBoxRemoveRow(closed, 9);
  EXPECT_EQ(Take(PopupMenuInitialValueGetter(closed, 0)), "One\rTwo");
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(closed), -1);

  // "\r\n" is one break, the "\n" after it makes an empty row, and the "\r" at the end adds none.
  // In a pop-up menu "&" marks a key and "&&" shows one "&"; the combo box below keeps its "&" as
  // it is.
  RuntimeObject* popup = ShowPopup({{"InitialValue", "&Salt && pepper\r\n\nOil\r"}});
  EXPECT_THAT(Rows(popup), ElementsAre("Salt & pepper", "", "Oil"));
  EXPECT_EQ(TextOf(popup), "Salt & pepper");
  EXPECT_EQ(PopupMenuInitialValueGetter(popup, 0), nullptr);
  EXPECT_EQ(RuntimeComboBoxLastAddedRowIndexGetter(popup), -1);

  RuntimeObject* combo = ShowCombo({{"InitialValue", "&Salt\nOil"}, {"SelectedIndex", 1}});
  EXPECT_THAT(Rows(combo), ElementsAre("&Salt", "Oil"));
  EXPECT_EQ(TextOf(combo), "Oil");
  // The rows of its initial value count as added in a combo box, which gives 1 here, but not in a
  // pop-up menu, which gives -1.
  EXPECT_EQ(RuntimeComboBoxLastAddedRowIndexGetter(combo), 1);
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(PopupMenuTest, ReportsTheRowThatTheUserPicks) {
  for (const bool isCombo : {false, true}) {
    RuntimeObject* list = isCombo ? ShowCombo() : ShowPopup();
    RuntimeComboBoxAddSeparator(list);
    RuntimeComboBoxAddRows(list,
                           StringArray({"Teal", "-", "A colour with a very long name indeed"}));
    const std::vector<GtkWidget*> items = OpenList(list);
    SaveScreenshot(isCombo ? "open_combo_box" : "open_popup_menu");
    // Three first rows, a separator, Teal, the "-" that becomes a separator too, and the long
    // name. Separators count as rows, which is why Teal is reported as 4.
    ASSERT_EQ(items.size(), 7);
    EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(items[3]) && GTK_IS_SEPARATOR_MENU_ITEM(items[5]));

    Click(CenterOf(items[4]));
    EXPECT_THAT(mLog.Take(), ElementsAre("List.Selected 4"));
    EXPECT_EQ(TextOf(list), "Teal");
  }
}

TEST_P(PopupMenuTest, ChangesItsRowsWithoutAnEventOrLosingItsSelection) {
  RuntimeObject* popup = ShowPopup({{"SelectedIndex", 1}});
  RuntimeComboBoxInsertRow(popup, 0, Str("Black"));
  // The selection keeps its index, not its row: 1 was Green, and with Black in front it is Red. A
  // combo box keeps the row instead, as its own test below shows.
  EXPECT_EQ(TextOf(popup), "Red");
  RuntimeComboBoxSetRow(Str("Ros\xE9", 0x201), popup, 1);
  EXPECT_EQ(TextOf(popup), "Rosé");
  // An index outside the rows, on either side, appends. It does not raise, unlike the uses in the
  // next test.
  for (const int64_t outside : {10, -2}) {
    RuntimeComboBoxInsertRow(popup, outside, Str("Last"));
    EXPECT_EQ(RuntimeComboBoxLastAddedRowIndexGetter(popup), RuntimeComboBoxCountGetter(popup) - 1);
  }
  // Six rows by now: Black, Rosé, Green, Blue and Last twice. Index 2 is Green.
  RuntimeComboBoxRemoveRow(popup, 2);
  EXPECT_THAT(Rows(popup), ElementsAre("Black", "Rosé", "Blue", "Last", "Last"));

  RuntimeComboBoxEmpty(popup);
  EXPECT_THAT(Rows(popup), IsEmpty());
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(popup), -1);
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(PopupMenuTest, RaisesForRowsThatItLacks) {
  RuntimeObject* popup = ShowPopup();
  const std::function<void(int64_t)> uses[] = {
      [&](int64_t row) { RuntimeComboBoxRemoveRow(popup, row); },
      [&](int64_t row) { RuntimeComboBoxGetRow(popup, row); },
      [&](int64_t row) { RuntimeComboBoxSetRow(nullptr, popup, row); },
      [&](int64_t row) { getPopupRowTag(popup, row); },
      [&](int64_t row) { setPopupRowTag(popup, row, nullptr); }};
  for (const auto& use : uses) {
    // The last value would become 0, a row that exists, if it were cut down to 32 bits on the way.
    for (const int64_t row : {int64_t{-1}, int64_t{3}, int64_t{1} << 32}) {
      use(row);
      EXPECT_RAISED("OutOfBoundsException");
    }
  }
  RuntimeComboBoxAddRows(popup, nullptr);
  EXPECT_RAISED("NilObjectException");
}

TEST_P(PopupMenuTest, ReportsEverySelectionFromCodeButNotItsHandlers) {
  RuntimeObject* popup = ShowPopup();
  // 0 is selected already and is reported again. 5 does not exist: the selection stays at 0, and
  // that is reported.
  Set(popup, {{"SelectedIndex", 0}, {"SelectedIndex", 5}});
  // The selection made inside the event takes effect, hence Blue, but brings no event of its own.
  // The log would otherwise have a 2, and the handler would call itself again.
  mOnSelection = [](RuntimeObject* self) { Set(self, {{"SelectedIndex", 2}}); };
  Set(popup, {{"SelectedIndex", 1}});
  EXPECT_THAT(mLog.Take(), ElementsAre("List.Selected 0", "List.Selected 0", "List.Selected 1"));
  EXPECT_EQ(TextOf(popup), "Blue");

  mOnSelection = nullptr;
  // Clears the selection. Only the classic class reports that.
  Set(popup, {{"SelectedIndex", -7}});
  EXPECT_EQ(mLog.Take().size(), IsNewer() ? 0 : 1);
  EXPECT_FALSE(popupDataAvailable(popup));
}

TEST_P(PopupMenuTest, KeepsTagsWithTheirRowsAndHandsThemToTheNewerEvent) {
  std::vector<Handler> handlers;
  // Logs the item's text, its tag and its row, such as "Navy Int32 2 2" for Navy with the tag 2 in
  // row 2.
  const auto noteItem = [&](RuntimeObject* self, RuntimeObject* item) {
    mLog.Note(self,
              Take(RuntimeMenuItemTextGetter(item, 0)) + ' ' +
                  Describe(Own(RuntimeMenuItemTagGetter(item, 0))),
              RuntimeMenuItemIndexGetter(item, 0));
  };
  // Takes the place of the note that ListDesign adds for the same event, so the newer log has one
  // entry and not two.
  if (IsNewer()) handlers.push_back({"SelectionChanged", noteItem});
  RuntimeObject* popup = ShowPopup({}, handlers);
  // Green gets 1 and Blue 2. Removing Red moves them to rows 0 and 1, and inserting Grey puts Blue
  // at 2. Renaming Blue to Navy leaves its tag alone, and Grey has none.
  RuntimeComboBoxSetRowTag(Box(1), popup, 1);
  setPopupRowTag(popup, 2, Box(2));
  RuntimeComboBoxRemoveRow(popup, 0);
  RuntimeComboBoxInsertRow(popup, 1, Str("Grey"));
  RuntimeComboBoxSetRow(Str("Navy"), popup, 2);
  EXPECT_EQ(Describe(Own(getPopupRowTag(popup, 0))), "Int32 1");
  EXPECT_EQ(RuntimeComboBoxGetRowTag(popup, 1), nullptr);

  Set(popup, {{"SelectedIndex", 2}});
  EXPECT_THAT(mLog.Take(), ElementsAre(Pick("List.Navy Int32 2 2", "List.Selected 2")));
}

TEST_P(PopupMenuTest, OffersTheSelectedTagThroughAProviderThatMayOutliveIt) {
  RuntimeObject* popup = ShowPopup();
  setPopupRowTag(popup, 1, Box(42));
  EXPECT_EQ(popupGetBoundPart(popup, Str("Other")), nullptr);
  // The part is found under an all-lowercase name, and an unknown name gives null.
  const Object provider = Own(popupGetBoundPart(popup, Str("rowtagprovider")));
  popupRowTagAddDNR(provider, NewDataReceiver([&](RuntimeObject* self) {
                      mLog.Note(self, Take(popupRowTagGetString(provider)));
                    }));
  Set(popup, {{"SelectedIndex", 1}});
  // The control's own event comes before the receiver is told, and the receiver can already read
  // the new tag.
  EXPECT_THAT(mLog.Take(), ElementsAre("List.Selected 1", "Receiver.42"));
  EXPECT_TRUE(popupRowTagDataAvailable(provider));

  // The provider is still held here after its control has closed. It then has no data and gives
  // null rather than reaching for the control.
  ControlClose(popup);
  EXPECT_FALSE(popupRowTagDataAvailable(provider));
  EXPECT_EQ(popupRowTagGetString(provider), nullptr);
}

// The data receivers hear of a row that the user picks with nothing pending from the event.
TEST_P(PopupMenuTest, TellsItsReceiversWithNothingPendingFromItsEvent) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  RuntimeObject* popup = ShowPopup();
  popupAddDNR(popup, NewDataReceiver([&](RuntimeObject* self) {
                mLog.Note(self, RuntimeGetCurrentException() ? "Changed late" : "Changed");
              }));
  mOnSelection = [](RuntimeObject*) { RaiseIOException("Selected"); };
  // A real click rather than the setter, since what is raised in an event from the user has no
  // calling code to go back to and is offered instead.
  Click(CenterOf(OpenList(popup)[2]));
  EXPECT_THAT(mLog.Take(), ElementsAre("List.Selected 2", "Receiver.Changed"));
  EXPECT_THAT(offered, ElementsAre("Selected"));
}

// What the report of a selection from code raises goes back to that code when nothing else is to
// hear of the change. A classic combo box reports the row's text first, and what that raises is
// offered before the selection is reported.
TEST_P(PopupMenuTest, LeavesWhatItsReportRaisesToTheCodeThatSelected) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // Given to the combo box only. The selection sets off this event in the classic class but not in
  // the newer one.
  const Handler text = {"TextChanged", [](RuntimeObject*) { RaiseIOException("Text"); }};
  for (const bool isCombo : {false, true}) {
    SCOPED_TRACE(isCombo ? "combo box" : "pop-up");
    RuntimeObject* list = isCombo ? ShowCombo({}, {text}) : ShowPopup();
    mOnSelection = [this](RuntimeObject* self) {
      // Adds an entry to the log only if something is still pending, and so makes the comparison
      // below fail in that case.
      if (RuntimeGetCurrentException()) mLog.Note(self, "Selected late");
      RaiseIOException("Selected");
    };
    RuntimeComboBoxSelectionSetter(list, 0, 1);
    EXPECT_RAISED("IOException", "Selected");
    EXPECT_THAT(mLog.Take(), ElementsAre("List.Selected 1"));
  }
  // Collected over both rounds. The pop-up menu adds nothing, so the one entry comes from the
  // classic combo box.
  EXPECT_EQ(offered, IsNewer() ? std::vector<std::string>{} : std::vector<std::string>{"Text"});
}

TEST_P(PopupMenuTest, ReportsTheFocusAndLeavesAnAcceptedPressToTheApplication) {
  const std::vector<Handler> handlers = {
      {Pick("FocusReceived", "GotFocus"), mLog.Of("Focused").code},
      mLog.Answering<int64_t, int64_t>(true, "MouseDown"),
      mLog.Of<int64_t, int64_t>("MouseUp")};
  for (const bool isCombo : {false, true}) {
    RuntimeObject* list = isCombo ? ShowCombo({}, handlers) : ShowPopup({}, handlers);
    // The accepted press neither opens the list nor moves the focus: the button still has it, and
    // Tab then brings it to the list, which is why Focused comes last.
    Click(At(list, 30, 9));
    PressKeys("Tab");
    EXPECT_THAT(mLog.Take(),
                ElementsAre("List.MouseDown 30 9", "List.MouseUp 30 9", "List.Focused"));
  }
}

TEST_P(PopupMenuTest, OpensNoListForAPressWhoseHandlerGreysOrHidesIt) {
  // Answers false, so the press is not accepted and would open the list if the control were not
  // greyed by then.
  const auto grey = [](RuntimeObject* self, int64_t, int64_t) {
    Set(self, {{"Enabled", false}});
    return false;
  };
  // Hides the control at a later point than grey does, when the press gives it the focus.
  const auto hide = [](RuntimeObject* self) { Set(self, {{"Visible", false}}); };
  const std::vector<Handler> strikes = {{"MouseDown", grey},
                                        {Pick("FocusReceived", "GotFocus"), hide}};
  for (const bool isCombo : {false, true}) {
    for (const Handler& strike : strikes) {
      SCOPED_TRACE(testing::Message() << (isCombo ? "combo box, " : "pop-up, ") << strike.event);
      RuntimeObject* list = isCombo ? ShowCombo({}, {strike}) : ShowPopup({}, {strike});
      Click(At(list, 150, 13));
      Settle();
      GtkWidget* grab = gtk_grab_get_current();
      const bool isOpen = GTK_IS_MENU(grab) && gtk_widget_get_mapped(grab);
      EXPECT_FALSE(isOpen);
      // After a failure, the open menu would keep the grab and spoil the rounds that follow.
      if (isOpen) PressKeys("Escape");
      RuntimeCloseWindow(Own(controlWindowGetter(list, 0)));
      Settle();
    }
  }
}

TEST_P(PopupMenuTest, ClosesItsListWhenItIsGreyedWhileTheListIsOpen) {
  for (const bool isCombo : {false, true}) {
    SCOPED_TRACE(isCombo ? "combo box" : "pop-up");
    // The combo box needs the index to start on Red as the pop-up menu does, for the check of the
    // text at the end.
    RuntimeObject* list = isCombo ? ShowCombo({{"SelectedIndex", 0}}) : ShowPopup();
    const Spot blue = CenterOf(OpenList(list)[2]);
    // As a timer of the application might.
    Set(list, {{"Enabled", false}});
    Settle();
    SaveScreenshot(isCombo ? "greyed_open_combo_box" : "greyed_open_popup_menu");
    GtkWidget* grab = gtk_grab_get_current();
    EXPECT_FALSE(GTK_IS_MENU(grab) && gtk_widget_get_mapped(grab));

    // Blue's place is taken while the list is open. A click there afterwards must pick nothing.
    Click(blue);
    EXPECT_THAT(mLog.Take(), IsEmpty());
    EXPECT_EQ(TextOf(list), "Red");
    RuntimeCloseWindow(Own(controlWindowGetter(list, 0)));
    Settle();
  }
}

TEST_P(PopupMenuTest, KeepsItsWindowActiveAndItsFocusWhileItsListIsOpen) {
  const std::vector<Handler> focus = {{Pick("FocusReceived", "GotFocus"), mLog.Of("Focused").code},
                                      {Pick("FocusLost", "LostFocus"), mLog.Of("Unfocused").code}};
  for (const char* type :
       {Pick("DesktopPopupMenu", "PopupMenu"), Pick("DesktopComboBox", "ComboBox")}) {
    const Object window =
        Show({.name = "Main",
              .handlers = {{Pick("Activated", "Activate"), mLog.Of("Activated").code},
                           {Pick("Deactivated", "Deactivate"), mLog.Of("Deactivated").code}},
              .controls = {ListDesign(type, {}, focus)}});
    RuntimeObject* list = Member(window, "List");
    RuntimeSetFocus(list);
    // Drops the events of opening and focusing, so the log shows whether the open list causes any
    // more.
    mLog.Take();
    const std::vector<GtkWidget*> items = OpenList(list);
    Click(CenterOf(items[2]));
    // Neither Unfocused nor Deactivated may come with the open list, although the menu takes the
    // grab.
    EXPECT_THAT(mLog.Take(), ElementsAre("List.Selected 2")) << type;
    EXPECT_TRUE(IsActive(window));

    // Another window does take both away, which shows that the handlers would have been heard
    // above.
    ActivateWindow(Show({}));
    EXPECT_THAT(mLog.Take(), ElementsAre("List.Unfocused", "Main.Deactivated")) << type;
  }
}

TEST_P(PopupMenuTest, GivesTheWheelToTheApplicationBeforeItMovesTheSelection) {
  for (const bool isCombo : {false, true}) {
    for (const bool takes : {true, false}) {
      SCOPED_TRACE(testing::Message() << (isCombo ? "combo box" : "pop-up") << ", taken " << takes);
      const std::vector<Handler> handlers = {
          mLog.Answering<int64_t, int64_t, int64_t, int64_t>(takes, "MouseWheel")};
      RuntimeObject* list = isCombo ? ShowCombo({{"SelectedIndex", 1}}, handlers)
                                    : ShowPopup({{"SelectedIndex", 1}}, handlers);
      mLog.Take();
      // Both parts of the list have to pass the wheel on: its text at 30 and its arrow at 150.
      for (const int x : {30, 150}) Click(At(list, x, 9), Button::kWheelDown);
      if (takes) {
        EXPECT_THAT(mLog.Take(),
                    ElementsAre("List.MouseWheel 30 9 0 3", "List.MouseWheel 150 9 0 3"));
        EXPECT_EQ(RuntimeComboBoxSelectionGetter(list), 1);
      } else {
        // Down to the last row, and no further.
        EXPECT_THAT(mLog.Take(), ElementsAre("List.MouseWheel 30 9 0 3", "List.Selected 2",
                                             "List.MouseWheel 150 9 0 3"));
        EXPECT_EQ(RuntimeComboBoxSelectionGetter(list), 2);
      }
      // The next window opens where this one is.
      RuntimeCloseWindow(Own(controlWindowGetter(list, 0)));
      Settle();
    }
  }
}

TEST_P(PopupMenuTest, AComboBoxSelectsTheRowWhoseTextIsTyped) {
  // Refuses the one key "x", which must then neither change the text nor be reported.
  const auto refuseX = [](RuntimeObject*, stringStorage* key) { return Bytes(key) == "x"; };
  RuntimeObject* combo = ShowCombo({}, {mLog.Of("TextChanged"), {"KeyDown", refuseX}});
  Click(At(combo, 30, 13));
  // R and E each change the text. The x is refused. D makes it "RED", which matches the row Red
  // whatever the case, and the selection is reported before the text.
  TypeText("RExD");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.TextChanged", "List.TextChanged", "List.Selected 0",
                                       "List.TextChanged"));

  TypeText("s");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.TextChanged"));
  // Changing or emptying the rows must not touch what the user typed, nor report anything.
  RuntimeComboBoxInsertRow(combo, 0, Str("Black"));
  RuntimeComboBoxSetRow(Str("Pink"), combo, 1);
  RuntimeComboBoxRemoveRow(combo, 2);
  RuntimeComboBoxEmpty(combo);
  EXPECT_EQ(TextOf(combo), "REDs");
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

// The text that selects a row is reported with nothing pending from the report of the selection.
TEST_P(PopupMenuTest, AComboBoxReportsItsTextWithNothingPendingFromItsSelection) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const Handler text = {"TextChanged", [&](RuntimeObject* self) {
                          mLog.Note(self, RuntimeGetCurrentException() ? "Text late" : "Text");
                        }};
  RuntimeObject* combo = ShowCombo({}, {text});
  Click(At(combo, 30, 13));
  // Raised at the last letter, when "Red" matches row 0. The text report that follows has to start
  // without it.
  mOnSelection = [](RuntimeObject*) { RaiseIOException("Selected"); };
  TypeText("Red");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.Text", "List.Text", "List.Selected 0", "List.Text"));
  EXPECT_THAT(offered, ElementsAre("Selected"));
}

TEST_P(PopupMenuTest, AComboBoxReportsTextFromASelectionOnlyInTheClassicClass) {
  RuntimeObject* combo = ShowCombo({}, {mLog.Of("TextChanged")});
  Set(combo, {{"Text", "Mauve"}});
  EXPECT_THAT(mLog.Take(), ElementsAre("List.TextChanged"));
  Set(combo, {{"SelectedIndex", 2}});
  // Only the first event is compared: the classic class starts with the text, the newer one with
  // the selection.
  EXPECT_EQ(mLog.Take().front(), Pick("List.Selected 2", "List.TextChanged"));
  Set(combo, {{"SelectedIndex", -1}});
  EXPECT_EQ(TextOf(combo), "");
}

TEST_P(PopupMenuTest, AComboBoxKeepsItsTextWhenARowIsInsertedBeforeIt) {
  RuntimeObject* combo = ShowCombo({}, {mLog.Of("TextChanged")});
  Click(At(combo, 30, 13));
  TypeText("Green");
  mLog.Take();
  RuntimeComboBoxInsertRow(combo, 0, Str("Black"));
  EXPECT_EQ(TextOf(combo), "Green");
  // Typing Green selected row 1. With Black in front the selection follows its row to 2, so the
  // text stays true.
  EXPECT_EQ(RuntimeComboBoxSelectionGetter(combo), 2);

  const std::vector<GtkWidget*> items = OpenList(combo);
  ASSERT_EQ(items.size(), 4);
  // Item 1 is Red after the insertion. Picking it reports the text first, in both flavours.
  Click(CenterOf(items[1]));
  EXPECT_EQ(TextOf(combo), "Red");
  EXPECT_THAT(mLog.Take(), ElementsAre("List.TextChanged", "List.Selected 1"));
  SaveScreenshot("combo_box_after_insert");
}

TEST_P(PopupMenuTest, AComboBoxSelectsItsTextForTheTabKeyAndCompletesIt) {
  RuntimeObject* combo = ShowCombo({{"AutoComplete", true}, {"Hint", "Colour"}});
  // The length is cut to what follows the start. Écru has four characters, so from 1 there are 3;
  // É counts as one although it takes two bytes in UTF-8.
  Set(combo, {{"Text", "Écru"}, {"SelStart", 1}, {"SelLength", 99}});
  EXPECT_EQ(RuntimeComboBoxSelStartGetter(combo, 0), 1);
  EXPECT_EQ(RuntimeComboBoxSelLengthGetter(combo, 0), 3);

  // Tab selects the whole text on its way in, so G replaces Écru and is then completed to Green.
  // Had the text not been selected, G would have been added to it.
  PressKeys("Tab G");
  RunUntil([&] { return TextOf(combo) == "Green"; });
  PressKeys("Escape");
  Set(combo, {{"AutoComplete", false}});
  // With completion off, the B stays as typed although Blue would match.
  PressKeys("ctrl+a B");
  EXPECT_EQ(TextOf(combo), "B");
}

TEST_P(PopupMenuTest, AComboBoxServesTheEditMenu) {
  RuntimeObject* combo = ShowCombo();
  const Object window = Own(controlWindowGetter(combo, 0));
  MenuDesign edit = {.text = "Edit"};
  for (const std::string command : {"Cut", "Copy", "Paste", "Clear", "SelectAll"}) {
    // Designed greyed and with AutoEnable off, so an item that is enabled later owes it to the
    // focused text field.
    edit.items.push_back({.name = "Edit" + command,
                          .text = command,
                          .properties = {{"AutoEnable", false}, {"Enabled", false}}});
  }
  WindowMenuBarSetter(window, 0, NewMenuBar({edit}, GetParam()));
  Settle();
  Click(At(combo, 30, 13));
  TypeText("ab");
  // Nothing is selected yet, so Cut, Copy and Clear stay greyed, shown by the brackets; there is
  // text to select, so SelectAll does not.
  enableMenuItems(nullptr);
  EXPECT_THAT(ReadMenu(SubmenuAt(MenuBarOf(window), {"Edit"})),
              ElementsAre("(Cut)", "(Copy)", "(Paste)", "(Clear)", "SelectAll"));

  // Cut empties the field and fills the clipboard, and two pastes make "ab" into "abab". The
  // result is waited for, not read at once.
  for (const char* command : {"SelectAll", "Cut", "Paste", "Paste"})
    ChooseMenuItem(window, {"Edit", command});
  EXPECT_TRUE(RunUntil([&] { return TextOf(combo) == "abab"; }));
}

TEST_P(PopupMenuTest, TakesExactlyItsBoundsAndAWholeTextSize) {
  RuntimeObject* popup = ShowPopup({{"Width", 50}, {"Height", 20}, {"TextSize", 12.7}});
  // The fraction is dropped, not rounded: 12.7 gives 12. Sizes beyond 32767 stop there, as 40000.5
  // does.
  EXPECT_EQ(RuntimeComboBoxTextSizeGetter(popup, 0), 12);
  RuntimeComboBoxTextSizeSetter(popup, 0, 40000.5F);
  EXPECT_EQ(RuntimeComboBoxTextSizeGetter(popup, 0), 32767);
  RuntimeComboBoxTextSizeSetter(popup, 0, 12.7F);
  EXPECT_EQ(AreaOf(popup).width, 50);
  EXPECT_EQ(AreaOf(popup).height, 20);

  // Both kinds have to shrink below what their text and arrow would ask for; at 8 and at 0 alike,
  // the width may not exceed 8.
  for (RuntimeObject* list : {popup, ShowCombo()}) {
    for (const int size : {8, 0}) {
      Set(list, {{"Width", size}, {"Height", size}});
      Settle();
      EXPECT_LE(AreaOf(list).width, 8);
    }
  }
}

}  // namespace
}  // namespace test
