// Opens, paints and closes the gallery window 1,000 times. Prints the bytes that are in use after
// the first 100 rounds, when the caches are full, and after the last. Fails if objects are left.

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "examples/gallery/gallery.h"
#include "standin/application.h"
#include "standin/window_builder.h"
#include "vell/application.h"
#include "vell/encoding.h"
#include "vell/window.h"

using namespace standin;

namespace {

constexpr int kWarmRounds = 100;
constexpr int kRounds = 1000;

void OpenPaintAndClose(RuntimeClass* type) {
  const Object window = NewWindow(type);
  bool isPainted = false;
  const auto onDraw = +[](GtkWidget*, cairo_t*, bool* painted) -> gboolean {
    *painted = true;
    return false;
  };
  g_signal_connect(WindowHandleGetter(window, 0), "draw", G_CALLBACK(onDraw), &isPainted);
  while (!isPainted) RuntimeDoEvents(App(), -1);
  RuntimeCloseWindow(window);
}

}  // namespace

int main() {
  StartUp({});
  gallery::LoadPlugins();
  RuntimeClass* type = gallery::DefineGallery();
  // The process keeps the encoding that the data control takes, UTF-8, once it is made.
  const Object shared = Own(GetEncodingObjectFromCode(0x08000100));
  const int64_t objectsAtStart = RuntimeDebugObjectCount();
  for (int round = 1; round <= kRounds; ++round) {
    OpenPaintAndClose(type);
    if (round == kWarmRounds || round == kRounds) std::printf("%ld\n", RuntimeDebugMemoryUsed());
  }
  return RuntimeDebugObjectCount() == objectsAtStart ? EXIT_SUCCESS : EXIT_FAILURE;
}
