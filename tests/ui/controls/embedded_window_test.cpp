/*
 * Tests containers embedded in windows, tab pages, other controls and each other: where they lie,
 * how they fill, which events reach them and who owns them afterwards. A container is first built
 * unattached, then embedded, and only then shown, focused or resized. Handlers write to a shared
 * log, and taking its entries empties it, so each expectation covers just what happened since the
 * one before. Positions are read off the screen by finding a painted colour, in coordinates of the
 * window. Several tests let a handler raise, to see where the exception goes and that the next
 * handler starts without it.
 */
#include "vell/embedded_window.h"

#include "standin/colors.h"
#include "tests/support/application.h"
#include "tests/support/flavours.h"
#include "tests/support/menus.h"
#include "tests/support/pixels.h"
#include "vell/container.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/page_panel.h"
#include "vell/window.h"

namespace test {
namespace {

// Given as width and height when embedding, this keeps the size from the design, which is 120 by
// 80 for the containers here.
constexpr int64_t kAsDesigned = -1;

class EmbeddedWindowTest : public FlavouredTest {
 protected:
  // The container comes back without a host. Each test embeds it itself, outermost first where
  // containers are nested.
  Object NewContainer(const char* name, Settings properties, std::vector<Handler> handlers,
                      std::vector<ControlDesign> controls = {}) const {
    return NewWindow(DefineWindow({.name = name,
                                   .base = Pick("DesktopContainer", "ContainerControl"),
                                   .bounds = {0, 0, 120, 80},
                                   .properties = std::move(properties),
                                   .handlers = std::move(handlers),
                                   .controls = std::move(controls)}));
  }

  // Marks the bottom-right corner.
  static Handler CornerPainter(uint32_t color) {
    // The size is read from the Graphics at every painting, so the mark follows the corner when
    // the container grows. At 120 by 80 it lies at 110, 70.
    return {"Paint", [color](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
              const auto width = static_cast<int>(graphicsWidthGetter(g, 0));
              const auto height = static_cast<int>(graphicsHeightGetter(g, 0));
              Fill(g, color, {width - 10, height - 10, 10, 10});
            }};
  }

  // The answer decides how far a key goes: false passes it on to the next container outwards or
  // the window, true ends it there.
  Handler Keys(bool answer) const { return mLog.Answering<stringStorage*>(answer, "KeyDown"); }
  // The handler is defined under the flavour's own event name but logs the newer one, so that one
  // expectation serves both flavours.
  Handler Noting(const char* newer, const char* classic) const {
    return {Pick(newer, classic), mLog.Of(newer).code};
  }

