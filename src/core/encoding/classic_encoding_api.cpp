// The classic TextEncoding and TextConverter classes and the Encodings module.
#include <unicode/utf16.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/bytes.h"
#include "core/encoding/conversion.h"
#include "core/encoding/encoding_names.h"
#include "core/encoding/encoding_object.h"
#include "core/encoding/japanese_detector.h"
#include "core/encoding/unicode.h"
#include "core/object/class_decl.h"
#include "vell/encoding.h"

namespace vell {
namespace {

// Keeps the fields as they were asked for beside the code composed from them: the base, variant
// and format getters and the internet name read the fields, while equality and conversion go by
// the code.
struct TextEncodingObject : RuntimeObject {
  EncodingFields fields;
  uint32_t filled;
  TextEncodingCode code;
  // The position of the Encodings module at which it was last handed out, or 0.
  std::atomic<int64_t> index;
};
static_assert(sizeof(TextEncodingObject) == 80);

struct TextConverterObject : RuntimeObject {
  TextEncodingCode source;
  TextEncodingCode target;
  uint64_t reserved;
};
static_assert(sizeof(TextConverterObject) == 64);

ClassDecl<TextConverterObject> TextConverterClass("TextConverter");
ClassDecl<TextEncodingObject> TextEncodingClass("TextEncoding");

// Nil is an ordinary argument here, so it is not reported.
TextEncodingObject* EncodingOrNil(RuntimeObject* object) {
  return object ? TextEncodingClass.GetData(object) : nullptr;
}

ObjectHandle NewEncodingObject(const EncodingFields& fields) {
  ObjectHandle object = TextEncodingClass.NewInstance();
  if (TextEncodingObject* encoding = EncodingOrNil(object.Get())) {
    encoding->fields = fields;
    encoding->filled = 1;
    encoding->code = ComposeTextEncoding(fields);
  }
  return object;
}

// Nil for kEncodingUnknown.
ObjectHandle NewEncodingObject(TextEncodingCode code) {
  return code == kEncodingUnknown ? nullptr : NewEncodingObject(DecomposeTextEncoding(code));
}

// The one object of each code that has been asked for. They live as long as the process.
class EncodingObjectCache {
 public:
  ObjectHandle Get(TextEncodingCode code) {
    if (ObjectHandle known = Find(code)) return known;
    // Made outside the lock, since the application's constructor hook may run.
    const ObjectHandle fresh = NewEncodingObject(code);
    if (!fresh) return nullptr;
    const std::lock_guard lock(mMutex);
    // Two threads may both have missed and made an object. try_emplace keeps the one that got in
    // first and both callers receive it, so a code never has two shared objects.
    return mObjects.try_emplace(code, fresh).first->second;
  }

 private:
  // Takes and releases the lock itself. Get must not hold the mutex when it calls this, because
  // one thread cannot lock a std::mutex twice.
  ObjectHandle Find(TextEncodingCode code) {
    const std::lock_guard lock(mMutex);
    const auto found = mObjects.find(code);
    return found == mObjects.end() ? nullptr : found->second;
  }

