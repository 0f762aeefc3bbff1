// The keyboard focus, and the keys that a window acts on itself.
#include <string_view>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/text_field.h"
#include "vell/window.h"

namespace test {
namespace {

// Tests open a window, send it real keys and clicks and compare what was logged: "+a" when a gets
// the focus, "-a" when it loses it and "a pressed" when it is pushed. Opening a window already
// logs a "+" for the control that takes the focus first, so tests take or expect that entry before
// they go on.
class Focus : public ApplicationTest {
 protected:
  // A button on a line of its own, whose presses and focus are logged.
  ControlDesign Button(const std::string& name, int line, Settings properties = {}) {
    // The handler holds its own copy of the entry, as it runs long after Button has returned.
    const auto log = [this](std::string entry) {
      return [this, entry](RuntimeObject*) { mEvents.push_back(entry); };
    };
    properties.push_back({"Caption", name});
    return {.type = "DesktopButton",
            .name = name,
            .bounds = Bounds{20, 10 + 40 * line, 120, 34},
            .properties = std::move(properties),
            .handlers = {{"Pressed", log(name + " pressed")},
                         {"FocusReceived", log("+" + name)},
                         {"FocusLost", log("-" + name)}}};
  }

  // The windows are 300 wide, so a second one opened at 500 does not cover the first, which ends
  // at 400.
  static Object Open(std::vector<ControlDesign> controls, int64_t left = 100) {
    Object window = OpenWindow({.bounds = {left, 100, 300, 400}, .controls = std::move(controls)});
    WaitUntilActive(window);
    return window;
  }

  // The names of the controls that have the focus after each of so many strokes.
  static std::string Walk(RuntimeObject* window, const char* stroke, int count) {
    std::string names;
    for (int step = 0; step < count; ++step) {
      PressKeys(stroke);
      const Object control = Own(WindowFocusGetter(window, 0));
      // One-letter names give one character per stroke, and "?" marks a stroke after which nothing
      // has the focus.
      names += control ? Take(ControlNameGetter(control, 0)) : "?";
    }
    return names;
  }

  // Leaves the log empty, so each check covers what happened since the previous one.
  std::vector<std::string> TakeEvents() { return std::exchange(mEvents, {}); }

