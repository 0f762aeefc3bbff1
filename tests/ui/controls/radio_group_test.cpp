/*
 * Opens a window with a radio group, changes its selection by click, arrow key and code, and
 * checks the logged items, the selected index, the focus and the places of the item widgets. The
 * fixture builds the window and logs each reported selection under the item's caption, such as
 * Drinks.Water. Several tests run code in the middle of a selection, through a button that loses
 * the focus to the chosen item, to fix the order of focus event, exception and report. The rest
 * cover adding, removing and laying out items, and what is left once the window or group has
 * closed.
 */
#include "vell/radio_group.h"

#include <gtk/gtk.h>

#include "standin/pictures.h"
#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/event_log.h"
#include "vell/container.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/radio_button.h"
#include "vell/window.h"

namespace test {
namespace {

Object Item(RuntimeObject* group, int64_t index) {
  return Own(DesktopRadioGroup_ItemAt(group, index));
}

class RadioGroupTest : public ApplicationTest {
 protected:
  RuntimeObject* ShowGroup(Settings properties = {}) {
    // The captions go in front of the caller's properties, so that a SelectedIndex given by a test
    // comes after the items it refers to.
    properties.insert(properties.begin(), {"InitialValue", "Tea\nHot chocolate\nWater"});
    const auto noteSelection = [this](RuntimeObject* self, RuntimeObject* item) {
      mLog.Note(self, Take(radioTitleGetter(item, 0)));
    };
    const Object window =
        OpenWindow({.bounds = {100, 100, 400, 200},
                    .controls = {{.type = "DesktopRadioGroup",
                                  .name = "Drinks",
                                  .bounds = {{20, 10, 360, 120}},
                                  .properties = std::move(properties),
                                  .handlers = {{"SelectionChanged", noteSelection}}}}});
    WaitUntilActive(window);
    return Member(window, "Drinks");
  }

  // A group of Tea and Water that notes its selections, beside a button that has the focus and
  // runs `focusLost` as it loses it. The program then chooses Water.
  RuntimeObject* ChooseWaterFromAButtonThat(const Code& focusLost) {
    // The word late in place of a caption shows that an exception was still pending when the
    // selection was reported.
    const auto noteSelection = [this](RuntimeObject* self, RuntimeObject* item) {
      mLog.Note(self, RuntimeGetCurrentException() ? "late" : Take(radioTitleGetter(item, 0)));
    };
    const Object window =
        OpenWindow({.controls = {{.type = "DesktopRadioGroup",
                                  .name = "Drinks",
                                  .bounds = {{20, 10, 200, 60}},
                                  .properties = {{"InitialValue", "Tea\nWater"}},
                                  .handlers = {{"SelectionChanged", noteSelection}}},
                                 {.type = "DesktopButton",
                                  .name = "Leave",
                                  .bounds = {{20, 100, 80, 30}},
                                  .handlers = {{"FocusLost", focusLost}}}}});
    WaitUntilActive(window);
    // Leave must have the focus before the choice, or it would have none to lose and `focusLost`
    // would not run.
    RuntimeSetFocus(Member(window, "Leave"));
    RuntimeObject* group = Member(window, "Drinks");
    // The item itself is set here, not the group's index: this path moves the focus to the item,
    // while setting SelectedIndex leaves the focus where it is.
    radioValueSetter(Item(group, 1), 0, true);
    return group;
  }

