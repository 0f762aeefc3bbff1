/*
 * Checks the wrapper that presents an array of objects as an array of one class, through the
 * method table, the Runtime functions and the vell helpers alike. The wrapper owns no elements:
 * calls are passed on to the array beneath, after a class check when a value is stored. One test
 * frees that inner array while the wrapper is still held and then runs a table of calls, comparing
 * the exception left by each one with the expected class. The classes are defined by the fixture,
 * so they exist before a test asks for them by name.
 */
#include <array>
#include <functional>
#include <span>

#include "standin/arrays.h"
#include "tests/support/runtime.h"
#include "values/array/array.h"
#include "vell/exception.h"

namespace test {
namespace {

using vell::ObjectHandle;

// Sets up a chain of three classes, so that Dog has both a base class that the wrapper must refuse
// and a subclass that it must admit.
class CastWrapper : public testing::Test {
 protected:
  CastWrapper() {
    Define({.name = "Animal"});
    Define({.name = "Dog", .base = "Animal"});
    Define({.name = "Puppy", .base = "Dog"});
  }

  // Takes over the reference returned by the runtime. The result may be null or may be the array
  // passed in, so callers that expect a new wrapper have to check.
  static Array<Object> Wrap(RuntimeArray* array, const char* className = "Dog") {
    return Array<Object>(Own(RuntimeCreateArrayCastWrapper(array, ClassNamed(className))));
  }
};

TEST_F(CastWrapper, SharesItsElementsAndAdmitsOnlyItsClass) {
  const Object stranger = New("Animal");
  const Object puppy = New("Puppy");
  const Array<Object> animals;
  const Array<Object> dogs = Wrap(animals);
  dogs.Append(puppy);
  // Nil belongs to no class and is admitted by every wrapper made here for Dog.
  dogs.Append(nullptr);
  // Stored through the array itself, which has no class to check, so a stranger can still get in
  // behind the wrapper.
  animals.Append(stranger);

  dogs.Set(stranger, 0);
  EXPECT_RAISED("IllegalCastException");
  dogs.Insert(0, stranger);
  EXPECT_RAISED("IllegalCastException");
  // The vell helpers reach the elements by their own route, so the class check has to hold there
  // as well as in the table's slots.
  vell::SetArrayElement(dogs, 0, ObjectHandle(stranger));
  EXPECT_RAISED("IllegalCastException");
  vell::AppendToArray(dogs, ObjectHandle(stranger));
  EXPECT_RAISED("IllegalCastException");
  // The four refused calls have changed nothing, and the three appends, two through the wrapper
  // and one direct, are in one shared array.
  EXPECT_THAT(animals.Elements(), ElementsAre(puppy, nullptr, stranger));
  // Reading and searching are not checked: the wrapper finds and returns an Animal at index 2 even
  // though it would not store one.
  EXPECT_EQ(dogs.IndexOf(stranger), 2);
  EXPECT_EQ(vell::ArrayElement<ObjectHandle>(dogs, 2).Get(), stranger.Get());

  const Array<int32_t> numbers = {1, 2};
  dogs.Remove(2);
  // The sort goes through to the shared elements and takes the companion along, so nil moves
  // before the puppy and 1, 2 becomes 2, 1.
  dogs.SortWith(numbers);
  EXPECT_THAT(dogs.Elements(), ElementsAre(nullptr, puppy));
  EXPECT_THAT(numbers.Elements(), ElementsAre(2, 1));
  dogs.Redim(4);
  EXPECT_EQ(animals.UBound(), 4);
}

TEST_F(CastWrapper, PassesOnEveryIndexAndKeepsItsArrayAlive) {
  // The inner array is a temporary, so after this statement the wrapper's reference alone keeps it
  // alive.
  const Array<Object> dogs = Wrap(Array<Object>::WithBounds(1, 1, 1));
  const Object dog = New("Dog");
  dogs.Set(dog, 1, 0, 1);
  // Three different bounds show that none is lost or swapped on the way. The dog at (1, 0, 1) has
  // to keep its indexes although its place in memory changes.
  dogs.Redim(2, 3, 4);
  EXPECT_EQ(dogs.At(1, 0, 1), dog);
  EXPECT_EQ(dogs.UBound(kArrayDimensionCount), 3);
  EXPECT_EQ(dogs.UBound(3), 4);
  // 5 is one past the third bound of 4, while the first two indexes are valid.
  dogs.At(0, 0, 5);
  EXPECT_RAISED("OutOfBoundsException");
  // Append needs one dimension. The inner array's own check reports this, and no exception is
  // raised.
  dogs.Append(dog);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("1 == array->dimensions"));
}

// The class of the exception that is pending, which is taken; empty when there is none.
std::string TakeRaisedClass() {
  // Own keeps the exception alive until its class name has been copied into the returned string.
  const Object exception = Own(RuntimeTakeCurrentException());
  return exception ? exception->classPtr->name : "";
}

TEST_F(CastWrapper, ActsAsAnEmptyArrayOnceFreed) {
  const Object dog = New("Dog");
  const Object stranger = New("Animal");
  const Array<int32_t> numbers = {2, 1};
  std::array<uint8_t, 3> bytes = {1, 2, 3};
  // The wrapper holds the only reference to its array, so Free releases the array. What the calls
  // use is made first, so that no new object takes the array's memory before they look at it.
  const Array<Object> dogs = Wrap(Array<Object>::WithBounds(1, 1, 1));
  dogs.Set(dog, 1, 0, 1);
  // The table is fetched before the Free and stays usable after it, since dogs still holds the
  // wrapper itself and just the inner array goes.
  const ArrayMethodTable& slots = dogs.Methods();
  slots.Free(dogs);

  using GetSlot = RuntimeObject*(RuntimeArray*, int32_t);
  using SetSlot = void(RuntimeArray*, RuntimeObject*, int32_t);
  constexpr const char* kOutOfBounds = "OutOfBoundsException";
  // An empty raised means that the call must leave no exception. Storing a value of another class
  // raises the cast exception even here, so the class is checked before the bounds; a dog or nil
  // passes that check and fails on the bounds.
  const struct {
    const char* call;
    std::function<void()> run;
    std::string raised;
  } kCalls[] = {
      {"Get", [&] { EXPECT_EQ(dogs.At(0), nullptr); }, kOutOfBounds},
      {"Get of three indexes", [&] { EXPECT_EQ(dogs.At(1, 0, 1), nullptr); }, kOutOfBounds},
      {"GetAlias", [&] { EXPECT_FALSE(Own(Code(slots.GetAlias).As<GetSlot>()(dogs, 0))); },
       kOutOfBounds},
      {"RuntimeDirectReadObjectArray",
       [&] { EXPECT_FALSE(Own(RuntimeDirectReadObjectArray(dogs, 0))); }, kOutOfBounds},
      {"Set", [&] { dogs.Set(dog, 0); }, kOutOfBounds},
      {"Set of Nil", [&] { dogs.Set(nullptr, 1, 0, 1); }, kOutOfBounds},
      {"Set of another class", [&] { dogs.Set(stranger, 0); }, "IllegalCastException"},
      {"SetAlias", [&] { Code(slots.SetAlias).As<SetSlot>()(dogs, dog, 0); }, kOutOfBounds},
      {"RuntimeDirectWriteObjectArray", [&] { RuntimeDirectWriteObjectArray(dogs, 0, dog); },
       kOutOfBounds},
      {"Insert", [&] { dogs.Insert(0, dog); }, kOutOfBounds},
      {"Insert of another class", [&] { dogs.Insert(0, stranger); }, "IllegalCastException"},
      {"ArrayElement", [&] { EXPECT_FALSE(vell::ArrayElement<ObjectHandle>(dogs, 0)); },
       kOutOfBounds},
      {"SetArrayElement", [&] { vell::SetArrayElement(dogs, 0, ObjectHandle(dog)); }, kOutOfBounds},
      {"SetArrayElement of another class",
       [&] { vell::SetArrayElement(dogs, 0, ObjectHandle(stranger)); }, "IllegalCastException"},
      {"AppendToArray", [&] { vell::AppendToArray(dogs, ObjectHandle(dog)); }, kOutOfBounds},
      {"AppendToArray of another class", [&] { vell::AppendToArray(dogs, ObjectHandle(stranger)); },
       "IllegalCastException"},
      {"MoveToArray",
       [&] {
         // The values are moved into the array only if it takes them. After the refusal the caller
         // must still own both, or the objects would be lost.
         std::array<ObjectHandle, 2> values = {ObjectHandle(dog), ObjectHandle(dog)};
         vell::MoveToArray(dogs, std::span<ObjectHandle>(values));
         EXPECT_EQ(values[0].Get(), dog.Get());
       },
       kOutOfBounds},
      {"ArrayToVector", [&] { EXPECT_TRUE(vell::ArrayToVector<ObjectHandle>(dogs).empty()); }, ""},
      {"Redim to empty", [&] { dogs.Redim(-1); }, ""},
      {"Redim", [&] { dogs.Redim(4); }, kOutOfBounds},
      {"Redim of three bounds", [&] { dogs.Redim(2, 3, 4); }, kOutOfBounds},
      {"Remove", [&] { dogs.Remove(0); }, kOutOfBounds},
      {"Sort", [&] { dogs.Sort(); }, ""},
      {"SortWith", [&] { dogs.SortWith(numbers); }, ""},
      {"SortWithDelegate", [&] { dogs.Sort(nullptr); }, ""},
      {"Shuffle", [&] { dogs.Shuffle(); }, ""},
      {"IndexOf", [&] { EXPECT_EQ(dogs.IndexOf(dog, 1), -1); }, ""},
      {"UBound",
       [&] {
         // The freed array had three dimensions, but the wrapper now reports one dimension with no
         // elements. Asking for dimension 2 is therefore out of bounds in the entries below.
         EXPECT_EQ(dogs.UBound(), -1);
         EXPECT_EQ(dogs.UBound(kArrayDimensionCount), 1);
         EXPECT_EQ(RuntimeUBound(dogs), -1);
       },
       ""},
      {"UBound of a second dimension", [&] { EXPECT_EQ(RuntimeUBound2Param(dogs, 2), -1); },
       kOutOfBounds},
      {"LBound",
       [&] {
         EXPECT_EQ(slots.LBound(dogs, 1), 0);
         EXPECT_EQ(slots.LBound(dogs, kArrayDimensionCount), 0);
       },
       ""},
      {"LBound of a second dimension", [&] { EXPECT_EQ(slots.LBound(dogs, 2), -1); }, kOutOfBounds},
      {"the other slots",
       [&] {
         // These answers do not depend on the elements, so they remain the same as for a live
         // wrapper.
         EXPECT_EQ(slots.ElementTypeCode(dogs), kArrayOfObject);
         EXPECT_EQ(slots.ElementSize(dogs), 8);
         EXPECT_EQ(slots.StructureName(dogs), ClassNamed("Dog"));
       },
       ""},
      {"Free", [&] { slots.Free(dogs); }, ""},
      {"SortWith as a companion", [&] { numbers.SortWith(dogs); }, kOutOfBounds},
      {"RuntimeCopyByteArrayToBuffer",
       [&] { RuntimeCopyByteArrayToBuffer(bytes.data(), bytes.size(), dogs); }, ""},
  };
  for (const auto& [call, run, raised] : kCalls) {
    // Each call's exception is taken before the next one runs, so it cannot be mistaken for the
    // result of a later entry.
    run();
    EXPECT_EQ(TakeRaisedClass(), raised) << call;
  }
  // Sorting these numbers with the empty wrapper as a companion was refused because the lengths
  // differ, 2 against 0, and had to be refused before anything moved.
  EXPECT_THAT(numbers.Elements(), ElementsAre(2, 1));
  // Copying 3 bytes from an empty array writes zeros over 1, 2, 3 instead of leaving them alone.
  EXPECT_THAT(bytes, ElementsAre(0, 0, 0));
  EXPECT_EQ(dogs.UBound(), -1);
}

TEST_F(CastWrapper, NeverNests) {
  const Array<Object> animals;
  const Array<Object> dogs = Wrap(animals);
  // Wrapping a wrapper returns the same object, and the class asked for is ignored: it still
  // admits Dog, not just Puppy, as the next check shows.
  EXPECT_EQ(Wrap(dogs, "Puppy").Get(), dogs.Get());
  EXPECT_EQ(dogs.Methods().StructureName(dogs), ClassNamed("Dog"));
  // Without a class there is nothing to check, so the array itself comes back.
  EXPECT_EQ(Own(RuntimeCreateArrayCastWrapper(animals, nullptr)).Get(), animals.Get());
  EXPECT_EQ(Wrap(nullptr).Get(), nullptr);
}

TEST_F(CastWrapper, IsMadeOnlyForAnArrayOfObjects) {
  const Array<int32_t> numbers = {1, 2, 3};
  // Structures of 3 bytes, with bound 2. Such elements are not object pointers, so a class check
  // on them would read nonsense.
  const Array<void*> triples(Own(RuntimeCreateStructureArray("Triple", 1, 3, 2)));
  EXPECT_EQ(Wrap(numbers).Get(), nullptr);
  EXPECT_EQ(Wrap(triples).Get(), nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("ElementTypeOf(array) == kArrayOfObject",
                                              "ElementTypeOf(array) == kArrayOfObject"));
  // The refused call must not keep a reference to the array that it turned down.
  EXPECT_EQ(numbers->header.refCount, 1U);
  EXPECT_THAT(numbers.Elements(), ElementsAre(1, 2, 3));
  EXPECT_TRUE(Wrap(Array<Object>::WithBounds(1, 1)).Get());
}

}  // namespace
}  // namespace test
