#pragma once

#include <cstdint>
#include <functional>

namespace vell {

// -1, 0 or 1 as `a` is less than, equal to or greater than `b`. A NaN equals everything.
template <typename T>
constexpr int32_t CompareThreeWay(T a, T b) {
  constexpr std::less<T> kLess;
  return kLess(a, b) ? -1 : kLess(b, a) ? 1 : 0;
}

}  // namespace vell
