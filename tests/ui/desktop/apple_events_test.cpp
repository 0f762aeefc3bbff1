#include "tests/support/runtime.h"
#include "vell/global.h"
#include "vell/other_platforms.h"

namespace test {
namespace {

TEST(AppleEvent, KeepsItsTimeoutButIsNeverSent) {
  const Object event = New("AppleEvent");
  appleEventNewConstructor(event, Str("aevt"), Str("odoc"), Str("com.example"));
  AppleEventTimeoutSetter(event, 0, 30);
  appleEventSetIntParam(event, Str("----"), 7);
  EXPECT_EQ(AppleEventTimeoutGetter(event, 0), 30);
  EXPECT_EQ(appleEventGetIntParam(event, Str("----")), 0);
  EXPECT_FALSE(appleEventSend(event));
  EXPECT_EQ(appleEventGetDoubleParam(event, Str("----")), 0.0);
  EXPECT_EQ(getNamedObjectDescriptor(Str("cwin"), nullptr, Str("Main")), nullptr);
}

}  // namespace
}  // namespace test
