/*
 * Checks that a XAML container hands back the content it was given, also after that very content
 * is set on it again, and that it has no widget to show.
 */
#include "vell/xaml_container.h"

#include "standin/window_builder.h"
#include "tests/support/desktop.h"

namespace test {
namespace {

using XAMLContainer = ApplicationTest;

TEST_F(XAMLContainer, KeepsItsContentAndShowsNothing) {
  const Object window =
      OpenWindow({.controls = {{.type = "DesktopXAMLContainer", .name = "Host"}}});
  RuntimeObject* host = Member(window, "Host");
  EXPECT_EQ(Target(host).Widget(), nullptr);

  XAMLContainer_SetContent(host, Str("<Grid/>"));
  XAMLContainer_SetContent(host, Own(XAMLContainer_GetContent(host)));
  EXPECT_EQ(Take(XAMLContainer_GetContent(host)), "<Grid/>");
}

}  // namespace
}  // namespace test
