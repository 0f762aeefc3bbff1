#pragma once

#include <string_view>

namespace vell {

// Whether JPEG, PNG, GIF or BMP data stops before its image is whole. GdkPixbuf takes much of such
// data for complete, and makes up the rest. False for any other format.
bool IsTruncatedPicture(std::string_view data);

}  // namespace vell
