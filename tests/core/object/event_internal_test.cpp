#include "core/object/event.h"

#include "standin/class_builder.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using testing::ElementsAre;

vell::ClassDecl<> CounterClass("EventTestCounter");
const vell::Event<int64_t(int64_t)> kCounted(CounterClass, "Counted");

// What the compiler emits for the class.
const BuiltInClasses kCounterClasses{{.name = "EventTestCounter", .events = {"Counted"}}};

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

}  // namespace
}  // namespace test
