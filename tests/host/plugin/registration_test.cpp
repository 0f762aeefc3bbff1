#include <optional>
#include <string>

#include "tests/host/plugin/host_functions.h"
#include "vell/object.h"
#include "vell/string.h"

namespace test {
namespace {

// Member records of the older versions.
struct Method24 {
  RuntimeCode function;
  RuntimeCode setter;
  const char* declaration;
};
struct Method32 {
  RuntimeCode function;
  RuntimeCode setter;
  const char* declaration;
  void* reserved;
};
struct Property80 {
  void* reserved1;
  const char* name;
  void* reserved2[2];
  RuntimeCode getter;
  RuntimeCode setter;
  int64_t param;
  void* reserved3[3];
};
static_assert(sizeof(Method24) == 24 && sizeof(Method32) == 32 && sizeof(Property80) == 80);

void First() {}
void Second() {}
RuntimeCode Code(void (*function)()) { return function; }

class Registration : public testing::Test {
 protected:
  HostFunctions mHost;

  template <typename Record>
  void Register(const char* function, Record* record) {
    mHost.Host<void(Record*)>(function)(record);
  }
  void SetVersion(int32_t version) { mHost.Host<void(int32_t)>("RegisterPluginVersion")(version); }

  // The function under the key, or nothing when nobody registered it.
  std::optional<RuntimeCode> Entry(const std::string& key) {
    const RuntimeCode code = RuntimeLookupPluginEntrypoint(Str(key));
    const std::vector<std::string> checks = TakeFailedChecks();
    if (!checks.empty()) return std::nullopt;
    return code;
  }
};

TEST_F(Registration, ReadsMemberRecordsByTheVersionOfTheirOwner) {
  Method24 old[] = {{Code(First), QUIMnoImplementation, "A()"}, {Code(Second), nullptr, "B()"}};
  Method32 middle[] = {{Code(First), QUIMnoImplementation, "A()"},
                       {Code(Second), Code(First), "B()"}};
  Property80 properties[] = {{.name = "P", .getter = Code(First), .setter = QUIMnoImplementation},
                             {.name = "Q", .getter = QUIMnoImplementation, .setter = nullptr}};
  PluginMethodDefinition current[] = {{Code(First), QUIMnoImplementation, "A()"},
                                      {Code(Second), QUIMnoImplementation, "B()"}};
  PluginModuleDefinition six = {.version = 6,
                                .name = "Six",
                                .methods = reinterpret_cast<PluginMethodDefinition*>(old),
                                .methodCount = 2};
  PluginClassDefinition nine = {
      .version = 9,
      .name = "Nine",
      .properties = reinterpret_cast<PluginPropertyDefinition*>(properties),
      .propertyCount = 2,
      .methods = reinterpret_cast<PluginMethodDefinition*>(middle),
      .methodCount = 2};
  PluginClassDefinition ten = {.version = 10, .name = "Ten", .methods = current, .methodCount = 2};
  Register("PluginRegisterModule", &six);
  Register("PluginRegisterClass", &nine);
  Register("PluginRegisterClass", &ten);

  EXPECT_EQ(Entry("Six.B()"), Code(Second));
  EXPECT_EQ(Entry("Six.B().Set"), nullptr);  // a setter of 0 is entered as 0
  EXPECT_EQ(Entry("nine.b()"), Code(Second));
  EXPECT_EQ(Entry("Nine.B().Set"), Code(First));
  EXPECT_EQ(Entry("Nine.A().Set"), std::nullopt);
  EXPECT_EQ(Entry("Nine.P.Get"), Code(First));
  EXPECT_EQ(Entry("Nine.P.Set"), std::nullopt);
  EXPECT_EQ(Entry("Nine.Q.Get"), std::nullopt);
  EXPECT_EQ(Entry("Nine.Q.Set"), nullptr);
  EXPECT_EQ(Entry("Ten.B()"), Code(Second));
  EXPECT_EQ(Entry("_"), nullptr);
  EXPECT_EQ(Entry("__"), std::nullopt);
}

TEST_F(Registration, GatesByThePluginVersionAndTheRecordVersion) {
  PluginMethodDefinition method = {Code(First), QUIMnoImplementation, "Gated()"};
  PluginMethodDefinition shared = {Code(Second), QUIMnoImplementation, "Shared()"};
  PluginClassDefinition eight = {
      .version = 8, .name = "Eight", .sharedMethods = &shared, .sharedMethodCount = 1};
  PluginClassDefinition nine = {
      .version = 9, .name = "NineShared", .sharedMethods = &shared, .sharedMethodCount = 1};
  PluginControlDefinition two = {.version = 2, .name = "Two", .methods = &method, .methodCount = 1};
  PluginControlDefinition ten = {
      .version = 10, .name = "TenControl", .sharedMethods = &shared, .sharedMethodCount = 1};

  SetVersion(2);
  Register("PluginRegisterMethod", &method);
  Register("PluginRegisterClass", &eight);
  EXPECT_EQ(Entry("Gated()"), std::nullopt);
  Register("PluginRegisterControl", &two);
  EXPECT_EQ(Entry("Two.Gated()"), std::nullopt);
  Register("PluginRegisterMobileControl", &two);
  EXPECT_EQ(Entry("Two.Gated()"), Code(First));

  SetVersion(13);
  Register("PluginRegisterMethod", &method);
  Register("PluginRegisterClass", &eight);
  Register("PluginRegisterClass", &nine);
  Register("PluginRegisterControl", &ten);
  EXPECT_EQ(Entry("gated()"), Code(First));
  EXPECT_EQ(Entry("Eight.Shared()"), std::nullopt);
  EXPECT_EQ(Entry("NineShared.Shared()"), Code(Second));
  EXPECT_EQ(Entry("TenControl.Shared()"), std::nullopt);
}

TEST_F(Registration, NestsTheMembersOfNewerModulesUnderTheModulesName) {
  PluginMethodDefinition method = {Code(First), QUIMnoImplementation, "Run()"};
  PluginClassDefinition inner = {
      .version = 13, .name = "Inner", .methods = &method, .methodCount = 1};
  PluginClassDefinition* classes[] = {&inner};
  PluginModuleDefinition deeper = {
      .version = 13, .name = "Deeper", .methods = &method, .methodCount = 1};
  PluginModuleDefinition* modules[] = {&deeper};
  PluginModuleDefinition twelve = {.version = 12,
                                   .name = "Twelve",
                                   .classes = classes,
                                   .classCount = 1,
                                   .modules = modules,
                                   .moduleCount = 1};
  PluginModuleDefinition thirteen = {.version = 13,
                                     .name = "Outer",
                                     .classes = classes,
                                     .classCount = 1,
                                     .modules = modules,
                                     .moduleCount = 1};
  Register("PluginRegisterModule", &twelve);
  EXPECT_EQ(Entry("Twelve.Inner.Run()"), std::nullopt);
  Register("PluginRegisterModule", &thirteen);
  EXPECT_EQ(Entry("Outer.Inner.Run()"), Code(First));
  EXPECT_EQ(Entry("Outer.Deeper.Run()"), Code(First));
}

// A module listed among its own nested modules, directly or further down, would be registered
// under ever longer names without end.
TEST_F(Registration, ReportsAModuleNestedInItselfAndRegistersItOnce) {
  PluginMethodDefinition method = {Code(First), QUIMnoImplementation, "Run()"};
  PluginModuleDefinition* outerModules[1];
  PluginModuleDefinition* innerModules[1];
  PluginModuleDefinition outer = {.version = 13,
                                  .name = "Round",
                                  .methods = &method,
                                  .methodCount = 1,
                                  .modules = outerModules,
                                  .moduleCount = 1};
  PluginModuleDefinition inner = {.version = 13,
                                  .name = "About",
                                  .methods = &method,
                                  .methodCount = 1,
                                  .modules = innerModules,
                                  .moduleCount = 1};
  outerModules[0] = &inner;
  innerModules[0] = &outer;
  Register("PluginRegisterModule", &outer);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("nested module is not one of its owners"));
  EXPECT_EQ(Entry("Round.Run()"), Code(First));
  EXPECT_EQ(Entry("Round.About.Run()"), Code(First));
  EXPECT_EQ(Entry("Round.About.Round.Run()"), std::nullopt);

