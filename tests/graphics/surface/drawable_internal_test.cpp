/*
 * Exercises drawables beneath the public picture functions: masks, conversion to and from pixbufs
 * and BMP data, copying, locking, and drawings that have no pixels of their own. The tests paint
 * rows one pixel high, change or convert them, and compare the rendering with a list of colours.
 * Locks are counted in a table shared by the process, so a surplus unlock shows up as a failed
 * check, which the test must take. Several tests write through raw pixels or a cairo context, to
 * prove that changes made behind a drawable's back still show.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "graphics/drawing/brush.h"
#include "graphics/drawing/clipped_graphics.h"
#include "graphics/picture/picture_encoder.h"
#include "graphics/picture/picture_pixbuf.h"
#include "graphics/surface/drawable_group2d.h"
#include "tests/support/pixels.h"

namespace test {
namespace {

using vell::Drawable;
using vell::DrawableRef;
using vell::MakeRect;
using vell::MaskUse;
using vell::PixbufAlpha;
using vell::RGBAColor;
using Pixbuf = vell::GObjectRef<GdkPixbuf>;

// The top byte of a colour counts transparency: 0 is opaque and 0xFF clear. The words of a bitmap
// hold opacity there instead.
constexpr uint32_t kHalfClear = 0x80000000;

// Paints one pixel for each colour, from the left.
DrawableRef Row(DrawableRef drawable, std::initializer_list<uint32_t> colors) {
  const vell::GraphicsRef graphics = drawable->NewGraphics();
  int x = 0;
  for (const uint32_t color : colors) graphics->SetPixel(RGBAColor(color), x++, 0);
  return drawable;
}

DrawableRef Row(std::initializer_list<uint32_t> colors) {
  return Row(Drawable::Create(colors.size(), 1), colors);
}

DrawableRef AlphaRow(std::initializer_list<uint32_t> colors) {
  return Row(Drawable::CreateTransparent(colors.size(), 1), colors);
}

PixelGrid Shown(DrawableRef drawable) {
  return Rendering(vell::NewPictureFromDrawable(std::move(drawable)).Get());
}

testing::AssertionResult Shows(DrawableRef drawable, const std::vector<uint32_t>& row) {
  return SamePixels(Shown(std::move(drawable)), {static_cast<int>(row.size()), 1, row}, 1);
}

// The mask use decides whether the mask is folded into the exported alpha or left out.
std::vector<uint32_t> Exported(const DrawableRef& drawable, MaskUse maskUse) {
  return PixelsOf(vell::CheckedBitmapCast(drawable)->ToPixbuf(maskUse).Get()).colors;
}

TEST(Masks, BlackIsOpaqueAndEveryChangeShows) {
  const DrawableRef picture = Row({kBlue, kBlue, kBlue, kBlue});
  // Black shows the picture and white hides it. The third value gives half only if red alone is
  // read, since an average of its channels would be about 0x2B. The fourth pixel lies beyond the
  // mask and stays opaque.
  picture->SetMask(Row({kBlack, kWhite, 0x800000}));
  EXPECT_TRUE(Shows(picture, {kBlue, kClear, kHalfClear | kBlue, kBlue}));
  // Painting on the attached mask must be enough, with no second SetMask.
  Row(picture->Mask(), {kWhite, kBlack});
  EXPECT_TRUE(Shows(picture, {kClear, kBlue, kHalfClear | kBlue, kBlue}));
  // Setting a mask to itself must not lose it. The copy is as wide as the picture, with black in
  // the pixel that the mask lacked.
  picture->SetMask(picture->Mask());
  EXPECT_TRUE(Shows(picture->MaskCopy(), {kWhite, kBlack, 0x800000, kBlack}));
  EXPECT_TRUE(Shows(picture->CopyWithoutMask(), {kBlue, kBlue, kBlue, kBlue}));

  const auto mask = vell::CheckedBitmapCast(picture->Mask());
  ASSERT_TRUE(mask->LockPixels());
  // Rendering first gives any masked result a chance to be kept. The write below goes straight to
  // memory, with no call to announce it, and the next rendering must still follow it.
  Shown(picture);
  mask->PixelData().Row(0)[3] = 0xFFFFFFFF;
  EXPECT_EQ(Shown(picture).At(3, 0), kClear);
  mask->UnlockPixels();

  const Sheet sheet(SolidPicture(4, 1, kRed));
  DrawPicture(sheet.g, vell::NewPictureFromDrawable(picture).Get(), 0, 0);
  // Over red, the clear first and last pixels leave R, the opaque second gives B and the
  // half-clear third a mixture. The last one shows that the raw write outlives its lock.
  EXPECT_THAT(sheet.Pixels().Sketch(), ElementsAre("RB+R"));
  picture->SetMask(nullptr);
  EXPECT_EQ(picture->MaskCopy(), nullptr);
  EXPECT_TRUE(Shows(picture, {kBlue, kBlue, kBlue, kBlue}));
}

TEST(Masks, ABrushKeepsTheMaskedPixelsThatItWasMadeFrom) {
  DrawableRef picture = Row({kBlue, kBlue});
  picture->SetMask(Row({kWhite, kBlack}));
  const DrawableRef target = Row({kRed, kRed});
  const vell::GraphicsRef graphics = target->NewGraphics();
  graphics->SetBrush(vell::Brush::Picture(*picture, vell::BrushExtend::kNone, 1));
  // Drops the picture before the brush is used, so the brush must hold the masked pixels itself:
  // the hidden one leaves the target red.
  picture = nullptr;
  graphics->FillRect(target->GetBounds());
  EXPECT_TRUE(Shows(target, {kRed, kBlue}));
}

TEST(Masks, TurnIntoAlphaAndBack) {
  const DrawableRef picture = AlphaRow({kRed, kRed, kHalfClear | kGreen, 0xBF0000FF});
  // The mask replaces the alpha that it covers and does not multiply it: the half-clear green
  // becomes opaque under black. The fourth pixel has no mask above it and keeps 0xBF.
  picture->SetMaskFromDrawable(*Row({kWhite, 0x800000, kBlack}));
  EXPECT_TRUE(Shows(picture, {kClear, kHalfClear | kRed, kGreen, 0xBF0000FF}));
  EXPECT_TRUE(Shows(picture->MaskCopy(), {kWhite, 0x808080, kBlack, 0xBFBFBF}));
  // The first pixel comes back black, not red: at opacity 0 a premultiplied value is 0 and its
  // colour is gone.
  EXPECT_TRUE(Shows(picture->CopyWithoutMask(), {kBlack, kRed, kGreen, kBlue}));
}

TEST(Pixbufs, ExportsAreNotPremultiplied) {
  EXPECT_THAT(Exported(AlphaRow({kHalfClear | kRed}), MaskUse::kApply),
              ElementsAre(kHalfClear | kRed));

  const DrawableRef picture = Row({kWhite, kGreen});
  // Transparent makes white clear, but only where no mask decides. With the mask applied, black
  // keeps the white pixel opaque; with the mask ignored, the same pixel turns clear.
  picture->SetTransparent(true);
  picture->SetMask(Row({kBlack, 0x404040}));
  EXPECT_THAT(Exported(picture, MaskUse::kApply), ElementsAre(kWhite, 0x4000FF00));
  EXPECT_THAT(Exported(picture, MaskUse::kIgnore), ElementsAre(kClear | kWhite, kGreen));
}

TEST(Pixbufs, GiveEveryTranslucentPixelBackAsGdkConvertsIt) {
  // A row for each opacity, with every premultiplied value that it allows.
  const auto bitmap = vell::CheckedBitmapCast(Drawable::CreateTransparent(256, 256));
  bitmap->MarkModified();
  const vell::PixelBuffer& pixels = bitmap->PixelData();
  for (uint32_t opacity = 0; opacity < 256; ++opacity) {
    for (uint32_t x = 0; x < 256; ++x) {
      // A premultiplied channel may not exceed its opacity, hence the minimum. At opacity 128 and
      // x 200 the value is 128, and the word is 0x80800040.
      const uint32_t value = std::min(x, opacity);
      pixels.Row(opacity)[x] = opacity << 24 | value << 16 | (opacity - value) << 8 | value / 2;
    }
  }
  const Pixbuf exported = bitmap->ToPixbuf(MaskUse::kIgnore);
  const Pixbuf byGdk =
      Pixbuf::Adopt(gdk_pixbuf_get_from_surface(bitmap->SurfaceForDrawing(false), 0, 0, 256, 256));
  const PixelGrid expected = PixelsOf(byGdk.Get());
  const PixelGrid colors = PixelsOf(exported.Get());
  // Without a difference the position is the end, 65536. Otherwise it gives the row and column:
  // 33000 would be opacity 128 at x 232.
  const auto differs = std::ranges::mismatch(colors.colors, expected.colors).in1;
  EXPECT_EQ(differs - colors.colors.begin(), 256 * 256) << std::hex << *differs;

  // A pixbuf made from a picture gives the same picture again.
  const DrawableRef imported = vell::MakeDrawableFromPixbuf(exported.Get(), PixbufAlpha::kKeep);
  const vell::PixelBuffer& back = vell::CheckedBitmapCast(imported)->PixelData();
  // Compares the stored words themselves, so the division by the opacity on export and the
  // multiplication on import must cancel out exactly.
  int changedRows = 0;
  for (int32_t y = 0; y < 256; ++y) changedRows += !std::ranges::equal(back.Row(y), pixels.Row(y));
  EXPECT_EQ(changedRows, 0);
}

TEST(Pixbufs, ImportsKeepFlattenOrSplitTheAlpha) {
  // The rows are further apart than they are long.
  guchar bytes[] = {255, 0, 0, 255, 0, 0, 255, 127, 9, 9, 9, 9, 0, 255, 0, 255, 1, 2, 3, 0};
  const Pixbuf pixbuf = Pixbuf::Adopt(
      gdk_pixbuf_new_from_data(bytes, GDK_COLORSPACE_RGB, true, 8, 2, 2, 12, nullptr, nullptr));
  // An alpha of 127 is a transparency of 128, hence half clear. The last pixel's 1, 2, 3 vanish
  // with its alpha of 0.
  const PixelGrid translucent{2, 2, {kRed, kHalfClear | kBlue, kGreen, kClear}};
  gdk_pixbuf_set_option(pixbuf.Get(), "x-dpi", "300");

  const auto kept = vell::NewPictureFromPixbuf(pixbuf.Get(), PixbufAlpha::kKeep);
  EXPECT_TRUE(SamePixels(Rendering(kept.Get()), translucent));
  EXPECT_EQ(PictureGetType(kept.Get()), kPictureTypeImmutableBitmap);
  // The horizontal value alone does not count: until the pixbuf has both, the resolution stays at
  // 72.
  EXPECT_EQ(PictureHResGetter(kept.Get()), 72);

  gdk_pixbuf_set_option(pixbuf.Get(), "y-dpi", "150");
  const auto split = vell::NewPictureFromPixbuf(pixbuf.Get(), PixbufAlpha::kSplitToMask);
  EXPECT_TRUE(SamePixels(Rendering(split.Get()), translucent));
  EXPECT_THAT(PixelsOf(split->mask.Get()).colors, ElementsAre(kBlack, 0x808080, kBlack, kWhite));
  EXPECT_EQ(PictureVResGetter(split.Get()), 150);

  const auto flat = vell::NewPictureFromPixbuf(pixbuf.Get(), PixbufAlpha::kFlatten);
  // Flattening is done over white: the blue pixel gets 128 of red and green, and the clear one
  // becomes white.
  EXPECT_THAT(PixelsOf(flat.Get()).colors, ElementsAre(kRed, 0x8080FF, kGreen, kWhite));
  const Pixbuf opaque = vell::GetPictureAsPixbuf(flat.Get(), MaskUse::kApply);
  // Without translucent pixels there is nothing to split off, so no mask is made.
  EXPECT_FALSE(vell::NewPictureFromPixbuf(opaque.Get(), PixbufAlpha::kSplitToMask)->mask);

  EXPECT_THAT(
      Shown(vell::MakeDrawableFromPixelBuffer(bytes, 12, 1, 2, vell::Mutability::kMutable)).colors,
      ElementsAre(kRed, kGreen));
  // Two pixels of 4 bytes need 8 bytes a row, so a distance of 5 is refused.
  EXPECT_EQ(vell::MakeDrawableFromPixelBuffer(bytes, 5, 2, 2, vell::Mutability::kMutable), nullptr);
}

TEST(BmpData, WithoutAFileHeaderHasItsRowsAfterAFullPalette) {
  std::vector<uint8_t> data = {40, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0};
  // The zeros leave the count of colours at 0, which means the full palette for one bit: two
  // entries of 4 bytes, red and blue. The pixels therefore start at 48, and the bits 0, 1, 0 give
  // RBR. The missing file header fails a check but does not stop the decoding.
  data.resize(40);
  data.insert(data.end(), {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0b0100'0000, 0, 0, 0});
  const auto picture = vell::NewPictureFromDrawable(
      vell::DrawableFromBMPData(data, vell::BmpFileHeader::kAbsent, vell::Mutability::kMutable));
  EXPECT_THAT(Rendering(picture.Get()).Sketch(), ElementsAre("RBR"));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("hasFileHeaderInfo"));
}

TEST(BmpData, WithoutAFileHeaderHasItsRowsAfterTheMasksOfBitFields) {
  std::vector<uint8_t> data = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 32, 0, 3};
  data.resize(40);
  // These three masks put red in the lowest byte, the reverse of the usual order, so ignoring them
  // would give BR. They take 12 bytes, and the pixels start at 52.
  data.insert(data.end(), {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0});
  data.insert(data.end(), {0xFF, 0, 0, 0, 0, 0, 0xFF, 0});
  const auto picture = vell::NewPictureFromDrawable(
      vell::DrawableFromBMPData(data, vell::BmpFileHeader::kAbsent, vell::Mutability::kMutable));
  EXPECT_THAT(Rendering(picture.Get()).Sketch(), ElementsAre("RB"));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("hasFileHeaderInfo"));
}

TEST(Drawables, CopyTheirMaskResolutionAndTransparencyAndMayBeMadeImmutable) {
  const DrawableRef picture = Row({kBlue, kWhite, kBlue});
  picture->SetMask(Row({kWhite, kBlack, kBlack}));
  picture->SetTransparent(true);
  picture->SetHorizontalResolution(144);
  const auto copy = vell::CheckedBitmapCast(picture)->Copy(vell::Mutability::kImmutable);
  // Painting over both originals after the copy shows that it shares neither its pixels nor its
  // mask with them.
  Row(picture, {kRed, kRed, kRed});
  Row(picture->Mask(), {kBlack, kBlack, kBlack});

  EXPECT_EQ(copy->Kind(), vell::DrawableKind::kImmutableBitmap);
  EXPECT_EQ(copy->NewGraphics(), nullptr);
  EXPECT_EQ(copy->Mask()->Kind(), vell::DrawableKind::kImmutableBitmap);
  EXPECT_EQ(copy->Mask()->NewGraphics(), nullptr);
  EXPECT_TRUE(copy->Transparent());
  EXPECT_EQ(std::pair(copy->HorizontalResolution(), copy->VerticalResolution()),
            std::pair(int64_t{144}, int64_t{72}));
  // The white pixel stays although the copy is transparent, because its black mask takes
  // precedence.
  EXPECT_TRUE(Shows(copy, {kClear, kWhite, kBlue}));
}

TEST(Drawables, LiveForAsLongAsTheyAreLocked) {
  DrawableRef drawable = Drawable::Create(3, 2);
  vell::DrawableLockRecord record;
  EXPECT_FALSE(drawable->LockBitsInFormat(record, 3));
  ASSERT_TRUE(drawable->LockBitsInFormat(record, vell::kCairoLockFormat));
  EXPECT_EQ(record.width, 3);
  // A new cairo context paints opaque black unless told otherwise, which is what the rendering
  // finds below.
  cairo_paint(static_cast<cairo_t*>(record.handle));
  drawable->UnlockBits();
  EXPECT_EQ(Shown(drawable).At(1, 1), kBlack);
  drawable->UnlockBits();
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("it != sLockedObjects.end()"));

  drawable->LockBits();
  drawable->LockBits();
  const std::weak_ptr<Drawable> watcher = drawable;
  // From here only the two locks keep the drawable alive. The plain pointer is good until the
  // second unlock, which destroys it.
  Drawable* locked = std::exchange(drawable, nullptr).get();
  locked->UnlockBits();
  EXPECT_FALSE(watcher.expired());
  locked->UnlockBits();
  EXPECT_TRUE(watcher.expired());
}

TEST(Drawables, KeepTheLocksOfOthersWhenUnlockedOnceTooOften) {
  const DrawableRef picture = Row({kBlue, kBlue});
  picture->SetMask(Row({kBlack, kBlack}));
  const vell::GraphicsRef graphics = picture->NewGraphics();
  auto* cr = static_cast<cairo_t*>(graphics->Handle(vell::kCairoContextHandle));
  picture->LockBits();
  picture->UnlockBits();
  // One unlock too many must fail its check without taking away the hold that the Graphics has on
  // the pixels.
  picture->UnlockBits();
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("it != sLockedObjects.end()"));
  EXPECT_TRUE(Shows(picture, {kBlue, kBlue}));

  // The Graphics still holds its pixels, so what it draws through its context shows.
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  EXPECT_TRUE(Shows(picture, {kRed, kRed}));
}

TEST(Drawables, AreLockedAndUnlockedFromAnyThread) {
  const DrawableRef shared = Drawable::Create(4, 4);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&shared] {
      // Each thread's own drawable adds and removes its entry in the table while the shared one's
      // count goes up and down.
      const DrawableRef own = Drawable::CreateTransparent(2, 2);
      for (int j = 0; j < 1000; ++j) {
        shared->LockBits();
        own->LockBits();
        shared->UnlockBits();
        own->UnlockBits();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // With the threads joined, the locks must have balanced, so one more unlock has to find nothing.
  shared->UnlockBits();
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("it != sLockedObjects.end()"));
}

TEST(Drawables, AreLockedFromAnotherThreadWhileTheMainThreadDrawsThemAndTakesTheirContext) {
  const DrawableRef picture = Row({kBlue, kBlue});
  picture->SetMask(Row({kBlack, kBlack}));
  std::atomic<bool> done = false;
  std::thread locker([&] {
    while (!done) {
      picture->LockBits();
      picture->UnlockBits();
    }
  });
  for (int i = 0; i < 200; ++i) {
    picture->NewGraphics()->Handle(vell::kCairoContextHandle);
    Shown(picture);
  }
  // Must come before the join, since the thread runs until it sees this.
  done = true;
  locker.join();

  // A Graphics that has handed out its context still holds the pixels.
  const vell::GraphicsRef graphics = picture->NewGraphics();
  auto* cr = static_cast<cairo_t*>(graphics->Handle(vell::kCairoContextHandle));
  EXPECT_TRUE(Shows(picture, {kBlue, kBlue}));
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  EXPECT_TRUE(Shows(picture, {kRed, kRed}));
}

TEST(Drawables, WithoutPixelsDoNothing) {
  // Cairo's image surfaces end at 32767 pixels, so this one gets none. The object exists all the
  // same, and its calls must fail or do nothing.
  const auto invalid = vell::CheckedBitmapCast(Drawable::CreateTransparent(40000, 1));
  EXPECT_FALSE(invalid->IsValid());
  EXPECT_FALSE(invalid->LockPixels());
  EXPECT_EQ(invalid->NativeHandle(vell::kPixbufHandle), nullptr);
  invalid->NewGraphics()->FillRect(MakeRect(0, 0, 5, 5));
  invalid->SetMaskFromDrawable(*Row({kWhite}));
  EXPECT_FALSE(invalid->MaskCopy()->IsValid());

  vell::DrawableLockRecord record;
  EXPECT_FALSE(invalid->LockBitsInFormat(record, vell::kCairoLockFormat));
  EXPECT_EQ(record.handle, nullptr);
  // The failed lock left nothing to undo, so the unlock fails its check.
  invalid->UnlockBits();
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("it != sLockedObjects.end()"));
}

// Its group, whatever it is, shows a red bar from (2, 1) to (12, 3).
DrawableRef VectorBar(int64_t width, int64_t height) {
  const auto plot = [](vell::Graphics& graphics, RuntimeObject*, vell::Point origin) {
    graphics.SetForeColor(RGBAColor(kRed));
    graphics.FillRect(vell::Rect::FromSize(origin.x + 2, origin.y + 1, 10, 2));
  };
  return std::make_shared<vell::DrawableGroup2D>(vell::ObjectHandle(New("GraphicsPath")), width,
                                                 height, plot);
}

TEST(VectorDrawables, AreMovedAndCroppedButNeverScaled) {
  const auto picture = vell::NewPictureFromDrawable(VectorBar(8, 4));
  const Sheet sheet(30, 30);
  // The bar lands at 1 + 2 and keeps its 10 by 2 pixels; stretched to twice the size, it would
  // start at x 5 and be 4 high.
  RuntimeGraphicsDrawPicture(sheet.g, picture.Get(), 1, 0, 16, 8, 0, 0, 8, 4);
  // The source starts at x 1, so the bar starts at 11, and the target's right edge at 15 leaves 4
  // pixels. The clip in the next call ends at 13 and leaves 2.
  RuntimeGraphicsDrawPicture(sheet.g, picture.Get(), 10, 10, 5, 4, 1, 0, 5, 4);
  RuntimeGraphicsDrawPicture(Own(RuntimeGraphicsClip(sheet.g, 10, 20, 3, 9)), picture.Get(), 0, 0,
                             5, 4, 1, 0, 5, 4);
  EXPECT_EQ(sheet.Pixels().Part({0, 0, 30, 10}).InkBox(), (PixelBox{3, 1, 10, 2}));
  EXPECT_EQ(sheet.Pixels().Part({0, 10, 30, 10}).InkBox(), (PixelBox{11, 1, 4, 2}));
  EXPECT_EQ(sheet.Pixels().Part({0, 20, 30, 10}).InkBox(), (PixelBox{11, 1, 2, 2}));

  GraphicsPictureBrushSetter(sheet.g, picture.Get(), 2);
  RuntimeGraphicsFillRect(sheet.g, 0, 0, 30, 30);
  // InkBox takes the colour that counts as background, so an empty box means that the fill is
  // plain black, with no trace of the bar.
  EXPECT_EQ(sheet.Pixels().InkBox(kBlack), PixelBox{});
  pictureGroup2DSetter(picture.Get(), 0, nullptr);
  EXPECT_EQ(Rendering(picture.Get()).InkBox(kClear), PixelBox{});
}

TEST(VectorDrawables, GiveALargerHandleWithTheDrawingEnlarged) {
  const Pixbuf pixbuf = Pixbuf::Adopt(static_cast<GdkPixbuf*>(
      VectorBar(12, 4)->NativeHandleAtSize(vell::kPixbufHandle, 24, 99, 1.5)));
  const PixelGrid pixels = PixelsOf(pixbuf.Get());
  EXPECT_EQ(std::pair(pixels.width, pixels.height), std::pair(36, 12));
  EXPECT_EQ(pixels.InkBox(kClear), (PixelBox{6, 3, 30, 6}));
  EXPECT_EQ(VectorBar(0, 4)->NativeHandle(vell::kPixbufHandle), nullptr);
}

TEST(PicturePacker, GivesPngBytesWithoutAnEncoding) {
  const vell::string packed = vell::PicturePacker(NewPicture(2, 2));
  EXPECT_TRUE(packed.View().starts_with("\x89PNG"));
  EXPECT_EQ(packed.Encoding(), kNoEncoding);
  EXPECT_TRUE(vell::PicturePacker(nullptr).IsEmpty());
}

}  // namespace
}  // namespace test
