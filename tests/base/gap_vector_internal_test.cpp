#include "base/gap_vector.h"

#include <string>
#include <vector>

#include "tests/support/runtime.h"

namespace test {
namespace {

std::vector<std::string> Items(const vell::GapVector<std::string>& items) {
  std::vector<std::string> copy;
  for (size_t i = 0; i < items.size(); ++i) copy.push_back(items[i]);
  return copy;
}

TEST(GapVector, KeepsItsOrderWhereverItChanges) {
  vell::GapVector<std::string> items;
  std::vector<std::string> model;
  for (int i = 0; i < 100; ++i) {
    const size_t place = static_cast<size_t>(i * 37 % (model.size() + 1));
    items.insert(place, std::to_string(i));
    model.insert(model.begin() + static_cast<std::ptrdiff_t>(place), std::to_string(i));
    if (i % 3 == 2) {
      const size_t gone = static_cast<size_t>(i * 11 % model.size());
      items.erase(gone);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(gone));
    }
  }
  EXPECT_EQ(Items(items), model);
  items.erase(10, 20);
  model.erase(model.begin() + 10, model.begin() + 30);
  EXPECT_EQ(Items(items), model);
}

TEST(GapVector, ReportsAndSurvivesABadPlace) {
  vell::GapVector<int> numbers;
  numbers.push_back(1);
  numbers.insert(3, 2);
  numbers.erase(0, 2);
  EXPECT_EQ(numbers.size(), 1u);
  EXPECT_THAT(TakeFailedChecks(),
              ElementsAre("index <= size()", "index <= size() && count <= size() - index"));
}

}  // namespace
}  // namespace test
