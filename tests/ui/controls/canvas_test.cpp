/*
 * Shows canvases in real windows and compares what reaches the screen, a picture and the event log
 * with exact pixels, coordinates and order. CanvasTest supplies the canvas design, a Paint handler
 * that overfills it and mouse handlers that log; the tests drive these with invalidation,
 * simulated mouse and key input or RuntimeControlDrawInto. Several tests raise exceptions in
 * handlers to see what the next handler finds pending. Bounds are counted from the window's corner
 * even for nested controls, while handlers get coordinates counted from the canvas's own corner.
 */
#include "vell/canvas.h"

#include "tests/support/dialogs.h"
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "vell/container.h"
#include "vell/control.h"
#include "vell/exception.h"
#include "vell/window.h"

namespace test {
namespace {

using testing::Contains;
using testing::Each;

constexpr int64_t kWholeExtent = -10000;

class CanvasTest : public FlavouredTest {
 protected:
  // The canvas covers x 30 to 190 and y 20 to 140 of its window; the numbers expected in the tests
  // rest on this.
  ControlDesign CanvasDesign(std::vector<Handler> handlers, Settings properties = {},
                             std::vector<ControlDesign> inside = {}) const {
    return {.type = Pick("DesktopCanvas", "Canvas"),
            .name = "Canvas",
            .bounds = {{30, 20, 160, 120}},
            .properties = std::move(properties),
            .handlers = std::move(handlers),
            .controls = std::move(inside)};
  }

  // Fills the canvas with mColor, and notes the areas that it was asked for.
  Handler Painter() {
    return {"Paint", [this](RuntimeObject*, RuntimeObject* g, RuntimeArray* areas) {
              ++mPaints;
              // The areas of the last paint replace those of the one before, whereas mPaints goes
              // on counting until a test resets it.
              mAreas.clear();
              for (const Object& area : Elements<Object>(areas)) {
                EXPECT_TRUE(IsA(area, Pick("Vell.Rect", "Tessaly.Rect")));
                mAreas.push_back(Data<Bounds>(area, area->classPtr));
              }
              // The fill reaches far beyond the canvas on all sides, so that missing clipping
              // shows up as colour outside its bounds.
              Fill(g, mColor, {-50, -50, 500, 500});
            }};
  }

  // The argument is what MouseDown returns, which decides whether the canvas keeps the press. The
  // double click is logged as Double in both flavours.
  std::vector<Handler> MouseHandlers(bool accepts) const {
    return {mLog.Answering<int64_t, int64_t>(accepts, "MouseDown"),
            mLog.Of<int64_t, int64_t>("MouseUp"),
            {Pick("DoublePressed", "DoubleClick"), mLog.Of<int64_t, int64_t>("Double").code}};
  }

