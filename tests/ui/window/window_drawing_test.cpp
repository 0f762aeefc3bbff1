/*
 * Checks what a window draws, on the screen and into pictures, by comparing single pixels with
 * known colors or with a second drawing. Most tests run in both flavours, with class and event
 * names chosen by Pick, and many share a Paint handler that fills a red square and notes the areas
 * it was given. Drawing into a picture happens at once, while changes on the screen need Settle
 * before a pixel is read. The last tests run at a scale of two, where points and pixels differ.
 */
#include "standin/arrays.h"
#include "tests/support/flavours.h"
#include "vell/graphics.h"
#include "vell/picture.h"
#include "vell/theme_colors.h"
#include "vell/window.h"

namespace test {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// Leaves its color set on the graphics, so whatever draws there next must set its own.
void Fill(RuntimeObject* graphics, uint32_t color, const Bounds& area) {
  graphicsForeColorSetter(graphics, color);
  RuntimeGraphicsFillRect(graphics, area.left, area.top, area.width, area.height);
}

Object GraphicsOf(RuntimeObject* picture) { return Own(pictureGraphicsGetter(picture, 0)); }

class WindowDrawing : public FlavouredTest {
 protected:
  // Paints a red square and notes the areas.
  Handler Painter() {
    return {"Paint", [this](RuntimeObject*, RuntimeObject* graphics, RuntimeArray* areas) {
              Fill(graphics, kRed, {20, 20, 40, 40});
              // Each paint replaces the areas of the one before, so mAreas tells only of the
              // latest.
              mAreas.clear();
              for (const Object& area : Array<Object>(Share(areas)).Elements()) {
                EXPECT_TRUE(IsA(area, Pick("Vell.Rect", "Tessaly.Rect")));
                mAreas.push_back(Data<Bounds>(area, area->classPtr));
              }
            }};
  }

