// A handler may do anything to its control or window in any event. The fixture and the sanitizers
// notice what that leaks or frees too early.

#include <gtk/gtk.h>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/handlers.h"
#include "vell/control.h"
#include "vell/window.h"

namespace test {
namespace {

// What the handler does when its event comes. kCloseParent takes Button along, since Button lies
// inside Parent, while kChangeParent first moves Button out and so closes only its former parent.
enum class Deed { kCloseWindow, kCloseControl, kCloseParent, kChangeParent };

// The shape selects the handler's signature, and isWindows whether the handler goes on the window
// or on Button. A name may occur once for each, as MouseMove does.
struct HostileEvent {
  const char* name;
  Shape shape;
  bool isWindows = false;
};

constexpr HostileEvent kEvents[] = {
    {"Opening", Shape::kPlain},
    {"Closing", Shape::kPlain},
    {"Pressed", Shape::kPlain},
    {"FocusReceived", Shape::kPlain},
    {"FocusLost", Shape::kPlain},
    {"MouseEnter", Shape::kPlain},
    {"MouseExit", Shape::kPlain},
    {"MouseMove", Shape::kPoint},
    {"MouseDown", Shape::kPress},
    {"MouseUp", Shape::kPoint},
    {"MouseWheel", Shape::kWheel},
    {"KeyDown", Shape::kKey},
    {"KeyUp", Shape::kKeyUp},
    {"Activated", Shape::kPlain, true},
    {"Deactivated", Shape::kPlain, true},
    {"Paint", Shape::kPaint, true},
    {"Moved", Shape::kPlain, true},
    {"Resized", Shape::kPlain, true},
    {"MouseEnter", Shape::kPlain, true},
    {"MouseExit", Shape::kPlain, true},
    {"MouseMove", Shape::kPoint, true},
    {"MouseDown", Shape::kPress, true},
    {"MouseDrag", Shape::kPoint, true},
    {"MouseUp", Shape::kPoint, true},
    {"MouseWheel", Shape::kWheel, true},
    {"KeyDown", Shape::kKey, true},
    {"KeyUp", Shape::kKey, true},
    {"MenuBarSelected", Shape::kPlain, true},
    {"CancelClosing", Shape::kFlag, true},
    {"Closing", Shape::kPlain, true},
    // Last, since the desktop keeps its new scale.
    {"ScaleFactorChanged", Shape::kPlain, true},
};

// Borrowed: the test itself keeps nothing alive.
RuntimeObject* WindowOf(RuntimeObject* self) {
  // The reference that Own holds ends with this statement, so the pointer is good only while
  // something else keeps the window.
  return IsA(self, "DesktopWindow") ? self : Own(controlWindowGetter(self, 0)).Get();
}

// Runs inside the event, so the object whose handler is on the stack may be the very one that is
// closed. For kChangeParent the order matters: closed first, Parent would take Button with it.
void Commit(Deed deed, RuntimeObject* window) {
  RuntimeObject* button = Member(window, "Button");
  switch (deed) {
    case Deed::kCloseWindow: return RuntimeCloseWindow(window);
    case Deed::kCloseControl: return ControlClose(button);
    case Deed::kCloseParent: return ControlClose(Member(window, "Parent"));
    case Deed::kChangeParent:
      ControlParentSetter(button, 0, Member(window, "Other"));
      return ControlClose(Member(window, "Parent"));
  }
}

class HostileHandlers : public ApplicationTest, public testing::WithParamInterface<Deed> {
 protected:
  // Opens a window where Button lies in Parent, and gives the one hostile handler to either Button
  // or the window. It resets mHasStruck first, which the handler sets and Provoke polls.
  void OpenVictim(const HostileEvent& event) {
    mHasStruck = false;
    const Handler hostile = {event.name, HandlerOfShape(event.shape, [this](RuntimeObject* self) {
                               // The flag is set before the deed runs, so events that the deed
                               // itself raises, such as Closing, find it set and do not strike
                               // again.
                               if (!std::exchange(mHasStruck, true))
                                 Commit(GetParam(), WindowOf(self));
                             })};
    // These two events belong to a press, so the same object also gets a MouseDown handler, which
    // does nothing itself.
    const bool needsPress =
        event.name == std::string_view("MouseUp") || event.name == std::string_view("MouseDrag");
    std::vector handlers = {hostile};
    if (needsPress) handlers.push_back({"MouseDown", HandlerOfShape(Shape::kPress, [](auto) {})});

    const ControlDesign button = {.type = "DesktopButton",
                                  .name = "Button",
                                  .bounds = {{20, 20, 80, 40}},
                                  .handlers = event.isWindows ? std::vector<Handler>{} : handlers};
    OpenWindow(
        {.handlers = event.isWindows ? handlers : std::vector<Handler>{},
         .controls = {{.type = "DesktopButton", .name = "Other", .bounds = {{0, 0, 140, 100}}},
                      {.type = "DesktopButton",
                       .name = "Parent",
                       .bounds = {{10, 10, 120, 80}},
                       .controls = {button}}}});
  }