 private:
  std::vector<std::string> mEvents;
};

// The control that gets the focus hears of it with nothing pending from the one that lost it.
TEST_F(Focus, IsReceivedWithNothingPendingFromTheControlThatLostIt) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  std::vector<std::string> events;
  ControlDesign a = Button("a", 0);
  a.handlers.push_back({"FocusLost", [](RuntimeObject*) { RaiseIOException("-a"); }});
  ControlDesign b = Button("b", 1);
  b.handlers.push_back({"FocusReceived", [&](RuntimeObject*) {
                          // An exception of a's that is still pending here would turn the entry
                          // into "+b late".
                          events.push_back(RuntimeGetCurrentException() ? "+b late" : "+b");
                        }});
  const Object window = Open({a, b});
  WindowFocusSetter(window, 0, Member(window, "a"));
  PressKeys("Tab");
  EXPECT_THAT(events, ElementsAre("+b"));
  EXPECT_THAT(offered, ElementsAre("-a"));
}

TEST_F(Focus, TabGoesThroughNestedControlsInTabOrderAndSkipsThoseThatCannotTakeIt) {
  // The order inside a parent counts for that parent alone. y is third in the window and holds b,
  // then x; x holds c, then d. With h hidden and o disabled, the whole order is a, b, c, d, e, and
  // x and y, being no tab stops, are passed over without losing their children.
  ControlDesign inner = Button("x", 2, {{"TabIndex", 1}, {"TabStop", false}});
  inner.controls = {Button("d", 3, {{"TabIndex", 1}}), Button("c", 4, {{"TabIndex", 0}})};
  ControlDesign outer = Button("y", 1, {{"TabIndex", 2}, {"TabStop", false}});
  outer.controls = {inner, Button("b", 5, {{"TabIndex", 0}})};
  const Object window = Open({Button("a", 0, {{"TabIndex", 0}}), Button("e", 6, {{"TabIndex", 4}}),
                              Button("h", 7, {{"TabIndex", 1}, {"Visible", false}}),
                              Button("o", 8, {{"TabIndex", 3}, {"Enabled", false}}), outer});
  EXPECT_THAT(TakeEvents(), ElementsAre("+a"));
  // The walk starts at a, which has the focus from the opening, and wraps around after e.
  EXPECT_EQ(Walk(window, "Tab", 6), "bcdeab");
  EXPECT_EQ(Walk(window, "shift+Tab", 6), "aedcba");
  SaveScreenshot("tab_order");

  // Hiding x takes c and d out of the order with it.
  Set(Member(window, "x"), {{"Visible", false}});
  EXPECT_EQ(Walk(window, "Tab", 3), "bea");
}

// Only a's neighbours in the tab order could take the focus from it, and it has none.
TEST_F(Focus, NoTabReachesAControlThatIsNoTabStop) {
  const Object window = Open({Button("a", 0), Button("b", 1, {{"TabStop", false}})});
  EXPECT_THAT(TakeEvents(), ElementsAre("+a"));
  PressKeys("Tab shift+Tab ctrl+Tab ctrl+shift+Tab");
  EXPECT_THAT(TakeEvents(), IsEmpty());
  // One more stroke shows that a still has the focus and did not just lose it without an event.
  EXPECT_EQ(Walk(window, "Tab", 1), "a");
}

TEST_F(Focus, KeysFindTheirWayThroughNestedContainers) {
  const auto container = [](const char* type, int line, Settings properties) {
    return ControlDesign{.type = type,
                         .name = type,
                         .bounds = Bounds{0, 40 * line, 200, 200},
                         .properties = std::move(properties)};
  };
  const auto define = [](const char* type, std::vector<ControlDesign> controls) {
    DefineWindow({.name = type, .base = "DesktopContainer", .controls = std::move(controls)});
  };
  // Inner is defined before Outer, whose design names it as a type. Its order is c, d, as h is
  // hidden; Outer's is b, Inner, e.
  define("Inner", {Button("d", 0, {{"TabIndex", 2}, {"Default", true}}),
                   Button("h", 1, {{"TabIndex", 1}, {"Visible", false}}),
                   Button("c", 2, {{"TabIndex", 0}})});
  define("Outer", {Button("e", 0, {{"TabIndex", 2}, {"Cancel", true}}),
                   container("Inner", 2, {{"TabIndex", 1}}), Button("b", 1, {{"TabIndex", 0}})});
  define("Off", {Button("o", 0)});
  const Object window = Open({Button("a", 0, {{"TabIndex", 0}}), Button("f", 1, {{"TabIndex", 3}}),
                              container("Off", 8, {{"TabIndex", 2}, {"Enabled", false}}),
                              container("Outer", 2, {{"TabIndex", 1}})});
  EXPECT_EQ(Walk(window, "Tab", 6), "bcdefa");
  EXPECT_EQ(Walk(window, "shift+Tab", 6), "fedcba");

  TakeEvents();
  // The default button is two containers deep and the cancel button one, and the window's keys
  // reach both.
  PressKeys("Return Escape");
  EXPECT_THAT(TakeEvents(), ElementsAre("d pressed", "e pressed"));

  RuntimeObject* inner = Member(Member(window, "Outer"), "Inner");
  Set(inner, {{"Visible", false}});
  EXPECT_EQ(Walk(window, "Tab", 4), "befa");
  Set(inner, {{"Visible", true}});
  Set(Member(window, "Off"), {{"Enabled", true}});
  // Off has tab index 2, between Outer's 1 and f's 3, so its button o comes after e.
  EXPECT_EQ(Walk(window, "Tab", 7), "bcdeofa");
}

TEST_F(Focus, ReturnAndEscapePushTheFirstButtonThatCanBePushed) {
  // The button named off is the first default one but is disabled, so Return goes on to ok.
  const Object window =
      Open({Button("plain", 0), Button("off", 1, {{"Default", true}, {"Enabled", false}}),
            Button("ok", 2, {{"Default", true}}), Button("cancel", 3, {{"Cancel", true}})});
  TakeEvents();
  PressKeys("Return KP_Enter Escape");
  EXPECT_THAT(TakeEvents(), ElementsAre("ok pressed", "ok pressed", "cancel pressed"));

  // The low bytes of these are the codes of Return, Escape and Enter.
  PressKeys("dead_caron c dead_caron e MonBrightnessDown");
  EXPECT_THAT(TakeEvents(), IsEmpty());

  Set(Member(window, "cancel"), {{"Visible", false}});
  PressKeys("Escape");
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(Focus, EachWindowGetsItsFocusBackWhenItIsActivated) {
  const Object first = Open({Button("a", 0), Button("b", 1)});
  Click(CenterOf(Member(first, "b")));
  // The click moves the focus before it pushes the button.
  EXPECT_THAT(TakeEvents(), ElementsAre("+a", "-a", "+b", "b pressed"));

  const Object second = Open({Button("c", 0)}, 500);
  EXPECT_THAT(TakeEvents(), ElementsAre("-b", "+c"));
  EXPECT_EQ(Own(getWindow(0)), second);

  ActivateWindow(first);
  // The focus returns to b, which had it last, and not to a, the first control.
  EXPECT_THAT(TakeEvents(), ElementsAre("-c", "+b"));
  EXPECT_EQ(Own(getWindow(0)), first);
}

TEST_F(Focus, AWindowWhoseFocusedControlWasDisabledMeanwhileFocusesTheNextOne) {
  const Object first = Open({Button("a", 0), Button("b", 1)});
  const Object second = Open({Button("c", 0)}, 500);
  // The first window is inactive here and a has already lost the focus, so this logs nothing; the
  // change shows when the window is activated and b gets the focus without another "+a".
  Set(Member(first, "a"), {{"Enabled", false}});
  ActivateWindow(first);
  EXPECT_THAT(TakeEvents(), ElementsAre("+a", "-a", "+c", "-c", "+b"));
}

TEST_F(Focus, AFocusChosenBeforeTheWindowAppearsHolds) {
  // Open would wait for the window to become active, and a would have the focus by then. Here the
  // choice comes first, so no "+a" may appear.
  const Object window = OpenWindow({.controls = {Button("a", 0), Button("b", 1)}});
  RuntimeSetFocus(Member(window, "b"));
  WaitUntilActive(window);
  EXPECT_THAT(TakeEvents(), ElementsAre("+b"));
}

TEST_F(Focus, HidingOrDisablingAControlTakesItsFocus) {
  const Object window = Open({Button("a", 0), Button("b", 1)});
  // Disabling a takes its focus without passing it on; b gets it through Tab. Once b is hidden
  // too, nothing in the window has it.
  Set(Member(window, "a"), {{"Enabled", false}});
  PressKeys("Tab");
  Set(Member(window, "b"), {{"Visible", false}});
  EXPECT_THAT(TakeEvents(), ElementsAre("+a", "-a", "+b", "-b"));
  EXPECT_FALSE(Own(WindowFocusGetter(window, 0)));
}

// Neither would take the keys that the user types.
TEST_F(Focus, AHiddenOrDisabledControlIsNotGivenTheFocusOfItsWindow) {
  const Object window = Open({Button("a", 0), Button("b", 1), Button("c", 2)});
  Set(Member(window, "b"), {{"Visible", false}});
  Set(Member(window, "c"), {{"Enabled", false}});
  for (const char* name : {"b", "c"}) {
    WindowFocusSetter(window, 0, Member(window, name));
    // The space pushes a in each round, which shows that the keys still go to it.
    PressKeys("space");
    EXPECT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, "a")) << name;
  }
  SaveScreenshot("focus_kept_from_hidden_and_disabled");
  EXPECT_THAT(TakeEvents(), ElementsAre("+a", "a pressed", "a pressed"));
}

