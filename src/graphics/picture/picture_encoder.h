#pragma once

#include <glib.h>

#include <cstdint>
#include <string_view>

#include "base/c_handle.h"
#include "core/string/string.h"

namespace vell {

// Stands for the format's own JPEG quality.
inline constexpr int32_t kDefaultPictureQuality = -1;

// The contents of a picture file, or nothing.
struct EncodedPicture {
  explicit operator bool() const { return data != nullptr; }
  std::string_view Bytes() const { return {data.get(), size}; }

  CHandle<gchar, g_free> data;
  size_t size = 0;
};

// `format` is a code of vell/picture.h. One that cannot be written raises, as does a Picture
// without an image. One that is no bitmap, or a quality outside 0 to 100, gives nothing without
// raising.
EncodedPicture EncodePicture(RuntimeObject* picture, int64_t format, int32_t quality);

// A Picture as the bytes of a PNG file, as a debugger shows it. Nil for Nil.
string PicturePacker(RuntimeObject* picture);

}  // namespace vell
