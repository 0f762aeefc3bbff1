// Reserving the plug-ins' data in the instances of their classes, and the accessors of values kept
// there.

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/check.h"
#include "core/object/class_decl.h"
#include "core/object/class_record.h"
#include "core/object/object.h"
#include "core/string/string.h"
#include "host/plugin/class_binding.h"
#include "host/plugin/registration.h"
#include "vell/exception.h"
#include "vell/object.h"
#include "vell/plugin.h"
#include "vell/text.h"

namespace vell {
namespace {

// No memory holds more than this. A larger size would wrap the offsets and the sums of the
// allocator into a small block; held here, it still fails every allocation of an instance.
uint64_t HeldDataSize(uint64_t size) { return std::min<uint64_t>(size, uint64_t{1} << 48); }

// The offset fields of the records whose data has been placed. An offset of 0 alone cannot say so:
// it is also where a class without data and without properties before the header puts its data.
std::unordered_set<const int64_t*>& PlacedOffsets() {
  static auto& sPlaced = *new std::unordered_set<const int64_t*>;
  return sPlaced;
}

// The declaration of a plug-in's class or control, which places the plug-in's data: after the
// header (or after the nearest ancestor's data there) when the class keeps its properties before
// the header, and otherwise before the header, in front of the ancestors' prefix.
class PluginClassDecl final : public ClassDeclBase {
 public:
  PluginClassDecl(RuntimeClass& record, PluginClassDefinition* definition)
      : ClassDeclBase(record.name),
        mDataSize(HeldDataSize(definition->dataSize)),
        mOffset(definition->forSystemUse) {}
  PluginClassDecl(RuntimeClass& record, PluginControlDefinition* definition)
      : ClassDeclBase(record.name),
        mDataSize(HeldDataSize(definition->dataSize)),
        mOffset(definition->forSystemUse) {}

  int64_t Offset() const { return mOffset; }

  bool Bind(RuntimeClass& record, int64_t* offsetField) {
    mOffsetFields.push_back(offsetField);
    return BindLate(record);
  }

  // Another record of the same class, as two libraries that define it give: its data goes where
  // the first record's does, and the instances hold the larger of the two.
  void Share(int64_t* offsetField, uint64_t dataSize) {
    mOffsetFields.push_back(offsetField);
    mDataSize = std::max(mDataSize, HeldDataSize(dataSize));
  }

  // The ancestor's offset must be final first.
  void ComputeOffset(const std::unordered_set<PluginClassDecl*>& fresh) {
    mAncestor = FindAncestor();
    if (auto* ancestor = const_cast<PluginClassDecl*>(AsPluginDecl(mAncestor));
        ancestor && fresh.contains(ancestor)) {
      ancestor->ComputeOffset(fresh);
    }
    // Each block starts on a word, as the plug-in's C structure expects, whatever the size of the
    // ancestor's block before it.
    constexpr size_t kHeaderSize = sizeof(RuntimeObject);
    if (HasBackwardsProperties(*Class())) {
      mOffset = static_cast<int64_t>(
          AlignToWord(mAncestor ? mAncestor->GetInstanceSize(kHeaderSize) : kHeaderSize));
    } else {
      mOffset = -static_cast<int64_t>(
          AlignToWord((mAncestor ? mAncestor->GetPrefixSize() : 0) + mDataSize));
    }
    for (int64_t* field : mOffsetFields) {
      *field = mOffset;
      PlacedOffsets().insert(field);
    }
  }

  size_t GetPrefixSize() const override {
    if (!HasBackwardsProperties(*Class())) return static_cast<size_t>(-mOffset);
    return mAncestor ? mAncestor->GetPrefixSize() : 0;
  }

  size_t GetInstanceSize(size_t languageSize) const override {
    if (HasBackwardsProperties(*Class())) return static_cast<size_t>(mOffset) + mDataSize;
    return mAncestor ? mAncestor->GetInstanceSize(languageSize) : languageSize;
  }

  // The plug-in's data is left as allocated: zeroes. Its own constructor runs from compiled code.
  void Construct(RuntimeObject* object) const override {
    if (mAncestor) mAncestor->Construct(object);
  }
  void Destruct(RuntimeObject* object) const override {
    if (mAncestor) mAncestor->Destruct(object);
  }

  static const PluginClassDecl* AsPluginDecl(const ClassDeclBase* decl);

 private:
  const ClassDeclBase* FindAncestor() const {
    for (const RuntimeClass* level = Class()->base; level; level = level->base) {
      if (level->cppGlueDecl) return static_cast<const ClassDeclBase*>(level->cppGlueDecl);
    }
    return nullptr;
  }

