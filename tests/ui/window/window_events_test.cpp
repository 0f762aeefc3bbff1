/*
 * Shows small windows, feeds them synthetic mouse, wheel and key input, and checks which handlers
 * run, in which order and with which coordinates. Handlers write lines such as "A.MouseMove 5 6"
 * to a log; taking the log also empties it, so an expected list covers just what happened since
 * the last take. Tests therefore first bring pointer and focus into place, drop what that logged,
 * and then do the step that counts. Handlers that raise write their line beforehand, and several
 * add "late" when they are entered with an exception still pending, which makes the exact lists
 * fail.
 */
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "vell/canvas.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

using testing::Contains;

class WindowEvents : public FlavouredTest {
 protected:
  // The set goes to windows and controls alike and writes to one log, so a list shows the order
  // between receivers. Coordinates are local to the receiver: window point (25, 26) is
  // "A.MouseMove 5 6" for a control at (20, 20).
  std::vector<Handler> Tracking() const {
    return {mLog.Of("MouseEnter"), mLog.Of("MouseExit"), mLog.Of<int64_t, int64_t>("MouseMove")};
  }

  // The answer decides how far a notch travels: false lets the next receiver outwards have it,
  // true ends the offer.
  Handler Wheel(bool answer) const {
    return mLog.Answering<int64_t, int64_t, int64_t, int64_t>(answer, "MouseWheel");
  }

  // Gives an empty name when nothing has the focus, so callers can compare the result without a
  // null check of their own.
  static std::string FocusOf(RuntimeObject* window) {
    const Object control = Own(WindowFocusGetter(window, 0));
    return control ? Take(ControlNameGetter(control, 0)) : "";
  }
};
// Names that differ between the flavours go through Pick, while the logged names mostly stay the
// same, so one expected list serves both.
TEST_IN_BOTH_FLAVOURS(WindowEvents);

TEST_P(WindowEvents, TrackTheMouseOverControlsExitsFirst) {
  // B is listed before A on purpose. A single walk in list order would log B.MouseEnter before
  // A.MouseExit on the way from A to B, and the second list below would catch it.
  const Object window = Show({.name = "Main",
                              .handlers = Tracking(),
                              .controls = {ButtonDesign("B", {100, 20, 80, 40}, Tracking()),
                                           ButtonDesign("A", {20, 20, 80, 40}, Tracking())}});
  MoveMouse(At(window, 25, 26));
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.MouseEnter", "A.MouseEnter", "A.MouseMove 5 6",
                                       "Main.MouseMove 25 26"));
  MoveMouse(At(window, 107, 28));
  EXPECT_THAT(mLog.Take(), ElementsAre("A.MouseExit", "B.MouseEnter", "B.MouseMove 7 8",
                                       "Main.MouseMove 107 28"));
  // Both getters answer in window coordinates, also for a control that the pointer is not over: A
  // gives 28, not 28 - 20 = 8.
  EXPECT_EQ(windowMouseXGetter(window, 0), 107);
  EXPECT_EQ(controlMouseYGetter(Member(window, "A"), 0), 28);
  // A bare spot is a place on the screen, here outside the window; At turns a window point into
  // such a spot. The control is left before the window that holds it.
  MoveMouse({900, 900});
  EXPECT_THAT(mLog.Take(), ElementsAre("B.MouseExit", "Main.MouseExit"));
}

