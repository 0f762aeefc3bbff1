// A window's background, and the requests to draw it. A container passes them to its control.

#include <cmath>

#include "core/exception/raise.h"
#include "graphics/drawing/graphics_object.h"
#include "graphics/picture/picture.h"
#include "ui/control/coordinates.h"
#include "ui/controls/canvas_control.h"
#include "ui/pane/event_scope.h"
#include "ui/window/window.h"
#include "values/color/color_object.h"
#include "vell/window.h"

using namespace vell;

namespace {

// The window pane, if it shows a background colour of its own.
Window* ColoredPane(const RuntimeView& view) {
  return view.mHasBackColor ? view.mWindowPane : nullptr;
}

// Raises, and gives 0, for a side that no bitmap can have.
int64_t BitmapExtent(const char* side, int64_t points, double scale) {
  const double pixels = std::ceil(static_cast<double>(points) * scale);
  if (pixels >= 1 && pixels <= kMaxBitmapExtent) return Saturate<int64_t>(pixels);
  RaiseFrameworkException(InvalidArgumentExceptionClass,
                          pixels < 1 ? FormatText("%s must be > 0", side)
                                     : FormatText("%s * Self.ScaleFactor must be <= %i", side,
                                                  static_cast<int>(kMaxBitmapExtent)));
  return 0;
}

}  // namespace

uint32_t windowBackColorGetter(RuntimeObject* self) {
  return GetField<&RuntimeView::mBackColor>(self);
}

void windowBackColorSetter(RuntimeObject* self, uint32_t color) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  view->mBackColor = color;
  if (Window* window = ColoredPane(*view)) window->SetBackgroundColor(color);
}

RuntimeObject* DesktopWindow_BackgroundColorGetter(RuntimeObject* self) {
  return GetField<&RuntimeView::mBackgroundColor>(self);
}

void DesktopWindow_BackgroundColorSetter(RuntimeObject* self, RuntimeObject* color) {
  const ViewHandle view(RecordOrRaise<RuntimeView>(self));
  if (!view) return;
  view->mBackgroundColor = ObjectHandle(color);
  const std::optional<Color> converted = ColorInSlot(view->mBackgroundColor, 0);
  if (!converted) return;
  view->mBackColor = *converted;
  if (Window* window = ColoredPane(*view)) window->SetBackgroundColorObject(color, *converted);
}

bool windowHasBackColorGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mHasBackColor>(self);
}

void windowHasBackColorSetter(RuntimeObject* self, uint32_t, bool value) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  view->mHasBackColor = value;
  Window* window = view->mWindowPane;
  if (!window) return;
  if (!value) return window->ClearBackgroundColor();
  // A colour object set before goes on deciding the colour when the theme changes, as it does for
  // a window that opens with both.
  if (view->mBackgroundColor) return window->SetBackgroundColorObject(view->mBackgroundColor.Get());
  window->SetBackgroundColor(view->mBackColor);
}

void DesktopWindow_ThemeChanged(RuntimeObject* self) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  Window* window = view->mWindowPane;
  if (!window) return;
  EventScope scope(*window);
  window->ThemeChanged();
}

RuntimeObject* windowBackdropGetter(RuntimeObject* self, uint32_t) {
  return self ? RecordOrRaise<RuntimeView>(self)->mBackdrop.Retain() : nullptr;
}

void windowBackdropSetter(RuntimeObject* self, uint32_t, RuntimeObject* picture) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  view->mBackdrop = ObjectHandle(picture);
  if (view->mWindowPane) return view->mWindowPane->Invalidate(true);
  if (view->mEmbeddedControl) view->mEmbeddedControl->SetBackdrop(picture);
}

double WindowGetScaleFactor(RuntimeObject* self) {
  if (!VELL_CHECK_AS(self, "form")) return 1.0;
  RuntimeView& view = *RecordOrRaise<RuntimeView>(self);
  const Window* window = view.mWindowPane ? view.mWindowPane : view.OutermostView().mWindowPane;
  return window ? window->GetWidgetScaleFactor() : 1.0;
}

RuntimeObject* WindowBitmapForCaching(RuntimeObject* self, int64_t width, int64_t height) {
  const double scale = WindowGetScaleFactor(self);
  const int64_t pixelWidth = BitmapExtent("width", width, scale);
  const int64_t pixelHeight = pixelWidth ? BitmapExtent("height", height, scale) : 0;
  if (!pixelHeight) return nullptr;

  const DrawableRef bitmap = Drawable::CreateTransparent(pixelWidth, pixelHeight);
  if (!bitmap || !bitmap->IsValid()) {
    RaiseFrameworkException(OutOfMemoryExceptionClass, "Unable to create bitmap");
    return nullptr;
  }
  const auto resolution = Saturate<int64_t>(std::ceil(kDefaultResolution * scale));
  bitmap->SetHorizontalResolution(resolution);
  bitmap->SetVerticalResolution(resolution);

  Handle<PictureObject> picture = NewPictureFromDrawable(bitmap);
  if (Graphics* graphics = picture ? PictureGraphics(*picture) : nullptr)
    graphics->SetScale(scale, scale);
  return picture.Release();
}

void WindowInvalidate(RuntimeObject* self, bool erase) {
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (view->mWindowPane) return view->mWindowPane->Invalidate(erase);
  if (view->mEmbeddedControl) RuntimeControlInvalidate(view->mEmbeddedControl, erase);
}

void WindowInvalidateRect(RuntimeObject* self, int64_t x, int64_t y, int64_t width, int64_t height,
                          bool erase) {
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  const Rect rect = RectFromIntegers(x, y, width, height);
  if (view->mWindowPane) return view->mWindowPane->InvalidateRect(&rect, erase);
  if (view->mEmbeddedControl)
    RuntimeControlInvalidateRect(view->mEmbeddedControl, x, y, width, height, erase);
}

void formRefresh(RuntimeObject* self, bool erase) {
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (view->mWindowPane) {
    WindowInvalidate(self, erase);
    view->mWindowPane->Update();
  } else if (view->mEmbeddedControl) {
    RuntimeControlRefresh(view->mEmbeddedControl, erase);
  }
}

void formRefreshRect(RuntimeObject* self, int64_t x, int64_t y, int64_t width, int64_t height,
                     bool erase) {
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (view->mWindowPane) {
    WindowInvalidateRect(self, x, y, width, height, erase);
    view->mWindowPane->Update();
  } else if (view->mEmbeddedControl) {
    RuntimeControlRefreshRect(view->mEmbeddedControl, x, y, width, height, erase);
  }
}

void WindowForceUpdateFrontBuffer(RuntimeObject* self) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (Window* window = view->mWindowPane) window->Update();
}

void formDrawInto(RuntimeObject* self, RuntimeObject* graphics, int64_t x, int64_t y, bool) {
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (!view->mWindowPane) return RuntimeControlDrawInto(view->mEmbeddedControl, graphics, x, y);
  const GraphicsRef target = GraphicsOf(graphics);
  if (!target) return;

  Window& window = *view->mWindowPane;
  EventScope scope(window);
  // Where the application's x and y are in the Graphics, as for a control drawn into it.
  const Point placed = PlacedPoint(graphics, static_cast<double>(x), static_cast<double>(y));
  const Point origin{target->GetOriginX(), target->GetOriginY()};
  target->SetOrigin(origin.x - placed.x, origin.y - placed.y);
  window.DrawContentInto(target);
  target->SetOrigin(origin.x, origin.y);
}
