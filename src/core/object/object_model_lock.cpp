#include "core/object/object_model_lock.h"

#include <mutex>

namespace vell {
namespace {

std::mutex sMutex;

}  // namespace

void ObjectModelLock::Resume() {
  if (tDepth > 0 && PreemptiveThreadsRunning()) TakeMutex();
}

void ObjectModelLock::TakeMutex() {
  if (tHoldsMutex) return;
  sMutex.lock();
  tHoldsMutex = true;
}

void ObjectModelLock::ReleaseMutex() {
  tHoldsMutex = false;
  sMutex.unlock();
}

}  // namespace vell
