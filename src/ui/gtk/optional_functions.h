// Functions of the libraries that the run time links to, which a system older than the one it was
// built on may lack. Each table is looked up at its first use; a function that is absent is null,
// and every caller has a way without it.
#pragma once

#include "base/runtime_library.h"
#include "ui/gtk/gtk.h"

namespace vell {

struct GtkFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  VELL_DECLARED_FUNCTION(gtk_entry_set_attributes)
  VELL_DECLARED_FUNCTION(gtk_popover_new)
  VELL_DECLARED_FUNCTION(gtk_popover_popdown)
  VELL_DECLARED_FUNCTION(gtk_popover_popup)
  VELL_DECLARED_FUNCTION(gtk_popover_set_pointing_to)
  VELL_DECLARED_FUNCTION(gtk_popover_set_position)
  VELL_DECLARED_FUNCTION(gtk_widget_get_scale_factor)
  // GLib's, and as new as the newest of these.
  VELL_DECLARED_FUNCTION(g_log_set_writer_func)
};

struct GdkFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  VELL_DECLARED_FUNCTION(gdk_display_get_monitor)
  VELL_DECLARED_FUNCTION(gdk_monitor_get_scale_factor)
  VELL_DECLARED_FUNCTION(gdk_screen_get_monitor_scale_factor)
};

struct CairoFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  VELL_DECLARED_FUNCTION(cairo_recording_surface_create)
};

extern RuntimeLibrary<GtkFunctions> gOptionalGtk;
extern RuntimeLibrary<GdkFunctions> gOptionalGdk;
extern RuntimeLibrary<CairoFunctions> gOptionalCairo;

}  // namespace vell
