#pragma once

#include "base/gobject_ref.h"
#include "graphics/picture/picture.h"
#include "graphics/surface/drawable_cairo.h"
#include "graphics/surface/pixel_import.h"

namespace vell {

// Nil for null.
Handle<PictureObject> NewPictureFromPixbuf(GdkPixbuf* pixbuf, PixbufAlpha alpha);

// Null for a Picture without an image; a failed check too for one that is no bitmap.
GObjectRef<GdkPixbuf> GetPictureAsPixbuf(RuntimeObject* picture, MaskUse maskUse);

// A floating GtkImage of the Picture's best image for that many points at the scale of `pane`,
// which may be null.
GtkWidget* CreateImageFromPicture(RuntimeObject* picture, const Pane* pane, Points width,
                                  Points height);

// The same at the Picture's own size, for an icon. A vector picture shows no image: it gives null,
// as a Picture without an image does.
GtkWidget* CreateIconFromPicture(RuntimeObject* picture, const Pane* pane);

// A pixbuf, with alpha, of the Picture's best bitmap for a square of that many pixels at scale 1;
// null when it has none, as a vector picture has none.
GObjectRef<GdkPixbuf> GetIconPixbuf(RuntimeObject* picture, Pixels side);

}  // namespace vell
