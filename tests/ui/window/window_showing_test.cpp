/*
 * Drives real windows on the screen through showing, hiding, modal calls, full screen, maximizing
 * and popovers, and compares the events, bounds and focus that result. Many effects arrive only
 * through the event loop, so the tests use RunUntil or the WaitUntil helpers for a change that
 * must come, and Settle before checking that nothing more has happened. A modal call blocks its
 * caller, so whatever is to end it is scheduled beforehand with When or InTurn. The Popover tests
 * share a host window and a content window that SetUp has already attached to the host's Anchor.
 */
#include <gtk/gtk.h>

#include "tests/support/flavours.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

constexpr int kMovableModalFrame = 1;

class WindowShowing : public FlavouredTest {
 protected:
  const char* Pressed() const { return Pick("Pressed", "Action"); }

  // Opens the window with Visible off, so that each test decides how it is shown. Of the life
  // handlers it has only the last, which logs "Dialog.Closing". A null onPressed leaves the button
  // without an action, and popovers pass 0 as the frame.
  Object NewHidden(Code onPressed, int frame = kMovableModalFrame) const {
    return OpenWindow(
        {.name = "Dialog",
         .base = Pick("DesktopWindow", "Window"),
         .bounds = {500, 100, 200, 100},
         .properties = {{"Visible", false}, {"Frame", frame}},
         .handlers = {LifeHandlers().back()},
         .controls = {ButtonDesign("OK", {20, 20, 160, 60}, {{Pressed(), onPressed}})}});
  }

  // Has to be called before the modal call, which doesn't return until the click has ended it. The
  // dialog is captured by reference, so it must outlive the wait.
  static void ClickOKWhenActive(const Object& dialog) {
    When([&] { return IsActive(dialog); }, [&] { Click(CenterOf(Member(dialog, "OK"))); });
  }
};
TEST_IN_BOTH_FLAVOURS(WindowShowing);

TEST_P(WindowShowing, FollowsVisible) {
  const Object window = NewHidden(nullptr);
  // Gives a window that was shown by mistake the time to appear before the check.
  Settle();
  EXPECT_FALSE(IsOnScreen(window));
  RuntimeShowWindow(window);
  // The property changes at once, while the window reaches the screen later; hence the wait below.
  EXPECT_TRUE(WindowVisibleGetter(window, 0));
  WaitUntilOnScreen(window);
  RuntimeHideWindow(window);
  Settle();
  EXPECT_FALSE(IsOnScreen(window));
  EXPECT_FALSE(WindowVisibleGetter(window, 0));
}

TEST_P(WindowShowing, AModalCallEndsWhenTheWindowIsHiddenOrClosed) {
  for (const auto end : {RuntimeHideWindow, RuntimeCloseWindow}) {
    const Object dialog =
        NewHidden([end](RuntimeObject* self) { end(Own(controlWindowGetter(self, 0))); });
    ClickOKWhenActive(dialog);
    RuntimeShowModal(dialog);
    // Closing logs one entry and hiding none, so the comparison is true, or 1, for the close and
    // false, or 0, for the hide.
    EXPECT_EQ(mLog.Take().size(), end == RuntimeCloseWindow);
  }
}

// The window would stay on the screen for good, closing and taking no more clicks: the user who
// gives up here hides it.
TEST_P(WindowShowing, AModalCallFromTheWindowsOwnClosingReturnsAtOnce) {
  const Handler closing = {Closing(), [this](RuntimeObject* self) {
                             // A way out in case the modal call does block: its event loop would
                             // run this, and "GivenUp" would then stand before "Returned" in the
                             // log.
                             When([] { return true; },
                                  [this, self] {
                                    mLog.Note(self, "GivenUp");
                                    RuntimeHideWindow(self);
                                  });
                             RuntimeShowModal(self);
                             mLog.Note(self, "Returned");
                           }};
  const Object window = Show({.name = "Main", .handlers = {closing}});
  RuntimeCloseWindow(window);
  // Compared before Settle, in which the scheduled way out can still run and log its own entry.
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.Returned"));
  EXPECT_EQ(getWindowCount(), 0);
  Settle();
  EXPECT_FALSE(IsOnScreen(window));
}

