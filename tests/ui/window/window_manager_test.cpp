// What a window and the window manager agree on: frames, places, sizes and states.
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/process.h"
#include "vell/control.h"
#include "vell/window.h"

// Last, since Xlib defines names that the test framework uses.
#include <gdk/gdkx.h>

namespace test {
namespace {

using testing::Not;

// Compares what the application is told about a window with what the X server and the window
// manager report. The helpers come in such pairs: BoundsOf and FrameOf give the application's
// view, AreaOf and RealFrameOf the outside one. A test that changes something usually has to call
// Settle before it compares, since the window manager answers later.
class WindowManager : public ApplicationTest {
 protected:
  // An active window whose geometry and state events are logged.
  Object Open(Settings properties = {}, Bounds bounds = {100, 100, 300, 200}) {
    WindowDesign design = {.bounds = bounds, .properties = std::move(properties)};
    // Windows opened here share one list, and entries hold only the event's name. A test with
    // several windows cannot tell from it which one fired.
    for (const char* event : {"Moved", "Resized", "Minimized", "Maximized", "Restored"}) {
      design.handlers.push_back(
          {event, [this, event](RuntimeObject*) { mEvents.push_back(event); }});
    }
    Object window = OpenWindow(design);
    WaitUntilActive(window);
    return window;
  }

  // Empties the list, so each expectation covers only what fired since the previous call.
  std::vector<std::string> TakeEvents() { return std::exchange(mEvents, {}); }

  // Looks without emptying, so a wait can poll it and the test can still check the whole list
  // afterwards.
  bool HasFired(std::string_view event) const {
    return std::ranges::find(mEvents, event) != mEvents.end();
  }

  static Bounds FrameOf(RuntimeObject* window) {
    Bounds frame;
    WindowGetFrameBounds(window, &frame.left, &frame.top, &frame.width, &frame.height);
    return frame;
  }

  // The frame as the X server and the window manager have it.
  static Bounds RealFrameOf(RuntimeObject* window) {
    int left = 0, right = 0, top = 0, bottom = 0;
    // Skips everything up to the equals sign and reads left, right, top and bottom, in that order.
    // If the property is missing, the four stay 0 and the frame equals the content.
    std::sscanf(WindowProperty(window, "_NET_FRAME_EXTENTS").c_str(), "%*[^=]= %d, %d, %d, %d",
                &left, &right, &top, &bottom);
    // With extents of 1, 1, 20, 1, a content of 100, 100, 300, 200 gives a frame of 99, 80, 302,
    // 221.
    const Area area = AreaOf(window);
    return {area.left - left, area.top - top, area.width + left + right,
            area.height + top + bottom};
  }

 private:
  std::vector<std::string> mEvents;
};

TEST_F(WindowManager, MovedAndResizedEachFireForTheirOwnChange) {
  const Object window = Open();
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 300, 200}));
  // Appearing at the requested place and size counts as neither a move nor a resize.
  EXPECT_THAT(TakeEvents(), IsEmpty());

  ResizeWindow(window, 350, 260);
  EXPECT_THAT(TakeEvents(), ElementsAre("Resized"));
  MoveWindow(window, {0, 0});
  EXPECT_THAT(TakeEvents(), ElementsAre("Moved"));
  EXPECT_EQ(BoundsOf(window), (Bounds{0, 0, 350, 260}));
}

// The window manager keeps the window on the screen, the second time where it already is.
TEST_F(WindowManager, AMoveOffTheScreenEndsWhereTheWindowManagerKeepsTheWindow) {
  const Object window = Open();
  for (const char* attempt : {"first", "second"}) {
    SCOPED_TRACE(attempt);
    // Far beyond the screen, which is 1280 wide. The property must then read the place the window
    // really got, not 5000.
    windowPosSetter(window, kVellLeft, 5000);
    Settle();
    EXPECT_LT(AreaOf(window).left, 1280);
    EXPECT_EQ(windowPosGetter(window, kVellLeft), AreaOf(window).left);
    // In the second round the window does not move on the screen, yet Moved must fire once, since
    // the application had asked for another place.
    EXPECT_THAT(TakeEvents(), ElementsAre("Moved"));
  }
  SaveScreenshot("window_kept_on_the_screen");
}

