#include "core/reflection/type_code.h"

#include <charconv>
#include <utility>

#include "base/check.h"

namespace vell {
namespace {

constexpr std::pair<std::string_view, std::string_view> kTypeNames[] = {
    {"b", "Boolean"}, {"c", "Color"},   {"e", "Currency"}, {"f4", "Single"}, {"f8", "Double"},
    {"i1", "Int8"},   {"i2", "Int16"},  {"i4", "Int32"},   {"i8", "Int64"},  {"u1", "UInt8"},
    {"u2", "UInt16"}, {"u4", "UInt32"}, {"u8", "UInt64"},  {"p", "Ptr"},     {"s", "String"},
    {"v", "Variant"}, {"x", "Auto"},    {"y", "Text"}};

std::string_view TakePrefix(std::string_view& code, size_t length) {
  const std::string_view prefix = code.substr(0, length);
  code.remove_prefix(prefix.size());
  return prefix;
}

// Takes "<Name>" and gives Name.
std::string_view TakeBracketedName(std::string_view& code) {
  TakePrefix(code, 1);
  const std::string_view name = TakePrefix(code, code.find('>'));
  TakePrefix(code, 1);
  return name;
}

std::string_view TakeBaseType(std::string_view& code) {
  const bool hasWidth = code.starts_with('f') || code.starts_with('i') || code.starts_with('u');
  const std::string_view baseCode = TakePrefix(code, hasWidth ? 2 : 1);
  for (const auto& [knownCode, name] : kTypeNames) {
    if (knownCode == baseCode) return name;
  }
  return {};
}

// "()" for one dimension, "(,)" for two.
std::string Subscripts(int32_t dimensions) {
  if (!VELL_CHECK(dimensions > 0)) return "()";
  return "(" + std::string(static_cast<size_t>(dimensions) - 1, ',') + ")";
}

}  // namespace

std::string DecodeTypeCode(std::string_view& code, EnumerationName naming) {
  if (code.empty()) return {};
  if (IsArrayTypeCode(code)) {
    const ArrayTypeName array = DecodeArrayTypeCode(code);
    return array.element + Subscripts(array.dimensions);
  }

  const char letter = code.front();
  const std::string_view baseName = TakeBaseType(code);
  const bool isAlwaysNamed = letter == 'o' || letter == '?';
  const bool mayBeEnumeration = letter == 'i' || letter == 'u' || letter == 't';
  const bool usesName = isAlwaysNamed || (mayBeEnumeration && naming == EnumerationName::kOwn);
  return std::string(usesName && code.starts_with('<') ? TakeBracketedName(code) : baseName);
}

bool IsArrayTypeCode(std::string_view code) {
  return code.starts_with('A') || code.starts_with('a');
}

ArrayTypeName DecodeArrayTypeCode(std::string_view& code) {
  TakePrefix(code, 1);
  const std::string_view digits = TakePrefix(code, code.find_first_not_of("0123456789"));
  ArrayTypeName array;
  std::from_chars(digits.data(), digits.data() + digits.size(), array.dimensions);
  array.element = DecodeTypeCode(code);
  return array;
}

std::string DeclareVariable(std::string_view name, std::string_view& code) {
  if (!IsArrayTypeCode(code)) return std::string(name) + " As " + DecodeTypeCode(code);
  const ArrayTypeName array = DecodeArrayTypeCode(code);
  return std::string(name) + Subscripts(array.dimensions) + " As " + array.element;
}

}  // namespace vell
