#pragma once

#include <cstdint>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "graphics/drawing/graphics_object.h"
#include "graphics/surface/drawable.h"

namespace vell {

// The record of a language Picture.
struct PictureObject : RuntimeObject {
  int32_t transparent = 0;
  DrawableRef image;                 // null until a constructor has finished
  Handle<RuntimeGraphics> graphics;  // made on first request
  Handle<PictureObject> mask;        // shows the image's mask
  ObjectHandle group;                // the Group2D of a vector picture
};

extern ClassDecl<PictureObject> PictureClass;

// A Picture that shows `drawable`, with a mask Picture if that has a mask. Nil for null.
Handle<PictureObject> NewPictureFromDrawable(DrawableRef drawable);

// Null for Nil and for a Picture whose constructor has not finished.
DrawableRef ImageOf(RuntimeObject* picture);

// The same, raising NilObjectException for Nil and UnsupportedOperationException when there is no
// image.
DrawableRef ImageOrRaise(RuntimeObject* picture);

// The context of the Picture's one Graphics, which is made if need be. Null unless it is a
// mutable bitmap.
Graphics* PictureGraphics(PictureObject& picture);

}  // namespace vell
