// long_menu vell|bare: prints the seconds that it takes to fill a menu in a window's menu bar and
// to empty it again, with menu items or with GTK's widgets alone.

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "bench/programs/long_bars.h"
#include "standin/menu_builder.h"
#include "vell/window.h"

using namespace bench;
using namespace standin;

namespace {

// The timed loops make and remove this many items, after the bar and the menu are set up.
constexpr int kItemCount = 5000;

void MeasureMenuItems() {
  const Object bar = NewMenuBar({{"Long", "Long"}});
  const Object menu = MenuItemNamed(bar, "Long");
  // The bar is set on a window before the clock starts, so each timed append and removal works on
  // a menu that is already in place.
  WindowMenuBarSetter(OpenWindow({}), 0, bar);
  RuntimeClass* type = ClassNamed("DesktopMenuItem");
  PrintSeconds([&] {
    for (int index = 0; index < kItemCount; ++index) {
      const Object item = Own(RuntimeNewObject(type));
      MenuItemConstructor(item, Str(CaptionOf(index)), nullptr);
      RuntimeMenuItemAppend(menu, item);
    }
    // Takes the items from the end, 4999 down to 0, so that no removal shifts the index of an item
    // still to be removed.
    for (int index = kItemCount - 1; index >= 0; --index) RuntimeMenuItemRemoveIndex(menu, index);
  });
}

void MeasureWidgets() {
  GtkWidget* menu = gtk_menu_new();
  GtkWidget* title = gtk_menu_item_new_with_mnemonic("Long");
  GtkWidget* bar = gtk_menu_bar_new();
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), title);
  gtk_container_add(GTK_CONTAINER(gtk_window_new(GTK_WINDOW_TOPLEVEL)), bar);
  PrintSeconds([&] {
    std::vector<GtkWidget*> items;
    for (int index = 0; index < kItemCount; ++index) {
      // GTK copies the caption, so the temporary string need only live until the call returns.
      items.push_back(gtk_menu_item_new_with_mnemonic(CaptionOf(index).c_str()));
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), items.back());
      gtk_widget_show(items.back());
    }
    // Destroying an item also takes it out of the menu; the pointer left in the vector is not read
    // again.
    for (int index = kItemCount - 1; index >= 0; --index) gtk_widget_destroy(items[index]);
  });
}

}  // namespace

int main(int argc, char** argv) {
  StartUp({});
  // Any other first argument, or none, measures the library's items.
  argc > 1 && std::string_view(argv[1]) == "bare" ? MeasureWidgets() : MeasureMenuItems();
}
