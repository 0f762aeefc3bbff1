/*
 * Times sorting and append, read and pop on Array against std::sort and GArray, and watches how
 * time and memory grow with the element count. The namespace-scope Comparison and Measurement
 * objects add their rows when they are constructed, so nothing here calls them. AppendReadAndPop
 * is the work shared by the appending and growth rows.
 */
#include <glib.h>
#include <malloc.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/comparison.h"
#include "standin/arrays.h"

namespace bench {
namespace {

using namespace standin;

constexpr int32_t kMillion = 1'000'000;

std::vector<int64_t> RandomNumbers() {
  std::vector<int64_t> numbers(kMillion);
  // The seed is fixed, so both sides of the sorting row get the same sequence.
  std::ranges::generate(numbers, std::mt19937_64(1));
  return numbers;
}

void AppendReadAndPop(int32_t count) {
  const Array<int64_t> array;
  for (int32_t i = 0; i < count; ++i) array.Insert(i, i);
  for (int32_t i = 0; i < count; ++i) benchmark::DoNotOptimize(array.At(i));
  for (int32_t i = count - 1; i >= 0; --i) array.Remove(i);
}

const Comparison kSorting(
    "array: sort 1,000,000 Int64",
    [](benchmark::State& state) {
      const std::vector<int64_t> numbers = RandomNumbers();
      // The argument is the last index, not the count: 999,999 gives 1,000,000 elements.
      const auto array = Array<int64_t>::WithBounds(kMillion - 1);
      for (auto _ : state) {
        // Sort works in place, so each iteration needs the unsorted numbers back; both sides pay
        // for this copy.
        std::ranges::copy(numbers, static_cast<int64_t*>(array->buffer));
        array.Sort();
      }
    },
    "std::sort",
    [](benchmark::State& state) {
      const std::vector<int64_t> numbers = RandomNumbers();
      std::vector<int64_t> copy;
      for (auto _ : state) {
        copy = numbers;
        std::sort(copy.begin(), copy.end());
      }
    },
    1.1);

const Comparison kAppending(
    "array: append, read and pop 1,000,000 Int64",
    [](benchmark::State& state) {
      for (auto _ : state) AppendReadAndPop(kMillion);
    },
    "GArray",
    [](benchmark::State& state) {
      for (auto _ : state) {
        GArray* const array = g_array_new(false, false, sizeof(int64_t));
        for (int64_t i = 0; i < kMillion; ++i) g_array_append_val(array, i);
        for (int32_t i = 0; i < kMillion; ++i) {
          benchmark::DoNotOptimize(g_array_index(array, int64_t, i));
        }
        for (int32_t i = kMillion - 1; i >= 0; --i) g_array_remove_index(array, i);
        g_array_unref(array);
      }
    },
    1.5);

const Comparison kGrowth(
    "array: append, read and pop 2,000,000",
    [](benchmark::State& state) {
      for (auto _ : state) AppendReadAndPop(2 * kMillion);
    },
    "ten times 200,000",
    [](benchmark::State& state) {
      for (auto _ : state) {
        // Both sides handle 2,000,000 elements, so linear cost gives a ratio near 1, while
        // quadratic cost would give 2,000,000² / (10 × 200,000²) = 10.
        for (int round = 0; round < 10; ++round) AppendReadAndPop(kMillion / 5);
      }
    },
    2);

const Measurement kMemory(
    "array: memory after appending 2,000,000 Int64", Unit::kBytes,
    [] {
      const Array<int64_t> array;
      for (int32_t i = 0; i < 2 * kMillion; ++i) array.Insert(i, i);
      // This counts the whole heap block, spare capacity included; against 16,000,000 bytes of
      // elements the target allows 32,000,000.
      return static_cast<double>(malloc_usable_size(array->buffer));
    },
    "its elements", [] { return 2.0 * kMillion * sizeof(int64_t); }, 2);

}  // namespace
}  // namespace bench
