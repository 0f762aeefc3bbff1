#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/object/code.h"
#include "vell/class.h"

namespace vell {

struct PluginDeclaration;

enum class MemberScope { kInstance, kShared };

// The code of the first visible method that matches the request, or Nil.
RuntimeCode FindMethodByDeclaration(std::span<const RuntimeMethod> methods,
                                    const PluginDeclaration& requested, MemberScope scope);

// Finds the visible instance method that matches a declaration such as "Operator_Convert() As
// Color". The code takes the object first. Nil when the object is Nil, the text does not parse or
// nothing matches.
RuntimeCode QUIMLoadObjectMethod(RuntimeObject* object, std::string_view declaration);

// The same, typed: `LoadObjectMethod<Color(RuntimeObject*)>(group, "Operator_Convert() As Color")`.
template <typename Signature>
Signature* LoadObjectMethod(RuntimeObject* object, std::string_view declaration) {
  return CodeAs<Signature>(QUIMLoadObjectMethod(object, declaration));
}

// One property of a class. The getter is called as (object, parameter) and the setter as (object,
// parameter, value); either may be Nil.
struct ClassProperty {
  RuntimeCode getter = nullptr;
  RuntimeCode setter = nullptr;
  uint32_t parameter = 0;
  std::string declaration;  // "Name As Double", "Name(,) As String"

  // Calls the getter, which must exist and return a T.
  template <typename T>
  T Get(RuntimeObject* object) const {
    return CallCode<T(RuntimeObject*, uint32_t)>(getter, object, parameter);
  }
};

// Inherited and hidden properties count too. A Nil class has none.
uint32_t QUIMCountClassProperties(const RuntimeClass* classRecord);
std::optional<ClassProperty> QUIMGetClassProperty(const RuntimeClass* classRecord, uint64_t index);

}  // namespace vell
