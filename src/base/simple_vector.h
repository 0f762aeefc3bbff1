#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "base/check.h"

namespace vell {

// A growable array that gives memory back as it empties and survives a bad index.
template <typename T>
class SimpleVector {
 public:
  // With a grow step of 0 the capacity doubles.
  explicit SimpleVector(size_t growStep = 0) : mGrowStep(growStep) {}

  SimpleVector(const SimpleVector& other) { *this = other; }

  SimpleVector& operator=(const SimpleVector& other) {
    if (this == &other) return *this;
    Clear();
    mGrowStep = other.mGrowStep;
    SetCapacity(other.mBufItems);
    std::copy(other.begin(), other.end(), begin());
    mQtyItems = other.mQtyItems;
    return *this;
  }

  size_t size() const { return mQtyItems; }
  size_t capacity() const { return mBufItems; }
  bool empty() const { return mQtyItems == 0; }
  T* begin() { return mBuf.get(); }
  T* end() { return begin() + mQtyItems; }
  const T* begin() const { return mBuf.get(); }
  const T* end() const { return begin() + mQtyItems; }

  // An index beyond the count but within the capacity extends the count.
  T& At(size_t index) {
    if (!VELL_CHECK_AS(index < mBufItems, "0")) return Scratch();
    mQtyItems = std::max(mQtyItems, index + 1);
    return mBuf[index];
  }

  const T& At(size_t index) const {
    return VELL_CHECK_AS(index < mBufItems, "0") ? mBuf[index] : Scratch();
  }

  // Both take a copy, since the value may be an element that growing is about to move.
  void Append(T value) {
    if (mQtyItems == mBufItems) Grow();
    mBuf[mQtyItems++] = std::move(value);
  }

  void Insert(T value, size_t index) {
    if (mQtyItems == mBufItems) Grow();
    std::move_backward(begin() + index, end(), end() + 1);
    mBuf[index] = std::move(value);
    ++mQtyItems;
  }

  void RemoveAt(size_t index) {
    std::move(begin() + index + 1, end(), begin() + index);
    mBuf[--mQtyItems] = T();
    const size_t slack = mBufItems - mQtyItems;
    if (slack <= 2 * (mGrowStep ? mGrowStep : mQtyItems)) return;
    const size_t step = mGrowStep ? mGrowStep : kSmallestStep;
    SetCapacity((mQtyItems / step + 1) * step);
  }

  T pop_back() { return VELL_CHECK_AS(!empty(), "0") ? std::move(mBuf[--mQtyItems]) : T(); }

  T& peek_back() {
    if (!VELL_CHECK_AS(!empty(), "mQtyItems <= mBufItems and mQtyItems > 0")) return Scratch();
    return mBuf[mQtyItems - 1];
  }

  // Drops the elements that no longer fit.
  void SetCapacity(size_t capacity) {
    if (capacity == mBufItems) return;
    auto buffer = std::make_unique<T[]>(capacity);
    mQtyItems = std::min(mQtyItems, capacity);
    std::move(begin(), end(), buffer.get());
    mBufItems = capacity;
    mBuf = std::move(buffer);
  }

  void Clear() {
    mQtyItems = mBufItems = 0;
    mBuf.reset();
  }

 private:
  static constexpr size_t kSmallestStep = 16;

  // What a bad index refers to once it has been reported.
  static T& Scratch() {
    thread_local T sScratch;
    return sScratch = T();
  }

  [[gnu::noinline]] void Grow() {
    SetCapacity(mBufItems + std::max(mGrowStep ? mGrowStep : mBufItems, kSmallestStep));
  }

  size_t mGrowStep = 0;
  std::unique_ptr<T[]> mBuf;
  size_t mQtyItems = 0;
  size_t mBufItems = 0;
};

}  // namespace vell
