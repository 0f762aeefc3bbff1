/*
 * Gives the data control its GTK widget and draws its four buttons. The constructor installs an
 * event box and connects its mouse and draw signals to the pane, whose shared code calls
 * DrawButton with a button, a rectangle and a look. Background and frame come from the style of a
 * button that is never shown, and the icon from a set shared by the whole process.
 */
#include <array>

#include "base/gobject_ref.h"
#include "graphics/drawing/graphics.h"
#include "graphics/drawing/native_window.h"
#include "ui/databound/data_control.h"
#include "ui/gtk/fitted_type.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"

namespace vell {
namespace {

// GDK delivers only the events asked for. Motion and leave let the hot look follow the pointer,
// and the release ends a press.
constexpr int kEvents = GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                        GDK_BUTTON_RELEASE_MASK | GDK_LEAVE_NOTIFY_MASK;

// Room between a button's edge and its icon.
constexpr int kIconInset = 3;

// The four icons, rendered once for the process at the size of menu icons.
const std::array<GdkPixbuf*, 4>& Icons(GtkWidget* widget) {
  // Only the first call runs this, with that call's widget; later widgets are ignored. An icon
  // that cannot be rendered stays null, which DrawButton allows for.
  static const std::array<GdkPixbuf*, 4> sIcons = [widget] {
    // These stock icons are what the strip has always shown; GTK 3 still renders them.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const char* const names[] = {"gtk-goto-first", "gtk-go-back", "gtk-go-forward",
                                 "gtk-goto-last"};
    std::array<GdkPixbuf*, 4> icons{};
    for (size_t i = 0; i < icons.size(); ++i) {
      icons[i] = gtk_widget_render_icon_pixbuf(widget, names[i], GTK_ICON_SIZE_MENU);
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    return icons;
  }();
  return sIcons;
}

// Takes an int because Look is protected in DataControlPane and cannot be named here. The table
// must keep the order of Look: kDisabled is 2 and picks GTK_STATE_FLAG_INSENSITIVE.
GtkStateFlags FlagsOf(int look) {
  constexpr GtkStateFlags kFlags[] = {GTK_STATE_FLAG_NORMAL, GTK_STATE_FLAG_ACTIVE,
                                      GTK_STATE_FLAG_INSENSITIVE, GTK_STATE_FLAG_PRELIGHT};
  return kFlags[look];
}

// The strip draws everything itself on an event box, and borrows a button's looks from a button
// that is never shown.
class DataControlGTK final : public DataControlPane {
 public:
  DataControlGTK(const PanePlace& place, DataControlDelegate* delegate, RuntimeDataControl& control)
      : DataControlPane(place, delegate, control),
        mThemeButton(GObjectRef<GtkWidget>::Sink(gtk_button_new())) {
    static const GType type = RegisterFittedType(GTK_TYPE_EVENT_BOX, "VellDataControl");
    GtkWidget* box = gtk_widget_new(type, nullptr);
    // Keeps GTK from painting a background of its own under the strip.
    gtk_widget_set_app_paintable(box, TRUE);
    gtk_widget_add_events(box, kEvents);
    InstallWidget(box);
    ConnectMouseSignals(box, *this);
    ConnectDrawSignal(box, *this);
  }

  // The button has no parent to destroy it, so that is done here; the member drops its reference
  // afterwards.
  ~DataControlGTK() override { gtk_widget_destroy(mThemeButton.Get()); }

 private:
  void DrawButton(Graphics& graphics, Button button, const Rect& rect, Look look) override {
    const Rect native = ConvertRectToNativeWindow(graphics, rect, EdgeLimit::kNone);
    const double x = native.left;
    const double y = native.top;
    const double width = native.Width();
    const double height = native.Height();
    GtkStyleContext* style = gtk_widget_get_style_context(mThemeButton.Get());
    // Buttons count from 1 and icons from 0, so kLast, 4, takes icons[3]. kNoButton has no icon
    // and must not be passed.
    GdkPixbuf* icon = Icons(GetWidget())[static_cast<size_t>(button) - 1];
    graphics.DrawNative([&](cairo_t* cr) {
      cairo_save(cr);
      // The style context is shared by all four buttons, so the state set for one is undone before
      // the next is drawn.
      gtk_style_context_save(style);
      gtk_style_context_set_state(style, FlagsOf(static_cast<int>(look)));
      gtk_render_background(style, cr, x, y, width, height);
      gtk_render_frame(style, cr, x, y, width, height);
      gtk_style_context_restore(style);
      // A button 20 wide leaves 20 - 2 * 3 = 14 for its icon.
      const int iconWidth = static_cast<int>(width) - 2 * kIconInset;
      const int iconHeight = static_cast<int>(height) - 2 * kIconInset;
      // A button too small for an icon shows none.
      if (icon && iconWidth > 0 && iconHeight > 0) {
        const GObjectRef<GdkPixbuf> scaled = GObjectRef<GdkPixbuf>::Adopt(
            gdk_pixbuf_scale_simple(icon, iconWidth, iconHeight, GDK_INTERP_BILINEAR));
        if (scaled) {
          gdk_cairo_set_source_pixbuf(cr, scaled.Get(), x + kIconInset, y + kIconInset);
          if (look == Look::kDisabled) {
            // The widget state reaches only the background and frame; the icon is a plain picture
            // and has to be faded by hand.
            cairo_paint_with_alpha(cr, 0.4);
          } else {
            cairo_paint(cr);
          }
        }
      }
      cairo_restore(cr);
    });
  }

  GObjectRef<GtkWidget> mThemeButton;
};

}  // namespace

DataControlPane* NewDataControlPane(const PanePlace& place, DataControlDelegate* delegate,
                                    RuntimeDataControl& control) {
  return new DataControlGTK(place, delegate, control);
}

}  // namespace vell