  EventLog mLog;
};

std::vector<std::string> Captions(RuntimeObject* group) {
  std::vector<std::string> captions;
  for (int64_t index = 0; index < DesktopRadioGroup_Count(group); ++index) {
    captions.push_back(Take(radioTitleGetter(Item(group, index), 0)));
  }
  return captions;
}

Object NewRadio(const Settings& settings) {
  Object radio = New("DesktopRadioButton");
  Set(radio, settings);
  return radio;
}

// Where the item's widget is, in the window.
Area PlaceOf(RuntimeObject* group, int64_t index) {
  // Pending layout has to finish before the areas are read, or they could still be those from
  // before the last change.
  Settle();
  const Area window = AreaOf(Own(controlWindowGetter(group, 0)));
  const Area item = AreaOf(Item(group, index));
  return {item.left - window.left, item.top - window.top, item.width, item.height};
}

TEST_F(RadioGroupTest, ReportsEverySelectionButTheFirstAndFocusesOnlyAClickedItem) {
  RuntimeObject* group = ShowGroup({{"SelectedIndex", 1}});
  EXPECT_EQ(Own(DesktopRadioGroup_SelectedItem(group)), Item(group, 1));

  Click(CenterOf(Item(group, 2)));
  // Of these four only 0 is a valid new index. With three items, 3 is just past the end, and the
  // two large numbers would become 2 and -1 if they were cut to 32 bits. All three are ignored
  // without an event, so the index stays 0.
  DesktopRadioGroup_SelectedIndexSetter(group, 0);
  DesktopRadioGroup_SelectedIndexSetter(group, 3);
  DesktopRadioGroup_SelectedIndexSetter(group, (int64_t{1} << 32) + 2);
  DesktopRadioGroup_SelectedIndexSetter(group, (int64_t{1} << 32) - 1);
  EXPECT_THAT(mLog.Take(), ElementsAre("Drinks.Water", "Drinks.Tea"));
  EXPECT_EQ(DesktopRadioGroup_SelectedIndexGetter(group), 0);
  // The focus is still on the clicked Water, although code has since selected Tea.
  EXPECT_TRUE(gtk_widget_is_focus(Target(Item(group, 2)).Widget()));

  const Object first = Item(group, 0);
  // An index of -1 clears the selection and logs nothing. Removing the first row afterwards must
  // not turn that item on again or report anything.
  DesktopRadioGroup_SelectedIndexSetter(group, -1);
  EXPECT_EQ(DesktopRadioGroup_SelectedIndexGetter(group), -1);
  EXPECT_EQ(DesktopRadioGroup_SelectedItem(group), nullptr);
  DesktopRadioGroup_RemoveRowAt(group, 0);
  EXPECT_FALSE(radioValueGetter(first, 0));
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_F(RadioGroupTest, MovesItsSelectionWithTheArrows) {
  RuntimeObject* group = ShowGroup({{"SelectedIndex", 1}});
  Click(CenterOf(Item(group, 2)));
  // From Water the keys go to Hot chocolate and Tea, and the third wraps from the first item to
  // the last.
  PressKeys("Up Up Up");
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Drinks.Water", "Drinks.Hot chocolate", "Drinks.Tea", "Drinks.Water"));
  EXPECT_EQ(DesktopRadioGroup_SelectedIndexGetter(group), 2);
  EXPECT_TRUE(gtk_widget_is_focus(Target(Item(group, 2)).Widget()));
}

// An item added among the others is met by the arrows where it is shown.
TEST_F(RadioGroupTest, MovesItsSelectionWithTheArrowsInTheOrderShown) {
  RuntimeObject* group = ShowGroup();
  // Juice goes in behind Tea and Milk then goes to the front, which gives Milk, Tea, Juice, Hot
  // chocolate, Water. Five times Down from Milk passes all the others and wraps back to Milk, and
  // Up wraps to Water at index 4.
  DesktopRadioGroup_AddAt(group, 1, NewRadio({{"Caption", "Juice"}}));
  DesktopRadioGroup_AddAt(group, 0, NewRadio({{"Caption", "Milk"}}));
  Settle();
  SaveScreenshot("radio_group_insertions");
  Click(CenterOf(Item(group, 0)));
  PressKeys("Down Down Down Down Down Up");
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Drinks.Milk", "Drinks.Tea", "Drinks.Juice", "Drinks.Hot chocolate",
                          "Drinks.Water", "Drinks.Milk", "Drinks.Water"));
  EXPECT_TRUE(gtk_widget_is_focus(Target(Item(group, 4)).Widget()));
}

TEST_F(RadioGroupTest, LaysItsItemsOutInAColumnOrARow) {
  RuntimeObject* group = ShowGroup();
  // Items in a column are 20 high and 22 apart and take the group's full width: the third starts
  // at 10 + 2 * 22 = 54. Once the first row is removed, the same item moves up to 10 + 22 = 32.
  EXPECT_EQ(PlaceOf(group, 2), (Area{20, 54, 360, 20}));
  Set(group, {{"Left", 30}, {"Width", 340}});
  DesktopRadioGroup_RemoveRowAt(group, 0);
  EXPECT_EQ(PlaceOf(group, 1), (Area{30, 32, 340, 20}));

  DesktopRadioGroup_InitialValueSetter(group, StringArray({"Tea", "Cocoa", "Sparkling water"}));
  DesktopRadioGroup_HorizontalSetter(group, true);
  Set(group, {{"TextSize", 12.0}});
  const Object picture = NewPicture(1, 1);
  // A caption needs its text width, cut to whole pixels, and 32 more for the rest of the item.
  const auto widthFor = [&](const char* caption) {
    return static_cast<int>(RuntimeGraphicsStringWidth(PictureGraphics(picture), Str(caption))) +
           32;
  };
  const int column = widthFor("Cocoa");
  // Tea gets the width that Cocoa needs, so the third item starts two such columns along. The last
  // item has the width of its own caption, and in a row each is as high as the group.
  EXPECT_EQ(PlaceOf(group, 0), (Area{30, 10, column, 120}));
  EXPECT_EQ(PlaceOf(group, 2), (Area{30 + 2 * column, 10, widthFor("Sparkling water"), 120}));

  // A change of font has to lay the items out again, as wider text needs a wider column.
  Set(group, {{"Bold", true}});
  EXPECT_GT(PlaceOf(group, 0).width, column);
}

TEST_F(RadioGroupTest, TakesRadioButtonsAtRunTime) {
  RuntimeObject* group = ShowGroup({{"SelectedIndex", 0}});
  const Object juice = NewRadio({{"Caption", "Juice"}, {"Value", true}});
  // Juice is already on when it is added, so it takes the selection and the focus from Tea, but no
  // event is logged. An index far past the end, such as 99, adds the item at the end.
  DesktopRadioGroup_AddAt(group, 1, juice);
  DesktopRadioGroup_Add(group, NewRadio({{"Caption", "Milk"}}));
  DesktopRadioGroup_AddAt(group, 99, NewRadio({{"Caption", "Soda"}}));
  EXPECT_THAT(Captions(group),
              ElementsAre("Tea", "Juice", "Hot chocolate", "Water", "Milk", "Soda"));
  EXPECT_EQ(DesktopRadioGroup_SelectedIndexGetter(group), 1);
  EXPECT_TRUE(gtk_widget_is_focus(Target(juice).Widget()));
  EXPECT_THAT(mLog.Take(), IsEmpty());

  DesktopRadioGroup_Add(group, juice);
  EXPECT_RAISED("InvalidArgumentException",
                "The DesktopRadioButton has already been added to the layout.");
  // This button already belongs to another container, so the group must refuse it just as it
  // refuses one of its own items.
  const Object part = NewWindow(DefineWindow(
      {.base = "DesktopContainer", .controls = {{.type = "DesktopRadioButton", .name = "Own"}}}));
  DesktopRadioGroup_Add(group, Member(part, "Own"));
  EXPECT_RAISED("InvalidArgumentException");
  EmbedWithin(part, Own(controlWindowGetter(group, 0)), 0, 150, -1, -1);
  DesktopRadioGroup_Add(group, nullptr);
  EXPECT_RAISED("NilObjectException");
  // There are six items by now, 0 to 5, so these are the nearest indexes outside on either side.
  for (const int64_t outside : {-1, 6}) {
    EXPECT_EQ(Item(group, outside), nullptr);
    DesktopRadioGroup_RemoveRowAt(group, outside);
    EXPECT_RAISED("OutOfBoundsException");
  }

  // An empty list takes out all the items, including those added at run time. Juice is then free
  // and can be added again without the exception seen above.
  DesktopRadioGroup_InitialValueSetter(group, StringArray({}));
  DesktopRadioGroup_Add(group, juice);
  EXPECT_THAT(Captions(group), ElementsAre("Juice"));
}

TEST_F(RadioGroupTest, TakesASelectedButtonWhoseFocusClosesTheWindow) {
  const auto closeWindow = [](RuntimeObject* button) {
    RuntimeCloseWindow(Own(controlWindowGetter(button, 0)));
  };
  const Object window = OpenWindow({.controls = {{.type = "DesktopRadioGroup",
                                                  .name = "Drinks",
                                                  .bounds = {{20, 10, 200, 60}},
                                                  .properties = {{"InitialValue", "Tea\nWater"}}},
                                                 {.type = "DesktopButton",
                                                  .name = "Leave",
                                                  .bounds = {{20, 100, 80, 30}},
                                                  .handlers = {{"FocusLost", closeWindow}}}}});
  WaitUntilActive(window);
  RuntimeSetFocus(Member(window, "Leave"));
  // The group is held here because its window closes while the item is being added, and it is
  // still asked for an item afterwards.
  const Object group = Share(Member(window, "Drinks"));
  // Juice takes the focus as it is added, so Leave's handler closes the window before this call
  // returns. The group must come through that and have no item to give.
  DesktopRadioGroup_Add(group, NewRadio({{"Caption", "Juice"}, {"Value", true}}));
  EXPECT_EQ(getWindowCount(), 0);
  EXPECT_EQ(DesktopRadioGroup_ItemAt(group, 0), nullptr);
}

// The button that loses the focus to the chosen item picks another one.
TEST_F(RadioGroupTest, ReportsOnlyTheItemThatEndsUpSelected) {
  // This handler selects Tea while the choice of Water is still under way. Water is overtaken
  // before it is reported, so the log holds one entry and not two.
  RuntimeObject* group = ChooseWaterFromAButtonThat([](RuntimeObject* button) {
    DesktopRadioGroup_SelectedIndexSetter(Member(Own(controlWindowGetter(button, 0)), "Drinks"), 0);
  });
  EXPECT_EQ(DesktopRadioGroup_SelectedIndexGetter(group), 0);
  EXPECT_THAT(mLog.Take(), ElementsAre("Drinks.Tea"));
}

// What the control that loses the focus to the chosen item raises is offered first: the choice is
// then reported with nothing pending.
TEST_F(RadioGroupTest, ReportsItsSelectionOnceWhatTheButtonThatLosesTheFocusRaisedIsOffered) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // The exception raised by Leave is neither logged as late with the selection nor left pending
  // for the caller, and it does not undo the choice of Water.
  RuntimeObject* group =
      ChooseWaterFromAButtonThat([](RuntimeObject*) { RaiseIOException("from Leave"); });
  EXPECT_THAT(offered, ElementsAre("from Leave"));
  EXPECT_THAT(mLog.Take(), ElementsAre("Drinks.Water"));
  EXPECT_EQ(RuntimeGetCurrentException(), nullptr);
  EXPECT_EQ(DesktopRadioGroup_SelectedIndexGetter(group), 1);
}

