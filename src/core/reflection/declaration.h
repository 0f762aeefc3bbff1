#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vell/types.h"

namespace vell {

// A type as a declaration writes it. The name is empty for the missing result of a Sub.
struct PluginDeclType {
  std::string name;
  const RuntimeClass* classRef = nullptr;  // the class of that name, when there is one
  bool isArray = false;
};

// One parameter of a declaration.
struct PluginDeclParam {
  std::string name;
  PluginDeclType type;
  bool isAssigns = false;
  bool isByRef = false;
  bool isExtends = false;
  bool hasDefault = false;
};

// A parsed declaration such as "Foo(x As Integer, ByRef y As String) As Boolean".
struct PluginDeclaration {
  std::string name;
  std::vector<PluginDeclParam> params;
  PluginDeclType returnType;
  bool isSuper = false;  // written "Super .Foo": look in the base class
};

// Text after a complete declaration is ignored. Optional and ParamArray parameters are refused.
std::optional<PluginDeclaration> ParsePluginDeclaration(std::string_view text);

// Whether a caller that asks for `requested` may call `candidate`.
bool DeclarationsMatch(const PluginDeclaration& requested, const PluginDeclaration& candidate);

// Names are compared ignoring case; Integer is Int64 and UInteger is UInt64.
bool TypeNamesEquivalent(std::string_view a, std::string_view b);

}  // namespace vell
