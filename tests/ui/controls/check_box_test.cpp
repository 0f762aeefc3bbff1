/*
 * Drives one check box in a real window and compares three views of it: the State and Value
 * getters, the GTK widget, and the log of change events. Each test opens its box through ShowBox,
 * whose handler writes an entry per event, then acts by mouse, key or setter. Taking the log also
 * empties it, so each expectation covers just what happened since the previous one, and a missing
 * entry proves silence as much as a present one proves an event.
 */
#include "vell/check_box.h"

#include <gtk/gtk.h>

#include "tests/support/flavours.h"
#include "tests/support/handlers.h"
#include "vell/data_binding.h"
#include "vell/exception.h"

namespace test {
namespace {

class CheckBoxTest : public FlavouredTest {
 protected:
  // Notes "Box.Changed", State and Value, and then does what mOnChange says.
  RuntimeObject* ShowBox(Settings properties = {}, std::vector<Handler> handlers = {}) {
    // Added after the caller's handlers, so a test can pass its own and still have changes logged.
    handlers.push_back({Pick("ValueChanged", "Action"), [this](RuntimeObject* self) {
                          mLog.Note(self, "Changed", CheckBoxStateGetter(self, 0),
                                    checkBoxValueGetter(self, 0));
                          // Runs after the note, so the entry shows the state that raised the
                          // event and not what the callback makes of it.
                          if (mOnChange) mOnChange(self);
                        }});
    const Object window = Show({.controls = {{.type = Pick("DesktopCheckBox", "CheckBox"),
                                              .name = "Box",
                                              .bounds = {{20, 20, 160, 24}},
                                              .properties = std::move(properties),
                                              .handlers = std::move(handlers)}}});
    // A borrowed pointer: the tests use it without releasing it.
    return Member(window, "Box");
  }