// Every control that the pointer leaves or enters, and then the window, hears of it with nothing
// pending: what the one before raised is offered first.
TEST_P(WindowEvents, TrackTheMouseOverControlsWhoseHandlersRaise) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const auto note = [&](RuntimeObject* self, const char* event, bool raises) {
    // The mark is made on entry, before this handler raises anything itself, so it can only stem
    // from an earlier handler's exception.
    mLog.Note(self, std::string(event) + (RuntimeGetCurrentException() ? " late" : ""));
    if (!raises) return;
    RaiseIOException(event);
  };
  const auto tracking = [&](bool raises) -> std::vector<Handler> {
    // The handlers outlive the call that builds them, so its parameter must be copied into them.
    // MouseMove passes false, so that just the crossings raise.
    return {{"MouseEnter", [=](RuntimeObject* self) { note(self, "MouseEnter", raises); }},
            {"MouseExit", [=](RuntimeObject* self) { note(self, "MouseExit", raises); }},
            {"MouseMove",
             [=](RuntimeObject* self, int64_t, int64_t) { note(self, "MouseMove", false); }}};
  };
  const Object window = Show({.name = "Main",
                              .handlers = tracking(false),
                              .controls = {ButtonDesign("A", {20, 20, 80, 40}, tracking(true)),
                                           ButtonDesign("B", {100, 20, 80, 40}, tracking(false))}});
  // The point (5, 5) lies beside both controls. It gets the window's own entry out of the way, so
  // that the lists below start with A.
  MoveMouse(At(window, 5, 5));
  mLog.Take();
  MoveMouse(At(window, 25, 26));
  MoveMouse(At(window, 107, 28));
  EXPECT_THAT(mLog.Take(),
              ElementsAre("A.MouseEnter", "A.MouseMove", "Main.MouseMove", "A.MouseExit",
                          "B.MouseEnter", "B.MouseMove", "Main.MouseMove"));
  // The way back has A raise on entry, just before its own move, and then on exit, just before the
  // window's exit. With the first sweep that makes two entries and two exits of A, hence four
  // offered messages.
  MoveMouse(At(window, 25, 26));
  MoveMouse({900, 900});
  EXPECT_THAT(mLog.Take(), ElementsAre("B.MouseExit", "A.MouseEnter", "A.MouseMove",
                                       "Main.MouseMove", "A.MouseExit", "Main.MouseExit"));
  EXPECT_THAT(offered, ElementsAre("MouseEnter", "MouseExit", "MouseEnter", "MouseExit"));
}

// A's handler closes B while the pointer is still over B, which hears all the same that the
// pointer has left it.
TEST_P(WindowEvents, TellAControlClosedUnderThePointerThatThePointerLeftIt) {
  // In the first pass B is left only because it closes; in the second the pointer leaves both
  // controls and the window in one go.
  for (const bool leavesTheWindow : {false, true}) {
    SCOPED_TRACE(leavesTheWindow ? "leaving the window" : "staying in it");
    // The handler is built before B exists, so it refers to this variable, which is filled in once
    // the window is shown.
    RuntimeObject* closed = nullptr;
    const Handler closeB = {"MouseExit", [&](RuntimeObject* self) {
                              mLog.Note(self, "MouseExit");
                              ControlClose(closed);
                            }};
    // A spans x from 20 to 100 and B from 60 to 140, so 70 is over both and 110 over B alone. A
    // handles nothing but its exit, which is why its entry and moves are not in the first list.
    const Object window = Show({.name = "Main",
                                .handlers = Tracking(),
                                .controls = {ButtonDesign("A", {20, 20, 80, 40}, {closeB}),
                                             ButtonDesign("B", {60, 20, 80, 40}, Tracking())}});
    closed = Member(window, "B");
    MoveMouse(At(window, 70, 30));
    EXPECT_THAT(mLog.Take(), ElementsAre("Main.MouseEnter", "B.MouseEnter", "B.MouseMove 10 10",
                                         "Main.MouseMove 70 30"));
    MoveMouse(leavesTheWindow ? Spot{900, 900} : At(window, 110, 30));
    EXPECT_THAT(mLog.Take(),
                ElementsAre("A.MouseExit", "B.MouseExit",
                            leavesTheWindow ? "Main.MouseExit" : "Main.MouseMove 110 30"));
    // Each pass builds its own window, so this one goes before the next is shown.
    RuntimeCloseWindow(window);
  }
}

