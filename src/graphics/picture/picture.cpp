/*
 * Wraps drawables in Picture objects and gets the image or the drawing context back out of them.
 * The image is the shared state: it is null until set, and the accessors test for that.
 */
#include "graphics/picture/picture.h"

#include "core/exception/raise.h"

namespace vell {

ClassDecl<PictureObject> PictureClass("Picture");

Handle<PictureObject> NewPictureFromDrawable(DrawableRef drawable) {
  if (!drawable) return nullptr;
  Handle<PictureObject> picture(PictureClass.GetDataIfInstance(PictureClass.NewInstance().Get()));
  if (!picture) return nullptr;
  // The mask is taken before the move below empties `drawable`. The recursion ends at a drawable
  // without a mask, for which this gives null.
  picture->mask = NewPictureFromDrawable(drawable->Mask());
  picture->image = std::move(drawable);
  return picture;
}

DrawableRef ImageOf(RuntimeObject* picture) {
  const PictureObject* record = PictureClass.GetDataIfInstance(picture);
  return record ? record->image : nullptr;
}

DrawableRef ImageOrRaise(RuntimeObject* picture) {
  if (!RecordOrRaise<PictureObject>(picture)) return nullptr;
  DrawableRef image = ImageOf(picture);
  if (!image) {
    RaiseExceptionWithMessage(
        UnsupportedOperationExceptionClass,
        "Picture properties and methods cannot be used before Picture's Constructor has finished. "
        "Call Super.Constructor in your overriding constructor before doing this operation.");
  }
  return image;
}

Graphics* PictureGraphics(PictureObject& picture) {
  // A failed NewGraphics leaves the field empty, so the next call tries again.
  if (!picture.graphics && picture.image) {
    if (GraphicsRef graphics = picture.image->NewGraphics()) {
      picture.graphics = NewGraphicsObject(std::move(graphics));
    }
  }
  return picture.graphics ? picture.graphics->Context() : nullptr;
}

}  // namespace vell
