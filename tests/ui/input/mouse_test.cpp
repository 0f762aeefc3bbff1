/*
 * Sends wheel, button and pointer input to a window and checks which mouse events its handlers
 * receive, in what order and with what coordinates. The handlers append one string per event to a
 * log that the fixture holds, and the tests compare that log with the expected entries.
 * Coordinates count from the receiver's own corner, so they go negative left of it. Input starts
 * only after the window is active. Several handlers also hide, minimize or move their target in
 * the middle of a press, and the log then shows how that press ends.
 */
#include <utility>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "vell/control.h"
#include "vell/keyboard.h"
#include "vell/window.h"

namespace test {
namespace {

class Mouse : public ApplicationTest {
 protected:
  // A handler that logs its name and its numbers.
  template <typename... Numbers>
  Handler Logging(const char* event, bool answer = false) {
    // The fold appends each number after a space, so 10, 20, 0, 3 gives "MouseWheel 10 20 0 3",
    // and an event without numbers logs its bare name. Only the pointer to the name is captured,
    // so pass a string literal.
    return {event, [this, event, answer](RuntimeObject*, Numbers... numbers) {
              mEvents.push_back((std::string(event) + ... + (" " + std::to_string(numbers))));
              return answer;
            }};
  }

  static Object Open(std::vector<Handler> handlers) {
    Object window = OpenWindow({
        .handlers = std::move(handlers),
        .controls = {{.type = "DesktopButton",
                      .name = "Button",
                      .bounds = Bounds{150, 100, 100, 40}}},
    });
    WaitUntilActive(window);
    return window;
  }