  std::mutex mMutex;
  std::unordered_map<TextEncodingCode, ObjectHandle> mObjects;
};

ObjectHandle SharedEncodingObject(TextEncodingCode code) {
  static auto& sCache = *new EncodingObjectCache;
  if (code == kEncodingUnknown || !IconvNameForEncoding(code)) return nullptr;
  return sCache.Get(code);
}

ObjectHandle EncodingObjectAtPosition(int64_t position) {
  if (position == kSystemEncodingPosition) {
    // The name is not empty, so FontNameTextEncoding answers UTF-8 here, and from then on for an
    // empty name too.
    return NewEncodingObject(FontNameTextEncoding(string("System", kEncodingASCII)));
  }
  const TextEncodingCode code = EncodingAtPosition(position);
  const bool shared = code == kEncodingUTF8 || code == kEncodingUTF16 || code == kEncodingASCII;
  // The three shared codes give the same object on each call. Another code gives a new object per
  // call, and kEncodingUnknown gives nil.
  return shared ? SharedEncodingObject(code) : NewEncodingObject(code);
}

template <typename Unit>
std::string UnitBytes(uint32_t value, TextEncodingCode code) {
  // The native unit counts as little-endian, and only a big-endian code swaps it: 0x0041 becomes
  // the bytes 41 00 in UTF-16LE and 00 41 in UTF-16BE. Bits above the unit's width are cut off.
  const auto unit = static_cast<Unit>(value);
  const Unit ordered = IsBigEndianEncoding(code) ? SwapEndian(unit) : unit;
  return std::string(ViewBytes(&ordered, sizeof ordered));
}

std::string UTF16Character(uint32_t value, TextEncodingCode code) {
  // A supplementary code point is packed into the form that a caller may also pass ready made, a
  // surrogate pair with the lead in the upper half: U+1F600 becomes 0xD83DDE00. A value that is no
  // such pair gives one unit from its low 16 bits.
  if (U_IS_SUPPLEMENTARY(value)) value = uint32_t{U16_LEAD(value)} << 16 | U16_TRAIL(value);
  const std::string low = UnitBytes<uint16_t>(value, code);
  if (!IsHighSurrogate(value >> 16) || !IsLowSurrogate(value & UINT16_MAX)) return low;
  return UnitBytes<uint16_t>(value >> 16, code) + low;
}

// The most significant byte first, and without leading zeros.
std::string MultiByteCharacter(uint32_t value) {
  std::string bytes;
  // The body runs at least once, so 0 gives one zero byte. 0x82A0 puts down A0 first and then 82
  // before it, giving 82 A0.
  do {
    bytes.insert(0, 1, static_cast<char>(value));
    value >>= 8;
  } while (value != 0);
  return bytes;
}

std::string CharacterBytes(const TextEncodingObject& encoding, int64_t value) {
  const auto low32 = static_cast<uint32_t>(value);
  if (!IsUnicodeBase(TextEncodingBase(encoding.code))) return MultiByteCharacter(low32);

  // A base that names a version of Unicode leaves the form to the format field.
  const TextEncodingCode form =
      IconvNameForEncoding(encoding.code)
          ? encoding.code
          : ComposeTextEncoding({kUnicodeBase, 0, encoding.fields.format});
  if (IsUTF16Encoding(form)) return UTF16Character(low32, form);
  if (IsUTF32Encoding(form)) return UnitBytes<uint32_t>(low32, form);
  return std::string(StringFromCodePoint(value).View());
}

EncodingFields FieldsOf(RuntimeObject* object) {
  const TextEncodingObject* encoding = EncodingOrNil(object);
  return encoding ? encoding->fields : EncodingFields{};
}

}  // namespace

std::optional<TextEncodingCode> KnownEncodingCode(RuntimeObject* encoding) {
  // Nil counts as the unknown encoding, while an object of another class gives nullopt, so the
  // caller can tell the two apart.
  if (!encoding) return kEncodingUnknown;
  const TextEncodingObject* data = TextEncodingClass.GetDataIfInstance(encoding);
  return data ? std::optional(data->code) : std::nullopt;
}

}  // namespace vell

using namespace vell;

RuntimeObject* StringGetEncoding(stringStorage* text) {
  return SharedEncodingObject(StringRef(text).Encoding()).Release();
}

stringStorage* StringSetEncoding(stringStorage* text, RuntimeObject* encoding) {
  return DefineEncoding(text, encoding).Release();
}

stringStorage* StringConvertEncoding(stringStorage* text, RuntimeObject* encoding) {
  // A nil encoding reads as kEncodingUnknown, for which ConvertStringEncoding returns the text
  // with its bytes and label unchanged.
  return ConvertStringEncoding(text, GetEncodingFromTEObject(encoding)).Release();
}

RuntimeObject* getTextEncoding(int64_t base, int64_t variant, int64_t format) {
  const EncodingFields fields = {static_cast<uint32_t>(base), static_cast<uint32_t>(variant),
                                 static_cast<uint32_t>(format)};
  return NewEncodingObject(fields).Release();
}

RuntimeObject* getInternetTextEncoding(stringStorage* name) {
  return EncodingsGetter(PositionOfEncodingName(string(name)));
}

RuntimeObject* getFontTextEncoding(stringStorage* fontName) {
  return NewEncodingObject(FontNameTextEncoding(fontName)).Release();
}

RuntimeObject* guessJapaneseEncoding(stringStorage* text) {
  const StringRef source(text);
  // A label is believed without a look at the bytes; the detector sees only unlabelled text.
  const bool labelled = source.Encoding() != kEncodingUnknown;
  return NewEncodingObject(labelled ? source.Encoding() : DetectJapaneseEncoding(source.View()))
      .Release();
}

