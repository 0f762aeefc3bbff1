#include "ui/control/caption_label.h"
#include "ui/controls/push_button.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"

namespace vell {
namespace {

class PushButtonGTK final : public PushButton {
 public:
  PushButtonGTK(const PanePlace& place, PushButtonDelegate* delegate, GtkWidget* button,
                const FontStyle& font, const string& caption)
      : PushButton(place, delegate), mLabel(gtk_bin_get_child(GTK_BIN(button)), font, caption) {
    InstallWidget(button);
    ConnectMouseSignals(button, *this);
    ConnectFocusSignal(button, *this);
    g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), this);
  }

  void SetCaption(const string& caption) override { mLabel.SetCaption(caption); }
  void SetFont(const FontStyle& font) override { mLabel.SetFont(font); }

  void SetDefault(bool isDefault) override {
    PushButton::SetDefault(isDefault);
    gtk_widget_set_can_default(GetWidget(), isDefault);
    if (isDefault) gtk_widget_grab_default(GetWidget());
  }

 private:
  // GTK activates its default widget for an unused Return even while that is hidden.
  static void OnClicked(GtkButton*, PushButtonGTK* self) {
    if (self->IsVisible()) self->Clicked();
  }

  CaptionLabel mLabel;
};

}  // namespace

PushButton* NewPushButtonPane(const PanePlace& place, PushButtonDelegate* delegate,
                              const FontStyle& font, const string& caption) {
  return new PushButtonGTK(place, delegate, gtk_button_new_with_label(""), font, caption);
}

}  // namespace vell
