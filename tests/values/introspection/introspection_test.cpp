/*
 * The tests read types, names and element kinds out of Auto values, query classes and objects, and
 * call methods through a generic invoker. For those calls the method bodies are instances of one
 * small template that adds its own base to the argument, so the returned number tells which body
 * ran. Where a call is refused, its empty result is checked first and the raised exception right
 * after.
 */
#include "vell/introspection.h"

#include "standin/arrays.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

TEST(Introspection, LooksInsideAutoValues) {
  RuntimeClass* const dog = Define({.name = "Dog"});
  const Auto grid = ToAuto(Array<double>::WithBounds(1, 1));
  const Auto structure = OwnAuto(RuntimeCreateAutoFromStruct(0, nullptr, "Größe"));
  EXPECT_EQ(Introspection_Auto_Type(0), 0);
  EXPECT_EQ(Introspection_Auto_Type(ToAuto(1.5F)), 9);
  EXPECT_EQ(Introspection_Auto_Type(ToAuto(New("Dog"))), 13);
  EXPECT_EQ(Introspection_Auto_Type(structure), 24);
  EXPECT_EQ(Introspection_Auto_Type(grid), 25);
  EXPECT_EQ(Take(Introspection_Auto_StructName(structure)), "Größe");
  EXPECT_EQ(Introspection_Auto_ArrayRank(grid), 2);
  EXPECT_EQ(Introspection_Auto_ArrayElementType(grid), kArrayOfDouble);

  const Auto points = ToAuto(Own(RuntimeCreateStructureArray("Point", 1, 8, -1)));
  const Auto dogs = ToAuto(Own(RuntimeCreateArrayCastWrapper(Array<Object>(), dog)));
  EXPECT_EQ(Take(Introspection_Auto_ArrayStructName(points)), "Point");
  EXPECT_EQ(Introspection_Auto_ArrayClass(dogs), dog);
  EXPECT_EQ(Introspection_Auto_ArrayClass(ToAuto(Array<Object>())), nullptr);

  // The lambdas return bool so that null pointers and zero numbers of different result types can
  // share one loop. Each row passes a value of the wrong kind, such as a structure where an array
  // is needed.
  const std::function<bool()> kWrongKinds[] = {
      [&] { return Introspection_Auto_StructName(ToAuto(1)); },
      [&] { return Introspection_Auto_ArrayRank(structure); },
      [&] { return Introspection_Auto_ArrayElementType(0); },
      [&] { return Introspection_Auto_ArrayStructName(dogs); },
      [&] { return Introspection_Auto_ArrayClass(points); },
  };
  for (const auto& ask : kWrongKinds) {
    EXPECT_FALSE(ask());
    EXPECT_RAISED("TypeMismatchException", "");
  }
}

TEST(Introspection, MakesAndTestsObjects) {
  RuntimeClass* const dog = Define({.name = "Dog"});
  EXPECT_EQ(Introspection_ClassListHead(), dog);
  const Object object = Own(Introspection_NewObject(dog));
  EXPECT_EQ(Introspection_ObjectClass(object), dog);
  EXPECT_EQ(Introspection_ObjectClass(nullptr), nullptr);
  EXPECT_TRUE(Introspection_ObjectIsA(object, dog));

  EXPECT_EQ(Introspection_NewObject(nullptr), nullptr);
  EXPECT_RAISED("NilObjectException", "classPtr is Nil", 0);
  EXPECT_FALSE(Introspection_ObjectIsA(object, nullptr));
  EXPECT_RAISED("NilObjectException", "classPtr is Nil", 0);
}

template <uint64_t kBase>
uint64_t Add(RuntimeObject*, uint64_t amount) {
  return kBase + amount;
}

// The Add instances have one common signature, so the type of Add<0> serves for whichever of them
// code points to. arguments must point to a uint64_t.
uint64_t Invoke(RuntimeCode code, RuntimeObject* object, void* arguments) {
  return reinterpret_cast<decltype(&Add<0>)>(code)(object, *static_cast<uint64_t*>(arguments));
}

Method Adder(const char* name, Code code, uint32_t flags = kMethodVirtualFlag) {
  return {.name = name, .code = code, .flags = flags, .invoker = Invoke};
}

TEST(Introspection, CallsTheMethodThatTheObjectReallyHas) {
  RuntimeClass* const pet = Define({.name = "Pet",
                                    .flags = kInterfaceFlag,
                                    .methods = {Adder("Eat", nullptr), Adder("Play", nullptr)}});
  RuntimeClass* const animal =
      Define({.name = "Animal", .methods = {Adder("Age", Add<10>, 0), Adder("Speak", Add<20>)}});
  // The interface entries follow the order of Pet's methods: Add<50> stands for Eat and Add<60>
  // for Play.
  Define({.name = "Dog",
          .base = "Animal",
          .methods = {Adder("Age", Add<30>, 0), Adder("Speak", Add<40>)},
          .interfaces = {{"Pet", {Add<50>, Add<60>}}}});
  const auto call = [](RuntimeClass* owner, size_t index, RuntimeObject* object) {
    uint64_t argument = 1;
    return Introspection_GenericInvoker(owner, &owner->methods.entries[index], object, &argument);
  };
  // Age lacks the virtual flag, so Animal's entry runs its own body even on a Dog: 10 + 1 = 11.
  // Speak is virtual and reaches Dog's body: 40 + 1 = 41.
  EXPECT_EQ(call(animal, 0, New("Dog")), 11U);
  EXPECT_EQ(call(animal, 1, New("Dog")), 41U);
  // Without an object there is no class to search for an override, so the declared body runs: 20 +
  // 1 = 21.
  EXPECT_EQ(call(animal, 1, nullptr), 21U);
  EXPECT_EQ(call(pet, 1, New("Dog")), 61U);
  // Animal does not implement Pet, and Pet's own entry has no code to fall back on, so the result
  // is 0.
  EXPECT_EQ(call(pet, 1, New("Animal")), 0U);

  // Subtraction and division depend on the order of their operands, so swapped arguments would
  // show in the results.
  const auto getter = [](RuntimeObject*, uint64_t a, uint64_t b) { return a - b; };
  const auto setter = [](RuntimeObject*, uint64_t a, uint64_t b, uint64_t c) { return a / b - c; };
  EXPECT_EQ(Introspection_GenericGetter(getter, nullptr, 5, 3), 2U);
  EXPECT_EQ(Introspection_GenericSetter(setter, nullptr, 12, 3, 1), 3U);
}

}  // namespace
}  // namespace test
