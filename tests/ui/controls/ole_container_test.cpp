/*
 * Checks that an OLE container keeps its settings and takes its place in a window while there is
 * no object for it to hold: creating one answers false, the content is null and a subscription
 * gives 0.
 */
#include "tests/support/flavours.h"
#include "vell/other_platforms.h"
#include "vell/window.h"

namespace test {
namespace {

class OLEContainerTest : public FlavouredTest {};
TEST_IN_BOTH_FLAVOURS(OLEContainerTest);

TEST_P(OLEContainerTest, StandsInItsWindowWithoutAnObject) {
  const Object window =
      Show({.controls = {{.type = Pick("DesktopOLEContainer", "OLEContainer"),
                          .name = "Sheet",
                          .bounds = {{10, 10, 200, 100}},
                          .properties = {{"ProgramID", "Excel.Sheet"}, {"DesignMode", true}}},
                         ButtonDesign("OK", {10, 130, 80, 30})}});
  RuntimeObject* sheet = Member(window, "Sheet");
  EXPECT_EQ(Take(OLEContainerProgramIDGetter(sheet, 0)), "Excel.Sheet");
  EXPECT_TRUE(OLEContainerDesignModeGetter(sheet, 0));
  EXPECT_FALSE(OLEContainerCreateObject(sheet, true));
  EXPECT_EQ(OLEContainerContentGetter(sheet, 0), nullptr);
  EXPECT_EQ(OLEContainerSubscribe(sheet, Str("Click")), 0);
  OLEContainerDestroyObject(sheet);

  // The container is no stop for the Tab key, so the focus comes round to the button.
  PressKeys("Tab Tab");
  Settle();
  EXPECT_EQ(Own(WindowFocusGetter(window, 0)), Member(window, "OK"));
}

}  // namespace
}  // namespace test
