#include "ui/controls/scroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/c_handle.h"
#include "base/saturate.h"
#include "ui/control/runtime_control.h"
#include "ui/controls/scroll_bar_drawing.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/gtk/pane_widget.h"
#include "ui/gtk/style_sheet.h"
#include "ui/pane/mouse.h"

namespace vell {
namespace {

constexpr double kFirstMaximum = 100;
constexpr double kFirstLineStep = 1;
constexpr double kFirstPageStep = 20;

// More marks than this run into each other anyway, and GTK takes quadratic time over them.
constexpr double kMaxTickIntervals = 256;

// Themes pad a slider so much that a narrow one would have its knob cut off.
const StyleSheet& NarrowSliderSheet() {
  static const auto& sheet = *new StyleSheet(
      "scale.horizontal { padding-top: 0; padding-bottom: 0; }"
      "scale.vertical { padding-left: 0; padding-right: 0; }");
  return sheet;
}

// The window counts notches, and GDK sends none to a widget that asks for smooth scrolling.
void AskForWheelNotches(GtkWidget* range, gpointer) {
  const CHandle<GList, g_list_free> windows(
      gdk_window_get_children_with_user_data(gtk_widget_get_window(range), range));
  for (const GList* link = windows.get(); link; link = link->next) {
    GdkWindow* window = GDK_WINDOW(link->data);
    const int events = gdk_window_get_events(window) & ~GDK_SMOOTH_SCROLL_MASK;
    gdk_window_set_events(window, static_cast<GdkEventMask>(events));
  }
}

GtkWidget* NewRange(Scroller::Kind kind, GtkOrientation orientation) {
  if (kind == Scroller::Kind::kScrollBar) return gtk_scrollbar_new(orientation, nullptr);
  GtkWidget* scale = gtk_scale_new(orientation, nullptr);
  gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
  NarrowSliderSheet().ApplyTo(scale);
  return scale;
}

// Taking the widget off the screen and back is what ends GTK's press from outside. It waits for
// the signal under way, whose emitter goes on with the press.
void EndPressLater(GtkWidget* range) {
  const auto end = +[](gpointer widget) -> gboolean {
    if (gtk_widget_get_mapped(GTK_WIDGET(widget))) {
      gtk_widget_unmap(GTK_WIDGET(widget));
      gtk_widget_map(GTK_WIDGET(widget));
    }
    return G_SOURCE_REMOVE;
  };
  g_idle_add_full(G_PRIORITY_HIGH, end, g_object_ref(range), g_object_unref);
}

}  // namespace

Scroller::Scroller(const PanePlace& place, ScrollerDelegate* delegate, Kind kind)
    : ControlPane(place, delegate, {.reportsDrags = true}),
      mKind(kind),
      mIsVertical(Width() < Height()) {
  GtkWidget* range =
      NewRange(kind, mIsVertical ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL);
  PassWheelToWindow(range);
  g_signal_connect_after(range, "realize", G_CALLBACK(AskForWheelNotches), nullptr);
  InstallWidget(range);
  gtk_range_set_range(GTK_RANGE(range), 0, kFirstMaximum);
  gtk_range_set_increments(GTK_RANGE(range), kFirstLineStep, kFirstPageStep);

  g_signal_connect(range, "value-changed", G_CALLBACK(OnValueChanged), this);
  g_signal_connect(range, "button-press-event", G_CALLBACK(OnButtonPress), this);
  const auto onRelease = +[](GtkWidget*, GdkEventButton*, Scroller* self) -> gboolean {
    self->mGtkHoldsPress = false;
    return FALSE;
  };
  g_signal_connect(range, "button-release-event", G_CALLBACK(onRelease), this);
  g_signal_connect(range, "button-release-event", G_CALLBACK(OnPaneButtonReleaseEvent), this);
  // GTK gives a greyed widget no release.
  const auto onState = +[](GtkWidget* widget, GtkStateFlags, Scroller* self) {
    if (!gtk_widget_is_sensitive(widget)) self->EndGtkPress();
  };
  g_signal_connect(range, "state-flags-changed", G_CALLBACK(onState), this);
  ConnectFocusSignal(range, *this);
}

GtkAdjustment* Scroller::Adjustment() const {
  return gtk_range_get_adjustment(GTK_RANGE(GetWidget()));
}

int64_t Scroller::GetMinimum() const {
  return mPendingMinimum.value_or(Saturate<int64_t>(gtk_adjustment_get_lower(Adjustment())));
}

int64_t Scroller::GetMaximum() const {
  return mPendingMaximum.value_or(Saturate<int64_t>(gtk_adjustment_get_upper(Adjustment())));
}

int64_t Scroller::GetValue() const {
  return Saturate<int64_t>(gtk_adjustment_get_value(Adjustment()));
}

int64_t Scroller::GetLineStep() const {
  return Saturate<int64_t>(gtk_adjustment_get_step_increment(Adjustment()));
}

int64_t Scroller::GetPageStep() const {
  return Saturate<int64_t>(gtk_adjustment_get_page_increment(Adjustment()));
}

void Scroller::SetMinimum(int64_t minimum) {
  if (minimum < GetMaximum()) return ApplyRange(minimum, GetMaximum());
  mPendingMinimum = minimum;
  SetEnabled(false, true);
}

void Scroller::SetMaximum(int64_t maximum) {
  if (GetMinimum() < maximum) return ApplyRange(GetMinimum(), maximum);
  const EventScope scope(*this);
  mPendingMaximum = maximum;
  SetEnabled(false, true);
  if (maximum < GetValue()) SetValue(maximum);
}

// GTK moves the value into the range, and the handler of that may set yet another.
void Scroller::ApplyRange(int64_t minimum, int64_t maximum) {
  const EventScope scope(*this);
  mPendingMinimum.reset();
  mPendingMaximum.reset();
  if (!GetRunControl() || GetRunControl()->mEnabled) SetEnabled(true, true);
  gtk_range_set_range(GTK_RANGE(GetWidget()), static_cast<double>(minimum),
                      static_cast<double>(maximum));
  ReportValue();
  UpdateTickMarks();
}

void Scroller::SetValue(int64_t value) {
  const EventScope scope(*this);
  const int64_t limited = value > GetMaximum() ? GetMaximum() : std::max(value, GetMinimum());
  gtk_range_set_value(GTK_RANGE(GetWidget()), static_cast<double>(limited));
  ReportValue();
}

void Scroller::SetLineStep(int64_t step) {
  gtk_adjustment_set_step_increment(Adjustment(), static_cast<double>(step));
}

void Scroller::SetPageStep(int64_t step) {
  gtk_adjustment_set_page_increment(Adjustment(), static_cast<double>(step));
  UpdateTickMarks();
}

void Scroller::UpdateTickMarks() {
  if (mKind != Kind::kSlider) return;
  GtkScale* scale = GTK_SCALE(GetWidget());
  gtk_scale_clear_marks(scale);
  const auto minimum = static_cast<double>(GetMinimum());
  const double span = static_cast<double>(GetMaximum()) - minimum;
  const auto step = static_cast<double>(GetPageStep());
  if (mTickStyle == TickStyle::kNone || step <= 0) return;

  const double spacing = step * std::max(1.0, std::ceil(span / step / kMaxTickIntervals));
  const GtkPositionType side = mTickStyle == TickStyle::kBottomRight ? GTK_POS_BOTTOM : GTK_POS_TOP;
  for (int32_t mark = 0; mark * spacing <= span; ++mark) {
    gtk_scale_add_mark(scale, minimum + mark * spacing, side, nullptr);
  }
}

// Changes from code call this too: GTK holds back the signal for one made inside its handler.
void Scroller::ReportValue() {
  const int64_t value = GetValue();
  const int64_t oldValue = std::exchange(mLastValue, value);
  auto* delegate = LiveDelegate<ScrollerDelegate>();
  if (delegate && value != oldValue) delegate->ValueChanged(*this, oldValue, value);
}

// A press that GTK holds keeps it paging or stepping, also once the release has gone elsewhere.
void Scroller::EndGtkPress() {
  if (std::exchange(mGtkHoldsPress, false)) EndPressLater(GetWidget());
}

void Scroller::OnValueChanged(GtkWidget*, Scroller* self) {
  const SignalScope scope(*self);
  self->ReportValue();
  // A modal window of the handler has taken the release.
  if (!scope.Closed() && !IsMouseButtonDown(*self)) self->EndGtkPress();
}

// GTK must not begin with a press whose release a loop of the handler has taken already, nor with
// one on a bar that the handler has greyed.
gboolean Scroller::OnButtonPress(GtkWidget* range, GdkEventButton* event, Scroller* self) {
  if (OnPaneOwnButtonPressEvent(range, event, self) || !IsMouseButtonDown(*self) ||
      !gtk_widget_is_sensitive(range)) {
    return TRUE;
  }
  self->mGtkHoldsPress = true;
  return FALSE;
}

bool Scroller::MouseWheel(Points, Points, Points deltaX, Points deltaY) {
  const double delta = mIsVertical ? deltaY : deltaX;
  if (delta == 0 || !IsEnabled()) return false;
  SetValue(Saturate<int64_t>(static_cast<double>(GetValue()) + mWheelStep * delta));
  return true;
}

// The widget's stale range would let the user move the value beyond the limits that were held back.
void Scroller::StateChanged(PaneState state) {
  if (state == PaneState::kEnabled && (mPendingMinimum || mPendingMaximum)) return;
  ControlPane::StateChanged(state);
}

void Scroller::DrawContentInto(const GraphicsRef& graphics) {
  const EventScope scope(*this);
  if (mKind == Kind::kSlider) {
    ControlPane::DrawContentInto(graphics);
  } else {
    DrawScrollBar(*this, *graphics);
  }
  SubPane::DrawContentInto(graphics);
}

}  // namespace vell
