// Gives a process a clock that stands still. Preloaded with VELL_FIXED_TIME set to a number of
// seconds since 1970, time() answers that number; every other clock keeps the true time.

#include <dlfcn.h>

#include <cstdlib>
#include <ctime>

extern "C" __attribute__((visibility("default"))) time_t time(time_t* result) {
  static const char* const sFixed = std::getenv("VELL_FIXED_TIME");
  static auto* const sNext = reinterpret_cast<time_t (*)(time_t*)>(dlsym(RTLD_NEXT, "time"));
  const time_t now =
      sFixed ? static_cast<time_t>(std::strtoll(sFixed, nullptr, 10)) : sNext(nullptr);
  if (result) *result = now;
  return now;
}
