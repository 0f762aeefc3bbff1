/*
 * Times two dictionary classes: the classic one against GHashTable with String keys, and both
 * against themselves at a tenth of the size. Filling turns either fill function into a workload,
 * so a growth row differs between its sides only in the count and the rounds, whose product stays
 * 2,000,000.
 */
#include <glib.h>

#include <string>
#include <vector>

#include "bench/comparison.h"
#include "bench/inputs.h"
#include "standin/class_builder.h"
#include "standin/variants.h"
#include "vell/dictionary.h"

namespace bench {
namespace {

using namespace standin;

constexpr int32_t kKeyCount = 200'000;
constexpr int32_t kScale = 10;
// A table ten times the size no longer fits the caches; a quadratic one would be ten times slower.
constexpr double kGrowthTarget = 3;

void FillClassic(int32_t count) {
  const Object dictionary = New("Dictionary");
  for (int32_t i = 0; i < count; ++i) dictionaryValueSetter(dictionary, Box(i), nullptr);
}

void FillOrdered(int32_t count) {
  const Object dictionary = New("Vell.Core.Dictionary");
  for (int32_t i = 0; i < count; ++i) Vell_DictionarySetValueForKey(dictionary, ToAuto(i), 0);
}

Workload Filling(void (*fill)(int32_t), int32_t count, int32_t rounds) {
  // Captures by value, because the workload runs long after Filling has returned.
  return [=](benchmark::State& state) {
    for (auto _ : state) {
      for (int32_t round = 0; round < rounds; ++round) fill(count);
    }
  };
}

// Both sides look up with keys that are equal to the stored ones, but not the same objects.
const Comparison kStringKeys(
    "Dictionary: set and get 200,000 String keys",
    [](benchmark::State& state) {
      std::vector<Object> keys;
      // The first half is stored and the second half looked up: keys[5] and keys[200,005] both
      // hold "word5" but are separate objects.
      for (int32_t i = 0; i < 2 * kKeyCount; ++i) keys.push_back(Box(KeyWord(i % kKeyCount)));
      for (auto _ : state) {
        const Object dictionary = New("Dictionary");
        for (int32_t i = 0; i < kKeyCount; ++i) dictionaryValueSetter(dictionary, keys[i], keys[i]);
        for (int32_t i = 0; i < kKeyCount; ++i) {
          // The value that the getter returns is unlocked at once, so no references pile up over
          // the iterations.
          RuntimeUnlockObject(dictionaryValueGetter(dictionary, keys[kKeyCount + i]));
        }
      }
    },
    "GHashTable",
    [](benchmark::State& state) {
      std::vector<std::string> keys;
      for (int32_t i = 0; i < 2 * kKeyCount; ++i) keys.push_back(KeyWord(i % kKeyCount));
      for (auto _ : state) {
        // Made without destroy functions, the table merely points into keys. The vector must
        // therefore be complete before the first insertion, since growth would move its strings,
        // and must outlive the table.
        GHashTable* const table = g_hash_table_new(g_str_hash, g_str_equal);
        for (int32_t i = 0; i < kKeyCount; ++i)
          g_hash_table_insert(table, keys[i].data(), &keys[i]);
        for (int32_t i = 0; i < kKeyCount; ++i) {
          benchmark::DoNotOptimize(g_hash_table_lookup(table, keys[kKeyCount + i].data()));
        }
        g_hash_table_unref(table);
      }
    },
    1.25);

// The left side fills one dictionary with 2,000,000 keys, the right side ten with 200,000 each.
const Comparison kClassicGrowth("Dictionary: add 2,000,000 keys",
                                Filling(FillClassic, kScale* kKeyCount, 1), "ten times 200,000",
                                Filling(FillClassic, kKeyCount, kScale), kGrowthTarget);

const Comparison kOrderedGrowth("Vell.Core.Dictionary: add 2,000,000 keys",
                                Filling(FillOrdered, kScale* kKeyCount, 1), "ten times 200,000",
                                Filling(FillOrdered, kKeyCount, kScale), kGrowthTarget);

}  // namespace
}  // namespace bench
