#include "vell/class.h"

#include <atomic>

#include "tests/core/thread/threads.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

void Method() {}
void OtherMethod() {}

TEST(Class, CastsToAncestorsAndInterfaces) {
  RuntimeClass* reader = Define({.name = "Reader", .flags = kInterfaceFlag});
  RuntimeClass* seeker = Define({.name = "Seeker", .base = "Reader", .flags = kInterfaceFlag});
  RuntimeClass* file = Define({.name = "File", .interfaces = {{"Seeker", {Method}}}});
  Define({.name = "LogFile", .base = "File"});
  RuntimeClass* socket = Define({.name = "Socket"});
  const Object log = New("LogFile");

  for (RuntimeClass* record : {file, seeker, reader}) {
    EXPECT_EQ(Own(RuntimeCheckCast(log, record)), log) << record->name;
  }
  EXPECT_FALSE(RuntimeCheckCast(nullptr, socket));
  EXPECT_FALSE(RuntimeCheckCast(log, socket));
  EXPECT_RAISED("IllegalCastException", "LogFile cannot be cast to Socket", 0);

  EXPECT_EQ(RuntimeLookupInterfaceVtable(log, seeker)[0], &Method);
  EXPECT_FALSE(RuntimeLookupInterfaceVtable(log, reader));
  EXPECT_RAISED("IllegalCastException", "LogFile does not implement the Reader interface");
  EXPECT_FALSE(RuntimeLookupInterfaceVtable(log, file));
  EXPECT_RAISED("IllegalCastException", "");
  EXPECT_FALSE(RuntimeLookupInterfaceVtable(nullptr, seeker));
  EXPECT_RAISED("NilObjectException");

  EXPECT_EQ(Own(RuntimeCheckCast(log, nullptr)), log);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("classrec"));
}

TEST(Class, APlainOLEObjectCastsToItsDirectSubclasses) {
  Define({.name = "OLEObject"});
  RuntimeClass* sheet = Define({.name = "Sheet", .base = "OLEObject"});
  const Object object = New("OLEObject");
  EXPECT_EQ(Own(RuntimeCheckCast(object, sheet)), object);
}

TEST(Class, DestroyingASubclassLeavesWhatItInherited) {
  RuntimeClass* const newestBefore = RuntimeGetClassList();
  RuntimeClass* reader = Define({.name = "Reader", .flags = kInterfaceFlag});
  RuntimeClass* base = Define({.name = "Base",
                               .methods = {{.name = "Read", .attributes = {"Hidden"}}},
                               .interfaces = {{"Reader", {Method}}}});
  RuntimeClass* derived = Define({.name = "Derived", .base = "Base"});
  RuntimeAllocateAttributeTable(derived, 112, 2);
  EXPECT_EQ(derived->attributes.count, 2u);

  RuntimeDestroyClass(derived);
  EXPECT_STREQ(base->methods.entries[0].attributes[0].name, "Hidden");
  EXPECT_EQ(RuntimeLookupInterfaceVtable(New("Base"), reader)[0], &Method);
  RuntimeDestroyClass(base);
  RuntimeDestroyClass(reader);
  EXPECT_EQ(RuntimeGetClassList(), newestBefore);
}

TEST(Class, WithFewerEntriesThanItsBaseIsReportedAndTakesWhatFits) {
  RuntimeClass* base = Define({.name = "Base", .events = {"First", "Second"}});
  RuntimeClass* stunted = RuntimeNewClass(base, 0, 0, 1, 0, 0, 0);
  EXPECT_THAT(
      TakeStandardError(),
      testing::MatchesRegex("Runtime Error\nPlease report what caused this error along with "
                            "the information below.\nsrc/core/object/class_record.cpp: "
                            "[0-9]+\nFailure Condition: [^\n]*\n\n"));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("out->events.count >= base->events.count"));
  EXPECT_STREQ(stunted->events.entries[0].name, "First");
  EXPECT_EQ(ClassNamed("Base"), base);
}

