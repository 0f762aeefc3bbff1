/*
 * Compares what windows and canvases show on the real screen with the same painting done on a
 * picture, at desktop scales 1 and 2. The painting functions take a Graphics and can therefore run
 * on either side; OpenCanvasWindow and OnScreen::Show put a handler into a window, wait until it
 * is up and let the desktop settle, after which the test reads the screen. ScaledSheet makes the
 * picture to compare with. Handlers run during that wait, so what they write to captured variables
 * is looked at afterwards.
 */
#include <cairo.h>

#include <cstdlib>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/pixels.h"
#include "vell/control.h"
#include "vell/window.h"

namespace test {
namespace {

// Points, not pixels: at scale 2 the scene covers 600 by 400 pixels.
constexpr int kWidth = 300;
constexpr int kHeight = 200;

void PaintShapes(RuntimeObject* g) {
  graphicsForeColorSetter(g, 0x2060C0);
  // Begins left of the Graphics, as the dashed line further down ends right of it, so both have to
  // be cut.
  RuntimeGraphicsFillRoundRect(g, -10, 4, 70, 40, 24, 24);
  graphicsPenWidthSetter(g, 0, 3);
  graphicsPenHeightSetter(g, 0, 3);
  RuntimeGraphicsDrawOval(g, 70, 4, 50, 40);
  // Element 0 is skipped, so the corners are (130, 44), (150, 4) and (170, 44).
  graphicsFillPolygon(g, Array<double>{0, 130, 44, 150, 4, 170, 44});
  GraphicsLineDashSetter(g, Array<double>{2, 3});
  RuntimeGraphicsDrawLine(g, 180, 4, 400, 60);
  graphicsDrawCautionIcon(g, 225, 40);
}

void PaintHeart(RuntimeObject* g) {
  const Object path = New("GraphicsPath");
  BezierPathMoveToPoint(path, 50, 90);
  BezierPathAddCurveToPoint(path, -20, 30, 30, -10, 50, 30);
  BezierPathAddCurveToPoint(path, 70, -10, 120, 30, 50, 90);
  GraphicsLinearGradientBrushSetter(g, 0, 10, 0, 90, Array<double>{0, 1},
                                    ColorArray({0xFFC000, 0xD00040}));
  GraphicsShadow(g, 0x60000000, 6, 6, 2);
  GraphicsDrawBezier(g, path, true, true);
}

void PaintScene(RuntimeObject* g) {
  // Covers the whole scene first, so that the comparison does not depend on the background of the
  // window or the picture.
  Fill(g, kWhite, {0, 0, kWidth, kHeight});
  const Object outer = Own(RuntimeGraphicsClip(g, 20, 20, 260, 165));
  Fill(outer, 0xE8F0E8, {-50, -50, 500, 500});
  PaintShapes(outer);
  // Lies at (30, 80) in the scene. It asks for 200 points of height, but its parent ends at 165,
  // so 105 are left.
  PaintHeart(Own(RuntimeGraphicsClip(outer, 10, 60, 100, 200)));

  const Object caption = Own(RuntimeGraphicsClip(outer, 120, 80, 130, 60));
  graphicsForeColorSetter(caption, kBlack);
  graphicsTextSizeSetter(caption, 0, 18);
  RuntimeGraphicsDrawString(caption, Str("The same on screen and in a picture"), 0, 20, 130);
}

// Paintings that reach beyond a canvas in every way.
void FillEverything(RuntimeObject* g) { Fill(g, kRed, {-1000, -1000, 3000, 3000}); }

void ClipToAllAndFill(RuntimeObject* g) {
  // A clip rectangle larger than the canvas must not widen what the canvas may paint.
  Graphics_ClipToRectangle(g, -1000, -1000, 3000, 3000);
  FillEverything(g);
}

void ClipToAPathAndFill(RuntimeObject* g) {
  const Object path = New("GraphicsPath");
  BezierPathAddRect(path, -1000, -1000, 3000, 3000);
  Graphics_ClipToPath(g, path);
  FillEverything(g);
}

void FillThroughAClip(RuntimeObject* g) {
  FillEverything(Own(RuntimeGraphicsClip(g, -100, -100, 3000, 3000)));
}

void CastAShadowUpAndLeft(RuntimeObject* g) {
  // The shadow would fall 40 points left of and above the canvas; being red as well, it would
  // enlarge the box that the test looks for.
  GraphicsShadow(g, kRed, -40, -40, 0);
  Fill(g, kRed, {0, 0, 50, 30});
}

// Draws in units other than the screen's, through clips of both kinds, and so checks that each clip
// scales with what it confines.
void PaintScaledThroughClips(RuntimeObject* g) {
  Fill(g, kWhite, {0, 0, kWidth, kHeight});
  // Setting a scale replaces the present one, so the screen's has to be read first and multiplied
  // in; otherwise a desktop scale of 2 would be lost.
  const double screenScale = GraphicsGetScaleX(g);
  GraphicsSetScaleX(g, 2 * screenScale);
  GraphicsSetScaleY(g, 3 * screenScale);
  Graphics_ClipToRectangle(g, 10, 5, 10, 10);
  Fill(g, kRed, {0, 0, 100, 50});
  Fill(Own(RuntimeGraphicsClip(g, 40, 20, 30, 8)), kBlue, {-100, -100, 1000, 1000});
}

// Points in the application's own scale, each with the colour that PaintAndReadScaledPixels
// gives it.
constexpr struct {
  // Times 2 and 3 these give pixels at desktop scale 1. The point (13.8, 8.95) becomes (27.6,
  // 26.85) and falls in the last red pixel, (27, 26), as red covers 20 to 28 across and 15 to 27
  // down. The points (31, 20) and (30, 21) are one step beside the blue one and must have stayed
  // white.
  double x, y;
  uint32_t color;
} kScaledPixels[] = {{11, 6, kRed},    {13.5, 8.5, kRed}, {13.8, 8.95, kRed}, {30, 20, kBlue},
                     {20, 10, kWhite}, {31, 20, kWhite},  {30, 21, kWhite}};

// Draws in units other than the screen's and reads back, at the same points, what it drew.
std::vector<uint32_t> PaintAndReadScaledPixels(RuntimeObject* g) {
  Fill(g, kWhite, {0, 0, kWidth, kHeight});
  const double screenScale = GraphicsGetScaleX(g);
  GraphicsSetScaleX(g, 2 * screenScale);
  GraphicsSetScaleY(g, 3 * screenScale);
  Fill(g, kRed, {10, 5, 4, 4});
  graphicsPixelSetter(g, 30, 20, kBlue);
  std::vector<uint32_t> colors;
  for (const auto& pixel : kScaledPixels)
    colors.push_back(graphicsPixelGetter(g, pixel.x, pixel.y));
  return colors;
}

void ScaleAndFillEverything(RuntimeObject* g) {
  // Stretches across and squeezes down, which leaves the rectangles larger than the canvas: down
  // to 2000 * 0.5 = 1000 points.
  GraphicsSetScaleX(g, 3 * GraphicsGetScaleX(g));
  GraphicsSetScaleY(g, 0.5 * GraphicsGetScaleY(g));
  ClipToAllAndFill(g);
}

// A canvas at (30, 40) of the size of the scene, alone in its window or inside a group inside
// another canvas.
Object OpenCanvasWindow(Code paint, bool isTransparent, bool isNested) {
  // Bounds are counted from the window at each level and not from the parent: the group spans 20
  // to 340 and holds the canvas, 30 to 330, whole. So the canvas lies at the same place, nested or
  // not.
  const ControlDesign canvas = {.type = "DesktopCanvas",
                                .name = "Canvas",
                                .bounds = {{30, 40, kWidth, kHeight}},
                                .properties = {{"Transparent", isTransparent}},
                                .handlers = {{"Paint", std::move(paint)}}};
  const ControlDesign group = {.type = "DesktopGroupBox",
                               .name = "Group",
                               .bounds = {{20, 15, 320, 235}},
                               .controls = {canvas}};
  const ControlDesign outer = {
      .type = "DesktopCanvas", .name = "Outer", .bounds = {{7, 9, 340, 250}}, .controls = {group}};
  Object window =
      OpenWindow({.bounds = {20, 40, 360, 270}, .controls = {isNested ? outer : canvas}});
  WaitUntilOnScreen(window);
  Settle();
  return window;
}

// The parameter is the desktop's scale.
class OnScreen : public ApplicationTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // Has to come before the base class sets up the application, because GDK reads the variable
    // when it opens the display.
    setenv("GDK_SCALE", std::to_string(GetParam()).c_str(), true);
    ApplicationTest::SetUp();
  }

