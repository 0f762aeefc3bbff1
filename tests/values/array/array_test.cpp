/*
 * Exercises runtime arrays from outside: through the Array<T> handle, through the raw method table
 * and through the plain C-style Runtime functions. Tests build an array, change it, then check its
 * elements, its raw buffer, or the exception or failed check left pending by a refused call. Many
 * element classes have destructors that record a number or reach back into the array, which
 * exposes the order of release and the state the array is in at that moment. Those destructors
 * capture locals by reference, so the order of declarations in such tests matters.
 */
#include <malloc.h>

#include <limits>
#include <numeric>
#include <utility>

#include "standin/arrays.h"
#include "tests/core/thread/threads.h"
#include "tests/support/runtime.h"
#include "tests/support/sanitizers.h"
#include "vell/string.h"

namespace test {
namespace {

using testing::Each;
using testing::UnorderedElementsAreArray;

// Bounds are the last valid index, not a count, so an array with this bound has 2^31 elements, one
// more than int32_t can hold.
constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

// Pairs the two growth fields so that one comparison shows both when it fails. The length is in
// bytes and the step in elements.
std::pair<uint64_t, int32_t> LengthAndStep(RuntimeArray* array) {
  return {array->bufferLength, array->growthCount};
}

// Copies the raw buffer in memory order, whatever the number of dimensions. bufferLength also
// covers spare room left by Append, so this suits arrays sized by WithBounds or Redim, whose
// buffers fit exactly.
std::vector<int32_t> Storage(const Array<int32_t>& array) {
  const auto* const begin = static_cast<int32_t*>(array->buffer);
  return {begin, begin + array->bufferLength / sizeof(int32_t)};
}

TEST(Array, HasATableForEveryElementTypeAndNumberOfDimensions) {
  // Indexed by element type code. The loop skips the structure type, whose element size comes from
  // the caller and not from its code.
  const int64_t kSizes[] = {4, 4, 8, 8, 8, 1, 1, 2, 2, 4, 8, 8, 0, 8, 4, 8, 1, 8, 8, 8};
  for (int32_t type = 0; type <= kArrayOfDelegate; ++type) {
    if (type == kArrayOfStructure) continue;
    for (const int32_t dimensions : {1, 2, 3}) {
      const auto array = Own(CreateArray(dimensions, type, 1, 1, 1));
      const ArrayMethodTable& methods = *array->methodTable;
      // An array made for delegates reports itself as an array of objects; the other codes come
      // back unchanged.
      EXPECT_EQ(methods.ElementTypeCode(array), type == kArrayOfDelegate ? kArrayOfObject : type);
      EXPECT_EQ(methods.ElementSize(array), kSizes[type]);
      // A bound of 1 gives two elements per dimension, so the size doubles with each one: 8-byte
      // elements in three dimensions take 8 << 3 = 64 bytes. Bounds beyond the array's own
      // dimensions must add nothing.
      EXPECT_EQ(array->bufferLength, uint64_t(kSizes[type]) << dimensions);
      EXPECT_EQ(methods.GetAlias, methods.Get);
      EXPECT_EQ(methods.SetAlias, methods.Set);
      // The Insert slot is null for two and three dimensions, so code that calls through the table
      // must check the dimensions first.
      EXPECT_EQ(methods.Insert != nullptr, dimensions == 1);
      EXPECT_EQ(methods.StructureName, nullptr);
    }
  }
  // One code below the range, the structure code, which this call has no element size for, and one
  // code above the range. The result is null with a failed check, not an exception.
  for (const int32_t type : {-1, int32_t{kArrayOfStructure}, 20}) {
    EXPECT_EQ(CreateArray(1, type, 0), nullptr);
    EXPECT_THAT(TakeFailedChecks(), ElementsAre("false"));
    EXPECT_THAT(TakeStandardError(), HasSubstr("Unknown array type " + std::to_string(type)));
  }
}

TEST(Array, IsMadeEmptyWhenItsBoundsCannotBeHad) {
  // The first two rows have bounds below -1. The third asks for 2^31 * 2^31 * 4 = 2^64 elements,
  // which wraps to 0 in 64 bits and could pass for an empty array. The fourth, about 2^53 elements
  // of 8 bytes, does not wrap but is more than can be allocated.
  const int32_t kBounds[][3] = {
      {-2, -2, 0}, {-5, 3, 3}, {kLargest, kLargest, 3}, {kLargest, 1 << 20, 3}};
  for (const auto& bounds : kBounds) {
    const auto array = Array<int64_t>::WithBounds(bounds[0], bounds[1], bounds[2]);
    EXPECT_THAT((std::vector{array.UBound(1), array.UBound(2), array.UBound(3)}),
                ElementsAre(-1, -1, -1));
    EXPECT_EQ(array->buffer, nullptr);
  }
  // A bound of -1 in one dimension means no elements, so nothing has to be allocated and the huge
  // bounds beside it are kept as given.
  EXPECT_EQ(Array<int64_t>::WithBounds(kLargest, kLargest, -1).UBound(1), kLargest);
}

TEST(Array, TellsItsBounds) {
  const auto array = Array<int8_t>::WithBounds(2, 3);
  EXPECT_EQ(RuntimeUBound(array), 2);
  EXPECT_EQ(RuntimeUBound2Param(array, 2), 3);
  // kArrayDimensionCount in place of a dimension asks how many dimensions there are. The answer 2
  // is that count, not the first bound, which happens to be 2 as well.
  EXPECT_EQ(RuntimeUBound2Param(array, kArrayDimensionCount), 2);
  EXPECT_EQ(array.Methods().LBound(array, 2), 0);
  EXPECT_EQ(array.Methods().LBound(array, kArrayDimensionCount), 0);
  for (const int64_t dimension : {-2, 0, 3}) {
    EXPECT_EQ(array.UBound(dimension), -1);
    EXPECT_RAISED("OutOfBoundsException");
    EXPECT_EQ(array.Methods().LBound(array, dimension), -1);
    EXPECT_RAISED("OutOfBoundsException");
  }
  // The two functions answer differently for nil, 0 here and -1 below, though both raise the same
  // exception.
  EXPECT_EQ(RuntimeUBound(nullptr), 0);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(RuntimeUBound2Param(nullptr, 1), -1);
  EXPECT_RAISED("NilObjectException");
}

TEST(Array, StartsAtZeroInTheMemoryOfOneThatWasFreed) {
  // Small arrays take their buffers from where freed ones wait; the largest comes from elsewhere.
  for (const int32_t upperBound : {0, 4, 127, 128, 4095}) {
    for (int round = 0; round < 3; ++round) {
      const auto array = Array<int64_t>::WithBounds(upperBound);
      EXPECT_THAT(array.Elements(), Each(0)) << upperBound;
      // Storing -1 sets every bit of the buffer, so a later round that gets the same memory back
      // without clearing it would find values other than zero.
      for (int32_t i = 0; i <= upperBound; ++i) array.Set(-1, i);
    }
  }
}

TEST(Array, RefusesIndexesOutsideItsBounds) {
  const Array<int32_t> row = {5, 7, 9};
  const auto grid = Array<int32_t>::WithBounds(1, 2);
  const auto cube = Array<float>::WithBounds(1, 1, 1);
  // Each entry makes one call that must raise. For the row of three, index 3 is the first one past
  // the end, and a search may not start at -2, although -1 is accepted elsewhere as the beginning.
  // The grid's bounds are 1 and 2, so (2, 0) breaks the first and (0, 3) the second.
  const std::function<void()> kMistakes[] = {
      [&] { EXPECT_EQ(row.At(3), 0); },
      [&] { EXPECT_EQ(row.At(-1), 0); },
      [&] { row.Set(1, 3); },
      [&] { row.Insert(4, 1); },
      [&] { row.Insert(-1, 1); },
      [&] { row.Remove(3); },
      [&] { row.Methods().Remove(nullptr, 0); },
      [&] { row.Redim(-2); },
      [&] { EXPECT_EQ(row.IndexOf(5, 3), -1); },
      [&] { EXPECT_EQ(row.IndexOf(5, -2), -1); },
      [&] { grid.At(2, 0); },
      [&] { grid.Set(1, 0, 3); },
      [&] { grid.Redim(-2, -2); },
      [&] { cube.At(0, 0, 2); },
      [&] { cube.Set(1, 0, -1, 0); },
  };
  for (const auto& mistake : kMistakes) {
    mistake();
    // The position in the table is printed on failure, because the lambdas carry no names.
    EXPECT_RAISED("OutOfBoundsException") << &mistake - kMistakes;
  }
  // A refused call must leave the contents alone, so the row still has its three values and the 2
  // by 3 grid its six zeros.
  EXPECT_THAT(row.Elements(), ElementsAre(5, 7, 9));
  EXPECT_THAT(Storage(grid), ElementsAre(0, 0, 0, 0, 0, 0));
}

TEST(Array, StaysAsItWasWhenItCannotGrow) {
  const auto cube = Array<String>::WithBounds(0, 0, 0);
  cube.Set(Str("kept"), 0, 0, 0);
  // The first size wraps to 2^64 elements and the second is merely too big to allocate, so both
  // ways of failing are covered. The string must still be readable afterwards, which means the old
  // buffer may not be given up before the new one is in hand.
  for (const int32_t second : {kLargest, 1 << 20}) {
    cube.Redim(kLargest, second, 3);
    EXPECT_RAISED("OutOfMemoryException");
    EXPECT_EQ(Bytes(cube.At(0, 0, 0)), "kept");
  }

  // Elements of size 0 need no memory, which is how an array can really reach the largest bound.
  // One more element would push the bound past int32_t.
  const Array<void*> full(Own(RuntimeCreateStructureArray("Nothing", 1, 0, kLargest)));
  full.Insert(0, nullptr);
  EXPECT_RAISED("OutOfMemoryException");
  EXPECT_EQ(full.UBound(), kLargest);

  // Here the elements are 2^31 - 1 bytes each. Asking for 2^31 of them comes to nearly 2^62 bytes,
  // which fits in 64 bits but cannot be allocated, and the array must stay empty.
  const Array<void*> huge(Own(RuntimeCreateStructureArray("Huge", 1, kLargest, -1)));
  huge.Redim(kLargest);
  EXPECT_RAISED("OutOfMemoryException");
  EXPECT_EQ(huge.UBound(), -1);
}

TEST(Array, ShowsTheLengthAndGrowthStepThatCompiledCodeExpects) {
  const Array<int32_t> array;
  // A new array has no buffer yet and will grow by 16 elements the first time.
  EXPECT_EQ(LengthAndStep(array), std::pair(0UL, 16));
  while (array.Count() < 16) array.Append(7);
  // The first growth made room for 16 * 4 = 64 bytes and doubled the next step to 32.
  EXPECT_EQ(LengthAndStep(array), std::pair(64UL, 32));
  array.Append(7);
  // The array has 17 elements already, so this bound changes nothing. The seventeenth had added 32
  // places to the 16, which makes 48 * 4 = 192 bytes.
  array.Redim(16);
  EXPECT_EQ(LengthAndStep(array), std::pair(192UL, 64));
  array.Remove(0);
  // Back at 16 elements, the array gives up the spare 128 bytes and its step returns to 16.
  EXPECT_EQ(LengthAndStep(array), std::pair(64UL, 16));

  array.Redim(0);
  // Redim allocates exactly what is asked, 3 * 4 = 12 bytes. Indexes 1 and 2 held 7 before the
  // array was cut to one element, so they must come back as 0 and not as leftovers.
  array.Redim(2);
  EXPECT_EQ(LengthAndStep(array), std::pair(12UL, 16));
  EXPECT_THAT(array.Elements(), ElementsAre(7, 0, 0));
  array.Redim(-1);
  EXPECT_EQ(array->buffer, nullptr);
}

TEST(Array, NeverHoldsMuchMoreThanTwiceItsElements) {
  const Array<int64_t> array;
  const auto isLean = [&] {
    // Allows twice the 8 bytes of each element plus a fixed 4,400 bytes for small arrays. Both
    // loops below stop as soon as this fails, so the count checked after them shows how far the
    // array got.
    return malloc_usable_size(array->buffer) <= 16UL * array.Count() + 4400;
  };
  while (array.Count() < 700'000 && isLean()) array.Append(1);
  EXPECT_EQ(array.Count(), 700'000);
  // The step stops doubling here. Steps of 16, 32 and so on up to 131,072 add up to 262,128
  // places, so at 700,000 elements an unlimited step would have become larger.
  EXPECT_EQ(array->growthCount, 131072);
  while (array.Count() > 0 && isLean()) array.Remove(array.Count() - 1);
  EXPECT_EQ(array.Count(), 0);
}

TEST(Array, InsertsRemovesAndSearches) {
  const Array<int16_t> array = {5, 5};
  array.Insert(1, -7);
  array.Insert(0, 3);
  EXPECT_THAT(array.Elements(), ElementsAre(3, 5, -7, 5));
  array.Remove(0);
  EXPECT_EQ(array.IndexOf(5, 1), 2);
  // A start of -1 searches from the beginning, so the first 5 is found at index 0, while a start
  // of 1 above skips it.
  EXPECT_EQ(array.IndexOf(5, -1), 0);
  EXPECT_EQ(array.IndexOf(6), -1);
  // An empty array answers -1 for a start that would be out of bounds in an array with elements.
  EXPECT_EQ(Array<int16_t>().IndexOf(5, 9), -1);
  // Reads the int16_t array through a getter typed as returning int64_t. The answer is -7 only if
  // the slot extends the sign over the whole register; otherwise the upper bits would be stray.
  EXPECT_EQ(Array<int64_t>(Share(array.Get())).At(1), -7) << "a narrow element fills the register";

  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ((Array<double>{nan, 1.5}.IndexOf(1.5)), 1);
  // NaN is not equal to itself under ==, so the search needs a rule of its own to find it. The
  // line above checks that this rule does not make NaN match 1.5.
  EXPECT_EQ((Array<double>{1.5, nan}.IndexOf(nan)), 1);
}

TEST(Array, TellsANilStringFromAnEmptyOne) {
  // An application may make a String record that holds no bytes.
  const String empty = Str("x");
  empty->mLength = 0;
  empty->mBuffer[0] = 0;
  const Array<String> array = {nullptr, empty};
  // The two must stay distinct in a search: had nil matched the empty string, the answer would be
  // 0.
  EXPECT_EQ(array.IndexOf(empty), 1);
  EXPECT_EQ(array.IndexOf(nullptr), 0);

  const Array<String> unsorted = {empty, nullptr};
  // Sorting keeps them apart too and puts nil first.
  unsorted.Sort();
  EXPECT_EQ(unsorted.At(0), nullptr);
  EXPECT_EQ(unsorted.At(1), empty);
}

TEST(Array, SearchesObjectsByIdentityAndBoxesAndDelegatesByValue) {
  Define({.name = "Thing"});
  const auto method = [] {};
  const Object thing = New("Thing");
  const Array<int32_t> inner;
  // Index 0 holds another Thing and index 5 the one sought, so a comparison by class or by
  // contents would answer 0.
  const Array<Object> array = {
      New("Thing"), Share(inner.AsObject()), Delegate(method, method, thing), Box(3), nullptr,
      thing};
  // A newly made delegate with the same method and target matches the stored one.
  EXPECT_EQ(array.IndexOf(Delegate(method, method, thing)), 2);
  // Boxes match across number types, so the double 3.0 finds the integer 3.
  EXPECT_EQ(array.IndexOf(Box(3.0)), 3);
  EXPECT_EQ(array.IndexOf(nullptr), 4);
  EXPECT_EQ(array.IndexOf(thing), 5);
  EXPECT_EQ(array.IndexOf(New("Thing")), -1);
}

TEST(Array, KeepsValuesAtTheirIndexesWhenItIsReshaped) {
  const auto grid = Array<int32_t>::WithBounds(1, 1);
  // Stores 1 at (0, 0), 2 at (1, 0), 3 at (0, 1) and 4 at (1, 1). The first index varies fastest
  // in memory, so widening the first dimension must move 3 and 4, which the storage check after
  // the Redim shows.
  for (const int32_t i : {0, 1, 2, 3}) grid.Set(i + 1, i % 2, i / 2);
  grid.Redim(2, 1);
  EXPECT_THAT(Storage(grid), ElementsAre(1, 2, 0, 3, 4, 0));
  // Keeps (0, 0) and (0, 1), which hold 1 and 3, and adds a zero at (0, 2).
  grid.Redim(0, 2);
  EXPECT_THAT(Storage(grid), ElementsAre(1, 3, 0));
  grid.Redim(4, -1);
  EXPECT_EQ(grid->buffer, nullptr);
  EXPECT_EQ(grid.UBound(1), 4);

  const auto cube = Array<float>::WithBounds(1, 2, 3);
  cube.Set(2.5F, 1, 2, 3);
  cube.Redim(4, 4, 4);
  EXPECT_EQ(cube.At(1, 2, 3), 2.5F);
}

TEST(Array, DestroysEachObjectThatAThreeDimensionArrayDrops) {
  const auto cube = Array<Object>::WithBounds(2, 2, 2);
  std::vector<int> destroyed;
  RuntimeClass* cell = nullptr;
  cell = Define({.name = "Cell", .dataSize = sizeof(int), .destructor = [&](RuntimeObject* self) {
                   destroyed.push_back(Data<int>(self, cell));
                   // Destructors must run after the new bounds and buffer are in place, because
                   // they may read the array. While the first bound is 1, the cell at (1, 2, 0)
                   // has survived and holds 1 + 2 * 3 = 7.
                   EXPECT_LT(cube.UBound(1), 2) << "the change is finished by now";
                   if (cube.UBound(1) == 1) {
                     EXPECT_EQ(Data<int>(cube.At(1, 2, 0), cell), 7);
                   }
                 }});
  for (int i = 0; i < 27; ++i) {
    const Object object = New("Cell");
    Data<int>(object, cell) = i;
    // The number of a cell is x + 3y + 9z, which is also its position in memory, so the lists
    // below can be read as positions.
    cube.Set(object, i % 3, i / 3 % 3, i / 9);
  }

  cube.Redim(4, 3, 5);
  EXPECT_THAT(destroyed, IsEmpty());
  // 2 + 3 * 1 + 9 * 2 = 23.
  EXPECT_EQ(Data<int>(cube.At(2, 1, 2), cell), 23);
  EXPECT_EQ(cube.At(3, 0, 0), nullptr);

  // Layers 0 and 1 lose the cells whose first index is 2, which are 2, 5, 8, 11, 14 and 17, and
  // then layer 2 goes as a whole, 18 to 26.
  cube.Redim(1, 2, 1);
  EXPECT_THAT(destroyed, ElementsAre(2, 5, 8, 11, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26));
  // Empties the cube while destroyed still exists. The cube is declared first and so outlives the
  // vector that its cells' destructor writes to.
  cube.Redim(-1, -1, -1);
  std::vector<int> all(27);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_THAT(destroyed, UnorderedElementsAreArray(all));
}

TEST(Array, ReleasesEachElementOfALargeArrayInOrderWhenItGoes) {
  // Enough for a block that is freed before the elements are released.
  constexpr int kCount = 20'000;
  std::vector<int> destroyed;
  RuntimeClass* numbered = nullptr;
  numbered =
      Define({.name = "Numbered", .dataSize = sizeof(int), .destructor = [&](RuntimeObject* self) {
                destroyed.push_back(Data<int>(self, numbered));
              }});
  const String shared = Str("shared");
  {
    const auto objects = Array<Object>::WithBounds(kCount - 1);
    const auto strings = Array<String>::WithBounds(kCount - 1);
    for (int i = 0; i < kCount; ++i) {
      const Object object = New("Numbered");
      Data<int>(object, numbered) = i;
      objects.Set(object, i);
      strings.Set(shared, i);
    }
    // One reference for each element and one for the local variable.
    EXPECT_EQ(shared->mRefCount, kCount + 1U);
  }
  std::vector<int> all(kCount);
  std::iota(all.begin(), all.end(), 0);
  // Elements are released from index 0 upwards, exactly once each.
  EXPECT_EQ(destroyed, all);
  EXPECT_EQ(shared->mRefCount, 1U);
}

// Each of these arrays has a block that is freed before its elements are released, and the pages
// that hold their values meanwhile are kept for the next such array: here one released inside
// another's release, then a smaller one and a larger one.
TEST(Array, ReleasesLargeArraysOneAfterAnotherAndOneInsideAnother) {
  std::vector<int> destroyed;
  std::function<void()> insideFirst;
  RuntimeClass* numbered = nullptr;
  numbered =
      Define({.name = "Numbered", .dataSize = sizeof(int), .destructor = [&](RuntimeObject* self) {
                const int number = Data<int>(self, numbered);
                destroyed.push_back(number);
                // The exchange clears insideFirst before the call, so the nested release runs
                // once, and the function being run is held by a temporary meanwhile.
                if (number == 0 && insideFirst) std::exchange(insideFirst, nullptr)();
              }});
  const auto numbers = [&](int first, int count) {
    auto array = Array<Object>::WithBounds(count - 1);
    for (int i = 0; i < count; ++i) {
      const Object object = New("Numbered");
      Data<int>(object, numbered) = first + i;
      array.Set(object, i);
    }
    return array;
  };
  const auto range = [](int first, int count) {
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
  };

  auto inner = numbers(100'000, 40'000);
  // Free is called through the table, so the elements go now while inner keeps its handle on the
  // emptied array until the end of the test.
  insideFirst = [&] { inner.Methods().Free(inner); };
  // The returned array is not kept, so it dies at the end of the statement and releases its
  // elements there. The same goes for the next two lines.
  numbers(0, 20'000);
  numbers(200'000, 10'000);
  numbers(300'000, 60'000);

  // Number 0 comes first, then the whole inner array that its destructor frees, then the rest of
  // the outer array from 1 to 19,999, then the later two in turn.
  std::vector<int> expected = {0};
  for (const auto& [first, count] :
       {std::pair(100'000, 40'000), {1, 19'999}, {200'000, 10'000}, {300'000, 60'000}}) {
    const std::vector<int> part = range(first, count);
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(destroyed, expected);
}

TEST(Array, LetsPreemptiveThreadsReleaseLargeArraysAtOnce) {
  const String shared = Str("shared");
  const auto work = [&] {
    for (int round = 0; round < 20; ++round) {
      // The sizes run from 10,001 to 29,001 elements, so the threads keep needing blocks of
      // different lengths.
      const auto strings = Array<String>::WithBounds(10'000 + round * 1'000);
      for (int32_t i = 0; i <= strings.UBound(1); ++i) strings.Set(shared, i);
    }
  };
  const Object first = StartThread(work, kVellPreemptive);
  const Object second = StartThread(work, kVellPreemptive);
  Join(first);
  Join(second);
  // Both threads have been joined, so the count is settled. A single lost or doubled change to it
  // by either thread would leave something other than 1.
  EXPECT_EQ(shared->mRefCount, 1U);
}

TEST(Array, LetsTheElementsOfALargeArrayReachBackIntoItAsItIsFreed) {
  // 200 by 100 words: a block that is freed before the elements are released.
  constexpr int kRows = 200;
  constexpr int kCount = kRows * 100;
  const auto objects = Array<Object>::WithBounds(kRows - 1, 99);
  const auto autos = Array<Auto>::WithBounds(kCount - 1);
  RuntimeArray* watched = nullptr;
  std::function<void()> refill;
  std::vector<int> destroyed;
  RuntimeClass* watcher = nullptr;
  watcher =
      Define({.name = "Watcher", .dataSize = sizeof(int), .destructor = [&](RuntimeObject* self) {
                const int number = Data<int>(self, watcher);
                destroyed.push_back(number);
                // The first finds the array empty and refills it; the rest find the refill.
                EXPECT_EQ(watched->methodTable->UBound(watched, 1), number == 0 ? -1 : 0);
                if (number == 0) refill();
              }});
  const auto fill = [&](const auto& store) {
    for (int i = 0; i < kCount; ++i) {
      const Object object = New("Watcher");
      Data<int>(object, watcher) = i;
      store(object, i);
    }
  };
  std::vector<int> all(kCount);
  std::iota(all.begin(), all.end(), 0);

  // Fills along the first index, so number i sits at position i in memory and the order of
  // destruction can be compared with 0, 1, 2 and so on.
  fill([&](const Object& object, int i) { objects.Set(object, i % kRows, i / kRows); });
  watched = objects;
  refill = [&] {
    objects.Redim(0, 0);
    objects.Set(Box("refilled"), 0, 0);
  };
  // Free is called directly so that the array outlives it and what the destructor stored can be
  // checked. That new element must not be released or overwritten by the rest of the release.
  objects.Methods().Free(objects);
  EXPECT_EQ(destroyed, all);
  EXPECT_EQ(objects.UBound(2), 0);
  EXPECT_EQ(Describe(objects.At(0, 0)), "String refilled");

  destroyed.clear();
  fill([&](const Object& object, int i) { autos.Set(ToAuto(object), i); });
  watched = autos;
  refill = [&] { autos.Append(ToAuto(Box("refilled"))); };
  autos.Methods().Free(autos);
  EXPECT_EQ(destroyed, all);
  EXPECT_EQ(autos.UBound(1), 0);
  EXPECT_EQ(Describe(autos.At(0)), "String refilled");
}

TEST(Array, SurvivesADestructorThatEmptiesAndRefillsIt) {
  const Array<Object> array;
  // This destructor replaces the buffer while a change is under way. A change that still wrote to
  // the old buffer after releasing an element would write to freed memory or undo the refill.
  Define({.name = "Meddler", .destructor = [&](RuntimeObject*) {
            array.Redim(-1);
            array.Append(Box("refilled"));
          }});
  const std::function<void()> kChanges[] = {[&] { array.Set(nullptr, 1); },
                                            [&] { array.Remove(1); }, [&] { array.Redim(0); }};
  for (const auto& change : kChanges) {
    // Leaves one element, so the Meddler lands at index 1 and the box at index 2. Each of the
    // three changes then drops the Meddler.
    array.Redim(0);
    array.Append(New("Meddler"));
    array.Append(Box(5));
    change();
    ASSERT_EQ(array.Count(), 1);
    EXPECT_EQ(Describe(array.At(0)), "String refilled");
  }
}

TEST(Array, KeepsAnElementThatIsStoredOverItself) {
  const Array<String> array = {Str("only")};
  // The value stored is the very pointer that the slot holds, read straight from the buffer.
  // Releasing the old value before retaining the new one could free the string in between.
  array.Set(*static_cast<stringStorage**>(array->buffer), 0);
  EXPECT_THAT(Strings(array), ElementsAre("only"));
}

TEST(Array, ShufflesAllDimensionsAsOne) {
  // The first dimension has a single index, so a shuffle that moved elements along that one alone
  // would change nothing.
  const auto grid = Array<int32_t>::WithBounds(0, 99);
  for (int32_t i = 0; i < 100; ++i) grid.Set(i, 0, i);
  const std::vector<int32_t> before = Storage(grid);
  grid.Shuffle();
  const std::vector<int32_t> once = Storage(grid);
  EXPECT_NE(once, before);
  EXPECT_THAT(once, UnorderedElementsAreArray(before));
}

TEST(Array, CopiesBytesToAndFromMemory) {
  const auto bytes = Own(RuntimeCreateByteArrayFromBuffer("abc", 3));
  EXPECT_THAT(Elements<uint8_t>(bytes), ElementsAre('a', 'b', 'c'));
  EXPECT_EQ(RuntimeUBound(Own(RuntimeCreateByteArrayFromBuffer(nullptr, -4))), -1);

  const auto copy = [](RuntimeArray* source, int32_t length) {
    std::string destination = "......";
    RuntimeCopyByteArrayToBuffer(destination.data(), length, source);
    return destination;
  };
  // Asking for 5 bytes of a 3-byte array fills the rest with zeros and leaves the sixth byte
  // alone. The expected string is given its length because it contains zero bytes.
  EXPECT_EQ(copy(bytes, 5), std::string("abc\0\0.", 6));
  EXPECT_EQ(copy(bytes, 2), "ab....");
  EXPECT_EQ(copy(bytes, -1), "......");
  EXPECT_EQ(copy(nullptr, 5), "......");
  EXPECT_RAISED("NilObjectException");
  // A two-dimensional array is turned away by a check, and the destination is left as it was.
  EXPECT_EQ(copy(Array<uint8_t>::WithBounds(1, 1), 5), "......");
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("1 == src->dimensions"));
}

TEST(Array, GivesPlugInsDirectAccess) {
  const Array<int64_t> numbers(Own(RuntimeArrayCreateSingleDimBoundedArray(kArrayOfInt64, 0)));
  // The value is cut to its low 32 bits, 0xFFFFFFFB, which is -5, and then widened with its sign
  // to the 64-bit element. The 0 before it is the element made by bound 0.
  RuntimeIntArrayAppend(numbers, 0x1FFFFFFFB);
  EXPECT_THAT(numbers.Elements(), ElementsAre(0, -5));
  EXPECT_EQ(RuntimeDirectReadIntArray(Array<int32_t>{-5}, 0), -5);
  EXPECT_EQ(Take(RuntimeDirectReadStringArray(StringArray({"a", "b"}), 1)), "b");
  const auto objects = Array<Object>::WithBounds(1);
  RuntimeDirectWriteObjectArray(objects, 1, Box(8));
  EXPECT_EQ(Describe(Own(RuntimeDirectReadObjectArray(objects, 1))), "Int32 8");
  EXPECT_EQ(RuntimeArrayDirectGetGetProc(objects), objects.Methods().Get);
  EXPECT_EQ(RuntimeArrayDirectGetSetProc(objects), objects.Methods().Set);
  EXPECT_EQ(RuntimeArrayDirectGetInsertProc(objects), objects.Methods().Insert);

  char byte = 0;
  const std::function<void()> kOnNil[] = {
      [] { EXPECT_EQ(RuntimeArrayDirectGetInsertProc(nullptr), nullptr); },
      [] { EXPECT_EQ(RuntimeDirectReadIntArray(nullptr, 0), 0); },
      [&] { RuntimeDirectReadStructureArray(nullptr, 0, &byte); },
      [] { RuntimeDirectWriteObjectArray(nullptr, 0, nullptr); },
      [] { RuntimeIntArrayAppend(nullptr, 1); },
  };
  for (const auto& call : kOnNil) {
    call();
    EXPECT_RAISED("NilObjectException");
  }
}

#if VELL_ADDRESS_SANITIZER
// The memory of a freed array waits for the next object of its size, and until then the address
// sanitizer reports a use of any of its bytes, not only of those that every object has.
TEST(ArrayDeathTest, CannotBeReadOnceFreed) {
  // The array is a temporary, so the pointer outlives it and refers to freed memory from the next
  // line on.
  RuntimeArray* const freed = Array<int32_t>{1, 2, 3}.Get();
  EXPECT_DEATH(RuntimeDirectReadIntArray(freed, 1), "use-after-poison");
}
#endif

TEST(Array, ListsTheLiveObjectsNewestFirstButNotTheDying) {
  Define({.name = "Thing"});
  Define({.name = "Dying", .release = [](RuntimeObject* self) {
            const Array<Object> alive(Own(RuntimeDebugCopyObjectList()));
            // The object is looked up while its own release hook runs, when handing out a new
            // reference to it would come too late.
            EXPECT_EQ(alive.IndexOf(self), -1);
          }});
  New("Dying");

  const Object older = New("Thing");
  const Object newer = New("Thing");
  const Array<Object> alive(Own(RuntimeDebugCopyObjectList()));
  // The count is taken with the list's own array already alive, and it is one more than the number
  // of objects listed.
  EXPECT_EQ(alive.Count(), RuntimeDebugObjectCount() - 1);
  EXPECT_EQ(alive.At(0), newer);
  EXPECT_EQ(alive.At(1), older);
}

}  // namespace
}  // namespace test
