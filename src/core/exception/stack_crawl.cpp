#include "core/exception/stack_crawl.h"

#include <pthread.h>

#include "base/check.h"

namespace vell {
namespace {

#if defined(__aarch64__)
constexpr unw_regnum_t kFramePointerRegister = UNW_AARCH64_X29;
#else
constexpr unw_regnum_t kFramePointerRegister = UNW_X86_64_RBP;
#endif

uintptr_t ReadRegister(unw_cursor_t& cursor, unw_regnum_t which) {
  unw_word_t value = 0;
  return unw_get_reg(&cursor, which, &value) == 0 ? value : 0;
}

}  // namespace

StackBounds CurrentThreadStackBounds() {
  pthread_attr_t attributes;
  int rc = pthread_getattr_np(pthread_self(), &attributes);
  if (!VELL_CHECK_FORMAT(rc == 0, "rc == 0", "pthread_getattr_np: %i", rc)) return {};
  void* bottom = nullptr;
  size_t size = 0;
  rc = pthread_attr_getstack(&attributes, &bottom, &size);
  pthread_attr_destroy(&attributes);
  if (!VELL_CHECK_FORMAT(rc == 0, "rc == 0", "pthread_attr_getstack: %i", rc)) return {};
  return {reinterpret_cast<uintptr_t>(bottom) + size, size};
}

void CrawlStackFromContext(const MachineContext& context, const FrameVisitor& visitor) {
  MachineContext registers = context;
  unw_cursor_t cursor;
  if (unw_init_local(&cursor, &registers) != 0) return;
  do {
    const uintptr_t address = ReadRegister(cursor, UNW_REG_IP);
    if (address == 0 || visitor(address, ReadRegister(cursor, kFramePointerRegister))) return;
  } while (unw_step(&cursor) > 0);
}

uintptr_t ContextFramePointer(const MachineContext& context) {
  uintptr_t innermost = 0;
  CrawlStackFromContext(context, [&](uintptr_t, uintptr_t framePointer) {
    innermost = framePointer;
    return true;
  });
  return innermost;
}

}  // namespace vell
