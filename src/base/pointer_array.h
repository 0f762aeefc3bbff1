#pragma once

#include <cstdint>

namespace vell {

// A growable array of pointers that owns nothing they point to. A bad index fails a check and
// changes nothing. When memory runs out the array stays as it was.
class PointerArray {
 public:
  PointerArray() = default;
  PointerArray(const PointerArray&) = delete;
  PointerArray& operator=(const PointerArray&) = delete;
  ~PointerArray();

  int64_t Count() const { return mCount; }
  int64_t Capacity() const { return mCapacity; }
  // Leaves no spare capacity. New items are null.
  void SetCount(int64_t count);

  void* Get(int64_t index) const;
  void Set(int64_t index, void* item);
  void Insert(int64_t index, void* item);
  void Append(void* item) { Insert(mCount, item); }
  void Remove(int64_t index);

  // Exchanges two runs that do not overlap. The items between them keep their order.
  void SwapRanges(int32_t start1, int32_t length1, int32_t start2, int32_t length2);

 private:
  static constexpr int64_t kFirstGrowStep = 16;
  static constexpr int64_t kLastGrowStep = 4096;

  bool Holds(int64_t start, int64_t length) const;
  bool SetCapacity(int64_t capacity);

  void** mItems = nullptr;
  int64_t mCount = 0;
  int64_t mCapacity = 0;
  int64_t mGrowStep = kFirstGrowStep;
};

using GrowableArray = PointerArray;

}  // namespace vell
