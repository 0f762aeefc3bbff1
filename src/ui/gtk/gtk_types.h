/*
 * Repeats the typedefs of GTK, GDK, cairo and Xlib, which C++ allows beside the real ones, so that
 * headers can name pointers to these types without including GTK.
 */
#pragma once

// The toolkit's types by name only, for headers that need no more.
typedef struct _cairo cairo_t;
// GDK's rectangle is cairo's integer rectangle, so the tag must be cairo's.
typedef struct _cairo_rectangle_int GdkRectangle;
typedef struct _GdkEventButton GdkEventButton;
typedef struct _GdkEventConfigure GdkEventConfigure;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _GdkEventMotion GdkEventMotion;
typedef struct _GdkScreen GdkScreen;
typedef struct _GdkWindow GdkWindow;
typedef struct _GtkAccelGroup GtkAccelGroup;
typedef struct _GtkClipboard GtkClipboard;
typedef struct _GtkCssProvider GtkCssProvider;
typedef struct _GtkLabel GtkLabel;
typedef struct _GtkStyleContext GtkStyleContext;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _XDisplay Display;
