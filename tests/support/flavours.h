// For tests that run once with the classic classes and once with the newer ones:
//
//   class ButtonTest : public FlavouredTest {};
//   TEST_IN_BOTH_FLAVOURS(ButtonTest);
//   TEST_P(ButtonTest, IsPressed) { ... Pick("DesktopButton", "PushButton") ... }
#pragma once

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/event_log.h"

namespace test {

class FlavouredTest : public ApplicationTest, public testing::WithParamInterface<Flavour> {
 protected:
  Application DescribeApplication() override { return {.flavour = GetParam()}; }

  bool IsNewer() const { return GetParam() == Flavour::kNewer; }
  const char* Pick(const char* newer, const char* classic) const {
    return IsNewer() ? newer : classic;
  }

  // Opens a window of the flavour's class and waits until it has the keyboard.
  Object Show(WindowDesign design) const {
    design.base = Pick("DesktopWindow", "Window");
    Object window = OpenWindow(design);
    WaitUntilActive(window);
    return window;
  }

  const EventLog mLog = {};
};

}  // namespace test

#define TEST_IN_BOTH_FLAVOURS(Suite)                                                  \
  INSTANTIATE_TEST_SUITE_P(                                                           \
      , Suite, testing::Values(standin::Flavour::kClassic, standin::Flavour::kNewer), \
      [](const auto& flavour) {                                                       \
        return flavour.param == standin::Flavour::kNewer ? "Newer" : "Classic";       \
      })
