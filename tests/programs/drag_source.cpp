// Another program, from whose window one piece of data can be dragged:
//
//   drag_source TARGET DATA [hold]
//
// With the TARGET "text" it offers the text in every form that GTK's own widgets offer. With "hold"
// it prints "asked" when the drop asks for the data, and gives it once a line comes in.
//
// It prints the middle of its window, "begun" when a drag starts, "delete" when asked to delete its
// data, and "succeeded" or "failed" once the drag is over, its icon included.

#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kLeft = 900;
constexpr int kTop = 600;
constexpr int kSide = 200;

bool sWasCancelled = false;
bool sHoldsData = false;

gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer) {
  std::printf("%d %d\n", kLeft + kSide / 2, kTop + kSide / 2);
  return FALSE;
}

void OnBegin(GtkWidget*, GdkDragContext*, gpointer) {
  sWasCancelled = false;
  std::puts("begun");
}

constexpr guint kAsText = 1;

void OnDataWanted(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint info, guint,
                  const char* data) {
  if (sHoldsData) {
    std::puts("asked");
    char line[8];
    if (!std::fgets(line, sizeof line, stdin)) return;
  }
  if (info == kAsText) {
    gtk_selection_data_set_text(selection, data, -1);
    return;
  }
  gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                         reinterpret_cast<const guchar*>(data), std::strlen(data));
}

void OnDelete(GtkWidget*, GdkDragContext*, gpointer) { std::puts("delete"); }

gboolean OnCancelled(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer) {
  sWasCancelled = true;
  return TRUE;
}

gboolean ReportOutcome(gpointer outcome) {
  // The server has taken down the drag's windows before the next press can come.
  gdk_display_sync(gdk_display_get_default());
  std::puts(static_cast<const char*>(outcome));
  return G_SOURCE_REMOVE;
}

// The drag is over only when its context goes. Until then, after a refused drop, the drag icon
// flies back to where the drag began, above this window, and would take the next press there.
void OnEnd(GtkWidget*, GdkDragContext* context, gpointer) {
  const char* outcome = !sWasCancelled && gdk_drag_drop_succeeded(context) ? "succeeded" : "failed";
  const auto whenGone = +[](gpointer data, GObject*) { g_idle_add(ReportOutcome, data); };
  g_object_weak_ref(G_OBJECT(context), whenGone, const_cast<char*>(outcome));
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 3 && argc != 4) return 2;
  sHoldsData = argc == 4 && std::strcmp(argv[3], "hold") == 0;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_move(GTK_WINDOW(window), kLeft, kTop);
  gtk_window_set_default_size(GTK_WINDOW(window), kSide, kSide);
  const GtkTargetEntry target = {argv[1], 0, 0};
  gtk_drag_source_set(window, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_MOVE);
  if (std::strcmp(argv[1], "text") == 0) {
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(targets, kAsText);
    gtk_drag_source_set_target_list(window, targets);
    gtk_target_list_unref(targets);
  }
  g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), nullptr);
  g_signal_connect(window, "drag-begin", G_CALLBACK(OnBegin), nullptr);
  g_signal_connect(window, "drag-data-get", G_CALLBACK(OnDataWanted), argv[2]);
  g_signal_connect(window, "drag-data-delete", G_CALLBACK(OnDelete), nullptr);
  g_signal_connect(window, "drag-failed", G_CALLBACK(OnCancelled), nullptr);
  g_signal_connect(window, "drag-end", G_CALLBACK(OnEnd), nullptr);
  gtk_widget_show(window);
  gtk_main();
}
