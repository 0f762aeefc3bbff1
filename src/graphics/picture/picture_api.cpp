/*
 * Builds Pictures and answers for their size, depth, resolution, transparency, Graphics, group and
 * contained images. Behind the runtime object stands a PictureObject record whose image, a shared
 * Drawable, does the real work: the constructors end by storing one, and the entry points after
 * them pass questions and changes on to it. The record can exist before it has an image. Getters
 * of numbers then give 0, while the resolution and transparency setters raise. Objects handed back
 * to the runtime go out through Release or Retain, so the caller owns a reference.
 */
#include <string>
#include <vector>

#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "graphics/picture/picture.h"
#include "graphics/picture/picture_errors.h"
#include "graphics/shapes/shape_plotter.h"
#include "graphics/surface/drawable_group2d.h"
#include "graphics/surface/drawable_image.h"
#include "values/array/array.h"
#include "vell/picture.h"

using namespace vell;

namespace {

// Ends a constructor.
void AdoptImage(RuntimeObject* self, DrawableRef image) {
  // A drawable that came out invalid is reported as lack of memory, before the record is touched,
  // so a failed constructor leaves the Picture without this image. The pointer itself must not be
  // null.
  if (!image->IsValid()) return RaiseFrameworkException(OutOfMemoryExceptionClass);
  if (PictureObject* picture = PictureClass.GetData(self)) picture->image = std::move(image);
}

void MakeVectorPicture(RuntimeObject* self, int64_t width, int64_t height) {
  PictureObject* picture = PictureClass.GetData(self);
  if (!picture) return;
  // The record and the drawable share one group, so the group that pictureGroup2DGetter hands out
  // is the one that the image plots.
  picture->group = Group2DClass.NewInstance();
  picture->image = std::make_shared<DrawableGroup2D>(picture->group, width, height, PlotGroup);
}

// The image of an element of an image set, or null with an exception.
DrawableRef BitmapForSet(RuntimeObject* element, size_t index, double width, double height) {
  // Gives null after raising, so that a refusal and its return fit in one statement. For the
  // second element the text reads "image at index 1 is Nil".
  const auto raise = [&](const ClassDeclBase& exception, const char* fault) {
    const std::string message = "image at index " + std::to_string(index) + fault;
    RaiseExceptionWithMessage(exception, message.c_str());
    return nullptr;
  };
  DrawableRef image = ImageOf(element);
  if (!image) return raise(NilObjectExceptionClass, " is Nil");
  if (!image->IsBitmap()) return raise(InvalidArgumentExceptionClass, " is not a bitmap");
  // Both quotients are the factor by which the bitmap exceeds the set's size. For a set of 100 by
  // 50, a bitmap of 200 by 100 gives 2 and 2 and is taken, while one of 200 by 120 gives 2 and 2.4
  // and is refused. The comparison is exact, with no tolerance for a size that was rounded by a
  // pixel.
  if (image->Width() / width == image->Height() / height) return image;
  RaiseInvalidArgument("bitmaps must have the same aspect ratio");
  return nullptr;
}

// What is wrong with a request for a representation, or null.
const char* RepresentationFault(int64_t width, int64_t height, double scale) {
  if (width <= 0) return "width must be >= 0";
  if (height <= 0) return "height must be >= 0";
  return ScaleFault(scale);
}

}  // namespace

// The depth just chooses between the two kinds: 24 and 32 make the same bitmap, and 0 or less
// makes a vector picture. A bitmap that cannot be created gives Nil without an exception raised
// here, unlike PictureConstructor, which raises through AdoptImage.
RuntimeObject* newPicture(int64_t width, int64_t height, int64_t depth) {
  if (depth <= 0) {
    ObjectHandle picture = PictureClass.NewInstance();
    if (picture) MakeVectorPicture(picture.Get(), width, height);
    return picture.Release();
  }
  DrawableRef bitmap = Drawable::Create(width, height);
  return bitmap->IsValid() ? NewPictureFromDrawable(std::move(bitmap)).Release() : nullptr;
}

void PictureConstructor(RuntimeObject* self, int64_t width, int64_t height, int64_t depth) {
  if (depth == 0) return MakeVectorPicture(self, width, height);
  AdoptImage(self, Drawable::Create(width, height));
}

