#include "ui/controls/progress_bar.h"

#include <algorithm>

#include "ui/gtk/gtk.h"
#include "ui/gtk/style_sheet.h"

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
    if (mBar.GetOwnVisible()) mBar.Pulse();
  }

 private:
  ProgressBar& mBar;
};

// Themes ask for a length that would cut off the end of a short bar.
const StyleSheet& AnyLengthSheet() {
  static const auto& sheet = *new StyleSheet(
      "progressbar.horizontal trough { min-width: 0; }"
      "progressbar.vertical trough { min-height: 0; }");
  return sheet;
}

}  // namespace

ProgressBar::ProgressBar(const PanePlace& place, ControlDelegate* delegate, int32_t value,
                         int32_t maximum)
    : ControlPane(place, delegate, {.reportsDrags = true, .reportsWhileDisabled = true}),
      mValue(value),
      mMaximum(maximum) {
  GtkWidget* bar = gtk_progress_bar_new();
  AnyLengthSheet().ApplyTo(bar);
  gtk_progress_bar_set_pulse_step(GTK_PROGRESS_BAR(bar), kPulseStep);
  if (Height() > Width()) {
    gtk_orientable_set_orientation(GTK_ORIENTABLE(bar), GTK_ORIENTATION_VERTICAL);
  }
  InstallWidget(bar);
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
    if (!mPulseTask)
      mPulseTask = std::make_unique<ProgressBackgroundTask>(*this, pulseMilliseconds);
    return;
  }
  mPulseTask.reset();
  const double fraction = static_cast<double>(mValue) / mMaximum;
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(GetWidget()), std::clamp(fraction, 0.0, 1.0));
}

}  // namespace vell
