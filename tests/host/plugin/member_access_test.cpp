#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "standin/arrays.h"
#include "tests/host/plugin/host_functions.h"
#include "vell/arithmetic.h"
#include "vell/graphics.h"
#include "vell/object.h"
#include "vell/picture.h"
#include "vell/string.h"
#include "vell/variant.h"

namespace test {
namespace {

// Each property keeps its value in one word of the object's data, at the word given by its
// parameter.
int64_t& Word(RuntimeObject* self, uint32_t parameter) {
  return Data<int64_t[8]>(self, ClassNamed("Gadget"))[parameter];
}

template <typename T>
T Get(RuntimeObject* self, uint32_t parameter) {
  T value;
  std::memcpy(&value, &Word(self, parameter), sizeof value);
  return value;
}

template <typename T>
void Set(RuntimeObject* self, uint32_t parameter, T value) {
  Word(self, parameter) = 0;
  std::memcpy(&Word(self, parameter), &value, sizeof value);
}

int gNameCalls = 0;
int64_t LabelAsInteger(RuntimeObject*) { return 77; }
stringStorage* CountAsString(RuntimeObject*) {
  ++gNameCalls;
  return nullptr;
}
int64_t AreaWhole(RuntimeObject*) { return 12; }
double AreaScaled(RuntimeObject*, double scale) { return 12 * scale; }
int64_t SharedArea() { return 1; }
int64_t HiddenArea(RuntimeObject*) { return 2; }
void KeepObject(RuntimeObject* self, uint32_t parameter, RuntimeObject* value) {
  Set(self, parameter, value);
}

class MemberAccess : public testing::Test {
 protected:
  void SetUp() override {
    Define({.name = "Gauge"});
    Define({.name = "Gadget",
            .base = "Gauge",
            .dataSize = 64,
            .methods = {{"Count", "%s%", CountAsString},
                        {"Label", "%i8%", LabelAsInteger},
                        {"Area", "%i8%", AreaWhole},
                        {"Area", "%f8%f8", AreaScaled},
                        {"Area", "%i8%", SharedArea, kMethodSharedFlag},
                        {"Secret", "%i8%", HiddenArea, 0, nullptr, {"Hidden"}},
                        {"Old", "%i8%", HiddenArea, 0, nullptr, {"Hidden", "Deprecated"}}},
            .properties = {{"Price", "e", Get<int64_t>, Set<int64_t>, 0},
                           {"Tiny", "i1", Get<int8_t>, Set<int8_t>, 1},
                           {"Count", "i4", Get<int32_t>, Set<int32_t>, 2},
                           {"Tint", "c", Get<uint32_t>, Set<uint32_t>, 3},
                           {"Level", "f8", Get<double>, Set<double>, 4},
                           {"Small", "u1", Get<uint8_t>, Set<uint8_t>, 5},
                           {"Day", "i4<Weekday>", Get<int32_t>, Set<int32_t>, 6},
                           {"Label", "i4", nullptr, Set<int32_t>, 7},
                           {"Items", "A1i4", Get<int64_t>, Set<int64_t>, 6}}});
    mGadget = New("Gadget");
  }

  template <typename T>
  bool GetProperty(const char* member, const char* name, T* out) {
    return mHost.Host<bool(RuntimeObject*, const char*, T*)>(member)(mGadget, name, out);
  }
  template <typename T>
  bool SetProperty(const char* member, const char* name, T value) {
    return mHost.Host<bool(RuntimeObject*, const char*, T)>(member)(mGadget, name, value);
  }