// Return pushes the focused button as a click would, and GTK takes the pointer meanwhile, which
// is over the window all along.
TEST_P(WindowEvents, MayCloseFromTheEntryThatAPushFromTheKeyboardReports) {
  // The same handler also runs for the ordinary entry during the set-up, when the window has to
  // stay open.
  bool isArmed = false;
  const Handler close = {"MouseEnter", [&](RuntimeObject* self) {
                           mLog.Note(self, "MouseEnter");
                           if (isArmed) RuntimeCloseWindow(self);
                         }};
  const Object window =
      Show({.name = "Main",
            .handlers = {close},
            .controls = {ButtonDesign("B", {20, 20, 80, 40},
                                      {{Pick("Pressed", "Action"), mLog.Of("Pressed").code}})}});
  // The point is over the window but beside the button, which ends at (100, 60), so the push can
  // come from the keyboard alone.
  MoveMouse(At(window, 150, 100));
  RuntimeSetFocus(Member(window, "B"));
  // Events that the move and the focus change still have under way must be logged before the log
  // is emptied, or they would turn up after the key press.
  Settle();
  mLog.Take();
  isArmed = true;
  PressKeys("Return");
  Settle();
  // The entry comes without an exit before it, and after the push. The window closes inside its
  // own handler, so this also checks that the event can finish on a window that is gone.
  EXPECT_THAT(mLog.Take(), ElementsAre("B.Pressed", "Main.MouseEnter"));
  EXPECT_FALSE(IsOnScreen(window));
}

TEST_P(WindowEvents, TrackTheMouseOverAControlOnlyWhereItsParentShowsIt) {
  // Inner's bounds count from the window, not from Outer. It spans 60 to 160 both ways, but Outer
  // starts at 100, so just the part from 100 to 160 shows.
  const Object window =
      Show({.name = "Main",
            .handlers = Tracking(),
            .controls = {ButtonDesign("Outer", {100, 100, 100, 100}, Tracking(),
                                      {ButtonDesign("Inner", {60, 60, 100, 100}, Tracking())})}});
  // Inside Inner's own rectangle but outside Outer, so neither control hears of it.
  MoveMouse(At(window, 80, 80));
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.MouseEnter", "Main.MouseMove 80 80"));
  // Parents come first, and each control gets its entry and its move together before the next one
  // inwards has its turn.
  MoveMouse(At(window, 110, 120));
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Outer.MouseEnter", "Outer.MouseMove 10 20", "Inner.MouseEnter",
                          "Inner.MouseMove 50 60", "Main.MouseMove 110 120"));
  // Inner ends at 160, so 170 is over Outer alone.
  MoveMouse(At(window, 170, 130));
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Inner.MouseExit", "Outer.MouseMove 70 30", "Main.MouseMove 170 130"));
  MoveMouse(At(window, 120, 120));
  mLog.Take();
  // Hiding counts as leaving: (121, 120) is still within Inner's rectangle, yet Inner gets an exit
  // and no move.
  Set(Member(window, "Inner"), {{"Visible", false}});
  MoveMouse(At(window, 121, 120));
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Inner.MouseExit", "Outer.MouseMove 21 20", "Main.MouseMove 121 120"));
}

// GTK tells the window of crossings when a control under the pointer is greyed or made usable
// again, but the pointer has not moved.
TEST_P(WindowEvents, KeepThePointerInsideAControlThatIsGreyedAndMadeUsableUnderIt) {
  const Object window = Show({.name = "Main",
                              .handlers = Tracking(),
                              .controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                                            .name = "Canvas",
                                            .bounds = {{30, 20, 100, 50}},
                                            .handlers = Tracking()},
                                           ButtonDesign("B", {150, 20, 80, 40}, Tracking())}});
  // Both start 7 points to the right of their control's left edge, 37 - 30 and 157 - 150, so the
  // same "MouseMove 8 9" fits either after one step to the right.
  for (const auto& [name, x] : {std::pair{"Canvas", 37}, std::pair{"B", 157}}) {
    SCOPED_TRACE(name);
    MoveMouse(At(window, x, 29));
    mLog.Take();
    Set(Member(window, name), {{"Enabled", false}});
    // An empty log proves something only once the crossings that GTK reports have been dealt with.
    Settle();
    EXPECT_THAT(mLog.Take(), ElementsAre());
    Set(Member(window, name), {{"Enabled", true}});
    Settle();
    EXPECT_THAT(mLog.Take(), ElementsAre());
    // A move with no entry before it shows that the control still counts as the one under the
    // pointer.
    MoveMouse(At(window, x + 1, 29));
    EXPECT_THAT(mLog.Take(), ElementsAre(std::string(name) + ".MouseMove 8 9",
                                         "Main.MouseMove " + std::to_string(x + 1) + " 29"));
  }
}