  static Object Show(Code paint) {
    Object window =
        OpenWindow({.bounds = {20, 40, kWidth, kHeight}, .handlers = {{"Paint", paint}}});
    WaitUntilOnScreen(window);
    Settle();
    return window;
  }

  // A Picture with as many pixels to the point as the screen has.
  static Sheet ScaledSheet(int width, int height) {
    // With the scale factors set as well, a painting uses the same numbers as on the screen: at
    // scale 2, point (10, 10) is pixel (20, 20) in both.
    const Sheet sheet(width * GetParam(), height * GetParam());
    GraphicsSetScaleX(sheet.g, GetParam());
    GraphicsSetScaleY(sheet.g, GetParam());
    return sheet;
  }
};

INSTANTIATE_TEST_SUITE_P(Scales, OnScreen, testing::Values(1, 2));

TEST_P(OnScreen, AWindowShowsWhatAPictureDoes) {
  Object kept;
  const Object window = Show([&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    EXPECT_EQ(graphicsWidthGetter(g, 0), kWidth);
    EXPECT_EQ(GraphicsGetScaleX(g), GetParam());
    PaintScene(g);
    // Outlives the handler, so that drawing on it can be tried once the event is over, which must
    // raise.
    kept = Own(RuntimeGraphicsClip(g, 0, 0, 10, 10));
  });
  SaveScreenshot("drawing_at_scale_" + std::to_string(GetParam()));

  const Sheet sheet = ScaledSheet(kWidth, kHeight);
  PaintScene(sheet.g);
  // The X server smooths edges a little differently from cairo.
  EXPECT_TRUE(SamePixels(ScreenPixels(AreaOf(window)), sheet.Pixels(), 40));

  RuntimeGraphicsFillRect(kept, 0, 0, 1, 1);
  EXPECT_RAISED("UnsupportedOperationException",
                "Graphics object cannot be used outside its Paint event");
}

