// How the programs that measure one piece of work report it: the seconds it took, on a line of
// their standard output.
#pragma once

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

// Until GTK has nothing left to do.
inline void RunPendingEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

template <typename Work>
void PrintSeconds(Work work) {
  const gint64 start = g_get_monotonic_time();
  work();
  std::printf("%f\n", static_cast<double>(g_get_monotonic_time() - start) / G_USEC_PER_SEC);
  std::fflush(stdout);
}

// The program ends with the measurement, without taking its windows down.
template <typename Work>
[[noreturn]] void PrintSecondsAndExit(Work work) {
  PrintSeconds(work);
  _exit(0);
}

}  // namespace bench
