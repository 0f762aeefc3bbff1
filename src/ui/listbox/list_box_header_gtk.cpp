#include <algorithm>

#include "base/saturate.h"
#include "graphics/drawing/native_window.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/gtk/style_sheet.h"
#include "ui/listbox/list_box_header.h"

namespace vell {
namespace {

// How far a cell that is cut at the header's edge is drawn past it, so that its frame there stays
// out of sight.
constexpr Points kCutEdgeRoom = 4;

// Square cells, so that neighbours meet in one straight line.
const StyleSheet& SquareButtonSheet() {
  static const auto& sheet = *new StyleSheet("* { border-radius: 0px; }");
  return sheet;
}

// The header on a drawing area, whose cells a button that is never shown lends its look.
class ListBoxHeaderGTK final : public ListBoxHeader {
 public:
  ListBoxHeaderGTK(CommonListbox& list, int32_t panelIndex, const Rect& bounds,
                   HeaderPaintDelegate* delegate)
      : ListBoxHeader(list, panelIndex, bounds, delegate),
        mButton(GObjectRef<GtkWidget>::Sink(gtk_button_new())) {
    SquareButtonSheet().ApplyTo(mButton.Get());
    SetTransparent(false);
    GtkWidget* area = gtk_drawing_area_new();
    InstallWidget(area);
    ConnectDrawSignal(area, *this);
  }

  ~ListBoxHeaderGTK() override { gtk_widget_destroy(mButton.Get()); }

 protected:
  void DrawColumnBackground(Graphics& graphics, const Rect& cell, int32_t column) override {
    // GTK draws nothing of a cell wider than the X server's coordinates reach, which a huge column
    // is; it is drawn as far as it shows.
    Rect shown = cell;
    shown.left = std::max<double>(shown.left, mBounds.left - kCutEdgeRoom);
    shown.right = std::min<double>(shown.right, mBounds.right + kCutEdgeRoom);
    const Rect native = ConvertRectToNativeWindow(graphics, shown, EdgeLimit::kNone);
    int x = Saturate<int>(native.left.value);
    const int y = Saturate<int>(native.top.value);
    int width = ToWidgetSize(native.Width());
    const int height = ToWidgetSize(native.Height());
    if (width <= 0 || height <= 0) return;
    // Each cell's frame covers its left neighbour's last column, so neighbours share one line.
    if (column > 0) {
      --x;
      ++width;
    }
    const GtkStateFlags flags = FlagsOf(StateOf(column));
    GtkStyleContext* style = gtk_widget_get_style_context(mButton.Get());
    graphics.DrawNative([&](cairo_t* cr) {
      cairo_save(cr);
      gtk_style_context_save(style);
      gtk_style_context_set_state(style, flags);
      gtk_render_background(style, cr, x, y, width, height);
      gtk_render_frame(style, cr, x, y, width, height);
      gtk_style_context_restore(style);
      cairo_restore(cr);
    });
  }

 private:
  static GtkStateFlags FlagsOf(CellState state) {
    switch (state) {
      case CellState::kActive: return GTK_STATE_FLAG_ACTIVE;
      case CellState::kHot: return GTK_STATE_FLAG_PRELIGHT;
      case CellState::kNormal: break;
    }
    return GTK_STATE_FLAG_NORMAL;
  }

  GObjectRef<GtkWidget> mButton;
};

}  // namespace

ListBoxHeader* NewListBoxHeader(CommonListbox& list, int32_t panelIndex, const Rect& bounds,
                                HeaderPaintDelegate* delegate) {
  return new ListBoxHeaderGTK(list, panelIndex, bounds, delegate);
}

}  // namespace vell
