#pragma once

#include <string_view>
#include <vector>

#include "graphics/surface/pixel_import.h"

namespace vell {

// A bitmap for each page that can be read; none without libtiff, which is loaded on first use.
std::vector<DrawableRef> ReadTIFFPages(const char* path, PixbufAlpha alpha);

// The first page of a TIFF file in memory, with its rows as they are stored and the default
// resolution. Null when it cannot be read.
DrawableRef ReadTIFFData(std::string_view data, PixbufAlpha alpha);

// Whether the bytes start as those of a TIFF file do.
bool IsTIFFData(std::string_view start);

}  // namespace vell
