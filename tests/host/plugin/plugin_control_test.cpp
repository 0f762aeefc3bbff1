/*
 * Tests a plug-in's control inside the host by sending a window simulated clicks, keys and wheel
 * notches and comparing what arrives on two sides. The plug-in keeps one growing text log of what
 * its control was told, while the application side notes the events and exceptions that reach its
 * handlers. The fixture defines the control's class, brings up the host and resolves the plug-in
 * classes before a test opens a window, and tests steer the control through setters that the
 * plug-in exports. Later tests register control records after that resolving, or end dials while
 * another thread looks up names.
 */
#include <gtk/gtk.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>

#include "standin/menu_builder.h"
#include "standin/window_builder.h"
#include "tests/core/thread/threads.h"
#include "tests/host/plugin/host_functions.h"
#include "tests/support/application.h"
#include "tests/support/desktop.h"
#include "tests/support/event_log.h"
#include "tests/support/pixels.h"
#include "vell/arithmetic.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/graphics.h"
#include "vell/menu.h"
#include "vell/page_panel.h"
#include "vell/picture.h"
#include "vell/window.h"

namespace test {
namespace {

// The test plug-in's control "Dial" paints itself red (blue into another Graphics), notes what
// reaches it, takes F2 before anything else, and raises Pressed(x, y) from its press and
// Turned(delta) from a notch of the wheel, of which it takes only those down.
class PluginControl : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    // CustomControlCreatePane is what asks for the plug-in's pane. The definition alone is not
    // enough: the class Unclaimed below is built in the same way, but no plug-in registered it,
    // and it gets no pane.
    Define({.name = "Dial",
            .base = "RectControl",
            .construct = CustomControlConstructor,
            .destructor = CustomControlDestructor,
            .events = {"Pressed", "Turned"},
            .handlers = {{"CreatePane", CustomControlCreatePane}}});
    mHost.emplace();
    // Resolving comes last because it gives a plug-in's control the room for its data. A record
    // registered after it finds no room, as the tests with gLateControl show.
    ResolvePluginClasses();
  }

  // Returns a copy of the whole log up to now, so a test can keep it and later ask LogAfter for
  // what was added.
  std::string Log() const { return mHost->Plugin<const char*()>("TestPluginControlLog")(); }

  // Opens a window with one dial at left 20, top 30, 80 wide and 40 high, and returns once it has
  // painted. Tests rely on both: the point 10, 5 in the dial is 30, 35 in the window, and the log
  // already begins with open and paint before any input is sent.
  Object ShowDial(std::vector<Handler> handlers, std::vector<Handler> windowHandlers = {}) {
    Object window = OpenWindow({.handlers = std::move(windowHandlers),
                                .controls = {{.type = "Dial",
                                              .name = "Dial",
                                              .bounds = {{20, 30, 80, 40}},
                                              .handlers = std::move(handlers)}}});
    WaitUntilActive(window);
    EXPECT_TRUE(RunUntil([&] { return Log().find("paint") != std::string::npos; }));
    return window;
  }

  // The part of the log after the given one.
  std::string LogAfter(const std::string& earlier) const {
    const std::string log = Log();
    EXPECT_EQ(log.substr(0, earlier.size()), earlier);
    // substr throws for a start beyond the end, so the minimum gives an empty string when the log
    // is shorter than the earlier one. The expectation above has failed by then but does not stop
    // the test.
    return log.substr(std::min(earlier.size(), log.size()));
  }

  bool HasFocus(RuntimeObject* control) const {
    return mHost->Host<bool(RuntimeObject*)>("QUIMGetControlFocus")(control);
  }

  void* QUIMGetControlHandleOf(RuntimeObject* control) const {
    return mHost->Host<void*(RuntimeObject*)>("QUIMGetControlHandle")(control);
  }

  // Filled in SetUp and not with the fixture, so that ApplicationTest::SetUp and the definition of
  // the Dial come first.
  std::optional<HostFunctions> mHost;
  EventLog mEvents;
};

TEST_F(PluginControl, PaintsAndGetsTheUsersClicksAndKeys) {
  const Object window = ShowDial({mEvents.Of<int64_t, int64_t>("Pressed")});
  RuntimeObject* dial = Member(window, "Dial");
  // Lets the events of the opening run out, so that the picture is taken of a window at rest.
  Settle();
  const PixelGrid shown = ScreenPixels(AreaOf(dial));
  EXPECT_TRUE(SameColor(shown.At(shown.width / 2, shown.height / 2), kRed, 8));

  Click(At(dial, 10, 5));
  PressKeys("x");
  // The click at 10, 5 is logged in window coordinates: 20 + 10 and 30 + 5. Key codes are logged
  // in hexadecimal, so x shows as 78. The click also gives the dial the focus, without which the
  // key would not reach it.
  EXPECT_EQ(Log(), "open\npaint\ndown 30 35\nup 30 35\nraw 78 0\nkey x\nrelease 78 78 0\n");
  EXPECT_THAT(mEvents.Take(), ElementsAre("Dial.Pressed 30 35"));
}

