/*
 * Pins down which pixels each kind of shape covers when it is drawn. Most tests set up a shape,
 * plot it on a white 120 x 120 sheet and compare the bounding box of a colour, or single pixels,
 * with values worked out from the geometry. Others compare two drawings, or a drawing with the hit
 * test. The later ones cover groups, including ones that contain themselves, and vector pictures,
 * which draw a group when they are shown or exported.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <numbers>

#include "standin/shapes.h"
#include "tests/support/pixels.h"

namespace test {
namespace {

using std::numbers::pi;

constexpr int32_t kPixbufHandle = 3;

// Each call starts with a new sheet, so a shape can be changed and plotted again without traces of
// the earlier drawing.
PixelGrid Plot(RuntimeObject* shape) {
  const Sheet sheet(120, 120);
  RuntimeGraphicsDrawObject(sheet.g, shape);
  return sheet.Pixels();
}

// A red fill inside a blue border.
Object Bordered(Object shape, double borderWidth) {
  Object2DFillColorSetter(shape, kRed);
  Object2DBorderColorSetter(shape, kBlue);
  Object2DBorderSetter(shape, 100);
  Object2DBorderWidthSetter(shape, borderWidth);
  return shape;
}

Object NewPixmap(RuntimeObject* picture, double x, double y) {
  Object shape = NewShape("PixmapShape", x, y);
  PixmapShapeImageCtor(shape, picture);
  return shape;
}

Object NewText(double x, double y) {
  Object shape = NewShape("TextShape", x, y);
  StringShapeTextSetter(shape, Str("HEH"));
  StringShapeTextFontSetter(shape, Str("DejaVu Sans"));
  StringShapeTextSizeSetter(shape, 20);
  return shape;
}

TEST(Plotting, CentresAThickBorderOnTheEdgeAndDrawsAThinOneAsALine) {
  // The rectangle spans x 30 to 70 and y 30 to 50. Half of the border lies on either side of the
  // edge, so blue reaches from 28 to 72, and red is left from 32 to 68.
  const PixelGrid thick = Plot(Bordered(NewBoxShape("RectShape", 50, 40, 40, 20), 4));
  EXPECT_EQ(thick.BoxOf(kBlue), (PixelBox{28, 28, 44, 24}));
  EXPECT_EQ(thick.BoxOf(kRed), (PixelBox{32, 32, 36, 16}));

  // A width of 1.4 is drawn as a line one pixel wide. It covers columns 30 and 70 themselves,
  // hence 41 pixels of ink with 39 red ones between.
  const PixelGrid thin = Plot(Bordered(NewBoxShape("RectShape", 50, 40, 40, 20), 1.4));
  EXPECT_EQ(thin.InkBox(), (PixelBox{30, 30, 41, 21}));
  EXPECT_EQ(thin.BoxOf(kRed), (PixelBox{31, 31, 39, 19}));

  const PixelGrid oval = Plot(Bordered(NewBoxShape("OvalShape", 50, 50, 40, 40), 4));
  EXPECT_EQ(oval.InkBox(), (PixelBox{28, 28, 44, 44}));
  EXPECT_EQ(oval.At(30, 50), kBlue);
  EXPECT_EQ(oval.At(34, 50), kRed);

  // As wide where an oval is flatter: from y 31 to 39 above the fill, and below it from 61.
  const PixelGrid flat = Plot(Bordered(NewBoxShape("OvalShape", 50, 50, 80, 30), 8));
  EXPECT_EQ(flat.Part({50, 0, 1, 120}).BoxOf(kRed), (PixelBox{0, 39, 1, 22}));
  EXPECT_EQ(flat.At(50, 31), kBlue);
  EXPECT_EQ(flat.At(50, 68), kBlue);
}

TEST(Plotting, TurnsAndScalesAboutTheCentreAndBlendsByFill) {
  // Doubled and turned by a quarter, 40 x 10 becomes 20 wide and 80 high around (60, 60).
  // Half-opaque black on white gives the middle grey.
  const Object rect = NewBoxShape("RectShape", 60, 60, 40, 10);
  Object2DRotationSetter(rect, pi / 2);
  Object2DScaleSetter(rect, 2);
  Object2DFillSetter(rect, 50);
  const PixelGrid pixels = Plot(rect);
  EXPECT_EQ(pixels.InkBox(), (PixelBox{50, 20, 20, 80}));
  EXPECT_TRUE(SameColor(pixels.At(60, 60), 0x808080));
}

TEST(Plotting, FillsWhatTheHitTestCallsInside) {
  const Object round = NewBoxShape("RoundRectShape", 60, 60, 90, 60);
  // Wider than the shape itself, so drawing and hit test have to limit the corner in the same way.
  RoundRectShapeCornerWidthSetter(round, 200);
  RoundRectShapeCornerHeightSetter(round, 30);
  const Object arc = NewBoxShape("ArcShape", 60, 60, 100, 60);
  ArcStartAngleSetter(arc, 1);
  // A negative angle sweeps backwards from the start angle.
  ArcShapeArcAngleSetter(arc, -4);
  for (const Object& shape : {round, arc, NewBoxShape("OvalShape", 60, 60, 100, 50)}) {
    Object2DRotationSetter(shape, 0.5);
    const PixelGrid pixels = Plot(shape);
    int disagreements = 0;
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) {
        const bool isInside = RectShapeContains(shape, x + 0.5, y + 0.5);
        // Counts a white pixel inside or a black one outside. Blended pixels on the edge equal
        // neither colour and are not counted. The hit test is asked about the pixel's centre,
        // hence the 0.5.
        disagreements += pixels.At(x, y) == (isInside ? kWhite : kBlack);
      }
    }
    EXPECT_EQ(disagreements, 0);
  }
}

TEST(Plotting, UsesAsManySegmentsAsTheShapeAsksFor) {
  // Leaving the slight turn aside, (90, 80) is 30 and 20 from the centre: 0.36 + 0.44 is below 1,
  // so it is inside the oval. In a diamond 0.6 + 0.67 is above 1, so four segments leave it out.
  const Object diamond = NewBoxShape("OvalShape", 60, 60, 100, 60);
  Object2DRotationSetter(diamond, 0.1);
  EXPECT_EQ(Plot(diamond).At(90, 80), kBlack);
  OvalShapeSegmentsSetter(diamond, 4);
  EXPECT_EQ(Plot(diamond).At(90, 80), kWhite);

  // An upright oval is left to the Graphics, and stays smooth.
  Object2DRotationSetter(diamond, 0.001);
  EXPECT_EQ(Plot(diamond).At(90, 80), kBlack);

  const Object wedge = NewShape("ArcShape", 10, 10);
  OvalShapeSegmentsSetter(wedge, 4);
  // A single chord from (60, 10) to (10, 60) passes between these two pixels. The smooth arc of
  // radius 50 takes in (37, 37) too.
  EXPECT_EQ(Plot(wedge).At(33, 33), kBlack);
  EXPECT_EQ(Plot(wedge).At(37, 37), kWhite);
  // An enormous count must neither overflow nor keep the drawing from ending.
  OvalShapeSegmentsSetter(wedge, INT64_MAX);
  EXPECT_EQ(Plot(wedge).At(37, 37), kBlack);
  // An arc of a full turn draws nothing, not a disc.
  ArcShapeArcAngleSetter(wedge, 2 * pi);
  EXPECT_EQ(Plot(wedge).InkBox(), PixelBox{});
}

TEST(Plotting, BordersOnlyTheCurvedEdgeOfOpenShapes) {
  // The ink starts at 20, not 17, as the straight sides get no border. On the curve, the radius of
  // 50 and half the border make 53.
  const PixelGrid arc = Plot(Bordered(NewShape("ArcShape", 20, 20), 6));
  EXPECT_EQ(arc.InkBox(), (PixelBox{20, 20, 53, 53}));
  EXPECT_EQ(arc.At(55, 55), kBlue);
  EXPECT_EQ(arc.At(40, 20), kRed);

  const Object curve = Bordered(NewShape("CurveShape", 10, 20), 4);
  CurveShapeX2Setter(curve, 110);
  CurveShapeY2Setter(curve, 20);
  // The line is 4 thick around y 20 but runs exactly from x 10 to 110: the border adds nothing at
  // its ends.
  EXPECT_EQ(Plot(curve).BoxOf(kBlue), (PixelBox{10, 18, 100, 4}));

  CurveOrderSetter(curve, 1);
  // With one control point at (60, 120), the middle of the curve is at y 70, so the border covers
  // 68 to 72. The fill closes along y 20, where no border is drawn.
  CurveSetControlX(curve, 0, 60);
  CurveSetControlY(curve, 0, 120);
  Object2DFillSetter(curve, 100);
  const PixelGrid bowl = Plot(curve);
  EXPECT_EQ(bowl.At(60, 69), kBlue);
  EXPECT_EQ(bowl.At(60, 20), kRed);
  EXPECT_EQ(bowl.At(60, 19), kWhite);
}

TEST(Plotting, JoinsTheCurvesOfAFigureAndSkipsItsOtherMembers) {
  const Object figure = Bordered(New("FigureShape"), 2);
  // Neither a null member nor a rectangle adds to the outline, so the figure draws nothing yet.
  Group2DAppend(figure, nullptr);
  Group2DAppend(figure, NewShape("RectShape", 100, 100));
  EXPECT_EQ(Plot(figure).InkBox(), PixelBox{});

  FigureShapeAddLine(figure, 0, 0, 50, 0);
  // The second line runs back from right to left. Joining end to start adds the missing sides and
  // gives a 50 x 30 rectangle.
  FigureShapeAddLine(figure, 50, 30, 0, 30);
  const Sheet sheet(120, 120);
  RuntimeGraphicsDrawObjectXY(sheet.g, figure, 10, 20);
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlue), (PixelBox{9, 19, 52, 32}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{11, 21, 48, 28}));
  // The offset given to the earlier call belonged to that drawing only; the figure is at the
  // origin again.
  EXPECT_EQ(Plot(figure).BoxOf(kRed), (PixelBox{1, 1, 48, 28}));
}

TEST(Plotting, PlacesTextByItsAlignment) {
  const Sheet model(120, 120);
  graphicsTextFontSetter(model.g, 0, Str("DejaVu Sans"));
  graphicsTextSizeSetter(model.g, 0, 20);
  const double width = RuntimeGraphicsStringWidth(model.g, Str("HEH"));
  const double ascent = RuntimeGraphicsTextAscent(model.g, 0);
  const double height = RuntimeGraphicsTextHeight(model.g, 0);

  // Each value goes to both setters, so some don't fit one direction. Horizontally, top means
  // starting at x, while baseline and the unknown 77 mean centred; vertically, 77 falls back to
  // the baseline.
  const std::tuple<int64_t, double, double> cases[] = {
      {kShapeAlignTop, 0, ascent},
      {kShapeAlignCenter, -width / 2, ascent - height / 2},
      {kShapeAlignBaseline, -width / 2, 0},
      {77, -width / 2, 0},
  };
  const Object text = NewText(60, 60);
  for (const auto& [alignment, dx, dy] : cases) {
    StringShapeHorizontalAlignmentSetter(text, alignment);
    StringShapeVerticalAlignmentSetter(text, alignment);
    // Removes the text of the previous case, as the model sheet is used again.
    RuntimeGraphicsClearRect(model.g, 0, 0, 120, 120);
    RuntimeGraphicsDrawString(model.g, Str("HEH"), 60 + dx, 60 + dy, 0);
    EXPECT_TRUE(SamePixels(Plot(text), model.Pixels())) << alignment;
  }

  StringShapeHorizontalAlignmentSetter(text, kShapeAlignRight);
  StringShapeVerticalAlignmentSetter(text, kShapeAlignBottom);
  const PixelBox upright = Plot(text).InkBox();
  EXPECT_LE(upright.x + upright.width, 60);
  // Strictly less, because these letters have no descenders and the ink ends above the bottom of
  // the text.
  EXPECT_LT(upright.y + upright.height, 60);
  Object2DRotationSetter(text, pi);
  const PixelBox turned = Plot(text).InkBox();
  // A half turn about (60, 60) takes x to 120 - x, so the old right edge becomes the new left one.
  EXPECT_NEAR(turned.x, 120 - upright.x - upright.width, 1);
  EXPECT_NEAR(turned.y, 120 - upright.y - upright.height, 1);
}

TEST(Plotting, ScalesTextAndReplacesASizeOfZero) {
  const Object scaled = NewText(60, 60);
  // A size of 0 is replaced by 12, which the scale doubles to the 24 of the plain text; the unit
  // of 3 makes no difference.
  StringShapeTextSizeSetter(scaled, 0);
  StringShapeTextUnitSetter(scaled, 3);
  Object2DScaleSetter(scaled, 2);
  const Object plain = NewText(60, 60);
  StringShapeTextSizeSetter(plain, 24);
  EXPECT_TRUE(SamePixels(Plot(scaled), Plot(plain)));
  StringShapeBoldSetter(plain, true);
  EXPECT_GT(Plot(plain).InkBox().width, Plot(scaled).InkBox().width);
}

TEST(Plotting, CropsAPixmapToItsPicture) {
  const Object pixmap = NewPixmap(SolidPicture(100, 100, kGreen), 50, 50);
  // The source starts 10 left of the picture, so 10 columns stay empty and 90 remain. Starting at
  // row 30 leaves 70 rows.
  PixmapShapeSourceLeftSetter(pixmap, -10);
  PixmapShapeSourceTopSetter(pixmap, 30);
  EXPECT_EQ(Plot(pixmap).InkBox(), (PixelBox{10, 0, 90, 70}));

  // The products of these need more than 32 bits.
  PixmapShapeSourceLeftSetter(pixmap, -100'000);
  PixmapShapeSourceWidthSetter(pixmap, 200'000);
  // The source is halved: its left edge is drawn at -49,950 and the picture begins 50,000 further
  // on, at x 50, now 50 wide.
  RectShapeWidthSetter(pixmap, 100'000);
  EXPECT_EQ(Plot(pixmap).InkBox(), (PixelBox{50, 0, 50, 70}));

  PixmapShapeSourceHeightSetter(pixmap, 0);
  EXPECT_EQ(Plot(pixmap).InkBox(), PixelBox{});
}

TEST(Plotting, FramesAPixmapOnlyFromHalfOpacityEvenWithoutAPicture) {
  const Object pixmap = Bordered(NewBoxShape("PixmapShape", 50, 50, 20, 20), 2);
  // A picture without its constructor run has no image. The frame is still drawn, but the inside
  // stays white, not the fill colour red.
  PixmapShapeImageSetter(pixmap, New("Picture"));
  Object2DBorderSetter(pixmap, 49);
  EXPECT_EQ(Plot(pixmap).InkBox(), PixelBox{});
  Object2DBorderSetter(pixmap, 50);
  EXPECT_EQ(Plot(pixmap).InkBox(), (PixelBox{39, 39, 22, 22}));
  EXPECT_EQ(Plot(pixmap).At(50, 50), kWhite);
}

TEST(Plotting, LeavesTheGraphicsAsItWas) {
  const Sheet sheet(120, 120);
  graphicsForeColorSetter(sheet.g, kGreen);
  graphicsPenWidthSetter(sheet.g, 0, 7);
  const Object text = NewText(60, 60);
  Object2DRotationSetter(text, 1);
  // Includes a bare Object2D and a curve with nothing set, which must do no harm. The turned text
  // changes font, colour and transformation while it is drawn; the green box afterwards shows that
  // colour and position are back.
  RuntimeGraphicsDrawObject(sheet.g, NewGroup({New("Object2D"), New("CurveShape"), text}));
  RuntimeGraphicsDrawObject(sheet.g, nullptr);
  RuntimeGraphicsFillRect(sheet.g, 90, 5, 10, 10);
  EXPECT_EQ(sheet.Pixels().BoxOf(kGreen), (PixelBox{90, 5, 10, 10}));
  EXPECT_EQ(graphicsPenWidthGetter(sheet.g, 0), 7);
}

TEST(Plotting, FollowsGroupsOnly128LevelsDeep) {
  Object nest = NewGroup({NewShape("RectShape")});
  // The rectangle's own group is the first level and the loop adds 127, which makes 128. One more
  // group around them puts the rectangle out of reach.
  for (int level = 1; level < 128; ++level) nest = NewGroup({nest});
  EXPECT_EQ(Plot(nest).At(1, 1), kBlack);
  EXPECT_EQ(Plot(NewGroup({nest})).At(1, 1), kWhite);
}

TEST(Plotting, EndsWhenADrawingContainsItself) {
  const Object picture = NewVectorPicture(20, 20);
  const Object group = Own(pictureGroup2DGetter(picture));
  Group2DAppend(group, NewBoxShape("RectShape", 5, 5, 2, 2));
  Group2DAppend(group, group);
  // Added twice, so that a limit on depth alone would not do: the drawing would branch in two at
  // each level and practically never finish.
  Group2DAppend(group, group);
  const Sheet sheet(20, 20);
  RuntimeGraphicsDrawObjectXY(sheet.g, group, 10, 0);
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{14, 4, 2, 2}));

  Group2DRemoveByObject(group, group);
  // Now the cycle runs through the picture: its group holds a pixmap that shows the same picture.
  // Still only the rectangle appears.
  Group2DSetItem(group, 1, NewPixmap(picture, 10, 10));
  EXPECT_EQ(Rendering(picture).InkBox(kClear), (PixelBox{4, 4, 2, 2}));
  // Takes the pixmap out again, so that picture, group and pixmap no longer refer to each other in
  // a circle.
  Group2DRemoveByIndex(group, 1);
}

TEST(VectorPicture, IsMadeByADepthOfZeroAndShowsItsGroup) {
  EXPECT_EQ(PictureGetType(Own(newPicture(10, 10, -1))), kPictureTypeVector);
  const Object bitmap = New("Picture");
  // The constructor differs from newPicture here: for it, a depth of -1 gives a mutable bitmap.
  PictureConstructor(bitmap, 10, 10, -1);
  EXPECT_EQ(PictureGetType(bitmap), kPictureTypeMutableBitmap);

  const Object picture = Own(newPicture(30, 20, 0));
  EXPECT_FALSE(PictureGraphics(picture));
  EXPECT_EQ(Group2DCount(Own(pictureGroup2DGetter(picture)), 0), 0);
  pictureGroup2DSetter(picture, 0, NewGroup({NewBoxShape("RectShape", 10, 10, 4, 4)}));
  // The background of an exported drawing is transparent, so ink is whatever differs from clear,
  // not from white.
  EXPECT_EQ(ExportedPixels(picture).InkBox(kClear), (PixelBox{8, 8, 4, 4}));
}

TEST(VectorPicture, GivesAHandleOfTheSizeAskedForWithTheDrawingEnlargedToFit) {
  const Object picture = Own(newPicture(30, 20, 0));
  pictureGroup2DSetter(picture, 0, NewGroup({NewBoxShape("RectShape", 15, 5, 30, 10)}));
  // 60 x 80 allows factors of 2 and 4, and the smaller one keeps the proportions, giving 60 x 40.
  // 30 x 20 at scale 2 comes to the same.
  for (const auto& [width, height, scale] : {std::tuple(60, 80, 1.0), std::tuple(30, 20, 2.0)}) {
    void* handle = PictureCopyOSHandle2(picture, width, height, kPixbufHandle, scale);
    const PixelGrid pixels = PixelsOf(static_cast<GdkPixbuf*>(handle));
    // The caller owns the handle and releases it, but only after its pixels have been read.
    g_object_unref(handle);
    EXPECT_EQ(std::pair(pixels.width, pixels.height), std::pair(60, 40));
    EXPECT_EQ(pixels.InkBox(kClear), (PixelBox{0, 0, 60, 20})) << scale;
  }
}

TEST(VectorPicture, KeepsFillAndBorderTogetherUnderASourceOffset) {
  const Object picture = NewVectorPicture(100, 100);
  pictureGroup2DSetter(picture, 0,
                       NewGroup({Bordered(NewBoxShape("RectShape", 50, 50, 20, 60), 1)}));
  const Sheet sheet(100, 100);
  // The source begins at (30, 10) and lands on (5, 5), so the shape moves by (-25, -5), from (40,
  // 20) to (15, 15). The area ends at y 45, which cuts off the lower border: 30 rows of ink, 29 of
  // them with red.
  RuntimeGraphicsDrawPicture(sheet.g, picture, 5, 5, 40, 40, 30, 10, 40, 40);
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{15, 15, 21, 30}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{16, 16, 19, 29}));
}

}  // namespace
}  // namespace test