  HostFunctions mHost;
  Object mGadget;
};

TEST_F(MemberAccess, ConvertsNumericPropertiesByTheirTypes) {
  Set<int64_t>(mGadget, 0, 15000);  // 1.5 in ten-thousandths
  int32_t asInt = 0;
  double asDouble = 0;
  EXPECT_TRUE(GetProperty("QUIMGetPropValueInt", "price", &asInt));
  EXPECT_EQ(asInt, 15000);
  EXPECT_TRUE(GetProperty("QUIMGetPropValueDouble", "Price", &asDouble));
  EXPECT_EQ(asDouble, 15000.0);
  EXPECT_TRUE(SetProperty("QUIMSetPropValueDouble", "Price", 2.75));
  EXPECT_EQ(Get<int64_t>(mGadget, 0), 2);

  Set<int8_t>(mGadget, 1, -1);
  int64_t asInt64 = 0;
  uint16_t asUInt16 = 0;
  EXPECT_TRUE(GetProperty("QUIMGetPropValueInt", "Tiny", &asInt));
  EXPECT_TRUE(GetProperty("QUIMGetPropValueInt64", "Tiny", &asInt64));
  EXPECT_TRUE(GetProperty("QUIMGetPropValueDouble", "Tiny", &asDouble));
  EXPECT_TRUE(GetProperty("QUIMGetPropValueUInt16", "Tiny", &asUInt16));
  EXPECT_EQ(asInt, -1);
  EXPECT_EQ(asInt64, -1);
  EXPECT_EQ(asDouble, -1);
  EXPECT_EQ(asUInt16, 65535);

  Set<uint32_t>(mGadget, 3, 0xFF000000);
  EXPECT_TRUE(GetProperty("QUIMGetPropValueInt64", "Tint", &asInt64));
  EXPECT_EQ(asInt64, 4278190080);

  EXPECT_TRUE(SetProperty<int8_t>("QUIMSetPropValueInt8", "Count", -2));
  EXPECT_EQ(Get<int32_t>(mGadget, 2), -2);
  EXPECT_TRUE(SetProperty<int8_t>("QUIMSetPropValueInt8", "Small", -2));
  EXPECT_EQ(Get<uint8_t>(mGadget, 5), 254);

  Set<double>(mGadget, 4, -3.9);
  EXPECT_TRUE(GetProperty("QUIMGetPropValueInt", "Level", &asInt));
  EXPECT_EQ(asInt, -3);

  Set<int32_t>(mGadget, 6, 5);
  EXPECT_TRUE(GetProperty("QUIMGetPropValueInt", "Day", &asInt));
  EXPECT_EQ(asInt, 5);
  EXPECT_FALSE(GetProperty("QUIMGetPropValueInt64", "Items", &asInt64));
  EXPECT_FALSE(GetProperty("QUIMGetPropValueInt64", "Items", &asInt64));
}

// A plug-in may reuse one buffer for every name, and read one name on several classes.
TEST_F(MemberAccess, AnswersEachNameByItsTextAndTheObjectsClass) {
  Define({.name = "Meter",
          .base = "Gadget",
          .properties = {{"ReadingOfTheNeedleInHundredthsA", "i4", Get<int32_t>, nullptr, 2},
                         {"ReadingOfTheNeedleInHundredthsAB", "i4", Get<int32_t>, nullptr, 3},
                         {"ReadingOfTheNeedleInHundredthsAC", "i4", Get<int32_t>, nullptr, 6},
                         {"Pointer", "i4", Get<int32_t>, nullptr, 2},
                         {"Pointers", "i4", Get<int32_t>, nullptr, 3},
                         {"Pointers1", "i4", Get<int32_t>, nullptr, 6}}});
  const Object meter = New("Meter");
  const Object gauge = New("Gauge");
  Set<int8_t>(mGadget, 1, -1);
  Set<int64_t>(mGadget, 0, 15000);
  Set<int32_t>(meter, 2, 31);
  Set<int32_t>(meter, 3, 32);
  Set<int32_t>(meter, 6, 33);
  auto* read = mHost.Host<bool(RuntimeObject*, const char*, int64_t*)>("QUIMGetPropValueInteger");
  const auto readNamed = [&](RuntimeObject* object, char* buffer, const char* name) {
    std::strcpy(buffer, name);
    int64_t value = 0;
    return read(object, buffer, &value) ? std::to_string(value) : "false";
  };

  char name[40];
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(readNamed(mGadget, name, "Tiny"), "-1");
    EXPECT_EQ(readNamed(mGadget, name, "Tin"), "false");
    EXPECT_EQ(readNamed(mGadget, name, "TinyX"), "false");
    EXPECT_EQ(readNamed(mGadget, name, "tINY"), "-1");
    EXPECT_EQ(readNamed(gauge, name, "Tiny"), "false");
    EXPECT_EQ(readNamed(mGadget, name, "Tiny"), "-1");
    EXPECT_EQ(readNamed(mGadget, name, "Price"), "15000");
    EXPECT_EQ(readNamed(gauge, name, "Price"), "false");
    EXPECT_EQ(readNamed(meter, name, "ReadingOfTheNeedleInHundredthsA"), "31");
    EXPECT_EQ(readNamed(meter, name, "ReadingOfTheNeedleInHundredthsAB"), "32");
    EXPECT_EQ(readNamed(meter, name, "ReadingOfTheNeedleInHundredthsAC"), "33");
    EXPECT_EQ(readNamed(meter, name, "ReadingOfTheNeedleInHundredthsAB"), "32");
    EXPECT_EQ(readNamed(meter, name, "ReadingOfTheNeedleInHundredths"), "false");
    EXPECT_EQ(readNamed(meter, name, "Pointer"), "31");
    EXPECT_EQ(readNamed(meter, name, "Pointers"), "32");
    EXPECT_EQ(readNamed(meter, name, "Pointers1"), "33");
    EXPECT_EQ(readNamed(meter, name, "Pointers"), "32");
    EXPECT_EQ(readNamed(meter, name, "Pointer"), "31");
    EXPECT_EQ(readNamed(meter, name, "Pointe"), "false");
    EXPECT_EQ(readNamed(meter, name, "Pointers"), "32");
    EXPECT_EQ(readNamed(meter, name, "Pointers2"), "false");
  }
}

// A name that ends where the memory after it cannot be read is read no further than its zero.
TEST_F(MemberAccess, ReadsANameAtTheEndOfItsPageNoFurther) {
  const long page = sysconf(_SC_PAGESIZE);
  auto* pages = static_cast<char*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(pages + page, page, PROT_NONE), 0);
  Set<int64_t>(mGadget, 0, 15000);
  auto* read = mHost.Host<bool(RuntimeObject*, const char*, int64_t*)>("QUIMGetPropValueInteger");
  for (const char* name : {"Price", "Tiny", "Pric", "PriceX", "X", ""}) {
    // Ending at the page's last byte, and starting a word before the page's end.
    for (const size_t before : {std::strlen(name) + 1, sizeof(uint64_t)}) {
      char* const text = pages + page - before;
      std::strcpy(text, name);
      int64_t value = 0;
      const bool found = read(mGadget, text, &value);
      EXPECT_EQ(found, std::strcmp(name, "Price") == 0 || std::strcmp(name, "Tiny") == 0) << name;
      // Again, as the last name asked for.
      EXPECT_EQ(read(mGadget, text, &value), found) << name;
    }
  }
  munmap(pages, 2 * page);
}