  // The same module twice side by side is no loop.
  PluginModuleDefinition* twice[] = {&inner, &inner};
  PluginModuleDefinition leaf = {.version = 13, .name = "Leaf", .modules = twice, .moduleCount = 2};
  innerModules[0] = nullptr;
  inner.moduleCount = 0;
  Register("PluginRegisterModule", &leaf);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre());
  EXPECT_EQ(Entry("Leaf.About.Run()"), Code(First));
}

TEST_F(Registration, ReportsAndSkipsWhatCannotBeRead) {
  PluginClassDefinition broken = {.version = 10, .name = "Broken", .methodCount = 3};
  Register("PluginRegisterClass", &broken);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("methods || methodCount == 0"));
  Register("PluginRegisterClassExtension", static_cast<PluginClassDefinition*>(nullptr));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("classdef"));

  PluginMethodDefinition missing = {QUIMnoImplementation, QUIMnoImplementation, "Missing()"};
  PluginClassDefinition reported = {
      .version = 10, .name = "Reported", .methods = &missing, .methodCount = 1};
  Register("PluginRegisterClass", &reported);
  EXPECT_THAT(TakeFailedChecks(),
              ElementsAre("method->function != (QUIMproc) QUIMnoImplementation"));
  EXPECT_EQ(Entry("Reported.Missing()"), QUIMnoImplementation);
}