void PictureCreateWithAlpha(RuntimeObject* self, int64_t width, int64_t height) {
  AdoptImage(self, Drawable::CreateTransparent(width, height));
}

// Builds an image set from bitmaps of one aspect ratio. The size is checked first because
// BitmapForSet divides by it. The record is not changed until the whole array has passed.
void PictureCreateWithBitmaps(RuntimeObject* self, int64_t width, int64_t height,
                              RuntimeArray* bitmaps) {
  if (width <= 0) return RaiseInvalidArgument("width must be greater than 0");
  if (height <= 0) return RaiseInvalidArgument("height must be greater than 0");
  if (!bitmaps) return RaiseExceptionWithMessage(NilObjectExceptionClass, "bitmaps array is Nil");
  const std::vector<ObjectHandle> elements = ArrayToVector<ObjectHandle>(bitmaps);
  if (elements.empty()) return RaiseInvalidArgument("bitmaps array must have at least one item");

  std::vector<DrawableRef> images;
  for (const ObjectHandle& element : elements) {
    // The size of the vector is read before the new entry goes in, so it equals the index of the
    // element at hand, starting from 0.
    images.push_back(BitmapForSet(element.Get(), images.size(), static_cast<double>(width),
                                  static_cast<double>(height)));
    // BitmapForSet has already raised, so the null it gave ends the constructor and the picture
    // gets no image.
    if (!images.back()) return;
  }
  AdoptImage(self, std::make_shared<DrawableImage>(images, width, height));
}

// Drops the handles that the record holds to other runtime objects. The Graphics has to be
// detached while the record can still reach it, hence before its handle is cleared.
void RuntimePictureDestructor(RuntimeObject* self) {
  PictureObject* picture = PictureClass.GetData(self);
  if (!picture) return;
  picture->mask = nullptr;
  // The application may still hold the Graphics.
  if (picture->graphics && picture->graphics->Context()) picture->graphics->Context()->Detach();
  picture->graphics = nullptr;
  picture->group = nullptr;
}

int64_t PictureGetType(RuntimeObject* self) {
  const DrawableRef image = GetField<&PictureObject::image>(self);
  // A Picture without an image is treated as an image set, so it reports kPictureTypeImage through
  // the default case instead of raising.
  switch (image ? image->Kind() : DrawableKind::kImageSet) {
    case DrawableKind::kBitmap: return kPictureTypeMutableBitmap;
    case DrawableKind::kImmutableBitmap: return kPictureTypeImmutableBitmap;
    case DrawableKind::kVector: return kPictureTypeVector;
    default: return kPictureTypeImage;
  }
}

int64_t pictureWidthGetter(RuntimeObject* self) {
  const DrawableRef image = GetField<&PictureObject::image>(self);
  return image ? Saturate<int64_t>(image->Width().value) : 0;
}

int64_t pictureHeightGetter(RuntimeObject* self) {
  const DrawableRef image = GetField<&PictureObject::image>(self);
  return image ? Saturate<int64_t>(image->Height().value) : 0;
}

int64_t PictureDepthGetter(RuntimeObject* self) {
  const DrawableRef image = GetField<&PictureObject::image>(self);
  return image ? image->Depth() : 0;
}

bool PictureHasAlphaChannel(RuntimeObject* self) {
  VELL_CHECK_AS(self, "pic");
  const DrawableRef image = ImageOf(self);
  return image && image->HasAlphaChannel();
}

int64_t PictureHResGetter(RuntimeObject* self) {
  const DrawableRef image = GetField<&PictureObject::image>(self);
  return image ? image->HorizontalResolution() : 0;
}

// Unlike the getter, which answers 0, this raises when there is no image to take the value.
void PictureHResSetter(RuntimeObject* self, uint32_t, int64_t resolution) {
  if (const DrawableRef image = ImageOrRaise(self)) image->SetHorizontalResolution(resolution);
}

int64_t PictureVResGetter(RuntimeObject* self) {
  const DrawableRef image = GetField<&PictureObject::image>(self);
  return image ? image->VerticalResolution() : 0;
}

void PictureVResSetter(RuntimeObject* self, uint32_t, int64_t resolution) {
  if (const DrawableRef image = ImageOrRaise(self)) image->SetVerticalResolution(resolution);
}

