#include "base/pointer_array.h"

#include <string>

#include "tests/support/runtime.h"

namespace test {
namespace {

using vell::PointerArray;

void* Item(char letter) { return reinterpret_cast<void*>(static_cast<uintptr_t>(letter)); }

void Fill(PointerArray& array, std::string_view letters) {
  for (const char letter : letters) array.Append(Item(letter));
}

std::string Letters(const PointerArray& array) {
  std::string letters;
  for (int64_t i = 0; i < array.Count(); ++i) {
    letters += array.Get(i) ? static_cast<char>(reinterpret_cast<uintptr_t>(array.Get(i))) : '-';
  }
  return letters;
}

TEST(PointerArray, DoublesItsStepUpToALimitAndStartsAgainAfterARemoval) {
  PointerArray array;
  std::vector<int64_t> capacities;
  while (array.Count() < 12272) {
    if (array.Count() == array.Capacity()) capacities.push_back(array.Capacity());
    array.Append(nullptr);
  }
  EXPECT_THAT(capacities, ElementsAre(0, 16, 48, 112, 240, 496, 1008, 2032, 4080, 8176));
  array.Remove(0);
  Fill(array, "ab");
  EXPECT_EQ(array.Capacity(), 12272 + 16);
}

TEST(PointerArray, ShiftsItemsAndRefusesBadIndexes) {
  PointerArray array;
  Fill(array, "acd");
  array.Insert(1, Item('b'));
  array.Remove(2);
  array.SetCount(5);
  array.Set(4, Item('z'));
  EXPECT_EQ(Letters(array), "abd-z");
  EXPECT_EQ(array.Capacity(), 5);

  array.Insert(6, Item('x'));
  array.Set(-1, Item('x'));
  EXPECT_EQ(array.Get(5), nullptr);
  array.SwapRanges(0, 1, 4, 2);
  array.Remove(5);
  EXPECT_THAT(TakeFailedChecks(),
              ElementsAre("0", "0", "0", "0", "not (idx < 0 || idx >= lCount)"));
  EXPECT_EQ(Letters(array), "abd-z");
}

TEST(PointerArray, SwapsRunsAndKeepsWhatLiesBetween) {
  const struct {
    int32_t start1, length1, start2, length2;
    const char* expected;
  } kCases[] = {{0, 2, 5, 3, "fghcdeab"},
                {5, 3, 0, 2, "fghcdeab"},
                {1, 2, 4, 2, "aefdbcgh"},
                {1, 3, 4, 1, "aebcdfgh"},
                {1, 0, 4, 2, "aefbcdgh"}};
  for (const auto& each : kCases) {
    PointerArray array;
    Fill(array, "abcdefgh");
    array.SwapRanges(each.start1, each.length1, each.start2, each.length2);
    EXPECT_EQ(Letters(array), each.expected);
  }
}

}  // namespace
}  // namespace test