  // Read at the time of painting, so a test can change the colour between two paints and see which
  // part was redrawn.
  uint32_t mColor = kRed;
  int mPaints = 0;
  std::vector<Bounds> mAreas;
};
TEST_IN_BOTH_FLAVOURS(CanvasTest);

TEST_P(CanvasTest, PaintsInsideItsBoundsBesideShapesAndALabel) {
  const Object window = Show(
      {.controls = {
           CanvasDesign({Painter()}),
           {.type = Pick("DesktopRectangle", "RoundRectangle"),
            .name = "Shape",
            .bounds = {{190, 20, 50, 40}},
            .properties = {{"FillColor", kGreen}}},
           {.type = Pick("DesktopLabel", "Label"),
            .name = "Label",
            .bounds = {{30, 145, 200, 50}},
            .properties = {
                {"Caption", "HIH"}, {"TextSize", 40}, {"Bold", true}, {"TextColor", kBlue}}}}});
  SaveScreenshot("canvas");
  // Taking the window's area makes the boxes below comparable with the bounds in the design.
  const PixelGrid screen = ScreenPixels(AreaOf(window));
  EXPECT_EQ(screen.BoxOf(kRed), (PixelBox{30, 20, 160, 120}));
  // The shape starts at x 190, just where the canvas ends (30 + 160), so a fill that spilled over
  // would change one of these two boxes.
  EXPECT_EQ(screen.BoxOf(kGreen), (PixelBox{190, 20, 50, 40}));
  // The exact box of the text depends on the font, so the check is merely that nothing blue lies
  // above the label's top.
  EXPECT_GE(screen.BoxOf(kBlue).y, 145);
}

TEST_P(CanvasTest, RedrawsWhatIsInvalidatedAlsoInsideOtherControls) {
  for (const bool isTransparent : {false, true}) {
    const ControlDesign group = {
        .type = Pick("DesktopGroupBox", "GroupBox"),
        .name = "Group",
        .bounds = {{20, 10, 200, 150}},
        .controls = {CanvasDesign({Painter()}, {{"Transparent", isTransparent}})}};
    // The round before left the colour blue, which would hide what the invalidation redraws.
    mColor = kRed;
    const Object window = Show({.controls = {{.type = Pick("DesktopCanvas", "Canvas"),
                                              .name = "Outer",
                                              .bounds = {{11, 6, 250, 180}},
                                              .controls = {group}}}});
    RuntimeObject* canvas = Member(window, "Canvas");

    // From here on, blue marks newly painted pixels. The rest must stay red, so the blue box has
    // to equal the invalidated rectangle.
    mColor = kBlue;
    RuntimeControlInvalidateRect(canvas, 5, 7, 40, 30, true);
    Settle();
    EXPECT_THAT(mAreas, ElementsAre(Bounds{5, 7, 40, 30}));
    EXPECT_EQ(ScreenPixels(AreaOf(canvas)).BoxOf(kBlue), (PixelBox{5, 7, 40, 30}));

    mPaints = 0;
    RuntimeControlRefresh(canvas, true);
    // Checked without a Settle in between: the refresh has to paint before it returns, and just
    // once.
    EXPECT_EQ(mPaints, 1);
    EXPECT_THAT(mAreas, ElementsAre(Bounds{0, 0, 160, 120}));
    RuntimeCloseWindow(window);
  }
}

// A canvas that is hidden or has no width or a negative height must not call Paint, neither for
// the screen nor for a picture. The count is not reset between the rounds, as it has to stay 0.
TEST_P(CanvasTest, DoesNotPaintWhileHiddenOrEmpty) {
  for (const Setting& setting : Settings{{"Visible", false}, {"Width", 0}, {"Height", -5}}) {
    const Object window = Show({.controls = {CanvasDesign({Painter()}, {setting})}});
    RuntimeControlDrawInto(Member(window, "Canvas"), Sheet(10, 10).g, 0, 0);
    EXPECT_EQ(mPaints, 0) << setting.property;
    RuntimeCloseWindow(window);
  }
}

TEST_P(CanvasTest, DrawsItsBackgroundItsBackdropAndItsControlsIntoAPicture) {
  const ControlDesign shape = {.type = "Rectangle",
                               .name = "Shape",
                               .bounds = {{100, 90, 20, 10}},
                               .properties = {{"FillColor", kRed}}};
  const Object window =
      Show({.properties = {{"HasBackColor", true}, {"BackColor", kGreen}},
            .controls = {CanvasDesign({}, {{"EraseBackground", true}}, {shape})}});
  RuntimeObject* canvas = Member(window, "Canvas");
  // The picture is narrower and taller than the canvas, so it shows at its own width of 40 but is
  // cut off at the canvas's height of 120.
  canvasBackdropSetter(canvas, 0, SolidPicture(40, 300, kBlue));
  // Sets the backdrop to the picture it already has, which must survive its own replacement.
  canvasBackdropSetter(canvas, 0, Own(CanvasBackdropGetter(canvas, 0)).Get());
  Settle();
  EXPECT_EQ(ScreenPixels(AreaOf(window)).BoxOf(kBlue), (PixelBox{30, 20, 40, 120}));

  const Sheet sheet(200, 200);
  RuntimeControlDrawInto(canvas, sheet.g, 4, 8);
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{4, 8, 40, 120}));
  // The shape lies 70 right of and 70 below the canvas's corner (100 - 30 and 90 - 20); drawn at
  // (4, 8) this gives (74, 78).
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{74, 78, 20, 10}));
  // In spite of EraseBackground, the window's background is left out of a picture as long as
  // DoubleBuffer is off.
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), PixelBox{});

  CanvasDoubleBufferSetter(canvas, true);
  RuntimeControlDrawInto(canvas, sheet.g, 4, 8);
  // Now the background fills what the backdrop leaves free: it starts at 4 + 40 = 44 and is 160 -
  // 40 = 120 wide.
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), (PixelBox{44, 8, 120, 120}));
}

