// How the entry points of pictures refuse.
#pragma once

#include <cmath>

#include "core/exception/raise.h"

namespace vell {

inline void RaiseInvalidArgument(const char* message) {
  RaiseExceptionWithMessage(InvalidArgumentExceptionClass, message);
}

inline void RaiseUnsupported(const char* message) {
  RaiseExceptionWithMessage(UnsupportedOperationExceptionClass, message);
}

inline void RaiseUnsupportedFormat(const char* message) {
  RaiseExceptionWithMessage(UnsupportedFormatExceptionClass, message);
}

// What is wrong with the scale at which an image is asked for, or null.
inline const char* ScaleFault(double scale) {
  if (!std::isfinite(scale)) return "scale must be a finite value";
  return scale <= 0 ? "scale must be greater than zero" : nullptr;
}

}  // namespace vell
