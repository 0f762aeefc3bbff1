#include "core/reflection/member_record.h"

#include <algorithm>
#include <span>
#include <vector>

#include "base/check.h"
#include "core/object/class_record.h"
#include "core/reflection/type_code.h"

namespace vell {
namespace {

constexpr int kResultField = 1;
constexpr int kParametersField = 2;

std::string_view TextOrEmpty(const char* text) { return text ? text : ""; }

std::string_view SignatureField(std::string_view signature, int index) {
  for (; index > 0; --index) {
    const size_t separator = signature.find('%');
    if (separator == std::string_view::npos) return {};
    signature.remove_prefix(separator + 1);
  }
  return signature.substr(0, signature.find('%'));
}

std::vector<std::string> DeclareParameters(std::string_view codes) {
  std::vector<std::string> parameters;
  while (!codes.empty()) {
    const bool byRef = codes.starts_with('&');
    if (byRef) codes.remove_prefix(1);
    const std::string name = (byRef ? "ByRef param" : "param") + std::to_string(parameters.size());
    parameters.push_back(DeclareVariable(name, codes));
  }
  return parameters;
}

// The assigned value comes last, and the ParamArray last among the rest.
void AddModifiers(std::vector<std::string>& parameters, uint32_t flags) {
  const bool assigns = flags & kMethodAssignsFlag;
  const bool paramArray = flags & kMethodParamArrayFlag;
  if (assigns && paramArray) {
    if (!VELL_CHECK_AS(!parameters.empty(), "lastParamDeclStart >= 0")) return;
    if (!VELL_CHECK_AS(parameters.size() > 1, "secondLastParamDeclStart >= 0")) return;
    parameters[parameters.size() - 2].insert(0, "ParamArray ");
    parameters.back().insert(0, "Assigns ");
  } else if (assigns || paramArray) {
    if (!VELL_CHECK_AS(!parameters.empty(), "-1 != lastParamDeclStart")) return;
    parameters.back().insert(0, assigns ? "Assigns " : "ParamArray ");
  }
}

template <typename Member>
bool IsVisible(const Member& member) {
  auto has = [&](std::string_view name) {
    return std::ranges::any_of(
        std::span(member.attributes, member.attributeCount),
        [&](const RuntimeAttribute& attribute) { return IsNamed(attribute.name, name); });
  };
  return !has("Hidden") || has("Deprecated");
}

}  // namespace

std::optional<std::string> BuildMethodDeclaration(const RuntimeMethod& method) {
  if (!method.name || !method.code) return std::nullopt;
  const std::string_view signature = TextOrEmpty(method.signature);
  std::string_view result = SignatureField(signature, kResultField);
  std::vector<std::string> parameters =
      DeclareParameters(SignatureField(signature, kParametersField));
  AddModifiers(parameters, method.flags);

  std::string text = method.flags & kMethodSharedFlag ? "Shared " : "";
  text += result.empty() ? "Sub " : "Function ";
  text += method.name;
  text += '(';
  for (const std::string& parameter : parameters) {
    if (&parameter != &parameters.front()) text += ", ";
    text += parameter;
  }
  text += ')';
  if (!result.empty()) text += " As " + DecodeTypeCode(result);
  return text;
}

std::string BuildPropertyDeclaration(const RuntimeProperty& property) {
  std::string_view code = TextOrEmpty(property.typeCode);
  return DeclareVariable(TextOrEmpty(property.name), code);
}

std::optional<std::string> PropertyStorageType(const RuntimeProperty& property) {
  std::string_view code = TextOrEmpty(property.typeCode);
  if (IsArrayTypeCode(code)) return std::nullopt;
  return DecodeTypeCode(code, EnumerationName::kBaseType);
}

const RuntimeMethod* MethodRecordAt(const RuntimeClass* classDef, uint64_t index) {
  if (!VELL_CHECK(classDef) || !VELL_CHECK_AS(index < classDef->methods.count, "item")) {
    return nullptr;
  }
  return &MethodsOf(*classDef)[index];
}

bool IsMemberVisible(const RuntimeMethod& method) { return IsVisible(method); }
bool IsMemberVisible(const RuntimeProperty& property) { return IsVisible(property); }

}  // namespace vell
