#pragma once

#include <utility>

#include "ui/control/caption_label.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"

namespace vell {

// The GTK side of a pane whose widget is any kind of GtkButton with a label: the caption, the font,
// the mouse and the focus.
template <typename Pane>
class ButtonGTK : public Pane {
 public:
  void SetCaption(const string& caption) override { mLabel.SetCaption(caption); }
  void SetFont(const FontStyle& font) override { mLabel.SetFont(font); }

 protected:
  template <typename... PaneArguments>
  ButtonGTK(GtkWidget* button, const FontStyle& font, const string& caption,
            PaneArguments&&... arguments)
      : Pane(std::forward<PaneArguments>(arguments)...),
        mLabel(gtk_bin_get_child(GTK_BIN(button)), font, caption) {
    this->InstallWidget(button);
    ConnectMouseSignals(button, *this);
    ConnectFocusSignal(button, *this);
  }

 private:
  CaptionLabel mLabel;
};

}  // namespace vell
