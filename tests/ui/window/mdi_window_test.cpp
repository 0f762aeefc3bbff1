/*
 * Checks how the properties of an MDI window store their numbers, without a desktop fixture.
 */
#include "vell/mdi_window.h"

#include "tests/support/runtime.h"
#include "vell/control.h"

namespace test {
namespace {

TEST(MDIWindow, KeepsItsLimitsInSixteenBits) {
  const Object window = New("DesktopMDIWindow");
  EXPECT_TRUE(MDIWindowVisibleGetter(window));
  // Only the low sixteen bits stay: 70000 - 65536 = 4464.
  MDIWindowMinWidthSetter(window, 70000);
  EXPECT_EQ(MDIWindowMinWidthGetter(window), 4464);
  EXPECT_EQ(MDIWindowMinHeightGetter(window), 64);
  EXPECT_EQ(MDIWindowMaxWidthGetter(window), 32000);
}

TEST(MDIWindow, KeepsItsSizeWhenMoved) {
  const Object window = New("MDIWindow");
  MDIWindowPosSetter(window, kVellWidth, 300);
  MDIWindowPosSetter(window, kVellHeight, 200);
  MDIWindowPosSetter(window, kVellLeft, 10);
  MDIWindowPosSetter(window, kVellTop, -20);
  // 4 names no edge or size, so setting it changes nothing and reading it gives 0.
  MDIWindowPosSetter(window, 4, 99);
  std::vector<int64_t> values;
  for (uint32_t which = 0; which <= 4; ++which) values.push_back(MDIWindowPosGetter(window, which));
  EXPECT_THAT(values, ElementsAre(10, -20, 300, 200, 0));
}

}  // namespace
}  // namespace test
