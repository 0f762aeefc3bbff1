#include <algorithm>

#include "standin/arrays.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

constexpr int32_t kSize = 3;

template <typename... Bounds>
Array<void*> Triples(Bounds... bounds) {
  return Array<void*>(
      Own(RuntimeCreateStructureArray("Triple", sizeof...(bounds), kSize, bounds...)));
}

void* Triple(const char* bytes) { return const_cast<char*>(bytes); }

// With a dot for each zero.
std::string Contents(const Array<void*>& array, size_t count) {
  std::string bytes(static_cast<char*>(array->buffer), count * kSize);
  std::ranges::replace(bytes, '\0', '.');
  return bytes;
}

TEST(StructureArray, DescribesItself) {
  const auto array = Triples(1, 2, 3);
  EXPECT_EQ(array.Methods().ElementTypeCode(array), kArrayOfStructure);
  EXPECT_EQ(array.Methods().ElementSize(array), kSize);
  EXPECT_STREQ(static_cast<char*>(array.Methods().StructureName(array)), "Triple");
  EXPECT_EQ(array.UBound(kArrayDimensionCount), 3);
  EXPECT_EQ(array.UBound(3), 3);
  EXPECT_EQ(array.Methods().Sort, nullptr);
  EXPECT_EQ(Triples(-2, -2).UBound(), -1);
}

TEST(StructureArray, KeepsValuesAtTheirIndexesWhenItIsReshaped) {
  const auto grid = Triples(1, 2);
  grid.Set(Triple("abc"), 1, 0);
  grid.Set(Triple("def"), 0, 1);
  grid.Set(Triple("ghi"), 1, 2);
  EXPECT_EQ(grid.At(1, 2), static_cast<char*>(grid->buffer) + 5 * kSize);
  grid.Set(Triple("bad"), 2, 0);
  EXPECT_RAISED("OutOfBoundsException");
  grid.Redim(1, -2);
  EXPECT_RAISED("OutOfBoundsException");
  grid.Redim(2, 1);
  EXPECT_EQ(Contents(grid, 6), "...abc...def......");
}

TEST(StructureArray, InsertsItsOwnElements) {
  const auto array = Triples(-1);
  array.Append(Triple("abc"));
  array.Append(Triple("def"));
  array.Insert(0, array.At(1));
  EXPECT_EQ(Contents(array, 3), "defabcdef");
  EXPECT_EQ(reinterpret_cast<StructureArray*>(array.Get())->bufferLength, 16U * kSize);
  while (array.Count() < 100) array.Insert(0, array.At(array.Count() - 2));
  array.Remove(0);
  array.Redim(1);
  array.Redim(2);
  array.Set(array.At(0), 0);
  EXPECT_EQ(Contents(array, 3), "abcabc...");
}

TEST(StructureArray, ShufflesWholeElements) {
  const auto grid = Triples(0, 25);
  for (char i = 0; i < 26; ++i) grid.Set(std::string(kSize, 'a' + i).data(), 0, i);
  const std::string before = Contents(grid, 26);
  grid.Shuffle();
  const std::string after = Contents(grid, 26);
  EXPECT_NE(after, before);
  for (char i = 0; i < 26; ++i) EXPECT_THAT(after, HasSubstr(std::string(kSize, 'a' + i)));
}

TEST(StructureArray, IsReadAndWrittenDirectly) {
  const auto array = Triples(1);
  RuntimeDirectWriteStructureArray(array, 1, "xyz");
  char copy[] = "-----";
  EXPECT_EQ(RuntimeDirectReadStructureArray(array, 1, copy), copy);
  RuntimeDirectReadStructureArray(array, 2, copy);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_STREQ(copy, "xyz--");
  RuntimeDirectReadStructureArray(array, 1, nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("structure"));

  EXPECT_EQ(RuntimeDirectReadStructureArray(Array<int32_t>{5}, 0, copy), nullptr);
  EXPECT_EQ(RuntimeDirectReadStructureArray(Array<Object>{Box(5)}, 0, copy), nullptr);
  EXPECT_THAT(TakeFailedChecks(),
              ElementsAre("IsStructureArray(array)", "IsStructureArray(array)"));
  EXPECT_STREQ(copy, "xyz--");
}

TEST(StructureArray, IsEmptyOnceFreed) {
  const auto array = Triples(1);
  RuntimeDirectWriteStructureArray(array, 1, "xyz");
  array.Methods().Free(array);
  EXPECT_EQ(array.UBound(), -1);
  char copy[] = "---";
  RuntimeDirectReadStructureArray(array, 1, copy);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_STREQ(copy, "---");
  EXPECT_FALSE(Own(RuntimeConvertAutoToStructArray(ToAuto(array), "Triple")));
  EXPECT_RAISED("TypeMismatchException",
                "Expected array of structure Triple but got array of structure ");

  array.Append(Triple("abc"));
  EXPECT_EQ(Contents(array, 1), "abc");
}

}  // namespace
}  // namespace test
