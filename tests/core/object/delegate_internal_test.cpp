#include "core/object/delegate.h"

#include <glib.h>

#include <cinttypes>
#include <cstdio>

#include "standin/class_builder.h"
#include "tests/support/runtime.h"

extern "C" [[gnu::noinline]] void MethodOfTheApplication() { asm volatile(""); }

namespace test {
namespace {

// The debugger shows a delegate by what its method is called, which the table of functions that
// it may call gives as a String.
TEST(Delegate, IsNamedForTheDebuggerByItsMethod) {
  const auto named = [](RuntimeObject* delegate) {
    return Take(vell::DelegateTargetGetter(delegate, 0));
  };
  const Object target = New("WeakRef");
  EXPECT_EQ(named(Delegate(MethodOfTheApplication, MethodOfTheApplication, target)),
            "MethodOfTheApplication");

  // GLib lies outside the executable, so its functions have no name there.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08" PRIX32,
                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&g_get_monotonic_time)));
  const Code outside = reinterpret_cast<void (*)()>(&g_get_monotonic_time);
  EXPECT_EQ(named(Delegate(outside, outside)), std::string("&h") + digits);

  EXPECT_EQ(named(nullptr), "Nil");
  EXPECT_EQ(named(target), "Nil");
}

}  // namespace
}  // namespace test
