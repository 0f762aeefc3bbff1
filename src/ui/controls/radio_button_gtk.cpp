#include "base/gobject_ref.h"
#include "ui/control/button_gtk.h"
#include "ui/controls/radio_button.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/gtk/pane_widget.h"

namespace vell {
namespace {

// GTK keeps one button of a group on. So each pane has a group of its own, whose second member is
// never shown and is on while the pane is off.
class RadioButtonGTK final : public ButtonGTK<RadioButton> {
 public:
  RadioButtonGTK(const PanePlace& place, RadioButtonDelegate* delegate, const FontStyle& font,
                 const string& caption, bool value)
      : ButtonGTK(gtk_radio_button_new_with_label(nullptr, ""), font, caption, place, delegate),
        mOffButton(GObjectRef<GtkWidget>::Adopt(
            g_object_ref_sink(gtk_radio_button_new_from_widget(GTK_RADIO_BUTTON(GetWidget()))))) {
    CenterContentOnPane(GetWidget(), *this);
    ShowValue(value);
    g_signal_connect(GetWidget(), "toggled", G_CALLBACK(OnToggled), this);
  }

  bool GetValue() const override {
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(GetWidget()));
  }

 private:
  void ShowValue(bool value) override {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(value ? GetWidget() : mOffButton.Get()), TRUE);
  }

  static void OnToggled(GtkToggleButton*, RadioButtonGTK* self) {
    if (!self->GetValue()) return;
    const SignalScope scope(*self);
    self->Selected();
  }

  GObjectRef<GtkWidget> mOffButton;
};

}  // namespace

RadioButton* NewRadioButtonPane(const PanePlace& place, RadioButtonDelegate* delegate,
                                const FontStyle& font, const string& caption, bool value) {
  return new RadioButtonGTK(place, delegate, font, caption, value);
}

}  // namespace vell
