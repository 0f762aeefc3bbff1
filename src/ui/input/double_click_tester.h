#pragma once

#include <cstdint>

#include "graphics/geometry/units.h"

namespace vell {

// Decides whether a press completes a double click. A third press starts a new pair.
class DoubleClickTester {
 public:
  // Records the press that GTK is delivering, at a position in device pixels.
  bool IsDoubleClick(int64_t modifiers, Pixels x, Pixels y);
  bool WasDoubleClick() const { return mResult; }

  // Whether the last press completed a double click and the present event follows it in time.
  bool WithinDoubleClickTime() const;
  void Reset() { *this = DoubleClickTester(); }

  // In ticks.
  static int32_t GetDoubleClickTime();

 private:
  Pixels mLastX{-1.0};
  Pixels mLastY{-1.0};
  bool mResult = false;
  bool mLastWasContextual = false;
  int64_t mLastTime = 0;
  int64_t mLastModifiers = 0;
};

}  // namespace vell
