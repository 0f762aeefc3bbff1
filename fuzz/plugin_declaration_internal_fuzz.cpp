// Input: a declaration that a plug-in passes to look a method up, such as
// "Shared Function Foo(ByRef x As Integer, y() As String = 1) As Boolean()". What is read must be
// written back as a declaration that reads the same, and match itself. The look-up of a global
// function finds nothing for a declaration that cannot be read.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/reflection/declaration.h"
#include "host/plugin/member_access.h"

namespace {

using namespace vell;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string TypeText(const PluginDeclType& type) { return " As " + type.name; }

// As a plug-in would write what was read.
std::string Written(const PluginDeclaration& declaration) {
  std::string text = declaration.isSuper ? "Super ." + declaration.name : declaration.name;
  text += '(';
  for (const PluginDeclParam& param : declaration.params) {
    if (&param != &declaration.params.front()) text += ", ";
    if (param.isByRef) text += "ByRef ";
    if (param.isExtends) text += "Extends ";
    if (param.isAssigns) text += "Assigns ";
    text += param.name;
    if (param.type.isArray) text += "()";
    text += TypeText(param.type);
    if (param.hasDefault) text += " = -1";
  }
  text += ')';
  if (!declaration.returnType.name.empty()) {
    text += TypeText(declaration.returnType);
    if (declaration.returnType.isArray) text += "()";
  }
  return text;
}

bool SameType(const PluginDeclType& a, const PluginDeclType& b) {
  return a.name == b.name && a.classRef == b.classRef && a.isArray == b.isArray;
}

bool SameParam(const PluginDeclParam& a, const PluginDeclParam& b) {
  return a.name == b.name && SameType(a.type, b.type) && a.isAssigns == b.isAssigns &&
         a.isByRef == b.isByRef && a.isExtends == b.isExtends && a.hasDefault == b.hasDefault;
}

bool Same(const PluginDeclaration& a, const PluginDeclaration& b) {
  return a.name == b.name && a.isSuper == b.isSuper && SameType(a.returnType, b.returnType) &&
         std::ranges::equal(a.params, b.params, SameParam);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A plug-in passes a C string.
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));

  const std::optional<PluginDeclaration> parsed = ParsePluginDeclaration(text);
  if (parsed) {
    Require(!parsed->name.empty() && DeclarationsMatch(*parsed, *parsed));
    const std::string written = Written(*parsed);
    const std::optional<PluginDeclaration> again = ParsePluginDeclaration(written);
    Require(again && Same(*again, *parsed));
  }

  // The global functions' own declarations are read by the same parser at the first look-up.
  const RuntimeCode global = QUIMLoadGlobalMethod(nullptr, text.c_str());
  Require(parsed || !global);
  Require(!PluginLoadObjectMethod(nullptr, text.c_str()));
  return 0;
}
