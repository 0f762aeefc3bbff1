/*
 * Finds menus in the live GTK widget tree, reads them as text and clicks their items. A path is
 * followed one caption at a time, from a shell to an item and from that item to its submenu.
 * MenuItemAt only looks, whereas ChooseMenuItem clicks each item on its way down and stops at the
 * first caption that it cannot find.
 */
#include "tests/support/menus.h"

#include <gtk/gtk.h>

#include "tests/support/widgets.h"

namespace test {
namespace {

// Depth first, so the first bar in child order wins. A null widget fails both type checks and
// gives null.
GtkWidget* FindMenuBar(GtkWidget* widget) {
  if (GTK_IS_MENU_BAR(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  for (GtkWidget* child : ChildrenOf(widget)) {
    if (GtkWidget* found = FindMenuBar(child)) return found;
  }
  return nullptr;
}

GtkWidget* SubmenuOf(GtkWidget* item) {
  return item ? gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)) : nullptr;
}

std::string CaptionOf(GtkWidget* item) {
  if (GTK_IS_SEPARATOR_MENU_ITEM(item)) return "-";
  return gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(item))));
}

GtkWidget* ItemIn(GtkWidget* shell, std::string_view caption) {
  if (shell) {
    for (GtkWidget* item : ChildrenOf(shell)) {
      if (CaptionOf(item) == caption) return item;
    }
  }
  ADD_FAILURE() << "There is no menu item " << caption;
  return nullptr;
}

std::string Describe(GtkWidget* item) {
  std::string text = CaptionOf(item);
  if (GTK_IS_CHECK_MENU_ITEM(item)) {
    // The mark goes in front, the arrow behind and the parentheses around both, so a ticked but
    // disabled item "Bold" reads "([x] Bold)".
    text.insert(0, gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)) ? "[x] " : "[ ] ");
  }
  if (SubmenuOf(item)) text += " >";
  return gtk_widget_get_sensitive(item) ? text : "(" + text + ")";
}

GtkWidget* MenuOnScreen() {
  for (GtkWidget* window : TopLevelWindows()) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
    if (GTK_IS_MENU(child) && IsOnScreen(window)) return child;
  }
  return nullptr;
}

}  // namespace

GtkWidget* MenuBarOf(Target window) { return FindMenuBar(window.TopLevel()); }

GtkWidget* MenuItemAt(GtkWidget* shell, std::initializer_list<std::string_view> path) {
  GtkWidget* item = nullptr;
  for (const std::string_view caption : path)
    item = ItemIn(item ? SubmenuOf(item) : shell, caption);
  return item;
}

GtkWidget* SubmenuAt(GtkWidget* shell, std::initializer_list<std::string_view> path) {
  return SubmenuOf(MenuItemAt(shell, path));
}

std::vector<std::string> ReadMenu(GtkWidget* shell) {
  std::vector<std::string> items;
  if (!shell) return items;
  for (GtkWidget* item : ChildrenOf(shell)) {
    if (gtk_widget_get_visible(item)) items.push_back(Describe(item));
  }
  return items;
}

void ChooseMenuItem(Target window, std::initializer_list<std::string_view> path) {
  GtkWidget* item = nullptr;
  for (const std::string_view caption : path) {
    GtkWidget* shell = item ? SubmenuOf(item) : MenuBarOf(window);
    item = ItemIn(shell, caption);
    if (!item) return;
    // The click of the round before opens this submenu, and its items can be clicked only once it
    // is shown.
    WaitUntilOnScreen(shell);
    Click(CenterOf(item));
  }
}

void WhenMenuShows(std::function<void(GtkWidget*)> act) {
  // The action takes no argument, so it looks the menu up again to hand it to `act`.
  When(MenuOnScreen, [act = std::move(act)] { act(MenuOnScreen()); });
}

}  // namespace test
