#include "ui/controls/embedded_window_pane.h"

#include "base/check.h"
#include "core/exception/raise.h"
#include "graphics/drawing/graphics.h"
#include "ui/controls/canvas_gtk.h"
#include "ui/pane/event_scope.h"
#include "values/color/color_object.h"

namespace vell {
namespace {

class EmbeddedWindowPane final : public CanvasGTK {
 public:
  using CanvasGTK::CanvasGTK;

  void SetBounds(const Rect& bounds, BoundsOptions options = {}) override {
    const EventScope scope(*this);
    const bool hasMoved = bounds.left != mBounds.left || bounds.top != mBounds.top;
    CanvasGTK::SetBounds(bounds, options);
    RuntimeView* container = scope.Closed() ? nullptr : Container();
    if (!container) return;
    Rect& view = container->mBounds;
    view = Rect::FromSize(view.left, view.top, Width(), Height());
    if (!hasMoved) return;
    // The container hears of it with nothing pending from the panes that moved with it.
    HandOverPendingException();
    if (CanvasDelegate* router = Router()) router->Moved(*this);
  }

  void SetBoundsAndLayout(const Rect& bounds, bool resizing) override {
    if (resizing && bounds.Width() == Width() && bounds.Height() == Height()) {
      return SetBounds(bounds);
    }
    const EventScope scope(*this);
    SubPane::SetBoundsAndLayout(bounds, resizing);
    if (scope.Closed()) return;
    // The container hears of it with nothing pending from the panes that its layout moved.
    HandOverPendingException();
    if (CanvasDelegate* router = Router()) router->Resized(*this, resizing);
  }

  // A transparent event box gets a new input window, in front of those made while it was away.
  void SetShown(bool shown) override {
    const EventScope scope(*this);
    if (shown && !GetShown() && IsTransparent()) {
      SetTransparent(false);
      SetTransparent(true);
    }
    CanvasGTK::SetShown(shown);
  }

 private:
  // Null once the control is closed.
  RuntimeView* Container() const {
    if (!Canvas()) return nullptr;
    RuntimeView* tw = TemplateWindowOf(Canvas());
    VELL_CHECK(tw);
    return tw;
  }

  void PaintBackground(Graphics& graphics, const Rect& area) override {
    CanvasGTK::PaintBackground(graphics, area);
    // Held, since the conversion is the application's code.
    const ViewHandle container(Container());
    if (!container || !container->mHasBackColor) return;
    // Without a colour when the container's colour object raised as it converted itself, or put
    // another in its place, which draws the container anew.
    const std::optional<Color> color =
        ColorInSlotWhilePainting(container->mBackgroundColor, container->mBackColor);
    if (!color) return;
    const GraphicsStateSaver saver(graphics);
    graphics.SetForeColor(RGBAColor(*color));
    graphics.FillRect(area);
  }

  bool ReportsDoubleClicks() const override { return false; }
};

}  // namespace

RuntimeCanvas* NewEmbeddedWindowPane(PanePlace place, CanvasDelegate* delegate,
                                     const RuntimeView& container) {
  place.bounds = Rect::FromSize(place.bounds.left, place.bounds.top,
                                container.mInitialWidth.value_or(container.mBounds.Width()),
                                container.mInitialHeight.value_or(container.mBounds.Height()));
  return new EmbeddedWindowPane(place, delegate);
}

}  // namespace vell
