#pragma once

#include "base/gobject_ref.h"
#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "ui/gtk/gtk_types.h"

namespace vell {

// The GtkLabel that shows a control's caption in the control's font. Setting what it shows already
// does not touch the widget.
class CaptionLabel {
 public:
  // The label belongs to the pane's widget.
  CaptionLabel(GtkWidget* label, const FontStyle& font, const string& caption);

  // "&" marks the mnemonic.
  void SetCaption(const string& caption);
  void SetFont(const FontStyle& font);

  const string& Caption() const { return mCaption; }
  const FontStyle& Font() const { return mFont; }
  GtkWidget* Widget() const { return mLabel.Get(); }

 private:
  void ShowCaption();

  GObjectRef<GtkWidget> mLabel;
  GObjectRef<GtkCssProvider> mFontProvider;
  FontStyle mFont;
  string mCaption;
};

}  // namespace vell
