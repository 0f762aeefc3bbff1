/*
 * Describes a Variant as its kind and value, taking the kind from the name of the box's class and
 * the value from the conversion that suits its type.
 */
#include "standin/variants.h"

#include <charconv>

#include "vell/class.h"
#include "vell/text.h"

namespace standin {
namespace {

constexpr std::string_view kBoxPrefix = "_Variant";

// The fewest digits that give the value back.
template <typename T>
std::string Shortest(T value) {
  // Enough for any double: the longest shortest form, such as -2.2250738585072014e-308, has 24
  // characters.
  char digits[32];
  return {digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr};
}

std::string ValueOf(RuntimeObject* box) {
  switch (VarType(box)) {
    case kVarTypeSingle: return Shortest(VariantToSingle(box));
    case kVarTypeDouble: return Shortest(VariantToDouble(box));
    case kVarTypeCurrency: return Take(VariantToText(box));
    case kVarTypeWString: return Bytes(Own(RuntimeTextFromWString(VariantToWString(box))));
    case kVarTypeCFStringRef: return {};
    default: return Take(VariantToString(box));
  }
}

}  // namespace

std::string Describe(RuntimeObject* variant) {
  if (!variant) return "Nil";
  const std::string className = variant->classPtr->name;
  // A class without the prefix is an ordinary object, so its name is the whole answer.
  // "_VariantInt32" holding 5 gives "Int32 5".
  if (!className.starts_with(kBoxPrefix)) return className;
  return className.substr(kBoxPrefix.size()) + " " + ValueOf(variant);
}

}  // namespace standin
