#include <string>

#include "standin/window_builder.h"
#include "tests/host/plugin/host_functions.h"
#include "tests/support/application.h"
#include "tests/support/desktop.h"
#include "tests/support/event_log.h"
#include "tests/support/pixels.h"
#include "vell/control.h"
#include "vell/window.h"

namespace test {
namespace {

// The test plug-in's control "Dial" paints itself red, notes presses, releases and keys, and
// raises Pressed(x, y) from its press.
class PluginControl : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    Define({.name = "Dial",
            .base = "RectControl",
            .construct = CustomControlConstructor,
            .destructor = CustomControlDestructor,
            .events = {"Pressed"},
            .handlers = {{"CreatePane", CustomControlCreatePane}}});
    mHost.emplace();
    ResolvePluginClasses();
  }

  std::string Log() const { return mHost->Plugin<const char*()>("TestPluginControlLog")(); }

  Object ShowDial(std::vector<Handler> handlers) {
    Object window = OpenWindow({.controls = {{.type = "Dial",
                                              .name = "Dial",
                                              .bounds = {{20, 30, 80, 40}},
                                              .handlers = std::move(handlers)}}});
    WaitUntilActive(window);
    EXPECT_TRUE(RunUntil([&] { return Log().find("paint") != std::string::npos; }));
    return window;
  }

  void* QUIMGetControlHandleOf(RuntimeObject* control) const {
    return mHost->Host<void*(RuntimeObject*)>("QUIMGetControlHandle")(control);
  }

  std::optional<HostFunctions> mHost;
  EventLog mEvents;
};

TEST_F(PluginControl, PaintsAndGetsTheUsersClicksAndKeys) {
  const Object window = ShowDial({mEvents.Of<int64_t, int64_t>("Pressed")});
  RuntimeObject* dial = Member(window, "Dial");
  Settle();
  const PixelGrid shown = ScreenPixels(AreaOf(dial));
  EXPECT_TRUE(SameColor(shown.At(shown.width / 2, shown.height / 2), kRed, 8));

  Click(At(dial, 10, 5));
  PressKeys("x");
  EXPECT_EQ(Log(), "open\npaint\ndown 30 35\nup 30 35\nkey x\n");
  EXPECT_THAT(mEvents.Take(), ElementsAre("Dial.Pressed 30 35"));
}

TEST_F(PluginControl, ClosesItsWindowFromItsOwnHandler) {
  const Object window = ShowDial({{"Pressed", [](RuntimeObject* dial, int64_t, int64_t) {
                                     RuntimeCloseWindow(Own(controlWindowGetter(dial, 0)));
                                   }}});
  Click(At(Member(window, "Dial"), 5, 5));
  EXPECT_TRUE(RunUntil([&] { return !IsOnScreen(window); }));
  EXPECT_EQ(Log(), "open\npaint\ndown 25 35\nclose\n");
}

TEST_F(PluginControl, MakesNoPaneForAClassThatNoPluginRegistered) {
  Define({.name = "Unclaimed",
          .base = "RectControl",
          .construct = CustomControlConstructor,
          .destructor = CustomControlDestructor,
          .handlers = {{"CreatePane", CustomControlCreatePane}}});
  const Object window = OpenWindow(
      {.controls = {{.type = "Unclaimed", .name = "Unclaimed", .bounds = {{5, 5, 20, 20}}}}});
  WaitUntilActive(window);
  EXPECT_THAT(TakeFailedChecks(), testing::Contains("loadedctl"));
  EXPECT_EQ(QUIMGetControlHandleOf(Member(window, "Unclaimed")), nullptr);
}

}  // namespace
}  // namespace test
