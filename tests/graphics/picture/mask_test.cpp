/*
 * Gives pictures masks, changes, copies and removes them, and checks which pixels stay visible.
 * White in a mask hides a pixel, black shows it and grey lets half of it through, so a blue
 * picture under Ramp reads B+R on the red ground of OverRed. A plain bitmap keeps its mask as a
 * picture of its own, while one with an alpha channel takes it into that channel when it is
 * applied. Several tests therefore run the same steps on both kinds and expect the same look.
 */
#include "tests/support/pixels.h"

namespace test {
namespace {

constexpr uint32_t kGrey = 0x808080;

// Opaque, half transparent and transparent, as a mask.
Object Ramp() {
  const Sheet mask(3, 1);
  // The third pixel keeps the white that a new sheet starts with.
  Fill(mask.g, kBlack, {0, 0, 1, 1});
  Fill(mask.g, kGrey, {1, 0, 1, 1});
  return mask.picture;
}

std::vector<std::string> OverRed(RuntimeObject* picture) {
  const Sheet sheet(SolidPicture(3, 1, kRed));
  DrawPicture(sheet.g, picture, 0, 0);
  return sheet.Pixels().Sketch();
}

// The false keeps the getter from making a mask that is not there, so null means that the picture
// has none.
Object MaskOf(RuntimeObject* picture) { return Own(pictureMaskGetter(picture, false)); }

TEST(Mask, IsMadeBlackOnRequestAndThenStaysTheSamePicture) {
  const Object picture = SolidPicture(3, 1, kBlue);
  EXPECT_FALSE(MaskOf(picture));
  const Object mask = Own(pictureMaskGetter(picture, true));
  EXPECT_THAT(OverRed(picture), ElementsAre("BBB"));

  // The mask handed out is the one in use and not a copy, so painting on it changes how the
  // picture is drawn next.
  Fill(PictureGraphics(mask), kWhite, {1, 0, 1, 1});
  // Asking again must not put a new black mask in place of the one that was painted on.
  EXPECT_EQ(Own(pictureMaskGetter(picture, true)).Get(), mask.Get());
  EXPECT_THAT(OverRed(picture), ElementsAre("BRB"));

  for (const Object& other :
       {NewAlphaPicture(3, 1), NewVectorPicture(3, 1), NewImageSet(3, 1, {picture})}) {
    EXPECT_FALSE(pictureMaskGetter(other, true));
  }
}

TEST(Mask, LeavesTheTargetAsItWasUnderTheHiddenPixels) {
  const Object picture = SolidPicture(4, 3, kBlue);
  const Object mask = Own(pictureMaskGetter(picture, true));
  Fill(PictureGraphics(mask), kWhite, {0, 0, 4, 3});
  const auto drawnAt = [&](double x) {
    const Sheet sheet(SolidPicture(6, 4, kRed));
    DrawPicture(sheet.g, picture, x, 1);
    return sheet.Pixels().Sketch();
  };
  EXPECT_THAT(drawnAt(1), ElementsAre("RRRRRR", "RRRRRR", "RRRRRR", "RRRRRR"));
  // Only pixels 1 and 2 of the middle row become visible. Drawn at 1, 1 they land on columns 2 and
  // 3 of row 2; at -1 on columns 0 and 1; at 4 on columns 5 and 6, of which the sheet has only 5.
  Fill(PictureGraphics(mask), kBlack, {1, 1, 2, 1});
  EXPECT_THAT(drawnAt(1), ElementsAre("RRRRRR", "RRRRRR", "RRBBRR", "RRRRRR"));
  EXPECT_THAT(drawnAt(-1), ElementsAre("RRRRRR", "RRRRRR", "BBRRRR", "RRRRRR"));
  EXPECT_THAT(drawnAt(4), ElementsAre("RRRRRR", "RRRRRR", "RRRRRB", "RRRRRR"));
}

TEST(Mask, IsCopiedWhenSetAndRemovedByNil) {
  const Object picture = SolidPicture(3, 1, kBlue);
  const Object ramp = Ramp();
  PictureMaskSetter(picture, ramp);
  // The picture took a copy, so whitening the original afterwards hides nothing.
  Fill(PictureGraphics(ramp), kWhite, {0, 0, 3, 1});
  // Here the new mask is the very one it replaces, and its pixels have to come through that.
  PictureMaskSetter(picture, MaskOf(picture));
  EXPECT_THAT(OverRed(picture), ElementsAre("B+R"));
  EXPECT_THAT(PixelsOf(MaskOf(picture)).colors, ElementsAre(kBlack, kGrey, kWhite));

  PictureMaskSetter(picture, nullptr);
  EXPECT_FALSE(MaskOf(picture));
  EXPECT_THAT(OverRed(picture), ElementsAre("BBB"));

  PictureMaskSetter(NewAlphaPicture(3, 1), ramp);
  EXPECT_RAISED("UnsupportedOperationException",
                "Masks for Pictures with alpha channel is not supported");
}

TEST(Mask, CanBeAppliedAndTakenApartAgainWithOrWithoutAnAlphaChannel) {
  for (const Object& picture : {NewPicture(3, 1), NewAlphaPicture(3, 1)}) {
    const bool hasAlpha = PictureHasAlphaChannel(picture);
    Fill(PictureGraphics(picture), kBlue, {0, 0, 3, 1});
    // Before any mask is applied, only the alpha channel gives something to copy; a plain bitmap
    // without a mask gives null.
    EXPECT_EQ(Own(PictureCopyMask(picture)) != nullptr, hasAlpha);
    PictureApplyMask(picture, Ramp());
    EXPECT_THAT(OverRed(picture), ElementsAre("B+R"));
    // The plain bitmap now has a mask of its own, while the other holds the same values in its
    // alpha channel and still has no mask.
    EXPECT_EQ(MaskOf(picture) == nullptr, hasAlpha);
    EXPECT_THAT(PixelsOf(Own(PictureCopyMask(picture))).colors, ElementsAre(kBlack, kGrey, kWhite));

    GraphicsSetScaleX(PictureGraphics(picture), 2);
    const Object colors = Own(PictureCopyColorChannels(picture));
    // Pixel 1 is half hidden in the picture, yet its copied colour is the full blue. The copy also
    // takes over the scale of the Graphics.
    EXPECT_EQ(PixelsOf(colors).At(1, 0), kBlue);
    EXPECT_EQ(GraphicsGetScaleX(PictureGraphics(colors)), 2);
  }
}

TEST(Mask, OfColoursHidesTheSamePixelsWhenDrawnAndWhenHandedOut) {
  const Object picture = SolidPicture(2, 1, kBlue);
  const Object mask = Own(pictureMaskGetter(picture, true));
  // Red hides as fully as white would, and blue as little as black. Both have the same mean of
  // their three channels, so a mask read by that mean could not tell them apart.
  Fill(PictureGraphics(mask), kRed, {0, 0, 1, 1});
  Fill(PictureGraphics(mask), kBlue, {1, 0, 1, 1});
  EXPECT_THAT(Rendering(picture).Sketch(), ElementsAre(" B"));
  const PixelGrid exported = ExportedPixels(picture);
  // Only the transparency is compared, because the colour under a hidden pixel is left open.
  EXPECT_EQ(exported.At(0, 0) & kClear, kClear);
  EXPECT_EQ(exported.At(1, 0), kBlue);
}

TEST(Mask, ThatIsAnImageSetIsAppliedAsItsBitmapWouldBe) {
  for (const Object& picture : {SolidPicture(3, 1, kBlue), NewAlphaPicture(3, 1)}) {
    // A new picture with an alpha channel starts out clear, so both kinds are filled to leave the
    // visible pixels to the mask alone.
    Fill(PictureGraphics(picture), kBlue, {0, 0, 3, 1});
    PictureApplyMask(picture, NewImageSet(3, 1, {Ramp()}));
    EXPECT_THAT(OverRed(picture), ElementsAre("B+R"));
  }
}

TEST(ColorChannels, KeepTheWhiteOfATransparentPicture) {
  const Object picture = SolidPicture(2, 1, kWhite);
  Fill(PictureGraphics(picture), kBlue, {1, 0, 1, 1});
  pictureTransparentSetter(picture, 0, 1);
  // The white is see-through when the picture is drawn, but the copy has to hold it as opaque
  // white and not as clear pixels.
  EXPECT_THAT(PixelsOf(Own(PictureCopyColorChannels(picture))).colors, ElementsAre(kWhite, kBlue));
}

TEST(Mask, OperationsRefuseWhatTheyCannotWorkOn) {
  const Object bitmap = NewPicture(3, 1);
  const Object vector = NewVectorPicture(3, 1);
  const Object set = NewImageSet(3, 1, {bitmap});
  // An object made without running a constructor, which has no image behind it yet.
  const Object unfinished = New("Picture");
  const char* const kUnfinished =
      "Picture properties and methods cannot be used before Picture's Constructor has finished. "
      "Call Super.Constructor in your overriding constructor before doing this operation.";

  // Each operation raises the same type of exception, so the message alone tells which check
  // refused it. The vector picture, the set and the unfinished picture come both as the target
  // and, in part, as the argument.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { PictureApplyMask(vector, bitmap); }, "ApplyMask is not supported for vector images"},
      {[&] { PictureApplyMask(set, bitmap); }, "ApplyMask is not supported for images"},
      {[&] { PictureApplyMask(Own(pictureIndexedImage(set, 0)), bitmap); },
       "ApplyMask cannot be applied to ImmutableBitmaps"},
      {[&] { PictureApplyMask(bitmap, NewPicture(4, 1)); },
       "The Mask does not match the width/height of the Picture"},
      {[&] { PictureCopyMask(vector); }, "CopyMask is not supported for vector images"},
      {[&] { PictureCopyMask(set); }, "CopyMask is not supported for images"},
      {[&] { PictureCopyColorChannels(vector); },
       "CopyColorChannels is not supported for vector images"},
      {[&] { PictureCopyColorChannels(set); },
       "CopyColorChannels is not supported for multi-representation images"},
      {[&] { pictureMaskGetter(unfinished, true); }, kUnfinished},
      {[&] { PictureMaskSetter(bitmap, unfinished); }, kUnfinished},
      {[&] { PictureApplyMask(unfinished, bitmap); }, kUnfinished},
      {[&] { PictureApplyMask(bitmap, unfinished); }, kUnfinished},
      {[&] { PictureCopyMask(unfinished); }, kUnfinished},
      {[&] { PictureExportToData(unfinished, kPictureFormatPNG, -1); }, kUnfinished},
      {[&] { PictureExportToCustomFormat(unfinished, 0, 0); }, kUnfinished},
      {[&] { PictureCopyOSHandle(unfinished, 3); }, kUnfinished},
  };
  for (const auto& [operation, message] : cases) {
    operation();
    EXPECT_RAISED("UnsupportedOperationException", message);
  }
  PictureApplyMask(bitmap, nullptr);
  EXPECT_RAISED("NilObjectException");
  // None of the refused calls on this bitmap, neither the setter nor the three that apply a mask,
  // may leave a mask behind.
  EXPECT_FALSE(MaskOf(bitmap));
}

}  // namespace
}  // namespace test