TEST_P(CanvasTest, DrawsIntoAGraphicsOnlyInsideItsClip) {
  const Object window = Show({.controls = {CanvasDesign({Painter()})}});
  RuntimeObject* canvas = Member(window, "Canvas");
  const Sheet sheet(200, 200);
  // The clip ends at (20, 30) and the canvas starts at (4, 8), which leaves 16 by 22 pixels.
  Graphics_ClipToRectangle(sheet.g, 0, 0, 20, 30);
  RuntimeControlDrawInto(canvas, sheet.g, 4, 8);
  // The second drawing goes through a graphics that is itself a clip at x 100, so its origin and
  // its clip have to be combined. The canvas covers the whole inner rectangle of 20 by 30.
  const Object part = Own(RuntimeGraphicsClip(sheet.g, 100, 0, 100, 200));
  Graphics_ClipToRectangle(part, 10, 10, 20, 30);
  RuntimeControlDrawInto(canvas, part, 4, 8);
  EXPECT_EQ(sheet.Pixels().Part({0, 0, 100, 200}).InkBox(), (PixelBox{4, 8, 16, 22}));
  EXPECT_EQ(sheet.Pixels().Part({100, 0, 100, 200}).InkBox(), (PixelBox{10, 10, 20, 30}));
}

TEST_P(CanvasTest, KeepsWhatItsClipsDrawInsideItWhenDrawnIntoAPicture) {
  const Handler paint = {
      "Paint", [](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
        // A clip that starts outside the canvas must not open up the area around it; the red box
        // has to remain 160 by 120.
        Fill(Own(RuntimeGraphicsClip(g, -50, -50, 500, 500)), kRed, {-50, -50, 500, 500});
        // The nested clips add up to (155, 115), where just 5 by 5 pixels of the canvas are left.
        // In the picture that corner lies at (159, 123), after adding (4, 8).
        const Object clip = Own(RuntimeGraphicsClip(g, 150, 110, 30, 30));
        Fill(Own(RuntimeGraphicsClip(clip, 5, 5, 30, 30)), kBlue, {-50, -50, 500, 500});
      }};
  const Object window = Show({.controls = {CanvasDesign({paint})}});
  const Sheet sheet(200, 200);
  RuntimeControlDrawInto(Member(window, "Canvas"), sheet.g, 4, 8);
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{4, 8, 160, 120}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{159, 123, 5, 5}));
  EXPECT_EQ(ScreenPixels(AreaOf(window)).BoxOf(kRed), (PixelBox{30, 20, 160, 120}));
}

// The handler's (2, 3) is (6, 11) in the picture. Setter and getter have to add the same offset,
// or the colour read back would not be the red just set.
TEST_P(CanvasTest, ReadsAPixelWhereItSetItWhenDrawnIntoAPicture) {
  uint32_t read = kBlack;
  const Handler paint = {"Paint", [&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
                           graphicsPixelSetter(g, 2, 3, kRed);
                           read = graphicsPixelGetter(g, 2, 3);
                         }};
  const Object window = Show({.controls = {CanvasDesign({paint})}});
  const Sheet sheet(200, 200);
  RuntimeControlDrawInto(Member(window, "Canvas"), sheet.g, 4, 8);
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{6, 11, 1, 1}));
  EXPECT_EQ(read, kRed);
}

