#include <utility>

#include "base/scoped_flag.h"
#include "ui/control/button_gtk.h"
#include "ui/controls/check_box.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/gtk/pane_widget.h"

namespace vell {
namespace {

class CheckBoxGTK final : public ButtonGTK<CheckBox> {
 public:
  CheckBoxGTK(const PanePlace& place, CheckBoxDelegate* delegate, DataAwareControl& control,
              const FontStyle& font, const string& caption, CheckState state)
      : ButtonGTK(gtk_check_button_new_with_label(""), font, caption, place, delegate, control) {
    CenterContentOnPane(GetWidget(), *this);
    SetState(state);
    g_signal_connect(GetWidget(), "toggled", G_CALLBACK(OnToggled), this);
  }

  void SetState(CheckState state) override {
    const bool isIndeterminate = state == CheckState::kIndeterminate;
    gtk_toggle_button_set_inconsistent(Toggle(), isIndeterminate);
    if (!isIndeterminate) SetValue(state == CheckState::kChecked);
  }

  void SetValue(bool value) override {
    const EventScope scope(*this);
    mIsToggleFromCode = true;
    gtk_toggle_button_set_active(Toggle(), value);
    mIsToggleFromCode = false;
  }

  CheckState GetState() const override {
    if (gtk_toggle_button_get_inconsistent(Toggle())) return CheckState::kIndeterminate;
    return GetValue() ? CheckState::kChecked : CheckState::kUnchecked;
  }

  bool GetValue() const override { return gtk_toggle_button_get_active(Toggle()); }

 private:
  GtkToggleButton* Toggle() const { return GTK_TOGGLE_BUTTON(GetWidget()); }

  // A click on an indeterminate box unchecks it, whatever lay beneath the mark. Unchecking may
  // toggle the widget once more, which the click's own report covers.
  static void OnToggled(GtkToggleButton*, CheckBoxGTK* self) {
    const bool isClick = !std::exchange(self->mIsToggleFromCode, false);
    if (self->mIsClearingMark) return;
    const SignalScope scope(*self);
    if (isClick && self->GetState() == CheckState::kIndeterminate) {
      const ScopedFlag clearing(self->mIsClearingMark);
      self->SetState(CheckState::kUnchecked);
    }
    if (auto* delegate = self->LiveDelegate<CheckBoxDelegate>()) delegate->Action(*self);
  }

  bool mIsToggleFromCode = false;
  bool mIsClearingMark = false;
};

}  // namespace

CheckBox* NewCheckBoxPane(const PanePlace& place, CheckBoxDelegate* delegate,
                          DataAwareControl& control, const FontStyle& font, const string& caption,
                          CheckState state) {
  return new CheckBoxGTK(place, delegate, control, font, caption, state);
}

}  // namespace vell