TEST_F(MemberAccess, FallsBackToMethodsOnlyWhenThePropertyCannotServe) {
  stringStorage* text = nullptr;
  EXPECT_FALSE(GetProperty("QUIMGetPropValueString", "Count", &text));
  EXPECT_EQ(gNameCalls, 0);

  int64_t label = 0;
  EXPECT_TRUE(GetProperty("QUIMGetPropValueInteger", "Label", &label));
  EXPECT_EQ(label, 77);  // from Label() As Integer, since the property has no getter
  EXPECT_TRUE(SetProperty<int32_t>("QUIMSetPropValueInt", "Label", 9));
  EXPECT_EQ(Get<int32_t>(mGadget, 7), 9);
  EXPECT_FALSE(GetProperty("QUIMGetPropValueInteger", "Nothing", &label));
}

int gResets = 0;
void Reset(RuntimeObject*) { ++gResets; }
void ResetTo(RuntimeObject*, int64_t) { ++gResets; }

// The name asked for is followed by the text of a getter or setter method; more than a name there
// would declare another method, such as Reset() behind the comment mark of "Reset'".
TEST_F(MemberAccess, FallsBackOnlyToMethodsOfTheWholeNameAskedFor) {
  Define({.name = "Console",
          .base = "Gadget",
          .methods = {{"Reset", "%%", Reset}, {"Reset", "%%i8", ResetTo}}});
  const Object console = New("Console");
  auto* getInt = mHost.Host<bool(RuntimeObject*, const char*, int32_t*)>("QUIMGetPropValueInt");
  auto* setInt = mHost.Host<bool(RuntimeObject*, const char*, int32_t)>("QUIMSetPropValueInt");
  auto* getText =
      mHost.Host<bool(RuntimeObject*, const char*, stringStorage**)>("QUIMGetPropValueString");
  for (const char* name : {"Reset'", "Reset //", "Reset Rem", "Reset junk", "Reset\n",
                           "Reset(x As Integer)", "Reset(x As Integer) '"}) {
    int32_t value = 0;
    stringStorage* text = nullptr;
    EXPECT_FALSE(getInt(console, name, &value)) << name;
    EXPECT_FALSE(setInt(console, name, 1)) << name;
    EXPECT_FALSE(getText(console, name, &text)) << name;
  }
  EXPECT_EQ(gResets, 0);
}

