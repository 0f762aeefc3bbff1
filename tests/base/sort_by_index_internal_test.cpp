#include "base/sort_by_index.h"

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "tests/support/runtime.h"

namespace test {
namespace {

using namespace vell;

struct Comparison {
  int32_t i;
  int32_t j;
  int first;  // the element at i when it was asked
  int second;
  int answer;
  bool operator==(const Comparison&) const = default;
};

// The index sort as its steps are written: every travel is a chain of swaps of neighbours.
void SortLiterally(std::vector<int>& values, const std::function<int(int32_t, int32_t)>& compare) {
  const auto swap = [&](int32_t i, int32_t j) { std::swap(values[i], values[j]); };
  std::vector<std::pair<int32_t, int32_t>> pending{{0, static_cast<int32_t>(values.size())}};
  while (!pending.empty()) {
    auto [begin, end] = pending.back();
    pending.pop_back();
    while (begin < end) {
      int32_t pivot = (begin + end) / 2;
      int32_t left = begin;
      int32_t right = pivot + 1;
      while (true) {
        while (left < pivot && compare(left, pivot) <= 0) ++left;
        while (right < end && compare(right, pivot) >= 0) ++right;
        if (left >= pivot && right >= end) break;
        if (left < pivot && right < end) {
          swap(left++, right++);
        } else if (left < pivot) {
          for (int32_t index = left; index + 1 < end; ++index) swap(index, index + 1);
          --pivot;
        } else {
          for (int32_t index = right; index > pivot; --index) swap(index, index - 1);
          ++right;
          ++pivot;
        }
      }
      pending.emplace_back(pivot + 1, end);
      end = pivot;
    }
  }
}

// Lists with many ties, runs, and orders that send many elements travelling one way.
std::vector<std::vector<int>> SampleLists() {
  std::mt19937 random(7);
  std::vector<std::vector<int>> lists;
  for (int32_t count = 0; count < 400; count += 1 + count / 8) {
    for (const int spread : {1, 3, 10, 1000}) {
      std::vector<int> values(count);
      for (int& value : values) value = static_cast<int>(random() % spread);
      lists.push_back(values);
      std::ranges::sort(values);
      lists.push_back(values);
      std::ranges::reverse(values);
      lists.push_back(values);
    }
  }
  return lists;
}

int Order(int a, int b) { return (a > b) - (a < b); }

TEST(SortByIndex, AgreesWithTheStandardSort) {
  for (std::vector<int> values : SampleLists()) {
    std::vector<int> expected = values;
    std::ranges::sort(expected);
    IndexSort<int> sort(values);
    sort.Sort(0, static_cast<int32_t>(values.size()),
              [&](int32_t i, int32_t j) { return sort.At(i) - sort.At(j); });
    EXPECT_EQ(values, expected);
  }
}

TEST(SortByIndex, LeavesTiesInTheOrderOfTheLiteralSteps) {
  for (const std::vector<int>& values : SampleLists()) {
    std::vector<int> tagged(values.size());  // the value times 1000 plus the first position
    for (size_t i = 0; i < values.size(); ++i) tagged[i] = values[i] * 1000 + static_cast<int>(i);
    SortLiterally(tagged,
                  [&](int32_t i, int32_t j) { return Order(tagged[i] / 1000, tagged[j] / 1000); });
    const std::vector<int32_t> order =
        SortedOrder(static_cast<int32_t>(values.size()),
                    [&](int32_t a, int32_t b) { return Order(values[a], values[b]); });
    ASSERT_EQ(order.size(), tagged.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], tagged[i] % 1000);
  }
}

// A comparison may look at the elements, or answer at random; either way it must be asked the same
// questions about the same elements as the literal steps would ask.
TEST(SortByIndex, AsksWhatTheLiteralStepsAskAboutTheElementsWhereTheyAre) {
  for (const bool isErratic : {false, true}) {
    for (std::vector<int> values : SampleLists()) {
      std::mt19937 literalAnswers(values.size());
      std::mt19937 answers(values.size());
      std::vector<Comparison> expected;
      std::vector<int> literal = values;
      SortLiterally(literal, [&](int32_t i, int32_t j) {
        const int answer =
            isErratic ? static_cast<int>(literalAnswers() % 3) - 1 : Order(literal[i], literal[j]);
        expected.push_back({i, j, literal[i], literal[j], answer});
        return answer;
      });

      std::vector<Comparison> asked;
      IndexSort<int> sort(values);
      sort.Sort(0, static_cast<int32_t>(values.size()), [&](int32_t i, int32_t j) {
        const int answer =
            isErratic ? static_cast<int>(answers() % 3) - 1 : Order(sort.At(i), sort.At(j));
        asked.push_back({i, j, sort.At(i), sort.At(j), answer});
        return answer;
      });
      ASSERT_EQ(asked.size(), expected.size());
      EXPECT_TRUE(asked == expected);
      EXPECT_EQ(values, literal);
    }
  }
}

TEST(SortByIndex, KeepsEveryElementWhenStopped) {
  for (const int32_t stopAfter : {1, 50, 120, 700}) {
    std::vector<int> values(300);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>((i * 37) % 300);
    int32_t asked = 0;
    IndexSort<int> sort(values);
    sort.Sort(0, 300, [&](int32_t i, int32_t j) {
      if (++asked == stopAfter) sort.Stop();
      return sort.At(j) - sort.At(i);
    });
    EXPECT_EQ(asked, stopAfter);
    std::ranges::sort(values);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(values[static_cast<size_t>(i)], i);
  }
}

}  // namespace
}  // namespace test
