/*
 * Each built-in cursor bitmap is checked for a hot spot inside its mask and for image bits that
 * stay within that mask, and one of them for its orientation.
 */
#include "ui/input/cursor_bitmaps.h"

#include "tests/support/runtime.h"

namespace vell {
namespace {

// Rows take two bytes, leftmost pixel in the highest bit: row 1, column 9 is bit 0x40 of byte 3.
bool BitAt(const uint8_t* rows, int row, int column) {
  return rows[2 * row + column / 8] & 0x80 >> column % 8;
}

TEST(CursorBitmaps, AreVisibleAtTheirHotSpotAndBlackOnlyInsideTheirMask) {
  int count = 0;
  for (int kind = 0; kind <= static_cast<int>(CursorKind::kColumnResizeRight); ++kind) {
    const std::optional<CursorBitmap> bitmap = BuiltInCursorBitmap(CursorKind{kind});
    // Kinds without a bitmap of their own are skipped.
    if (!bitmap) continue;
    ++count;
    EXPECT_TRUE(BitAt(bitmap->mask, bitmap->hotRow, bitmap->hotColumn)) << kind;
    for (size_t i = 0; i < std::size(bitmap->image); ++i)
      EXPECT_EQ(bitmap->image[i] & ~bitmap->mask[i], 0) << kind;
  }
  EXPECT_EQ(count, 11);

  const CursorBitmap upright = *BuiltInCursorBitmap(CursorKind::kNorthSouth);
  EXPECT_TRUE(BitAt(upright.image, 1, 7) && BitAt(upright.image, 13, 7));
  EXPECT_FALSE(BitAt(upright.mask, 7, 1));
}

}  // namespace
}  // namespace vell