TEST_P(WindowShowing, AnExceptionInAModalWindowReachesTheCaller) {
  const Object dialog =
      NewHidden([](RuntimeObject*) { RuntimeRaiseException(New("IOException")); });
  const auto ask = [&](RuntimeObject* self) {
    // The exception is raised by the OK button inside the modal event loop. It ends the call and
    // is then the current exception here, where the next line takes it.
    RuntimeShowModalWithinWindow(dialog, Own(controlWindowGetter(self, 0)));
    mLog.Note(self, "Caught", Own(RuntimeTakeCurrentException()).Get());
  };
  const Object window =
      Show({.controls = {ButtonDesign("Ask", {20, 20, 100, 40}, {{Pressed(), ask}})}});
  // Scheduled before the click on "Ask", as that click starts the modal call.
  ClickOKWhenActive(dialog);
  Click(CenterOf(Member(window, "Ask")));
  EXPECT_THAT(mLog.Take(), ElementsAre("Ask.Caught IOException"));
}

// The dialog takes the release of the press that opened it, and the press ends there: the window
// that took it follows no drags and no release after it.
TEST_P(WindowShowing, AModalWindowEndsThePressThatOpenedIt) {
  const Object dialog =
      NewHidden([](RuntimeObject* self) { RuntimeHideWindow(Own(controlWindowGetter(self, 0))); });
  int presses = 0;
  const auto ask = [&](RuntimeObject* self, int64_t x, int64_t y) {
    mLog.Note(self, "MouseDown", x, y);
    // Only the first press opens the dialog; the second just shows that the window takes clicks
    // again.
    if (++presses > 1) return false;
    // The button is held down until the dialog is active, so that the release goes to the dialog.
    // Only then is OK clicked, which hides it and ends the modal call.
    InTurn({{[&] { return IsActive(dialog); }, [] { ReleaseButton(); }},
            {[] { return true; }, [&] { Click(CenterOf(Member(dialog, "OK"))); }}});
    RuntimeShowModal(dialog);
    // Accepts the press, so a MouseDrag or MouseUp in the log would mean that the window still
    // followed it.
    return true;
  };
  const Object window = Show({.name = "Main",
                              .handlers = {{"MouseDown", ask},
                                           mLog.Of<int64_t, int64_t>("MouseDrag"),
                                           mLog.Of<int64_t, int64_t>("MouseUp")}});
  MoveMouse(At(window, 50, 60));
  PressButton();
  WaitUntilActive(window);
  Click(At(window, 70, 80));
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.MouseDown 50 60", "Main.MouseDown 70 80"));
}

// The control that the window focuses as it is activated opens a dialog, which deactivates the
// window before its activation is reported; once the dialog has gone, the window is activated
// anew, and that is the activation that is reported.
TEST_P(WindowShowing, ReportsOneActivationAfterADialogThatItsFocusOpened) {
  const Object dialog =
      NewHidden([](RuntimeObject* self) { RuntimeHideWindow(Own(controlWindowGetter(self, 0))); });
  bool hasAsked = false;
  const auto ask = [&](RuntimeObject* self) {
    mLog.Note(self, "FocusReceived");
    // The field gets the focus again when the dialog goes; without the flag that would open the
    // dialog a second time.
    if (std::exchange(hasAsked, true)) return;
    ClickOKWhenActive(dialog);
    RuntimeShowModal(dialog);
  };
  const Object window = OpenWindow(
      {.name = "Main",
       .base = Pick("DesktopWindow", "Window"),
       .handlers = {{Pick("Activated", "Activate"), mLog.Of("Activated").code},
                    {Pick("Deactivated", "Deactivate"), mLog.Of("Deactivated").code}},
       .controls = {{.type = Pick("DesktopTextField", "TextField"),
                     .name = "Field",
                     .bounds = Bounds{20, 20, 150, 30},
                     .handlers = {{Pick("FocusReceived", "GotFocus"), ask},
                                  {Pick("FocusLost", "LostFocus"), mLog.Of("FocusLost").code}}}}});
  // The window may be active before the field has opened the dialog, so waiting for that alone
  // could end too early.
  RunUntil([&] { return hasAsked; });
  WaitUntilActive(window);
  EXPECT_THAT(mLog.Take(), ElementsAre("Field.FocusReceived", "Field.FocusLost", "Main.Deactivated",
                                       "Field.FocusReceived", "Main.Activated"));
}

TEST_P(WindowShowing, RefusesAClosedParent) {
  // The object stays alive after its window is closed, so the calls get a valid reference to a
  // closed window.
  const Object parent = Show({});
  RuntimeCloseWindow(parent);
  const Object dialog = NewHidden(nullptr);
  RuntimeShowWithinWindow(dialog, parent, 0);
  EXPECT_RAISED("UnsupportedOperationException",
                "Cannot use a closed window as the parent for Window.ShowWithin");
  RuntimeShowModalWithinWindow(dialog, parent);
  EXPECT_RAISED("UnsupportedOperationException",
                "Cannot use a closed window as the parent for Window.ShowModalWithin");
  // The refused calls must not have shown the dialog on the way.
  EXPECT_FALSE(WindowVisibleGetter(dialog, 0));
}

