#include <cstring>
#include <optional>

#include "base/bytes.h"
#include "base/check.h"
#include "base/three_way.h"
#include "core/string/string.h"
#include "core/text/text_compare.h"
#include "values/auto/auto_word.h"

using namespace vell;

namespace {

bool IsInteger(AutoTypes type) { return IsSignedInteger(type) || IsUnsignedInteger(type); }

bool IsWideInteger(AutoTypes type) { return type == AutoTypes::Int64 || type == AutoTypes::UInt64; }

bool ComparesWithString(AutoTypes type) {
  return type == AutoTypes::Text || (type >= AutoTypes::OSType && type <= AutoTypes::CFString);
}

AutoTypes CommonIntegerKind(AutoTypes a, AutoTypes b) {
  const bool isSigned = IsSignedInteger(a) || IsSignedInteger(b);
  if (IsWideInteger(a) || IsWideInteger(b)) return isSigned ? AutoTypes::Int64 : AutoTypes::UInt64;
  return isSigned ? AutoTypes::Int32 : AutoTypes::UInt32;
}

std::optional<AutoTypes> CommonTextKind(AutoTypes a, AutoTypes b) {
  if (a == AutoTypes::String && ComparesWithString(b)) return a;
  if (a == AutoTypes::Text && b == AutoTypes::WString) return a;
  return std::nullopt;
}

// The kind in which values of these two kinds are compared, if there is one.
std::optional<AutoTypes> AutoCommonKind(AutoTypes a, AutoTypes b) {
  if (a == b) return a;
  if (IsInteger(a) && IsInteger(b)) return CommonIntegerKind(a, b);
  if (IsNumber(a) && IsNumber(b)) return AutoTypes::Double;
  const std::optional<AutoTypes> kind = CommonTextKind(a, b);
  return kind ? kind : CommonTextKind(b, a);
}

template <typename T>
int32_t CompareAs(T (*convert)(RuntimeAuto), RuntimeAuto left, RuntimeAuto right) {
  return CompareThreeWay(convert(left), convert(right));
}

int32_t CompareStrings(RuntimeAuto left, RuntimeAuto right) {
  return AdoptString(RuntimeConvertAutoToString(left))
      .CompareIgnoringCase(AdoptString(RuntimeConvertAutoToString(right)));
}

int32_t CompareTexts(RuntimeAuto left, RuntimeAuto right) {
  return TextCompare(TextHandle::Adopt(RuntimeConvertAutoToText(left)),
                     TextHandle::Adopt(RuntimeConvertAutoToText(right)));
}

int32_t CompareStructures(const AutoStructValue& left, const AutoStructValue& right) {
  if (const int byName = std::strcmp(left.name, right.name)) return byName;
  if (left.size != right.size) {
    VELL_CHECK_AS(left.data && right.data, "lhsData && rhsData");
    VELL_FAIL("lhsSize == rhsSize");
  }
  return CompareBytes(ViewBytes(left.data, left.size), ViewBytes(right.data, right.size));
}

}  // namespace

int32_t RuntimeCompareAuto(RuntimeAuto left, RuntimeAuto right) {
  if (left == right) return 0;
  if (left == kNilAuto) return 1;
  if (right == kNilAuto) return -1;

  const std::optional<AutoTypes> kind = AutoCommonKind(AutoTypeCodeOf(left), AutoTypeCodeOf(right));
  switch (kind.value_or(AutoTypes::Nil)) {
    case AutoTypes::Int8:
    case AutoTypes::Int16:
    case AutoTypes::Int32: return CompareAs(RuntimeConvertAutoToInt32, left, right);
    case AutoTypes::Int64: return CompareAs(RuntimeConvertAutoToInt64, left, right);
    case AutoTypes::UInt8:
    case AutoTypes::UInt16:
    case AutoTypes::UInt32:
    case AutoTypes::UInt64: return CompareAs(RuntimeConvertAutoToUInt64, left, right);
    case AutoTypes::Single:
    case AutoTypes::Double: return CompareAs(RuntimeConvertAutoToDouble, left, right);
    case AutoTypes::Currency: return CompareAs(AutoCurrencyValue, left, right);
    case AutoTypes::Boolean: return CompareAs(RuntimeConvertAutoToBoolean, left, right);
    case AutoTypes::Color: return CompareAs(AutoColorValue, left, right);
    case AutoTypes::OSType: return CompareAs(RuntimeConvertAutoToOSType, left, right);
    case AutoTypes::Ptr: return CompareAs(RuntimeConvertAutoToPtr, left, right);
    case AutoTypes::WindowPtr: return CompareAs(RuntimeConvertAutoToWindowPtr, left, right);
    case AutoTypes::String: return CompareStrings(left, right);
    case AutoTypes::Text: return CompareTexts(left, right);
    case AutoTypes::Structure:
      return CompareStructures(GetAutoStructValue(left), GetAutoStructValue(right));
    default: return CompareThreeWay(left, right);
  }
}
