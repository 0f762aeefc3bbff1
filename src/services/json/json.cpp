// JSON from and to Auto values, in Texts.

#include "vell/json.h"

#include <span>

#include "core/encoding/text_encoding.h"
#include "core/exception/raise.h"
#include "core/object/code.h"
#include "core/text/text_compare.h"
#include "core/text/text_string.h"
#include "services/json/parser.h"
#include "services/json/writer.h"
#include "values/auto/auto.h"
#include "values/dictionary/vell_dictionary.h"
#include "vell/dictionary.h"

namespace vell {
namespace {

ClassDecl<JSONParseExceptionData> FrameworkInvalidJSONExceptionClass(
    "Vell.Data.InvalidJSONException", &RuntimeExceptionClass);

// Writes Auto values without indentation. Its rules are stricter than those of the classic writer:
// an object must be a dictionary, and a String must state its encoding.
class FrameworkJSONWriter final : public JSONWriter {
 public:
  FrameworkJSONWriter() : JSONWriter(JSONGenerator()) {}

 private:
  bool WriteJSONObject(RuntimeObject* object, Path path) override {
    // No conversion to a string is tried for other objects.
    return VellDictionaryClass.IsInstance(object) ? WriteJSONDictionary(object, path)
                                                  : RefuseObject(object, path);
  }

  bool WriteJSONDictionary(RuntimeObject* dictionary, Path path) {
    if (!Check(mGenerator.OpenMap(), path)) return false;
    const auto iterator = ObjectHandle::Adopt(Vell_DictionaryGetIterator(dictionary));
    // The iterator stands before the first entry, so it moves before each read. Without an
    // iterator the loop is skipped, and the last line of the method decides the outcome.
    while (iterator && Vell_DictionaryIteratorMoveNext(iterator.Get())) {
      const auto entry = ObjectHandle::Adopt(Vell_DictionaryIteratorValue(iterator.Get()));
      if (!entry) return false;
      const auto key = AutoRef::Adopt(Vell_DictionaryEntryKey(entry.Get()));
      const auto value = AutoRef::Adopt(Vell_DictionaryEntryValue(entry.Get()));
      // The value's path borrows this key and the parent's path, both of which outlive the call.
      if (!WriteJSONAuto(key.Get(), path) ||
          !WriteJSONAuto(value.Get(), {.parent = &path, .autoKey = key.Get()})) {
        return false;
      }
    }
    mGenerator.CloseMap();
    // The loop also ends when an exception stops the iterator, so a pending one tells a map cut
    // short from a complete one.
    return !IsExceptionPending();
  }

  bool WriteStringWithoutEncoding(StringRef, Path path) override {
    // Such a String is refused even if its bytes would be valid UTF-8.
    return Fail("String value does not have a specified encoding.", path);
  }

  void Raise(const std::string& message) override {
    RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass, TextFromUTF8(message));
  }
};

// Nil is no name, so it is ordered among the keys of other kinds.
bool IsName(RuntimeAuto key) {
  const AutoTypes kind = AutoTypeCodeOf(key);
  return key != kNilAuto && (kind == AutoTypes::Text || kind == AutoTypes::String);
}

// Call it only for a key that IsName accepts, because whatever is not a Text is read as a String.
TextHandle NameOf(RuntimeAuto key) {
  return AutoTypeCodeOf(key) == AutoTypes::Text ? TextHandle(AutoTextValue(key))
                                                : TextFromString(string(AutoStringValue(key)));
}

// Names are told apart by case. A String that the application uses as a name is ordered by its
// characters, as a Text is: RuntimeCompareAuto would put it by its bytes, against the order of
// collation ("~" and "a"), and a name would be passed over and added twice. Keys of other kinds
// follow all the names, in the order that a dictionary gives them by default.
int64_t CompareJSONDictionaryKeysHandler(RuntimeObject*, RuntimeAuto a, RuntimeAuto b) {
  const bool isNameA = IsName(a);
  const bool isNameB = IsName(b);
  if (isNameA && isNameB) return TextCompareAsKeys(NameOf(a), NameOf(b), {.caseSensitive = true});
  // The sign turns with the arguments, as an order requires: "a" against 5 gives -1, and 5 against
  // "a" gives 1.
  if (isNameA || isNameB) return isNameA ? -1 : 1;
  return CompareKeysByDefault(a, b);
}

// Bytes that are not valid raise an exception instead of being replaced. Empty input is not
// decoded and gives an empty handle.
TextHandle DecodeOrRaise(std::string_view utf8) {
  return utf8.empty() ? TextHandle()
                      : UTF8Encoding().ConvertDataToText(utf8, Lossy::kNo).ValueOrRaise();
}

// What the parser makes for this API.
struct FrameworkValues {
  using Value = AutoRef;
  static constexpr int32_t kElementType = kArrayOfAuto;

