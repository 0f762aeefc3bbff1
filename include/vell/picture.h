// "Picture": a bitmap, a set of bitmaps of one image, or a vector drawing.
//
// Sizes are in pixels. Until a constructor has finished, getters give 0 or Nil and setters raise
// UnsupportedOperationException.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// A white bitmap without an alpha channel. For a side below 0 or above 32767, or without the
// memory, the function gives Nil and the constructors raise OutOfMemoryException.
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

VELL_END_DECLS
