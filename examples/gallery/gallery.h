#pragma once

#include "standin/window_builder.h"

namespace gallery {

// The class of the gallery's window. Each New of it opens one.
RuntimeClass* DefineGallery();

// Loads the database engine whose records the gallery shows, once, before the first window opens.
void LoadPlugins();

}  // namespace gallery
