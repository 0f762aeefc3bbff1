/*
 * Checks which settings of a Graphics survive a save and restore, how it takes bad line settings,
 * and what it still answers without a context or after its Picture is gone. The state test
 * compares one tuple of settings before a save, after changing them and after the restore; what
 * the tuple leaves out is read on its own or judged from the pixels of a filled square. The
 * lifetime tests pair a call with the exception it raises and look at the neutral value it
 * returns.
 */
#include <tuple>

#include "tests/support/pixels.h"

namespace test {
namespace {

constexpr const char* kOutsidePaint = "Graphics object cannot be used outside its Paint event";
constexpr const char* kNoBacking =
    "Graphics has no backing, most likely its associated Picture has been destroyed";

// Leaves out the miter limit and the antialiasing quality, which a restore keeps changed, so that
// two results can be compared whole. A null array of dashes counts as an empty list.
auto SavedSettings(RuntimeObject* g) {
  const Ref<RuntimeArray> dashes = Own(GraphicsLineDashGetter(g));
  return std::tuple(
      Take(graphicsTextFontGetter(g, 0)), graphicsTextSizeGetter(g, 0),
      GraphicsTextUnitGetter(g, 0), graphicsBoldGetter(g, 0), graphicsItalicGetter(g, 0),
      graphicsUnderlineGetter(g, 0), Graphics_OutlineGetter(g, 0), GraphicsGetCharacterSpacing(g),
      graphicsForeColorGetter(g, 0), GraphicsTransparencyGetter(g, 0),
      GraphicsAntiAliasGetter(g, 0), graphicsPenWidthGetter(g, 0), graphicsPenHeightGetter(g, 0),
      GraphicsLineCapGetter(g), GraphicsLineJoinGetter(g),
      dashes ? Elements<double>(dashes) : std::vector<double>{}, GraphicsLineDashOffsetGetter(g),
      GraphicsGetScaleX(g), GraphicsGetScaleY(g));
}

using Settings = decltype(SavedSettings(nullptr));

// Italic goes on and off again around underline, so that clearing one style is seen to leave bold
// and underline set. The translation, clip, shadow and brush have no place in SavedSettings and
// show only in what is drawn afterwards.
void ChangeEverything(RuntimeObject* g) {
  graphicsTextFontSetter(g, 0, Str("DejaVu Serif"));
  graphicsTextSizeSetter(g, 0, 20);
  GraphicsTextUnitSetter(g, 2);
  graphicsBoldSetter(g, 0, true);
  graphicsItalicSetter(g, 0, true);
  graphicsUnderlineSetter(g, 0, true);
  graphicsItalicSetter(g, 0, false);
  Graphics_OutlineSetter(g, 0, true);
  GraphicsSetCharacterSpacing(g, -30);
  graphicsForeColorSetter(g, 0x10203040);
  GraphicsTransparencySetter(g, 150);
  GraphicsAntiAliasSetter(g, false);
  graphicsPenWidthSetter(g, 0, 2);
  graphicsPenHeightSetter(g, 0, 4);
  GraphicsLineCapSetter(g, 2);
  GraphicsLineJoinSetter(g, 1);
  GraphicsLineDashSetter(g, Array<double>{0.1, 2});
  GraphicsLineDashOffsetSetter(g, 3);
  GraphicsSetScaleX(g, 2);
  GraphicsSetScaleY(g, 3);
  Graphics_MiterLimitSetter(g, 4);
  GraphicsAntiAliasModeSetter(g, 2);
  Graphics_Translate(g, 5, 5);
  Graphics_ClipToRectangle(g, 0, 0, 1, 1);
  GraphicsShadow(g, kBlue, 3, 3, 0);
  GraphicsPictureBrushSetter(g, SolidPicture(1, 1, kGreen), 2);
}

TEST(GraphicsState, RestoringBringsBackAllButMiterLimitAndQuality) {
  const Settings initial{"System", 12, 0, false, false, false, false, 0, kBlack, 0,
                         true,     1,  1, 1,     0,     {},    0,     1, 1};
  // The dash 0.1 is expected back as 0.1f, having lost its double precision on the way.
  const Settings changed{"DejaVu Serif", 20, 2, true, false, true,      true, -30, 0x10203040, 150,
                         false,          2,  4, 2,    1,     {0.1f, 2}, 3,    2,   3};
  const Sheet sheet(20, 20);
  // Nothing has been saved yet, so this restore must leave the defaults as they are.
  Graphics_RestoreState(sheet.g);
  EXPECT_EQ(SavedSettings(sheet.g), initial);
  EXPECT_EQ(Graphics_MiterLimitGetter(sheet.g), 10);
  EXPECT_EQ(GraphicsAntiAliasModeGetter(sheet.g, 0), 1);
  EXPECT_EQ(GraphicsLineDashGetter(sheet.g), nullptr);

  Graphics_SaveState(sheet.g);
  ChangeEverything(sheet.g);
  EXPECT_EQ(SavedSettings(sheet.g), changed);
  Graphics_RestoreState(sheet.g);
  EXPECT_EQ(SavedSettings(sheet.g), initial);
  EXPECT_EQ(Graphics_MiterLimitGetter(sheet.g), 4);
  EXPECT_EQ(GraphicsAntiAliasModeGetter(sheet.g, 0), 2);
  // A leftover translation or scale would move or stretch this square, a leftover clip would cut
  // it, the brush would colour it, and the shadow would add ink outside the box of black pixels.
  RuntimeGraphicsFillRect(sheet.g, 2, 2, 4, 4);
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlack), (PixelBox{2, 2, 4, 4}));
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{2, 2, 4, 4}));

  // A state that is never restored goes with its Graphics.
  ChangeEverything(sheet.g);
  Graphics_SaveState(sheet.g);
}

