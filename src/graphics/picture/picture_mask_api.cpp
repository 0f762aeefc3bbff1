// The entry points of Picture for masks and colour channels.

#include "graphics/picture/picture.h"
#include "graphics/picture/picture_errors.h"
#include "vell/picture.h"

using namespace vell;

namespace {

// Null, with an exception, for a Picture whose constructor has not finished.
PictureObject* ConstructedPicture(RuntimeObject* self) {
  // ImageOrRaise has found an image whenever this gives a record, so callers use picture->image
  // without testing it.
  return ImageOrRaise(self) ? PictureClass.GetData(self) : nullptr;
}

// The same, refusing all that is no bitmap with one of the two messages.
PictureObject* BitmapPicture(RuntimeObject* self, const char* vectorRefusal,
                             const char* imageSetRefusal) {
  PictureObject* picture = ConstructedPicture(self);
  // Both outcomes leave here: null when the exception is already raised, or the record when it
  // holds a bitmap, mutable or not.
  if (!picture || picture->image->IsBitmap()) return picture;
  const bool isVector = picture->image->Kind() == DrawableKind::kVector;
  RaiseUnsupported(isVector ? vectorRefusal : imageSetRefusal);
  return nullptr;
}

// The Picture in the record wraps the mask that the image itself holds, not a copy. It must be
// renewed whenever the image gets another mask drawable.
void ShowMask(PictureObject& picture) {
  picture.mask = NewPictureFromDrawable(picture.image->Mask());
}

void EnsureOpaqueMask(Drawable& image) {
  if (image.Mask()) return;
  // Mask() is null until this has run, and the next line uses it at once. The fill takes the
  // colour that a new Graphics starts with.
  image.EnsureMask();
  image.Mask()->NewGraphics()->FillRect(image.GetBounds());
}

}  // namespace

// With create false this just reports the mask in the record and does not raise for an unfinished
// Picture. With create true it makes a mask on first use, and later calls return the same object.
RuntimeObject* pictureMaskGetter(RuntimeObject* self, bool create) {
  PictureObject* picture = create ? ConstructedPicture(self) : PictureClass.GetData(self);
  if (!picture) return nullptr;
  if (picture->mask || !create) return picture->mask.Retain();
  Drawable& image = *picture->image;
  // Pictures that cannot be given a mask this way, such as vector pictures, image sets and
  // immutable bitmaps, answer Nil without an exception.
  if (image.HasAlphaChannel() || image.Kind() != DrawableKind::kBitmap) return nullptr;
  // The image needs its mask before ShowMask, which wraps whatever Mask() returns at that moment.
  EnsureOpaqueMask(image);
  ShowMask(*picture);
  return picture->mask.Retain();
}

void PictureMaskSetter(RuntimeObject* self, RuntimeObject* mask) {
  PictureObject* picture = ConstructedPicture(self);
  if (!picture) return;
  if (picture->image->HasAlphaChannel()) {
    return RaiseUnsupported("Masks for Pictures with alpha channel is not supported");
  }
  // Nil is a valid value and reaches SetMask as null. A mask Picture without an image is something
  // else: it raises, and the present mask stays.
  const DrawableRef source = mask ? ImageOrRaise(mask) : nullptr;
  if (mask && !source) return;
  picture->image->SetMask(source);
  // Replaces the mask object in the record, so one fetched earlier is no longer the one that
  // pictureMaskGetter returns.
  ShowMask(*picture);
}

// Applies a mask to a mutable bitmap. In contrast to PictureMaskSetter, Nil is refused, and the
// mask must have the same bounds in pixels: one of 100 by 100 does not fit a picture of 100 by 50.
// The refusals come before the first change.
void PictureApplyMask(RuntimeObject* self, RuntimeObject* mask) {
  if (!mask) return RaiseFrameworkException(NilObjectExceptionClass);
  PictureObject* picture = BitmapPicture(self, "ApplyMask is not supported for vector images",
                                         "ApplyMask is not supported for images");
  if (!picture) return;
  Drawable& image = *picture->image;
  if (image.Kind() == DrawableKind::kImmutableBitmap) {
    return RaiseUnsupported("ApplyMask cannot be applied to ImmutableBitmaps");
  }
  const DrawableRef source = ImageOrRaise(mask);
  if (!source) return;
  if (source->PixelBounds() != image.PixelBounds()) {
    return RaiseUnsupported("The Mask does not match the width/height of the Picture");
  }
  image.SetMaskFromDrawable(*source);
  // A mask object already handed out is kept, so references that the application holds stay
  // current. One is made just when the record has none.
  if (!picture->mask) ShowMask(*picture);
}

RuntimeObject* PictureCopyMask(RuntimeObject* self) {
  const PictureObject* picture = BitmapPicture(self, "CopyMask is not supported for vector images",
                                               "CopyMask is not supported for images");
  // Wraps what MaskCopy returns, whereas ShowMask wraps the mask in use.
  return picture ? NewPictureFromDrawable(picture->image->MaskCopy()).Release() : nullptr;
}

RuntimeObject* PictureCopyColorChannels(RuntimeObject* self) {
  PictureObject* picture =
      BitmapPicture(self, "CopyColorChannels is not supported for vector images",
                    "CopyColorChannels is not supported for multi-representation images");
  if (!picture) return nullptr;
  Handle<PictureObject> copy = NewPictureFromDrawable(picture->image->CopyWithoutMask());
  if (!copy) return nullptr;
  // The scale belongs to the Graphics and not to the drawable, so copying the image does not bring
  // it along. If either picture has no Graphics, the copy is returned without this step.
  const Graphics* original = PictureGraphics(*picture);
  if (Graphics* graphics = original ? PictureGraphics(*copy) : nullptr) {
    graphics->SetScale(original->ScaleX(), original->ScaleY());
  }
  return copy.Release();
}
