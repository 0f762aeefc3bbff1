/*
 * Exercises the application object's properties, the pollable objects that its loop calls, and the
 * runtime's clocks. The polling tests define a class with the _Pollable interface, add an instance
 * to the application and turn the loop until the poll code has left its mark in a local variable.
 * They remove all pollables before they end, since the poll code refers to those locals.
 */
#include "vell/application.h"

#include "tests/support/application.h"
#include "vell/exception.h"
#include "vell/global.h"

namespace test {
namespace {

using ApplicationObject = ApplicationTest;

TEST_F(ApplicationObject, HoldsItsProperties) {
  const Object app = App();
  EXPECT_TRUE(IsA(Own(ApplicationMDIWindowGetter(app, 0)), "DesktopMDIWindow"));
  // A second application object does not take the place of the first, and its MDI window is of the
  // class that fits its own flavour.
  const Object second = New("Application");
  EXPECT_EQ(App(), app);
  EXPECT_TRUE(AppAutoCloseGetter(second, 0));
  EXPECT_TRUE(IsA(Own(ApplicationMDIWindowGetter(second, 0)), "MDIWindow"));

  const Object anything = New("WeakRef");
  AppMenuBarSetter(second, 0, anything);
  EXPECT_EQ(Own(AppMenuBarGetter(second, 0)), anything);
  ApplicationUseGDIPlusSetter(app, 0, 2);
  EXPECT_TRUE(ApplicationUseGDIPlusGetter(app, 0));
  ApplicationSetSupportsHiDPI(true);
  EXPECT_TRUE(ApplicationSupportsHiDPI());
  EXPECT_EQ(AppIntegerVersionStuffGetter(app, 0), -1);

  EXPECT_EQ(AppGetCurrentEventTime(app), 0);
  EXPECT_FALSE(IsCMMClick());
  EXPECT_FALSE(getUserCancelled(nullptr, 0));
  AllowSurvivors("_SystemClass");
  EXPECT_EQ(Own(getSystemObject()), Own(getSystemObject()));

  AppAutoCloseGetter(nullptr, 0);
  AppMenuBarGetter(nullptr, 0);
  ApplicationAddMenuHandler(app, nullptr, nullptr);
  ApplicationAddPollableObject(app, nullptr);
  // Each call with a null argument records one failed check, in the order of the calls.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("self", "app", "name", "base"));
}

TEST_F(ApplicationObject, PollsItsObjectsNewestFirstWhileOneRemovesItself) {
  std::string polled;
  const auto add = [&](const char* name, bool leaves) {
    const Code poll = [&polled, name, leaves](RuntimeObject* self) {
      if (leaves) ApplicationRemovePollableObject(nullptr, self);
      // Nothing in this test holds the object, so when b has just removed itself the walk must
      // still keep it alive for this read.
      polled += self->classPtr->name == name ? name : "?";
    };
    Define({.name = name, .interfaces = {{"_Pollable", {poll}}}});
    ApplicationAddPollableObject(App(), New(name));
  };
  add("a", false);
  add("b", true);
  add("c", false);
  ApplicationAddPollableObject(App(), New("WeakRef"));
  RunUntil([&] { return polled.size() >= 5; });
  // The first pass polls c, b and a; b has left by the second, which gives c and a. The WeakRef,
  // which is no pollable, adds nothing.
  EXPECT_EQ(polled.substr(0, 5), "cbaca");

  // They are also polled while GTK's own loop runs.
  polled.clear();
  while (polled.empty()) ApplicationDoSingleEvent(App(), true);
  // The loop above stops after the first event that polls anything, so one event makes a whole
  // pass.
  EXPECT_EQ(polled, "ca");
  ApplicationRemoveAllPollableObjects(App());
}

TEST_F(ApplicationObject, PollsAnObjectThatIsPollableThroughAnInterfaceThatExtendsIt) {
  int polls = 0;
  const Code poll = [&](RuntimeObject*) { ++polls; };
  Define({.name = "TimedPollable", .base = "_Pollable", .flags = kInterfaceFlag});
  // Names only the derived interface, so _Pollable has to be found through its base.
  Define({.name = "Clock", .interfaces = {{"TimedPollable", {poll}}}});
  ApplicationAddPollableObject(App(), New("Clock"));
  EXPECT_EQ(RuntimeGetCurrentException(), nullptr);
  RunUntil([&] { return polls > 0; });
  ApplicationRemoveAllPollableObjects(App());
}

// Only the application's own object takes the pollables with it: another that comes and goes, which
// the library never made the application, leaves them polled.
TEST_F(ApplicationObject, KeepsPollingWhenAnotherApplicationObjectGoes) {
  int polls = 0;
  const Code poll = [&](RuntimeObject*) { ++polls; };
  Define({.name = "Clock", .interfaces = {{"_Pollable", {poll}}}});
  ApplicationAddPollableObject(App(), New("Clock"));
  // Each object is a temporary that is gone by the end of its statement, before the loop turns
  // again.
  for (const char* flavour : {"Application", "DesktopApplication"}) New(flavour);
  RunPendingEvents();
  EXPECT_GT(polls, 0);
  ApplicationRemoveAllPollableObjects(App());
}

TEST(Clocks, CountTheSameTime) {
  const double before = RuntimeMicroseconds();
  const auto ticks = static_cast<double>(RuntimeTicks());
  const double after = RuntimeMicroseconds();
  // Ticks are whole sixtieths of a second: 1,510,000 microseconds are 90.6 of them and count as
  // 90, so one is added before comparing with the earlier time.
  EXPECT_GT(ticks + 1, before * 60 / 1e6);
  EXPECT_LE(ticks, after * 60 / 1e6);
}

}  // namespace
}  // namespace test