TEST_F(PluginControl, TakesTheFocusFromAClickOnlyWhenItTakesPresses) {
  const Object window = ShowDial({});
  RuntimeObject* dial = Member(window, "Dial");
  // The dial must start without the focus, or the first expectation would say nothing about the
  // click.
  clearFocus();
  // The setting belongs to the plug-in and not to one dial, so the test puts it back as soon as
  // the click is over.
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialTakesPresses")(0);
  Click(At(dial, 10, 5));
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialTakesPresses")(1);
  EXPECT_FALSE(HasFocus(dial));
  Click(At(dial, 10, 5));
  EXPECT_TRUE(HasFocus(dial));
  // Two clicks leave one down and one up: the press that the dial did not take adds no line, and
  // neither does its release.
  EXPECT_EQ(Log(), "open\npaint\ndown 30 35\nup 30 35\n");
}

// A press whose handler raised takes neither the focus nor the mouse, and the exception stays
// pending until the press is over.
TEST_F(PluginControl, TakesNeitherTheFocusNorTheMouseForAPressWhoseHandlerRaised) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  // Counts how often the exception is offered to the application's own event. It has to stay 0
  // while the exception still reaches the collected list once.
  int offeredMeanwhile = 0;
  AddHandler(App(), "UnhandledException", [&](RuntimeObject*, RuntimeObject*) {
    ++offeredMeanwhile;
    return true;
  });
  const Handler raising = {"Pressed",
                           [](RuntimeObject*, int64_t, int64_t) { RaiseOutOfBoundsException(); }};
  const Object window = ShowDial({raising});
  RuntimeObject* dial = Member(window, "Dial");
  clearFocus();
  Click(At(dial, 10, 5));
  // Ends on either outcome, so that a wrongly offered exception shows in the expectations below.
  // The result of the wait itself is not checked.
  RunUntil([&] { return !raised.empty() || offeredMeanwhile > 0; });
  Settle();
  EXPECT_FALSE(HasFocus(dial));
  // No up follows the down: the dial did not get the mouse, so the release is not reported to it.
  EXPECT_EQ(Log(), "open\npaint\ndown 30 35\n");
  EXPECT_EQ(raised.size(), 1U);
  EXPECT_EQ(offeredMeanwhile, 0);
}

TEST_F(PluginControl, FollowsADragOutsideItselfInWindowCoordinates) {
  const Object window = ShowDial({});
  RuntimeObject* dial = Member(window, "Dial");
  // The dial is 80 by 40, so the end point 100, 60 lies outside it on both axes. In the window it
  // is 120, 90, that is 20 + 100 and 30 + 60.
  Drag(At(dial, 10, 5), At(dial, 100, 60),
       [&] { return Log().find("drag 120 90") != std::string::npos; });
  EXPECT_TRUE(RunUntil([&] { return Log().find("up") != std::string::npos; }));
  const std::string log = Log();
  // How many drag lines come between is left open, as it depends on how the movement is split up.
  // Only the part before the first drag and the last two lines are fixed.
  EXPECT_EQ(log.substr(0, log.find("drag")), "open\npaint\ndown 30 35\n");
  EXPECT_TRUE(log.ends_with("\ndrag 120 90\nup 120 90\n")) << log;
}

TEST_F(PluginControl, FollowsThePointerAndTheWheelInWindowCoordinates) {
  const Object window = ShowDial({});
  RuntimeObject* dial = Member(window, "Dial");
  // Starts outside the dial, at 10, 20 in the window, so that the first move into it counts as
  // entering.
  MoveMouse(At(dial, -10, -10));
  Settle();
  const std::string opened = Log();
  // Hover lines are switched on for this stretch only. Other tests compare the log as a whole, and
  // lines from a passing pointer would upset them.
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialNotesHover")(1);
  MoveMouse(At(dial, 10, 5));
  MoveMouse(At(dial, 20, 8));
  for (const Button notch : {Button::kWheelDown, Button::kWheelUp}) {
    PressButton(notch);
    ReleaseButton(notch);
  }
  // 90 is beyond the dial's width of 80, so this move leaves it and brings the exit line.
  MoveMouse(At(dial, 90, 8));
  EXPECT_TRUE(RunUntil([&] { return Log().ends_with("exit\n"); }));
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialNotesHover")(0);
  // The moves become 30, 35 and 40, 38, and both notches are logged at the last of these. A notch
  // down counts 3 and a notch up -3.
  EXPECT_EQ(LogAfter(opened),
            "enter\nmove 30 35\nmove 40 38\nwheel 40 38 3\nwheel 40 38 -3\nexit\n");
}

// A notch up goes on to the window, unless the dial's handler closed the dial.
TEST_F(PluginControl, KeepsTheNotchOfTheWheelThatClosedIt) {
  // Captured by reference, so the one handler can leave the dial open at the first notch and close
  // it at the second.
  bool closes = false;
  const auto turned = [&](RuntimeObject* dial, int64_t delta) {
    mEvents.Note(dial, "Turned", delta);
    if (closes) ControlClose(dial);
  };
  const Object window =
      ShowDial({{"Turned", turned}},
               {mEvents.Answering<int64_t, int64_t, int64_t, int64_t>(true, "MouseWheel")});
  MoveMouse(At(Member(window, "Dial"), 10, 5));
  for (const bool closing : {false, true}) {
    closes = closing;
    PressButton(Button::kWheelUp);
    ReleaseButton(Button::kWheelUp);
  }
  // The first notch is noted by the dial and then by the window. The second is noted by the dial
  // alone, although by then the dial is gone and could not have answered for itself.
  EXPECT_EQ(Member(window, "Dial"), nullptr);
  EXPECT_THAT(mEvents.Take(), ElementsAre("Dial.Turned -3", "DesignedWindow.MouseWheel 30 35 0 -3",
                                          "Dial.Turned -3"));
}

