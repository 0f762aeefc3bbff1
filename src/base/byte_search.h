#pragma once

#include <cstddef>
#include <string_view>

namespace vell {

// The offset of the first occurrence of `pattern` at or after `from`; npos when there is none.
size_t FindBytes(std::string_view text, std::string_view pattern, size_t from);

// How often the byte occurs.
size_t CountByte(std::string_view text, char byte);

}  // namespace vell