TEST_F(Registration, ExtendsTheSystemClassUnderItsOwnName) {
  PluginMethodDefinition method = {Code(First), QUIMnoImplementation, "Extra()"};
  PluginClassDefinition extension = {
      .version = 10, .name = "systemCLASS", .methods = &method, .methodCount = 1};
  Register("PluginRegisterClassExtension", &extension);
  EXPECT_STREQ(extension.name, "_SystemClass");
  EXPECT_EQ(Entry("_SystemClass.Extra()"), Code(First));
}

TEST_F(Registration, NumbersEventsInTheWholeTableOfTheClass) {
  Define({.name = "Gauge", .events = {"Inherited"}});
  Define({.name = "Knob", .base = "Gauge", .events = {"Open", "Action"}});
  PluginEventDefinition events[] = {{.declaration = "Action(x As Integer)"},
                                    {.declaration = "Inherited()", .hook = -5},
                                    {.declaration = "Not a declaration("}};
  PluginControlBehaviour behaviour = {};
  PluginControlDefinition dial = {
      .version = 10, .name = "Knob", .events = events, .eventCount = 3, .behaviour = &behaviour};
  Register("PluginRegisterControl", &dial);
  EXPECT_EQ(events[0].hook, 3);
  EXPECT_EQ(events[1].hook, -5);  // only the class's own events are searched
  EXPECT_EQ(events[2].hook, 0);
}

TEST_F(Registration, LeavesAClassUnboundThatTheApplicationDefinedLater) {
  PluginClassDefinition early = {.version = 10, .name = "Early", .dataSize = 8};
  Register("PluginRegisterClass", &early);
  Define({.name = "Early"});
  Register("PluginRegisterClass", &early);
  ResolvePluginClasses();
  EXPECT_EQ(early.forSystemUse, 0);
  auto* newInstance =
      mHost.Host<RuntimeObject*(PluginClassDefinition*)>("PluginNewInstanceOfClass");
  EXPECT_EQ(newInstance(&early), nullptr);
  EXPECT_EQ(GetPluginPropertyParam("Early", "Anything", 1), 0);
}

// The plug-in's record outlives the class that it was bound to.
TEST_F(Registration, MakesNoInstanceOfADestroyedClass) {
  SetVersion(10);
  PluginClassDefinition passing = {.version = 10, .name = "Passing", .dataSize = 8};
  RuntimeClass* const record = Define({.name = "Passing"});
  Register("PluginRegisterClass", &passing);
  RuntimeDestroyClass(record);
  auto* newInstance =
      mHost.Host<RuntimeObject*(PluginClassDefinition*)>("PluginNewInstanceOfClass");
  EXPECT_EQ(newInstance(&passing), nullptr);
}

}  // namespace
}  // namespace test
