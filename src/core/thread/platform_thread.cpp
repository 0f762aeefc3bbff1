/*
 * Hands a function to a new detached POSIX thread through a heap copy, which the creator owns
 * until pthread_create succeeds and the new thread owns from then on.
 */
#include "core/thread/platform_thread.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "base/check.h"

namespace vell {
namespace {

using ThreadBody = std::function<void()>;

void* ThreadStartTrampoline(void* argument) {
  // Destroys the function, and whatever it captured, on this thread once the body has returned.
  const std::unique_ptr<ThreadBody> body(static_cast<ThreadBody*>(argument));
  (*body)();
  return nullptr;
}

// Raises a small request, 0 included, to the default, then rounds up to whole pages: with pages of
// 4096 bytes, 600000 becomes 147 pages, or 602112.
size_t UsableStackSize(uint64_t requested) {
  const auto pageSize = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  const uint64_t size = std::max<uint64_t>(requested, kDefaultStackSize);
  return (size + pageSize - 1) / pageSize * pageSize;
}

}  // namespace

bool CreatePlatformThread(uint64_t stackSize, ThreadBody body) {
  pthread_attr_t attributes;
  int err = pthread_attr_init(&attributes);
  VELL_CHECK_FORMAT(err == 0, "err == 0", "pthread_attr_init: %i", err);
  err = pthread_attr_setstacksize(&attributes, UsableStackSize(stackSize));
  // A size refused with EINVAL is not fatal: the attributes keep the stack size they had.
  VELL_CHECK_FORMAT(err == 0 || err == EINVAL, "err == 0 || err == EINVAL",
                    "pthread_attr_setstacksize: %i", err);
  err = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  VELL_CHECK_FORMAT(err == 0, "err == 0", "pthread_attr_setdetachstate: %i", err);

  auto argument = std::make_unique<ThreadBody>(std::move(body));
  pthread_t thread;
  err = pthread_create(&thread, &attributes, ThreadStartTrampoline, argument.get());
  pthread_attr_destroy(&attributes);
  if (!VELL_CHECK_FORMAT(err == 0, "err == 0", "pthread_create: %i", err)) return false;
  argument.release();  // It belongs to the new thread now.
  return true;
}

}  // namespace vell
