// Which shared libraries are in this process.
#pragma once

#include <link.h>

#include <string_view>

namespace test {

// Whether a library whose path holds this piece of a name is loaded.
inline bool IsLibraryLoaded(std::string_view piece) {
  const auto find = [](dl_phdr_info* info, size_t, void* wanted) {
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    return static_cast<int>(name.find(*static_cast<std::string_view*>(wanted)) !=
                            std::string_view::npos);
  };
  return dl_iterate_phdr(find, &piece) != 0;
}

}  // namespace test
