// JSON from and to Variants, in classic Strings.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "core/exception/raise.h"
#include "services/json/parser.h"
#include "services/json/writer.h"
#include "values/dictionary/dictionary.h"
#include "values/number/number_format.h"
#include "values/variant/boxes.h"
#include "values/variant/variant.h"
#include "vell/dictionary.h"
#include "vell/json.h"
#include "vell/string_functions.h"

namespace vell {
namespace {

constexpr size_t kDefaultIndentation = 4;

// No Double has more.
constexpr int64_t kMostDecimalPlaces = 1074;

// Both classes carry the same data, so one pair of offset accessors serves them through
// ParseExceptionData. ClassicValues::Raise makes the first of the two.
ClassDecl<JSONParseExceptionData> JSONExceptionClass("JSONException", &RuntimeExceptionClass);
ClassDecl<JSONParseExceptionData> InvalidJSONExceptionClass("InvalidJSONException",
                                                            &RuntimeExceptionClass);

// An exception that is no JSONException is looked up as the other class. Callers test the result
// for null before they use it.
JSONParseExceptionData* ParseExceptionData(RuntimeObject* exception) {
  return JSONExceptionClass.IsInstance(exception) ? JSONExceptionClass.GetData(exception)
                                                  : InvalidJSONExceptionClass.GetData(exception);
}

// Turns a Variant into JSON by its type code. Dictionaries become maps, other objects become
// strings where they convert, and the listed types with no JSON form are refused by name. One
// writer makes one text, since its generator keeps depth and characters from one value to the
// next.
class ClassicJSONWriter final : public JSONWriter {
 public:
  ClassicJSONWriter(std::optional<size_t> indentation, string decimalFormat)
      : JSONWriter(JSONGenerator(indentation)), mDecimalFormat(std::move(decimalFormat)) {}

  bool WriteJSONVariant(RuntimeObject* value, Path path) {
    const int64_t type = VarType(value);
    // The array flag is a bit within the type code, so it is tested before the switch, whose cases
    // match whole codes.
    if (type & kVarTypeArray) return WriteJSONArray(AsArray(value), path);
    switch (type) {
      case kVarTypeNil: return WriteJSONNull(path);
      case kVarTypeInt32: return WriteJSONInteger(VariantToInt64(value), path);
      case kVarTypeInt64:
        // Unsigned boxes share the type code of signed ones, and only the class tells them apart.
        // Read as signed, 9223372036854775808 would not fit, being one past the largest Int64.
        return UInt64BoxClass.IsInstance(value) ? WriteJSONUnsigned(VariantToUInt64(value), path)
                                                : WriteJSONInteger(VariantToInt64(value), path);
      case kVarTypeSingle:
      case kVarTypeDouble: return WriteJSONDouble(VariantToDouble(value), path);
      case kVarTypeBoolean: return WriteJSONBoolean(VariantToBoolean(value), path);
      case kVarTypeString: return WriteJSONString(AdoptString(VariantToString(value)), path);
      case kVarTypeText: return WriteJSONText(TextHandle::Adopt(VariantToText(value)), path);
      // Dates take the same way as objects and end as strings if they convert.
      case kVarTypeDate:
      case kVarTypeDateTime:
      case kVarTypeObject: return WriteJSONObject(value, path);
      case kVarTypeStructure: return RefuseStructure(path);
      case kVarTypeCurrency: return RefuseType("Currency", path);
      case kVarTypeColor: return RefuseType("Color", path);
      case kVarTypeCString: return RefuseType("CString", path);
      case kVarTypeWString: return RefuseType("WString", path);
      case kVarTypePString: return RefuseType("PString", path);
      case kVarTypeCFStringRef: return RefuseType("CFStringRef", path);
      case kVarTypeWindowPtr: return RefuseType("WindowPtr", path);
      case kVarTypeOSType: return RefuseType("OSType", path);
      case kVarTypePtr: return RefuseType("Ptr", path);
    }
    return Fail("Unknown Variant type", path);
  }

 private:
  bool WriteJSONObject(RuntimeObject* object, Path path) override {
    // The dictionary test comes first, so that a dictionary becomes a map and is never tried as a
    // string.
    if (DictionaryClass.IsInstance(object)) return WriteJSONDictionary(object, path);
    string converted;
    if (!TryConvertVariantToString(object, &converted)) return RefuseObject(object, path);
    // The conversion runs code that may raise, even where it reports success. Nothing is written
    // then, and the pending exception stands as the reason for the failure.
    return !IsExceptionPending() && WriteJSONString(converted, path);
  }