void KeepGlow(RuntimeObject* self, uint8_t value) { Set(self, 1, value); }
void KeepShade(RuntimeObject* self, uint8_t value) { Set(self, 2, value); }

// A Boolean holds 0 or 1, whatever byte the plug-in gives for True; a byte stays a byte.
TEST_F(MemberAccess, WritesTrueToABooleanAsOne) {
  Define({.name = "Lamp",
          .base = "Gadget",
          .methods = {{"Glow", "%%b", KeepGlow, kMethodAssignsFlag},
                      {"Shade", "%%u1", KeepShade, kMethodAssignsFlag}},
          .properties = {{"Lit", "b", Get<uint8_t>, Set<uint8_t>, 0}}});
  const Object lamp = New("Lamp");
  auto* set = mHost.Host<bool(RuntimeObject*, const char*, uint8_t)>("QUIMSetPropValueBoolean");
  auto* get = mHost.Host<bool(RuntimeObject*, const char*, uint8_t*)>("QUIMGetPropValueBool");
  EXPECT_TRUE(set(lamp, "Lit", 2));
  EXPECT_EQ(Get<uint8_t>(lamp, 0), 1);
  uint8_t lit = 0;
  EXPECT_TRUE(get(lamp, "Lit", &lit));
  EXPECT_EQ(lit, 1);
  EXPECT_TRUE(set(lamp, "Lit", 0));
  EXPECT_EQ(Get<uint8_t>(lamp, 0), 0);
  EXPECT_TRUE(set(lamp, "Glow", 0x80));
  EXPECT_EQ(Get<uint8_t>(lamp, 1), 1);
  EXPECT_TRUE(set(lamp, "Shade", 2));
  EXPECT_EQ(Get<uint8_t>(lamp, 2), 2);
  EXPECT_TRUE(set(lamp, "Small", 2));
  EXPECT_EQ(Get<uint8_t>(lamp, 5), 2);
}

TEST_F(MemberAccess, ReadsTheObjectItselfUnderItsValueNames) {
  const Object variant = Own(Int32ToVariant(42));
  auto* getInt = mHost.Host<bool(RuntimeObject*, const char*, int32_t*)>("QUIMGetPropValueInt");
  int32_t value = 0;
  EXPECT_TRUE(getInt(variant, "Value", &value));
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(getInt(variant, "Type", &value));
  EXPECT_EQ(value, VarType(variant));
  EXPECT_FALSE(getInt(nullptr, "Value", &value));

  RuntimeObject* itself = nullptr;
  EXPECT_TRUE(GetProperty("QUIMGetPropValueObject", "Value", &itself));
  EXPECT_EQ(itself, mGadget.Get());
  EXPECT_EQ(mGadget.Get()->refCount, 2u);
  RuntimeUnlockObject(itself);
}

