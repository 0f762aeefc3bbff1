// Maps whose keys, names of classes, members and host functions, match without regard to ASCII
// case, and are looked up without a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/bytes.h"

namespace vell {

struct FoldedHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : name) hash = (hash ^ ASCIIToLower(static_cast<uint8_t>(c))) * 0x100000001b3;
    return static_cast<size_t>(hash);
  }
};

struct FoldedEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoringCase(a, b); }
};

template <typename T>
using FoldedMap = std::unordered_map<std::string, T, FoldedHash, FoldedEqual>;

}  // namespace vell
