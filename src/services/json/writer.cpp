#include "services/json/writer.h"

#include <cmath>

#include "core/encoding/text_encoding.h"
#include "core/exception/raise.h"
#include "values/array/array.h"
#include "values/auto/auto.h"
#include "vell/variant.h"

namespace vell {
namespace {

// The text of a key that is of its dictionary's own string type.
std::optional<std::string> KeyText(const JSONElementPath& path) {
  if (VarType(path.variantKey) == kVarTypeString) {
    return AdoptString(VariantToString(path.variantKey)).ToStdString();
  }
  if (AutoTypeCodeOf(path.autoKey) == AutoTypes::Text)
    return TextToUTF8(AutoTextValue(path.autoKey));
  return std::nullopt;
}

template <typename T>
const T& Borrow(const T& element) {
  return element;
}
RuntimeObject* Borrow(const ObjectHandle& element) { return element.Get(); }
RuntimeAuto Borrow(const AutoRef& element) { return element.Get(); }

}  // namespace

std::string JSONElementPath::Describe() const {
  if (!parent) return "root";
  if (!variantKey && !autoKey) return parent->Describe() + "[" + std::to_string(index) + "]";
  const auto key = KeyText(*this);
  return parent->Describe() + (key ? "{\"" + *key + "\"}" : "{?}");
}

bool JSONWriter::WriteJSONAuto(RuntimeAuto value, Path path) {
  switch (AutoTypeCodeOf(value)) {
    using enum AutoTypes;
    case Nil: return WriteJSONNull(path);
    case Int8:
    case Int16:
    case Int32:
    case Int64: return WriteJSONInteger(AutoSignedValue(value), path);
    case UInt8:
    case UInt16:
    case UInt32:
    case UInt64: return WriteJSONUnsigned(AutoUnsignedValue(value), path);
    case Single:
    case Double: return WriteJSONDouble(AutoDoubleValue(value), path);
    case Boolean: return WriteJSONBoolean(RuntimeConvertAutoToBoolean(value), path);
    case String: return WriteJSONString(AutoStringValue(value), path);
    case Text: return WriteJSONText(AutoTextValue(value), path);
    case Object:
      return WriteObjectOrNull(ObjectHandle::Adopt(RuntimeConvertAutoToObject(value)).Get(), path);
    case Array: return WriteJSONArray(ArrayHandle::Adopt(GetAutoArrayValue(value)).Get(), path);
    case Structure: return RefuseStructure(path);
    case Currency: return RefuseType("Currency", path);
    case Ptr: return RefuseType("Ptr", path);
    case Color: return RefuseType("Color", path);
    case OSType: return RefuseType("OSType", path);
    case CString: return RefuseType("CString", path);
    case WString: return RefuseType("WString", path);
    case PString: return RefuseType("PString", path);
    case CFString: return RefuseType("CFStringRef", path);
    case WindowPtr: return RefuseType("WindowPtr", path);
  }
  return Fail("Unknown Auto type", path);
}

bool JSONWriter::WriteObjectOrNull(RuntimeObject* object, Path path) {
  return object ? WriteJSONObject(object, path) : WriteJSONNull(path);
}

bool JSONWriter::WriteObjectElement(RuntimeObject* element, Path path) {
  return WriteObjectOrNull(element, path);
}

bool JSONWriter::WriteJSONUnsigned(uint64_t value, Path path) {
  if (value <= INT64_MAX) return WriteJSONInteger(static_cast<int64_t>(value), path);
  return Fail("Value " + std::to_string(value) + " is outside of the maximum range of an Int64",
              path);
}

bool JSONWriter::WriteJSONDouble(double value, Path path) {
  if (std::isnan(value)) return Fail("Floating point NaN is not a valid JSON value", path);
  if (std::isinf(value)) return Fail("Floating point infinity is not a valid JSON value", path);
  return Check(WriteFiniteDouble(value), path);
}

bool JSONWriter::WriteJSONString(StringRef value, Path path) {
  if (value.IsEmpty() || value.Encoding() == kEncodingUTF8) return WriteUTF8(value.View(), path);
  if (value.Encoding() == kEncodingUnknown) return WriteStringWithoutEncoding(value, path);
  const string utf8 = string(value).ToUTF8();
  if (utf8.Encoding() == kEncodingUTF8) return WriteUTF8(utf8.View(), path);
  return Fail("String value is not convertible to UTF-8.", path);
}

bool JSONWriter::WriteJSONText(const TextHandle& value, Path path) {
  if (!value) return WriteUTF8({}, path);
  auto bytes = UTF8Encoding().ConvertTextToData(value, Lossy::kNo);
  return !bytes.RaiseIfError() && WriteUTF8(bytes.Value(), path);
}

// The bound is read anew for each element: an object's conversion may change the array, or let
// the application's last reference to it go.
template <typename Element, typename Value>
bool JSONWriter::WriteJSONArrayOf(RuntimeArray* array, bool (JSONWriter::*write)(Value, Path),
                                  Path path) {
  const ArrayHandle kept(array);
  if (!Check(mGenerator.OpenArray(), path)) return false;
  for (int64_t i = 0; i <= RuntimeUBound(array); ++i) {
    const JSONElementPath place = {.parent = &path, .index = static_cast<int32_t>(i)};
    if (!(this->*write)(Borrow(ArrayElement<Element>(array, place.index)), place)) return false;
  }
  mGenerator.CloseArray();
  return true;
}

bool JSONWriter::WriteJSONArray(RuntimeArray* array, Path path) {
  if (DimensionsOf(array) > 1) {
    return Fail("Multi-dimensional arrays are not valid JSON types", path);
  }
  constexpr auto kSigned = &JSONWriter::WriteJSONInteger;
  constexpr auto kUnsigned = &JSONWriter::WriteJSONUnsigned;
  constexpr auto kReal = &JSONWriter::WriteJSONDouble;
  switch (ElementTypeOf(array)) {
    case kArrayOfInt8: return WriteJSONArrayOf<int8_t>(array, kSigned, path);
    case kArrayOfInt16: return WriteJSONArrayOf<int16_t>(array, kSigned, path);
    case kArrayOfInt32: return WriteJSONArrayOf<int32_t>(array, kSigned, path);
    case kArrayOfInt64: return WriteJSONArrayOf<int64_t>(array, kSigned, path);
    case kArrayOfUInt8: return WriteJSONArrayOf<uint8_t>(array, kUnsigned, path);
    case kArrayOfUInt16: return WriteJSONArrayOf<uint16_t>(array, kUnsigned, path);
    case kArrayOfUInt32: return WriteJSONArrayOf<uint32_t>(array, kUnsigned, path);
    case kArrayOfUInt64: return WriteJSONArrayOf<uint64_t>(array, kUnsigned, path);
    case kArrayOfSingle: return WriteJSONArrayOf<float>(array, kReal, path);
    case kArrayOfDouble: return WriteJSONArrayOf<double>(array, kReal, path);
    case kArrayOfBoolean: return WriteJSONArrayOf<bool>(array, &JSONWriter::WriteJSONBoolean, path);
    case kArrayOfString: return WriteJSONArrayOf<string>(array, &JSONWriter::WriteJSONString, path);
    case kArrayOfText: return WriteJSONArrayOf<TextHandle>(array, &JSONWriter::WriteJSONText, path);
    case kArrayOfAuto: return WriteJSONArrayOf<AutoRef>(array, &JSONWriter::WriteJSONAuto, path);
    case kArrayOfObject:
      return WriteJSONArrayOf<ObjectHandle>(array, &JSONWriter::WriteObjectElement, path);
    case kArrayOfStructure: return Fail("Structure arrays are not valid JSON types", path);
    case kArrayOfPtr: return RefuseType("Ptr()", path);
    case kArrayOfColor: return RefuseType("Color()", path);
    case kArrayOfCurrency: return RefuseType("Currency()", path);
  }
  return Fail("Unknown element type", path);
}

bool JSONWriter::Fail(std::string_view message, Path path) {
  Raise(path.Describe().append(": ").append(message));
  return false;
}

bool JSONWriter::Fail(JSONGenerator::Status status, Path path) {
  return Fail(status == JSONGenerator::Status::kTooDeep ? "Maximum JSON depth exceeded"
                                                        : "Map keys must be Text values",
              path);
}

bool JSONWriter::RefuseType(std::string_view typeName, Path path) {
  return Fail(std::string(typeName) + " is not valid JSON type", path);
}

bool JSONWriter::RefuseObject(const RuntimeObject* object, Path path) {
  return Fail(std::string(object->classPtr->name) + " is not a valid JSON type", path);
}

}  // namespace vell