TEST_P(CanvasTest, ShowsOtherControlsWhereItsHandlerDrawsThem) {
  for (const char* type : {"Label", "ScrollBar", "Rectangle"}) {
    SCOPED_TRACE(type);
    // Captures nothing and finds Model through the window of the control it is given, so the same
    // code can serve as the Paint handler and be called directly to make the expected picture.
    const auto drawModel = [](RuntimeObject* self, RuntimeObject* g, RuntimeArray*) {
      Fill(g, kWhite, {0, 0, 160, 120});
      RuntimeControlDrawInto(Member(Own(controlWindowGetter(self, 0)), "Model"), g, 5, 7);
    };
    ControlDesign model = {.type = type, .name = "Model", .bounds = {{200, 150, 90, 16}}};
    // A label without a caption would leave nothing to compare.
    if (model.type == std::string_view("Label")) model.properties = {{"Caption", "HIH"}};
    const Object window = Show({.controls = {CanvasDesign({{"Paint", drawModel}}), model}});
    RuntimeObject* canvas = Member(window, "Canvas");
    // Asks for another paint once the window is up, so that the result does not depend on what the
    // first paint found.
    RuntimeControlInvalidate(canvas, true);
    Settle();

    const Sheet sheet(160, 120);
    drawModel(canvas, sheet.g, nullptr);
    const PixelBox expected = sheet.Pixels().InkBox();
    // If the model drew nothing, the two comparisons below would prove nothing.
    EXPECT_NE(expected, PixelBox{});
    const PixelBox shown = ScreenPixels(AreaOf(canvas)).InkBox();
    // Screen and picture may differ by a pixel; what counts is that the model sits at the place
    // its handler gave.
    EXPECT_NEAR(shown.x, expected.x, 1);
    EXPECT_NEAR(shown.y, expected.y, 1);
    RuntimeCloseWindow(window);
  }
}

TEST_P(CanvasTest, StaysWhereItsHandlerMovesItWhileItIsDrawnIntoAPicture) {
  std::vector<Handler> handlers = MouseHandlers(true);
  bool isMoving = false;
  handlers.push_back({"Paint", [&isMoving](RuntimeObject* self, RuntimeObject*, RuntimeArray*) {
                        // The exchange clears the flag as it reads it, so the canvas moves once,
                        // during the drawing into the picture, and not in the paints that this
                        // causes.
                        if (std::exchange(isMoving, false)) ctlPosSetter(self, kVellLeft, 120);
                      }});
  const Object window = Show({.controls = {CanvasDesign(handlers)}});
  RuntimeObject* canvas = Member(window, "Canvas");
  const Sheet sheet(200, 200);
  isMoving = true;
  RuntimeControlDrawInto(canvas, sheet.g, 4, 8);
  Settle();

  // The end of the drawing must not put the canvas back where it was before. The clicks then check
  // that mouse events use the new place too.
  EXPECT_EQ(ctlPosGetter(canvas, kVellLeft), 120);
  MoveMouse(At(canvas, 7, 9));
  PressButton();
  ReleaseButton();
  EXPECT_THAT(mLog.Take(), ElementsAre("Canvas.MouseDown 7 9", "Canvas.MouseUp 7 9"));
}

TEST_P(CanvasTest, FollowsAnAcceptedPressOutsideItself) {
  std::vector<Handler> handlers = MouseHandlers(true);
  handlers.push_back(mLog.Of<int64_t, int64_t>("MouseDrag"));
  const Object window = Show({.controls = {CanvasDesign(handlers)}});
  RuntimeObject* canvas = Member(window, "Canvas");

  MoveMouse(At(canvas, 7, 9));
  PressButton();
  // Takes the first entry alone, since drags may already follow the press.
  EXPECT_EQ(mLog.Take().at(0), "Canvas.MouseDown 7 9");
  MoveMouse(At(canvas, -60, 200));
  // Drops the drags logged so far. The mouse then rests, so what RunUntil waits for is a drag
  // reported without movement.
  mLog.Take();
  RunUntil([&] { return !mLog.IsEmpty(); });
  // Each would also accept an empty list; the wait above makes sure that there is at least one
  // entry.
  EXPECT_THAT(mLog.Take(), Each("Canvas.MouseDrag -60 200"));
  ReleaseButton();
  EXPECT_EQ(mLog.Take().back(), "Canvas.MouseUp -60 200");
}