TEST_P(OnScreen, ACanvasShowsWhatAPictureDoesWhereverItLies) {
  const auto paintMore = [](RuntimeObject* g) {
    PaintScene(g);
    // Turns about the centre of the rectangle that follows, 220 + 20 and 160 + 10. It comes after
    // the scene, since the rotation stays in force on this Graphics.
    Graphics_Rotate(g, 0.5, 240, 170);
    Fill(g, kGreen, {220, 160, 40, 20});
  };
  const Sheet expected = ScaledSheet(kWidth, kHeight);
  paintMore(expected.g);

  Object kept;
  const auto paint = [&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    EXPECT_EQ(graphicsWidthGetter(g, 0), kWidth);
    EXPECT_EQ(graphicsHeightGetter(g, 0), kHeight);
    paintMore(g);
    // Keeps the canvas's own Graphics and not a clip of it. Each paint puts the newest one here,
    // so the check at the end is about the last.
    kept = Share(g);
  };
  for (const bool isTransparent : {false, true}) {
    for (const bool isNested : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "transparent " << isTransparent << ", nested " << isNested);
      const Object window = OpenCanvasWindow(paint, isTransparent, isNested);
      SaveScreenshot("canvas_at_scale_" + std::to_string(GetParam()));
      EXPECT_TRUE(
          SamePixels(ScreenPixels(AreaOf(Member(window, "Canvas"))), expected.Pixels(), 40));

      const Sheet copy = ScaledSheet(kWidth + 20, kHeight + 20);
      // Paints the canvas once more, into a picture at (12, 5). The 20 spare points leave room for
      // that offset, and at scale 2 the place is (24, 10), 600 by 400 pixels.
      RuntimeControlDrawInto(Member(window, "Canvas"), copy.g, 12, 5);
      const PixelBox place = {12 * GetParam(), 5 * GetParam(), kWidth * GetParam(),
                              kHeight * GetParam()};
      EXPECT_TRUE(SamePixels(copy.Pixels().Part(place), expected.Pixels(), 2));
      RuntimeCloseWindow(window);
    }
  }

  RuntimeGraphicsFillRect(kept, 0, 0, 1, 1);
  EXPECT_RAISED("UnsupportedOperationException");
}