// A notch whose handler raised goes no further: the window does not hear of it.
TEST_F(PluginControl, KeepsTheNotchOfTheWheelWhoseHandlerRaised) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  const auto turned = [&](RuntimeObject* dial, int64_t delta) {
    mEvents.Note(dial, "Turned", delta);
    RaiseIOException("Turned");
  };
  // The window's handler would answer true and note the notch if it were asked, so its absence
  // from the events shows that the notch stopped at the dial.
  const Object window =
      ShowDial({{"Turned", turned}},
               {mEvents.Answering<int64_t, int64_t, int64_t, int64_t>(true, "MouseWheel")});
  MoveMouse(At(Member(window, "Dial"), 10, 5));
  PressButton(Button::kWheelUp);
  ReleaseButton(Button::kWheelUp);
  RunUntil([&] { return !raised.empty(); });
  Settle();
  EXPECT_THAT(mEvents.Take(), ElementsAre("Dial.Turned -3"));
  EXPECT_EQ(raised.size(), 1U);
}

// The canvas cuts off the dial's top-left corner, so the dial is hit only inside the canvas.
TEST_F(PluginControl, HearsOfThePointerOnceInsideAParentThatCutsItOff) {
  const Object window = OpenWindow(
      {.controls = {
           {.type = "Canvas",
            .name = "Canvas",
            .bounds = {{40, 50, 100, 80}},
            .controls = {{.type = "Dial", .name = "Dial", .bounds = {{20, 30, 80, 40}}}}}}});
  WaitUntilActive(window);
  EXPECT_TRUE(RunUntil([&] { return Log().find("paint") != std::string::npos; }));
  MoveMouse(At(window, 5, 5));
  Settle();
  const std::string opened = Log();
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialNotesHover")(1);
  // The dial spans 20 to 100 across and 30 to 70 down, but the canvas begins at 40, 50. So 30, 40
  // lies in the dial's bounds and still brings no line, while 45, 55 is inside both and brings
  // enter and move.
  MoveMouse(At(window, 30, 40));
  MoveMouse(At(window, 45, 55));
  MoveMouse(At(window, 60, 62));
  MoveMouse(At(window, 45, 55));
  MoveMouse(At(window, 5, 5));
  EXPECT_TRUE(RunUntil([&] { return Log().ends_with("exit\n"); }));
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialNotesHover")(0);
  // One enter and one exit for the whole path: the moves between points that are visible do not
  // enter the dial again.
  EXPECT_EQ(LogAfter(opened), "enter\nmove 45 55\nmove 60 62\nmove 45 55\nexit\n");
}

// A key first goes to the dial's raw slot. If it is not taken there, a shortcut is matched against
// the menus, and the dial may answer for the chosen item before the window's menu handler does. A
// key that is no shortcut is typed into the dial.
TEST_F(PluginControl, SeesKeysBeforeTheMenusAndAnswersForItsMenuItems) {
  const Object bar =
      NewMenuBar({{.text = "&File", .items = {{.name = "FileNew", .text = "&New", .key = "N"}}}});
  // The menu bar is put in place from SetupBindings, so the window already has it when ShowDial
  // returns.
  const Object window = ShowDial(
      {}, {{"SetupBindings", [&](RuntimeObject* self) { WindowMenuBarSetter(self, 0, bar); }}});
  int chosen = 0;
  AddMenuHandler(window, "FileNew", [&](RuntimeObject*, int64_t) { return ++chosen, true; });
  // Gives the dial the focus, so that the keys go to it.
  Click(At(Member(window, "Dial"), 5, 5));
  const std::string opened = Log();

  PressKeys("F2 y");
  // A direct call, which accounts for the single enable menus line before the first shortcut.
  enableMenuItems(nullptr);
  PressKeys("ctrl+n");
  EXPECT_EQ(chosen, 1);
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialTakesMenus")(1);
  PressKeys("ctrl+n");
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialTakesMenus")(0);
  // Still 1: the dial answered the second shortcut itself, so the window's handler was not
  // reached.
  EXPECT_EQ(chosen, 1);
  // A shortcut has the menus enabled before it is matched and after it is done.
  EXPECT_EQ(LogAfter(opened),
            "raw ffbf 0\nrelease bf ffbf 0\nraw 79 0\nkey y\nrelease 79 79 0\nenable menus\n"
            "raw 6e 1000\nenable menus\nmenu action\nenable menus\nrelease 6e 6e 1000\n"
            "raw 6e 1000\nenable menus\nmenu action\nenable menus\nrelease 6e 6e 1000\n");
}

// The dial's slot of that name raises, as the application's handler that it asks would, and
// answers false; the others answer as the dial does.
std::string gRaisingSlot;
// Called with the name of the slot that the dial has just reached. Of the slots that do not raise,
// only key answers 1, which takes the typed key. The view makes the comparison go by the
// characters and not by the address of the literal.
uint8_t RaiseAt(const char* slot) {
  if (slot != gRaisingSlot) return std::string_view(slot) == "key";
  RaiseIOException(slot);
  return 0;
}

