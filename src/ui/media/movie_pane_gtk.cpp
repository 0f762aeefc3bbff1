/*
 * Makes the pane's GTK drawing area at once, and its GStreamer player at the first successful
 * MakePlayer.
 */
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/media/gstreamer_library.h"
#include "ui/media/movie_pane.h"

namespace vell {

MoviePane::MoviePane(const PanePlace& place, MoviePaneDelegate* delegate)
    : ControlPane(place, delegate) {
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  InstallWidget(area);
  ConnectMouseSignals(area, *this);
  // Realized now, so that a window exists before a player is made for the widget.
  gtk_widget_realize(area);
}

MediaPlayer* MoviePane::MakePlayer() {
  if (!mPlayer && InitializeGStreamer()) mPlayer = NewGStreamerMediaPlayer(*this, GetWidget());
  return mPlayer.get();
}

}  // namespace vell
