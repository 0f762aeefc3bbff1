/*
 * Keeps a label's caption and font beside the widget, and uses these copies to skip updates that
 * change nothing.
 */
#include "ui/control/caption_label.h"

#include "ui/gtk/control_font.h"
#include "ui/gtk/gtk.h"

namespace vell {

CaptionLabel::CaptionLabel(GtkWidget* label, const FontStyle& font, const string& caption)
    : mLabel(GObjectRef<GtkWidget>::Retain(label)), mFont(font), mCaption(caption) {
  ApplyControlFont(label, mFont, mFontProvider);
  ShowCaption();
}

void CaptionLabel::SetCaption(const string& caption) {
  if (caption.Compare(mCaption) == 0) return;
  mCaption = caption;
  ShowCaption();
}

void CaptionLabel::SetFont(const FontStyle& font) {
  const bool wasUnderlined = mFont.underline;
  if (!mFont.Update(font)) return;
  ApplyControlFont(mLabel.Get(), mFont, mFontProvider);
  // The text is set together with the font, so a change of underline needs the caption shown
  // again, while other font changes do not.
  if (mFont.underline != wasUnderlined) ShowCaption();
}

void CaptionLabel::ShowCaption() {
  SetLabelTextWithMnemonic(GTK_LABEL(mLabel.Get()), mCaption, &mFont);
}

}  // namespace vell
