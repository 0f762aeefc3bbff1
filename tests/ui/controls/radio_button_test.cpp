/*
 * Shows windows of radio buttons in both flavours, drives them by code, mouse and keys, and
 * compares the event log and the buttons that are on with what is expected. Buttons exclude one
 * another when they share a parent and a page, and the tests move them between such sets to prove
 * it. The change event is logged as Changed in either flavour, so one list of expectations serves
 * both.
 */
#include "vell/radio_button.h"

#include <gtk/gtk.h>

#include "tests/support/flavours.h"
#include "tests/support/handlers.h"
#include "vell/check_box.h"
#include "vell/control.h"
#include "vell/data_binding.h"
#include "vell/exception.h"
#include "vell/radio_group.h"
#include "vell/window.h"

namespace test {
namespace {

class RadioButtonTest : public FlavouredTest {
 protected:
  // The event's name depends on the flavour, while its code is taken from a handler that logs the
  // word Changed.
  Handler NoteChange() const { return {Pick("ValueChanged", "Action"), mLog.Of("Changed").code}; }

  // Rows are 26 apart and buttons 24 high, so neighbours do not overlap: row 2 runs from y 62 to
  // 86.
  ControlDesign RadioAt(int row, const char* name, Settings properties = {}) const {
    properties.emplace_back("Caption", name);
    return {.type = Pick("DesktopRadioButton", "RadioButton"),
            .name = name,
            .bounds = {{20, 10 + 26 * row, 100, 24}},
            .properties = std::move(properties),
            .handlers = {NoteChange()}};
  }
};
TEST_IN_BOTH_FLAVOURS(RadioButtonTest);

// The one-letter names of the buttons that are on.
std::string Selected(RuntimeObject* window) {
  std::string names;
  // This list fixes the order of the letters, whatever the order of choice. A name that finds no
  // control is passed over, so windows with fewer buttons can use this too.
  for (const char* name : {"A", "B", "C", "D"}) {
    if (Member(window, name) && radioValueGetter(Member(window, name), 0)) names += name;
  }
  return names;
}

TEST_P(RadioButtonTest, ReportsOnlyTheButtonThatGoesOn) {
  // Two buttons can start out on, since the values of a design do not exclude one another and log
  // nothing. The click on C turns both off but logs only C, the second click changes nothing, and
  // setting A to false leaves the set empty without an event.
  const Object window = Show({.controls = {RadioAt(0, "A", {{"Value", true}}),
                                           RadioAt(1, "B", {{"Value", true}}), RadioAt(2, "C")}});
  EXPECT_EQ(Selected(window), "AB");

  Click(CenterOf(Member(window, "C")));
  Click(CenterOf(Member(window, "C")));
  EXPECT_EQ(Selected(window), "C");
  radioValueSetter(Member(window, "A"), 0, true);
  EXPECT_EQ(Selected(window), "A");
  radioValueSetter(Member(window, "A"), 0, false);
  EXPECT_EQ(Selected(window), "");
  EXPECT_THAT(mLog.Take(), ElementsAre("C.Changed", "A.Changed"));
}

TEST_P(RadioButtonTest, TellsNoReceiverOnceItsHandlerHasRaised) {
  ControlDesign design = RadioAt(0, "A");
  design.handlers = {
      {Pick("ValueChanged", "Action"), [](RuntimeObject*) { RaiseOutOfBoundsException(); }}};
  const Object window = Show({.controls = {design}});
  RuntimeObject* radio = Member(window, "A");
  actionBinderBind(nullptr, Own(radioGetBoundPart(radio, Str("getCheckedAction"))),
                   NewActionReceiver([this](RuntimeObject* self) { mLog.Note(self, "On"); }));
  // The handler's exception comes back to this call and keeps the receiver from being told, but
  // the button stays on.
  radioValueSetter(radio, 0, true);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_THAT(mLog.Take(), IsEmpty());
  EXPECT_TRUE(radioValueGetter(radio, 0));
}

TEST_P(RadioButtonTest, IsExclusiveWithThoseOfItsPresentParentAndPage) {
  const Object window =
      Show({.controls = {RadioAt(0, "A"), RadioAt(1, "B", {{"TabPanelIndex", 2}}), RadioAt(2, "C"),
                         ButtonDesign("Holder", {0, 86, 200, 40}, {}, {RadioAt(3, "D")})}});
  const auto select = [&](const char* name) {
    radioValueSetter(Member(window, name), 0, true);
    return Selected(window);
  };
  // A, B and D can be on together, because B is on another page and D is inside Holder.
  select("A");
  select("B");
  EXPECT_EQ(select("D"), "ABD");

  // C joins B's page, so choosing it turns B off. D then leaves Holder and shares a set with A, so
  // choosing A leaves D off.
  Set(Member(window, "C"), {{"TabPanelIndex", 2}});
  EXPECT_EQ(select("C"), "ACD");
  ControlParentSetter(Member(window, "D"), 0, nullptr);
  EXPECT_EQ(select("A"), "AC");
}

TEST_P(RadioButtonTest, TakesItsHiddenPartnerWithItWhenItCloses) {
  const Object window = Show({.controls = {RadioAt(0, "A")}});
  GtkWidget* shown = Target(Member(window, "A")).Widget();
  gpointer partner = nullptr;
  // The group of a single shown button has a second member, and whichever is not the shown widget
  // is the partner.
  for (GSList* member = gtk_radio_button_get_group(GTK_RADIO_BUTTON(shown)); member;
       member = member->next) {
    if (member->data != shown) partner = member->data;
  }
  ASSERT_NE(partner, nullptr);
  // GObject sets the pointer to null when the partner goes, which is what the last check reads.
  // The partner must not be null here, hence the assertion before it.
  g_object_add_weak_pointer(G_OBJECT(partner), &partner);
  RuntimeCloseWindow(window);
  EXPECT_EQ(partner, nullptr);
}

TEST_P(RadioButtonTest, TakesTheTabKeyOnlyWhileSelected) {
  const Object window =
      Show({.controls = {ButtonDesign("First", {150, 10, 80, 30}), RadioAt(0, "A"),
                         RadioAt(1, "B", {{"Value", true}}), RadioAt(2, "C")}});
  // Tab passes over A and C, which are off, and goes from B round to First again.
  for (const char* next : {"B", "First"}) {
    PressKeys("Tab");
    EXPECT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, next));
  }
}