  // The count is read anew for each pair: an object's conversion may change the dictionary, or
  // let the application's last reference to it go.
  bool WriteJSONDictionary(RuntimeObject* dictionary, Path path) {
    const ObjectHandle kept(dictionary);
    if (!Check(mGenerator.OpenMap(), path)) return false;
    for (int64_t i = 0; i < dictionaryCount(dictionary); ++i) {
      const auto key = ObjectHandle::Adopt(dictionaryKey(dictionary, i));
      const auto value = ObjectHandle::Adopt(dictionaryValueByIndex(dictionary, i));
      // A key goes through the same dispatch as a value, and the generator refuses one that ends
      // in Verbatim or Open with kKeyIsNoString. The key is reported under the dictionary's own
      // path, the value under a path one step longer. That path points at `path` and borrows the
      // key, so it is good only during this call.
      if (!WriteJSONVariant(key.Get(), path) ||
          !WriteJSONVariant(value.Get(), {.parent = &path, .variantKey = key.Get()})) {
        return false;
      }
    }
    mGenerator.CloseMap();
    return true;
  }

  bool WriteStringWithoutEncoding(StringRef value, Path path) override {
    // The decoded Text serves only as a test. What is written are the String's own bytes.
    if (!TextFromUTF8(value.View())) return Fail("String is not valid UTF-8.", path);
    return WriteUTF8(value.View(), path);
  }

  bool WriteObjectElement(RuntimeObject* element, Path path) override {
    // Elements come back to the dispatch by type, so a dictionary within an array is written as
    // one outside it.
    return WriteJSONVariant(element, path);
  }

  JSONGenerator::Status WriteFiniteDouble(double value) override {
    // No format means the generator's twenty digits. With a format the result goes in as it is
    // spelled, and the ".0" that Double adds to a whole number is not added.
    if (mDecimalFormat.IsEmpty()) return mGenerator.Double(value);
    return mGenerator.Verbatim(FormatNumberWithSpec(mDecimalFormat, false, value).View());
  }

  void Raise(const std::string& message) override {
    RaiseExceptionWithMessage(InvalidArgumentExceptionClass, string(message, kEncodingUTF8));
  }

  string mDecimalFormat;
};

stringStorage* Generate(RuntimeObject* value, std::optional<size_t> indentation,
                        string decimalFormat) {
  // The generator throws std::bad_alloc for a text that grows too long, and this wrapper keeps
  // that from leaving the API. The writer lives inside it because Text() is a view of the writer's
  // buffer, which must be copied into a String before the writer goes.
  return RaisingIfOutOfMemory([&]() -> stringStorage* {
    ClassicJSONWriter writer(indentation, std::move(decimalFormat));
    if (!writer.WriteJSONVariant(value, {})) return nullptr;
    return string(writer.Text(), kEncodingUTF8).Release();
  });
}

string DecimalFormat(int64_t places) {
  // An empty format selects the generator's own digits.
  if (places < 0) return {};
  // Zero needs its own case, as the count of "#" below would be -1.
  if (places == 0) return {"-#", kEncodingASCII};
  // One place is always shown, and the others only where they are needed: 1 gives "-#.0" and 3
  // gives "-#.0##". The cap bounds the length of the format for a huge count.
  return {"-#.0" + std::string(std::min(places, kMostDecimalPlaces) - 1, '#'), kEncodingASCII};
}

// Zero means equal. Other results mean only that the keys differ, since VariantEqual yields no
// order, so this serves as a test of equality and not for sorting. "Name" and "name" are two keys.
int32_t CompareJSONDictionaryKeys(RuntimeObject* a, RuntimeObject* b) {
  // What a look-up in a parsed map meets: two String boxes, whose bytes compare where they lie.
  const RuntimeClass* const stringBox = StringBoxClass.Class();
  if (a && b && a->classPtr == stringBox && b->classPtr == stringBox) {
    return CompareBytes(Unbox<StringObject>(a).View(), Unbox<StringObject>(b).View());
  }
  if (VarType(a) != kVarTypeString || VarType(b) != kVarTypeString) return !VariantEqual(a, b);
  constexpr int64_t kByteWise = 0;
  return static_cast<int32_t>(StringStrCompare(AdoptString(VariantToString(a)).Get(),
                                               AdoptString(VariantToString(b)).Get(), kByteWise));
}

// The parser writes the escape of a low surrogate that no high one leads out as it stands, in the
// three bytes ED B0..BF xx, which are no UTF-8; the text itself holds no such bytes, since they are
// refused before it is parsed. A String has no place for it, and it becomes "?", as a high one
// does that no low one follows.
std::string WithLoneSurrogatesReplaced(std::string_view utf8) {
  std::string replaced;
  replaced.reserve(utf8.size());
  size_t copied = 0;
  constexpr size_t kEncodedLength = 3;
  // For "a", ED B0 80, "b" the loop stops at 1, appends "a?", and sets `copied` to 4; the tail "b"
  // follows at the end, which gives "a?b".
  for (size_t at = utf8.find('\xED'); at != std::string_view::npos && at + 1 < utf8.size();
       at = utf8.find('\xED', at + 1)) {
    // A second byte below A0 belongs to an ordinary character, such as ED 95 9C for U+D55C, and
    // stays in the run still to be copied.
    if (static_cast<uint8_t>(utf8[at + 1]) < 0xA0) continue;
    replaced.append(utf8.substr(copied, at - copied)).push_back('?');
    copied = at + kEncodedLength;
    // The loop's step searches from `at` + 1, which is then the byte just after the replaced
    // sequence.
    at = copied - 1;
  }
  // `copied` may lie past the end if the last sequence is cut short, and substr would throw for
  // such a start.
  return replaced.append(utf8.substr(std::min(copied, utf8.size())));
}

// What the parser makes for this API.
struct ClassicValues {
  using Value = ObjectHandle;
  static constexpr int32_t kElementType = kArrayOfObject;