  // Outstanding drawing is finished first, or the picture could be out of date. A colour that is
  // nowhere in the window gives an empty box, which tests use to show that something is hidden.
  static PixelBox BoxOf(uint32_t color, RuntimeObject* window) {
    Settle();
    return ScreenPixels(AreaOf(window)).BoxOf(color);
  }
};
TEST_IN_BOTH_FLAVOURS(EmbeddedWindowTest);

TEST_P(EmbeddedWindowTest, LivesOnATabPageAndInAnotherContainer) {
  for (const bool isTransparent : {false, true}) {
    const Object window = Show({.controls = {{.type = Pick("DesktopTabPanel", "TabPanel"),
                                              .name = "Tabs",
                                              .bounds = {{10, 10, 280, 180}},
                                              .properties = {{"TabDefinition", "One\nTwo"}}}}});
    RuntimeObject* tabs = Member(window, "Tabs");
    const Settings look = {{"Transparent", isTransparent}};
    const Object outer =
        NewContainer("Outer", look, {CornerPainter(kRed), Keys(false), Noting("Closing", "Close")});
    const Object inner =
        NewContainer("Inner", look, {CornerPainter(kBlue), Keys(false), Noting("Closing", "Close")},
                     {ButtonDesign("Button", {5, 5, 90, 34}, {Noting("Pressed", "Action")})});
    // Page 1 is the second page, and the panel opens on page 0. Until the page is turned, the
    // containers must neither show nor hear keys.
    EmbedWithinPanel(outer, tabs, 1, 10, 50, 200, 110);
    EmbedWithin(inner, outer, 15, 10, kAsDesigned, kAsDesigned);
    // Locked on both sides, the inner container is to widen along with the outer one rather than
    // stay put.
    Set(inner, {{"LockLeft", true}, {"LockRight", true}});
    PressKeys("a");
    EXPECT_THAT(mLog.Take(), IsEmpty());
    EXPECT_EQ(BoxOf(kBlue, window), PixelBox{});

    PagePanelValueSetter(tabs, 0, 1);
    // The outer container starts at 10 + 10, 10 + 50 in the window and is 200 by 110, so its
    // corner mark lies at 210, 160. The inner one starts at 35, 70 and ends at 155, 150, which
    // puts its mark at 145, 140.
    EXPECT_EQ(BoxOf(kRed, window), (PixelBox{210, 160, 10, 10}));
    EXPECT_EQ(BoxOf(kBlue, window), (PixelBox{145, 140, 10, 10}));
    EXPECT_EQ(AreaOf(Member(inner, "Button")), (Area{140, 175, 90, 34}));
    Click(CenterOf(Member(inner, "Button")));
    PressKeys("b");
    EXPECT_THAT(mLog.Take(), ElementsAre("Button.Pressed", "Inner.KeyDown b", "Outer.KeyDown b"));

    // The outer container goes from 200 to 250 wide. Both marks move right by 50, the inner one
    // because its container grew by as much.
    Set(outer, {{"Width", 250}});
    EXPECT_EQ(BoxOf(kRed, window), (PixelBox{260, 160, 10, 10}));
    EXPECT_EQ(BoxOf(kBlue, window), (PixelBox{195, 140, 10, 10}));
    SaveScreenshot("embedded_containers");

    // Each pass ends the containers in another way: by closing the outer one, or by removing the
    // page under it. Both must close the inner one first and leave the test with the only
    // reference to it.
    isTransparent ? RuntimeCloseWindow(outer) : PagePanelRemovePage(tabs, 1);
    EXPECT_THAT(mLog.Take(), ElementsAre("Inner.Closing", "Outer.Closing"));
    EXPECT_EQ(BoxOf(kBlue, window), PixelBox{});
    EXPECT_EQ(inner->refCount, 1u);
    RuntimeCloseWindow(window);
  }
}

TEST_P(EmbeddedWindowTest, FillsWithTheContainersColor) {
  const Object window = Show({});
  const Object part = NewContainer("Part", {{"HasBackColor", true}, {"BackColor", kGreen}}, {});
  EmbedWithin(part, window, 20, 10, kAsDesigned, kAsDesigned);
  EXPECT_EQ(BoxOf(kGreen, window), (PixelBox{20, 10, 120, 80}));

  DesktopWindow_BackgroundColorSetter(part, NewColorGroup(kBlue));
  WindowInvalidate(part, true);
  EXPECT_EQ(BoxOf(kBlue, window), (PixelBox{20, 10, 120, 80}));
}

// A colour object that raises as it converts itself gives the container no colour, on the screen
// either, where its exception goes to the application.
TEST_P(EmbeddedWindowTest, FillsWithNoColorFromAnObjectThatRaises) {
  if (!IsNewer()) return;
  std::vector<std::string> messages;
  KeepOfferedMessages(messages);
  std::vector<Object> unhandled;
  // An exception may arrive as an offered message or as an unhandled exception, so both are
  // collected here and joined before they are checked.
  CollectUnhandledExceptions(unhandled);
  // The conversion still returns blue after raising. Finding no blue on the screen later shows
  // that this value is not used once an exception is pending.
  Define({.name = "Wayward", .methods = {{"Operator_Convert", "%c%", [](RuntimeObject*) {
                                            RaiseIOException("Wayward");
                                            return uint32_t{kBlue};
                                          }}}});
  const Object window = Show({});
  const Object part = NewContainer("Part", {{"HasBackColor", true}, {"BackColor", kGreen}}, {});
  EmbedWithin(part, window, 20, 10, kAsDesigned, kAsDesigned);
  EXPECT_EQ(BoxOf(kGreen, window), (PixelBox{20, 10, 120, 80}));

  DesktopWindow_BackgroundColorSetter(part, New("Wayward"));
  // The setter raises to its caller. That exception has to be taken here, before the redrawing
  // below converts the object again.
  EXPECT_RAISED("IOException", "Wayward");
  WindowInvalidate(part, true);
  EXPECT_EQ(BoxOf(kBlue, window), PixelBox{});
  for (const Object& exception : unhandled) {
    messages.push_back(Take(RuntimeExceptionMessageGetter(exception)));
  }
  // The check with Each also holds for an empty list, so this one is needed to show that painting
  // did report the exception.
  EXPECT_FALSE(messages.empty());
  EXPECT_THAT(messages, testing::Each("Wayward"));
}

// A canvas drawn before the container raises in its Paint: that is offered before the container's
// colour object converts itself, which it does with nothing pending.
TEST_P(EmbeddedWindowTest, FillsWithItsColorObjectWithNothingPendingFromAPaneDrawnBeforeIt) {
  if (!IsNewer()) return;
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // The Paint handler captures nothing, and a static variable is what it can still reach. It stays
  // false while the window opens, so that only the refresh below raises.
  static bool sRaising = false;
  std::vector<std::string> heard;
  DefineWatchfulColor("Calm", heard, "converted", kBlue);
  const Object window =
      Show({.controls = {{.type = "DesktopCanvas",
                          .name = "Canvas",
                          .bounds = {{200, 10, 40, 40}},
                          .handlers = {{"Paint", [](RuntimeObject*, RuntimeObject*, RuntimeArray*) {
                                          if (sRaising) RaiseIOException("Canvas");
                                        }}}}}});
  const Object part = NewContainer("Part", {{"HasBackColor", true}, {"BackColor", kGreen}}, {});
  EmbedWithin(part, window, 20, 10, kAsDesigned, kAsDesigned);
  DesktopWindow_BackgroundColorSetter(part, New("Calm"));
  Settle();
  // Conversions from setting the colour and from earlier drawing are dropped, so that what is
  // heard next comes from the refresh alone.
  heard.clear();
  sRaising = true;
  formRefresh(window, true);
  // The flag is cleared before BoxOf lets further drawing happen, which could otherwise offer the
  // canvas's exception a second time.
  sRaising = false;
  EXPECT_FALSE(heard.empty());
  EXPECT_THAT(heard, testing::Each("converted"));
  EXPECT_THAT(offered, ElementsAre("Canvas"));
  EXPECT_EQ(BoxOf(kBlue, window), (PixelBox{20, 10, 120, 80}));
}

TEST_P(EmbeddedWindowTest, PassesOnTheMouseAndDropsInItsOwnCoordinates) {
  const Object window = Show({});
  const Object part = NewContainer(
      "Part", {},
      {mLog.Of("MouseEnter"), mLog.Of("MouseExit"), mLog.Of<int64_t, int64_t>("MouseMove"),
       mLog.Answering<int64_t, int64_t>(true, "MouseDown"), mLog.Of<int64_t, int64_t>("MouseUp"),
       mLog.Answering<int64_t, int64_t, int64_t, int64_t>(true, "MouseWheel"),
       mLog.Of<RuntimeObject*, int64_t>("DropObject")});
  // The pointer is parked outside the container before it is embedded, so that entering it is
  // caused by the click and not by the container appearing under the pointer.
  MoveMouse(At(window, 250, 150));
  EmbedWithin(part, window, 20, 10, kAsDesigned, kAsDesigned);
  Settle();

  // The container starts at 20, 10, so 27, 19 in the window is 7, 9 in its own coordinates.
  Click(At(window, 27, 19));
  PressButton(Button::kWheelDown);
  ReleaseButton(Button::kWheelDown);
  MoveMouse(At(window, 250, 150));
  // The drop is delivered by a direct call, with the container itself as the object dropped. That
  // is why the log names Part as the argument too.
  ewcDropObject(Own(eWindowControlGetter(part, 0)), part, 2);
  EXPECT_THAT(
      mLog.Take(),
      ElementsAre("Part.MouseEnter", "Part.MouseMove 7 9", "Part.MouseDown 7 9", "Part.MouseUp 7 9",
                  "Part.MouseWheel 7 9 0 3", "Part.MouseExit", "Part.DropObject Part 2"));
}

TEST_P(EmbeddedWindowTest, ThatAcceptsTheFocusGetsKeysAndMenusOnlyWithIt) {
  const Object window = Show({.name = "Main",
                              .handlers = {Keys(false)},
                              .controls = {ButtonDesign("Button", {180, 10, 100, 34})}});
  const Handler menus = Noting("MenuBarSelected", "EnableMenuItems");
  const Object outer = NewContainer(
      "Outer", {{"AcceptFocus", true}},
      {Keys(true), menus, Noting("FocusReceived", "GotFocus"), Noting("FocusLost", "LostFocus")});
  const Object inner = NewContainer("Inner", {}, {Keys(false), menus});
  EmbedWithin(outer, window, 0, 0, kAsDesigned, kAsDesigned);
  EmbedWithin(inner, outer, 0, 0, kAsDesigned, kAsDesigned);
  // The focus is outside the containers here, so the key goes to the window alone and neither menu
  // handler is called.
  PressKeys("a");
  enableMenuItems(nullptr);
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.KeyDown a"));

  RuntimeSetFocus(Own(eWindowControlGetter(outer, 0)));
  // With the focus on the outer container, the key goes to the inner one first, although that does
  // not accept the focus itself. The outer one answers true, so the window no longer hears it.
  PressKeys("b");
  enableMenuItems(nullptr);
  clearFocus();
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Outer.FocusReceived", "Inner.KeyDown b", "Outer.KeyDown b",
                          "Inner.MenuBarSelected", "Outer.MenuBarSelected", "Outer.FocusLost"));
}

