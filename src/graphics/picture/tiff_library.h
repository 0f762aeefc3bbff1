// The functions of libtiff that reading a TIFF picture calls. libtiff is loaded when the first TIFF
// file is read.
#pragma once

#include <cstdint>

#include "base/runtime_library.h"

// libtiff's own name for an open file.
struct tiff;

namespace vell {

struct TIFFFunctions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  LibraryFunction<tiff*(const char* path, const char* mode)> open{*this, "TIFFOpen"};
  LibraryFunction<void(tiff* file)> close{*this, "TIFFClose"};
  LibraryFunction<int(tiff* file)> readDirectory{*this, "TIFFReadDirectory"};
  LibraryFunction<int(tiff* file, uint32_t tag, ...)> getField{*this, "TIFFGetField"};
  LibraryFunction<int(tiff* file, uint32_t width, uint32_t height, uint32_t* pixels,
                      int orientation, int stopOnError)>
      readImage{*this, "TIFFReadRGBAImageOriented"};
};

}  // namespace vell
