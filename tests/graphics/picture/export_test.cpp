/*
 * Exports pictures as encoded bytes, as raw pixels in a memory block and as GdkPixbuf handles, and
 * reads encoded bytes back. Exported and TakePixels turn the results into strings and pixel grids
 * that can be compared, and release what they were given. Refusals show as an empty or null
 * result, in most cases together with an exception whose message is checked too.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "standin/memory_blocks.h"
#include "tests/support/pixels.h"
#include "vell/classic_memory_block.h"

namespace test {
namespace {

using testing::StartsWith;

constexpr int32_t kPixbufHandle = 3;

// A refused export comes out as an empty string, which the tests of refusals rely on. A quality of
// -1 leaves the choice to the format.
std::string Exported(RuntimeObject* picture, int64_t format, int32_t quality = -1) {
  return BlockBytes(Own(PictureExportToData(picture, format, quality)));
}

PixelGrid TakePixels(void* handle) {
  const PixelGrid pixels = PixelsOf(static_cast<GdkPixbuf*>(handle));
  // The caller owns the handle, so the reference is given up here, after the pixels have been
  // read. The handle must not be used again.
  g_object_unref(handle);
  return pixels;
}

TEST(PictureData, TravelsThroughEachFormat) {
  const Object picture = SolidPicture(16, 8, 0x2060C0);
  const std::pair<int64_t, const char*> formats[] = {{kPictureFormatPNG, "\x89PNG"},
                                                     {kPictureFormatJPEG, "\xFF\xD8"},
                                                     {kPictureFormatBMP, "BM"},
                                                     {kPictureFormatTIFF, "II*"}};
  for (const auto& [format, signature] : formats) {
    EXPECT_TRUE(PictureIsExportFormatSupported(format));
    EXPECT_TRUE(PictureIsImportFormatSupported(format));
    const std::string bytes = Exported(picture, format);
    EXPECT_THAT(bytes, StartsWith(signature));
    const Object copy = Own(PictureFromMemoryBlock(NewClassicBlock(bytes)));
    // JPEG does not keep colours exactly, hence the tolerance of 3.
    EXPECT_TRUE(SamePixels(PixelsOf(copy), PixelsOf(picture), 3)) << format;
  }
  EXPECT_FALSE(PictureIsExportFormatSupported(kPictureFormatGIF));
  EXPECT_TRUE(PictureIsImportFormatSupported(kPictureFormatGIF));
}

TEST(PictureData, IsRefusedForOtherFormatsAndPictures) {
  const Object bitmap = NewPicture(2, 2);
  EXPECT_EQ(Exported(bitmap, kPictureFormatGIF), "");
  EXPECT_RAISED("UnsupportedFormatException", "SaveAsPicture doesn't support format 402 in Linux.");
  EXPECT_EQ(Exported(bitmap, kPictureFormatJPEGLow), "");
  EXPECT_RAISED("UnsupportedFormatException", "This format is not supported");
  EXPECT_EQ(Exported(NewImageSet(2, 2, {bitmap}), 0), "");
  EXPECT_RAISED("UnsupportedOperationException",
                "Exporting an image set as raw data is not supported");
  EXPECT_FALSE(PictureExportToData(NewVectorPicture(2, 2), kPictureFormatPNG, -1));
  EXPECT_FALSE(PictureExportToData(NewPicture(0, 0), kPictureFormatPNG, -1));

  EXPECT_FALSE(PictureFromMemoryBlock(NewClassicBlock("no picture")));
  EXPECT_FALSE(PictureFromMemoryBlock(nullptr));
  EXPECT_RAISED("NilObjectException");
  char foreign = 0;
  // A block around a bare pointer knows no length, so it is refused for its size and not for its
  // contents.
  EXPECT_FALSE(PictureFromMemoryBlock(Own(PtrToMemoryBlock(&foreign))));
  EXPECT_RAISED("UnsupportedOperationException", "MemoryBlock size must be > 0");
}

TEST(RawPixels, CanBeWrittenAtAnyTime) {
  const Object picture = NewPicture(2, 1);
  pictureTransparentSetter(picture, 0, 1);
  const Object block = Own(PictureExportToCustomFormat(picture, 0, 0));
  auto* pixels = static_cast<uint32_t*>(memoryBlockGetPtr(block));
  EXPECT_THAT(Rendering(picture).Sketch(), ElementsAre("  "));
  // The block holds the picture's own pixels, so a plain store shows in the next rendering. The
  // rendering before it makes sure that no earlier result is used again. The top byte is alpha:
  // 0xFF makes the blue opaque.
  pixels[1] = 0xFF0000FF;
  EXPECT_THAT(Rendering(picture).Sketch(), ElementsAre(" B"));
  EXPECT_FALSE(PictureExportToCustomFormat(NewVectorPicture(2, 1), 0, 0));
}

TEST(NativeHandle, IsAPixbufOfTheFittingImage) {
  const Object masked = SolidPicture(2, 1, kBlue);
  PictureMaskSetter(masked, NewPicture(1, 1));
  // The mask is white and covers only pixel 0, which it hides; pixel 1 lies beyond the mask and
  // stays visible. PictureToGdkPixbuf leaves the mask out, so both pixels are plain blue there.
  EXPECT_THAT(ExportedPixels(masked).colors, ElementsAre(kClear | kBlue, kBlue));
  EXPECT_THAT(TakePixels(PictureToGdkPixbuf(masked)).colors, ElementsAre(kBlue, kBlue));

  const Object set = NewImageSet(1, 1, {SolidPicture(1, 1, kRed), SolidPicture(2, 2, kGreen)});
  // A size of 1 by 1 at scale 2 asks for 2 by 2 pixels, which the green image has.
  EXPECT_THAT(TakePixels(PictureCopyOSHandle2(set, 1, 1, kPixbufHandle, 2)).Sketch(),
              ElementsAre("GG", "GG"));
  EXPECT_FALSE(PictureToGdkPixbuf(set));
  EXPECT_FALSE(PictureCopyOSHandle2(New("Picture"), 1, 1, kPixbufHandle, 1));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("down != nullptr", "pic->image"));
}

TEST(NativeHandle, ChecksTheSizeBeforeTheKind) {
  const Object picture = NewPicture(1, 1);
  // Each case passes the checks of the cases before it and fails the next one. The kind of handle
  // is 0, which is unsupported, in all of them, so a message about the size proves that the size
  // is looked at first.
  const std::tuple<int64_t, int64_t, double, const char*> cases[] = {
      {0, 0, 0, "width must be greater than 0"},
      {1, 0, 0, "height must be greater than 0"},
      {1, 1, INFINITY, "scale must be a finite value"},
      {1, 1, 0, "scale must be greater than zero"},
  };
  for (const auto& [width, height, scale, message] : cases) {
    EXPECT_FALSE(PictureCopyOSHandle2(picture, width, height, 0, scale));
    EXPECT_RAISED("InvalidArgumentException", message);
  }
  EXPECT_FALSE(PictureCopyOSHandle2(picture, 1, 1, 0, 1));
  EXPECT_RAISED("UnsupportedFormatException", "Only LinuxGdkPixbuf is supported");
  EXPECT_FALSE(PictureCopyOSHandle(picture, 0));
  EXPECT_RAISED("UnsupportedFormatException", "Only LinuxGdkPixbuf is supported");
}

}  // namespace
}  // namespace test
