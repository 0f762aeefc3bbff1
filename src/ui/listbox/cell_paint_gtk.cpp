// The parts of a cell that GTK draws: the disclosure triangle and the check box.

#include <algorithm>

#include "base/check.h"
#include "base/saturate.h"
#include "graphics/drawing/native_window.h"
#include "ui/gtk/gtk.h"
#include "ui/listbox/cell_listbox.h"

namespace vell {
namespace {

// The least room for a check box; a theme may draw a larger one.
constexpr int kCheckBoxSide = 15;

// One renderer serves every list box; all of them draw on the main thread.
GtkCellRenderer* ToggleRenderer() {
  static GtkCellRenderer* const sRenderer = [] {
    GtkCellRenderer* renderer = gtk_cell_renderer_toggle_new();
    g_object_ref_sink(renderer);
    gtk_cell_renderer_set_alignment(renderer, 0, 0);
    gtk_cell_renderer_set_padding(renderer, 0, 0);
    return renderer;
  }();
  return sRenderer;
}

// The renderer cuts its box to the area that it is given, so the area takes the size that the
// widget's theme gives a box.
int CheckBoxSide(GtkCellRenderer* renderer, GtkWidget* widget) {
  gtk_cell_renderer_set_fixed_size(renderer, -1, -1);
  GtkRequisition natural{};
  gtk_cell_renderer_get_preferred_size(renderer, widget, nullptr, &natural);
  return std::max({kCheckBoxSide, natural.width, natural.height});
}

bool HasCairoContext(Graphics& graphics) {
  return VELL_CHECK_AS(graphics.Handle(kCairoContextHandle) != nullptr, "cr");
}

}  // namespace

void CellListbox::PaintDisclosureTriangle(Graphics& graphics, const Rect& rect, bool expanded) {
  if (!HasCairoContext(graphics)) return;
  const Rect native = ConvertRectToNativeWindow(graphics, rect, EdgeLimit::kNone);
  const Rect listRect = GetListRect();
  const int x = Saturate<int>(native.left.value);
  const int y = Saturate<int>(native.top.value);
  const double width =
      rect.right > listRect.right ? listRect.right - rect.left : double{native.Width()};
  const double height =
      rect.bottom > listRect.bottom ? listRect.bottom - rect.top : double{native.Height()};
  GtkStyleContext* style = gtk_widget_get_style_context(GetWidget());
  if (!style || !(width > 0) || !(height > 0)) return;
  const auto flags =
      expanded ? static_cast<GtkStateFlags>(GTK_STATE_FLAG_ACTIVE | GTK_STATE_FLAG_CHECKED)
               : GTK_STATE_FLAG_NORMAL;
  graphics.DrawNative([&](cairo_t* cr) {
    cairo_save(cr);
    gtk_style_context_save(style);
    gtk_style_context_set_state(style, flags);
    gtk_render_expander(style, cr, x, y, Saturate<int>(width), Saturate<int>(height));
    gtk_style_context_restore(style);
    cairo_restore(cr);
  });
}

void CellListbox::PaintCellCheckBox(Graphics& graphics, const Rect& cell, int64_t row,
                                    int64_t column, const CellEntry* entry) {
  if (!HasCairoContext(graphics) || !GetWidget()) return;
  GtkCellRenderer* renderer = ToggleRenderer();
  const int side = CheckBoxSide(renderer, GetWidget());
  // Drawing into another context moves the list's bounds, and the cells with them, but not the
  // column edges that the box is placed by: it keeps its place in the cell that is painted.
  const Rect laidOut = GetCellRect(row, column);
  Rect box = GetCheckBoxRect(row, column);
  MoveRect(box, cell.left - laidOut.left, cell.top - laidOut.top);
  const Points top = std::trunc((box.top + box.bottom) / 2 - side / 2.0);
  const Rect area = ConvertRectToNativeWindow(
      graphics, Rect::FromSize(std::trunc(box.left.value), top, side, side), EdgeLimit::kNone);
  const Rect pane = ConvertRectToNativeWindow(
      graphics, Rect::FromSize(mBounds.left, mBounds.top, graphics.Width(), graphics.Height()),
      EdgeLimit::kNone);
  const GdkRectangle cellArea{Saturate<int>(area.left.value), Saturate<int>(area.top.value),
                              Saturate<int>(double{area.Width()}),
                              Saturate<int>(double{area.Height()})};

  gtk_cell_renderer_set_sensitive(renderer, IsEnabled());
  const int32_t state = entry ? entry->checkState : 0;
  g_object_set(renderer, "inconsistent", state == 2, "active", state == 1, nullptr);
  gtk_cell_renderer_set_fixed_size(renderer, cellArea.width, cellArea.height);
  graphics.DrawNative([&](cairo_t* cr) {
    cairo_save(cr);
    cairo_rectangle(cr, pane.left, pane.top, pane.Width(), pane.Height());
    cairo_clip(cr);
    gtk_cell_renderer_render(renderer, cr, GetWidget(), &cellArea, &cellArea,
                             GTK_CELL_RENDERER_FOCUSED);
    cairo_restore(cr);
  });
}

}  // namespace vell
