#include "ui/menus/menu_gtk.h"

#include <algorithm>

#include "graphics/picture/picture_pixbuf.h"
#include "ui/gtk/control_font.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "ui/menus/menu_choice.h"
#include "ui/pane/event_scope.h"
#include "ui/window/menu_enabling.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace vell {
namespace {

GObjectRef<GtkAccelGroup> NewAccelGroup() {
  return GObjectRef<GtkAccelGroup>::Adopt(gtk_accel_group_new());
}

std::string CaptionOf(const Menu& menu) { return ToGtkText(ConvertMnemonics(menu.GetText())); }

GtkWidget* NewItemWidget(const Menu& menu) {
  switch (menu.GetLook()) {
    case Menu::Look::kSeparator: return gtk_separator_menu_item_new();
    case Menu::Look::kCheckItem:
      return gtk_check_menu_item_new_with_mnemonic(CaptionOf(menu).c_str());
    case Menu::Look::kImageItem: break;
  }
  return gtk_image_menu_item_new_with_mnemonic(CaptionOf(menu).c_str());
}

// GTK goes on using an item, and the shell it is in, after it has activated the item.
void KeepUntilIdle(GtkWidget* widget) {
  if (!widget) return;
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE, [](gpointer) { return G_SOURCE_REMOVE; }, g_object_ref(widget),
      g_object_unref);
}

// The next time that it opens, GTK sizes the menu afresh.
void ForgetFittedSize(GtkWidget* menu, gpointer) {
  g_signal_handlers_disconnect_by_func(menu, reinterpret_cast<gpointer>(ForgetFittedSize), nullptr);
  gtk_window_set_default_size(GTK_WINDOW(gtk_widget_get_toplevel(menu)), -1, -1);
}

// GTK fixes the size of an open menu's window, and would scroll what no longer fits out of sight.
// Like GTK, this lets the menu reach no further than the bottom of the monitor's work area.
void FitIfOpen(GtkWidget* shell) {
  if (!GTK_IS_MENU(shell) || !gtk_widget_get_visible(shell)) return;
  GtkWidget* toplevel = gtk_widget_get_toplevel(shell);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (!GTK_IS_WINDOW(toplevel) || !window) return;
  GtkRequisition size;
  gtk_widget_get_preferred_size(toplevel, nullptr, &size);
  GdkRectangle area;
  gdk_monitor_get_workarea(
      gdk_display_get_monitor_at_window(gdk_window_get_display(window), window), &area);
  int left = 0, top = 0;
  gdk_window_get_origin(window, &left, &top);
  size.height = std::max(1, std::min(size.height, area.y + area.height - top));
  gtk_window_set_default_size(GTK_WINDOW(toplevel), size.width, size.height);
  gtk_window_resize(GTK_WINDOW(toplevel), size.width, size.height);
  const auto forget = reinterpret_cast<gpointer>(ForgetFittedSize);
  if (!g_signal_handler_find(shell, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr, forget, nullptr)) {
    g_signal_connect(shell, "hide", G_CALLBACK(ForgetFittedSize), nullptr);
  }
}

void EnableMenusOfFrontWindow() {
  Window* window = GetFrontmostMenuBarWindow();
  if (!window) return;
  const EventScope scope(*window);
  UpdateMenuEnabling(*window);
}

// Closes the menu of a title that is no longer on the screen, if it is open.
gboolean CloseMenuOfHiddenTitle(gpointer data) {
  GtkWidget* title = GTK_WIDGET(data);
  if (gtk_widget_get_mapped(title)) return G_SOURCE_REMOVE;
  GtkWidget* menuBar = gtk_widget_get_parent(title);
  if (GTK_IS_MENU_SHELL(menuBar) &&
      gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(menuBar)) == title) {
    gtk_menu_shell_cancel(GTK_MENU_SHELL(menuBar));
  }
  GtkWidget* menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(title));
  if (menu && gtk_widget_get_visible(menu)) gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
  return G_SOURCE_REMOVE;
}