// The Tab key stops only at the selected button, so the arrows choose among the others.
TEST_P(RadioButtonTest, IsChosenWithTheArrowsAmongTheUsableButtonsOfItsSet) {
  const Object window =
      Show({.controls = {ButtonDesign("First", {150, 10, 80, 30}), RadioAt(0, "A"),
                         RadioAt(1, "B", {{"Value", true}}), RadioAt(2, "C", {{"Enabled", false}}),
                         RadioAt(3, "D"), RadioAt(4, "Apart", {{"TabPanelIndex", 2}})}});
  PressKeys("Tab");
  std::vector<std::string> chosen;
  // From B, Down skips the disabled C and reaches D, Right wraps to A because Apart is on another
  // page, Up wraps back to D, and Left skips C again to reach B.
  for (const char* key : {"Down", "Right", "Up", "Left"}) {
    PressKeys(key);
    // One button of the set is on, so the string is a single letter, which is also the name of the
    // control that should have the focus.
    chosen.push_back(Selected(window));
    EXPECT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, chosen.back())) << key;
  }
  EXPECT_THAT(chosen, ElementsAre("D", "A", "D", "B"));
  EXPECT_THAT(mLog.Take(), ElementsAre("D.Changed", "A.Changed", "D.Changed", "B.Changed"));
  EXPECT_FALSE(radioValueGetter(Member(window, "Apart"), 0));
}

TEST_P(RadioButtonTest, TellsTheReceiversOfItsCheckedActionAfterItsEvent) {
  const Object window = Show({.controls = {RadioAt(0, "A")}});
  RuntimeObject* radio = Member(window, "A");
  const Object receiver = NewActionReceiver([&](RuntimeObject* self) { mLog.Note(self, "On"); });
  const Object action = Own(radioGetBoundPart(radio, Str("getCheckedAction")));
  actionBinderBind(nullptr, action, receiver);
  // Going on logs the event and then the receiver, while going off logs neither. Once the receiver
  // is removed, the last change logs just the event.
  Set(radio, {{"Value", true}, {"Value", false}});
  rbaRemoveActionNotificationReceiver(action, receiver);
  Set(radio, {{"Value", true}});
  EXPECT_THAT(mLog.Take(), ElementsAre("A.Changed", "Receiver.On", "A.Changed"));
}

TEST_P(RadioButtonTest, WorksInAFormWithTheOtherButtons) {
  const Object window = Show(
      {.controls = {
           RadioAt(0, "A", {{"Value", true}}),
           RadioAt(1, "B"),
           {.type = Pick("DesktopCheckBox", "CheckBox"),
            .name = "Box",
            .bounds = {{20, 70, 100, 24}},
            .properties = {{"Caption", "Box"}},
            .handlers = {NoteChange()}},
           {.type = "DesktopRadioGroup",
            .name = "Group",
            .bounds = {{150, 10, 100, 60}},
            .properties = {{"InitialValue", "One\nTwo"}},
            .handlers = {mLog.Of<RuntimeObject*>("SelectionChanged")}},
           ButtonDesign("Mix", {20, 110, 100, 30},
                        {{Pick("Pressed", "Action"), [&](RuntimeObject* self) {
                            mLog.Note(self, "Pressed");
                            // The state is set by code here and logs no Box.Changed, so
                            // Mix.Pressed stays the last entry.
                            Set(Member(Own(controlWindowGetter(self, 0)), "Box"), {{"State", 2}});
                          }}})}});

  Click(CenterOf(Member(window, "B")));
  // This hits the group's second item: items are 20 high and 22 apart, so it runs from y 32 to 52.
  Click(At(window, 180, 42));
  Click(CenterOf(Member(window, "Box")));
  Click(CenterOf(Member(window, "Mix")));
  EXPECT_THAT(mLog.Take(), ElementsAre("B.Changed", "Group.SelectionChanged DesktopRadioButton",
                                       "Box.Changed", "Mix.Pressed"));
  // The choice made inside the group has not turned B off, as the group's items form a set of
  // their own.
  EXPECT_EQ(Selected(window), "B");
  EXPECT_EQ(DesktopRadioGroup_SelectedIndexGetter(Member(window, "Group")), 1);
  EXPECT_EQ(CheckBoxStateGetter(Member(window, "Box"), 0), 2);
}

}  // namespace
}  // namespace test