TEST_P(WindowShowing, FillsTheScreenEvenIfItCannotBeResized) {
  const int screenWidth = gdk_window_get_width(gdk_get_default_root_window());
  for (const bool isResizable : {true, false}) {
    const Object window = Show({.properties = {{"GrowIcon", isResizable}}});
    windowFullScreenSetter(window, 0, true);
    RunUntil([&] { return BoundsOf(window).width == screenWidth; });
    // A width set in full screen neither changes the current size nor is kept for later: the
    // window returns to a width of 300, not 50.
    windowPosSetter(window, kVellWidth, 50);
    EXPECT_EQ(BoundsOf(window).width, screenWidth);

    windowFullScreenSetter(window, 0, false);
    RunUntil([&] { return BoundsOf(window) == Bounds{100, 100, 300, 200}; });
  }
}

TEST_P(WindowShowing, CanOpenInFullScreen) {
  const Object window = Show({.properties = {{"FullScreen", true}}});
  EXPECT_TRUE(windowFullScreenGetter(window, 0));
  // The property is already true, but the size follows only once the window manager has resized
  // the window.
  RunUntil([&] {
    return BoundsOf(window).width == gdk_window_get_width(gdk_get_default_root_window());
  });
}

TEST_P(WindowShowing, OpensAgainInTheScreenModeThatItWasLeftIn) {
  const int screenWidth = gdk_window_get_width(gdk_get_default_root_window());
  const Object parent = Show({});
  for (const bool isLeftFullScreen : {false, true}) {
    // Opens in the opposite mode, so that the mode found on reopening can't come from the design.
    // With false, the window opens in full screen, is switched back, closed, and must reopen at
    // its normal size.
    const Object window = Show({.properties = {{"FullScreen", !isLeftFullScreen}}});
    windowFullScreenSetter(window, 0, isLeftFullScreen);
    // True once filling the screen matches the wanted mode, so one condition serves both
    // directions.
    RunUntil([&] { return (BoundsOf(window).width == screenWidth) == isLeftFullScreen; });
    RuntimeCloseWindow(window);

    RuntimeShowWithinWindow(window, parent, 0);
    WaitUntilActive(window);
    EXPECT_EQ(windowFullScreenGetter(window, 0), isLeftFullScreen);
    RunUntil([&] { return (BoundsOf(window).width == screenWidth) == isLeftFullScreen; });
    RuntimeCloseWindow(window);
  }
}

TEST_P(WindowShowing, ComesBackToItsOwnSizeAfterItWasClosedInFullScreen) {
  const int screenWidth = gdk_window_get_width(gdk_get_default_root_window());
  const Object parent = Show({});
  const Object window = Show({});
  windowFullScreenSetter(window, 0, true);
  RunUntil([&] { return BoundsOf(window).width == screenWidth; });
  RuntimeCloseWindow(window);
  // Once closed, the window reports its own bounds again, not those of the screen.
  EXPECT_EQ(BoundsOf(window), (Bounds{100, 100, 300, 200}));

  RuntimeShowWithinWindow(window, parent, 0);
  // It reopens in full screen, yet must still know the 300 by 200 to return to.
  RunUntil([&] { return BoundsOf(window).width == screenWidth; });
  windowFullScreenSetter(window, 0, false);
  RunUntil([&] { return BoundsOf(window) == Bounds{100, 100, 300, 200}; });
}

// Else it would open again at the size that the window manager gave it to fill the screen, but not
// maximized, and Restore could not bring back its own size.
TEST_P(WindowShowing, ComesBackToItsOwnSizeAfterItWasClosedMaximized) {
  const Object parent = Show({.bounds = {600, 500, 300, 200}});
  const Object window = Show({.handlers = {mLog.Of(Pick("Maximized", "Maximize"))}});
  WindowMaximize(window);
  // The event and the new size can arrive in either order, so both are awaited; 300 is the
  // window's own width.
  RunUntil([&] { return !mLog.IsEmpty() && BoundsOf(window).width > 300; });
  RuntimeCloseWindow(window);
  EXPECT_EQ(BoundsOf(window), (Bounds{100, 100, 300, 200}));

  RuntimeShowWithinWindow(window, parent, 0);
  WaitUntilActive(window);
  SaveScreenshot("window_opened_again_after_maximized");
  // Compares the place on the screen as well as the reported bounds, since either could be right
  // without the other.
  EXPECT_EQ(AreaOf(window), (Area{100, 100, 300, 200}));
  EXPECT_EQ(BoundsOf(window), (Bounds{100, 100, 300, 200}));
}

