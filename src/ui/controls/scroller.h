#pragma once

#include <cstdint>
#include <optional>

#include "ui/control/control_pane.h"

typedef struct _GtkAdjustment GtkAdjustment;

namespace vell {

class Scroller;

class ScrollerDelegate : public PaneDelegate {
 public:
  // Whatever the reason: the user, SetValue, or a range that no longer holds the old value.
  virtual void ValueChanged(Scroller& /*scroller*/, int64_t /*oldValue*/, int64_t /*newValue*/) {}
};

// Any other code counts as kTopLeft.
enum class TickStyle : int32_t { kNone = 0, kTopLeft = 1, kBottomRight = 2 };

// The pane of a scroll bar or slider: a GtkRange as the language sees it, in whole numbers. It is
// vertical when it is made higher than wide, and starts as 0 to 100 in steps of 1 and 20.
//
// The limits are set one at a time, so the range may be empty in between. That disables the pane,
// and the widget keeps its last good range until the next.
class Scroller final : public ControlPane {
 public:
  enum class Kind { kScrollBar, kSlider };

  // The delegate is not owned, and lives at least until the pane closes.
  Scroller(const PanePlace& place, ScrollerDelegate* delegate, Kind kind);

  int64_t GetMinimum() const;
  int64_t GetMaximum() const;
  int64_t GetValue() const;

  // Each may tell the delegate, and the pane may be gone on return.
  void SetMinimum(int64_t minimum);
  void SetMaximum(int64_t maximum);
  void SetValue(int64_t value);

  int64_t GetLineStep() const;
  int64_t GetPageStep() const;
  void SetLineStep(int64_t step);
  void SetPageStep(int64_t step);
  void SetWheelStep(int32_t step) { mWheelStep = step; }

  // A slider has a mark at every page step. The style shows at the next change of range or step.
  void SetTickStyle(TickStyle style) { mTickStyle = style; }

  bool MouseWheel(Points x, Points y, Points deltaX, Points deltaY) override;
  void StateChanged(PaneState state) override;
  void DrawContentInto(const GraphicsRef& graphics) override;

  bool IsVertical() const { return mIsVertical; }

 private:
  GtkAdjustment* Adjustment() const;
  void ApplyRange(int64_t minimum, int64_t maximum);
  void UpdateTickMarks();
  void ReportValue();
  void EndGtkPress();
  static void OnValueChanged(GtkWidget* range, Scroller* self);
  static gboolean OnButtonPress(GtkWidget* range, GdkEventButton* event, Scroller* self);

  const Kind mKind;
  const bool mIsVertical;
  TickStyle mTickStyle = TickStyle::kNone;
  int32_t mWheelStep = 1;
  int64_t mLastValue = 0;
  // Whether GTK has taken a press, and has seen no release since.
  bool mGtkHoldsPress = false;

  // Limits that were held back because they would have left the range empty.
  std::optional<int64_t> mPendingMinimum;
  std::optional<int64_t> mPendingMaximum;
};

}  // namespace vell
