#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace vell {

// A table of values by number. It does not own what a pointer value points to.
template <typename T>
class IntMap {
 public:
  void SetValue(uint32_t key, T value) { mValues.insert_or_assign(key, std::move(value)); }
  bool Contains(uint32_t key) const { return mValues.contains(key); }

  // Leaves `value` as it is when the key is absent.
  bool Lookup(uint32_t key, T& value) const {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return false;
    value = found->second;
    return true;
  }

  void Remove(uint32_t key) { mValues.erase(key); }
  void RemoveAll() { mValues.clear(); }

 private:
  std::unordered_map<uint32_t, T> mValues;
};

}  // namespace vell
