#include "host/plugin/member_access.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/check.h"
#include "core/object/class_record.h"
#include "core/object/event.h"
#include "core/reflection/class_cache.h"
#include "core/reflection/declaration.h"
#include "core/reflection/member_lookup.h"
#include "core/reflection/member_record.h"
#include "core/string/string.h"
#include "graphics/drawing/graphics_object.h"
#include "graphics/drawing/legacy_graphics.h"
#include "host/plugin/class_binding.h"
#include "host/plugin/entry_table.h"
#include "host/plugin/folded_names.h"
#include "vell/introspection.h"
#include "vell/object.h"

namespace vell {
namespace {

// A declaration as parsed, but without the class records that its types named then: those may be
// destroyed while the table lives. Only the result's class takes part in a match.
struct GlobalFunction {
  PluginDeclaration declaration;
  RuntimeCode function;
  bool resultIsClass;

  bool Matches(const PluginDeclaration& requested) const {
    if (!resultIsClass) return DeclarationsMatch(requested, declaration);
    PluginDeclaration current = declaration;
    current.returnType.classRef = FindPluginClassCached(current.returnType.name);
    return DeclarationsMatch(requested, current);
  }
};

GlobalFunction MakeGlobalFunction(PluginDeclaration declaration, RuntimeCode function) {
  const bool resultIsClass = std::exchange(declaration.returnType.classRef, nullptr) != nullptr;
  for (PluginDeclParam& param : declaration.params) param.type.classRef = nullptr;
  return {std::move(declaration), function, resultIsClass};
}

using GlobalFunctionTable = FoldedMap<std::vector<GlobalFunction>>;

// The global functions' declarations, parsed once, by name; overloads in the table's order. The
// table is built under no lock, not even that of a static's first use: parsing asks the class list,
// which takes the object model's lock, and a destructor that runs under that lock may look up a
// global function. Of two threads that build it at once, the first to store its table gives it to
// both; the class cache gives both the same classes.
const GlobalFunctionTable& GlobalFunctions() {
  static constinit std::atomic<const GlobalFunctionTable*> sFunctions = nullptr;
  if (const GlobalFunctionTable* stored = sFunctions.load()) return *stored;
  auto functions = std::make_unique<GlobalFunctionTable>();
  for (uint32_t i = 0; i < IntrinsicCount(); ++i) {
    const string text = AdoptString(IntrinsicDeclaration(i));
    if (std::optional<PluginDeclaration> parsed = ParsePluginDeclaration(text.View())) {
      const std::string name = parsed->name;
      (*functions)[name].push_back(MakeGlobalFunction(std::move(*parsed), IntrinsicFunction(i)));
    }
  }
  const GlobalFunctionTable* stored = nullptr;
  if (sFunctions.compare_exchange_strong(stored, functions.get())) return *functions.release();
  return *stored;  // Another thread was first.
}

std::string_view TextOf(const char* text) { return text ? text : ""; }

}  // namespace

RuntimeCode LoadObjectMethod(RuntimeObject* object, std::string_view declaration) {
  if (!object) return nullptr;
  const std::optional<PluginDeclaration> requested = ParsePluginDeclaration(declaration);
  if (!requested) return nullptr;
  const RuntimeClass* record = requested->isSuper ? object->classPtr->base : object->classPtr;
  if (!record) return nullptr;
  if (RuntimeCode found =
          FindMethodByDeclaration(MethodsOf(*record), *requested, MemberScope::kInstance)) {
    return found;
  }
  if (!GraphicsClass.IsInstance(object)) return nullptr;
  return FindMethodByDeclaration(GetLegacyGraphicsMethods(), *requested, MemberScope::kInstance);
}

RuntimeCode PluginLoadObjectMethod(RuntimeObject* object, const char* declaration) {
  return LoadObjectMethod(object, TextOf(declaration));
}

RuntimeCode PluginLoadSharedMethod(RuntimeClass* classRef, const char* declaration) {
  if (!VELL_CHECK(classRef)) return nullptr;
  const std::optional<PluginDeclaration> requested = ParsePluginDeclaration(TextOf(declaration));
  if (!requested) return nullptr;
  return FindMethodByDeclaration(MethodsOf(*classRef), *requested, MemberScope::kShared);
}

RuntimeCode QUIMLoadGlobalMethod(void*, const char* declaration) {
  const std::optional<PluginDeclaration> requested = ParsePluginDeclaration(TextOf(declaration));
  if (!requested) return nullptr;
  const auto& functions = GlobalFunctions();
  const auto named = functions.find(requested->name);
  if (named == functions.end()) return nullptr;
  for (const GlobalFunction& each : named->second) {
    if (each.Matches(*requested)) return each.function;
  }
  return nullptr;
}

bool QUIMGetClassMethod(RuntimeClass* classRef, uint64_t index, RuntimeCode* outFunction,
                        stringStorage** outDeclaration) {
  if (!VELL_CHECK_AS(classRef, "classDef")) return false;
  const RuntimeMethod* method = MethodRecordAt(classRef, index);
  if (!method) return false;
  const std::optional<std::string> text = BuildMethodDeclaration(*method);
  if (!text) return false;
  if (outFunction) *outFunction = method->code;
  if (outDeclaration) *outDeclaration = string(*text, kEncodingUTF8).Release();
  return true;
}

uint32_t QUIMCountClassMethods(RuntimeClass* classRef) {
  return VELL_CHECK_AS(classRef, "classDef") ? classRef->methods.count : 0;
}

bool PluginGetClassProperty(RuntimeClass* classRef, uint64_t index, RuntimeCode* outGetter,
                            RuntimeCode* outSetter, uint32_t* outParameter,
                            stringStorage** outDeclaration) {
  const std::optional<ClassProperty> property = QUIMGetClassProperty(classRef, index);
  if (!property) return false;
  if (outGetter) *outGetter = property->getter;
  if (outSetter) *outSetter = property->setter;
  if (outParameter) *outParameter = property->parameter;
  if (outDeclaration) *outDeclaration = string(property->declaration, kEncodingUTF8).Release();
  return true;
}

uint32_t PluginCountClassProperties(RuntimeClass* classRef) {
  return QUIMCountClassProperties(classRef);
}

RuntimeCode GetInterfaceRoutine(RuntimeObject* object, const char* interfaceName,
                                const char* methodName) {
  if (!object || !interfaceName || !methodName) return nullptr;
  const RuntimeClass* interface = RuntimeFindClass(interfaceName);
  if (!interface) return nullptr;
  const RuntimeMethod* method = nullptr;
  for (const RuntimeMethod& each : MethodsOf(*interface)) {
    if (IsNamed(each.name, methodName)) {
      method = &each;
      break;
    }
  }
  if (!method) return nullptr;
  const RuntimeInterface* implementation = nullptr;
  for (const RuntimeInterface& entry : InterfacesOf(*object->classPtr)) {
    if (entry.interfaceClass == interface) implementation = &entry;
  }
  if (!implementation || method->slot >= implementation->methodCount) return nullptr;
  return implementation->methodTable[method->slot];
}

RuntimeCode GetEventInstance(RuntimeObject* object, int64_t hook) {
  if (!object || hook <= 0 || hook > INT32_MAX) return nullptr;
  return LookupEventHook(object, static_cast<int32_t>(hook));
}

RuntimeObject* PluginNewInstance(const char* className) {
  RuntimeClass* record = pluginObjectType(className);
  if (!record || IsInterface(*record) || !HasRoomForPluginData(*record)) return nullptr;
  return RuntimeNewObject(record);
}

RuntimeClass* pluginObjectType(const char* className) {
  return className ? FindPluginClassCached(className) : nullptr;
}

RuntimeObject* PluginNewOfSameClass(RuntimeObject* object) {
  return object ? RuntimeNewObject(object->classPtr) : nullptr;
}

}  // namespace vell
