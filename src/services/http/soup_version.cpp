#include <atomic>

#include "services/http/soup_exchange.h"

namespace vell {
namespace {

// 0 until a libsoup is loaded; then its major version, for good.
std::atomic<int> sLoadedMajor = 0;

}  // namespace

int LoadedLibSoupMajor() { return sLoadedMajor.load(); }

bool ClaimLibSoupVersion(int major) {
  int expected = 0;
  return sLoadedMajor.compare_exchange_strong(expected, major) || expected == major;
}

}  // namespace vell