// The outer canvas cuts off the top-left corner of the inner one, which lies at (10, 5).
// The press opens a modal window, and the user lets go in it.
TEST_P(CanvasTest, ForgetsAPressWhoseReleaseWentToAModalWindow) {
  const auto closeDialog = [](RuntimeObject* self) {
    RuntimeCloseWindow(Own(controlWindowGetter(self, 0)));
  };
  // The dialog is made ahead of time but hidden, so that the MouseDown handler can show it.
  const Object dialog =
      OpenWindow({.name = "Dialog",
                  .base = Pick("DesktopWindow", "Window"),
                  .bounds = {500, 100, 200, 100},
                  .properties = {{"Visible", false}, {"Frame", 1}},
                  .controls = {ButtonDesign("OK", {20, 20, 160, 60},
                                            {{Pick("Pressed", "Action"), closeDialog}})}});
  std::vector<Handler> handlers = {{"MouseDown",
                                    [this, &dialog](RuntimeObject* self, int64_t x, int64_t y) {
                                      mLog.Note(self, "MouseDown", x, y);
                                      // Returns once the dialog is closed. By the time the handler
                                      // accepts the press, the button has long been let go.
                                      RuntimeShowModal(dialog);
                                      return true;
                                    }},
                                   mLog.Of<int64_t, int64_t>("MouseDrag"),
                                   mLog.Of<int64_t, int64_t>("MouseUp")};
  const Object window =
      Show({.controls = {CanvasDesign(handlers),
                         ButtonDesign("Other", {200, 150, 80, 30},
                                      {{Pick("Pressed", "Action"), mLog.Of("Pressed").code}})}});
  // Queued before the press, because PressButton leads into the modal window: the first step lets
  // go as soon as the dialog is active, the second closes it through OK.
  InTurn({{[&] { return IsActive(dialog); }, [] { ReleaseButton(); }},
          {[] { return true; }, [&] { Click(CenterOf(Member(dialog, "OK"))); }}});
  MoveMouse(At(Member(window, "Canvas"), 7, 9));
  PressButton();
  // Although the press was accepted, there is neither a drag nor a MouseUp.
  EXPECT_THAT(mLog.Take(), ElementsAre("Canvas.MouseDown 7 9"));

  WaitUntilActive(window);
  // Moves across the window and clicks elsewhere. A canvas that still believed itself pressed
  // would log a drag or take the click.
  Click(CenterOf(Member(window, "Other")));
  EXPECT_THAT(mLog.Take(), ElementsAre("Other.Pressed"));
}

TEST_P(CanvasTest, CountsPressesFromItsOwnCornerWhereACanvasAroundItCutsItOff) {
  std::vector<Handler> handlers = MouseHandlers(true);
  handlers.push_back(mLog.Of<int64_t, int64_t>("MouseDrag"));
  ControlDesign inner = CanvasDesign(handlers);
  inner.name = "Inner";
  // The canvas around it starts at (30, 20), so the first 20 columns and 15 rows of Inner are cut
  // off.
  inner.bounds = {{10, 5, 100, 60}};
  const Object window = Show({.name = "Main",
                              .handlers = {mLog.Answering<int64_t, int64_t>(false, "MouseDown")},
                              .controls = {CanvasDesign({}, {}, {inner})}});

  // This point is within Inner's bounds but in the part cut off, so the press belongs to the
  // window.
  Click(At(window, 20, 15));
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.MouseDown 20 15"));
  MoveMouse(At(window, 40, 30));
  PressButton();
  // Counted from Inner's own corner at (10, 5), not from its visible part: 40 - 10 and 30 - 5.
  EXPECT_EQ(mLog.Take().at(0), "Inner.MouseDown 30 25");
  MoveMouse(At(window, 70, 50));
  mLog.Take();
  RunUntil([&] { return !mLog.IsEmpty(); });
  EXPECT_THAT(mLog.Take(), Each("Inner.MouseDrag 60 45"));
  ReleaseButton();
  EXPECT_EQ(mLog.Take().back(), "Inner.MouseUp 60 45");
}

TEST_P(CanvasTest, LeavesTheWindowARefusedPressAndAnyWhileDisabled) {
  const Object window = Show({.name = "Main",
                              .handlers = {mLog.Answering<int64_t, int64_t>(false, "MouseDown")},
                              .controls = {CanvasDesign(MouseHandlers(false))}});
  RuntimeObject* canvas = Member(window, "Canvas");
  Click(At(canvas, 7, 9));
  // The window gets the refused press in its own coordinates, 30 + 7 and 20 + 9. The canvas hears
  // no MouseUp, as it did not keep the press.
  EXPECT_THAT(mLog.Take(), ElementsAre("Canvas.MouseDown 7 9", "Main.MouseDown 37 29"));

  Set(canvas, {{"Enabled", false}});
  DoubleClick(At(canvas, 50, 50));
  // Checks the canvas alone; what the window hears of these clicks is left open.
  EXPECT_THAT(mLog.Take(), testing::Not(Contains(HasSubstr("Canvas"))));
}

