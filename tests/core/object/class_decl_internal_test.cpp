#include "core/object/class_decl.h"

#include "standin/class_builder.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using testing::ElementsAre;

vell::ClassDecl<> FleetingClass("ClassDeclTestFleeting");
vell::InterfaceDecl FleetingInterface("ClassDeclTestFleetingInterface");
vell::ClassDecl<> TwinClass("ClassDeclTestTwin");

// Binding leaves the twins' declaration bound to the older one, and named by both.
const BuiltInClasses kFleetingClasses{
    {.name = "ClassDeclTestFleeting"},
    {.name = "ClassDeclTestFleetingInterface", .flags = kInterfaceFlag},
    {.name = "ClassDeclTestTwin"},
    {.name = "ClassDeclTestTwin"}};

constinit const vell::ClassDefinition kFoundByName("ClassDeclTestFoundByName");

// A record that is freed must not be given out, nor another record made later at its address.
TEST(ClassDecl, IsLeftUnboundWhenItsRecordIsDestroyed) {
  RuntimeClass* const record = FleetingClass.Class();
  ASSERT_EQ(record, ClassNamed("ClassDeclTestFleeting"));
  ASSERT_EQ(FleetingInterface.Class(), ClassNamed("ClassDeclTestFleetingInterface"));
  RuntimeDestroyClass(record);
  RuntimeDestroyClass(FleetingInterface.Class());
  EXPECT_EQ(FleetingClass.Class(), nullptr);
  EXPECT_EQ(FleetingInterface.Class(), nullptr);

  Define({.name = "ClassDeclTestSuccessor"});
  const Object successor = New("ClassDeclTestSuccessor");
  EXPECT_FALSE(FleetingClass.IsInstance(successor.Get()));
  EXPECT_FALSE(FleetingClass.NewInstance());
  EXPECT_RAISED("NilObjectException");
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("mClassPtr"));
}

TEST(ClassDecl, OfTwoRecordsStillSizesTheOtherOnceOneIsDestroyed) {
  RuntimeClass* const newer = ClassNamed("ClassDeclTestTwin");
  ASSERT_NE(TwinClass.Class(), newer);
  RuntimeDestroyClass(TwinClass.Class());
  RuntimeObject* const twin = RuntimeNewObject(newer);
  EXPECT_NE(twin, nullptr);
  RuntimeUnlockObject(twin);
  // Once when it is made, and once when it is freed.
  constexpr const char* kUnsized = "mClassPtr->flags & RuntimeClass::kPropertiesBackwardsFlag";
  EXPECT_THAT(TakeFailedChecks(), ElementsAre(kUnsized, kUnsized));
}

TEST(ClassDefinition, LooksForItsClassAgainOnceTheRecordIsDestroyed) {
  for (int generation = 0; generation < 3; ++generation) {
    RuntimeClass* const record = Define({.name = "ClassDeclTestFoundByName"});
    EXPECT_EQ(kFoundByName.Resolve(), record);
    RuntimeDestroyClass(record);
  }
  EXPECT_EQ(kFoundByName.Resolve(), nullptr);
  EXPECT_FALSE(kFoundByName.NewInstance());
  EXPECT_RAISED("NilObjectException");
}

}  // namespace
}  // namespace test
