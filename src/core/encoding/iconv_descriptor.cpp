/*
 * Lends out iconv descriptors and takes them back for reuse. The constructor removes an idle one
 * for its route from a shared, mutex-guarded pool or opens a new one; the destructor resets it
 * before returning it. A borrowed descriptor is absent from the pool, which is what makes its use
 * exclusive.
 */
#include "core/encoding/iconv_descriptor.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vell {
namespace {

using Route = IconvDescriptor::Route;

// Idle descriptors, the least recently used first.
class Pool {
 public:
  // Null when none is idle for the route.
  iconv_t Take(const Route& route) {
    const std::lock_guard lock(mMutex);
    // Routes compare their names by address, not by spelling, so equal names at different
    // addresses merely miss the pool.
    const auto found = std::ranges::find(mIdle, route, &Idle::route);
    if (found == mIdle.end()) return nullptr;
    const iconv_t descriptor = found->descriptor;
    mIdle.erase(found);
    return descriptor;
  }

  void Put(const Route& route, iconv_t descriptor) {
    const std::lock_guard lock(mMutex);
    if (mIdle.size() == kCapacity) {
      iconv_close(mIdle.front().descriptor);
      mIdle.erase(mIdle.begin());
    }
    mIdle.push_back({route, descriptor});
  }

 private:
  struct Idle {
    Route route;
    iconv_t descriptor;
  };

  static constexpr size_t kCapacity = 16;

  std::mutex mMutex;
  std::vector<Idle> mIdle;
};

Pool& ThePool() {
  // Never destroyed, so descriptors released during program exit still find the pool.
  static auto& sPool = *new Pool;
  return sPool;
}

iconv_t Open(const Route& route) {
  std::string target = route.to;
  if (route.fidelity == Fidelity::kTransliterate) target += "//TRANSLIT";
  const iconv_t descriptor = iconv_open(target.c_str(), route.from);
  // iconv_open reports failure as -1, which becomes the null used elsewhere for "no descriptor".
  return reinterpret_cast<intptr_t>(descriptor) == -1 ? nullptr : descriptor;
}

}  // namespace

IconvDescriptor::IconvDescriptor(const char* from, const char* to, Fidelity fidelity)
    : mRoute{from, to, fidelity}, mDescriptor(ThePool().Take(mRoute)) {
  if (!mDescriptor) mDescriptor = Open(mRoute);
}

IconvDescriptor::~IconvDescriptor() {
  if (!mDescriptor) return;
  // Clears any shift state left by the last conversion; the next borrower counts on the initial
  // state.
  iconv(mDescriptor, nullptr, nullptr, nullptr, nullptr);
  ThePool().Put(mRoute, mDescriptor);
}

}  // namespace vell