// GTK gives a greyed widget no release, and the window that holds it hears of none either.
TEST_P(WindowEvents, EndAPressOnAControlThatTheHandlerOfThePressGreys) {
  // How many drags arrive is not fixed, so they get a log of their own and leave the exact list in
  // mLog alone.
  EventLog drags;
  EventLog ups;
  const Object window =
      Show({.name = "Main",
            .controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                          .name = "Canvas",
                          .bounds = {{30, 20, 100, 50}},
                          .handlers = {{"MouseDown",
                                        [&](RuntimeObject* self, int64_t x, int64_t y) {
                                          mLog.Note(self, "MouseDown", x, y);
                                          controlEnabledSetter(self, 0, false);
                                          // Accepting the press is what makes the drags and the
                                          // release follow.
                                          return true;
                                        }},
                                       drags.Of<int64_t, int64_t>("MouseDrag"),
                                       ups.Of<int64_t, int64_t>("MouseUp")}}}});
  MoveMouse(At(window, 37, 29));
  PressButton();
  MoveMouse(At(window, 45, 33));
  // Waits for the drag at the final point, (45 - 30, 33 - 20), so that the button is not released
  // before the move has arrived.
  RunUntil([&] { return testing::Value(drags.Take(), Contains("Canvas.MouseDrag 15 13")); });
  ReleaseButton();
  RunUntil([&] { return !ups.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), ElementsAre("Canvas.MouseDown 7 9"));
  EXPECT_THAT(ups.Take(), ElementsAre("Canvas.MouseUp 15 13"));
  // Drops drags from before the release; one logged after this would mean that the press had not
  // ended.
  drags.Take();
  MoveMouse(At(window, 150, 60));
  Settle();
  EXPECT_THAT(drags.Take(), ElementsAre());
}

TEST_P(WindowEvents, OfferTheWheelFromTheInnermostControlOutwardsButNotBeyondItsParent) {
  const Object window = Show(
      {.name = "Main",
       .handlers = {Wheel(false)},
       .controls = {ButtonDesign("Outer", {10, 10, 100, 100}, {Wheel(true)},
                                 {ButtonDesign("Inner", {50, 50, 200, 40}, {Wheel(false)})})}});
  // Inner, at (50, 50), sees (10, 20) and declines; Outer, at (10, 10), sees (50, 60) and accepts,
  // so the window is not asked. The last number is 3 for a notch down and -3 for one up.
  Click(At(window, 60, 70), Button::kWheelDown);
  EXPECT_THAT(mLog.Take(), ElementsAre("Inner.MouseWheel 10 20 0 3", "Outer.MouseWheel 50 60 0 3"));
  // Inner's rectangle reaches to x = 250, but Outer ends at 110, so at 200 neither is asked.
  Click(At(window, 200, 70), Button::kWheelUp);
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.MouseWheel 200 70 0 -3"));
}

