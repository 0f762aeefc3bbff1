/*
 * Checks drag and drop of DragItem objects across real GTK windows, with simulated pointer input,
 * a log of handler calls and pixels read from the screen. The fixture shows a window whose press
 * handler runs a whole drag, and a second window with the panes that receive it. Because the drag
 * blocks inside that handler, a test queues its steps first and then presses; each step has a
 * readiness condition and an action, and the last one releases the button. What the handlers noted
 * is collected in one list across the waiting steps and compared afterwards, along with drop
 * rectangles, outlines, cursors and exceptions.
 */
#include <gtk/gtk.h>

#include "tests/support/pixels.h"
#include "tests/ui/transfer/drag_log.h"
#include "vell/application.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/folder_item.h"
#include "vell/mouse_cursor.h"
#include "vell/window.h"

namespace test {
namespace {

// The colour an outline pixel must have over a canvas, which paints itself white.
constexpr uint32_t kOutlineOnWhite = 0x4C4C4C;
// Lies below both windows, which end at y 200.
constexpr Spot kBareDesktop = {50, 900};

// Two windows. A press in the left one's canvas "Source" starts a drag; the right one has the
// canvases "Well" and "Other", which take text.
class ApplicationDrag : public FlavouredTest {
 protected:
  // Adds a Paint handler that fills the whole 100x100 canvas with white, so that whatever else the
  // pixel checks find there was drawn by the drag.
  ControlDesign Canvas(const char* name, Bounds bounds, std::vector<Handler> handlers) const {
    handlers.push_back({"Paint", [](RuntimeObject*, RuntimeObject* graphics, RuntimeArray*) {
                          Fill(graphics, kWhite, {0, 0, 100, 100});
                        }});
    return {.type = Pick("DesktopCanvas", "Canvas"),
            .name = name,
            .bounds = bounds,
            .handlers = std::move(handlers)};
  }

  // Handlers of the right window itself are logged as "Frame", but it accepts no drops here. A
  // test that wants them must accept a type for the window too.
  void ShowWindows(std::vector<Handler> well, std::vector<Handler> other = {}) {
    const auto press = [this](RuntimeObject* self, int64_t, int64_t) {
      StartDrag(self);
      // True accepts the press. The drag is already over by then, since StartDrag returns only
      // after it.
      return true;
    };
    mLeft = Show({.bounds = {20, 40, 200, 160},
                  .controls = {Canvas("Source", {10, 10, 100, 100}, {{"MouseDown", press}})}});
    mRight = Show({.name = "Frame",
                   .bounds = {260, 40, 300, 160},
                   .handlers = DragHandlers(mLog),
                   .controls = {Canvas("Well", {20, 30, 100, 100}, std::move(well)),
                                Canvas("Other", {150, 30, 100, 100}, std::move(other))}});
    for (const char* name : {"Well", "Other"}) controlAcceptTextDrop(Member(mRight, name));
  }

  // The first item lies around the pointer.
  void StartDrag(RuntimeObject* source) {
    mDrag = New("DragItem");
    // The rectangle counts from the control. The press at 60,60 of the window is 50,50 in
    // "Source", so the pointer holds the item 10 right of and 5 below its corner.
    DragItemConstructorWithRectControl(mDrag, source, 40, 45, 30, 20, nullptr);
    // Must run between construction and drag, as it fills the item that is about to be dragged.
    mPrepare(mDrag);
    mIsDragging = true;
    DragItemDrag(mDrag);
    mIsDragging = false;
    mRaised = Own(RuntimeTakeCurrentException());
  }

  // Presses in the middle of the source, goes through the steps and releases the button.
  void DragThrough(std::vector<Step> steps) {
    steps.insert(steps.begin(), {[this] { return mIsDragging; }, [] {}});
    steps.push_back({[] { return true; }, [] { ReleaseButton(); }});
    InTurn(steps);
    MoveMouse(At(mLeft, 60, 60));
    PressButton();
  }

  // The steps of a drag wait for each other, but not for the application.
  static Step MoveTo(Spot spot) {
    return {[] { return true; }, [spot] { MoveMouse(spot); }};
  }

