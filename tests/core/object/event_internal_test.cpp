#include "core/object/event.h"

#include "standin/class_builder.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using testing::ElementsAre;

vell::ClassDecl<> CounterClass("EventTestCounter");
const vell::Event<int64_t(int64_t)> kCounted(CounterClass, "Counted");

// A class whose event the library forgot to declare.
vell::ClassDecl<> QuietClass("EventTestQuiet");

// What the compiler emits for the classes.
const BuiltInClasses kCounterClasses{{.name = "EventTestCounter", .events = {"Counted"}},
                                     {.name = "EventTestQuiet", .events = {"Unheard"}}};

Object NewCountingCounter() {
  Define({.name = "CountingCounter",
          .base = "EventTestCounter",
          .handlers = {{"Counted", [](RuntimeObject*, int64_t count) { return count + 1; }}}});
  return New("CountingCounter");
}

TEST(Event, NeedsNoDeclarationButItsOwn) {
  const Object counter = NewCountingCounter();
  EXPECT_EQ(kCounted.Fire(counter, 41), 42);
}

TEST(Event, ThatIsMadeAfterStartUpIsReportedAndNeverFires) {
  const Object counter = NewCountingCounter();
  static const vell::Event<int64_t(int64_t)> sLate(CounterClass, "Counted");
  EXPECT_EQ(sLate.Fire(counter, 41), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("!sIsBound", "eventID > 0"));
}

// A handler of an event that the library does not declare would never be called. Besides the one
// forgotten here, only the events of another platform's objects, which nothing here makes happen,
// are declared by no one.
TEST(Event, OfEveryBuiltInClassIsDeclaredButTheOneForgottenHere) {
  EXPECT_THAT(vell::UndeclaredEvents(),
              testing::UnorderedElementsAre(
                  "EventTestQuiet.Unheard", "DesktopOLEContainer.EnableWindowlessMode",
                  "DesktopOLEContainer.EventTriggered", "DesktopOLEContainer.ShowObject",
                  "OLEContainer.ShowObject", "OLEContainer.EventTriggered",
                  "OLEContainer.EnableWindowlessMode", "OLEObject.EventTriggered"));
}

}  // namespace
}  // namespace test
