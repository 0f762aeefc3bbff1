// "Picture": a bitmap, a set of bitmaps of one image, or a vector drawing.
//
// Sizes are in pixels. Until a constructor has finished, getters give 0 or Nil and setters raise
// UnsupportedOperationException.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// A white bitmap without an alpha channel. For a side below 0 or above 32767, or without the
// memory, the function gives Nil and the constructors raise OutOfMemoryException. A depth of 0,
// and for the function any below, gives a vector picture with an empty Group2D instead.
VELL_API RuntimeObject* newPicture(int64_t width, int64_t height, int64_t depth);
VELL_API void PictureConstructor(RuntimeObject* self, int64_t width, int64_t height, int64_t depth);
// A fully transparent bitmap with an alpha channel.
VELL_API void PictureCreateWithAlpha(RuntimeObject* self, int64_t width, int64_t height);
// An image set of that nominal size, from copies of bitmap Pictures of the same aspect ratio.
VELL_API void PictureCreateWithBitmaps(RuntimeObject* self, int64_t width, int64_t height,
                                       RuntimeArray* bitmaps);
VELL_API void RuntimePictureDestructor(RuntimeObject* self);

enum {
  kPictureTypeImage = 0,  // an image set, or no image yet
  kPictureTypeVector = 1,
  kPictureTypeMutableBitmap = 2,
  kPictureTypeImmutableBitmap = 3
};
VELL_API int64_t PictureGetType(RuntimeObject* self);

VELL_API int64_t pictureWidthGetter(RuntimeObject* self);
VELL_API int64_t pictureHeightGetter(RuntimeObject* self);
// 32 for every bitmap, whatever depth was asked for.
VELL_API int64_t PictureDepthGetter(RuntimeObject* self);
VELL_API bool PictureHasAlphaChannel(RuntimeObject* self);

// In dots per inch.
VELL_API int64_t PictureHResGetter(RuntimeObject* self);
VELL_API void PictureHResSetter(RuntimeObject* self, uint32_t parameter, int64_t resolution);
VELL_API int64_t PictureVResGetter(RuntimeObject* self);
VELL_API void PictureVResSetter(RuntimeObject* self, uint32_t parameter, int64_t resolution);

// 1 draws white as transparent, which a Picture with an alpha channel refuses; 0 does not.
VELL_API int32_t pictureTransparentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void pictureTransparentSetter(RuntimeObject* self, uint32_t parameter, int64_t value);

// Always the same Graphics. Nil unless the Picture is a mutable bitmap.
VELL_API RuntimeObject* pictureGraphicsGetter(RuntimeObject* self, uint32_t parameter);

// The Group2D that a vector picture shows. Any other Picture only keeps it.
VELL_API RuntimeObject* pictureGroup2DGetter(RuntimeObject* self);
VELL_API void pictureGroup2DSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* group);

// The bitmaps of an image set. An index from the count up raises OutOfBoundsException; a negative
// one gives Nil.
VELL_API int64_t pictureImageCountGetter(RuntimeObject* self);
VELL_API RuntimeObject* pictureIndexedImage(RuntimeObject* self, int64_t index);
// The bitmap of an image set that suits that many points at that scale; any other Picture gives
// itself.
VELL_API RuntimeObject* PictureGetBestRepresentation(RuntimeObject* self, int64_t width,
                                                     int64_t height, double scale);

// Always Nil: there are no resource pictures inside an executable here.
VELL_API RuntimeObject* PictureOpenFromApp(stringStorage* name);
// Files of the resources folder, given as Strings: an image set of all that can be read if the
// application supports high resolution displays, otherwise the first of them. Nil when there are
// none; RuntimeException without the folder.
VELL_API RuntimeObject* PictureOpenFilesFromApp(RuntimeArray* names);

// A mask is a Picture of the same size in which black is opaque and white transparent. With
// `create` a mutable bitmap without an alpha channel that has none gets a black one.
VELL_API RuntimeObject* pictureMaskGetter(RuntimeObject* self, bool create);
// Keeps a copy; Nil removes the mask. A Picture with an alpha channel refuses.
VELL_API void PictureMaskSetter(RuntimeObject* self, RuntimeObject* mask);
// For mutable bitmaps of equal size: goes into the alpha channel if there is one.
VELL_API void PictureApplyMask(RuntimeObject* self, RuntimeObject* mask);
// For bitmaps: the mask or alpha channel alone (Nil without either), and the colours alone.
VELL_API RuntimeObject* PictureCopyMask(RuntimeObject* self);
VELL_API RuntimeObject* PictureCopyColorChannels(RuntimeObject* self);