  // Ready once the newest event equals the given one; a match with later entries behind it does
  // not count. Each poll moves the log into mSeen, so that TakeEvents can still return what was
  // polled here. The step itself does nothing and merely holds back the next one.
  Step Await(std::string event) {
    const auto hasCome = [this, event] {
      for (std::string& entry : mLog.Take()) mSeen.push_back(std::move(entry));
      return !mSeen.empty() && mSeen.back() == event;
    };
    return {hasCome, [] {}};
  }

  // The action runs as soon as the pixel has the colour, while the drag is still going on, so it
  // can look at the screen in that state.
  static Step AwaitPixel(
      Spot spot, uint32_t color, std::function<void()> act = [] {}) {
    return {[=] { return static_cast<bool>(SameColor(PixelAt(spot), color)); }, std::move(act)};
  }

  // Joins the events that Await has already drawn from the log with those that came since, in
  // order, and leaves both empty for the next drag in the same test.
  std::vector<std::string> TakeEvents() {
    for (std::string& entry : mLog.Take()) mSeen.push_back(std::move(entry));
    return std::exchange(mSeen, {});
  }

  void TearDown() override {
    // The fixture's references are dropped before the base class tears down.
    mLeft = mRight = mDrag = mRaised = nullptr;
    FlavouredTest::TearDown();
  }

