#include <map>
#include <optional>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/string/string_functions.h"
#include "graphics/picture/picture_pixbuf.h"
#include "ui/control/runtime_control.h"
#include "ui/controls/toolbar.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "ui/gtk/pane_widget.h"
#include "ui/menus/menu_gtk.h"
#include "ui/menus/menu_item.h"
#include "ui/window/window.h"

namespace vell {
namespace {

class ToolbarImpGTK;

// A drop-down button's menu, from the moment its arrow is pressed until the menu has closed. It is
// lent for that time only, since the menu is its item's submenu otherwise, and one menu is on the
// screen at a time.
struct LentMenu {
  WeakPane<ToolbarImpGTK> pane;
  ToolItemImp* item;  // the pane shows it for as long as the menu is lent
  GtkMenuToolButton* button;
  ObjectHandle menuItem;  // keeps the node and its copy alive
  XMenuGTK::ActionCallback previousCallback;
};

std::optional<LentMenu> sLentMenu;

// GTK goes on using a widget after the signal in which the application may have removed it.
void KeepUntilIdle(GtkWidget* widget) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE, [](gpointer) { return G_SOURCE_REMOVE; }, g_object_ref(widget),
      g_object_unref);
}

// GTK shows a toolbar's arrow, which lists the items that do not fit, while it lays the toolbar
// out, and lays it out no more then: the arrow stays without a place, unseen, until the window
// changes size. The toolbar is laid out again once that layout is over.
void OnOverflowArrowShown(GtkWidget*, GtkWidget* toolbar) {
  g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      [](gpointer bar) {
        if (gtk_widget_get_parent(GTK_WIDGET(bar))) gtk_widget_queue_resize(GTK_WIDGET(bar));
        return G_SOURCE_REMOVE;
      },
      g_object_ref(toolbar), g_object_unref);
}

// Before any item comes, the arrow is the toolbar's only child.
void LayOutAgainWhenArrowShows(GtkWidget* toolbar) {
  GtkWidget* arrow = nullptr;
  gtk_container_forall(
      GTK_CONTAINER(toolbar),
      [](GtkWidget* child, gpointer found) { *static_cast<GtkWidget**>(found) = child; }, &arrow);
  if (arrow) g_signal_connect(arrow, "show", G_CALLBACK(OnOverflowArrowShown), toolbar);
}

std::string LabelOf(const ToolItemImp& item) {
  return ToGtkText(stripAmpersandsCopy(item.Caption()));
}

const char* LabelOrNull(const std::string& label) {
  return label.empty() ? nullptr : label.c_str();
}

void ShowHelpTag(GtkWidget* widget, const ToolItemImp& item) {
  const std::string helpTag = ToGtkText(item.HelpTag());
  if (helpTag.empty()) {
    gtk_widget_set_has_tooltip(widget, false);
  } else {
    gtk_widget_set_tooltip_text(widget, helpTag.c_str());
  }
}

// A control in a toolbar lies outside its window's content, where the window's press handling
// would find nothing: its widget takes the mouse by itself meanwhile.
void SetWindowPressHandling(GtkWidget* control, SubPane& pane, bool on) {
  for (const char* signal : {"button-press-event", "button-release-event"}) {
    const guint id = g_signal_lookup(signal, GTK_TYPE_WIDGET);
    const auto match = GSignalMatchType(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA);
    if (on) {
      g_signal_handlers_unblock_matched(control, match, id, 0, nullptr, nullptr, &pane);
    } else {
      g_signal_handlers_block_matched(control, match, id, 0, nullptr, nullptr, &pane);
    }
  }
}

class ToolbarImpGTK final : public ToolbarImp {
 public:
  ToolbarImpGTK(const PanePlace& place, ToolbarDelegate* delegate);
  ~ToolbarImpGTK() override;

  void InsertItem(size_t position, ToolItemImp& item) override;
  void RemoveItemAt(int64_t position) override;
  void SetDropDownMenu(ToolItemImp& item, RuntimeObject* menu) override;
  bool SetIcon(ToolItemImp& item, RuntimeObject* picture) override;
  void SetPushed(ToolItemImp& item, bool pushed) override;

  // Its place and size are the window's top box's to give.
  void SetBounds(const Rect&, BoundsOptions) override {}
  void ShowWidget(bool show) override;

 private:
  GtkToolbar* Bar() const { return GTK_TOOLBAR(GetWidget()); }
  GtkToolItem* WidgetOf(const ToolItemImp& item) const;
  ToolItemImp* ItemOfWidget(GtkToolItem* widget) const;

