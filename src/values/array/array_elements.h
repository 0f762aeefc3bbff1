// What sets the element types of arrays apart: how they are counted and how they are compared.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>

#include "core/string/string_storage.h"
#include "vell/auto.h"
#include "vell/object.h"
#include "vell/string.h"
#include "vell/string_functions.h"
#include "vell/text.h"

namespace vell {

// Numbers and pointers, which own nothing.
template <typename T>
struct PlainElement {
  using Value = T;
  // An Int8 array may sit in an Int32 variable, so its Get must fill the whole register.
  using Result = std::conditional_t<std::is_integral_v<T>,
                                    std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>, T>;
  static constexpr bool kIsCounted = false;

  static void LockValue(T) {}
  static void UnlockValue(T) {}
  static void UnlockValues(std::span<const T>) {}
  static bool Less(T a, T b) { return std::less<T>()(a, b); }
  static bool Equal(T a, T b) { return a == b || (IsNaN(a) && IsNaN(b)); }

  static bool IsNaN([[maybe_unused]] T value) {
    if constexpr (std::is_floating_point_v<T>) return std::isnan(value);
    return false;
  }
};

// Values of which the array holds one reference each. All-zero bytes are Nil.
template <typename T, auto Lock, auto Unlock, auto Compare>
struct CountedElement {
  using Value = T;
  using Result = T;
  static constexpr bool kIsCounted = true;

  static void LockValue(T value) { Lock(value); }
  static void UnlockValue(T value) { Unlock(value); }
  static void UnlockValues(std::span<const T> values) {
    for (const T value : values) Unlock(value);
  }
  static bool Less(T a, T b) { return Compare(a, b) < 0; }
  static bool Equal(T a, T b) { return Compare(a, b) == 0; }
};

// Plain objects compare by identity, delegates by method and target, and the rest as Variants.
int32_t CompareObjectElements(RuntimeObject* a, RuntimeObject* b);

// Releasing an array of Strings is mostly the counting and the freeing, so that is done inline.
struct StringElement : CountedElement<stringStorage*, RetainStringStorage, ReleaseStringStorage,
                                      RuntimeStringCompare> {
  static void UnlockValues(std::span<stringStorage* const> values) {
    ReleaseStringStorages(values);
  }
};
using ObjectElement =
    CountedElement<RuntimeObject*, RuntimeLockObject, RuntimeUnlockObject, CompareObjectElements>;
using TextElement =
    CountedElement<RuntimeText*, RuntimeLockText, RuntimeUnlockText, RuntimeCompareText>;
using AutoElement =
    CountedElement<RuntimeAuto, RuntimeLockAuto, RuntimeUnlockAuto, RuntimeCompareAuto>;

}  // namespace vell
