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

  // A push button, which can also stand for any control that holds others.
  ControlDesign ButtonDesign(const char* name, Bounds bounds, std::vector<Handler> handlers = {},
                             std::vector<ControlDesign> inside = {}) const {
    return {.type = Pick("DesktopButton", "PushButton"),
            .name = name,
            .bounds = bounds,
            .properties = {{"Caption", name}},
            .handlers = std::move(handlers),
            .controls = std::move(inside)};
  }

  const char* Opening() const { return Pick("Opening", "Open"); }
  const char* Closing() const { return Pick("Closing", "Close"); }

  // These note "Opening" and "Closing" under their newer names in either flavour.
  std::vector<Handler> LifeHandlers() const {
    return {{Opening(), mLog.Of("Opening").code}, {Closing(), mLog.Of("Closing").code}};
  }

  EventLog mLog;
};

}  // namespace test

#define TEST_IN_BOTH_FLAVOURS(Suite)                                                  \
  INSTANTIATE_TEST_SUITE_P(                                                           \
      , Suite, testing::Values(standin::Flavour::kClassic, standin::Flavour::kNewer), \
      [](const auto& flavour) {                                                       \
        return flavour.param == standin::Flavour::kNewer ? "Newer" : "Classic";       \
      })
