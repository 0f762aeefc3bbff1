#pragma once

// GTK, for the files that call it. Several calls that GTK 3 deprecates have no replacement with
// the same behaviour, so a file that includes this is not warned about them.
#include <gtk/gtk.h>

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
