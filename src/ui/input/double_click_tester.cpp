#include "ui/input/double_click_tester.h"

#include <cmath>

#include "core/loop/ticks.h"
#include "ui/gtk/current_event.h"
#include "ui/gtk/gtk.h"
#include "vell/global.h"

namespace vell {
namespace {

// In pixels, along each axis.
constexpr double kTolerance = 4;

bool IsNear(Pixels a, Pixels b) { return std::trunc(std::abs(a - b)) <= kTolerance; }

int32_t ReadDoubleClickTime() {
  gint milliseconds = 0;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &milliseconds, nullptr);
  return static_cast<int32_t>(milliseconds * kTicksPerSecond / 1000);
}

}  // namespace

bool DoubleClickTester::IsDoubleClick(int64_t modifiers, Pixels x, Pixels y) {
  if (mResult) mLastX = mLastY = -1;
  const bool isContextual = IsCMMClick();
  const int64_t now = GetCurrentEventTicks();
  mResult = modifiers == mLastModifiers && isContextual == mLastWasContextual &&
            now - mLastTime < GetDoubleClickTime() && IsNear(x, mLastX) && IsNear(y, mLastY);

  mLastX = x;
  mLastY = y;
  mLastWasContextual = isContextual;
  mLastTime = now;
  mLastModifiers = modifiers;
  return mResult;
}

bool DoubleClickTester::WithinDoubleClickTime() const {
  return mResult && GetCurrentEventTicks() - mLastTime < GetDoubleClickTime();
}

int32_t DoubleClickTester::GetDoubleClickTime() {
  static const int32_t ticks = ReadDoubleClickTime();
  return ticks;
}

}  // namespace vell
