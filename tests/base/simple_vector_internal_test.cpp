#include "base/simple_vector.h"

#include "tests/support/runtime.h"

namespace test {
namespace {

TEST(SimpleVector, GrowsWhileAppendingItsOwnElementAndShrinksAgain) {
  const std::string word(100, 'x');
  vell::SimpleVector<std::string> words;
  words.Append(word);
  while (words.size() < 33) words.Append(words.At(0));
  EXPECT_EQ(words.capacity(), 64u);
  EXPECT_EQ(words.peek_back(), word);

  words.Insert("second", 1);
  while (words.size() > 2) words.RemoveAt(2);
  EXPECT_EQ(words.capacity(), 16u);
  EXPECT_EQ(vell::SimpleVector(words).pop_back(), "second");
}

TEST(SimpleVector, ReportsAndSurvivesMisuse) {
  vell::SimpleVector<int> numbers(100);
  numbers.At(0) = 1;
  EXPECT_EQ(numbers.pop_back(), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("0", "0"));

  numbers.Append(7);
  numbers.At(99) = 8;
  EXPECT_EQ(numbers.size(), 100u);
}

}  // namespace
}  // namespace test
