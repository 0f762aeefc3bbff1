/*
 * Sets two basic costs of an object, a lock with its unlock and a creation with its destruction,
 * against comparable GLib and C library calls.
 */
#include <glib-object.h>

#include <cstdlib>

#include "bench/comparison.h"
#include "standin/class_builder.h"

namespace bench {
namespace {

using namespace standin;

constexpr uint32_t kSmallDataSize = 16;

// Defined on the first call, from inside a workload, and so after main has called
// StandinBindClasses.
RuntimeClass* SmallClass() {
  static RuntimeClass* const sClass = Define({.name = "Small", .dataSize = kSmallDataSize});
  return sClass;
}

const Comparison kLocking(
    "lock and unlock an object",
    [](benchmark::State& state) {
      const Object object = Own(RuntimeNewObject(SmallClass()));
      for (auto _ : state) RuntimeUnlockObject(RuntimeLockObject(object));
    },
    "g_object_ref and unref",
    [](benchmark::State& state) {
      // This first reference is held throughout, so no unref in the loop is the last one and
      // destroys the object.
      gpointer object = g_object_new(G_TYPE_OBJECT, nullptr);
      for (auto _ : state) g_object_unref(g_object_ref(object));
      g_object_unref(object);
    },
    1.1);

const Comparison kCreation(
    "create and destroy a small object",
    [](benchmark::State& state) {
      RuntimeClass* const small = SmallClass();
      for (auto _ : state) RuntimeUnlockObject(RuntimeNewObject(small));
    },
    "calloc and free",
    [](benchmark::State& state) {
      for (auto _ : state) {
        void* block = std::calloc(1, sizeof(RuntimeObject) + kSmallDataSize);
        // Otherwise the compiler could drop the calloc and free pair, as nothing reads the block.
        benchmark::DoNotOptimize(block);
        std::free(block);
      }
    },
    1.2);

}  // namespace
}  // namespace bench