// GTK opens the title's submenu next, also when a handler has destroyed both: it gets an empty one.
// A menu whose title or menu bar a handler hid would stay open, holding the pointer and the
// keyboard, below nothing that could close it. It is closed once GTK is done, since for a mnemonic
// GTK opens it once more after this returns.
void PrepareToOpen(GtkWidget* title) {
  EnableMenusOfFrontWindow();
  if (!gtk_widget_get_parent(title)) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), gtk_menu_new());
  } else if (!gtk_widget_get_mapped(title)) {
    g_idle_add_full(G_PRIORITY_HIGH_IDLE, CloseMenuOfHiddenTitle, g_object_ref(title),
                    g_object_unref);
  }
}

}  // namespace

XMenuGTK::XMenuGTK(Menu& menu) : mMenu(menu), mRoot(*this), mAccelGroup(NewAccelGroup()) {
  BuildItem();
  Link();
}

XMenuGTK::XMenuGTK(Menu& menu, XMenuGTK& parent)
    : mMenu(menu), mParent(&parent), mRoot(parent.mRoot) {
  BuildItem();
  Link();
}

XMenuGTK::XMenuGTK(Menu& menu, Window& window)
    : mMenu(menu),
      mRoot(*this),
      mShell(GObjectRef<GtkWidget>::Sink(gtk_menu_bar_new())),
      mWindow(&window),
      mAccelGroup(NewAccelGroup()) {
  window.SetAccelGroup(mAccelGroup.Get());
  Link();
}

XMenuGTK::~XMenuGTK() {
  std::erase(mMenu.mCopies, this);
  mChildren.clear();
  if (mItem) DestroyItem();
  if (mShell) gtk_widget_destroy(mShell.Get());
}

void XMenuGTK::Link() {
  mMenu.mCopies.push_back(this);
  if (mMenu.HasSubmenu()) GetShell();
  for (size_t position = 0; position < mMenu.GetCount(); ++position) InsertChild(position);
}

GtkWidget* XMenuGTK::GetShell() {
  if (!mShell) {
    mShell = GObjectRef<GtkWidget>::Sink(gtk_menu_new());
    AttachSubmenu();
  }
  return mShell.Get();
}

bool XMenuGTK::IsPoppedUp() const { return mShell && gtk_widget_get_visible(mShell.Get()); }

GtkWidget* XMenuGTK::LendShell() {
  GtkWidget* shell = GetShell();
  if (mItem) gtk_menu_item_set_submenu(GTK_MENU_ITEM(mItem.Get()), nullptr);
  mIsShellLent = true;
  return shell;
}

void XMenuGTK::ReturnShell() {
  mIsShellLent = false;
  AttachSubmenu();
}

void XMenuGTK::AttachSubmenu() {
  if (mItem && mShell && !mIsShellLent) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(mItem.Get()), mShell.Get());
  }
}

void XMenuGTK::InsertChild(size_t position) {
  std::unique_ptr<XMenuGTK> child(new XMenuGTK(mMenu.GetItem(position), *this));
  gtk_menu_shell_insert(GTK_MENU_SHELL(GetShell()), child->mItem.Get(), static_cast<int>(position));
  mChildren.insert(mChildren.begin() + position, std::move(child));
  FitIfOpen(mShell.Get());
}

void XMenuGTK::RemoveChild(size_t position) {
  const std::unique_ptr<XMenuGTK> child = std::move(mChildren[position]);
  mChildren.erase(mChildren.begin() + position);
  FitIfOpen(mShell.Get());
}

void XMenuGTK::BuildItem() {
  mItem = GObjectRef<GtkWidget>::Sink(NewItemWidget(mMenu));
  mAccelerator = {};
  if (ShowsCaption())
    g_signal_connect(mItem.Get(), "activate", G_CALLBACK(OnMenuItemActivate), this);
  AttachSubmenu();
  ShowShortcut();
  ShowMark();
  if (mMenu.GetEnabledIcon()) ShowIcon();
  ShowSensitivity();
  ShowVisibility();
}

// A GtkMenuItem would take its submenu with it, and an open menu would go on pointing at the item.
// Taking the submenu away unrealizes it, so one that is popped up is closed first: it would stay on
// the screen, holding the pointer, unable to take a click.
void XMenuGTK::DestroyItem() {
  GtkWidget* item = mItem.Get();
  g_signal_handlers_disconnect_by_data(item, this);
  GtkWidget* shell = gtk_widget_get_parent(item);
  if (GTK_IS_MENU_SHELL(shell) && gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(shell)) == item) {
    if (IsMenuBarTitle()) gtk_menu_shell_cancel(GTK_MENU_SHELL(shell));
    gtk_menu_shell_deselect(GTK_MENU_SHELL(shell));
  }
  if (IsPoppedUp() && !mIsShellLent) gtk_menu_shell_cancel(GTK_MENU_SHELL(mShell.Get()));
  if (mShell) gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), nullptr);
  gtk_widget_destroy(item);
}

