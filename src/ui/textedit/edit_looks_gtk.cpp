// The colours of an edit pane and the spacing of its lines. Each colour is one style sheet on the
// widget, which every new colour rewrites, so a pane never gathers sheets however often its colours
// change.
#include <algorithm>
#include <string>

#include "base/c_handle.h"
#include "base/saturate.h"
#include "graphics/drawing/fonts.h"
#include "ui/textedit/edit_control_gtk.h"
#include "ui/textedit/font_units.h"
#include "ui/textedit/spell_checker.h"

namespace vell {
namespace {

std::string CssColor(RGBAColor color) {
  const UnitColor unit = color.ToDoubles();
  const GdkRGBA rgba = {unit.red, unit.green, unit.blue, unit.opacity};
  const CHandle<gchar, g_free> text(gdk_rgba_to_string(&rgba));
  return text.get();
}

// Application colours outweigh the theme's but not what the user sets.
void SetRule(GtkWidget* widget, GObjectRef<GtkCssProvider>& rule, const std::string& css) {
  if (!rule) {
    rule = GObjectRef<GtkCssProvider>::Adopt(gtk_css_provider_new());
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                   GTK_STYLE_PROVIDER(rule.Get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  gtk_css_provider_load_from_data(rule.Get(), css.data(), static_cast<gssize>(css.size()), nullptr);
}

}  // namespace

// Selected text keeps the theme's colour, which reads on the theme's selection.
void EditControlGTK::SetControlTextColor(RGBAColor color, bool blackIsDefault) {
  const bool isBlack = color == GetBlackColor();
  if (isBlack && !mTextColorSet) return;
  mTextColorSet = true;
  const std::string value = isBlack && blackIsDefault ? "inherit" : CssColor(color);
  SetRule(TextWidget(), mTextColorRule, "*:not(selection){ color: " + value + "; }");
}

// White shows the theme's background, in place of any colour given before. A field paints its
// selection as a background of its own, which the colour must leave alone.
void EditControlGTK::SetControlBackColor(RGBAColor color) {
  if (color == GetWhiteColor()) {
    if (mBackColorRule) SetRule(TextWidget(), mBackColorRule, "");
    return;
  }
  const std::string value = CssColor(color);
  SetRule(TextWidget(), mBackColorRule,
          "*:not(selection){ background-image: linear-gradient(" + value + ", " + value + "); }");
}

void EditControlGTK::SetLineSpacing(double spacing) {
  mLineSpacing = spacing;
  if (!mView) return;
  const int32_t height = FontSizeInPangoUnits(mFont, mFont.size) / PANGO_SCALE;
  const double factor = spacing < 1 ? 1 : spacing;
  // The view adds up the heights of its lines in 32 bits: past that it would show no line at all.
  // A gap of the largest font's height is more than any text needs.
  const gint pixels = Saturate<gint>(std::min((factor - 1) * height, kMaxFontPixels));
  gtk_text_view_set_pixels_below_lines(mView, pixels);
  gtk_text_view_set_pixels_inside_wrap(mView, pixels);
}

}  // namespace vell

namespace vell {

// Nothing is looked for before spell checking is first turned on.
void EditControlGTK::SetSpellCheck(bool on) {
  EditControl::SetSpellCheck(on);
  if (!mView || (!on && !mSpellChecker)) return;
  if (!mSpellChecker) mSpellChecker = SpellChecker::ForView(mView);
  if (mSpellChecker) mSpellChecker->Check(on);
}

}  // namespace vell