TEST_P(OnScreen, AScaledCanvasClipsWhereAPictureDoes) {
  const Sheet expected = ScaledSheet(kWidth, kHeight);
  PaintScaledThroughClips(expected.g);
  // Checks the reference against numbers first, since two paintings that err alike would match
  // each other: 10 * 2 = 20, 5 * 3 = 15, and 10 by 10 becomes 20 by 30, times the desktop's scale.
  ASSERT_EQ(expected.Pixels().BoxOf(kRed),
            (PixelBox{20 * GetParam(), 15 * GetParam(), 20 * GetParam(), 30 * GetParam()}));

  const auto paint = [](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    PaintScaledThroughClips(g);
  };
  for (const bool isTransparent : {false, true}) {
    for (const bool isNested : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "transparent " << isTransparent << ", nested " << isNested);
      const Object window = OpenCanvasWindow(paint, isTransparent, isNested);
      SaveScreenshot("scaled_clips_at_scale_" + std::to_string(GetParam()));
      EXPECT_TRUE(SamePixels(ScreenPixels(AreaOf(Member(window, "Canvas"))), expected.Pixels(), 2));
      RuntimeCloseWindow(window);
    }
  }
}

TEST_P(OnScreen, ScaledDrawingReadsItsPixelsWhereItDrewThem) {
  // On a picture the points index its pixels, whatever the scale.
  const int scale = GetParam();
  const Sheet sheet = ScaledSheet(kWidth, kHeight);
  PaintAndReadScaledPixels(sheet.g);
  std::vector<uint32_t> expected;
  for (const auto& pixel : kScaledPixels) {
    expected.push_back(sheet.Pixels().At(static_cast<int>(pixel.x * 2 * scale),
                                         static_cast<int>(pixel.y * 3 * scale)));
    EXPECT_EQ(expected.back(), pixel.color) << pixel.x << ", " << pixel.y;
  }

  std::vector<uint32_t> read;
  const auto paint = [&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    read = PaintAndReadScaledPixels(g);
  };
  // Takes the refresh function as an argument, because windows and controls have different ones.
  // It closes the window itself, so the caller must not use it afterwards.
  const auto check = [&](RuntimeObject* window, RuntimeObject* painted,
                         void (*refresh)(RuntimeObject*, bool)) {
    // Read in a later frame, when the first one is surely on the screen.
    read.clear();
    refresh(painted, false);
    Settle();
    EXPECT_EQ(read, expected);
    const PixelGrid screen = ScreenPixels(AreaOf(painted));
    EXPECT_EQ(screen.BoxOf(kRed), sheet.Pixels().BoxOf(kRed));
    EXPECT_EQ(screen.BoxOf(kBlue), sheet.Pixels().BoxOf(kBlue));
    RuntimeCloseWindow(window);
  };
  for (const bool isTransparent : {false, true}) {
    for (const bool isNested : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "transparent " << isTransparent << ", nested " << isNested);
      const Object window = OpenCanvasWindow(paint, isTransparent, isNested);
      check(window, Member(window, "Canvas"), RuntimeControlRefresh);
    }
  }
  {
    SCOPED_TRACE("window");
    const Object window = Show(paint);
    check(window, window, formRefresh);
  }
  // The clip keeps its scale to itself: its parent draws and reads at the screen's.
  SCOPED_TRACE("clip");
  const Object window = Show([&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    read = PaintAndReadScaledPixels(Own(RuntimeGraphicsClip(g, 0, 0, kWidth, kHeight)));
  });
  check(window, window, formRefresh);
}