TEST(AddHandler, ChangesOneObjectAndTellsTheDeclaringClass) {
  static std::vector<std::string> sChanges;
  Define({.name = "Door", .events = {"Opened"}});
  Define({.name = "Gate", .base = "Door", .events = {"Locked"}});
  RuntimeSetAddHandlerCallback(
      "door", [](RuntimeObject*, const char* className, const char* event, bool added) {
        sChanges.push_back(std::string(added ? "+" : "-") + className + "." + event);
      });
  const Object gate = New("Gate");
  const Object other = New("Gate");

  RuntimeAddEventHandler(gate, 0, Method, Delegate(Method, Method, other));
  RuntimeAddEventHandler(gate, 1, Method, nullptr);
  EXPECT_TRUE(RuntimeIsEventHandled(gate, "DOOR", "opened"));
  EXPECT_FALSE(RuntimeIsEventHandled(other, "Door", "Opened"));

  RuntimeRemoveEventHandler(gate, 0, Method, Delegate(Method, Method, gate));
  EXPECT_FALSE(RuntimeIsEventHandled(gate, "Door", "Opened"));
  EXPECT_EQ(other->refCount, 1u);
  EXPECT_THAT(sChanges, ElementsAre("+Door.Opened", "-Door.Opened"));
}

TEST(AddHandler, TellsOfARemovalBeforeWhatItReleasesAddsAnother) {
  static std::vector<std::string> sChanges;
  static RuntimeObject* sDoor;
  Define({.name = "Door", .events = {"Opened"}});
  Define({.name = "Watcher", .destructor = [](RuntimeObject*) {
            RuntimeAddEventHandler(sDoor, 0, Method, Delegate(Method, OtherMethod));
          }});
  RuntimeSetAddHandlerCallback("Door", [](RuntimeObject*, const char*, const char*, bool added) {
    sChanges.push_back(added ? "added" : "removed");
  });
  const Object door = New("Door");
  sDoor = door;
  RuntimeAddEventHandler(door, 0, Method, Delegate(Method, Method, New("Watcher")));

  RuntimeRemoveEventHandler(door, 0, Method, Delegate(Method, Method));
  EXPECT_TRUE(RuntimeIsEventHandled(door, "Door", "Opened"));
  EXPECT_THAT(sChanges, ElementsAre("added", "removed", "added"));
}

TEST(AddHandler, KeepsNoCallbackForAnUnknownOrNilClassName) {
  static int sCalls = 0;
  Define({.name = "Door", .events = {"Opened"}});
  for (const char* name : {"Gate", static_cast<const char*>(nullptr)}) {
    RuntimeSetAddHandlerCallback(name,
                                 [](RuntimeObject*, const char*, const char*, bool) { ++sCalls; });
  }
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("theClass", "theClass"));
  const std::string reports = TakeStandardError();
  EXPECT_THAT(reports, HasSubstr("Couldn't find runtime class named 'Gate'"));
  EXPECT_THAT(reports, HasSubstr("Couldn't find runtime class named ''"));

  RuntimeAddEventHandler(New("Door"), 0, Method, nullptr);
  EXPECT_EQ(sCalls, 0);
}

TEST(AddHandler, RefusesWhatCannotBeDone) {
  constexpr auto kNotAdded =
      "The event handler you are trying to remove has not been added with AddHandler.";
  Define({.name = "Door", .events = {"Opened", "Closed"}, .handlers = {{"Opened", Method}}});
  const Object door = New("Door");
  const Object delegate = Delegate(Method, Method);

  RuntimeRemoveEventHandler(door, 1, Method, delegate);
  EXPECT_RAISED("RuntimeException", kNotAdded);
  RuntimeAddEventHandler(door, 0, Method, delegate);
  EXPECT_RAISED("RuntimeException",
                "Attempting to add a handler for an event that was already handled.");
  RuntimeAddEventHandler(door, 1, Method, delegate);
  RuntimeRemoveEventHandler(door, 1, Method, Delegate(Method, OtherMethod));
  EXPECT_RAISED("RuntimeException", kNotAdded);

  EXPECT_FALSE(RuntimeUserIsEventHandled(door, "Window", "Opened"));
  EXPECT_FALSE(RuntimeUserIsEventHandled(door, nullptr, "Opened"));
  EXPECT_FALSE(RuntimeUserIsEventHandled(door, "Door", nullptr));
  EXPECT_FALSE(RuntimeIsEventHandled(door, "Door", "Slammed"));
  EXPECT_FALSE(RuntimeIsEventHandled(door, nullptr, "Opened"));
  EXPECT_FALSE(RuntimeIsEventHandled(door, "Door", nullptr));
  RuntimeAddEventHandler(door, 2, Method, delegate);
  EXPECT_THAT(TakeFailedChecks(),
              ElementsAre("false", "classPtr", "false", "target->classPtr->events.count > index"));
}