// A key or the menu enabling goes no further than the container whose handler raises.
TEST_P(EmbeddedWindowTest, ThatAcceptsTheFocusStopsAtTheHandlerThatRaises) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  // An entry gets " late" if an exception is already pending when the handler starts. The plain
  // entries expected below thus also show that nothing was left over from an earlier event.
  const auto note = [&](RuntimeObject* self, const char* event, bool raises) {
    mLog.Note(self, std::string(event) + (RuntimeGetCurrentException() ? " late" : ""));
    if (raises) RaiseOutOfBoundsException();
  };
  const auto handlers = [&](bool raises) -> std::vector<Handler> {
    return {{"KeyDown",
             [=](RuntimeObject* self, stringStorage*) {
               note(self, "KeyDown", raises);
               return false;
             }},
            {Pick("MenuBarSelected", "EnableMenuItems"),
             [=](RuntimeObject* self) { note(self, "MenuBarSelected", raises); }}};
  };
  const Object window = Show({.name = "Main", .handlers = handlers(false)});
  const Object outer = NewContainer("Outer", {{"AcceptFocus", true}}, handlers(false));
  const Object inner = NewContainer("Inner", {}, handlers(true));
  EmbedWithin(outer, window, 0, 0, kAsDesigned, kAsDesigned);
  EmbedWithin(inner, outer, 0, 0, kAsDesigned, kAsDesigned);
  RuntimeSetFocus(Own(eWindowControlGetter(outer, 0)));
  PressKeys("b");
  EXPECT_THAT(mLog.Take(), ElementsAre("Inner.KeyDown"));
  enableMenuItems(nullptr);
  EXPECT_THAT(mLog.Take(), ElementsAre("Inner.MenuBarSelected"));
  // The exception from the menu enabling stays pending for its caller and is taken here. The one
  // from the key press had no such caller and was collected, which is why the list holds one and
  // not two.
  EXPECT_NE(Own(RuntimeTakeCurrentException()).Get(), nullptr);
  EXPECT_EQ(raised.size(), 1);
}

