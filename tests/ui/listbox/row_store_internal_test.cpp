#include <random>
#include <vector>

#include "tests/support/runtime.h"
#include "ui/listbox/list_rows.h"

namespace vell {
namespace {

std::unique_ptr<RowEntry> RowOfDepth(int16_t depth) {
  return std::make_unique<RowEntry>(std::make_unique<CellEntry>(0), depth, -1);
}

std::vector<int16_t> Depths(const RowStore& rows) {
  std::vector<int16_t> depths;
  for (size_t row = 0; row < rows.size(); ++row) depths.push_back(rows[row]->depth);
  return depths;
}

// Runs of inserts at one place, as folders fill, between inserts elsewhere and removals, against
// a plain vector of the same rows. Each row is known by its depth, which counts the rows made.
TEST(RowStore, KeepsTheOrderOfAVectorThroughRunsOfInsertsAndRemovals) {
  std::mt19937 random(9);
  RowStore rows;
  std::vector<int16_t> expected;
  int16_t made = 0;
  for (int round = 0; round < 300; ++round) {
    const size_t at = std::uniform_int_distribution<size_t>(0, expected.size())(random);
    const int run = std::uniform_int_distribution<int>(1, 40)(random);
    for (int i = 0; i < run; ++i) {
      rows.Insert(at + i, RowOfDepth(made));
      expected.insert(expected.begin() + static_cast<ptrdiff_t>(at + i), made++);
    }
    if (round % 3 == 0 && !expected.empty()) {
      const size_t gone = std::uniform_int_distribution<size_t>(0, expected.size() - 1)(random);
      rows.Flat().erase(rows.Flat().begin() + static_cast<ptrdiff_t>(gone));
      expected.erase(expected.begin() + static_cast<ptrdiff_t>(gone));
    }
    if (round % 7 == 0) rows.push_back(RowOfDepth(made)), expected.push_back(made++);
    ASSERT_EQ(Depths(rows), expected) << "round " << round;
  }
  const uint64_t before = rows.Changes();
  EXPECT_EQ(rows.TakeAll().size(), expected.size());
  EXPECT_TRUE(rows.empty());
  EXPECT_NE(rows.Changes(), before);
}

}  // namespace
}  // namespace vell