  // Empty unless a test sets it, and read at each event, so it can be assigned after the box is
  // shown.
  std::function<void(RuntimeObject*)> mOnChange;
};
TEST_IN_BOTH_FLAVOURS(CheckBoxTest);

// The widget's own answer, as a State.
int64_t ShownState(RuntimeObject* box) {
  GtkToggleButton* toggle = GTK_TOGGLE_BUTTON(Target(box).Widget());
  // The inconsistent flag is asked first because GTK keeps it apart from the active flag: a marked
  // toggle may be active or not, and gives 2 either way.
  return gtk_toggle_button_get_inconsistent(toggle) ? 2 : gtk_toggle_button_get_active(toggle);
}

TEST_P(CheckBoxTest, ReportsChangesByMouseKeyAndCodeButNotItsFirstState) {
  RuntimeObject* box = ShowBox({{"Value", true}});
  EXPECT_EQ(ShownState(box), 1);
  Click(CenterOf(box));
  EXPECT_THAT(mLog.Take(), ElementsAre("Box.Changed 0 false"));
  PressKeys("space");
  // The key must have taken effect before the setters below run; otherwise setting true would
  // itself make the change and the space would undo it.
  RunUntil([&] { return !mLog.IsEmpty(); });
  // The space has already checked the box, so this repeats the present value and adds no entry. Of
  // the two entries expected, the first is the key's and the second comes from State 0.
  checkBoxSetBoolean(box, true);
  CheckBoxStateSetter(box, 0, 0);
  EXPECT_THAT(mLog.Take(), ElementsAre("Box.Changed 1 true", "Box.Changed 0 false"));
}

// Whatever value lies beneath the mark, the click reports one change.
TEST_P(CheckBoxTest, IsUncheckedByAClickWhileIndeterminate) {
  RuntimeObject* box = ShowBox({{"State", 2}});
  EXPECT_TRUE(checkBoxValueGetter(box, 0));
  Click(CenterOf(box));
  EXPECT_THAT(mLog.Take(), ElementsAre("Box.Changed 0 false"));
  EXPECT_EQ(ShownState(box), 0);

  // From unchecked, Value gives "1 true"; State 2 then adds the mark over an unchanged true Value
  // and logs nothing. The second entry is the click's.
  Set(box, {{"Value", true}, {"State", 2}});
  Click(CenterOf(box));
  EXPECT_THAT(mLog.Take(), ElementsAre("Box.Changed 1 true", "Box.Changed 0 false"));
  EXPECT_EQ(ShownState(box), 0);
}

TEST_P(CheckBoxTest, StaysIndeterminateWhenItsValueIsSet) {
  // Order matters: the mark comes first, so the false Value is set beneath it.
  RuntimeObject* box = ShowBox({{"State", 2}, {"Value", false}});
  EXPECT_EQ(ShownState(box), 2);
  checkBoxValueSetter(box, 0, true);
  EXPECT_THAT(mLog.Take(), ElementsAre("Box.Changed 2 true"));
  EXPECT_EQ(ShownState(box), 2);
}

// Whatever the widget held beneath the mark, Value reads back as it was set.
TEST_P(CheckBoxTest, KeepsTheValueSetBeneathTheIndeterminateMark) {
  RuntimeObject* box = ShowBox({{"Value", true}});
  // Value stays true here, so the mark is not reported and the next entry expected is the one for
  // false.
  CheckBoxStateSetter(box, 0, 2);
  checkBoxValueSetter(box, 0, false);
  EXPECT_THAT(mLog.Take(), ElementsAre("Box.Changed 2 false"));
  EXPECT_FALSE(checkBoxValueGetter(box, 0));
  EXPECT_EQ(CheckBoxStateGetter(box, 0), 2);
  EXPECT_EQ(ShownState(box), 2);
  checkBoxValueSetter(box, 0, true);
  EXPECT_THAT(mLog.Take(), ElementsAre("Box.Changed 2 true"));
  EXPECT_TRUE(checkBoxGetBoolean(box));
}

TEST_P(CheckBoxTest, KeepsWhatItsHandlerSetsWithoutFiringAgain) {
  RuntimeObject* box = ShowBox();
  // A nested event would add "Box.Changed 0 false" to the log, which the single entry expected
  // below rules out.
  mOnChange = [](RuntimeObject* self) { checkBoxValueSetter(self, 0, false); };
  // The handler leaves the box unchecked, so the second pass starts from 0 again and its
  // assignment is a real change.
  for (const char* property : {"Value", "State"}) {
    Set(box, {{property, 1}});
    EXPECT_THAT(mLog.Take(), ElementsAre("Box.Changed 1 true"));
    EXPECT_FALSE(checkBoxGetBoolean(box));
    EXPECT_EQ(CheckBoxStateGetter(box, 0), 0);
    EXPECT_EQ(ShownState(box), 0);
  }
}

TEST_P(CheckBoxTest, LeavesAnAcceptedPressToTheApplication) {
  RuntimeObject* box = ShowBox({}, {mLog.Answering<int64_t, int64_t>(true, "MouseDown"),
                                    mLog.Of<int64_t, int64_t>("MouseUp")});
  // The point is relative to the box, hence "8 9" in both entries. The change handler is attached
  // too, so the absence of "Box.Changed" shows that the accepted press did not toggle the box.
  Click(At(box, 8, 9));
  EXPECT_THAT(mLog.Take(), ElementsAre("Box.MouseDown 8 9", "Box.MouseUp 8 9"));
}

TEST_P(CheckBoxTest, TellsDataReceiversBeforeItsEventAndBoundActionsAfterIt) {
  RuntimeObject* box = ShowBox();
  const auto noting = [this](const char* what) -> Code {
    return [this, what](RuntimeObject* self) { mLog.Note(self, what); };
  };
  const Object data = NewDataReceiver(noting("Data"));
  const Object on = NewActionReceiver(noting("On"));
  // The capitals differ from the spelling used for the other parts, so this also checks that the
  // lookup ignores case. The part is kept because unbinding needs it later.
  const Object checked = Own(checkBoxGetBoundPart(box, Str("GETCHECKEDACTION")));
  checkBoxAddDataNotificationReceiver(box, data);
  actionBinderBind(nullptr, checked, on);
  actionBinderBind(nullptr, Own(checkBoxGetBoundPart(box, Str("getUncheckedAction"))),
                   NewActionReceiver(noting("Off")));
  EXPECT_EQ(checkBoxGetBoundPart(box, Str("getAction")), nullptr);

  // Two changes in one call give two full rounds, each with data receiver, event, then the action
  // for the new state only.
  Set(box, {{"Value", true}, {"Value", false}});
  EXPECT_THAT(mLog.Take(), ElementsAre("Receiver.Data", "Box.Changed 1 true", "Receiver.On",
                                       "Receiver.Data", "Box.Changed 0 false", "Receiver.Off"));

  checkBoxRemoveDataNotificationReceiver(box, data);
  cbaRemoveActionNotificationReceiver(checked, on);
  // The box is unchecked at this point, so this is a change that would reach both receivers if
  // either were still attached.
  checkBoxValueSetter(box, 0, true);
  EXPECT_THAT(mLog.Take(), ElementsAre("Box.Changed 1 true"));
}

// What a data receiver raises goes back to the caller before the handler or anything else runs.
TEST_P(CheckBoxTest, CallsNothingMoreOnceADataReceiverHasRaised) {
  RuntimeObject* box = ShowBox();
  checkBoxAddDataNotificationReceiver(box, NewDataReceiver([this](RuntimeObject* self) {
                                        mLog.Note(self, "Raises");
                                        RaiseOutOfBoundsException();
                                      }));
  actionBinderBind(nullptr, Own(checkBoxGetBoundPart(box, Str("getCheckedAction"))),
                   NewActionReceiver([this](RuntimeObject* self) { mLog.Note(self, "On"); }));
  checkBoxValueSetter(box, 0, true);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_THAT(mLog.Take(), ElementsAre("Receiver.Raises"));
  // The new value is stored before receivers are told, and the exception does not roll it back.
  EXPECT_TRUE(checkBoxValueGetter(box, 0));
}

}  // namespace
}  // namespace test