TEST_F(WindowManager, TheApplicationMovesAndSizesEvenAFixedWindow) {
  for (const bool isResizable : {true, false}) {
    const Object window = Open({{"GrowIcon", isResizable}});
    // One size is larger than the opening size of 300 by 200 and one smaller, because a window
    // that the user cannot resize must be able to grow as well as shrink.
    for (const Area area : {Area{200, 150, 500, 400}, Area{220, 170, 150, 100}}) {
      WindowMove(window, area.left, area.top, area.width, area.height);
      Settle();
      EXPECT_EQ(AreaOf(window), area) << isResizable;
      EXPECT_EQ(BoundsOf(window), (Bounds{area.left, area.top, area.width, area.height}));
    }
  }
}

TEST_F(WindowManager, AbsurdSizesAreSurvived) {
  const Object window = Open();
  // Zero, a negative width, and a value that neither fits an int nor can be negated without
  // overflow. What the window does with them is left open; it only has to obey the next sensible
  // request.
  for (const int64_t size : {int64_t{0}, int64_t{-5}, INT64_MIN}) {
    windowPosSetter(window, kVellWidth, size);
    Settle();
  }
  WindowMove(window, 100, 100, 300, 200);
  Settle();
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 300, 200}));
}

TEST_F(WindowManager, TheUserResizesWithinTheLimitsAndZeroIsNone) {
  const Object window =
      Open({{"MinWidth", 200}, {"MinHeight", 150}, {"MaxWidth", 400}, {"MaxHeight", 0}});
  ResizeWindow(window, 100, 100);
  // Both sides are raised to their minimum. Below, the width stops at 400 while the height reaches
  // 700, because a maximum of 0 sets no limit.
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 200, 150}));
  ResizeWindow(window, 800, 700);
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 400, 700}));
  // Cut down to 32 bits this maximum would become 100, and the size of 300 by 600 could not be
  // reached.
  windowMinMaxWidthHeightSetter(window, 3, (int64_t{1} << 32) + 100);
  ResizeWindow(window, 300, 600);
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 300, 600}));

  const Object fixed = Open({{"GrowIcon", false}});
  ResizeWindow(fixed, 800, 700);
  EXPECT_EQ(AreaOf(fixed), (Area{100, 100, 300, 200}));
}

TEST_F(WindowManager, ANegativeMaximumIsNone) {
  const Object window = Open({{"MaxWidth", -5}, {"MaxHeight", -1}});
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 300, 200}));
  ResizeWindow(window, 500, 400);
  // Taken literally, a maximum below zero would leave no valid size. The user and the application
  // can both size the window freely.
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 500, 400}));
  windowPosSetter(window, kVellWidth, 350);
  Settle();
  EXPECT_EQ(BoundsOf(window), (Bounds{100, 100, 350, 400}));
}

