// The layout string, in which an application hands over a control's designed property values.

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "base/check.h"
#include "core/object/class_record.h"
#include "core/object/code.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "core/text/text.h"
#include "vell/control.h"

namespace vell {
namespace {

// The last property of that name that has a setter or, if none has, the first of that name.
const RuntimeProperty* FindProperty(const RuntimeClass& type, std::string_view name) {
  // The walk goes from the last property to the first and each match overwrites the one before, so
  // without a setter the earliest match is what remains. With three of one name and a setter on
  // the second alone, it sees the third, then the second, and stops there.
  const RuntimeProperty* found = nullptr;
  const auto properties = PropertiesOf(type);
  for (auto each = properties.rbegin(); each != properties.rend(); ++each) {
    if (!IsNamed(each->name, name)) continue;
    found = &*each;
    if (found->setter) break;
  }
  return found;
}

// Applies a layout string to an object. A function that answers false has ended the walk: after a
// value that cannot be read there is no telling where the next entry starts.
class LayoutReader {
 public:
  LayoutReader(RuntimeObject& object, std::string_view layout) : mObject(object), mRest(layout) {}

  // A failing entry ends the walk, but the setters already called are not undone. ReadName takes
  // at least one byte from a rest that is not empty, so the loop comes to an end even with empty
  // names.
  void ApplyAll() {
    while (!mRest.empty() && ApplyEntry()) continue;
  }

 private:
  bool ApplyEntry() {
    const std::string_view name = ReadName();
    const RuntimeProperty* destProperty = FindProperty(*mObject.classPtr, name);
    // The order of the chain matters: the property is looked into only once it is known to exist,
    // and its value is read only once it can be set. The name is a view with no terminator, hence
    // the printed length.
    return VELL_CHECK_FORMAT(destProperty, "destProperty", "Could not find property '%.*s'",
                             static_cast<int>(name.size()), name.data()) &&
           VELL_CHECK_FORMAT(destProperty->setter, "destProperty->setter",
                             "Assignment to read-only property %s", destProperty->name) &&
           ApplyValue(*destProperty);
  }

  bool ApplyValue(const RuntimeProperty& property) {
    // A null type code becomes an empty one, whose first character is the terminator and falls to
    // the default case.
    const char* code = property.typeCode ? property.typeCode : "";
    switch (code[0]) {
      // One byte is read as a number and then passed as a bool, so a byte of 2 arrives as true.
      case 'b': return ApplyNumber<uint8_t, bool>(property);
      case 'c': return ApplyNumber<uint32_t>(property);
      case 'f': return ApplyFloat(property);
      case 'i': return ApplyInteger<int8_t, int16_t, int32_t, int64_t>(property);
      case 'u': return ApplyInteger<uint8_t, uint16_t, uint32_t, uint64_t>(property);
      case 's': return ApplyString(property);
      case 'y': return ApplyText(property);
      default:
        VELL_FAIL_FORMAT("false", "Illegal type in mass property input: %s (property %s::%s)", code,
                         mObject.classPtr->name, property.name);
        return false;
    }
  }

  bool ApplyFloat(const RuntimeProperty& property) {
    // The second character is the width in bytes: "f8" takes eight. A code of "f" alone has its
    // terminator here and is reported.
    switch (property.typeCode[1]) {
      case '4': return ApplyNumber<float>(property);
      case '8': return ApplyNumber<double>(property);
      default: return ReportUnknownWidth(property);
    }
  }

  // The letter has chosen signed or unsigned, and the digit now picks among the four types: "i2"
  // reads two bytes as int16_t.
  template <typename One, typename Two, typename Four, typename Eight>
  bool ApplyInteger(const RuntimeProperty& property) {
    switch (property.typeCode[1]) {
      case '1': return ApplyNumber<One>(property);
      case '2': return ApplyNumber<Two>(property);
      case '4': return ApplyNumber<Four>(property);
      case '8': return ApplyNumber<Eight>(property);
      default: return ReportUnknownWidth(property);
    }
  }

  bool ReportUnknownWidth(const RuntimeProperty& property) const {
    VELL_FAIL_FORMAT("false", "Unknown type code: %s (property %s::%s)", property.typeCode,
                     mObject.classPtr->name, property.name);
    return false;
  }

  // Stored sets how many bytes are taken from the layout, Passed what the setter's parameter is.
  // When too few bytes are left, the setter is not called.
  template <typename Stored, typename Passed = Stored>
  bool ApplyNumber(const RuntimeProperty& property) {
    const std::optional<Stored> value = ReadNumber<Stored>();
    if (value) CallSetter<Passed>(property, *value);
    return value.has_value();
  }

  bool ApplyString(const RuntimeProperty& property) {
    const std::optional<std::string_view> bytes = ReadCountedBytes();
    // The temporary string lives until the setter has returned. A length of 0 still calls the
    // setter, with an empty string.
    if (bytes) CallSetter(property, string(*bytes, kEncodingUTF8).Get());
    return bytes.has_value();
  }

  bool ApplyText(const RuntimeProperty& property) {
    const std::optional<std::string_view> bytes = ReadCountedBytes();
    if (bytes) CallSetter(property, TextFromUTF8(*bytes).Get());
    return bytes.has_value();
  }

  // T becomes part of the function type through which the setter is called, so it must be exactly
  // the type that the property's code stands for.
  template <typename T>
  void CallSetter(const RuntimeProperty& property, T value) const {
    CallCode<void(RuntimeObject*, uint32_t, T)>(property.setter, &mObject, property.parameter,
                                                value);
  }

  std::string_view ReadName() {
    // The length is given because the second separator is a zero byte, at which a plain literal
    // would end.
    constexpr std::string_view kSeparators(" \0", 2);
    const std::string_view name = mRest.substr(0, mRest.find_first_of(kSeparators));
    // The separator goes with the name: "Left " takes five bytes. A name that runs to the end has
    // no separator, and the minimum keeps the cut within the rest.
    mRest.remove_prefix(std::min(name.size() + 1, mRest.size()));
    return name;
  }

  std::optional<std::string_view> ReadBytes(size_t count) {
    // Too large a count takes nothing and gives no value, which differs from a count of 0, whose
    // value is an empty view.
    if (count > mRest.size()) return std::nullopt;
    const std::string_view bytes = mRest.substr(0, count);
    mRest.remove_prefix(count);
    return bytes;
  }

  template <typename T>
  std::optional<T> ReadNumber() {
    const std::optional<std::string_view> bytes = ReadBytes(sizeof(T));
    // A value starts right after a name of any length, so its address need not suit T.
    return bytes ? std::optional(LoadUnaligned<T>(bytes->data())) : std::nullopt;
  }

  // A four-byte length comes first, then that many bytes: a length of 3 takes seven in all.
  std::optional<std::string_view> ReadCountedBytes() {
    const std::optional<uint32_t> length = ReadNumber<uint32_t>();
    return length ? ReadBytes(*length) : std::nullopt;
  }

  RuntimeObject& mObject;
  // What is still to be read. It is a view, so the bytes behind it must outlive the reader.
  std::string_view mRest;
};

}  // namespace
}  // namespace vell

using namespace vell;

void RuntimeMassPropertySetter(RuntimeObject* self, stringStorage* layout) {
  if (!self) return;
  // A setter may run a handler that lets go of either.
  const ObjectHandle object(self);
  const string bytes(layout);
  LayoutReader(*object, bytes.View()).ApplyAll();
}
