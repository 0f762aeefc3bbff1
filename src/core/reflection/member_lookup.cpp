#include "core/reflection/member_lookup.h"

#include "core/object/class_record.h"
#include "core/reflection/declaration.h"
#include "core/reflection/member_record.h"

namespace vell {
namespace {

bool Matches(const RuntimeMethod& method, const PluginDeclaration& requested) {
  if (!IsNamed(method.name, requested.name) || !IsMemberVisible(method)) return false;
  const std::optional<std::string> text = BuildMethodDeclaration(method);
  if (!text) return false;
  const std::optional<PluginDeclaration> candidate = ParsePluginDeclaration(*text);
  return candidate && DeclarationsMatch(requested, *candidate);
}

}  // namespace

RuntimeCode FindMethodByDeclaration(std::span<const RuntimeMethod> methods,
                                    const PluginDeclaration& requested, MemberScope scope) {
  for (const RuntimeMethod& method : methods) {
    const bool isShared = method.flags & kMethodSharedFlag;
    if (isShared != (scope == MemberScope::kShared)) continue;
    if (Matches(method, requested)) return method.code;
  }
  return nullptr;
}

RuntimeCode QUIMLoadObjectMethod(RuntimeObject* object, std::string_view declaration) {
  if (!object) return nullptr;
  const std::optional<PluginDeclaration> requested = ParsePluginDeclaration(declaration);
  if (!requested) return nullptr;
  const RuntimeClass* record = requested->isSuper ? object->classPtr->base : object->classPtr;
  if (!record) return nullptr;
  return FindMethodByDeclaration(MethodsOf(*record), *requested, MemberScope::kInstance);
}

uint32_t QUIMCountClassProperties(const RuntimeClass* classRecord) {
  return classRecord ? classRecord->properties.count : 0;
}

std::optional<ClassProperty> QUIMGetClassProperty(const RuntimeClass* classRecord, uint64_t index) {
  if (index >= QUIMCountClassProperties(classRecord)) return std::nullopt;
  const RuntimeProperty& property = PropertiesOf(*classRecord)[index];
  return ClassProperty{property.getter, property.setter, property.parameter,
                       BuildPropertyDeclaration(property)};
}

}  // namespace vell
