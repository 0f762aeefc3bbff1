#pragma once

#include <cstdint>

#include "graphics/geometry/font_style.h"
#include "ui/databound/data_aware_pane.h"

namespace vell {

class CheckBox;

// Applications can store any other code too, which shows as unchecked.
enum class CheckState : int32_t { kUnchecked = 0, kChecked = 1, kIndeterminate = 2 };

class CheckBoxDelegate : public PaneDelegate {
 public:
  // The box was checked or unchecked, by the user or from code.
  virtual void Action(CheckBox& /*box*/) {}
};

// The pane of a check box. The indeterminate mark hides a value that stays beneath it.
class CheckBox : public DataAwarePane {
 public:
  virtual void SetCaption(const string& caption) = 0;
  virtual void SetFont(const FontStyle& font) = 0;

  // Both tell the delegate when the value changes, and the pane may be gone on return.
  virtual void SetState(CheckState state) = 0;
  virtual void SetValue(bool value) = 0;

  virtual CheckState GetState() const = 0;

  // The value beneath the mark, which the indeterminate state hides.
  virtual bool GetValue() const = 0;

 protected:
  CheckBox(const PanePlace& place, CheckBoxDelegate* delegate, DataAwareControl& control)
      : DataAwarePane(place, delegate, control, BoundControlKind::kCheckBox) {}
};

// The delegate is not owned, lives at least until the pane closes, and is not told the first state.
CheckBox* NewCheckBoxPane(const PanePlace& place, CheckBoxDelegate* delegate,
                          DataAwareControl& control, const FontStyle& font, const string& caption,
                          CheckState state);

}  // namespace vell
