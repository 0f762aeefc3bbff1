/*
 * Closes a button while a lock keeps its pane, then calls the pane's event methods directly: the
 * button object is gone, so no handler may hear of them, and presses and keys go unanswered.
 */
#include "tests/support/flavours.h"
#include "ui/control/runtime_control.h"
#include "ui/controls/push_button.h"
#include "vell/control.h"
#include "vell/object.h"

namespace test {
namespace {

// A pane that something still holds, as a signal of GTK's may reach it after its control is gone.
class LateEvents : public FlavouredTest {
 protected:
  std::vector<Handler> Handlers() const {
    return {mLog.Of(Pick("Pressed", "Action")), mLog.Answering<int64_t, int64_t>(true, "MouseDown"),
            mLog.Answering<stringStorage*>(true, "KeyDown"), mLog.Of<stringStorage*>("KeyUp"),
            mLog.Of(Pick("FocusReceived", "GotFocus"))};
  }
};
TEST_IN_BOTH_FLAVOURS(LateEvents);

TEST_P(LateEvents, FindNoRouterOnceTheControlIsGone) {
  const Object window = Show({.controls = {ButtonDesign("Gone", {20, 10, 160, 34}, Handlers())}});
  RuntimeObject* button = Member(window, "Gone");
  const Object weak = Own(WeakRef_Create(button));
  auto* pane =
      static_cast<vell::PushButton*>(vell::RecordOrRaise<vell::RuntimeControl>(button)->mPane);
  // The calls after ControlClose go through the raw pointer, so this lock has to be held until
  // Unlock at the end.
  pane->Lock();
  ControlClose(button);
  ASSERT_FALSE(Own(WeakRef_Value(weak)));
  // Showing the window may already have logged a focus event, which would spoil the check below.
  mLog.Take();

  pane->Clicked();
  EXPECT_FALSE(pane->MouseDown({0, vell::MouseButton::kPrimary, 30, 20}));
  EXPECT_FALSE(pane->KeyDown('a', 'a', 0));
  EXPECT_FALSE(pane->KeyUp('a', 'a', 0));
  pane->GotFocus();
  pane->LostFocus();
  EXPECT_THAT(mLog.Take(), IsEmpty());
  EXPECT_TRUE(pane->Unlock());
}

}  // namespace
}  // namespace test