TEST_F(MemberAccess, AssignsObjectsOnlyToPropertiesOfTheirClasses) {
  Define({.name = "Shelf",
          .dataSize = 64,
          .properties = {{"Part", "o<Gauge>", nullptr, KeepObject, 0},
                         {"Anything", "o<Object>", nullptr, KeepObject, 1},
                         {"Boxed", "v", nullptr, KeepObject, 2},
                         {"Title", "s", nullptr, KeepObject, 3},
                         {"Note", "y", Get<RuntimeObject*>, KeepObject, 4}}});
  const Object shelf = New("Shelf");
  auto* assign =
      mHost.Host<bool(RuntimeObject*, const char*, RuntimeObject*)>("QUIMSetPropValueObject");
  auto* read =
      mHost.Host<bool(RuntimeObject*, const char*, RuntimeObject**)>("QUIMGetPropValueObject");
  EXPECT_TRUE(assign(shelf, "Part", mGadget));
  EXPECT_TRUE(assign(shelf, "Anything", mGadget));
  EXPECT_FALSE(assign(shelf, "Boxed", mGadget));
  EXPECT_FALSE(assign(shelf, "Title", mGadget));
  EXPECT_TRUE(assign(shelf, "Boxed", nullptr));
  RuntimeObject* note = nullptr;
  EXPECT_FALSE(read(shelf, "Note", &note));  // a Text is no object
}

TEST_F(MemberAccess, FindsMethodsByTheirWholeDeclaration) {
  auto* load = mHost.Host<RuntimeCode(RuntimeObject*, const char*)>("QUIMLoadObjectMethod");
  auto* loadShared = mHost.Host<RuntimeCode(RuntimeClass*, const char*)>("PluginLoadSharedMethod");
  EXPECT_EQ(load(mGadget, "Area() As Integer"), reinterpret_cast<RuntimeCode>(AreaWhole));
  EXPECT_EQ(load(mGadget, "area(scale as double) as double"),
            reinterpret_cast<RuntimeCode>(AreaScaled));
  EXPECT_EQ(load(mGadget, "Area() As Int32"), nullptr);
  EXPECT_EQ(loadShared(ClassNamed("Gadget"), "Area() As Integer"),
            reinterpret_cast<RuntimeCode>(SharedArea));
  EXPECT_EQ(load(mGadget, "Secret() As Integer"), nullptr);
  EXPECT_EQ(load(mGadget, "Old() As Integer"), reinterpret_cast<RuntimeCode>(HiddenArea));
  EXPECT_EQ(load(mGadget, "Super .Area() As Integer"), nullptr);
  EXPECT_EQ(load(nullptr, "Area() As Integer"), nullptr);

  auto* global = mHost.Host<RuntimeCode(void*, const char*)>("QUIMLoadGlobalMethod");
  EXPECT_EQ(global(nullptr, "Pow(b As Double, e As Double) As Double"),
            reinterpret_cast<RuntimeCode>(RuntimePow));
  EXPECT_EQ(global(nullptr, "Pow(b As Double) As Double"), nullptr);
}

int64_t Describe(RuntimeObject*) { return 5; }