  GtkToolItem* NewWidget(ToolItemImp& item);
  GtkToolItem* NewButton(ToolButtonImp& button);
  GtkToolItem* NewControlButton(ToolControlImp& item);
  void ReturnControlWidget(GtkToolItem* widget);

  void LendMenu(GtkMenuToolButton* button, ToolItemImp& item);
  static void ReleaseLentMenu();
  static void OnChosen(Menu& entry);
  static void OnMenuClosed(GtkMenuShell*, gpointer);

  void ResizeWindow();
  static void OnSizeAllocate(GtkWidget*, GdkRectangle* allocation, ToolbarImpGTK* self);
  static void OnClicked(GtkToolButton* widget, ToolbarImpGTK* self);
  static void OnToggled(GtkToggleToolButton* widget, ToolbarImpGTK* self);
  static void OnShowMenu(GtkMenuToolButton* widget, ToolbarImpGTK* self);

  WeakPane<Window> mWindow;
  std::optional<Rect> mKeptContent;    // while a resize waits
  std::vector<GtkToolItem*> mWidgets;  // at the positions of the items; the toolbar holds them
  // The control that each control item's widget was built with, which it gives back whatever the
  // item shows by then.
  std::map<GtkToolItem*, WeakPane<>> mControls;
};

ToolbarImpGTK::ToolbarImpGTK(const PanePlace& place, ToolbarDelegate* delegate)
    : ToolbarImp(place, delegate), mWindow(GetPaneWindow(this)) {
  AdoptWidget(gtk_toolbar_new());
  LayOutAgainWhenArrowShows(GetWidget());
  g_signal_connect(GetWidget(), "size-allocate", G_CALLBACK(OnSizeAllocate), this);
  Window* window = mWindow.Get();
  if (!window) return;
  gtk_box_pack_start(GTK_BOX(window->GetTopBox()), GetWidget(), false, false, 0);
  gtk_widget_show(GetWidget());
  window->AddToolbarWidget(GetWidget());
  window->RemoveFromPaneOrder(this);
}

ToolbarImpGTK::~ToolbarImpGTK() {
  if (sLentMenu &&
      std::ranges::find(mWidgets, GTK_TOOL_ITEM(sLentMenu->button)) != mWidgets.end()) {
    ReleaseLentMenu();
  }
  for (int64_t position = 0; position < std::ssize(mWidgets); ++position) {
    ReturnControlWidget(mWidgets[position]);
    if (GTK_IS_MENU_TOOL_BUTTON(mWidgets[position])) {
      gtk_menu_tool_button_set_menu(GTK_MENU_TOOL_BUTTON(mWidgets[position]), nullptr);
    }
  }
  if (Window* window = mWindow.Get()) window->RemoveToolbarWidget(GetWidget());
}

GtkToolItem* ToolbarImpGTK::WidgetOf(const ToolItemImp& item) const {
  const int64_t position = PositionOf(item);
  return position < 0 ? nullptr : mWidgets[position];
}

ToolItemImp* ToolbarImpGTK::ItemOfWidget(GtkToolItem* widget) const {
  const auto entry = std::ranges::find(mWidgets, widget);
  if (!VELL_CHECK_AS(entry != mWidgets.end(), "index != -1")) return nullptr;
  return GetItem(entry - mWidgets.begin());
}

void ToolbarImpGTK::InsertItem(size_t position, ToolItemImp& item) {
  position = std::min(position, ItemCount());
  ToolbarImp::InsertItem(position, item);
  GtkToolItem* widget = NewWidget(item);
  gtk_toolbar_insert(Bar(), widget, static_cast<int>(position));
  mWidgets.insert(mWidgets.begin() + position, widget);
  if (const ToolButtonImp* button = item.AsButton();
      button && button->IsDropDown() && MenuOf(button->DropDownMenu().Get())) {
    gtk_menu_tool_button_set_menu(GTK_MENU_TOOL_BUTTON(widget), gtk_menu_new());
  }
}

GtkToolItem* ToolbarImpGTK::NewWidget(ToolItemImp& item) {
  if (ToolButtonImp* button = item.AsButton()) return NewButton(*button);
  if (ToolControlImp* control = item.AsControl()) return NewControlButton(*control);
  // A plain item shows nothing, but has a place like any other.
  return gtk_tool_item_new();
}