RuntimeObject* EncodingsGetter(int64_t position) {
  ObjectHandle object = EncodingObjectAtPosition(position);
  // The object may be a shared one that other threads hold, so index is atomic. It then shows the
  // latest position to all holders.
  if (TextEncodingObject* encoding = EncodingOrNil(object.Get())) encoding->index = position;
  return object.Release();
}

int64_t EncodingsCount() { return kSystemEncodingPosition - 1; }

RuntimeObject* EncodingsGetFromIndex(int64_t index) {
  // Indexes start at 0 and positions at 1, so the highest index accepted, kSystemEncodingPosition
  // - 1, reaches the system encoding, which EncodingsCount leaves out.
  return index < kSystemEncodingPosition ? EncodingsGetter(index + 1) : nullptr;
}

RuntimeObject* EncodingsGetFromCode(uint32_t code) { return GetEncodingObjectFromCode(code); }

RuntimeObject* GetEncodingObjectFromCode(uint32_t code) {
  return SharedEncodingObject(code).Release();
}

uint32_t GetEncodingFromTEObject(RuntimeObject* encoding) {
  const TextEncodingObject* data = EncodingOrNil(encoding);
  return data ? data->code : kEncodingUnknown;
}

int64_t TextEncodingcodeGetter(RuntimeObject* self, uint32_t) {
  return GetEncodingFromTEObject(self);
}

int64_t textEncodingBaseGetter(RuntimeObject* self, uint32_t) { return FieldsOf(self).base; }

int64_t textEncodingVariantGetter(RuntimeObject* self, uint32_t) { return FieldsOf(self).variant; }

int64_t textEncodingFormatGetter(RuntimeObject* self, uint32_t) { return FieldsOf(self).format; }

stringStorage* textEncodingInternetName(RuntimeObject* self) {
  const TextEncodingObject* encoding = EncodingOrNil(self);
  return encoding ? string(InternetName(encoding->fields), kEncodingASCII).Release() : nullptr;
}

stringStorage* TextEncodingChr(RuntimeObject* self, int64_t value) {
  const TextEncodingObject* encoding = EncodingOrNil(self);
  return encoding ? string(CharacterBytes(*encoding, value), encoding->code).Release() : nullptr;
}

bool TextEncodingEquals(RuntimeObject* self, RuntimeObject* other) {
  // Nil has to be settled here, since GetEncodingFromTEObject would make it equal to an object
  // whose code is kEncodingUnknown.
  if (!self || !other) return self == other;
  return GetEncodingFromTEObject(self) == GetEncodingFromTEObject(other);
}

// Data is valid when it reads as characters. Writing them back is no test: Shift-JIS, for one, has
// characters of two codes, which come back under one of them.
bool TextEncodingIsValidData(RuntimeObject* self, stringStorage* data) {
  if (!self || !data) return true;
  const TextEncodingCode code = EffectiveEncoding(GetEncodingFromTEObject(self));
  // The target must differ from the source and must not be one that ASCII reaches by a new label,
  // or the bytes would pass unread. UTF-16LE forces a real reading of ASCII too, and UTF-8 forces
  // one of UTF-16.
  const TextEncodingCode reader = IsUTF16Encoding(code) ? kEncodingUTF8 : kEncodingUTF16LE;
  // The data's own label is ignored: its bytes are taken to be in this object's encoding.
  const string bytes(StringRef(data).View(), code);
  return !ConvertStringEncodingExactly(bytes, reader).IsEmpty();
}

RuntimeObject* getTextConverter(RuntimeObject* input, RuntimeObject* output) {
  if (!input || !output) return nullptr;
  ObjectHandle object = TextConverterClass.NewInstance();
  if (TextConverterObject* converter = TextConverterClass.GetDataIfInstance(object.Get())) {
    converter->source = GetEncodingFromTEObject(input);
    converter->target = GetEncodingFromTEObject(output);
  }
  return object.Release();
}

stringStorage* textConverterConvert(RuntimeObject* self, stringStorage* text) {
  const TextConverterObject* converter = self ? TextConverterClass.GetData(self) : nullptr;
  if (!converter) return nullptr;
  if (converter->source == converter->target) {
    return string(text).WithEncoding(converter->target).Release();
  }
  // Reads the text by the converter's source code, whatever its own label, and sends even ASCII to
  // UTF-8 through iconv. The result is empty when iconv has no name for one of the codes.
  return IconvConvert(StringRef(text).View(), converter->source, converter->target).Release();
}

// Each conversion is finished within its own call, so no state is left to clear.
void textConverterClear(RuntimeObject*) {}

void textConverterDestructor(RuntimeObject*) {}