  // Fills the item between its construction and the drag. A test that replaces it loses the text
  // "hi" and has to supply its own content.
  std::function<void(RuntimeObject*)> mPrepare = [](RuntimeObject* drag) {
    dragItemTextSetter(drag, 0, Str("hi"));
  };
  Object mLeft;
  Object mRight;
  Object mDrag;
  Object mRaised;
  // True while DragItemDrag runs; the first queued step waits for it.
  bool mIsDragging = false;
  std::vector<std::string> mSeen;
};

TEST_IN_BOTH_FLAVOURS(ApplicationDrag);

TEST_P(ApplicationDrag, GoesFromOneWindowPastARefusalToADropInAnother) {
  ShowWindows(DragHandlers(mLog), DragHandlers(mLog, Entry::kRefused));
  mPrepare = [](RuntimeObject* drag) {
    dragItemTextSetter(drag, 0, Str("one"));
    // Added items count from the window, unlike the first one. 50,80 in the window is 10 left of
    // and 20 below the pointer at 60,60. The new item becomes the current one, so the next setter
    // with index 0 writes to it.
    DragItemAddItem(drag, 50, 80, 30, 10);
    dragItemTextSetter(drag, 0, Str("two"));
  };
  // "Other" starts at 150,30, so 200,80 is 50,50 inside it. "Well" starts at 20,30, so 50,50 and
  // 60,70 become 30,20 and 40,40.
  DragThrough({MoveTo(At(mRight, 200, 80)), Await("Other.DragEnter 0"), MoveTo(At(mRight, 50, 50)),
               Await("Well.DragOver 30 20"), MoveTo(At(mRight, 60, 70)),
               Await("Well.DragOver 40 40")});
  // A pane that refuses on entry gets DragExit but no DragOver. At the drop the pointer is at
  // 40,40 in "Well": the first item lands at 40-10, 40-5 = 30,35 and the second at 40-10, 40+20 =
  // 30,60.
  EXPECT_THAT(TakeEvents(),
              ElementsAre("Other.DragEnter 0", "Other.DragExit", "Well.DragEnter 0",
                          "Well.DragOver 30 20", "Well.DragOver 40 40",
                          "Well.DropObject [one at 30,35 30x20][two at 30,60 30x10] 0"));

  DragItemDropLeftSetter(mDrag, 0, -7);
  DragItemDropTopSetter(mDrag, 0, 8);
  // The size 30x10 shows that the second item is the current one after the drop.
  EXPECT_EQ(DropRectOf(mDrag), "-7,8 30x10");
  // Sizes keep their low 16 bits, so 65541 becomes 5, and a negative height becomes 0, while a
  // negative left stays as it is.
  DragItemDropWidthSetter(mDrag, 0, 65536 + 5);
  DragItemDropHeightSetter(mDrag, 0, -3);
  EXPECT_EQ(DropRectOf(mDrag), "-7,8 5x0");
}

// An item that a handler adds during the drag stays where it was put, and takes the place of none
// that follows the pointer.
TEST_P(ApplicationDrag, EachItemKeepsItsPlaceWhenAHandlerAddsOneDuringIt) {
  std::vector<Handler> handlers = DragHandlers(mLog);
  handlers.push_back(
      {"DragOver", [this](RuntimeObject* self, int64_t x, int64_t y, RuntimeObject* drag, int64_t) {
         mLog.Note(self, "DragOver", x, y);
         // True for the first position, 30,20, but not for the second, 40,40, so one item is
         // added.
         if (x == 30) {
           DragItemAddItem(drag, 0, 0, 5, 5);
           dragItemTextSetter(drag, 0, Str("new"));
         }
         return false;
       }});
  ShowWindows(handlers);
  mPrepare = [](RuntimeObject* drag) {
    dragItemTextSetter(drag, 0, Str("one"));
    DragItemAddItem(drag, 50, 80, 30, 10);
    dragItemTextSetter(drag, 0, Str("two"));
  };
  DragThrough({MoveTo(At(mRight, 50, 50)),
               Await("Well.DragOver 30 20"),
               MoveTo(At(mRight, 60, 70)),
               Await("Well.DragOver 40 40"),
               {[] { return true; }, [] { SaveScreenshot("drag_outlines_with_an_added_item"); }}});
  const std::vector<std::string> events = TakeEvents();
  ASSERT_FALSE(events.empty());
  // The new item was put at 0,0 of the right window, which is -20,-30 as seen from "Well", and the
  // later move by 10,20 does not shift it. It comes directly after the first item, ahead of the
  // second.
  EXPECT_THAT(events.back(), testing::HasSubstr("[one at 30,35 30x20][new at -20,-30 5x5]"));
  EXPECT_THAT(events.back(), testing::HasSubstr("[two at 30,60 30x10] 0"));
}

TEST_P(ApplicationDrag, DropsNothingOnARefusingPaneOrOutsideTheWindows) {
  ShowWindows(DragHandlers(mLog), DragHandlers(mLog, Entry::kRefused));
  DragThrough({MoveTo(At(mRight, 200, 80)), Await("Other.DragEnter 0")});
  // Releasing over a pane that refused brings neither a drop nor a DragExit.
  EXPECT_THAT(TakeEvents(), ElementsAre("Other.DragEnter 0"));

  DragThrough({MoveTo(At(mRight, 50, 50)), Await("Well.DragOver 30 20"), MoveTo(kBareDesktop)});
  EXPECT_THAT(TakeEvents(),
              ElementsAre("Well.DragEnter 0", "Well.DragOver 30 20", "Well.DragExit"));
}

// Only the release of the button that drags ends it.
TEST_P(ApplicationDrag, GoesOnThroughAClickOfAnotherButton) {
  ShowWindows(DragHandlers(mLog), DragHandlers(mLog));
  const Step click = {[] { return true; },
                      [] {
                        PressButton(Button::kRight);
                        ReleaseButton(Button::kRight);
                      }};
  DragThrough({MoveTo(At(mRight, 50, 50)), Await("Well.DragOver 30 20"), click,
               MoveTo(At(mRight, 200, 80)), Await("Other.DragOver 50 50")});
  EXPECT_THAT(TakeEvents(), ElementsAre("Well.DragEnter 0", "Well.DragOver 30 20", "Well.DragExit",
                                        "Other.DragEnter 0", "Other.DragOver 50 50",
                                        "Other.DropObject [hi at 40,45 30x20] 0"));
}

TEST_P(ApplicationDrag, AFileGoesToTheInnermostPaneThatTakesItsType) {
  ShowWindows(DragHandlers(mLog), DragHandlers(mLog));
  RuntimeRegisterFileType(Str("Notes"), nullptr, nullptr, Str(".txt"), nullptr);
  controlAcceptFileDrop(Member(mRight, "Other"), Str("Notes"));
  formAcceptFileDrop(mRight, Str("????"));
  // "Other" takes .txt files and gets the first one. It does not take .png, so that file falls
  // through to the window, as does the .txt over "Well", which accepts text but no files.
  const struct {
    const char* path;
    int x;
    const char* receiver;
  } cases[] = {{"/a.txt", 200, "Other."}, {"/a.png", 200, "Frame."}, {"/a.txt", 50, "Frame."}};
  for (const auto& drop : cases) {
    mPrepare = [&](RuntimeObject* drag) {
      dragItemFolderItemSetter(drag, 0, FolderItemAt(drop.path));
    };
    DragThrough({MoveTo(At(mRight, drop.x, 80))});
    EXPECT_THAT(TakeEvents(), testing::AllOf(testing::SizeIs(3),
                                             testing::Each(testing::StartsWith(drop.receiver))));
  }

  // An item whose file is null offers nothing, so neither the pane nor the window hears of it.
  mPrepare = [](RuntimeObject* drag) { dragItemFolderItemSetter(drag, 0, nullptr); };
  DragThrough({MoveTo(At(mRight, 200, 80))});
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_P(ApplicationDrag, OutlinesAndTheCursorShowOnlyWhileItLasts) {
  ShowWindows({});
  mPrepare = [](RuntimeObject* drag) {
    DragItemMouseCursorSetter(drag, Own(getWatchCursor()));
    DragItemAddItem(drag, 50, 80, 30, 10);
  };
  GtkWidget* well = Target(Member(mRight, "Well")).Widget();
  GdkWindow* content = gtk_widget_get_parent_window(well);
  const auto look = [&] {
    SaveScreenshot("drag_outlines");
    // The items at 30,35 30x20 and 30,60 30x10 together span y 35 to 70. An outline reaches one
    // pixel past the item's size, hence 31x36.
    EXPECT_EQ(ScreenPixels(AreaOf(well)).InkBox(), (PixelBox{30, 35, 31, 36}));
    // Inside the first item, to show that just its edge is drawn.
    EXPECT_EQ(PixelAt(At(well, 45, 45)), kWhite);
    EXPECT_NE(gdk_window_get_cursor(content), nullptr);
  };
  // 50,60 is on the left edge of the first item at the start. Waiting for it to turn white again
  // proves that the old outline is removed once the pointer has moved on.
  DragThrough({AwaitPixel(At(mLeft, 50, 60), kOutlineOnWhite), MoveTo(At(mRight, 60, 70)),
               AwaitPixel(At(mLeft, 50, 60), kWhite),
               AwaitPixel(At(well, 30, 40), kOutlineOnWhite, look)});
  EXPECT_EQ(ScreenPixels(AreaOf(well)).InkBox(), PixelBox());
  EXPECT_EQ(gdk_window_get_cursor(content), nullptr);
}

// An item without a rectangle shows no outline, and the next one's outline stays its own.
TEST_P(ApplicationDrag, AnItemWithoutARectangleLeavesTheOthersTheirOutlines) {
  ShowWindows({});
  mPrepare = [](RuntimeObject* drag) {
    DragItemDropWidthSetter(drag, 0, 0);
    DragItemAddItem(drag, 50, 80, 30, 10);
  };
  GtkWidget* well = Target(Member(mRight, "Well")).Widget();
  const auto look = [&] {
    SaveScreenshot("drag_outline_after_an_empty_item");
    // Just the second item's rectangle, 30x10 at 30,60, plus the extra pixel each way. The empty
    // first item adds nothing to the box.
    EXPECT_EQ(ScreenPixels(AreaOf(well)).InkBox(), (PixelBox{30, 60, 31, 11}));
  };
  DragThrough({MoveTo(At(mRight, 60, 70)), AwaitPixel(At(well, 30, 65), kOutlineOnWhite, look)});
}

TEST_P(ApplicationDrag, APictureShowsInFrontOfTheControlsWithItsTransparency) {
  ShowWindows({});
  // The 20 rows between the red and the blue band stay transparent.
  const Sheet ring(NewAlphaPicture(40, 40));
  Fill(ring.g, kRed, {0, 0, 40, 10});
  Fill(ring.g, kBlue, {0, 30, 40, 10});
  RuntimeObject* well = Member(mRight, "Well");
  const auto look = [&] {
    SaveScreenshot("drag_picture");
    // The pointer at 90,40 in "Well" puts the picture at 80,35. Its blue band starts 30 rows
    // lower, at 65, and 20 of its 40 columns lie within the 100 wide control.
    EXPECT_EQ(ScreenPixels(AreaOf(well)).BoxOf(kBlue), (PixelBox{80, 65, 20, 10}));
    // Row 55 falls in the transparent middle, where the canvas must show through.
    EXPECT_EQ(PixelAt(At(well, 90, 55)), kWhite);
    EXPECT_EQ(PixelAt(At(well, 110, 40)), kRed) << "beyond the control";
  };
  // An image set must look the same as the plain picture it was made from.
  for (const Object& picture : {ring.picture, NewImageSet(40, 40, {ring.picture})}) {
    mPrepare = [&](RuntimeObject* drag) { DragItemDragPictureSetter(drag, picture); };
    DragThrough({AwaitPixel(At(mLeft, 60, 60), kRed), MoveTo(At(mRight, 110, 70)),
                 AwaitPixel(At(mLeft, 60, 60), kWhite), AwaitPixel(At(well, 90, 40), kRed, look)});
  }
}

TEST_P(ApplicationDrag, TheMouseMovesFreelyAfterADragFromAnAcceptedPress) {
  ShowWindows({mLog.Of<int64_t, int64_t>("MouseMove")});
  DragThrough({MoveTo(kBareDesktop)});
  int x = 50;
  RunUntil([&] {
    // Alternates between 51 and 50, so that each move really changes the position until the pane
    // reports one.
    MoveMouse(At(mRight, x ^= 1, 50));
    return !mLog.IsEmpty();
  });
}

TEST_P(ApplicationDrag, AnExceptionInAHandlerEndsItAndReachesTheCaller) {
  std::vector<Handler> handlers = DragHandlers(mLog);
  // The front handler is DragEnter, so the exception comes as soon as the pointer reaches the
  // pane.
  handlers.front().code = [](RuntimeObject*, RuntimeObject*, int64_t) {
    RaiseOutOfBoundsException();
    return false;
  };
  ShowWindows(handlers);
  // No release is queued: the exception itself has to end the drag, or the press would not return.
  When([&] { return mIsDragging; }, [&] { MoveMouse(At(mRight, 50, 50)); });
  MoveMouse(At(mLeft, 60, 60));
  PressButton();
  EXPECT_TRUE(IsA(mRaised, "OutOfBoundsException"));
  ReleaseButton();
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_P(ApplicationDrag, QuitEndsItWithoutADrop) {
  ShowWindows(DragHandlers(mLog));
  // Here too the button stays down, so that quitting is what ends the drag. Only the readiness
  // test of Await is reused, with quitting as the action.
  InTurn({{[&] { return mIsDragging; }, [&] { MoveMouse(At(mRight, 50, 50)); }},
          {Await("Well.DragOver 30 20").isReady, [] { Drov_ApplicationQuit(0); }}});
  MoveMouse(At(mLeft, 60, 60));
  PressButton();
  EXPECT_TRUE(IsA(mRaised, "EndException"));
  EXPECT_THAT(TakeEvents(), ElementsAre("Well.DragEnter 0", "Well.DragOver 30 20"));
}

TEST_P(ApplicationDrag, AnotherIsIgnoredUntilItsDrop) {
  std::vector<Handler> handlers = DragHandlers(mLog);
  handlers.front().code = [this](RuntimeObject* self, RuntimeObject* drag, int64_t) {
    mLog.Note(self, "Drags");
    // Runs inside the outer drag's tracking. "Drags" is noted once per drag, so the inner call
    // returns without entering the pane again.
    DragItemDrag(drag);
    return false;
  };
  ShowWindows(handlers);
  const auto events =
      ElementsAre("Well.Drags", "Well.DragOver 30 20", testing::StartsWith("Well.DropObject [hi"));
  DragThrough({MoveTo(At(mRight, 50, 50)), Await("Well.DragOver 30 20")});
  EXPECT_THAT(TakeEvents(), events);

  // With the button up the pane is entered only after the tracking.
  StartDrag(Member(mLeft, "Source"));
  EXPECT_THAT(TakeEvents(), events);
}

TEST_P(ApplicationDrag, AHandlerMayCloseBothWindows) {
  const auto close = [this](RuntimeObject* self) {
    mLog.Note(self, "Closes");
    RuntimeCloseWindow(mLeft);
    RuntimeCloseWindow(mRight);
    return false;
  };
  for (const std::string_view event : {"DragEnter", "DragOver", "DragExit", "DropObject"}) {
    SCOPED_TRACE(event);
    std::vector<Handler> handlers = {{event.data(), close}};
    const bool closesOnEntry = event == "DragEnter" || event == "DragOver";
    // The closing handler then comes later than the entry, so DragEnter is logged to give the
    // steps something to wait for.
    if (!closesOnEntry) handlers.push_back(DragHandlers(mLog).front());
    ShowWindows(handlers, DragHandlers(mLog));
    std::vector steps = {MoveTo(At(mRight, 50, 50)),
                         Await(closesOnEntry ? "Well.Closes" : "Well.DragEnter 0")};
    // Leaving "Well" is what triggers DragExit. For the two entry events the move shows that the
    // drag copes with windows that are already gone; for DropObject the pointer must stay so that
    // the release drops there.
    if (event != "DropObject") steps.push_back(MoveTo(At(mRight, 200, 80)));
    DragThrough(steps);
    // Nothing may follow the closing, not even an entry into "Other", although it logs its events.
    EXPECT_EQ(TakeEvents().back(), "Well.Closes");
  }
}

TEST_P(ApplicationDrag, StartsFromAMouseDragInAContainerAndDropsOnOne) {
  const auto drag = [this](RuntimeObject* self, int64_t, int64_t) {
    mDrag = New("DragItem");
    DragItemConstructorWithWindow(mDrag, self, 1, 2, 3, 4, nullptr);
    DragItemAddItem(mDrag, 5, 6, 7, 8);
    mIsDragging = true;
    DragItemDrag(mDrag);
    mIsDragging = false;
  };
  std::vector<Handler> handlers = DragHandlers(mLog);
  handlers.push_back({"MouseDown", [](RuntimeObject*, int64_t, int64_t) { return true; }});
  handlers.push_back({"MouseDrag", drag});
  handlers.push_back(mLog.Of<int64_t, int64_t>("MouseUp"));
  DefineWindow({.name = "Tray",
                .base = Pick("DesktopContainer", "ContainerControl"),
                .bounds = {0, 0, 100, 100},
                .handlers = handlers});
  mLeft = Show({.controls = {{.type = "Tray", .name = "From", .bounds = Bounds{10, 10, 100, 100}},
                             {.type = "Tray", .name = "To", .bounds = Bounds{150, 20, 100, 100}}}});
  formAcceptPictureDrop(Member(mLeft, "To"));

  // The containers are not painted white, so the pixel is compared with the bare window. The first
  // item lands at 11,12 in "To", which starts at 150,20, so 161,33 is on its left edge.
  const auto isOutlined = [&] { return PixelAt(At(mLeft, 161, 33)) != PixelAt(At(mLeft, 1, 1)); };
  DragThrough({MoveTo(At(mLeft, 210, 80)), {isOutlined, [] {}}});
  // Here the drag starts from MouseDrag, not within the press, so it has to be waited for. Testing
  // mDrag keeps the wait from ending before the drag has begun.
  RunUntil([&] { return mDrag && !mIsDragging; });

  // A classic container hears only of the drop.
  std::vector<std::string> expected = {"Tray.MouseUp 200 70",
                                       "Tray.DropObject [ at 11,12 3x4][ at 15,16 7x8] 0"};
  if (IsNewer()) expected.insert(expected.begin(), {"Tray.DragEnter 0", "Tray.DragOver 60 60"});
  EXPECT_EQ(TakeEvents(), expected);
}

}  // namespace
}  // namespace test