TEST_F(MemberAccess, ListsMembersMakesInstancesAndFindsInterfaceMethods) {
  Define({.name = "Describable", .flags = kInterfaceFlag, .methods = {{"Describe", "%i8%"}}});
  Define({.name = "Labelled", .base = "Gadget", .interfaces = {{"Describable", {Describe}}}});
  const Object labelled = New("Labelled");
  auto* routine =
      mHost.Host<RuntimeCode(RuntimeObject*, const char*, const char*)>("GetInterfaceRoutine");
  EXPECT_EQ(routine(labelled, "describable", "DESCRIBE"), reinterpret_cast<RuntimeCode>(Describe));
  EXPECT_EQ(routine(labelled, "Describable", "Other"), nullptr);
  EXPECT_EQ(routine(mGadget, "Describable", "Describe"), nullptr);
  EXPECT_EQ(routine(labelled, "NoSuchInterface", "Describe"), nullptr);

  // The script resolver hands these out.
  auto* count =
      reinterpret_cast<uint32_t (*)(RuntimeClass*)>(mHost.ResolveScript("QUIMCountClassMethods"));
  auto* method = reinterpret_cast<bool (*)(RuntimeClass*, uint64_t, RuntimeCode*, stringStorage**)>(
      mHost.ResolveScript("QUIMGetClassMethod"));
  RuntimeClass* gadget = ClassNamed("Gadget");
  ASSERT_EQ(count(gadget), 7u);
  RuntimeCode code = nullptr;
  stringStorage* declaration = nullptr;
  ASSERT_TRUE(method(gadget, 5, &code, &declaration));
  EXPECT_EQ(Take(declaration), "Function Secret() As Int64");  // hidden ones are listed
  EXPECT_FALSE(method(gadget, 7, &code, nullptr));
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("item"));

  auto* countProperties = reinterpret_cast<uint32_t (*)(RuntimeClass*)>(
      mHost.ResolveScript("QUIMCountClassProperties"));
  auto* property =
      reinterpret_cast<bool (*)(RuntimeClass*, uint64_t, RuntimeCode*, RuntimeCode*, uint32_t*,
                                stringStorage**)>(mHost.ResolveScript("QUIMGetClassProperty"));
  EXPECT_EQ(countProperties(nullptr), 0u);
  EXPECT_EQ(countProperties(gadget), 9u);
  uint32_t parameter = 0;
  ASSERT_TRUE(property(gadget, 4, nullptr, nullptr, &parameter, &declaration));
  EXPECT_EQ(parameter, 4u);
  EXPECT_EQ(Take(declaration), "Level As Double");
  EXPECT_FALSE(property(gadget, 9, nullptr, nullptr, nullptr, nullptr));

  auto* newInstance = mHost.Host<RuntimeObject*(const char*)>("PluginNewInstance");
  auto* sameClass = mHost.Host<RuntimeObject*(RuntimeObject*)>("PluginNewOfSameClass");
  auto* classNamed = mHost.Host<RuntimeClass*(const char*)>("pluginObjectType");
  const Object made = Own(newInstance("gadget"));
  EXPECT_TRUE(IsA(made, "Gadget"));
  EXPECT_EQ(classNamed("GADGET"), gadget);
  EXPECT_EQ(newInstance("NoSuchClass"), nullptr);
  EXPECT_EQ(newInstance("Describable"), nullptr);  // an interface has no instances
  const Object twin = Own(sameClass(labelled));
  EXPECT_TRUE(IsA(twin, "Labelled"));
  EXPECT_EQ(sameClass(nullptr), nullptr);
}

// Names of members and classes are UTF-8, and their declarations say so.
TEST_F(MemberAccess, ListsMembersWhoseNamesAreNotASCII) {
  RuntimeClass* record = Define({.name = "Maß",
                                 .methods = {{"Größe", "%o<Maß>%", AreaWhole}},
                                 .properties = {{"Höhe", "f8"}}});
  auto* method = reinterpret_cast<bool (*)(RuntimeClass*, uint64_t, RuntimeCode*, stringStorage**)>(
      mHost.ResolveScript("QUIMGetClassMethod"));
  auto* property =
      reinterpret_cast<bool (*)(RuntimeClass*, uint64_t, RuntimeCode*, RuntimeCode*, uint32_t*,
                                stringStorage**)>(mHost.ResolveScript("QUIMGetClassProperty"));
  auto* getData =
      mHost.Host<bool(stringStorage*, uint32_t, PluginStringData*)>("PluginGetStringData");
  auto* dispose = mHost.Host<void(PluginStringData*)>("PluginDisposeStringData");
  const auto inUTF16 = [&](stringStorage* declaration) {
    const String owned = Own(declaration);
    PluginStringData data{};
    EXPECT_TRUE(getData(owned, 0x14000100, &data));
    std::u16string text(data.length / 2, u'\0');
    std::memcpy(text.data(), data.data, text.size() * 2);
    dispose(&data);
    return text;
  };

  stringStorage* declaration = nullptr;
  ASSERT_TRUE(method(record, 0, nullptr, &declaration));
  EXPECT_EQ(inUTF16(declaration), u"Function Größe() As Maß");
  ASSERT_TRUE(property(record, 0, nullptr, nullptr, nullptr, &declaration));
  EXPECT_EQ(inUTF16(declaration), u"Höhe As Double");
}

