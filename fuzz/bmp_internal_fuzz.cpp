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
  const std::string_view bytes = ViewBytes(data, size);
  if (IsTruncatedPicture(bytes) && bytes.starts_with(kBMPSignature) && bitmap) std::abort();
  return 0;
}