TEST_P(OnScreen, ATransparentCanvasDrawsOnlyWhereItsContainersShowIt) {
  // The canvas lies at (60, 50), and the group shows it up to its edges at 170 and 115.
  const std::pair<void (*)(RuntimeObject*), PixelBox> cases[] = {
      {FillEverything, {60, 50, 110, 65}},      {ClipToAllAndFill, {60, 50, 110, 65}},
      {ClipToAPathAndFill, {60, 50, 110, 65}},  {FillThroughAClip, {60, 50, 110, 65}},
      {CastAShadowUpAndLeft, {60, 50, 50, 30}}, {ScaleAndFillEverything, {60, 50, 110, 65}},
  };
  const int scale = GetParam();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto paint = cases[i].first;
    // Of the canvas's 200 by 120 points the group leaves 170 - 60 = 110 by 115 - 50 = 65.
    const PixelBox box = cases[i].second;
    const auto handler = [paint](RuntimeObject*, RuntimeObject* g, RuntimeArray*) { paint(g); };
    const ControlDesign canvas = {.type = "DesktopCanvas",
                                  .name = "Canvas",
                                  .bounds = {{60, 50, 200, 120}},
                                  .properties = {{"Transparent", true}},
                                  .handlers = {{"Paint", handler}}};
    const ControlDesign group = {.type = "DesktopGroupBox",
                                 .name = "Group",
                                 .bounds = {{20, 15, 150, 100}},
                                 .controls = {canvas}};
    const Object window = OpenWindow({.bounds = {20, 40, 300, 200}, .controls = {group}});
    WaitUntilOnScreen(window);
    Settle();
    // Reads the whole window, so red that escapes onto the group or beyond it would enlarge the
    // box.
    EXPECT_EQ(ScreenPixels(AreaOf(window)).BoxOf(kRed),
              (PixelBox{box.x * scale, box.y * scale, box.width * scale, box.height * scale}))
        << "case " << i;
    RuntimeCloseWindow(window);
  }
}

TEST_P(OnScreen, ClearingBringsBackTheWindowsBackground) {
  uint32_t readBack = 0;
  const Object window = Show([&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    Fill(g, kRed, {10, 10, 50, 50});
    RuntimeGraphicsClearRect(g, 20, 20, 10, 10);
    // Lies inside the red but outside the cleared square, so reading must still find red after the
    // clearing.
    readBack = graphicsPixelGetter(g, 15, 15);
  });
  EXPECT_EQ(readBack, kRed);
  EXPECT_TRUE(SameColor(PixelAt(At(window, 25, 25)), PixelAt(At(window, 100, 100))));

  windowBackColorSetter(window, kGreen);
  // The repaint clears the square again, which now has to show the new background.
  windowHasBackColorSetter(window, 0, true);
  Settle();
  EXPECT_EQ(PixelAt(At(window, 25, 25)), kGreen);
}

TEST_P(OnScreen, TheHandedOutContextStillDrawsAfterTheGraphicsHasDrawn) {
  const Object window = Show([&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    // Fetched before the Fill and used after it, so the Graphics must go on drawing with this same
    // context. It is borrowed and not destroyed here.
    auto* cr = reinterpret_cast<cairo_t*>(RuntimeGraphicsHandleGetter(g, 7));
    Fill(g, kRed, {0, 0, 20, 20});
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 30, 30, 10, 10);
    cairo_fill(cr);
  });
  EXPECT_EQ(PixelAt(At(window, 10, 10)), kRed);
  EXPECT_EQ(PixelAt(At(window, 35, 35)), kBlue);
}

}  // namespace
}  // namespace test