TEST_P(EmbeddedWindowTest, TellsMovingFromResizing) {
  const Object window = Show({});
  const Object part =
      NewContainer("Part", {{"LockRight", true}},
                   {mLog.Of("Moved"), mLog.Of("Resized"), Noting("Activated", "Activate")});
  EmbedWithin(part, window, 20, 10, kAsDesigned, kAsDesigned);
  // Embedding counts as a resize and not as a move, even though the container gets its position by
  // it.
  EXPECT_THAT(mLog.Take(), ElementsAre("Part.Activated", "Part.Resized"));
  Set(part, {{"Top", 30}});
  EXPECT_THAT(mLog.Take(), ElementsAre("Part.Moved"));
  Set(part, {{"Height", 50}});
  EXPECT_THAT(mLog.Take(), ElementsAre("Part.Resized"));

  // Locked at the right only, the container keeps its width and its distance from that edge. The
  // window grows by 100, so left goes from 20 to 120.
  ResizeWindow(window, 400, 200);
  EXPECT_EQ(BoundsOf(part), (Bounds{120, 30, 120, 50}));
  EXPECT_THAT(mLog.Take(), testing::Contains("Part.Moved"));
}

// The window hears that the user resized it with nothing pending from the containers that it moved.
TEST_P(EmbeddedWindowTest, LeavesTheWindowNothingPendingWhenItMovesAndRaises) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const auto note = [&](const char* event, bool raises) -> Handler {
    // The event and the flag are copied because the handler is called long after note has
    // returned. References to its parameters would dangle by then.
    return {event, [&, event, raises](RuntimeObject* self) {
              mLog.Note(self, std::string(event) + (RuntimeGetCurrentException() ? " late" : ""));
              if (!raises) return;
              RaiseIOException(event);
            }};
  };
  const Object window = Show({.name = "Main", .handlers = {note("Resized", false)}});
  const Object part = NewContainer("Part", {{"LockRight", true}}, {note("Moved", true)});
  EmbedWithin(part, window, 20, 10, kAsDesigned, kAsDesigned);
  mLog.Take();
  // The container is locked at the right, so it moves before the window hears of its new size. Its
  // exception must have been offered by then, or the window's entry would end in " late".
  ResizeWindow(window, 400, 200);
  EXPECT_THAT(mLog.Take(), ElementsAre("Part.Moved", "Main.Resized"));
  EXPECT_THAT(offered, ElementsAre("Moved"));
}