// The flavour with DoublePressed reports it after the second release, the one with DoubleClick
// between the second press and its release.
TEST_P(CanvasTest, ReportsADoubleClickAtThePressOrTheRelease) {
  const Object window = Show({.controls = {CanvasDesign(MouseHandlers(true))}});
  DoubleClick(At(Member(window, "Canvas"), 7, 9));
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Canvas.MouseDown 7 9", "Canvas.MouseUp 7 9", "Canvas.MouseDown 7 9",
                          Pick("Canvas.MouseUp 7 9", "Canvas.Double 7 9"),
                          Pick("Canvas.Double 7 9", "Canvas.MouseUp 7 9")));
}

TEST_P(CanvasTest, TakesTheFocusAndTheTabKeyOnlyIfAskedTo) {
  const Object window =
      Show({.controls = {ButtonDesign("Button", {200, 20, 80, 34}),
                         CanvasDesign({{Pick("FocusReceived", "GotFocus"), mLog.Of("In").code},
                                       {Pick("FocusLost", "LostFocus"), mLog.Of("Out").code},
                                       mLog.Answering<stringStorage*>(true, "KeyDown")})}});
  RuntimeObject* canvas = Member(window, "Canvas");
  // The canvas does not accept the focus yet, so Tab passes it by and the k does not reach it.
  PressKeys("Tab k");
  EXPECT_THAT(mLog.Take(), IsEmpty());

  CanvasAcceptFocusSetter(canvas, true);
  PressKeys("Tab k Tab");
  // The second Tab moves the focus on and is not reported as a key.
  EXPECT_THAT(mLog.Take(), ElementsAre("Canvas.In", "Canvas.KeyDown k", "Canvas.Out"));

  CanvasAcceptTabsSetter(canvas, true);
  PressKeys("Tab Tab");
  // Now the second Tab arrives as a key, and no Canvas.Out follows, since the focus stays.
  EXPECT_THAT(mLog.Take(), ElementsAre("Canvas.In", "Canvas.KeyDown \t"));
}

TEST_P(CanvasTest, IsActivatedWithItsWindow) {
  const Object window = Show(
      {.controls = {CanvasDesign({{Pick("Activated", "Activate"), mLog.Of("On").code},
                                  {Pick("Deactivated", "Deactivate"), mLog.Of("Off").code}})}});
  // A second window takes the activation away from the first.
  Show({.bounds = {450, 100, 100, 100}});
  EXPECT_THAT(mLog.Take(), ElementsAre("Canvas.On", "Canvas.Off"));
}

// Each canvas and then the window hear of the activation with nothing pending: what the one before
// raised is offered first.
TEST_P(CanvasTest, IsActivatedWithNothingPendingFromAnotherCanvas) {
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  // Builds a handler that logs whether something was pending on entry and, if asked to, raises an
  // exception with the control's name as its message, so that the offered messages tell who raised
  // them.
  const auto note = [&](const char* event, bool raises) -> Handler {
    return {event, [&, event, raises](RuntimeObject* self) {
              mLog.Note(self, std::string(event) + (RuntimeGetCurrentException() ? " late" : ""));
              if (!raises) return;
              RaiseIOException(Take(ControlNameGetter(self, 0)));
            }};
  };
  const char* on = Pick("Activated", "Activate");
  const char* off = Pick("Deactivated", "Deactivate");
  ControlDesign first = CanvasDesign({note(on, true), note(off, true)});
  // Copies the handlers as well; name and bounds are then set apart so that log and screen can
  // tell the two canvases from each other.
  ControlDesign second = first;
  first.name = "First";
  second.name = "Second";
  second.bounds = {{200, 20, 100, 100}};
  const Object window = Show({.name = "Main",
                              .handlers = {note(on, false), note(off, false)},
                              .controls = {first, second}});
  Show({.bounds = {450, 100, 100, 100}});
  EXPECT_THAT(mLog.Take(), ElementsAre(std::string("First.") + on, std::string("Second.") + on,
                                       std::string("Main.") + on, std::string("First.") + off,
                                       std::string("Second.") + off, std::string("Main.") + off));
  // Both canvases raise on activation and again on deactivation, which makes four messages.
  EXPECT_THAT(offered, ElementsAre("First", "Second", "First", "Second"));
}

