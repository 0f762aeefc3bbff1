/*
 * Tests the native Graphics classes beneath the runtime's functions: origin, rotation, clips,
 * pens, text, and what becomes of a Graphics whose paint event, pane or print job is over.
 * NativeGraphics gives each test one sheet that can be reached in two ways, through the runtime
 * object sheet.g and through the native reference taken from it, so state set on one shows in
 * drawing through the other. MakeRect takes the four edges, while PixelBox holds a corner and a
 * size.
 */
#include "graphics/drawing/clipped_graphics.h"
#include "graphics/drawing/graphics_cairo.h"
#include "graphics/drawing/text_fitting.h"
#include "graphics/picture/picture.h"
#include "graphics/surface/drawable_cairo.h"
#include "graphics/surface/print_pane.h"
#include "tests/support/pixels.h"

namespace test {
namespace {

using vell::GraphicsRef;
using vell::MakeRect;

vell::string Utf8(const char* text) { return {text, vell::kEncodingUTF8}; }

class NativeGraphics : public testing::Test {
 protected:
  Sheet sheet{100, 40};
  GraphicsRef graphics = vell::GraphicsOf(sheet.g);
};

TEST_F(NativeGraphics, TheOriginMovesDrawingButNotTheClip) {
  graphics->SetOrigin(-10, -5);
  // Counts from the sheet's corner despite the origin: the picture, 4 wide at 10 + 10 = 20, is cut
  // to 2 at 22. A clip moved along by the origin would end at 32.
  graphics->ClipTo(MakeRect(0, 0, 22, 40));
  graphics->FillRect(MakeRect(0, 0, 2, 2));
  DrawPicture(sheet.g, SolidPicture(4, 4, kRed), 10, 10);
  EXPECT_EQ(graphics->Pixel(0, 0), vell::GetBlackColor());
  // Reading is shifted too; the picture's own pixels are those of a Graphics without an origin.
  graphics->SetOrigin(0, 0);
  EXPECT_EQ(sheet.Pixels().BoxOf(kBlack), (PixelBox{10, 5, 2, 2}));
  EXPECT_EQ(sheet.Pixels().BoxOf(kRed), (PixelBox{20, 15, 2, 4}));
}

TEST_F(NativeGraphics, TurningAShapeLeavesTheClipInPlace) {
  graphics->ClipTo(MakeRect(0, 0, 100, 30));
  // A quarter turn makes the 40 by 4 bar run down from (20, 20), on its left side: 16 to 20 across
  // and 20 to 60 down. The clip is not turned and cuts the bar at 30.
  graphics->RotateAbout(M_PI / 2, {20, 20});
  graphics->FillRect(MakeRect(20, 20, 60, 24));
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{16, 20, 4, 10}));
}

TEST_F(NativeGraphics, AClipSaverBringsBackAPath) {
  graphics->ClipToPath({vell::RectSegment{{1, 2}, 3, 4}});
  {
    const vell::GraphicsClipSaver saver(*graphics);
    graphics->ClipTo(MakeRect(50, 0, 60, 10));
  }
  graphics->FillRect(MakeRect(0, 0, 100, 40));
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{1, 2, 3, 4}));
}

TEST_F(NativeGraphics, AClipOfAClipStaysInsideBoth) {
  const auto outer = std::make_shared<vell::ClippedGraphics>(*graphics, MakeRect(10, 0, 20, 10));
  vell::ClippedGraphics(*outer, MakeRect(15, 5, 90, 30)).FillRect(MakeRect(0, 0, 100, 40));
  EXPECT_EQ(sheet.Pixels().InkBox(), (PixelBox{15, 5, 5, 5}));
}

TEST_F(NativeGraphics, TheDottedPenOverridesTheDashes) {
  graphics->SetLineDash({5, 5});
  graphics->SetPenPattern(vell::PenPattern::kDotted);
  RuntimeGraphicsDrawLine(sheet.g, 0, 0, 7, 0);
  EXPECT_THAT(sheet.Pixels().Part({0, 0, 8, 1}).Sketch(), ElementsAre("+.+.+.+."));
}

TEST_F(NativeGraphics, EachTextHasItsOwnAlignment) {
  const std::pair<vell::TextAlignment, int> cases[] = {{vell::TextAlignment::kRight, 98},
                                                       {vell::TextAlignment::kCenter, 50},
                                                       {vell::TextAlignment::kLeft, 2}};
  // Goes from right to left, so the newest letter is the leftmost ink even if an earlier one were
  // still there.
  for (const auto& [alignment, x] : cases) {
    graphics->NextPage();
    graphics->DrawStringInRect(Utf8("l"), MakeRect(0, 0, 100, 40), alignment);
    EXPECT_NEAR(sheet.Pixels().InkBox().x, x, 2);
  }
}