GtkToolItem* ToolbarImpGTK::NewButton(ToolButtonImp& button) {
  const ToolButtonStyle style = button.StyleKind();
  if (style == ToolButtonStyle::kSeparator || style == ToolButtonStyle::kSpace ||
      style == ToolButtonStyle::kFlexibleSpace) {
    GtkToolItem* separator = gtk_separator_tool_item_new();
    if (style != ToolButtonStyle::kSeparator) {
      gtk_separator_tool_item_set_draw(GTK_SEPARATOR_TOOL_ITEM(separator), false);
    }
    if (style == ToolButtonStyle::kFlexibleSpace) gtk_tool_item_set_expand(separator, true);
    gtk_widget_show(GTK_WIDGET(separator));
    return separator;
  }

  GtkWidget* icon = CreateIconFromPicture(button.Icon().Get(), this);
  if (icon) gtk_widget_show(icon);
  const std::string label = LabelOf(button);
  GtkToolItem* widget = nullptr;
  if (style == ToolButtonStyle::kToggle) {
    widget = gtk_toggle_tool_button_new();
    if (!label.empty()) gtk_tool_button_set_label(GTK_TOOL_BUTTON(widget), label.c_str());
    if (icon) gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(widget), icon);
    if (button.IsPushed()) gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(widget), true);
    g_signal_connect(widget, "toggled", G_CALLBACK(OnToggled), this);
  } else if (button.IsDropDown()) {
    widget = gtk_menu_tool_button_new(icon, LabelOrNull(label));
    g_signal_connect(widget, "show-menu", G_CALLBACK(OnShowMenu), this);
    g_signal_connect(widget, "clicked", G_CALLBACK(OnClicked), this);
  } else {
    widget = gtk_tool_button_new(icon, LabelOrNull(label));
    g_signal_connect(widget, "clicked", G_CALLBACK(OnClicked), this);
  }
  gtk_tool_item_set_is_important(widget, true);
  gtk_widget_set_sensitive(GTK_WIDGET(widget), button.IsEnabled());
  gtk_widget_show(GTK_WIDGET(widget));
  ShowHelpTag(GTK_WIDGET(widget), button);
  return widget;
}

// The control's own widget stands in the item, over its caption, and leaves before the item goes.
// Inside a button it would never get a click. A toolbar, or one that it stands in, is not shown
// inside it: GTK would lay out a widget inside itself for ever.
GtkToolItem* ToolbarImpGTK::NewControlButton(ToolControlImp& item) {
  GtkToolItem* widget = gtk_tool_item_new();
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(widget), box);
  SubPane* pane = item.ControlPane();
  GtkWidget* control = pane ? pane->GetWidget() : nullptr;
  if (control && (control == GetWidget() || gtk_widget_is_ancestor(GetWidget(), control))) {
    control = nullptr;
  }
  if (control) {
    const auto held = GObjectRef<GtkWidget>::Retain(control);
    GtkWidget* parent = gtk_widget_get_parent(control);
    // Taken from another item that shows it, it has left its window already.
    const bool isInWindow = !parent || !GTK_IS_TOOL_ITEM(gtk_widget_get_parent(parent));
    if (parent) gtk_container_remove(GTK_CONTAINER(parent), control);
    gtk_box_pack_start(GTK_BOX(box), control, true, false, 0);
    if (isInWindow) SetWindowPressHandling(control, *pane, false);
    mControls.emplace(widget, pane);
  }
  if (const std::string label = LabelOf(item); !label.empty()) {
    GtkWidget* caption = gtk_label_new(label.c_str());
    gtk_box_pack_end(GTK_BOX(box), caption, false, false, 0);
    gtk_widget_show(caption);
  }
  gtk_tool_item_set_is_important(widget, true);
  gtk_widget_set_sensitive(GTK_WIDGET(widget), item.IsEnabled());
  // The control shows as its Visible property says, and its own parts as it keeps them.
  gtk_widget_show(box);
  gtk_widget_show(GTK_WIDGET(widget));
  ShowHelpTag(GTK_WIDGET(widget), item);
  return widget;
}

void ToolbarImpGTK::ReturnControlWidget(GtkToolItem* widget) {
  const auto shown = mControls.find(widget);
  if (shown == mControls.end()) return;
  SubPane* pane = shown->second.Get();
  mControls.erase(shown);
  GtkWidget* own = pane ? pane->GetWidget() : nullptr;
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(widget));
  if (!own || !box || gtk_widget_get_parent(own) != box) return;
  const auto held = GObjectRef<GtkWidget>::Retain(own);
  gtk_container_remove(GTK_CONTAINER(box), own);
  SetWindowPressHandling(own, *pane, true);
  PutPaneInContainer(*pane);
}

