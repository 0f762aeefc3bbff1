#include "ui/control/button_gtk.h"
#include "ui/controls/push_button.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"

namespace vell {
namespace {

class PushButtonGTK final : public ButtonGTK<PushButton> {
 public:
  PushButtonGTK(const PanePlace& place, PushButtonDelegate* delegate, const FontStyle& font,
                const string& caption)
      : ButtonGTK(gtk_button_new_with_label(""), font, caption, place, delegate) {
    FitContentToPane(GetWidget(), *this);
    g_signal_connect(GetWidget(), "clicked", G_CALLBACK(OnClicked), this);
  }

  void SetDefault(bool isDefault) override {
    PushButton::SetDefault(isDefault);
    GtkWidget* button = GetWidget();
    gtk_widget_set_can_default(button, isDefault);
    if (isDefault) return gtk_widget_grab_default(button);
    // The window would still activate it for a Return that no default button takes.
    if (gtk_widget_has_default(button)) {
      gtk_window_set_default(GTK_WINDOW(gtk_widget_get_toplevel(button)), nullptr);
    }
  }

 private:
  // GTK activates its default widget for an unused Return even while that is hidden.
  static void OnClicked(GtkButton*, PushButtonGTK* self) {
    if (self->IsVisible()) self->Clicked();
  }
};

}  // namespace

PushButton* NewPushButtonPane(const PanePlace& place, PushButtonDelegate* delegate,
                              const FontStyle& font, const string& caption) {
  return new PushButtonGTK(place, delegate, font, caption);
}

}  // namespace vell