TEST_F(WindowManager, AWindowComesBackWhereItWasHidden) {
  const Object window = Open();
  MoveWindow(window, {400, 300});
  TakeEvents();
  RuntimeHideWindow(window);
  Settle();
  EXPECT_FALSE(IsOnScreen(window));
  RuntimeShowWindow(window);
  WaitUntilActive(window);
  EXPECT_EQ(AreaOf(window), (Area{400, 300, 300, 200}));
  // Hiding and showing must not look like a move to the application.
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

// GTK is drawing the window meanwhile, and hides it only afterwards, when it is to be seen again.
TEST_F(WindowManager, AWindowThatItsPaintHidesAndShowsAgainStaysInFrontAndReportsItsMoves) {
  const Object back = Open();
  bool isPainted = false;
  int moves = 0;
  const auto hideAndShow = [&](RuntimeObject* self, RuntimeObject*, RuntimeObject*) {
    // Showing the window makes it paint again, so without this guard the handler would hide and
    // show it for ever.
    if (std::exchange(isPainted, true)) return;
    RuntimeHideWindow(self);
    RuntimeShowWindow(self);
  };
  const Object window = OpenWindow(
      {.bounds = {150, 120, 300, 200},
       .handlers = {{"Paint", hideAndShow}, {"Moved", [&](RuntimeObject*) { ++moves; }}}});
  WaitUntilActive(window);
  RunUntil([&] { return isPainted; });
  Settle();
  EXPECT_TRUE(IsActive(window));
  // The other window is there so that being in front means something: hiding could have let it
  // take over.
  EXPECT_EQ(Own(getWindow(0)).Get(), window.Get());

  // Moves reported while the window was hidden and shown are dropped. From here on one move by the
  // user must give exactly one event, which shows that the window still listens.
  moves = 0;
  MoveWindow(window, {320, 260});
  SaveScreenshot("window_painted_hidden_and_shown_moved");
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(BoundsOf(window), (Bounds{320, 260, 300, 200}));
}

TEST_F(WindowManager, AWindowMovedWhileHiddenComesBackWhereItWasMoved) {
  const Object window = Open();
  RuntimeHideWindow(window);
  Settle();
  // No window is on the screen to move, so the new place and size must be kept and applied when it
  // appears.
  WindowMove(window, 150, 130, 250, 180);
  RuntimeShowWindow(window);
  WaitUntilActive(window);
  EXPECT_EQ(AreaOf(window), (Area{150, 130, 250, 180}));
  EXPECT_EQ(BoundsOf(window), (Bounds{150, 130, 250, 180}));
}

TEST_F(WindowManager, FrameBoundsIncludeTheDecorations) {
  const Object window = Open();
  EXPECT_EQ(FrameOf(window), RealFrameOf(window));
  // The content starts at 100, so the title bar puts the top of the frame above that.
  EXPECT_LT(FrameOf(window).top, 100);
  WindowSetFrameBounds(window, 300, 200, 400, 350);
  Settle();
  // The numbers are those of the whole frame, so the content comes out smaller by the decorations.
  EXPECT_EQ(RealFrameOf(window), (Bounds{300, 200, 400, 350}));
}

// The user cannot resize the window, but the application can, also before it appears.
TEST_F(WindowManager, FrameBoundsSizeEvenAFixedWindow) {
  const Object window = Open({{"GrowIcon", false}});
  // A larger frame first and then a smaller one, as the fixed size has to give way in both
  // directions.
  for (const Bounds frame : {Bounds{300, 200, 400, 350}, Bounds{250, 150, 200, 120}}) {
    WindowSetFrameBounds(window, frame.left, frame.top, frame.width, frame.height);
    Settle();
    EXPECT_EQ(RealFrameOf(window), frame);
    EXPECT_EQ(FrameOf(window), frame);
    EXPECT_EQ(BoundsOf(window).width, AreaOf(window).width);
  }
  EXPECT_THAT(TakeEvents(), testing::Contains("Resized"));
  // Sizing by the application must not leave the window open to resizing by the user.
  const Area area = AreaOf(window);
  ResizeWindow(window, 500, 400);
  EXPECT_EQ(AreaOf(window), area);

  const Object early = OpenWindow({.properties = {{"GrowIcon", false}}});
  WindowSetFrameBounds(early, 300, 200, 400, 350);
  WaitUntilActive(early);
  Settle();
  SaveScreenshot("fixed_window_framed_by_the_application");
  EXPECT_EQ(RealFrameOf(early), (Bounds{300, 200, 400, 350}));
}

TEST_F(WindowManager, FrameBoundsThatComeEarlyWaitForTheFrame) {
  const Object window = OpenWindow({});
  // No decorations are known yet, so the frame is reported as equal to the content.
  EXPECT_EQ(FrameOf(window), (Bounds{100, 100, 300, 200}));
  WindowSetFrameBounds(window, 300, 200, 400, 350);
  // Until the real frame exists, the request itself is reported back. Once the window is
  // decorated, its content has to be fitted so that the real frame has this size.
  EXPECT_EQ(FrameOf(window), (Bounds{300, 200, 400, 350}));
  WaitUntilActive(window);
  EXPECT_EQ(RealFrameOf(window), (Bounds{300, 200, 400, 350}));
}

TEST_F(WindowManager, FrameBoundsGivenWhileHiddenWaitForTheWindowToComeBack) {
  const Object window = Open();
  RuntimeHideWindow(window);
  Settle();
  WindowSetFrameBounds(window, 300, 200, 400, 350);
  // The requested frame is reported at once, although nothing on the screen has it yet.
  EXPECT_EQ(FrameOf(window), (Bounds{300, 200, 400, 350}));
  RuntimeShowWindow(window);
  WaitUntilActive(window);
  Settle();
  EXPECT_EQ(RealFrameOf(window), (Bounds{300, 200, 400, 350}));
}

// The window manager takes the frame off a window that is hidden.
TEST_F(WindowManager, AHiddenWindowKeepsItsFrame) {
  const Object window = Open();
  const Bounds frame = RealFrameOf(window);
  // Without decorations the frame would equal the content, and the rest of the test would prove
  // nothing.
  ASSERT_GT(frame.height, 200);
  RuntimeHideWindow(window);
  Settle();
  EXPECT_EQ(FrameOf(window), frame);
  // Asks for the very frame the window had. If the decorations were forgotten while it is hidden,
  // the content would take the size of the whole frame and no longer match 100, 100, 300, 200.
  WindowSetFrameBounds(window, frame.left, frame.top, frame.width, frame.height);
  RuntimeShowWindow(window);
  WaitUntilActive(window);
  Settle();
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 300, 200}));
  EXPECT_EQ(FrameOf(window), frame);
}