TEST_P(WindowShowing, ReportsMaximizingMinimizingAndRestoring) {
  const Object window =
      Show({.name = "Main",
            .handlers = {{Pick("Maximized", "Maximize"), mLog.Of("Maximized").code},
                         {Pick("Minimized", "Minimize"), mLog.Of("Minimized").code},
                         {Pick("Restored", "Restore"), mLog.Of("Restored").code}}});
  // The order matters: each step starts from the state that the one before it left, and Restore is
  // tried after both maximizing and minimizing.
  const std::pair<void (*)(RuntimeObject*), const char*> steps[] = {
      {WindowMaximize, "Main.Maximized"},
      {WindowRestore, "Main.Restored"},
      {WindowMinimize, "Main.Minimized"},
      {WindowRestore, "Main.Restored"}};
  for (const auto& [act, expected] : steps) {
    act(window);
    RunUntil([&] { return !mLog.IsEmpty(); });
    // Leaves time for a surplus event, which would then fail the exact comparison.
    Settle();
    EXPECT_THAT(mLog.Take(), ElementsAre(expected));
  }
}

TEST_P(WindowShowing, TakesItsFrameIntoAccountOnRequest) {
  const Object window = Show({});
  // The height of 10 is valid, so the width of 0 alone is enough for the refusal.
  WindowSetFrameBounds(window, 0, 0, 0, 10);
  EXPECT_RAISED("OutOfBoundsException", "Width and Height must be positive values");

  WindowSetFrameBounds(window, 200, 150, 400, 300);
  Settle();
  Bounds frame;
  WindowGetFrameBounds(window, &frame.left, &frame.top, &frame.width, &frame.height);
  EXPECT_EQ(frame, (Bounds{200, 150, 400, 300}));
  // The frame starts at 150 and the title bar takes up room below that, so the content has to
  // start further down.
  EXPECT_GT(BoundsOf(window).top, 150);
}

// Starts each test with the popover already open at "Anchor". Tests that need another starting
// point close mContent first.
class Popover : public WindowShowing {
 protected:
  void SetUp() override {
    WindowShowing::SetUp();
    mHost = Show(
        {.bounds = {100, 100, 400, 300}, .controls = {ButtonDesign("Anchor", {150, 20, 100, 40})}});
    mContent = NewHidden(mLog.Of("Pressed").code, 0);
    DesktopWindow_ShowAsPopover(mContent, Member(mHost, "Anchor"), 0, false, false, -1, -1);
    Settle();
  }

  void TearDown() override {
    // The fixture object is destroyed only after TearDown, so its members would otherwise hold
    // both windows through the base class's part.
    mHost = mContent = nullptr;
    WindowShowing::TearDown();
  }

  // Gives the focus to the popover's button, and logs the KeyDown of it and of both windows.
  void FocusTheButtonAndLogEveryKeyDown() {
    RuntimeObject* ok = Member(mContent, "OK");
    for (RuntimeObject* object : {ok, mContent.Get(), mHost.Get()}) {
      // Returning false leaves the key unhandled, so it is passed on from the button to its
      // window. Returning true here would hide whether that happens.
      AddHandler(object, "KeyDown", [&](RuntimeObject* self, stringStorage* key) {
        mLog.Note(self, "KeyDown", key);
        return false;
      });
    }
    RuntimeSetFocus(ok);
    Settle();
  }

  Object mHost;
  Object mContent;
};
TEST_IN_BOTH_FLAVOURS(Popover);

TEST_P(Popover, ShowsTheWindowsControlsUntilAClickOutside) {
  SaveScreenshot("popover");
  RuntimeObject* button = Member(mContent, "OK");
  // The popover opens below its anchor.
  EXPECT_GT(AreaOf(button).top, AreaOf(Member(mHost, "Anchor")).top);
  Click(CenterOf(button));
  // A click inside leaves the popover open: no "Dialog.Closing" is logged.
  EXPECT_THAT(mLog.Take(), ElementsAre("OK.Pressed"));

  const Object second = NewHidden(nullptr, 0);
  // While one popover is open, a second one is not shown.
  DesktopWindow_ShowAsPopover(second, Member(mHost, "Anchor"), 0, false, false, -1, -1);
  EXPECT_FALSE(IsOnScreen(Member(second, "OK")));
  DesktopWindow_ShowAsPopover(second, nullptr, 0, false, false, -1, -1);
  EXPECT_RAISED("InvalidArgumentException", "The received parent control can't be Nil");

  // The point 5, 295 is in the host's bottom left corner, away from both the anchor and the
  // popover above it.
  Click(At(mHost, 5, 295));
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), ElementsAre("Dialog.Closing"));
}