  uint64_t mDataSize;
  int64_t mOffset;
  std::vector<int64_t*> mOffsetFields;
  const ClassDeclBase* mAncestor = nullptr;
};

std::unordered_set<const ClassDeclBase*>& PluginDecls() {
  static auto& sDecls = *new std::unordered_set<const ClassDeclBase*>;
  return sDecls;
}

const PluginClassDecl* PluginClassDecl::AsPluginDecl(const ClassDeclBase* decl) {
  return PluginDecls().contains(decl) ? static_cast<const PluginClassDecl*>(decl) : nullptr;
}

// Gives the record to the declaration that this call made for its class already, if there is one.
template <typename Definition>
bool ShareDecl(const RuntimeClass& record, Definition* definition,
               const std::vector<PluginClassDecl*>& made) {
  const auto* glue = static_cast<const ClassDeclBase*>(record.cppGlueDecl);
  const auto found =
      std::ranges::find_if(made, [glue](const PluginClassDecl* decl) { return decl == glue; });
  if (found == made.end()) return false;
  (*found)->Share(&definition->forSystemUse, definition->dataSize);
  return true;
}

// Nil for a class that has its declaration already: one made in this call takes the record too,
// and one that an earlier call made, whose instances may exist, does not.
template <typename Definition>
PluginClassDecl* MakeDecl(RuntimeClass& record, Definition* definition,
                          const std::vector<PluginClassDecl*>& made) {
  if (ShareDecl(record, definition, made) ||
      PluginClassDecl::AsPluginDecl(static_cast<ClassDeclBase*>(record.cppGlueDecl))) {
    return nullptr;
  }
  auto* decl = new PluginClassDecl(record, definition);  // Lives as long as the process.
  if (!decl->Bind(record, &definition->forSystemUse)) return nullptr;
  PluginDecls().insert(decl);
  return decl;
}

// The properties of a class or control record, by the record's version.
const std::byte* FindPropertyRecord(const PluginPropertyDefinition* properties, uint64_t count,
                                    uint32_t version, std::string_view name) {
  const size_t stride = version > 9 ? 96 : 80;
  const auto* bytes = reinterpret_cast<const std::byte*>(properties);
  if (!bytes) return nullptr;
  for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
    const std::byte* record = bytes + size_t{i} * stride;
    const char* each;
    std::memcpy(&each, record + offsetof(PluginPropertyDefinition, name), sizeof each);
    if (each && name == each) return record;
  }
  return nullptr;
}

struct PropertyAccess {
  RuntimeCode getter;
  RuntimeCode setter;
  int64_t param;
};

PropertyAccess ReadAccess(const std::byte* record) {
  PropertyAccess access;
  std::memcpy(&access.getter, record + offsetof(PluginPropertyDefinition, getter),
              sizeof access.getter);
  std::memcpy(&access.setter, record + offsetof(PluginPropertyDefinition, setter),
              sizeof access.setter);
  std::memcpy(&access.param, record + offsetof(PluginPropertyDefinition, param),
              sizeof access.param);
  return access;
}

template <typename Definition>
int64_t PropertyParam(const Definition& definition, const char* className, const char* propertyName,
                      bool wantGetter, const char* kind, const char* offsetCondition) {
  const std::byte* record = FindPropertyRecord(definition.properties, definition.propertyCount,
                                               definition.version, propertyName);
  if (!VELL_CHECK_FORMAT(record, "prop", "Failed to find property '%s' in %s '%s'", propertyName,
                         kind, className)) {
    return 0;
  }
  const bool isPlaced =
      definition.forSystemUse != 0 || PlacedOffsets().contains(&definition.forSystemUse);
  if (!VELL_CHECK_FORMAT(isPlaced, offsetCondition, "Class '%s' offset not calculated",
                         className)) {
    return 0;
  }
  const PropertyAccess access = ReadAccess(record);
  const RuntimeCode used = wantGetter ? access.getter : access.setter;
  if (used != QUIMnoImplementation) return access.param;
  // The plug-in's parameter may be any number: the sum wraps, and the accessors refuse what lies
  // outside the object.
  return static_cast<int64_t>(static_cast<uint64_t>(definition.forSystemUse) +
                              static_cast<uint64_t>(access.param));
}

// Where a value of `size` bytes lies in the object, or null. A stored property that has no place
// in the instance, of a class left unbound or a name that the plug-in does not have, is given the
// offset 0, which is the object's header; one that the plug-in places past the data that it asked
// for lies beyond the object. There its values read as zero and are not stored.
std::byte* FieldAt(RuntimeObject* object, int64_t offset, size_t size) {
  if (!object) {
    RaiseNilObjectException();
    return nullptr;
  }
  const auto length = static_cast<int64_t>(size);
  if (!VELL_CHECK_AS(offset >= static_cast<int64_t>(sizeof(RuntimeObject)) || offset <= -length,
                     "the offset lies outside the object's header")) {
    return nullptr;
  }
  const ObjectExtent extent = ExtentOf(*object);
  if (!VELL_CHECK_AS(offset >= -static_cast<int64_t>(extent.before) &&
                         offset <= static_cast<int64_t>(extent.after) - length,
                     "the field lies inside the object")) {
    return nullptr;
  }
  return reinterpret_cast<std::byte*>(object) + offset;
}

// A value in an instance, which need not be aligned.
template <typename Value>
Value ReadField(RuntimeObject* object, int64_t offset) {
  Value value{};
  if (const std::byte* field = FieldAt(object, offset, sizeof value)) {
    std::memcpy(&value, field, sizeof value);
  }
  return value;
}

template <typename Value>
void WriteField(RuntimeObject* object, int64_t offset, Value value) {
  if (std::byte* field = FieldAt(object, offset, sizeof value)) {
    std::memcpy(field, &value, sizeof value);
  }
}

// The new value is retained before the old one goes, which may be the same.
template <typename Value, void (*kRetain)(Value*), void (*kRelease)(Value*)>
void ReplaceField(RuntimeObject* object, int64_t offset, Value* value) {
  std::byte* field = FieldAt(object, offset, sizeof value);
  if (!field) return;
  kRetain(value);
  Value* old;
  std::memcpy(&old, field, sizeof old);
  std::memcpy(field, &value, sizeof value);
  kRelease(old);
}

template <typename Value, void (*kRetain)(Value*)>
Value* RetainedField(RuntimeObject* object, int64_t offset) {
  Value* value = ReadField<Value*>(object, offset);
  kRetain(value);
  return value;
}

void RetainObject(RuntimeObject* object) { RuntimeLockObject(object); }

}  // namespace