  static Value FromBoolean(bool value) { return Value::Adopt(BooleanToVariant(value)); }
  static Value FromInt32(int32_t value) { return Value::Adopt(Int32ToVariant(value)); }
  static Value FromInt64(int64_t value) { return Value::Adopt(Int64ToVariant(value)); }
  static Value FromDouble(double value) { return Value::Adopt(DoubleToVariant(value)); }
  static Value FromContainer(ObjectHandle container) { return container; }

  // Most characters from U+D000 to U+D7FF start with the byte of a surrogate's encoding too.
  static Value FromUTF8(std::string_view bytes) {
    // Without the byte ED there can be no surrogate, so most strings are spared the copy.
    if (bytes.find('\xED') == std::string_view::npos) return FromValidUTF8(bytes);
    return FromValidUTF8(WithLoneSurrogatesReplaced(bytes));
  }

  static Value FromValidUTF8(std::string_view bytes) {
    return Value::Adopt(StringToVariant(string(bytes, kEncodingUTF8).Get()));
  }

  static ObjectHandle NewDictionary() {
    ObjectHandle dictionary = DictionaryClass.NewInstance();
    // The comparison is set before Store adds a pair, so that all keys of the map are matched by
    // one rule.
    if (dictionary) DictionaryClass.GetData(dictionary)->SetKeyEquals(CompareJSONDictionaryKeys);
    return dictionary;
  }

  // Keys and values take turns. The dictionary takes over their references.
  static void Store(RuntimeObject* dictionary, std::span<Value> keysAndValues) {
    Dictionary* const pairs = DictionaryClass.GetData(dictionary);
    if (!pairs) return;
    pairs->Reserve(keysAndValues.size() / 2);
    ObjectHandle hold;
    // An odd last item has no partner and is left out. After an exception the remaining pairs stay
    // unstored, and the moved handles in the span are not to be used again.
    for (size_t i = 0; i + 1 < keysAndValues.size() && !IsExceptionPending(); i += 2) {
      pairs->Set(std::move(keysAndValues[i]), std::move(keysAndValues[i + 1]), hold);
    }
  }

  // Message and offset are filled in before the raise, so that a handler finds them. The offset
  // counts characters, not bytes: an "é" before the error adds one, though it takes two bytes.
  static void Raise(const JSONSyntaxError& error) {
    const ObjectHandle exception = JSONExceptionClass.NewInstance();
    if (!exception) return;
    JSONParseExceptionData& data = *JSONExceptionClass.GetData(exception);
    data.message = string(error.message, kEncodingUTF8);
    data.offset = error.offset;
    RuntimeRaiseException(exception.Get());
  }
};

}  // namespace
}  // namespace vell

using namespace vell;

stringStorage* GenerateJSONString(RuntimeObject* value, stringStorage* format, bool expanded) {
  // Without expansion there is no indentation at all, and hence no line break either. The format
  // is read as a C string and so ends at its first zero byte.
  return Generate(value, expanded ? std::optional(kDefaultIndentation) : std::nullopt,
                  string(StringRef(format).CString(), kEncodingASCII));
}

stringStorage* GenerateJSONStringWithOptions(RuntimeObject* value, bool compact,
                                             int64_t decimalPlaces, int64_t indentation) {
  // A negative indentation counts as 0, which is not the same as compact: each value still gets
  // its own line, only without leading spaces.
  const size_t spaces = std::max<int64_t>(indentation, 0);
  return Generate(value, compact ? std::nullopt : std::optional(spaces),
                  DecimalFormat(decimalPlaces));
}

RuntimeObject* ParseJSONString(stringStorage* text) {
  // The bytes go to the parser as they lie, with no conversion from the String's own encoding.
  // Release hands the reference to the caller.
  return JSONParser<ClassicValues>().Parse(StringRef(text).View()).Release();
}

// Takes either of the two exception classes, and gives 0 where there is no data.
int64_t InvalidJSONException_Offset(RuntimeObject* self) {
  const auto* exception = ParseExceptionData(self);
  return exception ? exception->offset : 0;
}

void InvalidJSONException_SetOffset(RuntimeObject* self, int64_t offset) {
  if (auto* exception = ParseExceptionData(self)) exception->offset = offset;
}
