#pragma once

#include <vector>

#include "graphics/surface/pixel_import.h"

namespace vell {

// A bitmap for each page that can be read; none without libtiff, which is loaded on first use.
std::vector<DrawableRef> ReadTIFFPages(const char* path, PixbufAlpha alpha);

}  // namespace vell
