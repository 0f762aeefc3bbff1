/*
 * Paints a scroll bar onto a Graphics piece by piece with GTK's style functions, taking limits,
 * value and state from the Scroller. DrawScrollBar converts the bounds and divides the length into
 * a button, a track and another button. It measures along and across the bar, so one calculation
 * serves both directions, and BarPainter turns the results into x and y at the last moment. The
 * clip comes first, then the trough, and the buttons and thumb go on top of it.
 */
#include "ui/controls/scroll_bar_drawing.h"

#include <algorithm>

#include "base/check.h"
#include "base/saturate.h"
#include "graphics/drawing/graphics.h"
#include "graphics/drawing/native_window.h"
#include "graphics/surface/cairo_handles.h"
#include "ui/controls/scroller.h"
#include "ui/gtk/gtk.h"

namespace vell {
namespace {

constexpr int kMaxThickness = 16;
constexpr int kMaxButtonLength = 14;
// The thumb has a fixed length, whatever the page step. It shrinks only with a track shorter than
// this.
constexpr int kThumbLength = 7;
constexpr int kBorder = 1;

// A stretch along the bar, or across it.
struct Span {
  int start;
  int length;

  int End() const { return start + length; }
  // The length may come out negative: a span of 5 inset by 4 and 6 has length -5. Whoever paints
  // the result must check for that, as Box and Button do.
  Span Inset(int before, int after) const { return {start + before, length - before - after}; }
};

// Paints the parts of one bar in the theme's style.
class BarPainter {
 public:
  BarPainter(const Scroller& bar, cairo_t* context)
      : mWidget(bar.GetWidget()),
        mContext(context),
        mIsVertical(bar.IsVertical()),
        mIsEnabled(bar.IsEnabled()) {}

  // Narrows the clip of the context itself, so it holds for all that is painted afterwards and has
  // to be called first.
  void ClipTo(Span along, Span across) const {
    const GdkRectangle area = AreaOf(along, across);
    gdk_cairo_rectangle(mContext, &area);
    cairo_clip(mContext);
  }

  void Trough(Span along, Span across) const {
    const GdkRectangle area = AreaOf(along, across);
    gtk_paint_box(Style(), mContext, StateOr(GTK_STATE_ACTIVE), GTK_SHADOW_IN, mWidget, "trough",
                  area.x, area.y, area.width, area.height);
  }

  void Box(Span along, Span across) const {
    if (along.length <= 0 || across.length <= 0) return;
    const GdkRectangle area = AreaOf(along, across);
    gtk_paint_box(Style(), mContext, StateOr(GTK_STATE_NORMAL), GTK_SHADOW_OUT, mButton.Get(),
                  Detail(), area.x, area.y, area.width, area.height);
  }

  void Button(Span along, Span across, GtkArrowType arrow) const {
    Box(along, across);
    // Keeps the arrow clear of the button's edge. A button of 14 by 14 leaves an arrow area 10
    // wide and 4 high on a vertical bar, and 14 wide and 8 high on a horizontal one.
    const GdkRectangle area = mIsVertical ? AreaOf(along.Inset(4, 6), across.Inset(2, 2))
                                          : AreaOf(along, across.Inset(3, 3));
    // A small button keeps its box but loses its arrow. On a vertical bar that happens from a
    // length of 10 down, since 4 and 6 are taken off.
    if (area.width <= 0 || area.height <= 0) return;
    gtk_paint_arrow(Style(), mContext, StateOr(GTK_STATE_NORMAL), GTK_SHADOW_OUT, mWidget, Detail(),
                    arrow, TRUE, area.x, area.y, area.width, area.height);
  }

 private:
  GtkStyle* Style() const { return gtk_widget_get_style(mWidget); }
  const char* Detail() const { return mIsVertical ? "vscrollbar" : "hscrollbar"; }

  GtkStateType StateOr(GtkStateType enabledState) const {
    return mIsEnabled ? enabledState : GTK_STATE_INSENSITIVE;
  }

  // The one place where directions become coordinates: along is y on a vertical bar and x on a
  // horizontal one.
  GdkRectangle AreaOf(Span along, Span across) const {
    if (mIsVertical) return {across.start, along.start, across.length, along.length};
    return {along.start, across.start, along.length, across.length};
  }

  GtkWidget* const mWidget;
  // Themes give a scroll bar's own boxes the colour of its trough, so they are painted as buttons.
  const GObjectRef<GtkWidget> mButton =
      GObjectRef<GtkWidget>::Adopt(g_object_ref_sink(gtk_button_new()));
  cairo_t* const mContext;
  const bool mIsVertical;
  const bool mIsEnabled;
};

// The thumb stands where the value lies between the limits, as on the screen.
Span ThumbIn(Span track, const Scroller& bar) {
  // Also keeps the upper limit of the clamp below from falling under 0, for which std::clamp is
  // undefined.
  if (track.length < kThumbLength) return track;
  // Subtracted as doubles, since the difference of two distant int64_t limits could overflow.
  const auto minimum = static_cast<double>(bar.GetMinimum());
  const double span = static_cast<double>(bar.GetMaximum()) - minimum;
  // The limits may be equal or reversed while they are being set one by one. The thumb then stands
  // at the start, and nothing is divided by zero.
  const double share = span <= 0 ? 0 : (static_cast<double>(bar.GetValue()) - minimum) / span;
  // On a track of 100 with limits 0 and 100, value 25 gives offset 25, and 50 gives 50 - 3 = 47.
  // Value 100 gives 97, which the clamp brings back to 93 so that the thumb ends with the track.
  int offset = Saturate<int>(track.length * share);
  if (share >= 0.5) offset -= kThumbLength / 2;
  return {track.start + std::clamp(offset, 0, track.length - kThumbLength), kThumbLength};
}

}  // namespace

void DrawScrollBar(const Scroller& bar, Graphics& graphics) {
  const Rect bounds = ConvertRectToNativeWindow(graphics, bar.GetBounds(), EdgeLimit::kNone);
  const Span horizontal = {Saturate<int16_t>(bounds.left.value), bar.ToWidgetSize(bounds.Width())};
  const Span vertical = {Saturate<int16_t>(bounds.top.value), bar.ToWidgetSize(bounds.Height())};
  const bool isVertical = bar.IsVertical();
  const Span along = isVertical ? vertical : horizontal;
  const Span room = isVertical ? horizontal : vertical;
  // A bar with more room than this is centred in it: room for 20 gives a thickness of 16, starting
  // 2 in.
  const int thickness = std::min(room.length, kMaxThickness);
  const Span across = {room.start + (room.length - thickness) / 2, thickness};

  // Short bars share their length between the buttons. A length of 20 gives two of 10 and a track
  // of -2, for which no thumb is painted. The second button then starts at 9 and still ends at 19,
  // one border short of the end.
  const int buttonLength = std::min(along.length / 2, kMaxButtonLength);
  const Span inside = across.Inset(kBorder, kBorder);
  const Span track = along.Inset(kBorder + buttonLength, kBorder + buttonLength);

  graphics.DrawNative([&](cairo_t* cr) {
    const BarPainter painter(bar, cr);
    painter.ClipTo(along, across);
    painter.Trough(along, across);
    painter.Button({along.start + kBorder, buttonLength}, inside,
                   isVertical ? GTK_ARROW_UP : GTK_ARROW_LEFT);
    painter.Button({track.End(), buttonLength}, inside,
                   isVertical ? GTK_ARROW_DOWN : GTK_ARROW_RIGHT);
    painter.Box(ThumbIn(track, bar), inside);
  });
}

}  // namespace vell
