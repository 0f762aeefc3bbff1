#pragma once

#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "ui/control/control_pane.h"

namespace vell {

class PushButton;

class PushButtonDelegate : public PaneDelegate {
 public:
  // The button was clicked, or pushed by a key or from code.
  virtual void Action(PushButton& /*button*/) {}
};

// The pane of a push button.
class PushButton : public ControlPane {
 public:
  virtual void SetCaption(const string& caption) = 0;
  virtual void SetFont(const FontStyle& font) = 0;

  // Return and Enter push the default button, Escape the cancel button.
  virtual void SetDefault(bool isDefault) { mIsDefault = isDefault; }
  void SetCancel(bool isCancel) { mIsCancel = isCancel; }

  // Tells the delegate, whether or not the button is enabled. The pane may be gone on return.
  void Clicked();

  bool Push() override;
  SubPane* FindDefaultButton() override;
  SubPane* FindCancelButton() override;

 protected:
  PushButton(const PanePlace& place, PushButtonDelegate* delegate);

 private:
  bool CanBePushed() const { return GetOwnEnabled() && IsVisible(); }

  bool mIsDefault = false;
  bool mIsCancel = false;
};

// The delegate is not owned, and lives at least until the pane closes.
PushButton* NewPushButtonPane(const PanePlace& place, PushButtonDelegate* delegate,
                              const FontStyle& font, const string& caption);

}  // namespace vell