TEST(GraphicsState, AnUnknownCapOrJoinIsReportedAndDrawingGoesOn) {
  for (const auto setter : {GraphicsLineCapSetter, GraphicsLineJoinSetter}) {
    const Sheet sheet(10, 10);
    // 9 is no known cap or join. One failed check is expected by the time the line is drawn, and
    // the line still appears.
    setter(sheet.g, 9);
    RuntimeGraphicsDrawLine(sheet.g, 0, 5, 10, 5);
    EXPECT_THAT(TakeFailedChecks(), ElementsAre("0"));
    EXPECT_EQ(sheet.At(5, 5), kBlack);
  }
}

TEST(GraphicsLifetime, WithoutAContextAlmostEverythingRaises) {
  const Object g = New("Graphics");
  RuntimeGraphicsFillRect(g, 0, 0, 1, 1);
  EXPECT_RAISED("UnsupportedOperationException", kOutsidePaint);
  EXPECT_EQ(graphicsWidthGetter(g, 0), 0);
  EXPECT_RAISED("UnsupportedOperationException", kOutsidePaint);
  EXPECT_EQ(GraphicsAntiAliasModeGetter(g, 0), 1);
  EXPECT_RAISED("UnsupportedOperationException", kOutsidePaint);
  EXPECT_EQ(RuntimeGraphicsClip(g, 0, 0, 1, 1), nullptr);
  EXPECT_RAISED("UnsupportedOperationException", kOutsidePaint);
  LegacyGraphicsDrawPolygon(g, nullptr);
  EXPECT_RAISED("UnsupportedOperationException", kOutsidePaint);
  // 2^31 is one more than a signed 32-bit integer holds; the range is complained about here, not
  // the absent context.
  GraphicsSetCharacterSpacing(g, int64_t{1} << 31);
  EXPECT_RAISED("OutOfBoundsException");

  // No exception is expected from here on, even where the string or picture is null.
  EXPECT_EQ(graphicsHeightGetter(g, 0), 0);
  EXPECT_FALSE(RuntimeGraphicsPrintingCancelled(g));
  EXPECT_FALSE(graphicsUseOldRendererGetter(g, 0));
  RuntimeGraphicsDrawString(g, nullptr, 0, 0, 0);
  DrawPicture(g, nullptr, 0, 0);
  GraphicsPictureBrushSetter(g, nullptr, 0);
}

TEST(GraphicsLifetime, AfterItsPictureItOnlyMeasures) {
  Object picture = NewPicture(20, 20);
  const Object root = PictureGraphics(picture);
  const Object clip = Own(RuntimeGraphicsClip(root, 1, 1, 5, 5));
  const double width = RuntimeGraphicsStringWidth(root, Str("Still here"));
  // Drops the Picture while both Graphics objects are still held. The clip and the width have to
  // be taken before this: a Graphics without backing gives no clip, and the width is what later
  // measuring must still equal.
  picture = nullptr;

  for (const Object& g : {root, clip}) {
    RuntimeGraphicsFillRect(g, 0, 0, 1, 1);
    EXPECT_RAISED("NilObjectException", kNoBacking);
    // A path is the one drawing that does not raise.
    const Object path = New("GraphicsPath");
    BezierPathAddRect(path, 0, 0, 2, 2);
    GraphicsDrawBezier(g, path, true, true);
    EXPECT_EQ(graphicsWidthGetter(g, 0), 0);
    EXPECT_EQ(graphicsHeightGetter(g, 0), 0);
    EXPECT_EQ(graphicsPixelGetter(g, 1, 1), kBlack);
    EXPECT_EQ(RuntimeGraphicsHandleGetter(g, 7), 0);
    EXPECT_EQ(RuntimeGraphicsClip(g, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(RuntimeGraphicsStringWidth(g, Str("Still here")), width);
  }
}

}  // namespace
}  // namespace test