TEST_F(WindowManager, AFrameThatIsNeverPublishedDoesNotStopTheEvents) {
  const Object window = Open();
  const auto id = gdk_x11_window_get_xid(gtk_widget_get_window(Target(window).Widget()));
  // Takes away the property from which the frame is known, so a request that waits for it may wait
  // for ever. The user's move afterwards must still be reported.
  RunProgram({"xprop", "-id", std::to_string(id), "-remove", "_NET_FRAME_EXTENTS"});
  WindowSetFrameBounds(window, 300, 200, 400, 350);
  MoveWindow(window, {150, 160});
  EXPECT_THAT(TakeEvents(), ElementsAre("Moved"));
}

TEST_F(WindowManager, MaximizesMinimizesAndRestores) {
  const Object window = Open();
  WindowMaximize(window);
  Settle();
  // A superset, because going to the corner of the screen may also fire Moved.
  EXPECT_THAT(TakeEvents(), testing::IsSupersetOf({"Maximized", "Resized"}));
  EXPECT_EQ(BoundsOf(window).width, 1280);
  WindowRestore(window);
  Settle();
  EXPECT_THAT(TakeEvents(), testing::Contains("Restored"));
  // The size from before maximizing has to be remembered, as the window itself had the full width
  // of 1280.
  EXPECT_EQ(BoundsOf(window), (Bounds{100, 100, 300, 200}));

  WindowMinimize(window);
  // The window may leave the screen a little before its new state reaches the application.
  RunUntil([&] { return HasFired("Minimized") && !IsOnScreen(window); });
  Settle();
  EXPECT_THAT(TakeEvents(), ElementsAre("Minimized"));
  WindowRestore(window);
  WaitUntilOnScreen(window);
  EXPECT_THAT(TakeEvents(), ElementsAre("Restored"));
}

// A maximized window comes back from the dock maximized, and the next Restore makes it normal.
TEST_F(WindowManager, AMaximizedWindowBroughtBackFromTheDockIsRestoredNext) {
  const Object window = Open();
  WindowMaximize(window);
  // Minimizing waits until the application has heard of the first state, so that the window is
  // known to be maximized when it goes to the dock.
  RunUntil([&] { return HasFired("Maximized"); });
  Settle();
  WindowMinimize(window);
  RunUntil([&] { return HasFired("Minimized") && !IsOnScreen(window); });
  Settle();
  WindowRestore(window);
  WaitUntilOnScreen(window);
  Settle();
  SaveScreenshot("window_maximized_back_from_the_dock");
  EXPECT_THAT(WindowProperty(window, "_NET_WM_STATE"), HasSubstr("MAXIMIZED"));
  // Drops the events of the first Restore, so that the check below sees only those of the second.
  TakeEvents();
  WindowRestore(window);
  Settle();
  EXPECT_THAT(WindowProperty(window, "_NET_WM_STATE"), Not(HasSubstr("MAXIMIZED")));
  EXPECT_THAT(TakeEvents(), testing::Contains("Restored"));
  EXPECT_EQ(BoundsOf(window), (Bounds{100, 100, 300, 200}));
}

