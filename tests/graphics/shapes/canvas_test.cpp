/*
 * Draws one group of many shapes by four routes on screen and once on a bitmap, and expects nearly
 * the same pixels from them. The group is placed, turned and scaled as a whole, then shared by the
 * vector picture and the paint handlers. Those handlers run while the window is open, so the
 * screen is captured only after the wait. At the end a hit test is compared with what was drawn.
 */
#include "standin/shapes.h"
#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/pixels.h"

namespace test {
namespace {

constexpr int kSide = 300;

// Returns the shape it was given, so that calls can be nested in the list of a group.
Object Painted(Object shape, uint32_t fill, double borderWidth) {
  Object2DFillColorSetter(shape, fill);
  Object2DBorderSetter(shape, 100);
  Object2DBorderWidthSetter(shape, borderWidth);
  return shape;
}

// One of every shape, around (0, 0). The first is a green rectangle.
Object EveryShape() {
  const Object round = NewBoxShape("RoundRectShape", 0, -50, 40, 30);
  RoundRectShapeCornerWidthSetter(round, 20);
  RoundRectShapeCornerHeightSetter(round, 20);
  const Object arc = NewBoxShape("ArcShape", -55, 0, 40, 40);
  ArcShapeArcAngleSetter(arc, 4.5);

  const Object flag = SolidPicture(36, 24, kRed);
  // Only the upper left quarter is blue, so a flag that is mirrored or turned the wrong way looks
  // different.
  Fill(PictureGraphics(flag), kBlue, {0, 0, 18, 12});
  const Object pixmap = NewShape("PixmapShape");
  PixmapShapeImageCtor(pixmap, flag);

  const Object text = NewShape("StringShape", 55, 5);
  StringShapeTextSetter(text, Str("Shapes"));
  const Object wave = New("FigureShape");
  FigureShapeAddCubic(wave, -70, 50, -10, 50, -50, 10, -30, 90);
  const Object drop = New("FigureShape");
  FigureShapeAddLine(drop, 40, 30, 60, 60);
  FigureShapeAddQuad(drop, 60, 60, 20, 60, 40, 90);

  // The wave's curve is taken out of its figure and drawn alone, while the drop stays a figure
  // whose line and quadratic curve are joined.
  return NewGroup({Painted(NewBoxShape("RectShape", -55, -50, 40, 30), kGreen, 0.5),
                   Painted(round, 0xFFC000, 3),
                   Painted(NewBoxShape("OvalShape", 55, -50, 44, 28), 0x60A0FF, 2),
                   Painted(arc, 0xFF80C0, 3), Painted(pixmap, kBlack, 1), text,
                   Painted(Own(Group2DGetItem(wave, 0)), kBlack, 3), Painted(drop, 0x20C0A0, 2)});
}

using ShapesOnScreen = ApplicationTest;

TEST_F(ShapesOnScreen, AGroupLooksTheSameDirectlyAsAVectorPictureAndOnABitmap) {
  const Object group = EveryShape();
  Object2DXSetter(group, 150);
  Object2DYSetter(group, 150);
  Object2DRotationSetter(group, 0.4);
  Object2DScaleSetter(group, 1.4);
  const Object picture = NewVectorPicture(kSide, kSide);
  pictureGroup2DSetter(picture, 0, group);

  // The handlers capture by reference. The group and the picture are declared before the window
  // and so outlive that variable.
  const auto directly = [&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    Fill(g, kWhite, {0, 0, kSide, kSide});
    RuntimeGraphicsDrawObject(g, group);
  };
  const auto asPicture = [&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    Fill(g, kWhite, {0, 0, kSide, kSide});
    DrawPicture(g, picture, 0, 0);
  };
  const auto throughClip = [&](RuntimeObject*, RuntimeObject* g, RuntimeArray*) {
    Fill(g, kWhite, {0, 0, kSide, kSide});
    // The clip starts at (5, 7) and the group is moved by (-5, -7), so it lands where the other
    // canvases have it. The clip must be large enough not to cut any shape off.
    RuntimeGraphicsDrawObjectXY(Own(RuntimeGraphicsClip(g, 5, 7, 290, 290)), group, -5, -7);
  };
  const auto canvas = [](const char* name, int left, bool isTransparent, Code paint) {
    return ControlDesign{.type = "DesktopCanvas",
                         .name = name,
                         .bounds = Bounds{left, 25, kSide, kSide},
                         .properties = {{"Transparent", isTransparent}},
                         .handlers = {{"Paint", paint}}};
  };
  // The canvases are 300 wide and start 312 apart, so they don't overlap, and the last one ends at
  // 1248, inside the width of 1260.
  const Object window = OpenWindow(
      {.bounds = {10, 40, 1260, 350},
       .controls = {canvas("Direct", 12, false, directly), canvas("Vector", 324, false, asPicture),
                    canvas("Transparent", 636, true, asPicture),
                    canvas("Clipped", 948, true, throughClip)}});
  WaitUntilOnScreen(window);
  Settle();
  SaveScreenshot("shapes");

  const Sheet sheet(kSide, kSide);
  RuntimeGraphicsDrawObject(sheet.g, group);
  const PixelGrid direct = ScreenPixels(AreaOf(Member(window, "Direct")));
  // The X server smooths edges a little differently from cairo.
  EXPECT_TRUE(SamePixels(direct, sheet.Pixels(), 60));
  for (const char* name : {"Vector", "Transparent", "Clipped"}) {
    // Both sides come from the screen here, which allows a closer tolerance than the comparison
    // with the bitmap.
    EXPECT_TRUE(SamePixels(ScreenPixels(AreaOf(Member(window, name))), direct, 20)) << name;
  }

  // (-55, -50), turned by 0.4 and scaled by 1.4.
  const Object rect = Own(Group2DGetItem(group, 0));
  // Scaling gives (-77, -70), turning gives about (-43.7, -94.5), and adding 150 gives about (106,
  // 56). The hit test takes the group's transformation into account, although only the member is
  // passed.
  EXPECT_TRUE(RectShapeContains(rect, 106, 56));
  EXPECT_EQ(direct.At(106, 56), kGreen);
  // (95, 100) is where the centre would be if the group were moved but neither turned nor scaled.
  EXPECT_FALSE(RectShapeContains(rect, 95, 100));
}

}  // namespace
}  // namespace test
