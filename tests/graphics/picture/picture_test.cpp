/*
 * Checks how pictures and image sets are created, what their properties report and which misuse
 * they refuse. The tests build objects through support helpers, call the runtime's picture
 * functions on them and compare return values, pixels or the raised exception. An expected
 * exception is checked after the call that should raise it, before the test goes on to other work.
 */
#include <cmath>

#include "tests/support/pixels.h"

namespace test {
namespace {

TEST(Picture, StartsWhiteOrTransparent) {
  // Asks for a depth of 24 on purpose: the picture reports 32 all the same, and has no alpha
  // channel.
  const Object plain = Own(newPicture(3, 2, 24));
  EXPECT_EQ(pictureWidthGetter(plain), 3);
  EXPECT_EQ(pictureHeightGetter(plain), 2);
  EXPECT_EQ(PictureDepthGetter(plain), 32);
  EXPECT_EQ(PictureGetType(plain), kPictureTypeMutableBitmap);
  EXPECT_FALSE(PictureHasAlphaChannel(plain));
  EXPECT_THAT(PixelsOf(plain).Sketch(), ElementsAre("...", "..."));
  // Two calls must give the same Graphics object, not a new one each time.
  EXPECT_EQ(PictureGraphics(plain), PictureGraphics(plain));
  // The two resolutions are separate: setting the vertical one to 144 leaves the horizontal one at
  // 72.
  PictureVResSetter(plain, 0, 144);
  EXPECT_EQ(PictureHResGetter(plain), 72);
  EXPECT_EQ(PictureVResGetter(plain), 144);

  const Object alpha = NewAlphaPicture(2, 1);
  EXPECT_TRUE(PictureHasAlphaChannel(alpha));
  EXPECT_THAT(PixelsOf(alpha).Sketch(), ElementsAre("  "));
}

TEST(Picture, RefusesImpossibleSizesButNotEmptyOnes) {
  // The last side would turn into a valid 5 if it were cut to 32 bits before the range check.
  for (const int64_t side : {int64_t{-1}, int64_t{32768}, (int64_t{1} << 32) + 5}) {
    EXPECT_EQ(newPicture(side, 1, 32), nullptr);
    EXPECT_EQ(pictureWidthGetter(NewPicture(1, side)), 0);
    EXPECT_RAISED("OutOfMemoryException");
    NewAlphaPicture(side, 1);
    EXPECT_RAISED("OutOfMemoryException");
  }
  // A width of 0 is allowed, so filling and drawing such a picture must do nothing. The read at
  // (0, 0) lies outside it and gives black, not the red of the fill.
  const Sheet empty(0, 5);
  Fill(empty.g, kRed, {0, 0, 5, 5});
  DrawPicture(Sheet(2, 2).g, empty.picture, 0, 0);
  EXPECT_EQ(empty.At(0, 0), kBlack);
}

TEST(Picture, HasNothingBeforeItsConstructor) {
  const Object picture = New("Picture");
  EXPECT_EQ(pictureWidthGetter(picture) + PictureDepthGetter(picture) + PictureHResGetter(picture),
            0);
  EXPECT_EQ(PictureGetType(picture), kPictureTypeImage);
  EXPECT_EQ(pictureGraphicsGetter(picture, 0), nullptr);
  DrawPicture(Sheet(2, 2).g, picture, 0, 0);
  for (const auto setter : {PictureHResSetter, PictureVResSetter, pictureTransparentSetter}) {
    setter(picture, 0, 1);
    EXPECT_RAISED("UnsupportedOperationException",
                  "Picture properties and methods cannot be used before Picture's Constructor has "
                  "finished. Call Super.Constructor in your overriding constructor before doing "
                  "this operation.");
  }
  EXPECT_EQ(PictureGetBestRepresentation(picture, 1, 1, 1), nullptr);
  // The list must match as a whole, so exactly one failed check is expected here.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("pic->image"));
}

TEST(Picture, TransparentIsZeroOrOneAndNotForAlpha) {
  const Object plain = NewPicture(1, 1);
  pictureTransparentSetter(plain, 0, 1);
  // The refused 2 must not replace the 1 stored before it, which the getter confirms.
  pictureTransparentSetter(plain, 0, 2);
  EXPECT_RAISED("UnsupportedOperationException", "Only 0 or 1 are acceptabled values");
  EXPECT_EQ(pictureTransparentGetter(plain, 0), 1);

  const Object alpha = NewAlphaPicture(1, 1);
  pictureTransparentSetter(alpha, 0, 0);
  pictureTransparentSetter(alpha, 0, 1);
  EXPECT_RAISED("UnsupportedOperationException",
                "The Transparent property cannot be used with Pictures with alpha channels");
}

TEST(ImageSet, ChecksWhatItIsMadeOf) {
  const Object bitmap = NewPicture(100, 50);
  NewImageSet(0, 0, {bitmap});
  EXPECT_RAISED("InvalidArgumentException", "width must be greater than 0");
  NewImageSet(1, -1, {bitmap});
  EXPECT_RAISED("InvalidArgumentException", "height must be greater than 0");
  PictureCreateWithBitmaps(New("Picture"), 1, 1, nullptr);
  EXPECT_RAISED("NilObjectException", "bitmaps array is Nil");
  NewImageSet(1, 1, {});
  EXPECT_RAISED("InvalidArgumentException", "bitmaps array must have at least one item");
  // The first bitmap is valid, so the message has to name the second one, counting from 0.
  NewImageSet(100, 50, {bitmap, nullptr});
  EXPECT_RAISED("NilObjectException", "image at index 1 is Nil");
  NewImageSet(100, 50, {NewImageSet(100, 50, {bitmap})});
  EXPECT_RAISED("InvalidArgumentException", "image at index 0 is not a bitmap");
  // 100 x 50 has a ratio of 2, but 200 / 101 is about 1.98; one row too many is enough to be
  // refused.
  NewImageSet(100, 50, {bitmap, NewPicture(200, 101)});
  EXPECT_RAISED("InvalidArgumentException", "bitmaps must have the same aspect ratio");
}

TEST(ImageSet, KeepsImmutableCopies) {
  const Sheet original(SolidPicture(4, 4, kRed));
  // The set is 2 x 2 although its bitmap is 4 x 4: the set reports its own size, while the indexed
  // image keeps all 4 x 4 pixels.
  const Object set = NewImageSet(2, 2, {original.picture});
  // Painting the original after the set was made must not reach the set, whose image is still red
  // below.
  Fill(original.g, kBlue, {0, 0, 4, 4});
  EXPECT_EQ(PictureGetType(set), kPictureTypeImage);
  EXPECT_EQ(pictureWidthGetter(set), 2);
  EXPECT_EQ(pictureImageCountGetter(set), 1);
  EXPECT_EQ(pictureGraphicsGetter(set, 0), nullptr);

  const Object image = Own(pictureIndexedImage(set, 0));
  EXPECT_EQ(PictureGetType(image), kPictureTypeImmutableBitmap);
  EXPECT_EQ(pictureGraphicsGetter(image, 0), nullptr);
  EXPECT_EQ(Rendering(image).BoxOf(kRed), (PixelBox{0, 0, 4, 4}));
  EXPECT_EQ(pictureIndexedImage(set, -1), nullptr);
  EXPECT_EQ(pictureIndexedImage(set, 1), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
}

TEST(ImageSet, PicksTheBestRepresentation) {
  struct Case {
    int64_t width;
    int64_t height;
    double scale;
    int64_t side;
  };
  // Size times scale picks the side: 10 at scale 2 takes 20, 11 takes the next larger 20, and 50
  // falls back to the largest, 30. The area of 65536 x 65536 is 2^32, which would be 0 in 32 bits.
  const Case cases[] = {
      {10, 10, 1, 10}, {10, 10, 2, 20}, {11, 11, 1, 20},       {5, 5, 1, 10},
      {50, 50, 1, 30}, {10, 80, 1, 10}, {65536, 65536, 1, 30},
  };
  // Given out of order, so the choice can't depend on the bitmaps being sorted.
  const Object set =
      NewImageSet(10, 10, {NewPicture(30, 30), NewPicture(10, 10), NewPicture(20, 20)});
  for (const Case& c : cases) {
    EXPECT_EQ(
        pictureWidthGetter(Own(PictureGetBestRepresentation(set, c.width, c.height, c.scale))),
        c.side)
        << c.width << " x " << c.height;
  }

  const Object bitmap = NewPicture(1, 1);
  // A plain bitmap is its own best representation, whatever size is asked for.
  EXPECT_EQ(Own(PictureGetBestRepresentation(bitmap, 9, 9, 2)), bitmap);
  const std::pair<Case, const char*> faults[] = {
      {{0, 0, 1}, "width must be >= 0"},
      {{1, 0, 1}, "height must be >= 0"},
      {{1, 1, NAN}, "scale must be a finite value"},
      {{1, 1, 0}, "scale must be greater than zero"},
  };
  for (const auto& [c, message] : faults) {
    EXPECT_EQ(PictureGetBestRepresentation(set, c.width, c.height, c.scale), nullptr);
    EXPECT_RAISED("InvalidArgumentException", message);
  }
}

}  // namespace
}  // namespace test