// Reads the copy kept in the record, which pictureTransparentSetter writes together with the
// image's own flag.
int32_t pictureTransparentGetter(RuntimeObject* self, uint32_t) {
  const PictureObject* picture = PictureClass.GetData(self);
  return picture ? picture->transparent : 0;
}

// The checks come before both writes, so a refused value leaves the record and the image in
// agreement. Setting 0 is allowed on a picture with an alpha channel, as this asks for nothing
// that conflicts with it.
void pictureTransparentSetter(RuntimeObject* self, uint32_t, int64_t value) {
  const DrawableRef image = ImageOrRaise(self);
  if (!image) return;
  if (value != 0 && value != 1) return RaiseUnsupported("Only 0 or 1 are acceptabled values");
  if (value != 0 && image->HasAlphaChannel()) {
    return RaiseUnsupported(
        "The Transparent property cannot be used with Pictures with alpha channels");
  }
  // The record needs no null test here, since ImageOrRaise has already found an image in it.
  PictureClass.GetData(self)->transparent = static_cast<int32_t>(value);
  image->SetTransparent(value != 0);
}

RuntimeObject* pictureGraphicsGetter(RuntimeObject* self, uint32_t) {
  PictureObject* picture = PictureClass.GetData(self);
  // PictureGraphics has to run before the field is read. Its null means that the picture has no
  // Graphics to offer, and the answer is then Nil.
  return picture && PictureGraphics(*picture) ? picture->graphics.Retain() : nullptr;
}

RuntimeObject* pictureGroup2DGetter(RuntimeObject* self) {
  const PictureObject* picture = PictureClass.GetData(self);
  return picture ? picture->group.Retain() : nullptr;
}

// Stores the group for every kind of picture, but changes the image of a vector picture alone.
// That image is not altered in place: WithGroup gives a successor that takes over its role, so
// whoever holds the old drawable keeps the old group.
void pictureGroup2DSetter(RuntimeObject* self, uint32_t, RuntimeObject* group) {
  PictureObject* picture = PictureClass.GetData(self);
  if (!picture) return;
  picture->group = ObjectHandle(group);
  if (picture->image && picture->image->Kind() == DrawableKind::kVector) {
    // The cast relies on the test of Kind just above.
    DrawableRef successor =
        static_cast<DrawableGroup2D&>(*picture->image).WithGroup(picture->group);
    // A plug-in that locked the picture unlocks it after the change.
    picture->image->PassLocksTo(*successor);
    // The locks must have been passed on by now, because this assignment may release the last
    // reference to the old image.
    picture->image = std::move(successor);
  }
}

int64_t pictureImageCountGetter(RuntimeObject* self) {
  const DrawableRef image = GetField<&PictureObject::image>(self);
  return image ? image->ImageCount() : 0;
}

// Wraps the image at a zero-based index in a new Picture. With an ImageCount of 3 the last index
// is 2, and 3 raises. A picture without an image raises the same out-of-bounds exception.
RuntimeObject* pictureIndexedImage(RuntimeObject* self, int64_t index) {
  const PictureObject* picture = RecordOrRaise<PictureObject>(self);
  if (!picture) return nullptr;
  if (picture->image && index < picture->image->ImageCount()) {
    return NewPictureFromDrawable(picture->image->ImageAt(index)).Release();
  }
  RaiseFrameworkException(OutOfBoundsExceptionClass);
  return nullptr;
}

// Finds the image best suited to a size and scale. The arguments are checked before the picture,
// so a bad size is reported even when there is no image.
RuntimeObject* PictureGetBestRepresentation(RuntimeObject* self, int64_t width, int64_t height,
                                            double scale) {
  if (const char* fault = RepresentationFault(width, height, scale)) {
    RaiseInvalidArgument(fault);
    return nullptr;
  }
  const DrawableRef image = ImageOf(self);
  if (!VELL_CHECK_AS(image, "pic->image")) return nullptr;
  DrawableRef best = image->BestImage(ToPixels(width), ToPixels(height), scale);
  // When the image has nothing better to offer, the answer is the Picture itself with a further
  // reference. The caller therefore releases the result in both cases.
  return best ? NewPictureFromDrawable(std::move(best)).Release() : ObjectHandle(self).Release();
}
