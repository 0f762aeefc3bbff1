#include "base/c_handle.h"
#include "base/check.h"
#include "core/exception/raise.h"
#include "graphics/drawing/fonts.h"
#include "ui/controls/popup_menu.h"
#include "ui/gtk/control_font.h"
#include "ui/gtk/entry_editor.h"
#include "ui/gtk/fitted_type.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/gtk/pane_widget.h"
#include "ui/gtk/style_sheet.h"
#include "ui/pane/mouse.h"

namespace vell {
namespace {

constexpr gint kTextColumn = 0;

GtkWidget* NewPopupWidget() {
  static const GType type = RegisterFittedType(GTK_TYPE_COMBO_BOX_TEXT, "VellComboBoxText");
  return gtk_widget_new(type, nullptr);
}

GtkWidget* NewComboBoxWidget() {
  static const GType type = RegisterFittedType(GTK_TYPE_COMBO_BOX, "VellComboBox");
  const auto store = GObjectRef<GtkListStore>::Adopt(gtk_list_store_new(1, G_TYPE_STRING));
  GtkWidget* widget = gtk_widget_new(type, "has-entry", TRUE, "model", store.Get(), nullptr);
  gtk_combo_box_set_entry_text_column(GTK_COMBO_BOX(widget), kTextColumn);
  return widget;
}

gboolean IsSeparatorRow(GtkTreeModel* model, GtkTreeIter* row, gpointer) {
  gchar* text = nullptr;
  gtk_tree_model_get(model, row, kTextColumn, &text, -1);
  const CHandle<gchar, g_free> owner(text);
  return g_strcmp0(text, "-") == 0;
}

// Themes ask for a height that would cut off the text of a low control.
const StyleSheet& AnyHeightSheet() {
  static const auto& sheet =
      *new StyleSheet("* { min-height: 0; padding-top: 0; padding-bottom: 0; }");
  return sheet;
}

// The button that opens the list is an internal child.
GtkWidget* FindToggleButton(GtkWidget* widget) {
  if (GTK_IS_TOGGLE_BUTTON(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkWidget* button = nullptr;
  const GtkCallback search = [](GtkWidget* child, gpointer result) {
    if (GtkWidget* found = FindToggleButton(child)) *static_cast<GtkWidget**>(result) = found;
  };
  gtk_container_forall(GTK_CONTAINER(widget), search, &button);
  return button;
}

// The focus moves here rather than in GTK, which would open the list even if that closed the pane,
// or greyed or hid it, and then let the user choose a row of a control that takes none.
gboolean OnButtonPress(GtkWidget* button, GdkEventButton& event, SubPane& pane) {
  const EventScope scope(pane);
  if (OnPaneButtonPressEvent(button, &event, &pane)) return TRUE;
  if (event.button == GDK_BUTTON_PRIMARY) gtk_widget_grab_focus(button);
  return scope.Closed() || !gtk_widget_is_sensitive(button) || !gtk_widget_get_mapped(button);
}

// That button opens the list before a handler of "button-press-event" would have its turn.
gboolean OnButtonEvent(GtkWidget* button, GdkEvent* event, SubPane* pane) {
  switch (event->type) {
    case GDK_BUTTON_PRESS: return OnButtonPress(button, event->button, *pane);
    case GDK_BUTTON_RELEASE: return OnPaneButtonReleaseEvent(button, &event->button, pane);
    default: return FALSE;
  }
}

void OnListShown(GtkComboBox*, GParamSpec*, gpointer) { AbandonMousePress(); }

// GTK leaves the list open over a control that is greyed meanwhile, and lets the user choose from
// it.
void OnStateFlagsChanged(GtkWidget* widget, GtkStateFlags, gpointer) {
  if (!gtk_widget_is_sensitive(widget)) gtk_combo_box_popdown(GTK_COMBO_BOX(widget));
}

// What pop-up menus and combo boxes share: a GtkComboBox over a GtkListStore.
class RowListGTK : public PopupMenu {
 public:
  void SetFont(const FontStyle& font) override {
    ApplyControlFont(Child(), font, mFontProvider);
    SetOnCells("font-desc", CreatePangoFontDescription(font, GetWidgetScaleFactor()).get());
  }

 protected:
  RowListGTK(const PanePlace& place, PopupMenuDelegate* delegate, DataAwareControl& control,
             GtkWidget* widget)
      : PopupMenu(place, delegate, control) {
    InstallWidget(widget);
    // The application hears of the wheel first; MouseWheel below does what GTK would have done.
    PassWheelToWindow(widget);
    g_signal_connect(GetWidget(), "changed", G_CALLBACK(OnChanged), this);
    g_signal_connect(GetWidget(), "notify::popup-shown", G_CALLBACK(OnListShown), nullptr);
    g_signal_connect(GetWidget(), "state-flags-changed", G_CALLBACK(OnStateFlagsChanged), nullptr);

    GtkWidget* button = FindToggleButton(GetWidget());
    if (!VELL_CHECK(button)) return;
    AnyHeightSheet().ApplyTo(button);
    g_signal_connect(button, "event", G_CALLBACK(OnButtonEvent), this);
    ConnectFocusSignal(button, *this);
  }

  GtkComboBox* Combo() const { return GTK_COMBO_BOX(GetWidget()); }
  GtkTreeModel* Model() const { return gtk_combo_box_get_model(Combo()); }

  // The entry, or the view of the selected row.
  GtkWidget* Child() const { return gtk_bin_get_child(GTK_BIN(GetWidget())); }

  template <typename Value>
  void SetOnCells(const char* property, Value value) {
    const CHandle<GList, g_list_free> cells(gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(Combo())));
    for (const GList* cell = cells.get(); cell; cell = cell->next) {
      g_object_set(cell->data, property, value, nullptr);
    }
    gtk_widget_queue_resize(Child());
  }

  void ShowSelection(int32_t index) override { gtk_combo_box_set_active(Combo(), index); }

  // A wheel that the application let pass selects the next or the previous row, as GTK would.
  bool MouseWheel(Points, Points, Points, Points deltaY) override {
    if (deltaY == 0 || !IsEnabled()) return false;
    const int32_t step = deltaY < 0 ? -1 : 1;
    GtkTreeModel* model = Model();
    const int32_t count = gtk_tree_model_iter_n_children(model, nullptr);
    const bool hasSeparators = gtk_combo_box_get_row_separator_func(Combo()) != nullptr;
    for (int32_t index = gtk_combo_box_get_active(Combo()) + step; index >= 0 && index < count;
         index += step) {
      GtkTreeIter row;
      if (!gtk_tree_model_iter_nth_child(model, &row, nullptr, index)) break;
      if (hasSeparators && IsSeparatorRow(model, &row, nullptr)) continue;
      gtk_combo_box_set_active(Combo(), index);
      break;
    }
    return true;
  }

 private:
  void ShowRow(int32_t index, const string& text) override {
    gtk_list_store_insert_with_values(GTK_LIST_STORE(Model()), nullptr, index, kTextColumn,
                                      text.CString(), -1);
  }

  void HideRow(int32_t index) override {
    GtkTreeIter row;
    if (!gtk_tree_model_iter_nth_child(Model(), &row, nullptr, index)) return;
    gtk_list_store_remove(GTK_LIST_STORE(Model()), &row);
  }

  void HideAllRows() override { gtk_list_store_clear(GTK_LIST_STORE(Model())); }

  void ShowSeparators() override {
    gtk_combo_box_set_row_separator_func(Combo(), IsSeparatorRow, nullptr, nullptr);
  }

  static void OnChanged(GtkComboBox*, RowListGTK* self) {
    const SignalScope scope(*self);
    self->WidgetChanged();
  }

  GObjectRef<GtkCssProvider> mFontProvider;
};

class PopupMenuGTK final : public RowListGTK {
 public:
  PopupMenuGTK(const PanePlace& place, PopupMenuDelegate* delegate, DataAwareControl& control)
      : RowListGTK(place, delegate, control, NewPopupWidget()) {
    GtkWidget* cellView = Child();
    if (!VELL_CHECK_AS(GTK_IS_CELL_VIEW(cellView), "cellView && GTK_IS_CELL_VIEW(cellView)")) {
      return;
    }
    // A long text gives way to the arrow, and is shown whole in the open list.
    gtk_cell_view_set_fit_model(GTK_CELL_VIEW(cellView), FALSE);
    SetOnCells("ellipsize", PANGO_ELLIPSIZE_END);
    SetOnCells("ypad", 0u);
    gtk_combo_box_set_popup_fixed_width(Combo(), FALSE);
  }

  int32_t GetSelection() const override { return gtk_combo_box_get_active(Combo()); }

  // Like a combo box, it does not pass the request on to the panes around it.
  void EnableMenuItems() override {}
};

class ComboBoxGTK final : public RowListGTK {
 public:
  ComboBoxGTK(const PanePlace& place, PopupMenuDelegate* delegate, DataAwareControl& control)
      : RowListGTK(place, delegate, control, NewComboBoxWidget()), mEntry(Child()) {
    GtkWidget* entry = mEntry.Widget();
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 0);
    AnyHeightSheet().ApplyTo(entry);
    g_signal_connect(entry, "changed", G_CALLBACK(OnEntryChanged), this);
    ConnectMouseSignals(entry, *this);
    ConnectFocusSignal(entry, *this);
  }

  int32_t GetSelection() const override { return FindRow(GetText()); }
  string GetText() const override { return mEntry.GetText(); }
  EntryEditor* Entry() override { return &mEntry; }
  GtkWidget* GetRenderWidget() const override { return mEntry.Widget(); }

  void SetAutoComplete(bool completes) override {
    if (completes && !mCompletion) {
      mCompletion = GObjectRef<GtkEntryCompletion>::Adopt(gtk_entry_completion_new());
      gtk_entry_completion_set_model(mCompletion.Get(), Model());
      gtk_entry_completion_set_text_column(mCompletion.Get(), kTextColumn);
      gtk_entry_completion_set_inline_completion(mCompletion.Get(), TRUE);
    }
    gtk_entry_set_completion(GTK_ENTRY(mEntry.Widget()), completes ? mCompletion.Get() : nullptr);
  }

  // Typing replaces the text, unless the user has clicked at a place in it.
  void GotFocus() override {
    const CHandle<GdkEvent, gdk_event_free> event(gtk_get_current_event());
    if (event && event->type != GDK_BUTTON_PRESS) mEntry.SelectAll();
    RowListGTK::GotFocus();
  }

  void EnableMenuItems() override { mEntry.EnableEditItems(); }

  // The entry would take what is dropped on it from other programs for itself.
  void AcceptDataDrop(const string& type) override {
    RowListGTK::AcceptDataDrop(type);
    gtk_drag_dest_unset(mEntry.Widget());
  }

  void AcceptFileDrop(const string& fileType) override {
    RowListGTK::AcceptFileDrop(fileType);
    gtk_drag_dest_unset(mEntry.Widget());
  }

  bool MenuAction(RuntimeObject* item) override {
    const EventScope scope(*this);
    return mEntry.PerformEditItem(item);
  }

 private:
  void ShowSelection(int32_t index) override {
    RowListGTK::ShowSelection(index);
    if (index == kNoRow) mEntry.SetText({});
  }

  // Typing reports the row that the text selects first: what that report raised is offered before.
  static void OnEntryChanged(GtkEditable*, ComboBoxGTK* self) {
    const SignalScope scope(*self);
    HandOverPendingException();
    if (auto* delegate = self->LiveDelegate<PopupMenuDelegate>()) delegate->TextChanged(*self);
  }

  EntryEditor mEntry;
  GObjectRef<GtkEntryCompletion> mCompletion;
};

}  // namespace

PopupMenu* NewPopupMenuPane(const PanePlace& place, PopupMenuDelegate* delegate,
                            DataAwareControl& control) {
  return new PopupMenuGTK(place, delegate, control);
}

PopupMenu* NewComboBoxPane(const PanePlace& place, PopupMenuDelegate* delegate,
                           DataAwareControl& control) {
  return new ComboBoxGTK(place, delegate, control);
}

}  // namespace vell