// A name keeps its answer, but not one whose record has been freed.
TEST_F(MemberAccess, LooksForAClassAgainOnceItsRecordIsDestroyed) {
  auto* classNamed = mHost.Host<RuntimeClass*(const char*)>("pluginObjectType");
  for (int generation = 0; generation < 3; ++generation) {
    RuntimeClass* const record = Define({.name = "Fleeting"});
    EXPECT_EQ(classNamed("FLEETING"), record);
    RuntimeDestroyClass(record);
  }
  EXPECT_EQ(classNamed("Fleeting"), nullptr);
}

// The global functions' declarations are read once; the classes that they name may be made again.
TEST_F(MemberAccess, FindsAGlobalFunctionWhoseResultsClassIsMadeAgain) {
  auto* global = mHost.Host<RuntimeCode(void*, const char*)>("QUIMLoadGlobalMethod");
  constexpr char kDeclaration[] =
      "GetAppleEventTarget(type As String, data As String) As AppleEventTarget";
  RuntimeClass* const first = Define({.name = "AppleEventTarget"});
  const RuntimeCode function = global(nullptr, kDeclaration);
  ASSERT_NE(function, nullptr);
  RuntimeDestroyClass(first);
  EXPECT_EQ(global(nullptr, kDeclaration), function);
  Define({.name = "AppleEventTarget"});
  EXPECT_EQ(global(nullptr, kDeclaration), function);
}

int32_t ReadsOne(RuntimeObject*, uint32_t) { return 1; }
int32_t ReadsTwo(RuntimeObject*, uint32_t) { return 2; }

// The heap soon hands a freed record's place to a new record of its size, where the answers kept
// for the freed one must not be given.
TEST_F(MemberAccess, ForgetsThePropertiesOfADestroyedClass) {
  auto* read = mHost.Host<bool(RuntimeObject*, const char*, int32_t*)>("QUIMGetPropValueInt");
  struct Generation {
    const char* name;
    Code getter;
    const char* reading;
  };
  const Generation generations[] = {
      {"Other", ReadsOne, "false"}, {"Reading", ReadsOne, "1"}, {"Reading", ReadsTwo, "2"}};
  for (int round = 0; round < 50; ++round) {
    const Generation& generation = generations[round % std::size(generations)];
    RuntimeClass* const record =
        Define({.name = "Fleeting", .properties = {{generation.name, "i4", generation.getter}}});
    {
      const Object fleeting = New("Fleeting");
      int32_t value = 0;
      EXPECT_EQ(read(fleeting, "Reading", &value) ? std::to_string(value) : "false",
                generation.reading);
    }
    RuntimeDestroyClass(record);
  }
}

TEST_F(MemberAccess, GivesAGraphicsTheMethodsOfTheOlderInterface) {
  const Object picture = Own(newPicture(60, 50, 32));
  const Object graphics = Own(pictureGraphicsGetter(picture, 0));
  auto* load = mHost.Host<RuntimeCode(RuntimeObject*, const char*)>("QUIMLoadObjectMethod");
  using Polygon = void(RuntimeObject*, RuntimeArray*);
  auto* fill = reinterpret_cast<Polygon*>(load(graphics, "FillPolygon(points() As Integer)"));
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill, LegacyGraphicsFillPolygon);
  const Array<int64_t> points = {0, 10, 10, 50, 10, 30, 40};
  fill(graphics, points);
  EXPECT_EQ(graphicsPixelGetter(graphics, 30, 20) & 0xFFFFFF, 0u);
  EXPECT_EQ(graphicsPixelGetter(graphics, 5, 5) & 0xFFFFFF, 0xFFFFFFu);
  using Measure = int64_t(RuntimeObject*);
  auto* ascent = reinterpret_cast<Measure*>(load(graphics, "TextAscent() As Integer"));
  ASSERT_TRUE(ascent);
  EXPECT_EQ(ascent(graphics), static_cast<int64_t>(RuntimeGraphicsTextAscent(graphics, 0)));
  EXPECT_TRUE(load(graphics, "Pixel(x As Integer, y As Integer, c As Color)"));
  EXPECT_FALSE(load(graphics, "Pixel(x As Integer, y As Integer, c As Color) As Color"));
}

}  // namespace
}  // namespace test