void ToolbarImpGTK::RemoveItemAt(int64_t position) {
  ToolItemImp* item = GetItem(position);
  if (!item) return;
  GtkToolItem* widget = mWidgets[position];
  // Compared as tool items: the widget may be any kind of item.
  if (sLentMenu && GTK_TOOL_ITEM(sLentMenu->button) == widget) ReleaseLentMenu();
  ReturnControlWidget(widget);
  mWidgets.erase(mWidgets.begin() + position);
  g_signal_handlers_disconnect_by_data(widget, this);
  KeepUntilIdle(GTK_WIDGET(widget));
  gtk_widget_destroy(GTK_WIDGET(widget));
  // Last, since it may let go of the item's object.
  ToolbarImp::RemoveItemAt(position);
}

// The arrow is usable while the button has a menu; the real one is attached only while it shows.
// An item that stands here more than once has an arrow at each place that was built since it
// became a drop-down button: a change of style builds only its first place anew.
void ToolbarImpGTK::SetDropDownMenu(ToolItemImp& item, RuntimeObject* menu) {
  const ToolButtonImp* button = item.AsButton();
  if (!button || !button->IsDropDown()) return;
  for (int64_t position = 0; position < std::ssize(mWidgets); ++position) {
    if (GetItem(position) != &item || !GTK_IS_MENU_TOOL_BUTTON(mWidgets[position])) continue;
    auto* widget = GTK_MENU_TOOL_BUTTON(mWidgets[position]);
    if (sLentMenu && sLentMenu->button == widget) ReleaseLentMenu();
    gtk_menu_tool_button_set_menu(widget, MenuOf(menu) ? gtk_menu_new() : nullptr);
  }
}

bool ToolbarImpGTK::SetIcon(ToolItemImp& item, RuntimeObject* picture) {
  ToolButtonImp* button = item.AsButton();
  if (!button || !button->IsDropDown()) return false;
  GtkToolItem* widget = WidgetOf(item);
  if (!widget) return true;
  button->SetIcon(picture);
  // A place built before the item became a drop-down button may be a separator.
  if (!GTK_IS_TOOL_BUTTON(widget)) return true;
  GtkWidget* icon = CreateIconFromPicture(picture, this);
  if (icon) gtk_widget_show(icon);
  gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(widget), icon);
  return true;
}

void ToolbarImpGTK::SetPushed(ToolItemImp& item, bool pushed) {
  GtkToolItem* widget = WidgetOf(item);
  if (!widget || !GTK_IS_TOGGLE_TOOL_BUTTON(widget)) return;
  auto* toggle = GTK_TOGGLE_TOOL_BUTTON(widget);
  if (gtk_toggle_tool_button_get_active(toggle) == pushed) return;
  // Each toolbar that shows the item reports the turn, after those before it.
  HandOverPendingException();
  gtk_toggle_tool_button_set_active(toggle, pushed);
}

void ToolbarImpGTK::ShowWidget(bool show) {
  const bool wasVisible = gtk_widget_get_visible(GetWidget());
  ToolbarImp::ShowWidget(show);
  if (gtk_widget_get_visible(GetWidget()) != wasVisible) ResizeWindow();
}

// Keeps the content's size, with the toolbar's new height above it.
void ToolbarImpGTK::ResizeWindow() {
  if (Window* window = mWindow.Get()) window->SetSize(window->Width(), window->Height(), true);
}

void ToolbarImpGTK::OnSizeAllocate(GtkWidget*, GdkRectangle* allocation, ToolbarImpGTK* self) {
  self->mBounds = Rect::FromSize(0, 0, self->FromDevicePixels(Pixels(allocation->width)),
                                 self->FromDevicePixels(Pixels(allocation->height)));
  RuntimeControl* control = self->GetRunControl();
  if (!control || (control->mBounds.Width() == self->mBounds.Width() &&
                   control->mBounds.Height() == self->mBounds.Height())) {
    return;
  }
  control->mBounds = self->mBounds;
  // GTK lets no window be resized while it lays it out, and the content that is laid out after the
  // toolbar would have shrunk by then.
  Window* window = self->mWindow.Get();
  if (!window || self->mKeptContent) return;
  self->mKeptContent = Rect::FromSize(0, 0, window->Width(), window->Height());
  g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      [](gpointer data) {
        auto* pane = static_cast<WeakPane<ToolbarImpGTK>*>(data);
        ToolbarImpGTK* self = pane->Get();
        Window* window = self ? self->mWindow.Get() : nullptr;
        if (!window) return G_SOURCE_REMOVE;
        const Rect content = *std::exchange(self->mKeptContent, std::nullopt);
        window->SetSize(content.Width(), content.Height(), true);
        return G_SOURCE_REMOVE;
      },
      new WeakPane<ToolbarImpGTK>(self),
      [](gpointer data) { delete static_cast<WeakPane<ToolbarImpGTK>*>(data); });
}