void XMenuGTK::Rebuild() {
  if (!mItem) return;
  DestroyItem();
  BuildItem();
  if (!mParent) return;
  const auto& siblings = mParent->mChildren;
  const auto self = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& each) { return each.get() == this; });
  gtk_menu_shell_insert(GTK_MENU_SHELL(mParent->GetShell()), mItem.Get(),
                        static_cast<int>(self - siblings.begin()));
  FitIfOpen(mParent->GetShell());
}

void XMenuGTK::ShowText() {
  if (!ShowsCaption()) return;
  gtk_menu_item_set_label(GTK_MENU_ITEM(mItem.Get()), CaptionOf(mMenu).c_str());
  FitIfOpen(gtk_widget_get_parent(mItem.Get()));
}

void XMenuGTK::ShowShortcut() {
  if (!ShowsCaption()) return;
  GtkAccelGroup* group = mRoot.mAccelGroup.Get();
  if (mAccelerator.keyValue) {
    gtk_widget_remove_accelerator(mItem.Get(), group, mAccelerator.keyValue,
                                  GdkModifierType(mAccelerator.modifiers));
  }
  mAccelerator = mMenu.GetShortcut();
  if (mAccelerator.keyValue) {
    gtk_widget_add_accelerator(mItem.Get(), "activate", group, mAccelerator.keyValue,
                               GdkModifierType(mAccelerator.modifiers), GTK_ACCEL_VISIBLE);
  }
  FitIfOpen(gtk_widget_get_parent(mItem.Get()));
}

// GTK changes the mark by activating the item.
void XMenuGTK::ShowMark() {
  if (!mItem || mMenu.GetLook() != Menu::Look::kCheckItem) return;
  const auto handler = reinterpret_cast<gpointer>(OnMenuItemActivate);
  g_signal_handlers_block_by_func(mItem.Get(), handler, this);
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(mItem.Get()), mMenu.GetChecked());
  g_signal_handlers_unblock_by_func(mItem.Get(), handler, this);
}

void XMenuGTK::ShowIcon() {
  if (!mItem || mMenu.GetLook() != Menu::Look::kImageItem) return;
  const Window* window = mRoot.mWindow ? mRoot.mWindow : GetFrontmostMenuBarWindow();
  auto* item = GTK_IMAGE_MENU_ITEM(mItem.Get());
  gtk_image_menu_item_set_always_show_image(item, true);
  gtk_image_menu_item_set_image(item, CreateIconFromPicture(mMenu.GetEnabledIcon().Get(), window));
  FitIfOpen(gtk_widget_get_parent(mItem.Get()));
}

// A title that is hidden while its menu is open takes the menu with it.
void XMenuGTK::ShowVisibility() {
  if (!mItem) return;
  gtk_widget_set_visible(mItem.Get(), mMenu.GetVisible());
  if (IsMenuBarTitle() && !mMenu.GetVisible()) CloseMenuOfHiddenTitle(mItem.Get());
  FitIfOpen(gtk_widget_get_parent(mItem.Get()));
}

void XMenuGTK::ShowSensitivity() {
  if (ShowsCaption() && !IsMenuBarTitle()) gtk_widget_set_sensitive(mItem.Get(), mMenu.IsEnabled());
}

// The application's handlers may destroy `self`.
void XMenuGTK::OnMenuItemActivate(GtkWidget* widget, XMenuGTK* self) {
  KeepUntilIdle(widget);
  KeepUntilIdle(gtk_widget_get_parent(widget));
  self->ShowMark();
  if (self->IsMenuBarTitle()) return PrepareToOpen(widget);

  Menu& menu = self->mMenu;
  if (menu.HasSubmenu() || !menu.IsEnabled()) return;
  if (const ActionCallback callback = self->mRoot.mActionCallback) return callback(menu);
  DispatchMenuItemAction(menu, nullptr);
}

}  // namespace vell
