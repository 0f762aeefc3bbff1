// Input: a BMP file, or for the test of truncation any picture file.

#include <cstdlib>

#include "base/bytes.h"
#include "graphics/picture/truncation.h"
#include "graphics/surface/pixel_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vell;
  const DrawableRef bitmap =
      DrawableFromBMPData({data, size}, BmpFileHeader::kPresent, Mutability::kMutable);
  // Every pixel takes at least a bit of the file.
  if (bitmap && bitmap->Width() * bitmap->Height() > 8.0 * size) std::abort();
  if (IsTruncatedPicture(ViewBytes(data, size)) && bitmap) std::abort();
  return 0;
}