// A key that raised where the dial looks at it first, or where it types it, goes no further:
// neither the menus nor the window hear of it.
TEST_F(PluginControl, EndsAKeyAtItsSlotThatRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  const Object bar =
      NewMenuBar({{.text = "&File",
                   .items = {{.name = "FileNew",
                              .text = "&New",
                              .key = "N",
                              .handlers = {mEvents.Answering(true, "MenuItemSelected")}}}}});
  const Object window = ShowDial(
      {}, {{"SetupBindings", [&](RuntimeObject* self) { WindowMenuBarSetter(self, 0, bar); }},
           mEvents.Answering<stringStorage*>(false, "KeyDown")});
  Click(At(Member(window, "Dial"), 5, 5));
  const std::string opened = Log();
  // From here the dial asks RaiseAt at its slots. Passing null further down ends that.
  mHost->Plugin<void(uint8_t(*)(const char*))>("TestPluginSetDialAsks")(RaiseAt);
  // With raw, both ctrl+n and y raise at the first look. With key, ctrl+n passes and reaches its
  // menu item, and only y raises when it is typed. That makes three exceptions and one chosen
  // item.
  for (const char* slot : {"raw", "key"}) {
    gRaisingSlot = slot;
    PressKeys("ctrl+n y");
  }
  gRaisingSlot.clear();
  // Nothing raises now, and the dial takes the typed y. The window's KeyDown therefore stays
  // silent here too, this time because the key was answered.
  PressKeys("y");
  Settle();
  mHost->Plugin<void(uint8_t(*)(const char*))>("TestPluginSetDialAsks")(nullptr);
  EXPECT_EQ(raised.size(), 3U);
  EXPECT_THAT(mEvents.Take(), ElementsAre("DesignedMenuItem.MenuItemSelected"));
  // The third line of keys has no menu action, unlike in the test before: here the menu item has a
  // handler of its own that answers true, so the dial is not asked.
  EXPECT_EQ(LogAfter(opened),
            "raw 6e 1000\nrelease 6e 6e 1000\nraw 79 0\nrelease 79 79 0\n"
            "raw 6e 1000\nenable menus\nenable menus\nrelease 6e 6e 1000\n"
            "raw 79 0\nkey y\nrelease 79 79 0\n"
            "raw 79 0\nkey y\nrelease 79 79 0\n");
}

// The dial's enabling of the menus raised, so that the canvas around it is not asked.
TEST_F(PluginControl, EndsTheEnablingOfTheMenusAtItsSlotThatRaises) {
  const Object window = OpenWindow(
      {.controls = {
           {.type = "Canvas",
            .name = "Canvas",
            .bounds = {{10, 10, 200, 100}},
            .handlers = {mEvents.Of("EnableMenuItems")},
            .controls = {{.type = "Dial", .name = "Dial", .bounds = {{20, 30, 80, 40}}}}}}});
  WaitUntilActive(window);
  Click(At(Member(window, "Dial"), 5, 5));
  // Drops what the opening and the click have noted, so that only the two calls below are counted.
  mEvents.Take();
  mHost->Plugin<void(uint8_t(*)(const char*))>("TestPluginSetDialAsks")(RaiseAt);
  for (const char* slot : {"", "enable menus"}) {
    gRaisingSlot = slot;
    enableMenuItems(nullptr);
  }
  gRaisingSlot.clear();
  mHost->Plugin<void(uint8_t(*)(const char*))>("TestPluginSetDialAsks")(nullptr);
  // The menus were enabled by a direct call and not from an event, so the exception is still
  // pending on return and the test has to take it. Left there, it would run on into whatever comes
  // next.
  const Object raised = Own(RuntimeTakeCurrentException());
  // Must stop the test, since the message is read from this object next.
  ASSERT_TRUE(raised);
  EXPECT_EQ(Take(RuntimeExceptionMessageGetter(raised)), "enable menus");
  // Two calls but one note: the call in which the dial raised did not get as far as the canvas.
  EXPECT_THAT(mEvents.Take(), ElementsAre("Canvas.EnableMenuItems"));
}

TEST_F(PluginControl, DrawsIntoAnotherGraphicsWhereItStands) {
  const Object window = ShowDial({});
  RuntimeObject* dial = Member(window, "Dial");
  const Object picture = Own(newPicture(200, 100, 32));
  const Object graphics = Own(pictureGraphicsGetter(picture, 0));
  Fill(graphics, kWhite, {0, 0, 200, 100});
  // Drawn at 10, 20, the dial covers 10 to 90 across and 20 to 60 down. The four pixels lie just
  // outside and just inside two opposite corners, which checks the place as well as the size.
  RuntimeControlDrawInto(dial, graphics, 10, 20);
  EXPECT_EQ(graphicsPixelGetter(graphics, 5, 25), kWhite);
  EXPECT_EQ(graphicsPixelGetter(graphics, 15, 25), kBlue);
  EXPECT_EQ(graphicsPixelGetter(graphics, 85, 55), kBlue);
  EXPECT_EQ(graphicsPixelGetter(graphics, 95, 65), kWhite);
  EXPECT_TRUE(Log().ends_with("draw into\n"));

  // Without its own way the plug-in paints there as on the screen.
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialDrawsInto")(0);
  // At 100, 0 the dial covers 100 to 180 across and 0 to 40 down, clear of the first drawing. Red
  // here is the colour that it has on the screen.
  RuntimeControlDrawInto(dial, graphics, 100, 0);
  mHost->Plugin<void(uint8_t)>("TestPluginSetDialDrawsInto")(1);
  EXPECT_EQ(graphicsPixelGetter(graphics, 95, 5), kWhite);
  EXPECT_EQ(graphicsPixelGetter(graphics, 105, 5), kRed);
  EXPECT_EQ(graphicsPixelGetter(graphics, 175, 35), kRed);
  EXPECT_EQ(graphicsPixelGetter(graphics, 185, 45), kWhite);
}