// The window manager forgets the state of a window while it is hidden.
TEST_F(WindowManager, AHiddenWindowKeepsItsState) {
  const struct {
    void (*change)(RuntimeObject*);
    const char* event;
  } cases[] = {{WindowMaximize, "Maximized"}, {WindowMinimize, "Minimized"}};
  for (const auto& state : cases) {
    SCOPED_TRACE(state.event);
    const Object window = Open();
    state.change(window);
    RunUntil([&] { return HasFired(state.event); });
    Settle();
    TakeEvents();
    RuntimeHideWindow(window);
    Settle();
    RuntimeShowWindow(window);
    // Settle and not WaitUntilActive, since a window that comes back minimized does not become
    // active.
    Settle();
    // The state is taken up again silently: the application hears neither that it ended nor that
    // it began anew.
    EXPECT_THAT(TakeEvents(),
                Not(testing::AnyOf(testing::Contains("Restored"), testing::Contains(state.event))));
    // Restore fires and brings back the old bounds only if the state really survived the hiding.
    WindowRestore(window);
    WaitUntilActive(window);
    EXPECT_THAT(TakeEvents(), testing::Contains("Restored"));
    EXPECT_EQ(BoundsOf(window), (Bounds{100, 100, 300, 200}));
    RuntimeCloseWindow(window);
  }
}

TEST_F(WindowManager, AWindowMovedWhileMinimizedReportsWhereItGoes) {
  const Object window = Open();
  const Bounds frame = FrameOf(window);
  WindowMinimize(window);
  RunUntil([&] { return HasFired("Minimized") && !IsOnScreen(window); });
  Settle();
  WindowMove(window, 200, 170, 300, 200);
  Settle();
  EXPECT_EQ(BoundsOf(window), (Bounds{200, 170, 300, 200}));
  // The frame moves with the content, by 200 - 100 = 100 and 170 - 100 = 70, and keeps its size.
  EXPECT_EQ(FrameOf(window), (Bounds{frame.left + 100, frame.top + 70, frame.width, frame.height}));
  WindowRestore(window);
  WaitUntilOnScreen(window);
  Settle();
  EXPECT_EQ(AreaOf(window), (Area{200, 170, 300, 200}));
  EXPECT_EQ(BoundsOf(window), (Bounds{200, 170, 300, 200}));
}

TEST_F(WindowManager, RestoreRightAfterMinimizeKeepsTheWindow) {
  const Object window = Open();
  WindowMinimize(window);
  // Sent before the window manager has answered the first request, so Restore cannot rely on the
  // window already being known as minimized.
  WindowRestore(window);
  Settle();
  WaitUntilOnScreen(window);
  EXPECT_THAT(WindowProperty(window, "_NET_WM_STATE"), Not(HasSubstr("HIDDEN")));
  // Whether the window was seen minimized in between depends on when the application looked.
  EXPECT_THAT(TakeEvents(), testing::AnyOf(IsEmpty(), ElementsAre("Minimized", "Restored")));
}

TEST_F(WindowManager, RestoreRightAfterMaximizeKeepsTheWindowsSize) {
  const Object window = Open();
  WindowMaximize(window);
  WindowRestore(window);
  Settle();
  EXPECT_THAT(WindowProperty(window, "_NET_WM_STATE"), Not(HasSubstr("MAXIMIZED")));
  // The bounds to go back to must be those from before Maximize, even if the large size arrives in
  // between.
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 300, 200}));
  EXPECT_EQ(BoundsOf(window), (Bounds{100, 100, 300, 200}));
}

