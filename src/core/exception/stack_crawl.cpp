#include "core/exception/stack_crawl.h"

#include <pthread.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include "base/check.h"

// The dynamic linker's record of the stack pointer that the program started with.
extern "C" void* __libc_stack_end;

namespace vell {
namespace {

// Up to this limit nothing that the kernel places itself lies within the limit below the main
// thread's stack: it keeps the limit, a guard gap and the stack's random offset free there, and
// 128 MiB at the least. A process that raised its limit after it started is not covered.
constexpr rlim_t kLargestPlainStackLimit = rlim_t{64} << 20;

#if defined(__aarch64__)
constexpr unw_regnum_t kFramePointerRegister = UNW_AARCH64_X29;
#else
constexpr unw_regnum_t kFramePointerRegister = UNW_X86_64_RBP;
#endif

uintptr_t ReadRegister(unw_cursor_t& cursor, unw_regnum_t which) {
  unw_word_t value = 0;
  return unw_get_reg(&cursor, which, &value) == 0 ? value : 0;
}

bool IsMapped(uintptr_t page, uintptr_t pageSize) {
  unsigned char isResident = 0;
  return mincore(reinterpret_cast<void*>(page), pageSize, &isResident) == 0;
}

// The main thread's stack as pthread_getattr_np gives it, without its walk over /proc/self/maps,
// which in a process with GTK's libraries takes most of a millisecond. The top is the page after
// the one that holds the start-up stack pointer, and the stack may grow to the limit from the end
// of its mapping: one word after the program's path, which the kernel copies there first.
std::optional<StackBounds> InitialThreadStackBounds() {
  rlimit limit = {};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur > kLargestPlainStackLimit) {
    return std::nullopt;
  }
  const auto* path = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (!path) return std::nullopt;
  const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t top = (reinterpret_cast<uintptr_t>(__libc_stack_end) & -pageSize) + pageSize;
  const uintptr_t mappingEnd =
      reinterpret_cast<uintptr_t>(path) + std::strlen(path) + 1 + sizeof(void*);
  const bool isMappingEnd = mappingEnd % pageSize == 0 && mappingEnd >= top &&
                            IsMapped(mappingEnd - pageSize, pageSize) &&
                            !IsMapped(mappingEnd, pageSize);
  if (!isMappingEnd || mappingEnd - top > limit.rlim_cur) return std::nullopt;
  return StackBounds{top, (limit.rlim_cur - (mappingEnd - top)) & -pageSize};
}

}  // namespace

StackBounds CurrentThreadStackBounds() {
  if (gettid() == getpid()) {
    if (const std::optional<StackBounds> bounds = InitialThreadStackBounds()) return *bounds;
  }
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