TEST_F(PluginControl, ShowsAWidgetOfThePluginsOwn) {
  // The new widget has a floating reference, which the container that takes it in makes its own,
  // so the test does not release it.
  GtkWidget* widget = gtk_event_box_new();
  // Has to be set before the window opens, as the dial takes the widget while its pane is made. It
  // is set back to null right after, so that a later dial does not get the same widget.
  mHost->Plugin<void(void*)>("TestPluginSetDialWidget")(widget);
  const Object window = ShowDial({});
  mHost->Plugin<void(void*)>("TestPluginSetDialWidget")(nullptr);
  EXPECT_EQ(QUIMGetControlHandleOf(Member(window, "Dial")), widget);
  EXPECT_TRUE(gtk_widget_get_mapped(widget));
  const PixelGrid shown = ScreenPixels(AreaOf(Member(window, "Dial")));
  EXPECT_TRUE(SameColor(shown.At(shown.width / 2, shown.height / 2), kRed, 8));
}

// The label has no GdkWindow of its own, so the dial's cursor goes on the one that the window's own
// cursor goes on. With the option the window leaves it there while the pointer is over the dial;
// without, it puts its own back at the next move.
TEST_F(PluginControl, KeepsTheCursorThatThePluginSetsItself) {
  // The test owns this reference and gives it back after both rounds, when no window of the test
  // is on the screen any more.
  GdkCursor* cross = gdk_cursor_new_for_display(gdk_display_get_default(), GDK_CROSS);
  const auto setCursor = mHost->Plugin<void(void*)>("TestPluginSetDialCursor");
  const auto setFlags = mHost->Plugin<void(uint32_t)>("TestPluginSetDialFlags");
  const auto setWidget = mHost->Plugin<void(void*)>("TestPluginSetDialWidget");
  for (const bool setsOwn : {true, false}) {
    setCursor(cross);
    // The flags are put back before the pointer moves, so the cursor that stays in the first round
    // shows that the dial goes by the flags it was opened with.
    setFlags(kPluginControlAcceptFocus | (setsOwn ? kPluginControlAdjustCursor : 0));
    GtkWidget* label = gtk_label_new("dial");
    setWidget(label);
    const Object window =
        OpenWindow({.controls = {{.type = "Dial", .name = "Dial", .bounds = {{20, 30, 80, 40}}}}});
    WaitUntilActive(window);
    setWidget(nullptr);
    setFlags(kPluginControlAcceptFocus);
    RuntimeObject* dial = Member(window, "Dial");
    MoveMouse(At(window, 5, 5));
    mHost->Plugin<void(uint8_t)>("TestPluginSetDialNotesHover")(1);
    MoveMouse(At(dial, 10, 5));
    // Waits until the plug-in's cursor is really there. Without this, a null in the second round
    // could also mean that the cursor was never set.
    EXPECT_TRUE(RunUntil([&] { return gdk_window_get_cursor(gtk_widget_get_window(label)); }));
    MoveMouse(At(dial, 20, 8));
    // The log line for 20, 8, logged as 40 38, tells that the second move has arrived, which is
    // the move at which the window may put back its own cursor.
    EXPECT_TRUE(RunUntil([&] { return Log().ends_with("move 40 38\n"); }));
    mHost->Plugin<void(uint8_t)>("TestPluginSetDialNotesHover")(0);
    EXPECT_EQ(gdk_window_get_cursor(gtk_widget_get_window(label)), setsOwn ? cross : nullptr)
        << setsOwn;
    setCursor(nullptr);
    RuntimeCloseWindow(window);
    EXPECT_TRUE(RunUntil([&] { return !IsOnScreen(window); }));
  }
  g_object_unref(cross);
}

TEST_F(PluginControl, HearsOfANewScale) {
  const Object window = ShowDial({});
  const std::string opened = Log();
  ChangeDesktopScale(2);
  // Only the first line is compared, its 8 characters including the line break, as repaints may
  // follow.
  EXPECT_EQ(LogAfter(opened).substr(0, 8), "scale 2\n");
}

TEST_F(PluginControl, HearsOfBeingDisabledHiddenAndMoved) {
  const Object window = ShowDial({});
  RuntimeObject* dial = Member(window, "Dial");
  const std::string opened = Log();
  Set(dial, {{"Enabled", false}});
  EXPECT_FALSE(gtk_widget_get_sensitive(static_cast<GtkWidget*>(QUIMGetControlHandleOf(dial))));
  Set(dial, {{"Visible", false}});
  Set(dial, {{"Visible", true}});
  Set(dial, {{"Left", 40}});
  // The number tells what kind of thing changed and not its new value: hiding and showing both
  // give 4, while disabling gives 2 and moving gives 8.
  EXPECT_EQ(LogAfter(opened), "state 2\nstate 4\nstate 4\nstate 8\n");
}

// The window goes away while the dial is still handling its press. The log must end with close,
// with no up after it.
TEST_F(PluginControl, ClosesItsWindowFromItsOwnHandler) {
  const Object window = ShowDial({{"Pressed", [](RuntimeObject* dial, int64_t, int64_t) {
                                     // The getter hands over a reference, which Own releases once
                                     // the window has been told to close.
                                     RuntimeCloseWindow(Own(controlWindowGetter(dial, 0)));
                                   }}});
  Click(At(Member(window, "Dial"), 5, 5));
  EXPECT_TRUE(RunUntil([&] { return !IsOnScreen(window); }));
  EXPECT_EQ(Log(), "open\npaint\ndown 25 35\nclose\n");
}