  std::vector<std::string> mEvents;
  // Lets only the first press minimize the window. The size of the log can't tell that, because
  // the test clears the log before its second press.
  bool mIsFirst = true;
};

TEST_F(Mouse, EachNotchOfTheWheelArrivesOnce) {
  const Object window = Open({Logging<int64_t, int64_t, int64_t, int64_t>("MouseWheel")});
  Click(At(window, 10, 20), Button::kWheelDown);
  Click(At(window, 10, 20), Button::kWheelLeft);
  // This point lies over the button, 10 points in from its corner, yet the window's handler is
  // expected to hear of it in window coordinates.
  Click(At(window, 160, 110), Button::kWheelUp);
  EXPECT_THAT(mEvents, ElementsAre("MouseWheel 10 20 0 3", "MouseWheel 10 20 -3 0",
                                   "MouseWheel 160 110 0 -3"));
}

TEST_F(Mouse, BothPressesOfADoubleClickArriveOnceWithTheirModifiers) {
  const Object window = Open({Logging<int64_t, int64_t>("MouseDown")});
  HoldKey("ctrl");
  // GTK reports a double click as an extra press event on top of the two plain ones, which must
  // not become a third entry.
  DoubleClick(At(window, 10, 20));
  EXPECT_THAT(mEvents, ElementsAre("MouseDown 10 20", "MouseDown 10 20"));
  EXPECT_TRUE(menuModifierKeyGetter(false));
}

TEST_F(Mouse, TheCaptureRepeatsTheDragAndEndsWithTheReleaseEvenOutside) {
  const Object window =
      Open({Logging<int64_t, int64_t>("MouseDown", true), Logging<int64_t, int64_t>("MouseDrag"),
            Logging<int64_t, int64_t>("MouseUp")});
  MoveMouse(At(window, 10, 20));
  PressButton();
  MoveMouse(At(window, -30, 250));
  // The pointer stands still here, so the same drag has to be repeated to be counted three times.
  RunUntil([&] { return std::count(mEvents.begin(), mEvents.end(), "MouseDrag -30 250") >= 3; });
  ReleaseButton();
  EXPECT_EQ(mEvents.front(), "MouseDown 10 20");
  EXPECT_EQ(mEvents.back(), "MouseUp -30 250");
}

// The release comes outside the window, where X sends it to another program once the canvas's
// window is gone from the screen, or has been made again in another container.
TEST_F(Mouse, ADragOfAControlThatItsHandlerHidesOrMovesEndsWithTheRelease) {
  struct Deed {
    const char* name;
    void (*commit)(RuntimeObject* window);
  };
  const Deed deeds[] = {{"hide",
                         [](RuntimeObject* w) {
                           Set(Member(w, "Canvas"), {{"Visible", false}});
                         }},
                        {"hide_box",
                         [](RuntimeObject* w) {
                           Set(Member(w, "Box"), {{"Visible", false}});
                         }},
                        {"move", [](RuntimeObject* w) {
                           DesktopUIControl_ParentSetter(Member(w, "Canvas"), Member(w, "Other"));
                         }}};
  for (const Deed& deed : deeds) {
    SCOPED_TRACE(deed.name);
    mEvents.clear();
    // The handler below refers to this variable, which is filled in once the window is open and
    // before the button is pressed.
    RuntimeObject* window = nullptr;
    const auto strike = [&](RuntimeObject*, int64_t x, int64_t y) {
      mEvents.push_back("MouseDrag " + std::to_string(x) + " " + std::to_string(y));
      // The press is the first entry, so the first drag makes the log two long and commits the
      // deed. Later entries make it longer, so the deed happens once.
      if (mEvents.size() == 2) deed.commit(window);
    };
    const ControlDesign canvas = {.type = "DesktopCanvas",
                                  .name = "Canvas",
                                  .bounds = Bounds{20, 20, 120, 60},
                                  .handlers = {Logging<int64_t, int64_t>("MouseDown", true),
                                               {"MouseDrag", strike},
                                               Logging<int64_t, int64_t>("MouseUp")}};
    const ControlDesign box = {.type = "DesktopGroupBox",
                               .name = "Box",
                               .bounds = Bounds{10, 10, 200, 80},
                               .controls = {canvas}};
    const Object opened = OpenWindow(
        {.controls = {
             box,
             {.type = "DesktopGroupBox", .name = "Other", .bounds = Bounds{10, 100, 200, 80}}}});
    window = opened;
    WaitUntilActive(window);
    MoveMouse(At(window, 30, 30));
    PressButton();
    // A third entry can only follow the deed, so this waits for events to go on after it.
    RunUntil([&] { return mEvents.size() >= 3; });
    SaveScreenshot(std::string("drag_of_control_that_its_handler_may_") + deed.name);
    MoveMouse(At(window, -30, 250));
    ReleaseButton();
    RunUntil([&] { return mEvents.back().starts_with("MouseUp"); });
    EXPECT_EQ(mEvents.front(), "MouseDown 10 10");
    // The canvas's corner is at 20, 20 in the window, so the release at -30, 250 becomes -50, 230,
    // and it must stay so after the move to the other box.
    EXPECT_EQ(mEvents.back(), "MouseUp -50 230");
    EXPECT_EQ(std::count(mEvents.begin(), mEvents.end(), "MouseUp -50 230"), 1);
    // The handlers refer to variables of this round of the loop, so the window is closed while
    // those still exist.
    RuntimeCloseWindow(window);
  }
}

TEST_F(Mouse, APressOnAWindowThatItsHandlerHidesEndsWithTheWindow) {
  const auto hide = [&](RuntimeObject* self, int64_t x, int64_t y) {
    mEvents.push_back("MouseDown " + std::to_string(x) + " " + std::to_string(y));
    if (mEvents.size() == 1) RuntimeHideWindow(self);
    return true;
  };
  const Object window = Open({{"MouseDown", hide},
                              Logging<int64_t, int64_t>("MouseDrag"),
                              Logging<int64_t, int64_t>("MouseUp")});
  MoveMouse(At(window, 10, 20));
  PressButton();
  // The window is hidden by now, so this release must leave no entry, although the handler
  // answered true to the press.
  ReleaseButton();
  RuntimeShowWindow(window);
  WaitUntilActive(window);
  Click(At(window, 30, 40));
  EXPECT_THAT(mEvents, ElementsAre("MouseDown 10 20", "MouseDown 30 40", "MouseUp 30 40"));
}

TEST_F(Mouse, APressOnAWindowThatItsHandlerMinimizesEndsWithTheWindow) {
  const auto minimize = [&](RuntimeObject* self, int64_t x, int64_t y) {
    mEvents.push_back("MouseDown " + std::to_string(x) + " " + std::to_string(y));
    if (std::exchange(mIsFirst, false)) WindowMinimize(self);
    return true;
  };
  const Object window = Open({{"MouseDown", minimize},
                              Logging<int64_t, int64_t>("MouseDrag"),
                              Logging<int64_t, int64_t>("MouseUp")});
  MoveMouse(At(window, 10, 20));
  PressButton();
  // The release has to come after the window has left the screen, or it would be an ordinary
  // release over the window.
  RunUntil([&] { return !IsOnScreen(window); });
  ReleaseButton();
  WindowRestore(window);
  WaitUntilActive(window);
  // Drags may come while the button is still held.
  mEvents.clear();
  // With the log just cleared, a drag left over from the first press would show up in it from this
  // move.
  MoveMouse(At(window, 30, 40));
  Click(At(window, 30, 40));
  EXPECT_THAT(mEvents, ElementsAre("MouseDown 30 40", "MouseUp 30 40"));
}

TEST_F(Mouse, CrossingIntoAControlDoesNotLeaveTheWindow) {
  const Object window = Open({Logging("MouseEnter"), Logging("MouseExit")});
  MoveMouse(At(window, 10, 20));
  MoveMouse(CenterOf(Member(window, "Button")));
  MoveMouse(At(window, 10, 20));
  EXPECT_THAT(mEvents, ElementsAre("MouseEnter"));
  MoveMouse(At(window, -50, 20));
  EXPECT_THAT(mEvents, ElementsAre("MouseEnter", "MouseExit"));
}

TEST_F(Mouse, IsAtTheOriginOfAWindowThatHasNotAppeared) {
  const Object window = OpenWindow({});
  // Must be read before the wait below, while the window has not yet appeared.
  EXPECT_EQ(windowMouseXGetter(window, 0), 0);
  WaitUntilActive(window);
  MoveMouse(At(window, 12, 34));
  EXPECT_EQ(windowMouseXGetter(window, 0), 12);
  EXPECT_EQ(windowMouseYGetter(window, 0), 34);
}

}  // namespace
}  // namespace test