  static Value FromBoolean(bool value) { return Value::Adopt(RuntimeCreateAutoFromBoolean(value)); }
  static Value FromInt32(int32_t value) { return Value::Adopt(RuntimeCreateAutoFromInt32(value)); }
  static Value FromInt64(int64_t value) { return Value::Adopt(RuntimeCreateAutoFromInt64(value)); }
  static Value FromDouble(double value) { return Value::Adopt(RuntimeCreateAutoFromDouble(value)); }

  static Value FromContainer(const ObjectHandle& container) {
    // The Auto is made from a borrowed pointer, and the caller's handle keeps its own reference.
    return Value::Adopt(RuntimeCreateAutoFromObject(container.Get()));
  }

  static Value FromUTF8(std::string_view bytes) {
    return Value::Adopt(RuntimeCreateAutoFromText(DecodeOrRaise(bytes).Get()));
  }

  static ObjectHandle NewDictionary() {
    constexpr uint32_t kCompareKeysEvent = 0;
    ObjectHandle dictionary = VellDictionaryClass.NewInstance();
    if (!dictionary) return nullptr;
    // The handler is in place before the first key is stored. Keys put in under another order
    // could not be found reliably under this one.
    RuntimeAddEventHandler(dictionary.Get(), kCompareKeysEvent,
                           UntypedCode(CompareJSONDictionaryKeysHandler), nullptr);
    return dictionary;
  }

  // Keys and values take turns.
  static void Store(RuntimeObject* dictionary, std::span<Value> keysAndValues) {
    // Stops at the first exception, which leaves the pairs before it in the dictionary. The span
    // keeps its own references, since the values are passed on without being moved.
    for (size_t i = 0; i + 1 < keysAndValues.size() && !IsExceptionPending(); i += 2) {
      Vell_DictionarySetValueForKey(dictionary, keysAndValues[i].Get(), keysAndValues[i + 1].Get());
    }
  }

  static void Raise(const JSONSyntaxError& error) {
    const ObjectHandle exception =
        MakeFrameworkException(FrameworkInvalidJSONExceptionClass, TextFromUTF8(error.message));
    if (!exception) return;
    // The offset is set before the raise, so that a handler can read it.
    FrameworkInvalidJSONExceptionClass.GetData(exception)->offset = error.offset;
    RuntimeRaiseException(exception.Get());
  }
};

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeText* GenerateJSON(RuntimeAuto value) {
  return RaisingIfOutOfMemory([&]() -> RuntimeText* {
    FrameworkJSONWriter writer;
    // Text() is a view into the writer, so it is decoded while the writer still lives. A failed
    // write gives null, with no attempt to decode the unfinished text.
    return writer.WriteJSONAuto(value, {}) ? DecodeOrRaise(writer.Text()).Release() : nullptr;
  });
}

RuntimeAuto ParseJSON(RuntimeText* text) {
  // The parser reads UTF-8, so the Text is converted first, and without loss: if that fails, the
  // exception is raised and nothing is parsed. `bytes` must last until Parse returns. Error
  // offsets still suit the Text, as they count characters and not the bytes made here.
  auto bytes = UTF8Encoding().ConvertTextToData(text, Lossy::kNo);
  if (bytes.RaiseIfError()) return kNilAuto;
  return JSONParser<FrameworkValues>().Parse(bytes.Value()).Release();
}

int64_t VellCore_InvalidJSONException_Offset(RuntimeObject* self) {
  // An exception without this data reads as offset 0, and the setter below leaves it alone.
  const auto* exception = FrameworkInvalidJSONExceptionClass.GetData(self);
  return exception ? exception->offset : 0;
}

void VellCore_InvalidJSONException_SetOffset(RuntimeObject* self, int64_t offset) {
  if (auto* exception = FrameworkInvalidJSONExceptionClass.GetData(self))
    exception->offset = offset;
}