// A press or a notch of the wheel goes no further than the handler that raises: the panes behind
// and the window do not get it with the exception pending.
TEST_P(WindowEvents, EndAPressOrANotchAtTheHandlerThatRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  // The raising handler returns false too, the answer that declines a press, so it is the
  // exception and not the answer that has to stop the event.
  const auto press = [&](bool raises) -> Handler {
    return {"MouseDown", [&, raises](RuntimeObject* self, int64_t, int64_t) {
              mLog.Note(self, RuntimeGetCurrentException() ? "MouseDown late" : "MouseDown");
              if (raises) RaiseOutOfBoundsException();
              return false;
            }};
  };
  const auto wheel = [&](bool raises) -> Handler {
    return {"MouseWheel", [&, raises](RuntimeObject* self, int64_t, int64_t, int64_t, int64_t) {
              mLog.Note(self, RuntimeGetCurrentException() ? "MouseWheel late" : "MouseWheel");
              if (raises) RaiseOutOfBoundsException();
              return false;
            }};
  };
  const auto design = [&](const char* type, const char* name, bool raises) {
    return ControlDesign{.type = type,
                         .name = name,
                         .bounds = {{20, 20, 100, 100}},
                         .handlers = {press(raises), wheel(raises)}};
  };
  const char* canvas = Pick("DesktopCanvas", "Canvas");
  const char* oval = Pick("DesktopOval", "Oval");
  const char* label = Pick("DesktopLabel", "Label");
  const char* group = Pick("DesktopGroupBox", "GroupBox");
  // The first of each pair lies behind. Its type always differs from the front one, so the canvas
  // in front gets an oval behind it.
  for (const auto& [behind, front] : {std::pair{oval, canvas}, std::pair{canvas, oval},
                                      std::pair{canvas, label}, std::pair{canvas, group}}) {
    SCOPED_TRACE(front);
    // Both have the same bounds and the later one lies on top, so a click at (70, 70) hits Front
    // with Behind right under it.
    const Object window =
        Show({.name = "Main",
              .handlers = {press(false), wheel(false)},
              .controls = {design(behind, "Behind", false), design(front, "Front", true)}});
    // The list of exceptions grows over all passes, so each pass counts from here: one for the
    // press and one for the notch.
    const size_t earlier = raised.size();
    Click(At(window, 70, 70));
    Click(At(window, 70, 70), Button::kWheelDown);
    EXPECT_THAT(mLog.Take(), ElementsAre("Front.MouseDown", "Front.MouseWheel"));
    EXPECT_EQ(raised.size(), earlier + 2);
    RuntimeCloseWindow(window);
  }
}

// A contextual click whose press handler raised builds no contextual menu.
TEST_P(WindowEvents, OfferNoContextualMenuForAPressWhoseHandlerRaised) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  const Handler press = {"MouseDown", [&](RuntimeObject* self, int64_t, int64_t) {
                           mLog.Note(self, "MouseDown");
                           RaiseOutOfBoundsException();
                           return false;
                         }};
  // Should not run at all; it is here so that a call would show in the log, and show whether the
  // exception was still pending.
  const Handler construct = {
      "ConstructContextualMenu", [&](RuntimeObject* self, RuntimeObject*, int64_t, int64_t) {
        mLog.Note(self, RuntimeGetCurrentException() ? "Construct late" : "Construct");
        return false;
      }};
  const Object window = Show({.name = "Main", .handlers = {construct, press}});
  const size_t earlier = raised.size();
  Click(At(window, 70, 30), Button::kRight);
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.MouseDown"));
  EXPECT_EQ(raised.size(), earlier + 1);
}

TEST_P(WindowEvents, FollowAPressOnlyIfItWasAccepted) {
  for (const bool accepts : {false, true}) {
    EventLog drags;
    const Object window = Show({.name = "Main",
                                .handlers = {mLog.Answering<int64_t, int64_t>(accepts, "MouseDown"),
                                             drags.Of<int64_t, int64_t>("MouseDrag"),
                                             mLog.Of<int64_t, int64_t>("MouseUp")}});
    MoveMouse(At(window, 5, 6));
    PressButton();
    EXPECT_THAT(mLog.Take(), ElementsAre("Main.MouseDown 5 6"));
    MoveMouse(At(window, 350, 40));
    // A declined press has no drag to wait for.
    if (accepts)
      RunUntil([&] { return testing::Value(drags.Take(), Contains("Main.MouseDrag 350 40")); });
    ReleaseButton();
    // The flag serves as the count: one MouseUp if the press was accepted, an empty list if not.
    EXPECT_EQ(mLog.Take(), std::vector<std::string>(accepts, "Main.MouseUp 350 40"));
    RuntimeCloseWindow(window);
  }
}

