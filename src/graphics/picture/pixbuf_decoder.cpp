#include "graphics/picture/pixbuf_decoder.h"

#include <algorithm>

#include "graphics/surface/drawable.h"

namespace vell {
namespace {

bool FitsInABitmap(int width, int height) {
  return std::max<int64_t>(width, height) <= kMaxBitmapExtent;
}

// A loader that is asked for no pixels at all gives up at once.
void RefuseIfTooLarge(GdkPixbufLoader* loader, int width, int height, gpointer isTooLarge) {
  if (FitsInABitmap(width, height)) return;
  *static_cast<bool*>(isTooLarge) = true;
  gdk_pixbuf_loader_set_size(loader, 0, 0);
}

}  // namespace

GObjectRef<GdkPixbuf> DecodePixbufFile(const char* path) {
  int width = 0;
  int height = 0;
  // Whatever cannot tell its size cannot give its pixels either.
  if (!gdk_pixbuf_get_file_info(path, &width, &height) || !FitsInABitmap(width, height)) {
    return {};
  }
  return GObjectRef<GdkPixbuf>::Adopt(gdk_pixbuf_new_from_file(path, nullptr));
}

GObjectRef<GdkPixbuf> DecodePixbufData(std::string_view data) {
  if (data.empty()) return {};
  const auto loader = GObjectRef<GdkPixbufLoader>::Adopt(gdk_pixbuf_loader_new());
  bool isTooLarge = false;
  g_signal_connect(loader.Get(), "size-prepared", G_CALLBACK(RefuseIfTooLarge), &isTooLarge);
  const bool isWritten = gdk_pixbuf_loader_write(
      loader.Get(), reinterpret_cast<const guchar*>(data.data()), data.size(), nullptr);
  // Closed in any case, since a loader must be before it goes.
  const bool isClosed = gdk_pixbuf_loader_close(loader.Get(), nullptr);
  if (!isWritten || !isClosed || isTooLarge) return {};
  return GObjectRef<GdkPixbuf>::Retain(gdk_pixbuf_loader_get_pixbuf(loader.Get()));
}

}  // namespace vell