TEST_F(WindowManager, EachFrameTypeAsksForItsDecorationsAndRole) {
  const struct {
    int frame;
    bool isModal;
    bool isDecorated;
    bool isUtility;
    bool isTransient;
  } cases[] = {{0, false, true, false, false}, {1, true, true, false, true},
               {3, false, true, true, false},  {4, true, false, false, true},
               {7, false, true, true, false},  {11, false, true, false, true}};
  // Stays open throughout, so that the transient frames have a window to belong to.
  const Object document = Open();
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.frame);
    const Object window = OpenWindow({.properties = {{"Frame", expected.frame}}});
    WaitUntilOnScreen(window);
    const auto has = [&](const char* property, const char* text) {
      // Looks for the text in the printed property. Extents of four zeros mean no decorations, and
      // "window id" is printed only if an owner is set.
      return WindowProperty(window, property).find(text) != std::string::npos;
    };
    EXPECT_EQ(has("_NET_WM_STATE", "MODAL"), expected.isModal);
    EXPECT_EQ(has("_NET_FRAME_EXTENTS", "0, 0, 0, 0"), !expected.isDecorated);
    EXPECT_EQ(has("_NET_WM_WINDOW_TYPE", "UTILITY"), expected.isUtility);
    EXPECT_EQ(has("WM_TRANSIENT_FOR", "window id"), expected.isTransient);
    RuntimeCloseWindow(window);
    Settle();
  }
}

TEST_F(WindowManager, AWindowWithoutTitleBarOrOfTheBareDefinitionHasNoDecorations) {
  const Object document = Open();
  // Leaving out the title bar strips even frames that otherwise have one, and so does the
  // definition 1040, while 1041 does not. Frame 4 stays bare even when a title bar is asked for.
  const struct {
    Settings properties;
    bool isDecorated;
  } cases[] = {{{{"HasTitleBar", false}}, false},
               {{{"Frame", 3}, {"HasTitleBar", false}}, false},
               {{{"Frame", 1}, {"HasTitleBar", false}}, false},
               {{{"MacProcID", 1040}}, false},
               {{{"Frame", 3}, {"MacProcID", 1040}}, false},
               {{{"Frame", 4}, {"HasTitleBar", true}}, false},
               {{{"MacProcID", 1041}}, true}};
  for (const auto& expected : cases) {
    // The difference of the pointers is the index of the case, which names it in a failure.
    SCOPED_TRACE(&expected - cases);
    const Object window = OpenWindow({.properties = expected.properties});
    WaitUntilOnScreen(window);
    const bool isBare =
        WindowProperty(window, "_NET_FRAME_EXTENTS").find("0, 0, 0, 0") != std::string::npos;
    EXPECT_EQ(isBare, !expected.isDecorated);
    RuntimeCloseWindow(window);
    Settle();
  }
}

TEST_F(WindowManager, TheBoxesDecideWhatTheUserMayDo) {
  const std::string all = WindowProperty(Open(), "_NET_WM_ALLOWED_ACTIONS");
  const std::string few =
      WindowProperty(Open({{"ZoomIcon", false}, {"GrowIcon", false}}), "_NET_WM_ALLOWED_ACTIONS");
  for (const char* action : {"MAXIMIZE", "RESIZE"}) {
    EXPECT_THAT(all, HasSubstr(action));
    EXPECT_THAT(few, Not(HasSubstr(action)));
  }
  // The hints are: which fields count, then the functions.
  EXPECT_THAT(WindowProperty(Open({{"Frame", 2}}), "_MOTIF_WM_HINTS"),
              testing::ContainsRegex("= 0x[13], 0x0,"));
}