TEST_P(WindowEvents, OfferAKeyToTheFocusedControlAndThenToTheWindow) {
  // Accepts x and declines y, so just y reaches the window's KeyDown. The releases of both keys
  // stay with A, and Main.KeyUp is not in the list.
  const auto takeOnlyX = [&](RuntimeObject* self, stringStorage* key) {
    mLog.Note(self, "KeyDown", key);
    return Bytes(key) == "x";
  };
  const Object window = Show(
      {.name = "Main",
       .handlers = {mLog.Answering<stringStorage*>(false, "KeyDown"),
                    mLog.Answering<stringStorage*>(false, "KeyUp")},
       .controls = {ButtonDesign("A", {10, 10, 100, 40},
                                 {{"KeyDown", takeOnlyX}, mLog.Of<stringStorage*>("KeyUp")})}});
  PressKeys("x y");
  EXPECT_THAT(mLog.Take(), ElementsAre("A.KeyDown x", "A.KeyUp x", "A.KeyDown y", "Main.KeyDown y",
                                       "A.KeyUp y"));

  // With no control focused, the window gets the press and the release directly.
  WindowFocusSetter(window, 0, nullptr);
  TypeText("č");
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.KeyDown č", "Main.KeyUp č"));
}

// A key goes no further than the handler that raises: neither the window's KeyDown nor its default
// button gets it with the exception pending.
TEST_P(WindowEvents, EndAKeyAtTheHandlerThatRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  const auto key = [&](const char* event, bool raises) -> Handler {
    return {event, [&, event, raises](RuntimeObject* self, stringStorage* text) {
              mLog.Note(self, std::string(event) + (RuntimeGetCurrentException() ? " late" : ""),
                        text);
              if (raises) RaiseOutOfBoundsException();
              return false;
            }};
  };
  // A container whose KeyDown raises. It is logged by its type, "Box", although the control in the
  // window is named "In".
  DefineWindow({.name = "Box",
                .base = Pick("DesktopContainer", "ContainerControl"),
                .bounds = {0, 0, 50, 50},
                .handlers = {key("KeyDown", true)}});
  for (const bool isInContainer : {false, true}) {
    SCOPED_TRACE(isInContainer ? "raised by a container" : "raised by the control");
    ControlDesign ok = ButtonDesign("OK", {10, 60, 100, 40}, {mLog.Of(Pick("Pressed", "Action"))});
    // Return would push the default button, so a key that got past the raising handler would add a
    // line for OK.
    ok.properties.emplace_back("Default", true);
    // KeyDown raises here just in the pass without the container; otherwise A declines and the key
    // goes on to Box, although A is not inside it. KeyUp raises in both passes, which makes two
    // exceptions each time.
    std::vector<ControlDesign> controls = {
        ok,
        ButtonDesign("A", {10, 10, 100, 40}, {key("KeyDown", !isInContainer), key("KeyUp", true)})};
    if (isInContainer)
      controls.push_back({.type = "Box", .name = "In", .bounds = {{200, 10, 50, 50}}});
    const Object window = Show({.name = "Main",
                                .handlers = {key("KeyDown", false), key("KeyUp", false)},
                                .controls = controls});
    WindowFocusSetter(window, 0, Member(window, "A"));
    const size_t earlier = raised.size();
    PressKeys("Return");
    if (isInContainer) {
      EXPECT_THAT(mLog.Take(), ElementsAre("A.KeyDown \r", "Box.KeyDown \r", "A.KeyUp \r"));
    } else {
      EXPECT_THAT(mLog.Take(), ElementsAre("A.KeyDown \r", "A.KeyUp \r"));
    }
    EXPECT_EQ(raised.size(), earlier + 2);
    RuntimeCloseWindow(window);
  }
}

TEST_P(WindowEvents, MoveTheFocusInTabOrderPastHiddenAndDisabledControls) {
  const auto button = [&](const char* name, int tabIndex, Settings settings = {}) {
    // One row per tab index, 35 points apart and 34 high, so that no button covers another: index
    // 2 starts at y = 70.
    ControlDesign design = ButtonDesign(name, {0, 35 * tabIndex, 100, 34});
    // This replaces the whole list, so TabIndex has to be added after it.
    design.properties = std::move(settings);
    design.properties.emplace_back("TabIndex", tabIndex);
    return design;
  };
  // Last is created before Middle but has the higher index, so following the order of creation
  // would give a different result.
  const Object window =
      Show({.controls = {button("First", 0), button("Last", 5),
                         button("Hidden", 1, {{"Visible", false}}),
                         button("Off", 2, {{"Enabled", false}}),
                         button("NoStop", 3, {{"TabStop", false}}), button("Middle", 4)}});
  // From First at 0, Tab passes over 1 (hidden), 2 (disabled) and 3 (no tab stop) to Middle at 4,
  // then goes to Last at 5 and wraps round to First.
  for (const char* expected : {"Middle", "Last", "First"}) {
    PressKeys("Tab");
    EXPECT_EQ(FocusOf(window), expected);
  }
  PressKeys("shift+Tab");
  EXPECT_EQ(FocusOf(window), "Last");
  WindowFocusPrevious(window);
  EXPECT_EQ(FocusOf(window), "Middle");
  WindowFocusNext(window);
  EXPECT_EQ(FocusOf(window), "Last");
  // Having no tab stop keeps a control out of the tab order, not from getting the focus directly.
  RuntimeSetFocus(Member(window, "NoStop"));
  EXPECT_EQ(FocusOf(window), "NoStop");
  clearFocus();
  EXPECT_EQ(FocusOf(window), "");
}

