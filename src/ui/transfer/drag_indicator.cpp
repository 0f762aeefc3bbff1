/*
 * Shows what follows the pointer during a drag, as a drawing area placed in the window's GtkFixed.
 * Create picks an outline or a picture and puts it in place, Move shifts it, and GTK's draw signal
 * reaches the subclass's Draw through OnDraw.
 */
#include "ui/transfer/drag_indicator.h"

#include <algorithm>

#include "graphics/drawing/graphics.h"
#include "graphics/surface/drawable_cairo.h"
#include "ui/control/coordinates.h"
#include "ui/gtk/gtk.h"
#include "ui/window/window.h"

namespace vell {
namespace {

constexpr double kOutlineOpacity = 0.7;

// The right and bottom edges lie just outside the rectangle.
class RectIndicator final : public DragIndicator {
 public:
  RectIndicator(Window& window, const Rect& rect)
      : DragIndicator(window, rect.Width() + 1, rect.Height() + 1) {}

 private:
  void Draw(cairo_t* context, double width, double height) override {
    cairo_set_source_rgba(context, 0, 0, 0, kOutlineOpacity);
    cairo_set_line_width(context, 1);
    // A line of width 1 is centred on its path, so the half steps make it fill whole units. In a
    // widget 11 wide, for a rectangle of 10, the edges run along 0.5 and 10.5 and cover 0 to 1 and
    // 10 to 11.
    cairo_rectangle(context, 0.5, 0.5, width - 1, height - 1);
    cairo_stroke(context);
  }
};

// The best image of an image set, or a vector picture drawn at its own size.
DrawableRef BitmapFor(const DrawableRef& picture, double scale) {
  if (picture->IsBitmap()) return picture;
  const Points width = picture->Width();
  const Points height = picture->Height();
  if (DrawableRef best = picture->BestImage(width.value, height.value, scale)) return best;

  DrawableRef bitmap = Drawable::CreateTransparent(ToInteger(width), ToInteger(height));
  if (const GraphicsRef graphics = bitmap->NewGraphics()) {
    picture->DrawScaled(*graphics, picture->GetBounds());
  }
  return bitmap;
}

// A pixel of the picture takes up one point, whatever the scale of the screen.
class PictureIndicator final : public DragIndicator {
 public:
  PictureIndicator(Window& window, const DrawableRef& picture)
      : DragIndicator(window, picture->Width(), picture->Height()),
        mBitmap(CheckedBitmapCast(BitmapFor(picture, window.GetWidgetScaleFactor()))) {}

 private:
  void Draw(cairo_t* context, double width, double height) override {
    // The cast may have given no bitmap, and an empty one would make the scale below divide by
    // zero.
    if (!mBitmap || mBitmap->GetBounds().IsEmpty()) return;
    cairo_surface_t* surface = mBitmap->SurfaceForDrawing(mBitmap->Transparent());
    if (!surface) return;
    // Scaled before the source is set, since cairo fixes a source to the coordinates in force at
    // that moment. A bitmap 64 wide in a widget 32 wide is drawn at 0.5.
    cairo_scale(context, width / mBitmap->Width(), height / mBitmap->Height());
    cairo_set_source_surface(context, surface, 0, 0);
    // Keeps the edges from blending with the transparency around the bitmap when it is scaled.
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    cairo_paint(context);
  }

  const std::shared_ptr<DrawableCairo> mBitmap;
};

}  // namespace

std::unique_ptr<DragIndicator> DragIndicator::Create(Window& window, const DrawableRef& picture,
                                                     const Rect& rect) {
  std::unique_ptr<DragIndicator> indicator;
  if (picture) {
    indicator = std::make_unique<PictureIndicator>(window, picture);
  } else {
    indicator = std::make_unique<RectIndicator>(window, rect);
  }
  indicator->Move(rect);
  return indicator;
}

// GTK draws a container's children in order, so the last one needs no GdkWindow to be in front.
DragIndicator::DragIndicator(Window& window, Points width, Points height)
    : mWindow(&window), mWidget(GObjectRef<GtkWidget>::Retain(gtk_drawing_area_new())) {
  GtkWidget* widget = mWidget.Get();
  gtk_widget_set_has_window(widget, FALSE);
  gtk_widget_set_size_request(widget, window.ToWidgetSize(width), window.ToWidgetSize(height));
  // Drawing comes from a later turn of the main loop, when the subclass that provides Draw is
  // fully built.
  g_signal_connect(widget, "draw", G_CALLBACK(OnDraw), this);
  gtk_fixed_put(GTK_FIXED(window.GetWidget()), widget, 0, 0);
  gtk_widget_show(widget);
}

DragIndicator::~DragIndicator() {
  // Disconnected first, so that no draw signal can reach an object that is going away.
  g_signal_handlers_disconnect_by_data(mWidget.Get(), this);
  gtk_widget_destroy(mWidget.Get());
}

// Uses only the left and top of the rectangle; the size stays as the constructor set it. Positions
// beyond kMaxCoordinate in either direction are held at that limit.
void DragIndicator::Move(const Rect& rect) {
  if (!mWindow) return;
  const auto along = [this](Points position) {
    return mWindow->ToWidgetPosition(std::clamp(position.value, -kMaxCoordinate, kMaxCoordinate));
  };
  gtk_fixed_move(GTK_FIXED(mWindow->GetWidget()), mWidget.Get(), along(rect.left), along(rect.top));
}

gboolean DragIndicator::OnDraw(GtkWidget* widget, cairo_t* context, DragIndicator* self) {
  const CairoStateSaver saver(context);
  self->Draw(context, gtk_widget_get_allocated_width(widget),
             gtk_widget_get_allocated_height(widget));
  // Lets GTK go on with any other handlers of the signal.
  return FALSE;
}

}  // namespace vell
