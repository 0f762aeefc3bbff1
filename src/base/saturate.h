// The one way in which a number enters an integer type that may be too small for it.
#pragma once

#include <concepts>
#include <limits>
#include <utility>

namespace vell {

// Truncates toward zero and stops at the limits of `To`; NaN gives 0. That is what an Arm processor
// does by itself, whereas a plain cast is undefined out of range and differs on x86-64.
template <std::integral To, std::floating_point From>
constexpr To Saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if (value != value) return 0;
  if (value <= static_cast<From>(Limits::min())) return Limits::min();
  if (value >= static_cast<From>(Limits::max())) return Limits::max();
  return static_cast<To>(value);
}

template <std::integral To, std::integral From>
constexpr To Saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if (std::cmp_less(value, Limits::min())) return Limits::min();
  if (std::cmp_greater(value, Limits::max())) return Limits::max();
  return static_cast<To>(value);
}

template <std::integral T>
constexpr T SaturatingAdd(T left, T right) {
  T sum;
  if (!__builtin_add_overflow(left, right, &sum)) return sum;
  return right > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace vell