// A container hears that it was resized with nothing pending from the containers in it.
TEST_P(EmbeddedWindowTest, LeavesItsContainerNothingPendingWhenOneInsideItRaises) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const auto note = [&](const char* event, bool raises) -> Handler {
    return {event, [&, event, raises](RuntimeObject* self) {
              mLog.Note(self, std::string(event) + (RuntimeGetCurrentException() ? " late" : ""));
              if (raises) RaiseIOException(event);
            }};
  };
  const Object window = Show({});
  const Object outer = NewContainer("Outer", {}, {note("Moved", false), note("Resized", false)});
  const Object inner = NewContainer("Inner", {{"LockLeft", true}, {"LockRight", true}},
                                    {note("Moved", true), note("Resized", true)});
  EmbedWithin(outer, window, 10, 10, kAsDesigned, kAsDesigned);
  // Embedding at 60 by 40 instead of the designed 120 by 80 resizes the inner container, whose
  // handler raises. This exception goes to the caller of the embedding, so it is missing from the
  // offered messages at the end.
  EmbedWithin(inner, outer, 0, 0, 60, 40);
  EXPECT_RAISED("IOException", "Resized");
  mLog.Take();
  // Locked on both sides, the inner container is resized with the outer one and hears of it first.
  // Moving the outer one likewise tells the inner one of a move.
  Set(outer, {{"Width", 200}});
  EXPECT_THAT(mLog.Take(), ElementsAre("Inner.Resized", "Outer.Resized"));
  Set(outer, {{"Left", 30}});
  EXPECT_THAT(mLog.Take(), ElementsAre("Inner.Moved", "Outer.Moved"));
  EXPECT_THAT(offered, ElementsAre("Resized", "Moved"));
}