  // Goes through everything that a user can do, until the handler has run.
  void Provoke() {
    // Asked anew at each use, since a handler may have closed the window by then, and not held, so
    // that the test does not prolong its life.
    const auto window = [] { return Own(getWindow(0)).Get(); };
    // The order matters: the window must be active before keys are sent, and the key is pressed
    // once while Button may have the focus and again after clearFocus, when it is left to the
    // window.
    const std::function<void()> steps[] = {
        [&] { RunUntil([&] { return mHasStruck || IsActive(window()); }); },
        [&] {
          // The window opens at 100, 100, so this is 50, 40 inside it, within Button's 20, 20 to
          // 100, 60.
          Click({150, 140});
        },
        [&] {
          Click({150, 140}, Button::kWheelDown);
        },
        [&] { PressKeys("a"); },
        [&] { clearFocus(); },
        [&] { PressKeys("a"); },
        [&] {
          // This is 250, 150 inside the window, beyond all three controls, so the press, drag and
          // release that follow go to the window itself.
          MoveMouse({350, 250});
        },
        [&] { PressButton(); },
        [&] {
          // Waits between the press and the release, while the button is held. Only the MouseDrag
          // entry does so, as no other event is expected from holding still.
          if (mWaitsForDrag) RunUntil([&] { return mHasStruck; });
        },
        [&] { ReleaseButton(); },
        [&] { MoveMouse(kAway); },
        [&] { enableMenuItems(nullptr); },
        [&] { ResizeWindow(window(), 350, 250); },
        [&] {
          MoveWindow(window(), {200, 200});
        },
        [&] {
          // The new scale stays, so only the entry that needs it takes this step; any entry after
          // it would run at the doubled scale.
          if (mChangesScale) ChangeDesktopScale(2);
        },
        [&] { WaitUntilActive(OpenWindow({})); },
    };
    for (const auto& step : steps) {
      // Once the handler has struck, the window may be gone, so the remaining steps are skipped.
      if (!mHasStruck) step();
    }
    // A strike during MouseDown or MouseDrag skips the step that releases the button, so it is
    // released here too. None of the steps closes a window: an entry such as Closing strikes only
    // in the loop below.
    ReleaseButton();
    MoveMouse(kAway);
    while (getWindowCount() > 0) RuntimeCloseWindow(window());
    // The caller compares object counts next, so pending work must have run by then.
    Settle();
  }

  static constexpr Spot kAway = {900, 900};

  bool mHasStruck = false;
  bool mWaitsForDrag = false;
  bool mChangesScale = false;
};

TEST_P(HostileHandlers, LeaveNothingBehindInAnyEvent) {
  for (const HostileEvent& event : kEvents) {
    SCOPED_TRACE(std::string(event.isWindows ? "window " : "control ") + event.name);
    // Counted anew for each event, so that a leak is blamed on the entry that caused it and not on
    // those after it.
    const int64_t objectsBefore = RuntimeDebugObjectCount();
    mWaitsForDrag = event.name == std::string_view("MouseDrag");
    mChangesScale = event.name == std::string_view("ScaleFactorChanged");
    OpenVictim(event);
    Provoke();
    EXPECT_TRUE(mHasStruck);
    EXPECT_EQ(RuntimeDebugObjectCount(), objectsBefore);
  }
}

using HostilePaint = ApplicationTest;

// The refresh runs Paint at once, which moves Button out of Box, and Box is closed before the
// event loop gets a turn. Button must keep its widget with its contents and still answer a click.
TEST_F(HostilePaint, AControlThatItMovesSurvivesTheParentThatIsClosedRightAfterwards) {
  const ControlDesign button = {
      .type = "DesktopButton", .name = "Button", .bounds = {{20, 40, 80, 40}}};
  const Object window = OpenWindow({.controls = {{.type = "DesktopGroupBox",
                                                  .name = "Box",
                                                  .bounds = {{10, 10, 120, 80}},
                                                  .controls = {button}}}});
  WaitUntilActive(window);
  int presses = 0;
  AddHandler(Member(window, "Button"), "Pressed", [&](RuntimeObject*) { ++presses; });
  AddHandler(window, "Paint", [](RuntimeObject* self, RuntimeObject*, RuntimeArray*) {
    // A null parent puts the control directly on the window.
    ControlParentSetter(Member(self, "Button"), 0, nullptr);
  });
  formRefresh(window, true);
  ControlClose(Member(window, "Box"));
  Settle();
  // The child of a GtkBin is its content, here that of the button, which would be missing had it
  // been destroyed along with Box.
  EXPECT_THAT(gtk_bin_get_child(GTK_BIN(Target(Member(window, "Button")).Widget())),
              testing::NotNull());
  Click(CenterOf(Member(window, "Button")));
  EXPECT_EQ(presses, 1);
}

// The index is the position in the list of values below, not the value of the enum, so both lists
// must keep the same order.
std::string NameOfDeed(const testing::TestParamInfo<Deed>& deed) {
  const char* const names[] = {"CloseWindow", "CloseControl", "CloseParent", "ChangeParent"};
  return names[deed.index];
}

INSTANTIATE_TEST_SUITE_P(, HostileHandlers,
                         testing::Values(Deed::kCloseWindow, Deed::kCloseControl,
                                         Deed::kCloseParent, Deed::kChangeParent),
                         NameOfDeed);

}  // namespace
}  // namespace test
