#pragma once

#include "standin/window_builder.h"

namespace gallery {

// The class of the gallery's window. Each New of it opens one.
RuntimeClass* DefineGallery();

}  // namespace gallery