enum {
  kPictureFormatDefault = 0,  // this and the next are written as PNG
  kPictureFormatDefaultRaster = 4,
  kPictureFormatPNG = 150,
  kPictureFormatJPEG = 151,     // 151 to 155 are all JPEG, by default of quality 50
  kPictureFormatJPEGLow = 152,  // by default of quality 25
  kPictureFormatLastJPEG = 155,
  kPictureFormatPICT = 200,
  kPictureFormatBMP = 350,
  kPictureFormatXPM = 400,
  kPictureFormatXBM = 401,
  kPictureFormatGIF = 402,
  kPictureFormatTIFF = 403
};
// PNG, JPEG, BMP and TIFF; for import also GIF.
VELL_API bool PictureIsExportFormatSupported(int64_t format);
VELL_API bool PictureIsImportFormatSupported(int64_t format);

// A classic MemoryBlock with the bytes of a file; Nil for a vector picture. The quality, for JPEG,
// is 0 to 100 or -1 for the default.
VELL_API RuntimeObject* PictureExportToData(RuntimeObject* self, int64_t format, int32_t quality);
// Nil when the bytes are no picture, are cut short or claim more than 32767 pixels either way.
// Unlike a file, they are not turned upright, and the Picture has 72 dots per inch whatever they
// say.
VELL_API RuntimeObject* PictureFromMemoryBlock(RuntimeObject* block);
// A MemoryBlock of unknown size over a bitmap's own pixels, valid while the Picture lives: rows of
// premultiplied 0xAARRGGBB words. Nil for any other Picture.
VELL_API RuntimeObject* PictureExportToCustomFormat(RuntimeObject* self, int64_t unused1,
                                                    int64_t unused2);

// A GdkPixbuf for the caller, which is kind 3; any other raises UnsupportedFormatException. The
// second picks from an image set, or sizes a vector picture, for that many points at that scale.
VELL_API void* PictureCopyOSHandle(RuntimeObject* self, int32_t kind);
VELL_API void* PictureCopyOSHandle2(RuntimeObject* self, int64_t width, int64_t height,
                                    int32_t kind, double scale);
// The same of a bitmap, ignoring its mask.
VELL_API void* PictureToGdkPixbuf(RuntimeObject* self);

// Asks the user for a file and writes a bitmap there, as PNG whatever the name. False if nothing
// was written.
VELL_API bool exportPicture(RuntimeObject* picture);

// The methods of "FolderItem". A file that cannot be read gives Nil; one inside a virtual volume
// raises UnsupportedOperationException. In an application that supports high resolution displays a
// loaded bitmap is immutable and has an alpha channel; otherwise it is mutable and has a mask where
// it needs one. A TIFF of several pages gives an image set, and a page with a damaged strip what
// the rest of it holds. A picture that claims more than 32767 pixels either way cannot be read.
VELL_API RuntimeObject* FolderItemOpenImage(RuntimeObject* item);
// Writes nothing for a vector picture, and raises for an image set and for a format that is only
// read.
VELL_API void FolderItemSaveAsPicture(RuntimeObject* item, RuntimeObject* picture, int64_t format,
                                      int32_t quality);
// Always raises UnsupportedFormatException.
VELL_API RuntimeObject* FolderItemOpenVectorImage(RuntimeObject* item);
// These read and write nothing on this platform: they give Nil or an empty array.
VELL_API RuntimeArray* FolderItemOpenAsIcons(RuntimeObject* item);
VELL_API RuntimeObject* FolderItemOpenAsCursor(RuntimeObject* item);
VELL_API RuntimeObject* FolderItemOpenJPEG(RuntimeObject* item);
VELL_API void FolderItemSaveAsJPEG(RuntimeObject* item, RuntimeObject* picture);

VELL_END_DECLS
