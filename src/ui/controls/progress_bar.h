#pragma once

#include <cstdint>
#include <memory>

#include "core/loop/background_task.h"
#include "ui/control/control_pane.h"

namespace vell {

// The pane of a progress bar, which is vertical when it is higher than wide. While its maximum is 0
// or less it pulses instead of showing the value.
class ProgressBar final : public ControlPane {
 public:
  ProgressBar(const PanePlace& place, PaneDelegate* delegate, int32_t value, int32_t maximum);

  void SetValue(int32_t value);
  void SetMaximum(int32_t maximum);

  void Pulse();

 private:
  void ShowProgress(int32_t pulseMilliseconds);

  int32_t mValue;
  int32_t mMaximum;
  std::unique_ptr<BackgroundTask> mPulseTask;
};

}  // namespace vell