// Closed from its own press, the dial hears of its close then, once, and idles no more.
TEST_F(PluginControl, HearsOfItsCloseWhenTheControlIsClosed) {
  const auto idles = mHost->Plugin<int()>("TestPluginDialIdles");
  const Object window =
      ShowDial({{"Pressed", [](RuntimeObject* dial, int64_t, int64_t) { ControlClose(dial); }}});
  Click(At(Member(window, "Dial"), 5, 5));
  // Read straight after the click, with no waiting for the window, since closing the control must
  // be heard at once.
  EXPECT_EQ(Log(), "open\npaint\ndown 25 35\nclose\n");
  const int closed = idles();
  Settle();
  EXPECT_EQ(idles(), closed);
  // The window closes without its former dial, and the log compared below must not gain a second
  // close.
  RuntimeCloseWindow(window);
  EXPECT_TRUE(RunUntil([&] { return !IsOnScreen(window); }));
  EXPECT_EQ(Log(), "open\npaint\ndown 25 35\nclose\n");
}

TEST_F(PluginControl, IdlesWhileItsWindowIsOpen) {
  const auto idles = mHost->Plugin<int()>("TestPluginDialIdles");
  const Object window = ShowDial({});
  const int first = idles();
  // Three more idles, and not one, show that they keep coming.
  EXPECT_TRUE(RunUntil([&] { return idles() >= first + 3; }));
  RuntimeCloseWindow(window);
  // Read right after the call, before the window has left the screen: the idling must end with the
  // closing itself.
  const int closed = idles();
  Settle();
  EXPECT_EQ(idles(), closed);
}

// What a plug-in learns of a control through the host, with its pane and before it has one.
TEST_F(PluginControl, AnswersWhereItStandsWhereItLiesAndWhatItShows) {
  auto* bounds = mHost->Host<void(RuntimeObject*, int16_t*)>("GetControlBounds");
  auto* parent = mHost->Host<RuntimeObject*(RuntimeObject*)>("QUIMGetControlParent");
  auto* windowOf = mHost->Host<RuntimeObject*(RuntimeObject*)>("getControlWindow");
  auto* name = mHost->Host<stringStorage*(RuntimeObject*)>("QUIMGetControlName");
  auto* visible = mHost->Host<bool(RuntimeObject*)>("GetControlVisible");
  auto* shown = mHost->Host<bool(RuntimeObject*)>("GetTabPanelVisible");
  auto* enabled = mHost->Host<bool(RuntimeObject*)>("QUIMGetControlEnabled");
  auto* graphics = mHost->Host<RuntimeObject*(RuntimeObject*)>("QUIMGetControlGraphics");
  auto* focus = mHost->Host<void(RuntimeObject*, bool)>("QUIMSetControlFocus");
  auto* gtkWindow = mHost->Host<void*(RuntimeObject*)>("QUIMGetWindowHandle");
  const auto boundsOf = [&](RuntimeObject* control) {
    // The host fills in four 16-bit numbers in the order top, left, bottom, right. Left 20, top
    // 10, width 200 and height 100 thus give 10, 20, 110, 220.
    std::array<int16_t, 4> rect{};
    bounds(control, rect.data());
    return rect;
  };

  Define({.name = "KnobDial", .base = "Dial"});  // the application's, made of the plug-in's
  // Belongs to no window, so it has no pane. Its properties can still be asked, but it has no
  // graphics and no parent and does not count as shown.
  const Object loose = New("Dial");
  Set(loose, {{"Left", 20}, {"Top", 10}, {"Width", 200}, {"Height", 100}});
  EXPECT_EQ(boundsOf(loose), (std::array<int16_t, 4>{10, 20, 110, 220}));
  EXPECT_EQ(graphics(loose), nullptr);
  EXPECT_EQ(parent(loose), nullptr);
  EXPECT_TRUE(visible(loose));
  EXPECT_TRUE(enabled(loose));
  EXPECT_FALSE(shown(loose));

  const Object window = OpenWindow(
      {.controls = {{.type = "PagePanel",
                     .name = "Pages",
                     .bounds = {{150, 5, 100, 100}},
                     .properties = {{"PanelCount", 2}},
                     .controls = {{.type = "Dial",
                                   .name = "Paged",
                                   .bounds = {{160, 10, 20, 20}},
                                   .properties = {{"TabPanelIndex", 2}}}}},
                    {.type = "Canvas",
                     .name = "Canvas",
                     .bounds = {{40, 50, 100, 80}},
                     .controls = {{.type = "Dial", .name = "Inner", .bounds = {{60, 70, 30, 20}}}}},
                    {.type = "Dial", .name = "Dial", .bounds = {{5, 5, 20, 20}}},
                    {.type = "KnobDial", .name = "Knob", .bounds = {{5, 40, 20, 20}}}}});
  WaitUntilActive(window);
  RuntimeObject* dial = Member(window, "Dial");
  RuntimeObject* inner = Member(window, "Inner");
  // Bounds are in window coordinates even inside the canvas: top 70 and left 60 come back as they
  // were set, and not less the canvas's 50 and 40.
  EXPECT_EQ(boundsOf(inner), (std::array<int16_t, 4>{70, 60, 90, 90}));
  // A control that lies directly on the window has no parent. The window is asked for separately
  // and is also found through a canvas.
  EXPECT_EQ(parent(dial), nullptr);
  EXPECT_EQ(parent(inner), Member(window, "Canvas"));
  EXPECT_EQ(windowOf(inner), window.Get());
  EXPECT_EQ(Take(name(inner)), "Inner");
  EXPECT_TRUE(shown(inner));
  RuntimeObject* paged = Member(window, "Paged");
  EXPECT_FALSE(shown(paged));  // on the page that is not showing
  EXPECT_TRUE(visible(paged));
  // Pages count from 0 here, but TabPanelIndex counts from 1, so the value 1 brings up the page of
  // the dial with index 2.
  PagePanelValueSetter(Member(window, "Pages"), 0, 1);
  EXPECT_TRUE(shown(paged));
  EXPECT_TRUE(GTK_IS_WINDOW(gtkWindow(window)));
  // The application's own class finds the plug-in's pane through its base, the Dial.
  EXPECT_TRUE(GTK_IS_WIDGET(QUIMGetControlHandleOf(Member(window, "Knob"))));
  const Object drawing = Own(graphics(inner));
  EXPECT_TRUE(IsA(drawing, "Graphics"));

  Set(inner, {{"Visible", false}, {"Enabled", false}});
  EXPECT_FALSE(visible(inner));
  EXPECT_FALSE(enabled(inner));

  clearFocus();
  // Taking the focus from a dial that does not have it must change nothing.
  focus(dial, false);
  EXPECT_FALSE(HasFocus(dial));
  focus(dial, true);
  EXPECT_TRUE(HasFocus(dial));
  focus(dial, false);
  EXPECT_FALSE(HasFocus(dial));
}

