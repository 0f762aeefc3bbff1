#include "vell/object.h"

#include <algorithm>
#include <functional>
#include <span>

#include "tests/support/runtime.h"
#include "vell/exception.h"

namespace test {
namespace {

TEST(Object, RunsHooksDownTheClassChainAtBirthAndUpAtDeath) {
  std::vector<std::string> calls;
  const auto note = [&](const char* call) {
    return [&calls, call](RuntimeObject*) { calls.emplace_back(call); };
  };
  Define({.name = "Animal",
          .construct = note("construct Animal"),
          .destructor = note("destruct Animal"),
          .release = note("release Animal")});
  Define({.name = "Cat",
          .base = "Animal",
          .construct = note("construct Cat"),
          .destructor = note("destruct Cat"),
          .release = note("release Cat")});

  Object cat = New("Cat");
  RuntimeLockUnlockObjects(cat, cat);
  EXPECT_EQ(cat->refCount, 1u);
  cat = nullptr;

  EXPECT_THAT(calls, ElementsAre("construct Animal", "construct Cat", "destruct Cat",
                                 "destruct Animal", "release Cat", "release Animal"));
}

TEST(Object, ADestructorMayKeepItsObjectAliveButAReleaseHookMayNot) {
  Object kept;
  int destructions = 0;
  Define({.name = "Phoenix",
          .destructor =
              [&](RuntimeObject* self) {
                if (++destructions == 1) kept = Share(self);
              },
          .release =
              [](RuntimeObject* self) {
                EXPECT_EQ(Share(self)->refCount, 0u);
                EXPECT_EQ(self->refCount, 0u);
              }});

  New("Phoenix");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->refCount, 1u);
  kept = nullptr;
  EXPECT_EQ(destructions, 2);
}

TEST(Object, KeepsLanguageDataApartFromNativeDataInBothLayouts) {
  struct Fields {
    uint8_t bytes[20];
  };
  for (const uint32_t flags : {uint32_t{kPropertiesBackwardsFlag}, 0u}) {
    RuntimeClass* record = Define(
        {.name = "Fault", .base = "RuntimeException", .flags = flags, .dataSize = sizeof(Fields)});
    const Object fault = New("Fault");
    RuntimeExceptionErrorNumberSetter(fault, -1);
    EXPECT_THAT(Data<Fields>(fault, record).bytes, testing::Each(0));

    for (uint8_t& byte : Data<Fields>(fault, record).bytes) byte = 0x55;
    EXPECT_EQ(RuntimeExceptionErrorNumberGetter(fault), -1);
    EXPECT_EQ(fault->refCount, 1u);
  }
}

// The memory of a freed object is soon another's: each new one starts zeroed all the same.
TEST(Object, StartsZeroedWhereAnotherObjectDied) {
  for (const uint32_t flags : {uint32_t{kPropertiesBackwardsFlag}, 0u}) {
    for (const uint32_t dataSize : {8u, 20u, 64u, 200u, 400u}) {
      SCOPED_TRACE(testing::Message() << "flags " << flags << ", " << dataSize << " bytes");
      RuntimeClass* record = Define({.name = "Scratch", .flags = flags, .dataSize = dataSize});
      for (int round = 0; round < 3; ++round) {
        const Object scratch = New("Scratch");
        const auto data = std::span(static_cast<uint8_t*>(DataOf(scratch, record)), dataSize);
        EXPECT_THAT(data, testing::Each(0));
        EXPECT_EQ(scratch->refCount, 1u);
        EXPECT_EQ(Take(RuntimeDebugObjectClass(0)), "Scratch");
        std::ranges::fill(data, 0x55);
      }
    }
  }
}

TEST(Object, ALongChainDiesWithItsWeakReferencesAndHandlers) {
  constexpr int kLength = 100'000;
  static int sDestructions = 0;
  static RuntimeClass* const sLink =
      Define({.name = "Link",
              .dataSize = sizeof(Object),
              .destructor = [](RuntimeObject*) { ++sDestructions; },
              .release = [](RuntimeObject* self) { Data<Object>(self, sLink) = nullptr; },
              .events = {"Pulled"}});
  const Code method = [] {};
  const int64_t countAtStart = RuntimeDebugObjectCount();

  Object head;
  std::vector<Object> weakRefs;
  for (int i = 0; i < kLength; ++i) {
    Object link = Own(RuntimeNewObject(sLink));
    RuntimeAddEventHandler(link, 0, method, Delegate(method, method, link, Hold::kWeakly));
    RegisterWeakRef(weakRefs.emplace_back(New("WeakRef")), link);
    Data<Object>(link, sLink) = std::move(head);
    head = std::move(link);
  }
  EXPECT_EQ(Own(ResolveWeakRef(weakRefs.back(), 0)), head);
  head = nullptr;

  EXPECT_EQ(sDestructions, kLength);
  for (const Object& weakRef : weakRefs) ASSERT_FALSE(ResolveWeakRef(weakRef, 0));
  weakRefs.clear();
  EXPECT_EQ(RuntimeDebugObjectCount(), countAtStart);
}

TEST(Object, OfNoClassRaises) {
  EXPECT_FALSE(RuntimeNewObject(nullptr));
  EXPECT_RAISED("NilObjectException");
}

TEST(WeakRef, GivesNilForAnObjectThatWaitsToBeFreed) {
  Define({.name = "Child"});
  Object child = New("Child");
  const Object weakRef = New("WeakRef");
  RegisterWeakRef(weakRef, child);
  Define({.name = "Parent", .release = [&](RuntimeObject*) {
            child = nullptr;
            EXPECT_FALSE(ResolveWeakRef(weakRef, 0));
          }});
  New("Parent");
  EXPECT_FALSE(child);
}

// The release hooks run after the object's weak references were cleared. One made there would name
// the next object that takes the memory.
TEST(WeakRef, GivesNilForAnObjectThatIsBeingFreedWhenItIsMade) {
  static Object sWeakRef;
  static Object sDelegate;
  static const Code sMethod = [] {};
  sWeakRef = New("WeakRef");
  Define({.name = "Leaving", .release = [](RuntimeObject* self) {
            if (sDelegate) return;
            RegisterWeakRef(sWeakRef, self);
            sDelegate = Delegate(sMethod, sMethod, self, Hold::kWeakly);
          }});
  New("Leaving");
  Object successor = New("Leaving");
  EXPECT_FALSE(Own(ResolveWeakRef(sWeakRef, 0)));
  EXPECT_TRUE(RuntimeCompareDelegates(sDelegate, Delegate(sMethod, sMethod)));
  successor = nullptr;
  sWeakRef = nullptr;
  sDelegate = nullptr;
}

TEST(WeakRef, ForgetsItsOldTargetWhenGivenANewOne) {
  Define({.name = "Target"});
  Object first = New("Target");
  const Object second = New("Target");
  const Object weakRef = New("WeakRef");
  RegisterWeakRef(weakRef, first);
  RegisterWeakRef(weakRef, second);
  first = nullptr;
  EXPECT_EQ(Own(ResolveWeakRef(weakRef, 0)), second);
}

TEST(Delegate, ComparesByMethodAndTargetAndCastsBySignature) {
  Define({.name = "Target"});
  const Code method = [] {};
  Object target = New("Target");
  Object strong = Delegate(method, method, target, Hold::kStrongly, "%%s");
  const Object weak = Delegate(method, method, target, Hold::kWeakly);
  const Object shared = Delegate(method, method);

  EXPECT_TRUE(RuntimeCompareDelegates(strong, weak));
  EXPECT_FALSE(RuntimeCompareDelegates(weak, shared));
  EXPECT_FALSE(RuntimeCompareDelegates(weak, nullptr));
  EXPECT_EQ(Own(RuntimeCheckDelegateCast(strong, "%%s")), strong);
  EXPECT_FALSE(RuntimeCheckDelegateCast(strong, "%%S"));
  EXPECT_RAISED("IllegalCastException");
  EXPECT_FALSE(Delegate(method, nullptr));
  EXPECT_RAISED("NilObjectException");

  target = nullptr;
  EXPECT_FALSE(RuntimeCompareDelegates(weak, shared));
  strong = nullptr;
  EXPECT_TRUE(RuntimeCompareDelegates(weak, shared));
}

// A plug-in may hand over any object. One that is no delegate equals only itself.
TEST(Delegate, IsNeverEqualToAnotherObjectThatIsNoDelegate) {
  Define({.name = "Plain", .flags = 0, .dataSize = 64});
  const Code method = [] {};
  const Object plain = New("Plain");
  const Object other = New("Plain");
  const Object shared = Delegate(method, method);

  EXPECT_FALSE(RuntimeCompareDelegates(plain, other));
  EXPECT_FALSE(RuntimeCompareDelegates(plain, shared));
  EXPECT_FALSE(RuntimeCompareDelegates(shared, plain));
  EXPECT_TRUE(RuntimeCompareDelegates(plain, plain));
}

TEST(Census, ListsTheNewestFirstAndFollowsChanges) {
  Define({.name = "Old"});
  Define({.name = "Young"});
  const Object old = New("Old");
  EXPECT_EQ(Take(RuntimeDebugObjectClass(0)), "Old");
  const int64_t oldID = RuntimeDebugObjectID(0);

  Object young = New("Young");
  const Object again = old;
  EXPECT_EQ(Take(RuntimeDebugObjectClass(0)), "Young");
  EXPECT_EQ(RuntimeDebugObjectID(1), oldID);
  EXPECT_EQ(RuntimeDebugObjectRefs(1), 2);
  EXPECT_EQ(RuntimeDebugObjectRefs(0), 1);

  young = nullptr;
  EXPECT_EQ(RuntimeDebugObjectID(0), oldID);
  EXPECT_EQ(RuntimeDebugObjectID(RuntimeDebugObjectCount()), 0);
  EXPECT_FALSE(RuntimeDebugObjectClass(-1));
}

TEST(ObjectCursor, FetchesEachItemOnceAndOnlyWhenNeeded) {
  Define({.name = "Item"});
  const std::vector<Object> items = {New("Item"), New("Item"), New("Item")};
  size_t fetches = 0;
  const Object cursor = New("ObjectCursor");
  AddHandler(cursor, "NextObject", [&](RuntimeObject*) {
    return ++fetches <= items.size() ? Object(items[fetches - 1]).Release() : nullptr;
  });

  EXPECT_EQ(Own(objectCursorGetItem(cursor, 2)), items[1]);
  EXPECT_EQ(fetches, 2u);
  EXPECT_EQ(Own(objectCursorNextObject(cursor)), items[2]);
  EXPECT_EQ(objectCursorCountGetter(cursor, 0), 3);
  EXPECT_FALSE(objectCursorGetItem(cursor, 4));
  EXPECT_FALSE(objectCursorGetItem(cursor, 0));
  EXPECT_EQ(fetches, 4u);
}

TEST(ObjectCursor, OutlivesAHandlerThatLetsGoOfIt) {
  Define({.name = "Item"});
  const std::function<void(RuntimeObject*)> asks[] = {
      [](RuntimeObject* cursor) { Own(objectCursorNextObject(cursor)); },
      [](RuntimeObject* cursor) { Own(objectCursorGetItem(cursor, 1)); },
      [](RuntimeObject* cursor) { objectCursorCountGetter(cursor, 0); },
  };
  for (const auto& ask : asks) {
    Object holder = New("ObjectCursor");
    int fetches = 0;
    AddHandler(holder, "NextObject", [&](RuntimeObject*) {
      holder = nullptr;
      return ++fetches == 1 ? New("Item").Release() : nullptr;
    });
    ask(holder);
    EXPECT_FALSE(holder);
  }
}

}  // namespace
}  // namespace test
