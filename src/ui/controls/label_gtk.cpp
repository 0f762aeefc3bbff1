#include <string>

#include "base/c_handle.h"
#include "ui/control/caption_label.h"
#include "ui/controls/label.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/style_sheet.h"

namespace vell {
namespace {

constexpr float kStart = 0;
constexpr float kMiddle = 0.5;
constexpr float kEnd = 1;

std::string TextColorRule(RGBAColor color) {
  const UnitColor unit = color.ToDoubles();
  const GdkRGBA rgba = {unit.red, unit.green, unit.blue, unit.opacity};
  const CHandle<gchar, g_free> text(gdk_rgba_to_string(&rgba));
  return std::string("*{ color: ") + text.get() + "; }";
}

// The widget is a box around the GtkLabel. It takes no input: presses come through the window.
class StaticTextGTK final : public StaticText {
 public:
  StaticTextGTK(const PanePlace& place, PaneDelegate* delegate, DataAwareControl& control,
                const FontStyle& font, const string& caption)
      : StaticText(place, delegate, control), mLabel(gtk_label_new(""), font, caption) {
    GtkWidget* box = gtk_hbox_new(FALSE, 1);
    gtk_container_add(GTK_CONTAINER(box), mLabel.Widget());
    gtk_widget_show(mLabel.Widget());
    Align(kStart, GTK_JUSTIFY_LEFT);
    FitLabelToBounds();
    InstallWidget(box);
  }

  void SetCaption(const string& caption) override { mLabel.SetCaption(caption); }
  void SetFont(const FontStyle& font) override { mLabel.SetFont(font); }

  void SetTextAlignment(LabelAlignment alignment) override {
    switch (alignment) {
      case LabelAlignment::kLeft: return Align(kStart, GTK_JUSTIFY_LEFT);
      case LabelAlignment::kCenter: return Align(kMiddle, GTK_JUSTIFY_CENTER);
      case LabelAlignment::kRight: return Align(kEnd, GTK_JUSTIFY_RIGHT);
    }
  }

  void SetTextColor(std::optional<RGBAColor> color) override {
    if (mColorSheet) mColorSheet->RemoveFrom(mLabel.Widget());
    mColorSheet.reset();
    if (color) mColorSheet.emplace(TextColorRule(*color)).ApplyTo(mLabel.Widget());
  }

  void SetMultiline(bool multiline) override {
    gtk_label_set_line_wrap(Label(), multiline);
    gtk_label_set_single_line_mode(Label(), !multiline);
    gtk_label_set_yalign(Label(), multiline ? kStart : kMiddle);
  }

  void SetSelectable(bool selectable) override {
    gtk_label_set_selectable(Label(), selectable);
    gtk_widget_set_can_focus(mLabel.Widget(), FALSE);
  }

  void SetBounds(const Rect& bounds, BoundsOptions options) override {
    StaticText::SetBounds(bounds, options);
    FitLabelToBounds();
  }

 private:
  GtkLabel* Label() const { return GTK_LABEL(mLabel.Widget()); }

  void Align(float position, GtkJustification justification) {
    gtk_label_set_xalign(Label(), position);
    gtk_label_set_justify(Label(), justification);
  }

  void FitLabelToBounds() {
    gtk_widget_set_size_request(mLabel.Widget(), ToWidgetSize(Width()), ToWidgetSize(Height()));
  }

  CaptionLabel mLabel;
  std::optional<StyleSheet> mColorSheet;
};

}  // namespace

StaticText* NewStaticTextPane(const PanePlace& place, PaneDelegate* delegate,
                              DataAwareControl& control, const FontStyle& font,
                              const string& caption) {
  return new StaticTextGTK(place, delegate, control, font, caption);
}

}  // namespace vell