TEST_F(PluginControl, MakesNoPaneForAClassThatNoPluginRegistered) {
  Define({.name = "Unclaimed",
          .base = "RectControl",
          .construct = CustomControlConstructor,
          .destructor = CustomControlDestructor,
          .handlers = {{"CreatePane", CustomControlCreatePane}}});
  const Object window = OpenWindow(
      {.controls = {{.type = "Unclaimed", .name = "Unclaimed", .bounds = {{5, 5, 20, 20}}}}});
  WaitUntilActive(window);
  // The failed check is recorded and the window opens all the same, with a control that has no
  // handle.
  EXPECT_THAT(TakeFailedChecks(), testing::Contains("loadedctl"));
  EXPECT_EQ(QUIMGetControlHandleOf(Member(window, "Unclaimed")), nullptr);
}

// Kept outside the tests because WriteLateData is a plain function, which cannot capture, and
// needs the offset and size from the record.
PluginControlDefinition gLateControl;
void WriteLateData(RuntimeObject* self) {
  // The offset counts from the start of the object. At an offset of 0, a size of 16 would
  // overwrite bytes 0 to 15, where the header lies.
  std::memset(reinterpret_cast<std::byte*>(self) + gLateControl.forSystemUse, 0x5A,
              gLateControl.dataSize);
}
// Shared by the two tests below and not set back between them, so an open in either would show.
int gLateOpens = 0;
void OpenLate(RuntimeObject*) { ++gLateOpens; }

// A library that the application loads after it resolved the classes registers a control that has
// no room for its data: the plug-in must not write it over the control's header.
TEST_F(PluginControl, LeavesAControlAloneWhoseDataHasNoPlace) {
  Define({.name = "Late",
          .base = "RectControl",
          .construct = CustomControlConstructor,
          .destructor = CustomControlDestructor,
          .handlers = {{"CreatePane", CustomControlCreatePane}}});
  // Static because gLateControl holds its address and outlives the test.
  static PluginControlBehaviour behaviour = {.constructor = WriteLateData, .open = OpenLate};
  gLateControl = {.version = 12, .name = "Late", .dataSize = 16, .behaviour = &behaviour};
  mHost->Host<void(PluginControlDefinition*)>("PluginRegisterControl")(&gLateControl);
  const Object window =
      OpenWindow({.controls = {{.type = "Late", .name = "Late", .bounds = {{5, 5, 20, 20}}}}});
  WaitUntilActive(window);
  // The missing place is found first, and the control then does not count as loaded. So it gets no
  // pane, and neither the constructor nor open of the record may run.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("controlPtr->ctl->forSystemUse", "loadedctl"));
  EXPECT_EQ(QUIMGetControlHandleOf(Member(window, "Late")), nullptr);
  EXPECT_EQ(gLateOpens, 0);
}

// The application loads another library that registers the Dial again after the classes were
// resolved: the dials that it makes then have no place for the data of the new record.
TEST_F(PluginControl, LeavesAControlAloneThatALaterLibraryRegisteredAgain) {
  static PluginControlBehaviour behaviour = {.constructor = WriteLateData, .open = OpenLate};
  gLateControl = {.version = 12, .name = "Dial", .dataSize = 16, .behaviour = &behaviour};
  mHost->Host<void(PluginControlDefinition*)>("PluginRegisterControl")(&gLateControl);
  // Resolving a second time does not help: the Dial had its place laid out for the first record,
  // and the new one still gets none.
  ResolvePluginClasses();
  const Object window =
      OpenWindow({.controls = {{.type = "Dial", .name = "Dial", .bounds = {{5, 5, 20, 20}}}}});
  WaitUntilActive(window);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("controlPtr->ctl->forSystemUse", "loadedctl"));
  EXPECT_EQ(gLateOpens, 0);
}

int gLateEnds = 0;
void EndLate(RuntimeObject*) { ++gLateEnds; }

