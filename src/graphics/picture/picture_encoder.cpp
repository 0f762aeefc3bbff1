/*
 * Turns a bitmap Picture into the bytes of a picture file in memory by way of GdkPixbuf.
 * EncodePicture maps the format code to the name of a writer, fetches the pixels with the mask
 * applied, and hands over the buffer that GdkPixbuf allocated. PicturePacker takes the longer way
 * through PictureExportToData and so shares its refusals.
 */
#include "graphics/picture/picture_encoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

#include "graphics/picture/picture_errors.h"
#include "graphics/picture/picture_pixbuf.h"
#include "vell/classic_memory_block.h"
#include "vell/picture.h"

namespace vell {
namespace {

// Relies on the JPEG codes lying in one unbroken range.
bool IsJPEG(int64_t format) {
  return format >= kPictureFormatJPEG && format <= kPictureFormatLastJPEG;
}

// The name of GdkPixbuf's writer, or null.
const char* WriterName(int64_t format) {
  switch (format) {
    case kPictureFormatDefault:
    case kPictureFormatDefaultRaster:
    case kPictureFormatPNG: return "png";
    case kPictureFormatBMP: return "bmp";
    case kPictureFormatTIFF: return "tiff";
    default: return IsJPEG(format) ? "jpeg" : nullptr;
  }
}

// A quality that was given passes through unchanged. With the default, kPictureFormatJPEGLow gives
// 25 and other formats give 50.
int32_t JPEGQuality(int64_t format, int32_t quality) {
  constexpr int32_t kLow = 25;
  constexpr int32_t kMedium = 50;
  if (quality != kDefaultPictureQuality) return quality;
  return format == kPictureFormatJPEGLow ? kLow : kMedium;
}

}  // namespace

EncodedPicture EncodePicture(RuntimeObject* picture, int64_t format, int32_t quality) {
  // The format is judged before the picture, so a code with no writer raises whatever the picture
  // is.
  const char* writer = WriterName(format);
  if (!writer) {
    const std::string message =
        "SaveAsPicture doesn't support format " + std::to_string(format) + " in Linux.";
    RaiseUnsupportedFormat(message.c_str());
    return {};
  }
  const DrawableRef image = ImageOrRaise(picture);
  if (!image || !image->IsBitmap()) return {};
  const GObjectRef<GdkPixbuf> pixbuf = GetPictureAsPixbuf(picture, MaskUse::kApply);
  if (!pixbuf) return {};

  // A null in place of an option's name ends the list.
  const char* option = IsJPEG(format) ? "quality" : nullptr;
  // This string must outlive the call below, which gets a pointer into it. For formats other than
  // JPEG the value is still made, but the null option ahead of it ends the list before it is read.
  const std::string value = std::to_string(JPEGQuality(format, quality));
  gchar* data = nullptr;
  gsize size = 0;
  if (!gdk_pixbuf_save_to_buffer(pixbuf.Get(), &data, &size, writer, nullptr, option, value.c_str(),
                                 nullptr)) {
    return {};
  }
  // GLib allocated the buffer, so it has to be freed with g_free, which the handle does.
  return {CHandle<gchar, g_free>(data), size};
}

string PicturePacker(RuntimeObject* picture) {
  if (!picture) return {};
  // The export returns a reference that belongs to the caller, and Adopt takes it over without
  // adding another. PNG has no use for the quality here.
  const auto block =
      ObjectHandle::Adopt(PictureExportToData(picture, kPictureFormatPNG, kDefaultPictureQuality));
  return block ? AdoptString(MemoryBlockToStringOperator(block.Get())) : string();
}

}  // namespace vell
