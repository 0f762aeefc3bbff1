// The sanitizers ask an executable for these. They excuse the system's libraries, never ours.

#include "vell/types.h"

extern "C" {

// The leak checker misreads the thread-local blocks that glibc makes for a library opened after
// threads began, such as GIO's TLS back end, and crashes while it scans them.
VELL_API const char* __asan_default_options() {
  return "allocator_may_return_null=1:print_suppressions=0:intercept_tls_get_addr=0";
}

VELL_API const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// Fontconfig refers to its memory by offsets, which the leak checker cannot follow. GLib makes its
// first table of quarks while it loads, and lets it go, on purpose, when a program such as
// GStreamer needs a larger one.
VELL_API const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:_dl_init\n"; }

// GLib's own locks are futexes that the race checker does not see. Pango guards the threads
// on which it looks for fonts with them.
VELL_API const char* __tsan_default_suppressions() {
  return "called_from_lib:libglib-2.0.so\nrace:libfontconfig.so\n";
}
}