TEST_F(RadioGroupTest, HidesAndDisablesItsItemsAlsoThoseAddedMeanwhile) {
  RuntimeObject* group = ShowGroup({{"Visible", false}, {"Enabled", false}});
  DesktopRadioGroup_Add(group, NewRadio({}));
  for (const bool isOn : {false, true}) {
    if (isOn) Set(group, {{"Visible", true}, {"Enabled", true}});
    // Index 0 is an item from the start and 3 is the one added while the group was hidden and
    // disabled. GTK's visible flag belongs to the widget itself, so hiding a parent would not be
    // enough to pass.
    for (const int64_t index : {0, 3}) {
      EXPECT_EQ(gtk_widget_get_visible(Target(Item(group, index)).Widget()), isOn);
      EXPECT_EQ(gtk_widget_get_sensitive(Target(Item(group, index)).Widget()), isOn);
    }
  }
}

TEST_F(RadioGroupTest, LeavesItsItemsUsableWhenItCloses) {
  const Object group = Share(ShowGroup({{"SelectedIndex", 1}}));
  const Object item = Item(group, 1);
  // The item leaves its parent before the group closes, and its properties are then set with no
  // widget behind it. Each of these settings could reach for the closed group, for its selection,
  // font or layout.
  ControlParentSetter(item, 0, nullptr);
  ControlClose(group);
  Set(item, {{"Caption", "Cold"}, {"Value", false}, {"Bold", true}, {"Left", 5}});
  EXPECT_EQ(controlMacControlHandleGetter(item, 0), nullptr);

  DesktopRadioGroup_RemoveRowAt(group, 0);
  // The closed group still counts its rows, three less the removed one, though it no longer hands
  // out an item.
  EXPECT_EQ(DesktopRadioGroup_Count(group), 2);
  EXPECT_EQ(Item(group, 0), nullptr);
}

}  // namespace
}  // namespace test