void* PluginGetPluginData(RuntimeObject* instance, const RuntimeClass* classRef) {
  if (!VELL_CHECK(classRef) || !instance) return nullptr;
  const auto* decl =
      PluginClassDecl::AsPluginDecl(static_cast<const ClassDeclBase*>(classRef->cppGlueDecl));
  if (!VELL_CHECK_FORMAT(decl, "glue", "Class passed in is not a plugin class")) return nullptr;
  // Only the class's own instances and those of its subclasses have room for its data.
  if (!VELL_CHECK_AS(RuntimeObjectIsa(instance, const_cast<RuntimeClass*>(classRef)),
                     "RuntimeObjectIsa(instance, classRef)")) {
    return nullptr;
  }
  return reinterpret_cast<std::byte*>(instance) + decl->Offset();
}

bool IsPluginDataPlaced(const int64_t& offsetField) {
  return PlacedOffsets().contains(&offsetField);
}

bool HasRoomForPluginData(const RuntimeClass& record) {
  const std::vector<BoundPluginClass> bound = BoundPluginClasses();
  for (const RuntimeClass* level = &record; level; level = level->base) {
    const bool isPlugins = (level->name && FindLoadedControl(level->name)) ||
                           std::ranges::any_of(bound, [level](const BoundPluginClass& each) {
                             return each.record == level;
                           });
    if (isPlugins &&
        !PluginClassDecl::AsPluginDecl(static_cast<const ClassDeclBase*>(level->cppGlueDecl))) {
      return false;
    }
  }
  return true;
}

RuntimeObject* PluginNewInstanceOfClass(const PluginClassDefinition* definition) {
  RuntimeClass* record = BoundClassOf(definition);
  if (!record) return nullptr;
  // Until the classes are resolved an instance has no room for the plug-in's data.
  if (!VELL_CHECK_FORMAT(IsPluginDataPlaced(definition->forSystemUse), "defPtr->forSystemUse",
                         "Class '%s' offset not calculated",
                         definition->name ? definition->name : "")) {
    return nullptr;
  }
  return RuntimeNewObject(record);
}

}  // namespace vell

using namespace vell;