// A dial that was made before another library registered the Dial again holds the data of the
// library that made it, and that library ends it.
TEST_F(PluginControl, EndsWithTheLibraryThatMadeIt) {
  mHost->Plugin<void(const char*)>("TestPluginSetDialEndLookUp")("TemporaryFolder() As FolderItem");
  const auto ends = mHost->Plugin<int()>("TestPluginDialEndFinds");
  // Counts the dials that found the declaration as they ended, which here serves to show that the
  // first library's destructor ran. Only the difference over the block matters.
  const int endsBefore = ends();
  {
    const Object window = ShowDial({});
    // The same counter stands for the destructor and for the close, so a call to either one of the
    // second library would be seen.
    static PluginControlBehaviour behaviour = {.destructor = EndLate, .close = EndLate};
    gLateControl = {.version = 12, .name = "Dial", .dataSize = 16, .behaviour = &behaviour};
    mHost->Host<void(PluginControlDefinition*)>("PluginRegisterControl")(&gLateControl);
    RuntimeCloseWindow(window);
    EXPECT_TRUE(RunUntil([&] { return !IsOnScreen(window); }));
  }
  // Checked after the block, since the dial ends only when the window is released there.
  EXPECT_EQ(gLateEnds, 0);
  EXPECT_EQ(ends() - endsBefore, 1);
  EXPECT_EQ(Log(), "open\npaint\nclose\n");
}

// Does nothing, as it is only looked up and not called. It gives the declaration an address to be
// found at.
void Follow(RuntimeObject*, RuntimeObject*) {}

// A dial ends under the object model's lock and looks up a method of its own by declaration, while
// a preemptive thread looks up classes that nobody asked for before, which the class list answers.
TEST_F(PluginControl, LooksUpItsMethodsAsItEndsWhileAThreadLooksUpNewClasses) {
  Define({.name = "FollowingDial", .base = "Dial", .methods = {{"Follow", "%%o<Dial>", Follow}}});
  mHost->Plugin<void(const char*)>("TestPluginSetDialEndLookUp")("Follow(leader As Dial)");
  auto* classNamed = mHost->Host<RuntimeClass*(const char*)>("pluginObjectType");
  auto* load = mHost->Host<RuntimeCode(RuntimeObject*, const char*)>("QUIMLoadObjectMethod");
  // Gives the thread an object to ask for methods. It outlives the count below, so its own end
  // does not add to the 20.
  const Object probe = New("FollowingDial");
  std::atomic<int> lookUps = 0;
  std::atomic<int> wrongAnswers = 0;
  std::atomic<bool> isDone = false;
  const Object thread = StartThread(
      [&] {
        for (int n = 0; !isDone; ++n) {
          // A new number in each round makes a name that was not asked for before, so no earlier
          // answer can serve. Neither the class nor a Follow with such a parameter exists, and
          // both answers must be null.
          const std::string name = "Unasked" + std::to_string(n);
          const std::string declaration = "Follow(leader As " + name + ")";
          if (classNamed(name.c_str()) || load(probe, declaration.c_str())) ++wrongAnswers;
          ++lookUps;
        }
      },
      kVellPreemptive);
  // Makes sure that the thread is at work before the first dial ends. Otherwise all 20 could be
  // over before the two ever met.
  YieldUntil([&] { return lookUps > 0; });
  constexpr int kDials = 20;
  // The returned object is dropped at once, so each dial ends within its own round.
  for (int i = 0; i < kDials; ++i) New("FollowingDial");
  isDone = true;
  // The thread uses locals of this test by reference, so it must be finished before they go.
  Join(thread);
  EXPECT_EQ(mHost->Plugin<int()>("TestPluginDialEndFinds")(), kDials);
  EXPECT_EQ(wrongAnswers, 0);
  // The list still gives the right class after all the unknown names, and finds it without regard
  // to case.
  EXPECT_EQ(classNamed("followingdial"), ClassNamed("FollowingDial"));
  mHost->Plugin<void(const char*)>("TestPluginSetDialEndLookUp")(nullptr);
}

// The first look-up of a global function parses all their declarations, which name classes.
TEST_F(PluginControl, LooksUpGlobalFunctionsAsItEndsWhileAThreadLooksUpTheFirst) {
  const char* const pow = "Pow(b As Double, e As Double) As Double";
  mHost->Plugin<void(const char*)>("TestPluginSetDialEndLookUp")(pow);
  auto* global = mHost->Host<RuntimeCode(void*, const char*)>("QUIMLoadGlobalMethod");
  std::atomic<RuntimeCode> found = nullptr;
  std::atomic<bool> isDone = false;
  const Object thread = StartThread(
      [&] {
        found = global(nullptr, pow);
        isDone.wait(false);  // preemptive still, so that the dials end under the locks
      },
      kVellPreemptive);
  int dials = 0;
  // Makes and ends dials for as long as the thread is looking. Their number depends on timing, so
  // it is counted and compared with the finds afterwards.
  for (; !found; ++dials, YieldToNextThread()) New("Dial");
  // Set before the notification. If the thread has not begun to wait yet, it sees the new value
  // and does not block.
  isDone = true;
  isDone.notify_one();
  Join(thread);
  EXPECT_EQ(found, reinterpret_cast<RuntimeCode>(RuntimePow));
  EXPECT_EQ(mHost->Plugin<int()>("TestPluginDialEndFinds")(), dials);
  mHost->Plugin<void(const char*)>("TestPluginSetDialEndLookUp")(nullptr);
}

}  // namespace
}  // namespace test
