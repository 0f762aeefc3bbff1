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

  // What libtiff calls to read a file that it did not open itself. The handle is the client's.
  using ReadProc = int64_t(void* handle, void* buffer, int64_t size);
  using SeekProc = uint64_t(void* handle, uint64_t offset, int whence);
  using CloseProc = int(void* handle);
  using SizeProc = uint64_t(void* handle);
  using MapProc = int(void* handle, void** base, uint64_t* size);
  using UnmapProc = void(void* handle, void* base, uint64_t size);

  LibraryFunction<tiff*(const char* path, const char* mode)> open{*this, "TIFFOpen"};
  LibraryFunction<tiff*(const char* name, const char* mode, void* handle, ReadProc* read,
                        ReadProc* write, SeekProc* seek, CloseProc* close, SizeProc* size,
                        MapProc* map, UnmapProc* unmap)>
      clientOpen{*this, "TIFFClientOpen"};
  LibraryFunction<void(tiff* file)> close{*this, "TIFFClose"};
  LibraryFunction<int(tiff* file)> readDirectory{*this, "TIFFReadDirectory"};
  LibraryFunction<int(tiff* file, uint32_t tag, ...)> getField{*this, "TIFFGetField"};
  LibraryFunction<int(tiff* file, uint32_t width, uint32_t height, uint32_t* pixels,
                      int orientation, int stopOnError)>
      readImage{*this, "TIFFReadRGBAImageOriented"};
};

}  // namespace vell
