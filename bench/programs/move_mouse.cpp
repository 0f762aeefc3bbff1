// Opens a window with as many buttons as its argument says, each handling "MouseMove", moves the
// mouse over them many times and prints the seconds that the moves took. Given "bare" first, the
// window is GTK's own, with the buttons in a GtkFixed that handles the moves.

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/programs/first_paint.h"
#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/control.h"
#include "vell/window.h"

using namespace bench;
using namespace standin;

namespace {

constexpr int kMoves = 2000;
// The whole path is 2,000 times 7, or 14,000 pixels, cut into rows as wide as the window.
constexpr int kStepInPixels = 7;

// Both sides count here, and the total is printed so that a run shows how many moves were handled.
int gMovesSeen = 0;

void CountMove(RuntimeObject*, int64_t, int64_t) { ++gMovesSeen; }

// Through GTK, as the X server's events come, along rows that cross many buttons.
void MoveMouse(GtkWidget* content) {
  // The widget must be realized by now, since it has no GdkWindow before that.
  GdkWindow* window = gtk_widget_get_window(content);
  GdkDevice* pointer =
      gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  gint left = 0;
  gint top = 0;
  gdk_window_get_origin(window, &left, &top);
  for (int move = 0; move < kMoves; ++move) {
    GdkEvent* event = gdk_event_new(GDK_MOTION_NOTIFY);
    // gdk_event_free drops a reference to the window, so the event needs one of its own.
    event->motion.window = GDK_WINDOW(g_object_ref(window));
    event->motion.send_event = TRUE;
    event->motion.time = GDK_CURRENT_TIME;
    event->motion.x = move * kStepInPixels % kWindowWidth;
    // Integer division gives the row, and rows lie 7 pixels apart. Were the window 700 wide, move
    // 250 would be 1,750 pixels along: row 2, x 350 and y 14.
    event->motion.y = move * kStepInPixels / kWindowWidth * kStepInPixels % kWindowHeight;
    event->motion.x_root = left + event->motion.x;
    event->motion.y_root = top + event->motion.y;
    gdk_event_set_device(event, pointer);
    // The handlers run before this returns, so the timing covers them and no move waits in a
    // queue.
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
}

// Once the window is on the screen, and then the process ends.
void MoveAfterFirstFrame(GtkWidget* window, GtkWidget* content) {
  // Static because the callbacks below are plain function pointers and cannot capture; it keeps
  // the content of the first call.
  static GtkWidget* const sContent = content;
  const auto afterFirstFrame = +[](GtkWidget*, cairo_t*, gpointer) -> gboolean {
    // The moves start from an idle callback, outside the draw handler.
    g_idle_add(
        +[](gpointer) -> gboolean {
          const gint64 start = g_get_monotonic_time();
          MoveMouse(sContent);
          const double seconds = static_cast<double>(g_get_monotonic_time() - start) / 1e6;
          std::printf("%f %d\n", seconds, gMovesSeen);
          std::fflush(stdout);
          // Ends the process without flushing stdio, hence the fflush before it.
          _exit(0);
        },
        nullptr);
    return GDK_EVENT_PROPAGATE;
  };
  g_signal_connect_after(window, "draw", G_CALLBACK(afterFirstFrame), nullptr);
}

void OpenWindowAndMove(int buttons) {
  WindowDesign design = {.bounds = {20, 40, kWindowWidth, kWindowHeight}};
  for (int index = 0; index < buttons; ++index) {
    const ButtonPlace place = PlaceOfButton(index);
    design.controls.push_back({.type = "DesktopButton",
                               .name = "Button" + std::to_string(index),
                               .bounds = Bounds{place.x, place.y, place.width, place.height},
                               .properties = {{"Caption", "B"}},
                               .handlers = {{"MouseMove", CountMove}}});
  }
  const Object window = OpenWindow(design);
  // The buttons' parent is the container that gets the moves. Button0 is found by name, so the
  // count must be at least 1.
  GtkWidget* button = GTK_WIDGET(controlMacControlHandleGetter(Member(window, "Button0"), 0));
  MoveAfterFirstFrame(GTK_WIDGET(WindowHandleGetter(window, 0)), gtk_widget_get_parent(button));
}

int RunBare(int argc, char** argv, int buttons) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), kWindowWidth, kWindowHeight);
  GtkWidget* fixed = gtk_fixed_new();
  // A GtkFixed has no window by default; with its own, the event coordinates count from its
  // corner.
  gtk_widget_set_has_window(fixed, TRUE);
  gtk_widget_add_events(fixed, GDK_POINTER_MOTION_MASK);
  const auto count = +[](GtkWidget*, GdkEventMotion*, gpointer) -> gboolean {
    ++gMovesSeen;
    return GDK_EVENT_PROPAGATE;
  };
  g_signal_connect(fixed, "motion-notify-event", G_CALLBACK(count), nullptr);
  gtk_container_add(GTK_CONTAINER(window), fixed);
  PutButtons(fixed, buttons);
  MoveAfterFirstFrame(window, fixed);
  gtk_widget_show_all(window);
  // Does not return in a normal run, as the idle callback ends the process.
  gtk_main();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string_view(argv[1]) == "bare")
    return RunBare(argc, argv, std::atoi(argv[2]));
  const int buttons = argc > 1 ? std::atoi(argv[1]) : 1;
  return Run(
      {.handlers = {{"Opening", [buttons](RuntimeObject*) { OpenWindowAndMove(buttons); }}}});
}
