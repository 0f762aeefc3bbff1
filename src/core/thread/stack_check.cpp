#include "core/thread/stack_check.h"

#include "base/fast_thread_local.h"
#include "core/exception/raise.h"
#include "core/thread/scheduler.h"
#include "vell/thread.h"

namespace vell {
namespace {

// A tenth of the stack is kept for raising the exception and for whoever handles it.
constexpr uint64_t kReserveDivisor = 10;

// Stays 0 on a thread whose stack is not watched.
VELL_FAST_THREAD_LOCAL uint64_t tLowestAllowedFrame = 0;

}  // namespace

void WatchStack(StackBounds stack) {
  tLowestAllowedFrame = stack.top - stack.size + stack.size / kReserveDivisor;
}

}  // namespace vell

using namespace vell;

void RuntimeStackCheck() {
  if (reinterpret_cast<uint64_t>(__builtin_frame_address(0)) >= tLowestAllowedFrame) return;
  if (!IsOnPreemptiveThread()) RaiseFrameworkException(StackOverflowExceptionClass);
}
