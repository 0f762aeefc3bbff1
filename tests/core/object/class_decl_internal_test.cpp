#include "core/object/class_decl.h"

#include "standin/class_builder.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using testing::ElementsAre;

vell::ClassDecl<> FleetingClass("ClassDeclTestFleeting");
vell::InterfaceDecl FleetingInterface("ClassDeclTestFleetingInterface");

const BuiltInClasses kFleetingClasses{
    {.name = "ClassDeclTestFleeting"},
    {.name = "ClassDeclTestFleetingInterface", .flags = kInterfaceFlag}};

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
