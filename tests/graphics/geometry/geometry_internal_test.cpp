/*
 * Pins down the edge arithmetic of rectangles and the change detection of font styles with small
 * worked cases.
 */
#include "graphics/geometry/font_style.h"
#include "graphics/geometry/rect.h"
#include "tests/support/runtime.h"

namespace vell {
namespace {

// Keeps a length in pixels from becoming points without a conversion, even through an explicit
// constructor.
static_assert(!std::is_constructible_v<Points, Pixels>);

TEST(Rects, InsetToNothingRatherThanInsideOut) {
  Rect rect = MakeRect(0, 0, 10, 10);
  InsetRect(rect, 5, 1);
  EXPECT_EQ(rect, MakeRect(5, 1, 5, 9));
  // A width of zero was still kept above; this step would put left at 6 and right at 4, so the
  // whole rectangle becomes empty.
  InsetRect(rect, 1, 0);
  EXPECT_EQ(rect, Rect{});
}

TEST(Rects, PileUpAtTheUpperLimitOnly) {
  Rect rect = MakeRect(32700, 0, 32760, 10);
  OffsetRect(rect, 10, -40000);
  // The right edge, 32770, is held at 32767, which narrows the rectangle from 60 to 57, while
  // -40000 passes unchanged.
  EXPECT_EQ(rect, MakeRect(32710, -40000, 32767, -39990));

  ShortRect narrow;
  SetRect(narrow, 40000, 1, 2, 3);
  // Short coordinates wrap instead: 40000 - 65536 = -25536.
  EXPECT_EQ(narrow.left, -25536);
}

TEST(Rects, ExcludeTheirFarEdges) {
  const Rect rect = MakeRect(10, 20, 30, 40);
  EXPECT_TRUE(PointInRect({10, 20}, rect));
  EXPECT_FALSE(PointInRect({30, 20}, rect));
  EXPECT_FALSE(PointInRect({10, 40}, rect));

  Rect overlap;
  EXPECT_TRUE(IntersectRect(rect, MakeRect(25, 0, 99, 22), overlap));
  EXPECT_EQ(overlap, MakeRect(25, 20, 30, 22));
  // Sharing only the edge at 30 is no overlap, and the earlier result is cleared.
  EXPECT_FALSE(IntersectRect(rect, MakeRect(30, 20, 50, 40), overlap));
  EXPECT_EQ(overlap, Rect{});
}

TEST(FontStyles, UpdateSaysWhetherAnythingChanged) {
  FontStyle style{.name = string("Serif", kEncodingUTF8), .bold = true, .underline = true};
  FontStyle other = style;
  EXPECT_EQ(style.StyleBits(), 5);
  EXPECT_FALSE(style.Update(other));
  other.unit = FontUnit::kInches;
  EXPECT_TRUE(style.Update(other));
  // A difference in case alone counts as a change.
  other.name = string("serif", kEncodingUTF8);
  EXPECT_TRUE(style.Update(other));
  EXPECT_FALSE(style.Update(other));
}

}  // namespace
}  // namespace vell