TEST_P(WindowEvents, ReportActivationAndAskAboutTheMenus) {
  const char* menus = Pick("MenuBarSelected", "EnableMenuItems");
  // Event names depend on the flavour, so just the code of each logging handler is used, under a
  // fixed name in the log.
  const std::vector<Handler> handlers = {
      {Pick("Activated", "Activate"), mLog.Of("Activated").code},
      {Pick("Deactivated", "Deactivate"), mLog.Of("Deactivated").code},
      {menus, mLog.Of("Menus").code}};
  // Noted without an object, which the log writes as "Nil".
  AddHandler(App(), menus, [&](RuntimeObject*) { mLog.Note(nullptr, "ApplicationMenus"); });
  const Object first = Show({.name = "First", .handlers = handlers});
  const Object second = Show({.name = "Second", .handlers = handlers});
  // The active window is asked first and then the application; First has the same handler but is
  // not asked.
  enableMenuItems(nullptr);
  EXPECT_THAT(mLog.Take(), ElementsAre("First.Activated", "First.Deactivated", "Second.Activated",
                                       "Second.Menus", "Nil.ApplicationMenus"));
}

TEST_P(WindowEvents, ReportANewScaleToTheWindowAndThenToItsCanvases) {
  const auto noteScale = [&](double (*scaleOf)(RuntimeObject*)) -> Handler {
    return {"ScaleFactorChanged", [this, scaleOf](RuntimeObject* self) {
              // Reads the scale inside the handler, so the list shows that the new value already
              // holds when the event arrives.
              mLog.Note(self, "ScaleFactorChanged", static_cast<int64_t>(scaleOf(self)));
            }};
  };
  // Fills far more than the canvas covers, so the red box on the screen is exactly the area the
  // canvas has to draw in.
  const Handler paint = {"Paint", [](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
                           Fill(g, kRed, {0, 0, 500, 500});
                         }};
  const Object window =
      Show({.name = "Main",
            .handlers = {noteScale(WindowGetScaleFactor)},
            .controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                          .name = "Canvas",
                          .bounds = {{30, 20, 100, 50}},
                          .handlers = {noteScale(CanvasScaleFactorGetter), paint}}}});
  EXPECT_EQ(WindowGetScaleFactor(window), 1);
  ChangeDesktopScale(2);
  SaveScreenshot(Pick("scale_changed_newer", "scale_changed_classic"));
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.ScaleFactorChanged 2", "Canvas.ScaleFactorChanged 2"));
  // Bounds stay in points and the screen shows twice as many pixels: (30, 20, 100, 50) becomes
  // (60, 40, 200, 100).
  EXPECT_EQ(ScreenPixels(AreaOf(window)).BoxOf(kRed), (PixelBox{60, 40, 200, 100}));

  // Points are still points for a control moved afterwards.
  Set(Member(window, "Canvas"), {{"Left", 50}, {"Top", 10}});
  // The canvas must have been moved and painted again before the pixels are read; (50, 10) in
  // points is then (100, 20) in pixels, at the same size.
  Settle();
  EXPECT_EQ(ScreenPixels(AreaOf(window)).BoxOf(kRed), (PixelBox{100, 20, 200, 100}));
}

}  // namespace
}  // namespace test
