// long_toolbar vell|bare: prints the seconds that it takes to fill a window's toolbar with buttons
// and to empty it again, with tool items or with GTK's widgets alone.

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "bench/programs/long_bars.h"
#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/toolbar.h"

using namespace bench;
using namespace standin;

namespace {

constexpr int kItemCount = 1000;

void MeasureToolItems() {
  const Object window = OpenWindow(
      {.controls = {{.type = "DesktopToolbar", .name = "Bar", .bounds = {{0, 0, 300, 30}}}}});
  RuntimeObject* toolbar = Member(window, "Bar");
  // Looked up once, ahead of the clock, so the timed loop does not pay for a search by name.
  RuntimeClass* type = ClassNamed("DesktopToolbarButton");
  PrintSeconds([&] {
    for (int index = 0; index < kItemCount; ++index) {
      const Object item = Own(RuntimeNewObject(type));
      ToolItemCaptionSetter(item, Str(CaptionOf(index)));
      ToolbarAppendItem(toolbar, item);
    }
    // The index is also the count of buttons that stay: the first removal takes 999 and leaves 0
    // to 998 where they are.
    for (int index = kItemCount - 1; index >= 0; --index) ToolbarRemoveItem(toolbar, index);
  });
}

void MeasureWidgets() {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* toolbar = gtk_toolbar_new();
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_box_pack_start(GTK_BOX(box), toolbar, false, false, 0);
  PrintSeconds([&] {
    std::vector<GtkToolItem*> items;
    for (int index = 0; index < kItemCount; ++index) {
      items.push_back(gtk_tool_button_new(nullptr, CaptionOf(index).c_str()));
      // In a toolbar whose style puts text beside icons, GTK shows the label only for important
      // items, so without this the captions could drop out of the work.
      gtk_tool_item_set_is_important(items.back(), true);
      gtk_widget_show(GTK_WIDGET(items.back()));
      // The index equals the number of buttons so far, so each one goes to the end.
      gtk_toolbar_insert(GTK_TOOLBAR(toolbar), items.back(), index);
    }
    for (int index = kItemCount - 1; index >= 0; --index) {
      // Destruction also takes the button out of the toolbar, so no separate removal is needed.
      gtk_widget_destroy(GTK_WIDGET(items[index]));
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  StartUp({});
  argc > 1 && std::string_view(argv[1]) == "bare" ? MeasureWidgets() : MeasureToolItems();
}
