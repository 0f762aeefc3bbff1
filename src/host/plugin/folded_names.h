// Maps whose keys, names of classes, members and host functions, match without regard to ASCII
// case, and are looked up without a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/bytes.h"

namespace vell {

// Setting bit 5 of every byte folds ASCII capitals onto small letters. It also folds a few other
// pairs ('@' and '`', '[' and '{'), which only makes those collide in the hash; equality tells
// them apart.
struct FoldedHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const {
    constexpr uint64_t kFold = 0x2020202020202020;
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15;
    uint64_t hash = name.size() * kMultiplier;
    size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
      uint64_t word;
      std::memcpy(&word, name.data() + at, sizeof word);
      hash = (hash ^ (word | kFold)) * kMultiplier;
      hash ^= hash >> 29;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, name.data() + at, name.size() - at);
    hash = (hash ^ (tail | kFold)) * kMultiplier;
    return static_cast<size_t>(hash ^ (hash >> 32));
  }
};

struct FoldedEqual {
  using is_transparent = void;
  constexpr bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      const auto left = static_cast<uint8_t>(a[i]);
      const auto right = static_cast<uint8_t>(b[i]);
      if (left != right && ASCIIToLower(left) != ASCIIToLower(right)) return false;
    }
    return true;
  }
};

template <typename T>
using FoldedMap = std::unordered_map<std::string, T, FoldedHash, FoldedEqual>;

}  // namespace vell
