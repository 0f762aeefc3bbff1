// What the programs that fill a bar with many items share: they print the seconds that the work
// takes, and each item has a caption of its own.
#pragma once

#include <glib.h>

#include <cstdio>
#include <string>

namespace bench {

inline std::string CaptionOf(int index) { return "Item " + std::to_string(index); }

template <typename Work>
void PrintSeconds(Work work) {
  const gint64 start = g_get_monotonic_time();
  work();
  std::printf("%f\n", static_cast<double>(g_get_monotonic_time() - start) / G_USEC_PER_SEC);
}

}  // namespace bench