// The canvases around the focused one are not asked about the menus once its handler has raised.
TEST_P(CanvasTest, EnablesNoMenusAroundTheCanvasWhoseHandlerRaises) {
  const auto menus = [&](bool raises) -> Handler {
    return {Pick("MenuBarSelected", "EnableMenuItems"), [&, raises](RuntimeObject* self) {
              mLog.Note(self, RuntimeGetCurrentException() ? "Menus late" : "Menus");
              if (raises) RaiseOutOfBoundsException();
            }};
  };
  // Inner has to accept the focus, or RuntimeSetFocus below could not make it the place where the
  // menu question starts.
  ControlDesign inner = CanvasDesign({menus(true)}, {{"AcceptFocus", true}});
  inner.name = "Inner";
  inner.bounds = {{10, 10, 50, 50}};
  const Object window = Show({.controls = {CanvasDesign({menus(false)}, {}, {inner})}});
  RuntimeSetFocus(Member(window, "Inner"));
  enableMenuItems(nullptr);
  EXPECT_THAT(mLog.Take(), ElementsAre("Inner.Menus"));
  // The exception is still pending for the caller; taking it here also keeps it from reaching
  // beyond this test.
  EXPECT_NE(Own(RuntimeTakeCurrentException()).Get(), nullptr);
}

// Each canvas and the window paint with nothing pending: what one before raised is offered first.
TEST_P(CanvasTest, PaintsWithNothingPendingFromAnotherCanvas) {
  std::vector<Object> raised;
  CollectUnhandledExceptions(raised);
  std::vector<std::string> offered;
  KeepOfferedMessages(offered);
  const auto paint = [&](bool raises) -> Handler {
    return {"Paint", [&, raises](RuntimeObject* self, RuntimeObject*, RuntimeArray*) {
              mLog.Note(self, RuntimeGetCurrentException() ? "Paint late" : "Paint");
              if (!raises) return;
              RaiseIOException(Take(ControlNameGetter(self, 0)));
            }};
  };
  // Both canvases raise while the window's own handler does not, so whatever is pending when
  // Second paints can come just from First.
  ControlDesign first = CanvasDesign({paint(true)});
  ControlDesign second = CanvasDesign({paint(true)});
  first.name = "First";
  second.name = "Second";
  second.bounds = {{200, 20, 100, 100}};
  const Object window =
      Show({.name = "Main", .handlers = {paint(false)}, .controls = {first, second}});
  // Showing the window has already painted and offered messages; the counting starts afresh for
  // the one refresh below.
  mLog.Take();
  offered.clear();
  formRefresh(window, true);
  EXPECT_THAT(mLog.Take(), ElementsAre("Main.Paint", "First.Paint", "Second.Paint"));
  EXPECT_THAT(offered, ElementsAre("First"));
  // Second painted last, so nobody offered its exception: it is left pending and is taken here.
  EXPECT_NE(Own(RuntimeTakeCurrentException()).Get(), nullptr);
}