void ResolvePluginClasses() {
  std::vector<PluginClassDecl*> made;
  for (const BoundPluginClass& bound : BoundPluginClasses()) {
    if (!bound.record) continue;
    if (PluginClassDecl* decl = MakeDecl(*bound.record, bound.definition, made))
      made.push_back(decl);
  }
  for (const NamedLoadedControl& control : LoadedControls()) {
    RuntimeClass* record = RuntimeFindClass(control.name);
    if (!record) continue;
    if (PluginClassDecl* decl = MakeDecl(*record, control.control->ctl, made)) made.push_back(decl);
    for (PluginControlDefinition* earlier : control.replaced) ShareDecl(*record, earlier, made);
  }
  const std::unordered_set<PluginClassDecl*> fresh(made.begin(), made.end());
  for (PluginClassDecl* decl : made) decl->ComputeOffset(fresh);
}

int64_t GetPluginPropertyParam(const char* className, const char* propertyName, int8_t wantGetter) {
  if (!VELL_CHECK_AS(className && propertyName, "className && propName")) return 0;
  const RuntimeClass* record = RuntimeFindClass(className);
  if (!VELL_CHECK_FORMAT(record, "classPtr", "Failed to find class '%s' (prop '%s')", className,
                         propertyName)) {
    return 0;
  }
  for (const BoundPluginClass& bound : BoundPluginClasses()) {
    if (bound.record != record) continue;
    return PropertyParam(*bound.definition, className, propertyName, wantGetter != 0, "class",
                         "defPtr->forSystemUse");
  }
  if (const LoadedControl* control = FindLoadedControl(className)) {
    return PropertyParam(*control->ctl, className, propertyName, wantGetter != 0, "control",
                         "controlPtr->ctl->forSystemUse");
  }
  return 0;
}

// A field that holds a plain value, kept in memory as `Stored`.
#define VELL_VALUE_FIELD(Getter, Setter, Value, Stored)             \
  Value Getter(RuntimeObject* object, int64_t offset) {             \
    return static_cast<Value>(ReadField<Stored>(object, offset));   \
  }                                                                 \
  void Setter(RuntimeObject* object, int64_t offset, Value value) { \
    WriteField<Stored>(object, offset, value);                      \
  }

VELL_VALUE_FIELD(intGetter, intSetter, int64_t, int64_t)
VELL_VALUE_FIELD(int64Getter, int64Setter, int64_t, int64_t)
VELL_VALUE_FIELD(uintGetter, uintSetter, uint64_t, uint64_t)
VELL_VALUE_FIELD(uint64Getter, uint64Setter, uint64_t, uint64_t)
VELL_VALUE_FIELD(booleanGetter, booleanSetter, bool, uint8_t)
VELL_VALUE_FIELD(int8Getter, int8Setter, int8_t, int8_t)
VELL_VALUE_FIELD(uint8Getter, uint8Setter, uint8_t, uint8_t)
VELL_VALUE_FIELD(int16Getter, int16Setter, int16_t, int16_t)
VELL_VALUE_FIELD(uint16Getter, uint16Setter, uint16_t, uint16_t)
VELL_VALUE_FIELD(int32Getter, int32Setter, int32_t, int32_t)
VELL_VALUE_FIELD(uint32Getter, uint32Setter, uint32_t, uint32_t)
VELL_VALUE_FIELD(colourGetter, colourSetter, uint32_t, uint32_t)
VELL_VALUE_FIELD(singleGetter, singleSetter, float, float)
VELL_VALUE_FIELD(doubleGetter, doubleSetter, double, double)
VELL_VALUE_FIELD(ptrGetter, ptrSetter, void*, void*)

#undef VELL_VALUE_FIELD

// A field that holds a reference: the getter gives one of its own, and the setter retains the new
// value before it releases the old.
#define VELL_REFERENCE_FIELD(Getter, Setter, Value, Retain, Release) \
  Value* Getter(RuntimeObject* object, int64_t offset) {             \
    return RetainedField<Value, Retain>(object, offset);             \
  }                                                                  \
  void Setter(RuntimeObject* object, int64_t offset, Value* value) { \
    ReplaceField<Value, Retain, Release>(object, offset, value);     \
  }

VELL_REFERENCE_FIELD(stringGetter, stringSetter, stringStorage, RetainStringStorage,
                     ReleaseStringStorage)
VELL_REFERENCE_FIELD(textGetter, textSetter, RuntimeText, RuntimeLockText, RuntimeUnlockText)
VELL_REFERENCE_FIELD(objGetter, objSetter, RuntimeObject, RetainObject, RuntimeUnlockObject)

#undef VELL_REFERENCE_FIELD

void* cfstringGetter(RuntimeObject*, int64_t) { return nullptr; }
void cfstringSetter(RuntimeObject*, int64_t, void*) {}