  std::vector<Bounds> mAreas;
};
TEST_IN_BOTH_FLAVOURS(WindowDrawing);

TEST_P(WindowDrawing, LayersBackgroundBackdropAndPaint) {
  const Object window =
      Show({.properties = {{"HasBackColor", true}, {"BackColor", kBlue}}, .handlers = {Painter()}});
  // The backdrop covers 0, 0 to 40, 40 and the red square 20, 20 to 60, 60. So 10, 10 shows only
  // the backdrop, 30, 30 lies in both and shows that Paint comes last, and 100, 100 shows the
  // background.
  const Object backdrop = Own(newPicture(40, 40, 32));
  Fill(GraphicsOf(backdrop), kGreen, {0, 0, 40, 40});
  windowBackdropSetter(window, 0, backdrop);
  Settle();
  SaveScreenshot("window_drawing");
  EXPECT_EQ(PixelAt(At(window, 10, 10)), kGreen);
  EXPECT_EQ(PixelAt(At(window, 30, 30)), kRed);
  EXPECT_EQ(PixelAt(At(window, 100, 100)), kBlue);

  // Without a color of its own the window shows the system's fill color.
  windowHasBackColorSetter(window, 0, false);
  Settle();
  EXPECT_EQ(PixelAt(At(window, 100, 100)), getFillColor());
}

TEST_P(WindowDrawing, KeepsWhatIsAssignedToItAgainWhileOnlyItHoldsThat) {
  const Object window = Show({});
  // The getter hands over a reference, which is given up at once, so only the window still holds
  // the object. A setter that released the old value before taking the new one would free the very
  // object it is given.
  const auto onlyTheWindows = [&](RuntimeObject* (*getter)(RuntimeObject*, uint32_t)) {
    RuntimeObject* object = getter(window, 0);
    RuntimeUnlockObject(object);
    return object;
  };
  {
    // The inner block ends the test's own reference to the picture before it is assigned again.
    const Object backdrop = Own(newPicture(40, 40, 32));
    Fill(GraphicsOf(backdrop), kGreen, {0, 0, 40, 40});
    windowBackdropSetter(window, 0, backdrop);
    formMouseCursorSetter(window, 0, New("MouseCursor"));
  }
  windowBackdropSetter(window, 0, onlyTheWindows(windowBackdropGetter));
  formMouseCursorSetter(window, 0, onlyTheWindows(WindowMouseCursorGetter));
  Settle();
  EXPECT_EQ(PixelAt(At(window, 10, 10)), kGreen);
  EXPECT_TRUE(IsA(Own(WindowMouseCursorGetter(window, 0)), "MouseCursor"));
}

TEST_P(WindowDrawing, RefreshesAtOnceAndInvalidatesLater) {
  const Object window = Show({.handlers = {Painter()}});
  // The areas are compared without a Settle, so the paint must have run before this call returned.
  formRefreshRect(window, 5, 6, 70, 80, true);
  EXPECT_THAT(mAreas, ElementsAre(Bounds{5, 6, 70, 80}));

  // Only notes the area: the old one is still there right afterwards, and the new one arrives with
  // Settle.
  WindowInvalidateRect(window, 100, 110, 20, 30, true);
  EXPECT_THAT(mAreas, ElementsAre(Bounds{5, 6, 70, 80}));
  Settle();
  EXPECT_THAT(mAreas, ElementsAre(Bounds{100, 110, 20, 30}));
}

TEST_P(WindowDrawing, DrawsItselfAndItsControlsIntoAPicture) {
  const Object window =
      Show({.handlers = {Painter()}, .controls = {ButtonDesign("A", {100, 100, 100, 40})}});
  // Taken from the screen, left of the caption, as the color depends on the theme.
  const uint32_t buttonColor = PixelAt(At(Member(window, "A"), 10, 20));
  const Object picture = Own(newPicture(400, 300, 32));
  const Object graphics = GraphicsOf(picture);

  // Drawn at 50, 10, the red square covers 70, 30 to 110, 70 and the button starts at 150, 110, so
  // its point 10, 20 lands on 160, 130. At 25, 25, left of the window, and at 110, 120, where the
  // window has nothing, the picture stays white.
  formDrawInto(window, graphics, 50, 10, false);
  EXPECT_EQ(graphicsPixelGetter(graphics, 25, 25), kWhite);
  EXPECT_EQ(graphicsPixelGetter(graphics, 75, 35), kRed);
  EXPECT_EQ(graphicsPixelGetter(graphics, 160, 130), buttonColor);
  EXPECT_EQ(graphicsPixelGetter(graphics, 110, 120), kWhite);

  RuntimeControlDrawInto(Member(window, "A"), graphics, 0, 250);
  EXPECT_EQ(graphicsPixelGetter(graphics, 10, 270), buttonColor);
  // Neither no graphics at all nor one that belongs to no picture gives a place to draw; the calls
  // need only return.
  formDrawInto(window, nullptr, 0, 0, false);
  formDrawInto(window, New("Graphics"), 0, 0, false);
}

// Drawn anywhere into a picture, a window shows its lists, their handlers' cells and its canvases,
// by themselves and inside a container, as it shows them drawn at the picture's corner.
TEST_P(WindowDrawing, DrawsTheSameIntoAPictureWhereverItIsPlaced) {
  const auto paint = [](uint32_t color) {
    return Handler{"Paint", [color](RuntimeObject*, RuntimeObject* graphics, RuntimeArray*) {
                     Fill(graphics, color, {0, 0, 50, 40});
                     Fill(graphics, kRed, {10, 10, 20, 10});
                   }};
  };
  // Its handler paints row 1 and answers true; the other rows are left to the list. The fill is
  // far larger than a cell, so it also shows whether drawing is clipped to the cell at every
  // place.
  const auto list = [&](Bounds bounds) {
    return ControlDesign{
        .type = Pick("VozedadArozEzu", "Listbox"),
        .name = "List",
        .bounds = bounds,
        .properties = {{"InitialValue", "One\rTwo\rThree"}},
        .handlers = {{Pick("PaintCellBackground", "CellBackgroundPaint"),
                      [](RuntimeObject*, RuntimeObject* g, int64_t row, int64_t) -> bool {
                        if (row != 1) return false;
                        Fill(g, kGreen, {0, 0, 1000, 1000});
                        return true;
                      }}}};
  };
  // Must be defined before the window is shown, which names Pair as the type of a control.
  DefineWindow({.name = "Pair",
                .base = Pick("DesktopContainer", "ContainerControl"),
                .bounds = {0, 0, 200, 100},
                .controls = {list({5, 5, 120, 90}),
                             {.type = Pick("DesktopCanvas", "Canvas"),
                              .name = "Canvas",
                              .bounds = {{135, 5, 50, 40}},
                              .handlers = {paint(kGreen)}}}});
  const Object window =
      Show({.bounds = {100, 100, 300, 260},
            .controls = {list({10, 10, 150, 110}),
                         {.type = Pick("DesktopCanvas", "Canvas"),
                          .name = "Canvas",
                          .bounds = {{180, 10, 50, 40}},
                          .handlers = {paint(kBlue)}},
                         {.type = "Pair", .name = "Pair", .bounds = {{20, 140, 200, 100}}}}});
  // The first list is sorted by its column, whose heading shows the arrow of that.
  RuntimeObject* sorted = Member(window, "List");
  Set(sorted, {{"HasHeading", true}});
  Settle();
  Click(At(sorted, 30, 8));
  Settle();
  const Object atCorner = Own(newPicture(300, 260, 32));
  const Object expected = GraphicsOf(atCorner);
  formDrawInto(window, expected, 0, 0, false);
  // Makes sure that the reference shows each part, since two equally empty pictures would match as
  // well. For example, 160, 150 is 5, 5 in the canvas of Pair: 20 + 135 = 155 and 140 + 5 = 145.
  EXPECT_EQ(graphicsPixelGetter(expected, 190, 15), kBlue);
  EXPECT_EQ(graphicsPixelGetter(expected, 160, 150), kGreen);
  EXPECT_EQ(graphicsPixelGetter(expected, 120, 60), kGreen);
  EXPECT_EQ(graphicsPixelGetter(expected, 100, 175), kGreen);

  constexpr int kX = 137;
  constexpr int kY = 123;
  // Larger by the offset, so that the whole window fits and each of its pixels can be compared.
  const Object placed = Own(newPicture(300 + kX, 260 + kY, 32));
  const Object graphics = GraphicsOf(placed);
  formDrawInto(window, graphics, kX, kY, false);
  int differing = 0;
  for (int y = 0; y < 260; ++y) {
    for (int x = 0; x < 300; ++x) {
      // The counter is reached only when the pixels differ, so it counts every difference but
      // reports just the first.
      if (graphicsPixelGetter(graphics, x + kX, y + kY) != graphicsPixelGetter(expected, x, y) &&
          !differing++) {
        ADD_FAILURE() << "first differs at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

// What the window's Paint handler clips its drawing to moves with the drawing, wherever the window
// is drawn into a picture.
TEST_P(WindowDrawing, ClipsItsPaintWhereItIsDrawnIntoAPicture) {
  const Object window =
      Show({.handlers = {{"Paint", [](RuntimeObject*, RuntimeObject* graphics, RuntimeArray*) {
                            Graphics_ClipToRectangle(graphics, 10, 10, 30, 20);
                            Fill(graphics, kRed, {0, 0, 100, 100});
                          }}}});
  const Object picture = Own(newPicture(200, 200, 32));
  const Object graphics = GraphicsOf(picture);
  // Moved by 50, 60, the clip covers 60, 70 to 90, 90. Two points lie just inside its corners, two
  // just beyond its right and bottom edges, and 55, 65 lies before its start, though the fill
  // would reach it.
  formDrawInto(window, graphics, 50, 60, false);
  EXPECT_EQ(graphicsPixelGetter(graphics, 61, 71), kRed);
  EXPECT_EQ(graphicsPixelGetter(graphics, 89, 89), kRed);
  EXPECT_EQ(graphicsPixelGetter(graphics, 91, 85), kWhite);
  EXPECT_EQ(graphicsPixelGetter(graphics, 70, 91), kWhite);
  EXPECT_EQ(graphicsPixelGetter(graphics, 55, 65), kWhite);
}

// Drawn into a part of a picture that Clip gives, a window lands where a control drawn there
// would: relative to that part.
TEST_P(WindowDrawing, DrawsIntoAClippedGraphicsRelativeToItsPart) {
  const Object window = Show({.handlers = {Painter()}});
  const Object picture = Own(newPicture(400, 300, 32));
  const Object graphics = GraphicsOf(picture);
  // The part starts at 50, 40 and the window is drawn at 10, 10 in it, so it lands on 60, 50 of
  // the picture and its red square on 80, 70 to 120, 110. The points lie one pixel to either side
  // of two corners.
  const Object part = Own(RuntimeGraphicsClip(graphics, 50, 40, 300, 250));
  formDrawInto(window, part, 10, 10, false);
  // The red square of the window's Paint, from 20, 20 to 60, 60 of the window.
  EXPECT_EQ(graphicsPixelGetter(graphics, 81, 71), kRed);
  EXPECT_EQ(graphicsPixelGetter(graphics, 119, 109), kRed);
  EXPECT_EQ(graphicsPixelGetter(graphics, 79, 69), kWhite);
  EXPECT_EQ(graphicsPixelGetter(graphics, 121, 111), kWhite);
}

TEST_P(WindowDrawing, PaintDrawsAControlThatItJustCutBelowTheThemesSize) {
  const Object window = Show({.controls = {ButtonDesign("A", {20, 20, 100, 40})}});
  RuntimeObject* button = Member(window, "A");
  Object inPaint;
  int paints = 0;
  AddHandler(window, "Paint", [&](RuntimeObject*, RuntimeObject*, RuntimeArray*) {
    // Only the first paint changes the width, so a paint that still comes after Settle would be
    // caused by the drawing itself.
    if (++paints == 1) ctlPosSetter(button, kVellWidth, 8);
    // Replaced with each paint, so the comparison below uses the picture from the last one.
    inPaint = Own(newPicture(40, 40, 32));
    RuntimeControlDrawInto(button, GraphicsOf(inPaint), 0, 0);
  });
  formRefresh(window, true);
  Settle();
  // Drawing the control again is no change that would need another frame.
  const int paintsOnceSettled = paints;
  Settle();
  EXPECT_EQ(paints, paintsOnceSettled);

  // Outside a paint the widget can always be laid out first.
  const Object outside = Own(newPicture(40, 40, 32));
  RuntimeControlDrawInto(button, GraphicsOf(outside), 0, 0);
  // Shows that the narrow button, 8 wide, draws something at its middle; otherwise two blank
  // pictures would pass the comparison.
  EXPECT_NE(graphicsPixelGetter(GraphicsOf(outside), 4, 20), kWhite);
  // Covers the 8 columns of the button and two beyond them, with every third row.
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 40; y += 3) {
      ASSERT_EQ(graphicsPixelGetter(GraphicsOf(inPaint), x, y),
                graphicsPixelGetter(GraphicsOf(outside), x, y))
          << x << "," << y;
    }
  }
  // The Paint handler refers to locals that are destroyed before the window object, so the window
  // is closed while they still exist.
  RuntimeCloseWindow(window);
}

// Both variables must be set before the base SetUp, where GTK starts and reads them.
class ScaledWindow : public ApplicationTest {
  void SetUp() override {
    setenv("GDK_SCALE", "2", true);
    setenv("GTK_THEME", "Adwaita:dark", true);
    ApplicationTest::SetUp();
  }
};

TEST_F(ScaledWindow, CountsInPointsAndCachesInPixels) {
  EventLog log;
  const Object window = OpenWindow(
      {.controls = {{.type = "DesktopButton",
                     .name = "A",
                     .bounds = {{20, 30, 120, 36}},
                     .properties = {{"Caption", "&Dark"}},
                     .handlers = {log.Answering<int64_t, int64_t>(false, "MouseDown")}}}});
  WaitUntilActive(window);
  SaveScreenshot("scaled_window");
  EXPECT_TRUE(IsDarkMode());
  // The window opens at 100, 100 in points, so the button is at (100 + 20) * 2 = 240 and (100 +
  // 30) * 2 = 260 in pixels, and 120 by 36 becomes 240 by 72.
  EXPECT_EQ(AreaOf(Member(window, "A")), (Area{240, 260, 240, 72}));
  // 10 and 14 pixels into the button, which are 5 and 7 points.
  Click({250, 274});
  EXPECT_THAT(log.Take(), ElementsAre("A.MouseDown 5 7"));

  const Object bitmap = Own(WindowBitmapForCaching(window, 100, 30));
  EXPECT_EQ(pictureWidthGetter(bitmap), 200);
  // 72 dots per inch times the scale of two.
  EXPECT_EQ(PictureVResGetter(bitmap), 144);
  // The limit is on pixels: 30000 would fit by itself, but doubled it is 60000, above 32767.
  EXPECT_EQ(WindowBitmapForCaching(window, 30000, 1), nullptr);
  EXPECT_RAISED("InvalidArgumentException", "width * Self.ScaleFactor must be <= 32767");
  EXPECT_EQ(WindowBitmapForCaching(window, 1, 0), nullptr);
  EXPECT_RAISED("InvalidArgumentException", "height must be > 0");
}

TEST_F(ScaledWindow, TellsOfMovesInPoints) {
  EventLog log;
  const Object window =
      OpenWindow({.name = "Main",
                  .handlers = {log.Of<int64_t, int64_t>("MouseMove")},
                  .controls = {{.type = "DesktopButton",
                                .name = "A",
                                .bounds = {{20, 30, 120, 36}},
                                .handlers = {log.Of<int64_t, int64_t>("MouseMove")}}}});
  WaitUntilActive(window);
  // The control hears of the move before the window, each in its own coordinates: 5, 7 in the
  // button is 20 + 5 and 30 + 7 in the window.
  MoveMouse({250, 274});
  EXPECT_THAT(log.Take(), ElementsAre("A.MouseMove 5 7", "Main.MouseMove 25 37"));
}

}  // namespace
}  // namespace test