// A plug-in may give any object for a delegate. One that is no delegate matches only itself.
TEST(AddHandler, RemovesWithAnObjectThatIsNoDelegateOnlyWhatItAdded) {
  Define({.name = "Door", .events = {"Opened"}});
  Define({.name = "Plain", .flags = 0, .dataSize = 64});
  const Object door = New("Door");
  const Object added = New("Plain");
  RuntimeAddEventHandler(door, 0, Method, added);

  RuntimeRemoveEventHandler(door, 0, Method, New("Plain"));
  EXPECT_RAISED("RuntimeException",
                "The event handler you are trying to remove has not been added with AddHandler.");
  EXPECT_TRUE(RuntimeIsEventHandled(door, "Door", "Opened"));
  RuntimeRemoveEventHandler(door, 0, Method, added);
  EXPECT_FALSE(RuntimeIsEventHandled(door, "Door", "Opened"));
}

// Adding no code handles nothing, and keeps nothing that a later handler would have to release.
TEST(AddHandler, TakesNoNilHandlerCode) {
  static int sCalls = 0;
  Define({.name = "Door", .events = {"Opened"}});
  RuntimeSetAddHandlerCallback("Door",
                               [](RuntimeObject*, const char*, const char*, bool) { ++sCalls; });
  const Object door = New("Door");
  const Object watcher = New("Door");

  RuntimeAddEventHandler(door, 0, nullptr, Delegate(Method, Method, watcher));
  EXPECT_FALSE(RuntimeIsEventHandled(door, "Door", "Opened"));
  EXPECT_EQ(watcher->refCount, 1u);
  EXPECT_EQ(sCalls, 0);
  RuntimeAddEventHandler(door, 0, Method, Delegate(Method, Method));
  EXPECT_TRUE(RuntimeIsEventHandled(door, "Door", "Opened"));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("code"));
}

// Two threads that change handlers of one object at once each keep what they added.
TEST(AddHandler, KeepsWhatPreemptiveThreadsAddToOneObjectAtOnce) {
  constexpr int kObjects = 2'000;
  Define({.name = "Door", .events = {"Opened", "Closed"}});
  std::vector<Object> doors;
  for (int i = 0; i < kObjects; ++i) doors.push_back(New("Door"));
  std::atomic<int> ready = 0;
  const auto work = [&](uint32_t index) {
    return [&, index] {
      const Object delegate = Delegate(Method, Method);
      ++ready;
      while (ready < 2) {
      }
      for (const Object& door : doors) {
        RuntimeAddEventHandler(door, index, Method, delegate);
        RuntimeRemoveEventHandler(door, index, Method, delegate);
        RuntimeAddEventHandler(door, index, Method, delegate);
      }
    };
  };
  const Object first = StartThread(work(0), kVellPreemptive);
  const Object second = StartThread(work(1), kVellPreemptive);
  Join(first);
  Join(second);
  for (const Object& door : doors) {
    ASSERT_TRUE(RuntimeIsEventHandled(door, "Door", "Opened"));
    ASSERT_TRUE(RuntimeIsEventHandled(door, "Door", "Closed"));
  }
}

}  // namespace
}  // namespace test