// The control that has the focus now has been asked about no key, and may not want it.
TEST_F(Focus, AKeyWhoseHandlerMovesTheFocusGoesNoFurther) {
  RuntimeObject* window = nullptr;
  std::vector<std::string> keys;
  const auto field = [&](const char* name, int line, bool movesFocus) {
    // Copies name and movesFocus, which are gone once field returns; window and keys live as long
    // as the test.
    const auto keyDown = [&, name, movesFocus](RuntimeObject*, stringStorage* key) {
      keys.push_back(std::string(name) + " " + Bytes(key));
      if (movesFocus) RuntimeSetFocus(Member(window, "b"));
      // Field a moves the focus but does not claim the key, so the key would still be typed
      // somewhere if the move did not end its way.
      return !movesFocus;
    };
    return ControlDesign{.type = "DesktopTextField",
                         .name = name,
                         .bounds = Bounds{20, 10 + 40 * line, 120, 30},
                         .handlers = {{"KeyDown", keyDown}}};
  };
  const Object opened = Open({field("a", 0, true), field("b", 1, false), field("c", 2, false)});
  window = opened;
  TypeText("x");
  RuntimeSetFocus(Member(window, "a"));
  // The handler moves the focus from a to b. A Tab that still took effect after that would carry
  // it on to c.
  PressKeys("Tab");
  SaveScreenshot("key_whose_handler_moves_the_focus");
  EXPECT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, "b"));
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_EQ(Take(editTextGetter(Member(window, name), 0)), "") << name;
  }
  EXPECT_THAT(keys, ElementsAre("a x", "a \t"));
}