TEST_P(EmbeddedWindowTest, TakesPartInAContextualMenuBetweenItsControlsAndItsHost) {
  const auto offering = [this](const char* text, bool takesChoice) {
    // Returning false lets the next one outwards add its item too, so the menu collects all four
    // from the innermost control to the window.
    const auto construct = [text](RuntimeObject*, RuntimeObject* menu, int64_t, int64_t) {
      RuntimeMenuItemAppend(menu, NewMenu({.text = text}, GetParam()));
      return false;
    };
    const auto choose = [this, takesChoice](RuntimeObject* self, RuntimeObject* item) {
      mLog.Note(self, Take(RuntimeMenuItemTextGetter(item, 0)));
      return takesChoice;
    };
    return std::vector<Handler>{
        {"ConstructContextualMenu", construct},
        {Pick("ContextualMenuItemSelected", "ContextualMenuAction"), choose}};
  };
  const Object window = Show({.handlers = offering("Fourth", true),
                              .controls = {{.type = Pick("DesktopGroupBox", "GroupBox"),
                                            .name = "Group",
                                            .bounds = {{10, 10, 200, 150}},
                                            .handlers = offering("Third", true)}}});
  const Object part =
      NewContainer("Part", {}, offering("Second", false),
                   {ButtonDesign("Button", {5, 5, 90, 34}, offering("First", false))});
  EmbedWithinControl(part, Member(window, "Group"), 20, 30, kAsDesigned, kAsDesigned);
  Settle();

  // What to do with the menu is set up ahead of the right click that opens it.
  WhenMenuShows([](GtkWidget* shell) {
    EXPECT_THAT(ReadMenu(shell), ElementsAre("First", "Second", "Third", "Fourth"));
    Click(CenterOf(MenuItemAt(shell, {"Second"})));
  });
  Click(CenterOf(Member(part, "Button")), Button::kRight);
  // The choice starts at the button that was clicked, not at the container that added the item.
  // Button and Part answer false and pass it on, Group answers true, and the window is not asked.
  EXPECT_THAT(mLog.Take(), ElementsAre("Button.Second", "Part.Second", "Group.Second"));
}

TEST_P(EmbeddedWindowTest, LeavesItsContainerTheControlsThatOutliveIt) {
  const Object window = Show({});
  Object part = NewContainer("Part", {}, {},
                             {ButtonDesign("Kept", {5, 5, 90, 34}), ButtonDesign("Dropped", {})});
  EmbedWithin(part, window, 20, 10, kAsDesigned, kAsDesigned);
  // This reference keeps one of the two buttons alive past the closing of the window. Nothing in
  // the test holds the other.
  const Object kept = Share(Member(part, "Kept"));
  Object control = Own(eWindowControlGetter(part, 0));
  RuntimeCloseWindow(window);

  // The embedding control is let go only after the window has closed. From then on the container
  // no longer finds the dropped button but still finds the kept one.
  control = nullptr;
  EXPECT_EQ(Member(part, "Dropped"), nullptr);
  EXPECT_EQ(Member(part, "Kept"), kept);
  // Once the container is gone too, the test's own reference must be the last, so the container
  // gave back whatever it held on the button.
  part = nullptr;
  EXPECT_EQ(kept->refCount, 1u);
}

}  // namespace
}  // namespace test
