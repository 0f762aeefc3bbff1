/*
 * Defines the two tables through which ICU is loaded, and the exit taken when a library or
 * function is missing.
 */
#include "core/text/icu.h"

#include <cstdio>
#include <cstdlib>

namespace vell {

constinit RuntimeLibrary<IcuCommonFunctions> gIcuCommon(IcuCommonFunctions::kFileName);
constinit RuntimeLibrary<IcuInternationalFunctions> gIcuInternational(
    IcuInternationalFunctions::kFileName);

void StopWithoutIcu(const char* missing) {
  std::fprintf(stderr, "libvell: cannot load %s\n", missing);
  std::abort();
}

}  // namespace vell
