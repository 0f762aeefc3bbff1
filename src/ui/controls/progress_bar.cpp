/*
 * Shows progress in a GtkProgressBar, as a filled fraction or, without a positive maximum, as a
 * pulse. The constructor and both setters store their numbers and then call ShowProgress, which
 * picks the mode from mMaximum and creates or drops mPulseTask. While that task exists, it calls
 * Pulse at its period.
 */
#include "ui/controls/progress_bar.h"

#include <algorithm>

#include "ui/gtk/gtk.h"

namespace vell {
namespace {

// A bar that starts out indeterminate pulses more slowly than one that becomes so.
constexpr int32_t kFirstPulseMilliseconds = 100;
constexpr int32_t kLaterPulseMilliseconds = 10;
constexpr double kPulseStep = 0.1;

class ProgressBackgroundTask final : public BackgroundTask {
 public:
  ProgressBackgroundTask(ProgressBar& bar, int32_t period) : BackgroundTask(period), mBar(bar) {}

  void Run() override {
    // A hidden bar skips its turns but keeps the task, so it moves again once it is visible.
    if (mBar.GetOwnVisible()) mBar.Pulse();
  }

 private:
  ProgressBar& mBar;
};

// GTK would lay the theme's thin bar along an edge, and cut off the end of a short one.
void CenterBar(GtkWidget* bar, GdkRectangle* allocation, SubPane*) {
  // The class functions are called directly, because gtk_widget_size_allocate would emit
  // "size-allocate" again and lead back here.
  const GtkWidgetClass* type = GTK_WIDGET_GET_CLASS(bar);
  const bool isVertical =
      gtk_orientable_get_orientation(GTK_ORIENTABLE(bar)) == GTK_ORIENTATION_VERTICAL;
  gint thickness = 0;
  gint natural = 0;
  (isVertical ? type->get_preferred_width : type->get_preferred_height)(bar, &thickness, &natural);

  GdkRectangle strip = *allocation;
  gint& position = isVertical ? strip.x : strip.y;
  gint& room = isVertical ? strip.width : strip.height;
  // In a room of 20 with a thickness of 6, the strip starts 7 further in and is 6 thick.
  position += (room - thickness) / 2;
  room = thickness;
  type->size_allocate(bar, &strip);
  // size_allocate has recorded the strip as the widget's allocation, so the full one is put back
  // afterwards.
  gtk_widget_set_allocation(bar, allocation);
}

}  // namespace

ProgressBar::ProgressBar(const PanePlace& place, PaneDelegate* delegate, int32_t value,
                         int32_t maximum)
    : ControlPane(place, delegate, {.reportsDrags = true, .reportsWhileDisabled = true}),
      mValue(value),
      mMaximum(maximum) {
  GtkWidget* bar = gtk_progress_bar_new();
  gtk_progress_bar_set_pulse_step(GTK_PROGRESS_BAR(bar), kPulseStep);
  if (Height() > Width()) {
    gtk_orientable_set_orientation(GTK_ORIENTABLE(bar), GTK_ORIENTATION_VERTICAL);
  }
  InstallWidget(bar);
  g_signal_connect_after(bar, "size-allocate", G_CALLBACK(CenterBar), this);
  // Has to follow InstallWidget, since ShowProgress reaches the bar through GetWidget.
  ShowProgress(kFirstPulseMilliseconds);
}

void ProgressBar::SetValue(int32_t value) {
  mValue = value;
  ShowProgress(kLaterPulseMilliseconds);
}

void ProgressBar::SetMaximum(int32_t maximum) {
  mMaximum = maximum;
  ShowProgress(kLaterPulseMilliseconds);
}

void ProgressBar::Pulse() {
  if (GetGdkWindow()) gtk_progress_bar_pulse(GTK_PROGRESS_BAR(GetWidget()));
}

// A bar that pulses already keeps its pace.
void ProgressBar::ShowProgress(int32_t pulseMilliseconds) {
  if (mMaximum <= 0) {
    if (mPulseTask) return;
    mPulseTask = std::make_unique<ProgressBackgroundTask>(*this, pulseMilliseconds);
    return;
  }
  mPulseTask.reset();
  // The maximum is positive here. The cast keeps the division from dropping the fraction: 1 of 4
  // gives 0.25, and 5 of 4 is clamped to a full bar.
  const double fraction = static_cast<double>(mValue) / mMaximum;
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(GetWidget()), std::clamp(fraction, 0.0, 1.0));
}

}  // namespace vell