void ToolbarImpGTK::OnClicked(GtkToolButton* widget, ToolbarImpGTK* self) {
  const SignalScope scope(*self);
  if (ToolItemImp* item = self->ItemOfWidget(GTK_TOOL_ITEM(widget))) self->ReportPress(*item);
}

void ToolbarImpGTK::OnToggled(GtkToggleToolButton* widget, ToolbarImpGTK* self) {
  const SignalScope scope(*self);
  ToolItemImp* item = self->ItemOfWidget(GTK_TOOL_ITEM(widget));
  if (!item) return;
  if (ToolButtonImp* button = item->AsButton()) {
    button->SetPushed(gtk_toggle_tool_button_get_active(widget));
  }
  self->ReportPress(*item);
}

// GTK asks just before the arrow opens the menu.
void ToolbarImpGTK::OnShowMenu(GtkMenuToolButton* widget, ToolbarImpGTK* self) {
  if (ToolItemImp* item = self->ItemOfWidget(GTK_TOOL_ITEM(widget))) self->LendMenu(widget, *item);
}

void ToolbarImpGTK::LendMenu(GtkMenuToolButton* button, ToolItemImp& item) {
  ReleaseLentMenu();
  const ToolButtonImp* imp = item.AsButton();
  Menu* menu = imp ? MenuOf(imp->DropDownMenu().Get()) : nullptr;
  if (!menu) return;
  XMenuGTK& copy = menu->GetOwnCopy();
  GtkWidget* shell = copy.LendShell();
  gtk_menu_tool_button_set_menu(button, shell);
  g_signal_connect(shell, "deactivate", G_CALLBACK(OnMenuClosed), nullptr);
  sLentMenu = LentMenu{.pane = this,
                       .item = &item,
                       .button = button,
                       .menuItem = ObjectHandle(menu->GetOwner()),
                       .previousCallback = copy.SetActionCallback(OnChosen)};
}

// The choice reaches the toolbar alone, and neither the entry's own event nor any menu handler.
// The menu has closed and this callback has been taken by now, so the menu goes back before the
// handler runs, which may show it again.
void ToolbarImpGTK::OnChosen(Menu& entry) {
  if (!sLentMenu) return;
  const WeakPane<ToolbarImpGTK> pane = sLentMenu->pane;
  ToolItemImp* item = sLentMenu->item;
  ReleaseLentMenu();
  if (pane) pane->ReportDropDownChoice(*item, entry);
}

// The menu closes before the chosen entry is activated, which still needs the callback.
void ToolbarImpGTK::OnMenuClosed(GtkMenuShell* shell, gpointer) {
  g_signal_handlers_disconnect_by_func(shell, reinterpret_cast<gpointer>(OnMenuClosed), nullptr);
  g_idle_add(
      [](gpointer) {
        ReleaseLentMenu();
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

void ToolbarImpGTK::ReleaseLentMenu() {
  if (!sLentMenu) return;
  LentMenu lent = std::move(*sLentMenu);
  sLentMenu.reset();
  XMenuGTK& copy = MenuOf(lent.menuItem.Get())->GetOwnCopy();
  GtkWidget* shell = copy.GetShell();
  g_signal_handlers_disconnect_by_func(shell, reinterpret_cast<gpointer>(OnMenuClosed), nullptr);
  copy.SetActionCallback(std::move(lent.previousCallback));
  // The button is there until its pane or its item goes, each of which lets go of the menu first.
  gtk_menu_tool_button_set_menu(lent.button, lent.pane ? gtk_menu_new() : nullptr);
  copy.ReturnShell();
}

}  // namespace

ToolbarImp* ToolbarImp::Create(const PanePlace& place, ToolbarDelegate* delegate) {
  return new ToolbarImpGTK(place, delegate);
}

}  // namespace vell
