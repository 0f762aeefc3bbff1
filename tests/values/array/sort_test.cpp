/*
 * Tests sorting in four respects: the order chosen for each element type, companion arrays that
 * must follow the keys, speed on hostile input, and comparisons that run application code. Such
 * code arrives as a delegate or as a class's conversion method, and may answer inconsistently,
 * raise, resize the array or drop the last reference to something in use. The sort has to finish
 * or stop without losing elements or touching freed memory. Random input comes from fixed seeds,
 * so those sequences repeat from run to run.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <random>

#include "standin/arrays.h"
#include "tests/support/runtime.h"
#include "vell/exception.h"
#include "vell/string.h"

namespace test {
namespace {

using testing::IsNan;

// The array is sorted in place through a const handle, so the caller's array is changed as well,
// and the result is a copy of its elements.
template <typename T>
std::vector<T> Sorted(const Array<T>& array) {
  array.Sort();
  return array.Elements();
}

template <typename T>
std::vector<std::string> Descriptions(const std::vector<T>& values) {
  std::vector<std::string> descriptions;
  for (const T& value : values) descriptions.push_back(Describe(value));
  return descriptions;
}

// The same code serves as both the delegate's invoker and its method, and no target is given.
Object Comparer(Code invoker) { return Delegate(invoker, invoker); }

std::vector<double> Ascending(size_t count) {
  std::vector<double> values(count);
  std::iota(values.begin(), values.end(), 0.0);
  return values;
}

TEST(ArraySort, OrdersEachElementTypeInItsOwnWay) {
  EXPECT_THAT(Sorted<int8_t>({3, -1, 2}), ElementsAre(-1, 2, 3));
  EXPECT_THAT(Sorted<uint8_t>({200, 1}), ElementsAre(1, 200));
  // As a signed number 1 << 63 would be negative and come first.
  EXPECT_THAT(Sorted<uint64_t>({1UL << 63, 1}), ElementsAre(1, 1UL << 63));
  // NaN compares false with everything, so the sort has to place it by a rule of its own, after
  // the numbers.
  EXPECT_THAT(Sorted<float>({2, NAN, -1, NAN, 0}), ElementsAre(-1, 0, 2, IsNan(), IsNan()));
  // Values are compared across number types, 1.5 before 2, and nil goes after them.
  EXPECT_THAT(Descriptions(Sorted<Auto>({{}, ToAuto(2), ToAuto(1.5)})),
              ElementsAre("Double 1.5", "Int32 2", "Nil"));
  EXPECT_THAT(Descriptions(Sorted<Object>({nullptr, Box(10), Box(9.5)})),
              ElementsAre("Double 9.5", "Int32 10", "Nil"));

  const auto strings = StringArray({"b", "", "C", "a"});
  strings.Sort();
  // Letter case does not decide the order: by bytes, the capital C would come before a and b.
  EXPECT_THAT(Strings(strings), ElementsAre("", "a", "b", "C"));
  const auto texts = TextArray({"z", "É", "", "a"});
  texts.Sort();
  // É sorts near e, between a and z, although its code point is higher than that of z.
  EXPECT_THAT(Strings(texts), ElementsAre("", "a", "É", "z"));
}

TEST(ArraySort, HandlesAHundredThousandStrings) {
  constexpr int32_t kCount = 100'000;
  // Adding 100,000 gives each number six digits, so the order of the texts is the order of the
  // numbers.
  const auto name = [](int32_t number) { return "item " + std::to_string(kCount + number); };
  const String watched = Str(name(0));
  const Array<String> array = {watched};
  // 7919 shares no factor with 100,000, so the products run through every number once in a
  // scattered order.
  for (int32_t i = 1; i < kCount; ++i) array.Append(Str(name(i * 7919 % kCount)));

  array.Sort();
  // The search ignores case too, and number 54,321 sits at that index once sorted.
  EXPECT_EQ(array.IndexOf(Str("ITEM 154321")), 54321);
  // Working from the end means that no remaining element has to move. ASSERT stops at the first
  // wrong name instead of reporting thousands.
  for (int32_t last = kCount - 1; last >= 0; --last) {
    ASSERT_EQ(Bytes(array.At(last)), name(last));
    array.Remove(last);
  }
  EXPECT_EQ(array->bufferLength, 0U);
  // The array and the sort have given back each reference that they took to this string.
  EXPECT_EQ(watched->mRefCount, 1U);
}

TEST(ArraySort, KeepsTheRowsOfCompanionsTogether) {
  RuntimeClass* const player = Define({.name = "Player"});
  const Array<int32_t> scores = {30, 10, 40, 20};
  const auto names = StringArray({"c", "a", "d", "b"});
  const Array<void*> codes(Own(RuntimeCreateStructureArray("Code", 1, 3, -1)));
  const Array<Object> players;
  const auto wrapper = Own(RuntimeCreateArrayCastWrapper(players, player));
  for (std::string code : {"ccc", "aaa", "ddd", "bbb"}) {
    // The pointer is to a local that dies with this iteration, so the array must copy the three
    // bytes.
    codes.Append(code.data());
    players.Append(New("Player"));
  }
  const std::vector<Object> before = players.Elements();

  scores.SortWith(names, Array<int32_t>{1, 2, 3});
  EXPECT_RAISED("OutOfBoundsException");
  // This companion has four elements like the keys, but in two dimensions, so matching the number
  // of elements is not enough.
  scores.SortWith(names, Array<int32_t>::WithBounds(3, 0));
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_THAT(scores.Elements(), ElementsAre(30, 10, 40, 20));
  // The names were a valid companion listed before the bad one, so the companions are checked
  // before any row moves.
  EXPECT_THAT(Strings(names), ElementsAre("c", "a", "d", "b"));

  // names is given twice, players once directly and once through its wrapper, and scores is both
  // key and companion. Each underlying array must be rearranged once, or its rows would no longer
  // match.
  scores.SortWith(names, codes, wrapper, names, players, scores);
  EXPECT_THAT(scores.Elements(), ElementsAre(10, 20, 30, 40));
  EXPECT_THAT(Strings(names), ElementsAre("a", "b", "c", "d"));
  EXPECT_EQ(std::string_view(static_cast<char*>(codes.At(0)), 12), "aaabbbcccddd");
  // The sorted scores 10, 20, 30, 40 stood at indexes 1, 3, 0 and 2.
  EXPECT_THAT(players.Elements(), ElementsAre(before[1], before[3], before[0], before[2]));

  Array<int32_t>{1}.SortWith(names);
}

TEST(ArraySort, AgreesWithTheStandardSortWhateverTheKeysLookLike) {
  std::mt19937 random(1);
  // A range of 1 makes every key equal and a range of 3 makes nearly all of them duplicates, which
  // are hard cases for splitting around a pivot.
  for (const uint32_t range : {1, 3, 1000}) {
    for (const int32_t count : {2, 9, 10, 1000}) {
      const Array<int32_t> keys;
      const Array<int64_t> copies;
      for (int32_t i = 0; i < count; ++i) {
        keys.Append(random() % range);
        // The companion starts as a copy of the keys, so it equals the sorted keys exactly when
        // each row was moved as one.
        copies.Append(keys.At(i));
      }
      std::vector<int32_t> expected = keys.Elements();
      std::ranges::sort(expected);
      keys.SortWith(copies);
      EXPECT_EQ(keys.Elements(), expected);
      EXPECT_THAT(copies.Elements(), testing::ElementsAreArray(expected));
    }
  }
}

TEST(ArraySort, LosesNoElementWhateverTheDelegateAnswers) {
  const std::vector<double> all = Ascending(2000);
  const Array<double> array;
  for (const double value : all) array.Append(value);

  // The answer lies wholly in the upper 32 bits: for 1 and 3 it is 2 << 32, whose low half is 0. A
  // sort that looked at 32 bits would take all the elements for equal.
  array.Sort(Comparer([](RuntimeObject*, double a, double b) { return int64_t(b - a) << 32; }));
  EXPECT_EQ(array.Elements(), std::vector(all.rbegin(), all.rend()));

  std::mt19937 random(1);
  array.Sort(Comparer([&](RuntimeObject*, double, double) { return int64_t(random() % 3) - 1; }));
  // Random answers leave no order to check, so the array is sorted again properly. It equals the
  // full list just when nothing was lost or doubled.
  EXPECT_EQ(Sorted(array), all);
  array.Sort(Comparer([](RuntimeObject*, double, double) { return int64_t{-1}; }));
  EXPECT_EQ(Sorted(array), all);

  array.Shuffle();
  array.Sort(Comparer([](RuntimeObject*, double a, double b) {
    // Element 7 raises and the delegate still returns an answer, which the sort goes on to use.
    if (a == 7) RaiseIllegalCastException();
    return int64_t(a - b);
  }));
  EXPECT_RAISED("IllegalCastException");
  EXPECT_EQ(array.Elements(), all) << "an exception does not stop the sort";

  array.Sort(nullptr);
  EXPECT_RAISED("NilObjectException");
  Array<double>().Sort(nullptr);
}

// The adversary settles each element's rank as late as it can, and so that every pivot is poor.
TEST(ArraySort, StaysFastAgainstAnAdversary) {
  constexpr int32_t kCount = 5000;
  const Array<int32_t> array;
  for (int32_t i = 0; i < kCount; ++i) array.Append(i);
  // A rank of kCount means not settled yet. It is higher than any settled rank, so earlier answers
  // stay true once a rank is fixed.
  std::vector<int64_t> ranks(kCount, kCount);
  int64_t settled = 0;
  int32_t likelyPivot = 0;
  int comparisons = 0;
  array.Sort(Comparer([&](RuntimeObject*, int32_t a, int32_t b) {
    ++comparisons;
    // When neither element has a rank, one must get the next lowest. It goes to a if a was last
    // seen as the likely pivot, and otherwise to b, so the pivot tends to end up near the low end
    // of its part.
    if (ranks[a] == kCount && ranks[b] == kCount) ranks[a == likelyPivot ? a : b] = settled++;
    if (ranks[a] == kCount || ranks[b] == kCount) likelyPivot = ranks[a] == kCount ? a : b;
    return ranks[a] - ranks[b];
  }));
  // 350,000 comparisons allow several times n log n, about 61,000 here, but are far below the 12.5
  // million or so of a quadratic sort.
  EXPECT_LT(comparisons, 70 * kCount);
  // The order is checked against the ranks handed out during the sort, as the delegate never
  // compared the numbers themselves.
  EXPECT_TRUE(std::ranges::is_sorted(array.Elements(), {}, [&](int32_t i) { return ranks[i]; }));
}

// The delegate is the application's code, which may let go of the last reference to itself.
TEST(ArraySort, KeepsTheDelegateUntilTheSortEnds) {
  bool targetDied = false;
  Define({.name = "Sorter", .destructor = [&](RuntimeObject*) { targetDied = true; }});
  const Array<int32_t> array;
  for (int32_t i = 0; i < 50; ++i) array.Append(i * 7919 % 50);
  Object comparer;
  comparer = Delegate(
      [&](RuntimeObject*, int32_t a, int32_t b) {
        // Drops the variable's reference during the first comparison. The lambda and its target go
        // on being used, so the sort has to hold a reference of its own.
        comparer = nullptr;
        EXPECT_FALSE(targetDied);
        return int64_t{a} - b;
      },
      [] {}, New("Sorter"));
  // A plain pointer is passed because comparer is emptied during the sort.
  RuntimeObject* const asked = comparer;
  array.Sort(asked);
  EXPECT_FALSE(comparer);
  EXPECT_TRUE(targetDied);
  EXPECT_TRUE(std::ranges::is_sorted(array.Elements()));
}

// A delegate that empties the array is still using the two elements that it was handed.
TEST(ArraySort, KeepsTheElementsThatTheDelegateComparesUntilItReturns) {
  std::vector<RuntimeObject*> dead;
  Define({.name = "Mortal", .destructor = [&](RuntimeObject* self) { dead.push_back(self); }});
  const Array<Object> objects;
  const Array<String> strings;
  for (int i = 0; i < 10; ++i) {
    objects.Append(New("Mortal"));
    strings.Append(Str(std::to_string(i)));
  }
  int calls = 0;
  objects.Sort(Comparer([&](RuntimeObject*, RuntimeObject* a, RuntimeObject* b) {
    ++calls;
    // The first comparison drops all ten objects. The two being compared may not die until the
    // delegate returns, while the others may go at once.
    objects.Redim(-1);
    EXPECT_THAT(dead, testing::Not(testing::Contains(a)));
    EXPECT_THAT(dead, testing::Not(testing::Contains(b)));
    return int64_t{-1};
  }));
  // One call is enough: the sort notices that its array changed and asks nothing more.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(dead.size(), 10U);

  strings.Sort(Comparer([&](RuntimeObject*, stringStorage* a, stringStorage* b) {
    strings.Redim(-1);
    // Each string is a single digit, so two readable strings add up to 2 bytes.
    EXPECT_EQ(Bytes(a).size() + Bytes(b).size(), 2U);
    return int64_t{-1};
  }));
  EXPECT_EQ(strings.Count(), 0);
}

// Comparing a number with a date of the application's class runs that class's Operator_Convert,
// which may let go of the last reference to the array searched, to the value sought or to a
// companion of the sort.
TEST(ArraySort, OutlivesAComparisonThatLetsGoOfWhatItCompares) {
  std::function<void()> letGo;
  Define({.name = "Deadline",
          .base = "Date",
          .methods = {{"Operator_Convert", "%i8%", [&](RuntimeObject*) {
                         // Clearing letGo before running it limits the release to the first
                         // conversion, and an empty letGo afterwards proves that the conversion
                         // took place.
                         if (letGo) std::exchange(letGo, nullptr)();
                         return int64_t{9};
                       }}}});
  std::optional<Array<Object>> searched({New("Deadline"), New("Deadline")});
  RuntimeArray* const array = *searched;
  letGo = [&] { searched.reset(); };
  const auto indexOf = Code(array->methodTable->IndexOf);
  // The slot is called with a plain pointer, because the optional that owns the array is reset
  // halfway through. The date converts to 9, which is not 5, so nothing is found.
  EXPECT_EQ(indexOf.As<int32_t(RuntimeArray*, RuntimeObject*, int32_t)>()(array, Box(5), 0), -1);
  EXPECT_FALSE(letGo);

  const Array<Object> dates = {New("Deadline"), New("Deadline")};
  Object sought = Box(5);
  // Sought through a plain pointer, since the handle that owns the box is cleared by the
  // comparison.
  RuntimeObject* const five = sought;
  letGo = [&] { sought = nullptr; };
  EXPECT_EQ(dates.IndexOf(five), -1);
  EXPECT_FALSE(letGo);

  const Array<Object> keys = {New("Deadline"), Box(5)};
  std::optional<Array<int32_t>> companion({1, 2});
  RuntimeArray* const rows = *companion;
  letGo = [&] { companion.reset(); };
  // Called through the table so that no handle keeps the companion alive after the optional is
  // reset.
  keys.Methods().SortWith(keys, rows, static_cast<RuntimeArray*>(nullptr));
  EXPECT_FALSE(letGo);
  // The sort completes despite the loss of its companion: 5 goes before the date that converts to
  // 9.
  EXPECT_EQ(Describe(keys.At(0)), "Int32 5");
}

TEST(ArraySort, StopsWhenTheDelegateResizesTheArray) {
  const Array<String> array;
  for (int i = 0; i < 100; ++i) array.Append(Str(std::to_string(i)));
  int calls = 0;
  array.Sort(Comparer([&](RuntimeObject*, stringStorage*, stringStorage*) {
    // Cuts 100 strings down to 3 in the middle of the sort. Going on with the old length would
    // read beyond the new end, so the count of calls must stay at 50.
    if (++calls == 50) array.Redim(2);
    return int64_t{calls % 3 - 1};
  }));
  EXPECT_EQ(calls, 50);
  EXPECT_EQ(array.Count(), 3);
}

}  // namespace
}  // namespace test
