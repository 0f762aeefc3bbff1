// The entry points of Picture for bytes, raw pixels and native handles.

#include "base/check.h"
#include "graphics/picture/media_io.h"
#include "graphics/picture/picture_encoder.h"
#include "graphics/picture/picture_errors.h"
#include "graphics/surface/drawable_cairo.h"
#include "values/memory/classic_memory_block.h"
#include "vell/picture.h"

using namespace vell;

namespace {

// The exception is already raised when this gives false, so callers just return.
bool IsPixbufKindOrRaise(int32_t kind) {
  if (kind != kPixbufHandle) RaiseUnsupportedFormat("Only LinuxGdkPixbuf is supported");
  return kind == kPixbufHandle;
}

// What is wrong with the size at which a handle is asked for, or null.
const char* HandleSizeFault(int64_t width, int64_t height, double scale) {
  if (width <= 0) return "width must be greater than 0";
  if (height <= 0) return "height must be greater than 0";
  return ScaleFault(scale);
}

}  // namespace

// Of the codes that the encoder writes as JPEG, just kPictureFormatJPEG itself passes.
// PictureExportToData applies this list too, through the import test, so it is narrower than what
// EncodePicture accepts.
bool PictureIsExportFormatSupported(int64_t format) {
  return format == kPictureFormatPNG || format == kPictureFormatJPEG ||
         format == kPictureFormatBMP || format == kPictureFormatTIFF;
}

bool PictureIsImportFormatSupported(int64_t format) {
  return PictureIsExportFormatSupported(format) || format == kPictureFormatGIF;
}

RuntimeObject* PictureExportToData(RuntimeObject* self, int64_t format, int32_t quality) {
  const DrawableRef image = ImageOrRaise(self);
  if (!image) return nullptr;
  // Image sets are refused before the format is looked at. A vector picture passes this test and
  // ends as Nil without an exception, because the encoder gives nothing for it.
  if (image->Kind() == DrawableKind::kImageSet) {
    RaiseUnsupported("Exporting an image set as raw data is not supported");
    return nullptr;
  }
  // GIF gets past this, to be refused with the encoder's own message.
  if (!PictureIsImportFormatSupported(format)) {
    RaiseUnsupportedFormat("This format is not supported");
    return nullptr;
  }
  const EncodedPicture encoded = EncodePicture(self, format, quality);
  return encoded ? CreateMemoryBlock(encoded.Bytes()).Release() : nullptr;
}

// An object that is no usable block is dealt with by RecordOrRaise, and a block whose size is not
// above 0 is refused before any decoding.
RuntimeObject* PictureFromMemoryBlock(RuntimeObject* block) {
  const MemoryBlockObject* data = MemoryBlockClass.RecordOrRaise(block);
  if (!data) return nullptr;
  if (data->mSize > 0) return MediaIO::PictureFromData(data->Bytes()).Release();
  RaiseUnsupported("MemoryBlock size must be > 0");
  return nullptr;
}

// Gives access to the pixels themselves, not to an encoded file; the two numbers are ignored. The
// block is made from the address alone, so it carries no size from here.
RuntimeObject* PictureExportToCustomFormat(RuntimeObject* self, int64_t, int64_t) {
  const DrawableRef image = ImageOrRaise(self);
  // Testing IsBitmap first lets other kinds give Nil quietly, without reaching the checked cast.
  if (!image || !image->IsBitmap()) return nullptr;
  // Never unlocked: the application may write through the block for as long as the Picture lives.
  const std::shared_ptr<DrawableCairo> bitmap = CheckedBitmapCast(image);
  return bitmap->LockPixels() ? PtrToMemoryBlock(bitmap->PixelData().pixels) : nullptr;
}

void* PictureCopyOSHandle(RuntimeObject* self, int32_t kind) {
  // The kind is tested first, and a wrong one skips ImageOrRaise, so one call does not raise two
  // exceptions.
  const DrawableRef image = IsPixbufKindOrRaise(kind) ? ImageOrRaise(self) : nullptr;
  return image ? image->NativeHandle(kind) : nullptr;
}

// Like PictureCopyOSHandle, but for a chosen size and scale. The order of refusals differs: the
// image comes first, then the size, then the kind. A missing image fails a check here instead of
// going through ImageOrRaise.
void* PictureCopyOSHandle2(RuntimeObject* self, int64_t width, int64_t height, int32_t kind,
                           double scale) {
  const DrawableRef image = ImageOf(self);
  if (!VELL_CHECK_AS(image, "pic->image")) return nullptr;
  if (const char* fault = HandleSizeFault(width, height, scale)) {
    RaiseInvalidArgument(fault);
    return nullptr;
  }
  if (!IsPixbufKindOrRaise(kind)) return nullptr;
  // The size has passed its test by now, so both numbers turned into pixels are above 0.
  return image->NativeHandleAtSize(kind, ToPixels(width), ToPixels(height), scale);
}

void* PictureToGdkPixbuf(RuntimeObject* self) {
  const std::shared_ptr<DrawableCairo> bitmap = CheckedBitmapCast(ImageOf(self));
  // Leaves the mask out, where EncodePicture applies it. Release passes the reference to the
  // pixbuf on to the caller, who must drop it.
  return bitmap ? bitmap->ToPixbuf(MaskUse::kIgnore).Release() : nullptr;
}
