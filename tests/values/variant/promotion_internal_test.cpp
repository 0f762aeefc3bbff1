/*
 * Checks PromoteVariants, which picks the common type in which two variants are combined, against
 * a triangular table with one sample of each kind. Both operand orders are tried, so the choice
 * must not depend on which operand comes first. Two samples of the same kind are not paired here.
 */
#include "values/variant/promotion.h"

#include "tests/values/variant/samples.h"

namespace test {
namespace {

TEST(VariantPromotion, GivesEachPairOfKindsItsCommonType) {
  // The position of a sample is both its row and its column in the table. A new kind is easiest to
  // add at the end, with one new row; anywhere else, every later row needs another column as well.
  const Object kinds[] = {
      Box(1),        Box(1L),       Box(1.F),     Box(1.0),  Currency(1), Date(1),
      Box("a"),      PlainObject(), Box(true),    Color(1),  CString(""), WString(L""),
      PString(""),   CFString(),    WindowPtr(1), OSType(1), Ptr(1),      Structure("S", "a"),
      Box(Txt("a")), DateTime(1)};
  // A row for each kind, with a column for each kind before it.
  const std::vector<int64_t> kExpected[] = {
      {},
      {3},
      {5, 5},
      {5, 5, 5},
      {6, 6, 6, 5},
      {3, 3, 5, 5, -1},
      {8, 8, 8, 8, 8, 8},
      {-1, -1, -1, -1, -1, 9, -1},
      {2, 3, 4, 5, -1, -1, 8, -1},
      {2, 3, 4, 5, -1, -1, 8, -1, 16},
      {8, 8, 8, 8, 8, 8, 8, -1, 8, 8},
      {8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 8},
      {8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 8, 8},
      {8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 8, 8, 8},
      {-1, -1, -1, -1, -1, -1, 8, -1, -1, -1, -1, -1, -1, -1},
      {2, 3, -1, -1, -1, -1, 8, -1, -1, -1, -1, -1, -1, -1, -1},
      {26, 3, -1, -1, -1, -1, 8, -1, -1, -1, 26, 26, 26, 26, -1, -1},
      {-1, -1, -1, -1, -1, -1, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {37, 37, 4, 5, 37, 37, 8, -1, 37, 37, -1, -1, -1, -1, -1, -1, -1, -1},
      {3, 3, 5, 5, -1, 38, 8, 9, -1, -1, 8, 8, -1, -1, -1, -1, -1, -1, 37},
  };
  for (size_t row = 0; row < std::size(kinds); ++row) {
    // Row n needs exactly n entries, as the index is not checked. Row 4, column 3 pairs currency
    // with a double and expects 5; -1 means that there is no common type.
    for (size_t column = 0; column < row; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      EXPECT_EQ(vell::PromoteVariants(kinds[row], kinds[column]), kExpected[row][column]);
      EXPECT_EQ(vell::PromoteVariants(kinds[column], kinds[row]), kExpected[row][column]);
    }
  }
}

}  // namespace
}  // namespace test