TEST_F(WindowManager, NewWindowsArePlacedAsTheirCodeSays) {
  // The bounds are read before the window appears, so the place must be settled during opening.
  // Closing it again keeps it from serving as the parent of the next one.
  const auto place = [](int placement, Bounds bounds = {0, 0, 280, 124}) {
    const Object window = OpenWindow({.bounds = bounds, .properties = {{"Placement", placement}}});
    const Bounds placed = BoundsOf(window);
    RuntimeCloseWindow(window);
    return Spot{static_cast<int>(placed.left), static_cast<int>(placed.top)};
  };
  // Across, 1 centres the window: (1280 - 280) / 2 = 500. Down, it leaves a third of the free
  // height above: (1024 - 124) / 3 = 300. Placement 5 halves that height instead, which gives 450.
  EXPECT_EQ(place(1), (Spot{500, 300}));
  EXPECT_EQ(place(4), (Spot{10, 50}));
  EXPECT_EQ(place(5), (Spot{500, 450}));
  // These places lie off the screen and are pulled back to its edges. At the far corner 2 pixels
  // are left free: 1280 - 280 - 2 = 998 and 1024 - 124 - 2 = 898.
  EXPECT_EQ(place(9, {-50, 0, 280, 124}), (Spot{2, 25}));
  EXPECT_EQ(place(9, {5000, 5000, 280, 124}), (Spot{998, 898}));

  // A window that has not appeared yet is a parent like any other.
  const Object parent = OpenWindow({.bounds = {200, 300, 400, 200}});
  // Now centred on the parent: 200 + (400 - 280) / 2 = 260. Placement 4 goes 20 right of and 20
  // below the parent's corner.
  EXPECT_EQ(place(1), (Spot{260, 330}));
  EXPECT_EQ(place(4), (Spot{220, 320}));
  WaitUntilActive(parent);
  MoveWindow(parent, {870, 300});
  // With the parent this far right, placement 4 falls back to the place it uses without a parent.
  EXPECT_EQ(place(4), (Spot{10, 50}));
}

// Placed again from where it stood before its last placement: its place then would add to it.
TEST_F(WindowManager, AWindowThatOpensAgainIsPlacedAsAtFirst) {
  const Object parent = OpenWindow({.bounds = {200, 300, 400, 200}});
  WaitUntilActive(parent);
  for (const int placement : {1, 2, 4, 5}) {
    SCOPED_TRACE(placement);
    const Object window =
        OpenWindow({.bounds = {0, 0, 280, 124}, .properties = {{"Placement", placement}}});
    WaitUntilActive(window);
    const Area first = AreaOf(window);
    // Two rounds, so that an offset added at each opening would show.
    for (int opening = 0; opening < 2; ++opening) {
      RuntimeCloseWindow(window);
      RuntimeShowWithinWindow(window, parent, 0);
      WaitUntilActive(window);
      EXPECT_EQ(AreaOf(window), first);
    }
    if (placement == 5) SaveScreenshot("window_opened_again_centred");
    RuntimeCloseWindow(window);

    // Told to keep its place from now on, it does.
    windowPlacementSetter(window, 0, -1);
    RuntimeShowWithinWindow(window, parent, 0);
    WaitUntilActive(window);
    EXPECT_EQ(AreaOf(window), first);
    RuntimeCloseWindow(window);
  }

  // A place that the application gives it meanwhile is placed from, as at its first opening.
  const Object moved = OpenWindow({.bounds = {0, 0, 280, 124}, .properties = {{"Placement", 1}}});
  WaitUntilActive(moved);
  const Area first = AreaOf(moved);
  RuntimeCloseWindow(moved);
  windowPosSetter(moved, kVellLeft, 30);
  windowPosSetter(moved, kVellTop, 60);
  RuntimeShowWithinWindow(moved, parent, 0);
  WaitUntilActive(moved);
  // The given place is added to what the placement works out: with this parent 260, 330 becomes
  // 290, 390.
  EXPECT_EQ(AreaOf(moved), (Area{first.left + 30, first.top + 60, 280, 124}));
  RuntimeCloseWindow(moved);

  // One that keeps its place comes back where the user left it.
  const Object kept = Open();
  MoveWindow(kept, {400, 300});
  RuntimeCloseWindow(kept);
  RuntimeShowWithinWindow(kept, parent, 0);
  WaitUntilActive(kept);
  EXPECT_EQ(AreaOf(kept), (Area{400, 300, 300, 200}));
}

}  // namespace
}  // namespace test