TEST_P(Popover, HandsTheKeysTypedInItToItsWindow) {
  FocusTheButtonAndLogEveryKeyDown();
  PressKeys("x");
  EXPECT_THAT(mLog.Take(), testing::Contains("Dialog.KeyDown x"));
}

TEST_P(Popover, HandsOnEachKeyOnce) {
  FocusTheButtonAndLogEveryKeyDown();
  // The space separates two key presses and is not typed itself. The host logs its keys too, so
  // its absence below shows that the popover's keys don't reach it.
  PressKeys("x y");
  EXPECT_THAT(mLog.Take(),
              ElementsAre("OK.KeyDown x", "Dialog.KeyDown x", "OK.KeyDown y", "Dialog.KeyDown y"));
}

TEST_P(Popover, GoesWithItsWindow) {
  RuntimeCloseWindow(mContent);
  EXPECT_THAT(mLog.Take(), ElementsAre("Dialog.Closing"));
  AddHandler(Member(mHost, "Anchor"), Pressed(), mLog.Of("Pressed").code);
  // The host must take clicks again: a grab left behind by the popover would swallow this one.
  Click(CenterOf(Member(mHost, "Anchor")));
  EXPECT_THAT(mLog.Take(), ElementsAre("Anchor.Pressed"));
}

TEST_P(Popover, GoesWithItsAnchor) {
  ControlClose(Member(mHost, "Anchor"));
  // Of the two windows only the host is left.
  RunUntil([] { return getWindowCount() == 1; });
}

TEST_P(Popover, DoesNotOpenAtAHiddenControl) {
  RuntimeCloseWindow(mContent);
  Set(Member(mHost, "Anchor"), {{"Visible", false}});
  const Object second = NewHidden(nullptr, 0);
  DesktopWindow_ShowAsPopover(second, Member(mHost, "Anchor"), 0, false, false, -1, -1);
  // No grab may be left for a popover that didn't appear, or the host would get no input.
  EXPECT_EQ(gtk_grab_get_current(), nullptr);
}

TEST_P(Popover, NeedsAnOpenWindowAndAnOpenControl) {
  RuntimeCloseWindow(mContent);
  mLog.Take();
  // A closed window can't be opened as a popover, so nothing may hold the grab afterwards.
  DesktopWindow_ShowAsPopover(mContent, Member(mHost, "Anchor"), 0, false, false, -1, -1);
  Settle();
  EXPECT_EQ(gtk_grab_get_current(), nullptr);

  // An extra reference keeps the control alive once its window has let go of it, so that a closed
  // control rather than a dangling pointer is passed below.
  const Object anchor = Share(Member(mHost, "Anchor"));
  ControlClose(anchor);
  const Object second = NewHidden(nullptr, 0);
  DesktopWindow_ShowAsPopover(second, anchor, 0, false, false, -1, -1);
  EXPECT_RAISED("InvalidArgumentException", "The received parent control can't be Nil");
  EXPECT_EQ(gtk_grab_get_current(), nullptr);
}

TEST_P(Popover, GivesItsHostTheDefaultButtonBackIfThatIsStillThere) {
  RuntimeCloseWindow(mContent);
  GtkWindow* host = GTK_WINDOW(Target(mHost).Widget());
  const Object button = AddControl(mHost, ButtonDesign("Default", {10, 10, 100, 40}));
  Set(button, {{"Default", true}});
  // The round with true comes last, as it closes the button for good. That happens while the
  // popover is open, so the host must end up with no default button instead of a destroyed one.
  for (const bool isClosed : {false, true}) {
    const Object content = NewHidden(nullptr, 0);
    DesktopWindow_ShowAsPopover(content, Member(mHost, "Anchor"), 0, false, false, -1, -1);
    if (isClosed) ControlClose(button);
    RuntimeCloseWindow(content);
    Settle();
    EXPECT_EQ(gtk_window_get_default_widget(host), isClosed ? nullptr : Target(button).Widget());
  }
}

TEST_P(Popover, GoesWithItsAnchorsWindow) {
  RuntimeCloseWindow(mHost);
  // The count falls from two to zero, so the popover's window is closed with the host and not just
  // hidden.
  RunUntil([] { return getWindowCount() == 0; });
}

}  // namespace
}  // namespace test