TEST_F(Focus, AControlMovedIntoAContainerTakesItsTurnThereByItsTabIndex) {
  ControlDesign box = {.type = "DesktopGroupBox",
                       .name = "Box",
                       .bounds = Bounds{10, 80, 250, 200},
                       .properties = {{"TabIndex", 1}}};
  box.controls = {Button("d", 3, {{"TabIndex", 1}}), Button("e", 4, {{"TabIndex", 3}})};
  const Object window =
      Open({Button("a", 0, {{"TabIndex", 0}}), box, Button("b", 1, {{"TabIndex", 2}}),
            Button("c", 2, {{"TabIndex", 3}})});
  EXPECT_EQ(Walk(window, "Tab", 5), "debca");

  RuntimeObject* container = Member(window, "Box");
  // With c at 0 and b at 2, the box's order becomes c, d, b, e, whatever order they are moved in.
  Set(Member(window, "c"), {{"TabIndex", 0}});
  DesktopUIControl_ParentSetter(Member(window, "c"), container);
  DesktopUIControl_ParentSetter(Member(window, "b"), container);
  EXPECT_EQ(Walk(window, "Tab", 5), "cdbea");
  EXPECT_EQ(Walk(window, "shift+Tab", 5), "ebdca");
}

TEST_F(Focus, AControlThatTheLosingOneHidesOrDisablesTakesNoFocus) {
  RuntimeObject* window = nullptr;
  const char* victim = "b";
  Settings change = {{"Enabled", false}};
  ControlDesign a = Button("a", 0);
  // Replaces a's own FocusLost handler, so no "-a" is logged in this test.
  for (Handler& handler : a.handlers) {
    if (std::string_view(handler.event) != "FocusLost") continue;
    // Captures by reference, so the test can choose another victim and change for the second
    // round.
    handler.code = [&](RuntimeObject*) { Set(Member(window, victim), change); };
  }
  const Object opened = Open({a, Button("b", 1), Button("c", 2)});
  window = opened;
  // a disables b just as b is about to get the focus. Nothing has it afterwards, not even c, and
  // the space pushes no button.
  PressKeys("Tab space");
  EXPECT_FALSE(Own(WindowFocusGetter(window, 0)));

  RuntimeSetFocus(Member(window, "a"));
  victim = "c";
  change = {{"Visible", false}};
  // b is still disabled, so this Tab heads for c, which a now hides.
  PressKeys("Tab");
  EXPECT_FALSE(Own(WindowFocusGetter(window, 0)));
  EXPECT_THAT(TakeEvents(), ElementsAre("+a", "+a"));
}

}  // namespace
}  // namespace test