// What a canvas's Paint raised and the application does not take ends the application, and the
// report of it waits for the end of the drawing, in which no dialog can run.
TEST_P(CanvasTest, ReportsWhatAPaintRaisedAndNobodyTookOnceTheDrawingIsOver) {
  // Returning false leaves the exception untaken, which is what brings about the end and the
  // report.
  AddHandler(App(), "UnhandledException", [](RuntimeObject*, RuntimeObject*) { return false; });
  static bool sRaising = false;
  std::vector<std::string> heard;
  const auto paint = [&](bool raises) -> Handler {
    return {"Paint", [&, raises](RuntimeObject* self, RuntimeObject*, RuntimeArray*) {
              // While the flag is off the handlers do nothing, so the paints of the opening window
              // cannot end the application early.
              if (!sRaising) return;
              const std::string name = Take(ControlNameGetter(self, 0));
              heard.push_back(name + (RuntimeGetCurrentException() ? " late" : ""));
              if (raises) RaiseIOException(name);
            }};
  };
  ControlDesign first = CanvasDesign({paint(true)});
  ControlDesign second = CanvasDesign({paint(false)});
  first.name = "First";
  second.name = "Second";
  second.bounds = {{200, 20, 100, 100}};
  const Object window = Show({.controls = {first, second}});
  ShownDialog report;
  // Set up before the exception is raised, since the report appears inside RunToEnd. Return closes
  // it, without which the run would not end.
  WhenShutDownReportShows([&](GtkWidget* dialog) {
    heard.emplace_back("report");
    report = ReadDialog(dialog);
    PressKeys("Return");
  });
  sRaising = true;
  formRefresh(window, true);
  EXPECT_EQ(RunToEnd(), 0);
  // The flag is static and outlives the test; left on, the run in the other flavour would raise
  // while its window opens.
  sRaising = false;
  // The drawing may be done again before its end is reached, with nothing more to report.
  ASSERT_GE(heard.size(), 3u);
  // Second was still painted, with nothing pending, before the report came. Just the first two
  // entries are compared because of possible repeats.
  EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 2), ElementsAre("First", "Second"));
  EXPECT_THAT(heard, Contains("report"));
  EXPECT_EQ(report.explanation, "Exception Message: First\r");
}

// The window is already active when the part is embedded, so the canvas has to be told at that
// moment, and not a second time by the window.
TEST_P(CanvasTest, InAContainerEmbeddedIntoAnActiveWindowIsActivatedOnce) {
  const Object window = Show({});
  const Object part = NewWindow(DefineWindow(
      {.name = "Part",
       .base = Pick("DesktopContainer", "ContainerControl"),
       .bounds = {0, 0, 200, 150},
       .controls = {CanvasDesign({{Pick("Activated", "Activate"), mLog.Of("On").code},
                                  {Pick("Deactivated", "Deactivate"), mLog.Of("Off").code}})}}));
  EmbedWithin(part, window, 10, 10, -1, -1);
  EXPECT_THAT(mLog.Take(), ElementsAre("Canvas.On"));
  Show({.bounds = {450, 100, 100, 100}});
  EXPECT_THAT(mLog.Take(), ElementsAre("Canvas.Off"));
}

TEST_P(CanvasTest, ScrollsItsControlsOnRequestAndCutsThemOffAtItsEdge) {
  const ControlDesign shape = {.type = "Rectangle",
                               .name = "Shape",
                               .bounds = {{40, 80, 50, 30}},
                               .properties = {{"FillColor", kBlue}}};
  const Object window =
      Show({.controls = {CanvasDesign({Painter()}, {},
                                      {ButtonDesign("Button", {40, 30, 100, 34}), shape})}});
  RuntimeObject* canvas = Member(window, "Canvas");
  // Scrolls the whole canvas and tells whether that led to a paint. Settle comes first because a
  // repaint may be put off.
  const auto scroll = [&](int64_t dx, int64_t dy, bool withControls) {
    mPaints = 0;
    canvasScroll(canvas, dx, dy, 0, 0, kWholeExtent, kWholeExtent, withControls);
    Settle();
    return mPaints > 0;
  };
  // A distance of 0 must not cause a paint.
  EXPECT_FALSE(scroll(0, 0, true));
  // Without the controls, the contents are redrawn but the button keeps its place.
  EXPECT_TRUE(scroll(5, 5, false));
  EXPECT_EQ(BoundsOf(Member(window, "Button")), (Bounds{40, 30, 100, 34}));

  EXPECT_TRUE(scroll(-20, 45, true));
  // 40 - 20 and 30 + 45.
  EXPECT_EQ(BoundsOf(Member(window, "Button")), (Bounds{20, 75, 100, 34}));
  EXPECT_EQ(AreaOf(Member(window, "Button")), (Area{120, 175, 100, 34}));
  // The shape moves to (20, 125) and sticks out on the left and below. From x 30 and down to y
  // 140, 40 by 15 of its 50 by 30 pixels remain.
  EXPECT_EQ(ScreenPixels(AreaOf(window)).BoxOf(kBlue), (PixelBox{30, 125, 40, 15}));
  // Scrolling moves what the canvas holds, not the canvas itself.
  EXPECT_EQ(AreaOf(canvas), (Area{130, 120, 160, 120}));
}

}  // namespace
}  // namespace test
