#include <array>
#include <cstddef>

#include "tests/host/plugin/host_functions.h"
#include "vell/object.h"
#include "vell/string.h"

namespace test {
namespace {

int64_t SetterOnly(RuntimeObject*, int64_t) { return 0; }

// Two lines of descent, each a base and its child: one whose plug-in data lies before the
// object's header (its properties go forwards) and one whose data lies after it.
struct Lineage {
  const char* flat;
  const char* flatChild;
  const char* backward;
  const char* backwardChild;
  uint32_t flatLanguageData = 0;  // The language's own data of the flat base.
};

class ClassBinding : public testing::Test {
 protected:
  HostFunctions mHost;
  // The four plug-in classes of a lineage: flat, its child, backward, its child.
  std::array<PluginClassDefinition, 4> mLineage{};

  void Register(PluginClassDefinition& definition) {
    mHost.Host<void(PluginClassDefinition*)>("PluginRegisterClass")(&definition);
  }
  void* DataOf(RuntimeObject* object, const char* className) {
    return mHost.Host<void*(RuntimeObject*, RuntimeClass*)>("PluginGetPluginData")(
        object, ClassNamed(className));
  }

  // Defines the lineage's classes, gives them plug-in data of these sizes, registers them in the
  // order given (indexes into the lineage) and resolves them. Gives where each one's data lies.
  std::array<int64_t, 4> Place(const Lineage& lineage, std::array<uint64_t, 4> sizes,
                               std::array<int, 4> order) {
    Define({.name = lineage.flat, .flags = 0, .dataSize = lineage.flatLanguageData});
    Define({.name = lineage.flatChild, .base = lineage.flat, .flags = 0});
    Define({.name = lineage.backward});
    Define({.name = lineage.backwardChild, .base = lineage.backward});
    const char* names[] = {lineage.flat, lineage.flatChild, lineage.backward,
                           lineage.backwardChild};
    for (int each = 0; each < 4; ++each) {
      mLineage[each] = {.version = 10, .name = names[each], .dataSize = sizes[each]};
    }
    for (int each : order) Register(mLineage[each]);
    ResolvePluginClasses();
    std::array<int64_t, 4> offsets;
    for (int each = 0; each < 4; ++each) offsets[each] = mLineage[each].forSystemUse;
    return offsets;
  }
};

std::byte* At(RuntimeObject* object, int64_t offset) {
  return reinterpret_cast<std::byte*>(object) + offset;
}

TEST_F(ClassBinding, PlacesThePluginDataBeforeOrAfterTheHeaderAndAfterTheAncestors) {
  // The derived classes come first, so each has to place its ancestor before itself.
  EXPECT_THAT(
      Place({"Flat", "FlatChild", "Backward", "BackwardChild", 24}, {16, 8, 16, 8}, {1, 3, 0, 2}),
      ElementsAre(-16, -24, 48, 64));

  const Object object = New("FlatChild");
  EXPECT_EQ(DataOf(object, "Flat"), At(object, -16));
  EXPECT_EQ(DataOf(object, "FlatChild"), At(object, -24));
  // Both blocks are the object's own: writing all of them disturbs neither the header nor the
  // other.
  int64Setter(object, -16, 1);
  int64Setter(object, -8, 2);
  int64Setter(object, -24, 3);
  EXPECT_EQ(int64Getter(object, -16) + int64Getter(object, -8), 3);
  EXPECT_EQ(int64Getter(object, -24), 3);

  const Object other = New("BackwardChild");
  EXPECT_EQ(DataOf(other, "BackwardChild"), At(other, 64));
  uint64Setter(other, 48, 7);
  uint64Setter(other, 56, 8);
  uint64Setter(other, 64, 9);
  EXPECT_EQ(uint64Getter(other, 48) + uint64Getter(other, 56) + uint64Getter(other, 64), 24u);
}

// A plug-in reads its block as a C structure, so each block starts on a word even when the
// ancestor's block has an odd size.
TEST_F(ClassBinding, StartsEveryPluginDataBlockOnAWord) {
  EXPECT_THAT(Place({"OddFlat", "OddFlatChild", "OddBackward", "OddBackwardChild"}, {12, 8, 5, 8},
                    {0, 1, 2, 3}),
              ElementsAre(-16, -24, 48, 56));

  const Object object = New("OddFlatChild");
  EXPECT_EQ(DataOf(object, "OddFlatChild"), At(object, -24));
  // The child's word and the base's twelve bytes lie apart, and both before the header.
  int64Setter(object, -24, 3);
  int32Setter(object, -16, 1);
  int64Setter(object, -12, 2);
  EXPECT_EQ(int64Getter(object, -24), 3);

  const Object other = New("OddBackwardChild");
  EXPECT_EQ(DataOf(other, "OddBackwardChild"), At(other, 56));
  uint8Setter(other, 52, 7);
  uint64Setter(other, 56, 9);
  EXPECT_EQ(uint8Getter(other, 52) + uint64Getter(other, 56), 16u);
}

// A size that the sums of offsets would wrap must not place the data on the header.
TEST_F(ClassBinding, KeepsTheDataOfAnImpossibleSizeBeforeTheHeader) {
  Define({.name = "Boundless", .flags = 0});
  PluginClassDefinition boundless = {.version = 10, .name = "Boundless", .dataSize = ~7ull};
  Register(boundless);
  ResolvePluginClasses();
  EXPECT_LT(boundless.forSystemUse, 0);
}

TEST_F(ClassBinding, GivesStoredPropertiesTheirOffsetInTheInstance) {
  Define({.name = "Thermostat"});
  PluginPropertyDefinition properties[] = {{.name = "Target",
                                            .getter = QUIMnoImplementation,
                                            .setter = QUIMnoImplementation,
                                            .param = 8},
                                           {.name = "Mode",
                                            .getter = QUIMnoImplementation,
                                            .setter = reinterpret_cast<RuntimeCode>(SetterOnly),
                                            .param = 4}};
  PluginClassDefinition thermostat = {.version = 10,
                                      .name = "Thermostat",
                                      .dataSize = 16,
                                      .properties = properties,
                                      .propertyCount = 2};
  Register(thermostat);
  ResolvePluginClasses();

  EXPECT_EQ(GetPluginPropertyParam("Thermostat", "Target", 1), 48 + 8);
  EXPECT_EQ(GetPluginPropertyParam("thermostat", "Target", 0), 48 + 8);
  EXPECT_EQ(GetPluginPropertyParam("Thermostat", "Mode", 1), 48 + 4);
  EXPECT_EQ(GetPluginPropertyParam("Thermostat", "Mode", 0), 4);
  EXPECT_EQ(TakeFailedChecks(), std::vector<std::string>{});

  EXPECT_EQ(GetPluginPropertyParam("Thermostat", "target", 1), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("prop"));
  EXPECT_EQ(GetPluginPropertyParam("NoSuchClass", "Target", 1), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("classPtr"));

  const Object object = New("Thermostat");
  doubleSetter(object, 56, 21.5);
  EXPECT_EQ(doubleGetter(object, 56), 21.5);
  EXPECT_EQ(DataOf(object, "Thermostat"), At(object, 48));
}

// Two libraries that both define the class, such as two copies of one plug-in: the one whose
// members the application calls last registered them, and each finds its data in every instance.
TEST_F(ClassBinding, PlacesTheDataOfEveryRecordOfOneClass) {
  Define({.name = "Twin", .flags = 0});
  Define({.name = "BackwardTwin"});
  PluginClassDefinition first = {.version = 10, .name = "Twin", .dataSize = 24};
  PluginClassDefinition second = {.version = 10, .name = "Twin", .dataSize = 8};
  PluginClassDefinition backFirst = {.version = 10, .name = "BackwardTwin", .dataSize = 8};
  PluginClassDefinition backSecond = {.version = 10, .name = "BackwardTwin", .dataSize = 24};
  for (PluginClassDefinition* each : {&first, &second, &backFirst, &backSecond}) Register(*each);
  ResolvePluginClasses();
  EXPECT_EQ(first.forSystemUse, -24);
  EXPECT_EQ(second.forSystemUse, -24);
  EXPECT_EQ(backFirst.forSystemUse, 48);
  EXPECT_EQ(backSecond.forSystemUse, 48);

  // Each record's whole data lies in the object's own block.
  const Object twin = New("Twin");
  EXPECT_EQ(DataOf(twin, "Twin"), At(twin, -24));
  for (const int64_t offset : {-24, -16, -8}) int64Setter(twin, offset, offset);
  EXPECT_EQ(int64Getter(twin, -24) + int64Getter(twin, -16) + int64Getter(twin, -8), -48);
  const Object backward = New("BackwardTwin");
  for (const int64_t offset : {48, 56, 64}) int64Setter(backward, offset, offset);
  EXPECT_EQ(int64Getter(backward, 48) + int64Getter(backward, 56) + int64Getter(backward, 64), 168);
}

// The application's section may have resolved members of the earlier library before the later one
// registered the control again, and those read the earlier record.
TEST_F(ClassBinding, PlacesTheDataOfAControlThatAnotherLibraryRegisteredAgain) {
  Define({.name = "TwinKnob"});
  PluginControlBehaviour behaviour = {};
  PluginControlDefinition first = {
      .version = 10, .name = "TwinKnob", .dataSize = 24, .behaviour = &behaviour};
  PluginControlDefinition second = {
      .version = 10, .name = "twinknob", .dataSize = 8, .behaviour = &behaviour};
  auto* registerControl = mHost.Host<void(PluginControlDefinition*)>("PluginRegisterControl");
  registerControl(&first);
  registerControl(&second);
  ResolvePluginClasses();
  EXPECT_EQ(second.forSystemUse, 48);
  EXPECT_EQ(first.forSystemUse, 48);
  const Object knob = New("TwinKnob");
  EXPECT_EQ(DataOf(knob, "TwinKnob"), At(knob, 48));
  for (const int64_t offset : {48, 56, 64}) int64Setter(knob, offset, offset);
  EXPECT_EQ(int64Getter(knob, 48) + int64Getter(knob, 56) + int64Getter(knob, 64), 168);
}

// Such a class's data lies at offset 0, which is also what an offset not placed yet reads as.
TEST_F(ClassBinding, GivesThePropertiesOfAClassWithoutDataTheirParameterOnceBound) {
  Define({.name = "Stateless", .flags = 0});
  PluginPropertyDefinition property = {
      .name = "Level", .getter = reinterpret_cast<RuntimeCode>(SetterOnly), .param = 5};
  PluginClassDefinition stateless = {
      .version = 10, .name = "Stateless", .properties = &property, .propertyCount = 1};
  Register(stateless);
  EXPECT_EQ(GetPluginPropertyParam("Stateless", "Level", 1), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("defPtr->forSystemUse"));

  ResolvePluginClasses();
  EXPECT_EQ(stateless.forSystemUse, 0);
  EXPECT_EQ(GetPluginPropertyParam("Stateless", "Level", 1), 5);
  EXPECT_EQ(GetPluginPropertyParam("Stateless", "Level", 0), 5);
  EXPECT_EQ(TakeFailedChecks(), std::vector<std::string>{});
}

TEST_F(ClassBinding, KeepsReferencesInStoredValues) {
  Define({.name = "Holder"});
  PluginClassDefinition holder = {.version = 10, .name = "Holder", .dataSize = 24};
  Register(holder);
  ResolvePluginClasses();
  const Object object = New("Holder");
  const String text = Str("kept");
  stringSetter(object, 48, text);
  stringSetter(object, 48, text);  // the same String again
  EXPECT_EQ(text.Get()->mRefCount, 2u);
  EXPECT_EQ(Take(stringGetter(object, 48)), "kept");
  const Object item = New("Holder");
  objSetter(object, 56, item);
  RuntimeObject* got = objGetter(object, 56);
  EXPECT_EQ(got, item.Get());
  RuntimeUnlockObject(got);
  stringSetter(object, 48, nullptr);
  objSetter(object, 56, nullptr);
  EXPECT_EQ(text.Get()->mRefCount, 1u);
  EXPECT_EQ(cfstringGetter(object, 48), nullptr);
}

// The test plug-in registered its Counter before the application defined it, so Counter stays
// unbound and its stored Count has no place. Nor has a property that the plug-in spelled otherwise.
// The offset answered for them must not lead the accessors into the object's header.
TEST_F(ClassBinding, KeepsTheHeaderOfAnObjectWhoseStoredPropertyHasNoPlace) {
  Define({.name = "Counter"});
  Define({.name = "Gadget"});
  PluginPropertyDefinition level = {
      .name = "Level", .getter = QUIMnoImplementation, .setter = QUIMnoImplementation, .param = 8};
  PluginClassDefinition gadget = {
      .version = 10, .name = "Gadget", .dataSize = 16, .properties = &level, .propertyCount = 1};
  Register(gadget);
  ResolvePluginClasses();
  const int64_t unbound = GetPluginPropertyParam("Counter", "Count", 0);
  EXPECT_THAT(TakeFailedChecks(), IsEmpty());
  const int64_t misspelt = GetPluginPropertyParam("Gadget", "level", 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("prop"));

  const String text = Str("kept");
  for (const auto& [className, offset] :
       {std::pair{"Counter", unbound}, std::pair{"Gadget", misspelt}}) {
    SCOPED_TRACE(className);
    const Object object = New(className);
    const Object item = New("Gadget");
    int64Setter(object, offset, 7);
    doubleSetter(object, offset, 1.5);
    stringSetter(object, offset, text);
    objSetter(object, offset, item);
    EXPECT_EQ(int64Getter(object, offset), 0);
    EXPECT_EQ(stringGetter(object, offset), nullptr);
    EXPECT_EQ(objGetter(object, offset), nullptr);
    EXPECT_THAT(TakeFailedChecks(),
                testing::AllOf(testing::Not(IsEmpty()), testing::Each(HasSubstr("header"))));
    EXPECT_TRUE(IsA(object, className));
    EXPECT_EQ(text.Get()->mRefCount, 1u);
    EXPECT_EQ(item.Get()->refCount, 1u);
  }
}

// A plug-in that places a stored property past the data that it asks for, or asks for none, must
// not lead the accessors out of the object, whichever side of the header its data lies on.
TEST_F(ClassBinding, KeepsStoredPropertiesThatThePluginPlacesWronglyInsideTheObject) {
  Define({.name = "Scant"});
  Define({.name = "FlatScant", .flags = 0});
  PluginPropertyDefinition properties[] = {
      {.name = "Inside", .getter = QUIMnoImplementation, .setter = QUIMnoImplementation},
      {.name = "Past", .getter = QUIMnoImplementation, .setter = QUIMnoImplementation, .param = 8},
      {.name = "Across",
       .getter = QUIMnoImplementation,
       .setter = QUIMnoImplementation,
       .param = 4},
      {.name = "Before",
       .getter = QUIMnoImplementation,
       .setter = QUIMnoImplementation,
       .param = -4096},
      {.name = "Farthest",
       .getter = QUIMnoImplementation,
       .setter = QUIMnoImplementation,
       .param = INT64_MAX},
      {.name = "Lowest",
       .getter = QUIMnoImplementation,
       .setter = QUIMnoImplementation,
       .param = INT64_MIN}};
  PluginClassDefinition scant = {
      .version = 10, .name = "Scant", .dataSize = 8, .properties = properties, .propertyCount = 6};
  PluginClassDefinition flat = scant;
  flat.name = "FlatScant";
  Define({.name = "Hollow"});
  PluginClassDefinition hollow = scant;
  hollow.name = "Hollow";
  hollow.dataSize = 0;
  Register(scant);
  Register(flat);
  Register(hollow);
  ResolvePluginClasses();

  const String text = Str("kept");
  for (const char* className : {"Scant", "FlatScant"}) {
    SCOPED_TRACE(className);
    const Object object = New(className);
    const int64_t across = GetPluginPropertyParam(className, "Across", 1);
    int32Setter(object, across, 6);
    EXPECT_EQ(int32Getter(object, across), 6);
    const int64_t inside = GetPluginPropertyParam(className, "Inside", 1);
    int64Setter(object, inside, 5);
    EXPECT_EQ(int64Getter(object, inside), 5);
    EXPECT_THAT(TakeFailedChecks(), IsEmpty());
    for (const char* wrong : {"Past", "Across", "Before", "Farthest", "Lowest"}) {
      const int64_t offset = GetPluginPropertyParam(className, wrong, 1);
      int64Setter(object, offset, 7);
      stringSetter(object, offset, text);
      EXPECT_EQ(int64Getter(object, offset), 0) << wrong;
      EXPECT_EQ(stringGetter(object, offset), nullptr) << wrong;
      EXPECT_THAT(TakeFailedChecks(), testing::Not(IsEmpty())) << wrong;
    }
    EXPECT_EQ(text.Get()->mRefCount, 1u);
    EXPECT_EQ(int64Getter(object, inside), 5);
  }
  const Object object = New("Hollow");
  const int64_t nowhere = GetPluginPropertyParam("Hollow", "Inside", 1);
  int64Setter(object, nowhere, 7);
  EXPECT_EQ(int64Getter(object, nowhere), 0);
  EXPECT_THAT(TakeFailedChecks(),
              ElementsAre("the field lies inside the object", "the field lies inside the object"));
}

// A plug-in that makes an instance of its class while it loads would find no room for its data in
// it, and would write the data over the object's header.
TEST_F(ClassBinding, MakesInstancesOnlyOnceTheirDataHasItsPlace) {
  Define({.name = "Eager"});
  Define({.name = "FlatEager", .flags = 0});
  PluginClassDefinition eager = {.version = 10, .name = "Eager", .dataSize = 16};
  PluginClassDefinition flat = {.version = 10, .name = "FlatEager", .dataSize = 16};
  Register(eager);
  Register(flat);
  auto* newInstance =
      mHost.Host<RuntimeObject*(PluginClassDefinition*)>("PluginNewInstanceOfClass");
  EXPECT_EQ(newInstance(&eager), nullptr);
  EXPECT_EQ(newInstance(&flat), nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("defPtr->forSystemUse", "defPtr->forSystemUse"));

  ResolvePluginClasses();
  for (PluginClassDefinition* definition : {&eager, &flat}) {
    const Object object = Own(newInstance(definition));
    ASSERT_TRUE(object);
    EXPECT_EQ(DataOf(object, definition->name), At(object, definition->forSystemUse));
  }

  // Another library registers the class again after the classes were resolved.
  PluginClassDefinition later = {.version = 10, .name = "Eager", .dataSize = 32};
  Register(later);
  ResolvePluginClasses();
  EXPECT_EQ(newInstance(&later), nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("defPtr->forSystemUse"));
}

// The same holds for an instance that a plug-in makes by the name of the class, or of a class of
// the application's derived from it.
TEST_F(ClassBinding, MakesInstancesByNameOnlyOnceTheirDataHasItsPlace) {
  Define({.name = "Keen"});
  Define({.name = "KeenChild", .base = "Keen"});
  Define({.name = "FlatKeen", .flags = 0});
  Define({.name = "KeenKnob"});
  PluginClassDefinition keen = {.version = 10, .name = "Keen", .dataSize = 16};
  PluginClassDefinition flat = {.version = 10, .name = "FlatKeen", .dataSize = 16};
  PluginControlBehaviour behaviour = {};
  PluginControlDefinition knob = {
      .version = 10, .name = "KeenKnob", .dataSize = 8, .behaviour = &behaviour};
  Register(keen);
  Register(flat);
  mHost.Host<void(PluginControlDefinition*)>("PluginRegisterControl")(&knob);
  auto* newInstance = mHost.Host<RuntimeObject*(const char*)>("PluginNewInstance");
  struct Made {
    const char* name;
    const char* owner;  // of the plug-in data
    const int64_t& offset;
  };
  const Made classes[] = {{"Keen", "Keen", keen.forSystemUse},
                          {"KeenChild", "Keen", keen.forSystemUse},
                          {"FlatKeen", "FlatKeen", flat.forSystemUse},
                          {"KeenKnob", "KeenKnob", knob.forSystemUse}};
  for (const Made& each : classes) {
    const Object early = Own(newInstance(each.name));
    EXPECT_FALSE(early) << each.name;
  }

  ResolvePluginClasses();
  for (const Made& each : classes) {
    const Object object = Own(newInstance(each.name));
    ASSERT_TRUE(object) << each.name;
    EXPECT_EQ(DataOf(object, each.owner), At(object, each.offset));
  }
}

// A plug-in that hands over an object of another class would be given a place outside that object.
TEST_F(ClassBinding, GivesTheDataOfAClassOnlyInItsOwnInstances) {
  Define({.name = "Wide"});
  Define({.name = "WideChild", .base = "Wide"});
  Define({.name = "Narrow"});
  PluginClassDefinition wide = {.version = 10, .name = "Wide", .dataSize = 64};
  Register(wide);
  ResolvePluginClasses();
  const Object child = New("WideChild");
  EXPECT_EQ(DataOf(child, "Wide"), At(child, wide.forSystemUse));
  const Object narrow = New("Narrow");
  EXPECT_EQ(DataOf(narrow, "Wide"), nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("RuntimeObjectIsa(instance, classRef)"));
}

TEST_F(ClassBinding, RefusesClassesThatAreNotAPluginsAndRaisesForNil) {
  Define({.name = "Plain"});
  const Object plain = New("Plain");
  EXPECT_EQ(DataOf(plain, "Plain"), nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("glue"));
  EXPECT_EQ(mHost.Host<void*(RuntimeObject*, RuntimeClass*)>("PluginGetPluginData")(plain, nullptr),
            nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("classRef"));
  EXPECT_EQ(intGetter(nullptr, 48), 0);
  EXPECT_RAISED("NilObjectException");
  stringSetter(nullptr, 48, nullptr);
  EXPECT_RAISED("NilObjectException");
}

}  // namespace
}  // namespace test
