// Decoding with GdkPixbuf, which believes the size that a picture's header claims and takes the
// memory for all of it, whatever the file holds. Each here reads the size first, and refuses a
// picture wider or higher than any bitmap can be before a single pixel is decoded.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string_view>

#include "base/gobject_ref.h"

namespace vell {

// Null for a file that cannot be read.
GObjectRef<GdkPixbuf> DecodePixbufFile(const char* path);

// Null for bytes that cannot be read. The format is known by the bytes alone.
GObjectRef<GdkPixbuf> DecodePixbufData(std::string_view data);

}  // namespace vell
