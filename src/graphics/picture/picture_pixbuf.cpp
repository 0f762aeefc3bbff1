/*
 * Carries pictures between the runtime and GTK: a pixbuf becomes a Picture, and a Picture becomes
 * a pixbuf or an image widget. The functions for widgets and icons first ask the drawable for its
 * best image at the wanted size, falling back on the drawable itself, and then convert that bitmap
 * through PixbufOf.
 */
#include "graphics/picture/picture_pixbuf.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "base/saturate.h"

namespace vell {
namespace {

// A missing image gives an empty reference without reaching the checked cast.
GObjectRef<GdkPixbuf> PixbufOf(const DrawableRef& image, MaskUse maskUse) {
  const std::shared_ptr<DrawableCairo> bitmap = image ? CheckedBitmapCast(image) : nullptr;
  return bitmap ? bitmap->ToPixbuf(maskUse) : GObjectRef<GdkPixbuf>();
}

}  // namespace

Handle<PictureObject> NewPictureFromPixbuf(GdkPixbuf* pixbuf, PixbufAlpha alpha) {
  return pixbuf ? NewPictureFromDrawable(MakeDrawableFromPixbuf(pixbuf, alpha)) : nullptr;
}

GObjectRef<GdkPixbuf> GetPictureAsPixbuf(RuntimeObject* picture, MaskUse maskUse) {
  return PixbufOf(ImageOf(picture), maskUse);
}

GtkWidget* CreateImageFromPicture(RuntimeObject* picture, const Pane* pane, Points width,
                                  Points height) {
  const double scale = pane ? pane->GetWidgetScaleFactor() : 1;
  DrawableRef image = ImageOf(picture);
  if (DrawableRef best = image ? image->BestImage(width.value, height.value, scale) : nullptr) {
    image = std::move(best);
  }
  const GObjectRef<GdkPixbuf> pixbuf = PixbufOf(image, MaskUse::kApply);
  // GTK makes an empty image widget from a null pixbuf, so the caller gets a widget either way.
  // Past this line the pixbuf exists, and therefore the image does too.
  if (!pixbuf || scale <= 1) return gtk_image_new_from_pixbuf(pixbuf.Get());

  // An image at twice the default resolution gives 2, so 64 pixels cover 32 points on the widget.
  // The lower bound of 1 matters for low resolutions, since GDK reads 0 as a request for the
  // window's own scale.
  const int imageScale = Saturate<int>(image->HorizontalResolution() / kDefaultResolution);
  const CairoSurface surface(
      gdk_cairo_surface_create_from_pixbuf(pixbuf.Get(), std::max(imageScale, 1), nullptr));
  // The widget takes its own reference to the surface, so the local handle may let go.
  return gtk_image_new_from_surface(surface.get());
}

GtkWidget* CreateIconFromPicture(RuntimeObject* picture, const Pane* pane) {
  const DrawableRef image = ImageOf(picture);
  if (!image || image->Kind() == DrawableKind::kVector) return nullptr;
  return CreateImageFromPicture(picture, pane, image->Width(), image->Height());
}

GObjectRef<GdkPixbuf> GetIconPixbuf(RuntimeObject* picture, Pixels side) {
  DrawableRef image = ImageOf(picture);
  if (!image || image->Kind() == DrawableKind::kVector) return {};
  if (DrawableRef best = image->BestImage(side, side, 1.0)) image = std::move(best);
  // An image set for which BestImage found nothing is still a set here. The test turns it into
  // null before PixbufOf could fail its check.
  return image->IsBitmap() ? PixbufOf(image, MaskUse::kApply) : GObjectRef<GdkPixbuf>();
}

}  // namespace vell