TEST_F(NativeGraphics, FittingWordsEndsAfterTheirBlanks) {
  const auto fit = [&](const char* text, const char* room) {
    return FitStringLength(*graphics, Utf8(text), vell::TextBreak::kWord,
                           graphics->StringWidth(Utf8(room)) + 1);
  };
  // The two blanks after the first word count as fitting, 3 + 2 = 5, and so does the blank after
  // the second, 8 + 1 = 9, though the room ends before it. A first word that is too long is broken
  // between letters.
  EXPECT_EQ(fit("one  two three", "one  tw"), 5u);
  EXPECT_EQ(fit("one  two three", "one  two"), 9u);
  EXPECT_EQ(fit("unbroken", "unb"), 3u);
  EXPECT_EQ(fit("all fits", "all fits"), 8u);
}

TEST(PaintGraphics, AKeptClipRaisesAfterTheEvent) {
  Object clip;
  {
    // Ends with this block, while the clip of a clip lives on, so the end of the event has to
    // reach it through both levels.
    const vell::PaintGraphics paint(vell::Drawable::Create(9, 9)->NewGraphics());
    clip =
        Own(RuntimeGraphicsClip(Own(RuntimeGraphicsClip(paint.Object(), 0, 0, 5, 5)), 0, 0, 2, 2));
  }
  RuntimeGraphicsFillRect(clip, 0, 0, 1, 1);
  EXPECT_RAISED("UnsupportedOperationException",
                "Graphics object cannot be used outside its Paint event");
  EXPECT_EQ(graphicsHeightGetter(clip, 0), 0);
}

TEST(PlainPanes, HandTheirTextSettingsToAGraphicsThatMayOutliveThem) {
  auto pane = std::make_unique<vell::Pane>(MakeRect(20, 10, 220, 110));
  pane->SetTextSize(30);
  const GraphicsRef graphics = pane->NewGraphics();
  EXPECT_EQ(graphics->TextSize(), 30);
  EXPECT_TRUE(graphics->TextFont().IsEmpty());
  EXPECT_EQ(graphics->Width(), 200);

  // The Graphics has no drawable from here on, so filling must cope without one, and the width is
  // 0 instead of the former 200.
  pane.reset();
  graphics->FillRect(MakeRect(0, 0, 5, 5));
  EXPECT_EQ(graphics->GetDrawable(), nullptr);
  EXPECT_EQ(graphics->Width(), 0);
}

// Prints each page into a bitmap.
class BitmapPrinter : public vell::PrintPane {
 public:
  explicit BitmapPrinter(std::vector<Object>& pages)
      : PrintPane(MakeRect(0, 0, 40, 80)), mPages(pages) {
    // 40 by 80 dots at 144 by 288 to the inch are 20 by 20 points of 1/72 inch, the size of the
    // pictures. So 2 dots across and 4 down make one pixel: the red square from (8, 8), 8 by 8,
    // becomes (4, 2), 4 by 2.
    SetResolution(144, 288);
    mPages.push_back(NewPicture(20, 20));
  }

  cairo_surface_t* PageSurface() const override {
    return vell::CheckedBitmapCast(vell::ImageOf(mPages.back()))->SurfaceForWriting();
  }
  void EraseBounds() override { mPages.push_back(NewPicture(20, 20)); }
  bool IsPrintingCancelled() const override { return mPages.size() > 2; }

 private:
  std::vector<Object>& mPages;
};

TEST(PrintGraphics, DrawsInThePrintersDotsOnThePresentPage) {
  std::vector<Object> pages;
  const Object g =
      Own<RuntimeObject>(vell::NewGraphicsObject(std::make_shared<vell::GraphicsCairo>(
                                                     std::make_unique<BitmapPrinter>(pages)))
                             .Release());
  Fill(g, kRed, {8, 8, 8, 8});
  // Must neither wipe the page nor begin a new one, as the red and the page indexes below show.
  RuntimeGraphicsClearRect(g, 0, 0, 40, 80);
  RuntimeGraphicsNextPage(g);
  Fill(g, kBlue, {0, 0, 4, 4});
  RuntimeGraphicsNextPage(g);
  EXPECT_TRUE(RuntimeGraphicsPrintingCancelled(g));
  Fill(g, kBlue, {0, 0, 4, 4});
  EXPECT_EQ(graphicsWidthGetter(g, 0), 0);

  EXPECT_EQ(PixelsOf(pages[0]).BoxOf(kRed), (PixelBox{4, 2, 4, 2}));
  EXPECT_EQ(PixelsOf(pages[1]).InkBox(), (PixelBox{0, 0, 2, 1}));
  EXPECT_EQ(PixelsOf(pages[2]).InkBox(), PixelBox{});
}

}  // namespace
}  // namespace test
