#include "ui/controls/combo_box_widget.h"

#include "base/check.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/sub_pane.h"

namespace vell {
namespace {

template <typename Parent>
struct FittedWidget {
  Parent parent;
  SubPane* pane;
};

template <typename Parent>
SubPane*& PaneOf(gpointer widget) {
  return static_cast<FittedWidget<Parent>*>(widget)->pane;
}

template <typename Parent>
void AdjustSizeAllocation(GtkWidget* widget, GtkOrientation orientation, gint* /*minimum*/,
                          gint* /*natural*/, gint* /*position*/, gint* size) {
  const SubPane* pane = PaneOf<Parent>(widget);
  if (!VELL_CHECK(pane)) return;
  const bool isWidth = orientation == GTK_ORIENTATION_HORIZONTAL;
  *size = pane->ToWidgetSize(isWidth ? pane->Width() : pane->Height());
}

template <typename Parent, typename ParentClass>
GType RegisterFittedType(GType parent, const char* name) {
  const GClassInitFunc initClass = [](gpointer type, gpointer) {
    GTK_WIDGET_CLASS(type)->adjust_size_allocation = AdjustSizeAllocation<Parent>;
  };
  return g_type_register_static_simple(parent, name, sizeof(ParentClass), initClass,
                                       sizeof(FittedWidget<Parent>), nullptr, GTypeFlags{});
}

}  // namespace

GtkWidget* NewPopupWidget(SubPane& pane) {
  static const GType type = RegisterFittedType<GtkComboBoxText, GtkComboBoxTextClass>(
      GTK_TYPE_COMBO_BOX_TEXT, "VellComboBoxText");
  gpointer widget = g_object_new(type, nullptr);
  PaneOf<GtkComboBoxText>(widget) = &pane;
  return GTK_WIDGET(widget);
}

GtkWidget* NewComboBoxWidget(SubPane& pane) {
  static const GType type =
      RegisterFittedType<GtkComboBox, GtkComboBoxClass>(GTK_TYPE_COMBO_BOX, "VellComboBox");
  const auto store = GObjectRef<GtkListStore>::Adopt(gtk_list_store_new(1, G_TYPE_STRING));
  gpointer widget = g_object_new(type, "has-entry", TRUE, "model", store.Get(), nullptr);
  PaneOf<GtkComboBox>(widget) = &pane;
  gtk_combo_box_set_entry_text_column(GTK_COMBO_BOX(widget), 0);
  return GTK_WIDGET(widget);
}

}  // namespace vell
