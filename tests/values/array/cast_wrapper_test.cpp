/*
 * Checks the class-checking wrapper around an array of objects through the public array interface
 * alone. Values stored through the wrapper are tested against its class first, while the elements,
 * the bounds and the order stay shared with the array beneath.
 */
#include "standin/arrays.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

class CastWrapper : public testing::Test {
 protected:
  CastWrapper() {
    Define({.name = "Animal"});
    Define({.name = "Dog", .base = "Animal"});
    Define({.name = "Puppy", .base = "Dog"});
  }

  // Adopts the reference that the runtime returns, which may be null or an existing wrapper.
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
  dogs.Append(nullptr);
  animals.Append(stranger);

  // An Animal is a base of Dog, not a kind of it, so it is refused.
  dogs.Set(stranger, 0);
  EXPECT_RAISED("IllegalCastException");
  dogs.Insert(0, stranger);
  EXPECT_RAISED("IllegalCastException");
  EXPECT_THAT(animals.Elements(), ElementsAre(puppy, nullptr, stranger));
  // The stranger was appended to the inner array directly, and lookups through the wrapper still
  // see it.
  EXPECT_EQ(dogs.IndexOf(stranger), 2);

  const Array<int32_t> numbers = {1, 2};
  dogs.Remove(2);
  dogs.SortWith(numbers);
  EXPECT_THAT(dogs.Elements(), ElementsAre(nullptr, puppy));
  EXPECT_THAT(numbers.Elements(), ElementsAre(2, 1));
  dogs.Redim(4);
  EXPECT_EQ(animals.UBound(), 4);
}

TEST_F(CastWrapper, PassesOnEveryIndexAndKeepsItsArrayAlive) {
  // The wrapper holds the last reference once this statement ends.
  const Array<Object> dogs = Wrap(Array<Object>::WithBounds(1, 1, 1));
  const Object dog = New("Dog");
  dogs.Set(dog, 1, 0, 1);
  dogs.Redim(2, 3, 4);
  EXPECT_EQ(dogs.At(1, 0, 1), dog);
  EXPECT_EQ(dogs.UBound(kArrayDimensionCount), 3);
  EXPECT_EQ(dogs.UBound(3), 4);
  dogs.At(0, 0, 5);
  EXPECT_RAISED("OutOfBoundsException");
  // Three dimensions leave no single end to append to.
  dogs.Append(dog);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("1 == array->dimensions"));
}

TEST_F(CastWrapper, NeverNests) {
  const Array<Object> animals;
  const Array<Object> dogs = Wrap(animals);
  EXPECT_EQ(Wrap(dogs, "Puppy").Get(), dogs.Get());
  EXPECT_EQ(dogs.Methods().StructureName(dogs), ClassNamed("Dog"));
  EXPECT_EQ(Own(RuntimeCreateArrayCastWrapper(animals, nullptr)).Get(), animals.Get());
  EXPECT_EQ(Wrap(nullptr).Get(), nullptr);
}

}  // namespace
}  // namespace test
