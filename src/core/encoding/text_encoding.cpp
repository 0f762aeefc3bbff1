/*
 * Converts between Text and bytes with ICU converters, and carries the chosen encoding inside a
 * framework object. A name passes CheckEncodingName first; the resulting TextEncodingImp is then
 * stored by NewTextEncodingObject and found again by GetTextEncodingImp. Each conversion opens a
 * converter for itself, since ICU converters hold state. Conversions hand their errors back in an
 * ErrorOr, while CheckEncodingName raises at once.
 */
#include "core/encoding/text_encoding.h"

#include <new>
#include <utility>

#include "base/bytes.h"
#include "core/exception/raise.h"
#include "core/object/class_decl.h"
#include "core/text/icu_handles.h"
#include "core/text/text_buffer.h"
#include "core/text/text_string.h"

namespace vell {
namespace {

// Empty until NewTextEncodingObject fills it, as an instance can exist without an encoding.
struct TextEncodingData {
  std::optional<TextEncodingImp> imp;
};

ClassDecl<TextEncodingData> FrameworkTextEncodingClass("Vell.Core.TextEncoding");

constexpr char kInvalidCharacterMessage[] = "Encountered invalid character.";
constexpr char kEncodingFailedMessage[] =
    "An unexpected failure occurred when converting text to data.";
constexpr char kDecodingFailedMessage[] =
    "An unexpected failure occurred when converting data to text.";

Failure ConversionFailure(const TextHandle& message) {
  return {MakeFrameworkException(RuntimeExceptionClass, message)};
}

// A character that cannot be mapped, one cut off at the end of the input, and a malformed one. A
// buffer overflow is not among them, so the measuring pass of ConvertTextToData is not mistaken
// for bad input.
bool IsInvalidCharacter(UErrorCode status) {
  return status == U_INVALID_CHAR_FOUND || status == U_TRUNCATED_CHAR_FOUND ||
         status == U_ILLEGAL_CHAR_FOUND;
}

// `direction` is "to" or "from", for the message.
ErrorOr<ConverterHandle> OpenConverter(const std::string& name, Lossy lossy,
                                       const char* direction) {
  UErrorCode status = U_ZERO_ERROR;
  ConverterHandle converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status)) {
    return ConversionFailure(
        FormatText("Converting %s %s encoding is not supported.", direction, name.c_str()));
  }
  // A newly opened converter substitutes what it cannot convert, which is the lossy behaviour
  // already.
  if (lossy == Lossy::kYes) return converter;

  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  // ICU functions do nothing when the status they receive is a failure, so one check after both
  // calls covers the two.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return ConversionFailure("Could not disable lossy mode.");
  return converter;
}

// Turns exhausted memory into false, which lets the callers answer with a Failure instead of a C++
// exception.
bool TryResize(std::string& bytes, size_t size) {
  try {
    bytes.resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The name ends at a zero, as ICU will read it.
bool IsConverterName(const std::string& name) {
  // An empty name has to be refused here, because ucnv_open would take it as a request for the
  // default converter. Reading name[0] is valid even then, as a std::string ends in a zero.
  if (name.size() >= UCNV_MAX_CONVERTER_NAME_LENGTH || name[0] == '\0') return false;
  if (!AllBytesAreASCII(name)) return false;
  UErrorCode status = U_ZERO_ERROR;
  return ConverterHandle(ucnv_open(name.c_str(), &status)) != nullptr;
}

}  // namespace

// Other aliases of UTF-8 are not recognised and simply take the way through a converter.
bool TextEncodingImp::IsUTF8() const { return EqualsIgnoringCase(mName, "UTF-8"); }

ErrorOr<TextHandle> TextEncodingImp::IANAName() const {
  UErrorCode status = U_ZERO_ERROR;
  const char* name = ucnv_getStandardName(mName.c_str(), "IANA", &status);
  if (!name) return ConversionFailure("Cannot retrieve IANA name from encoding name");
  return TextFromUTF8(name);
}

ErrorOr<std::string> TextEncodingImp::ConvertTextToData(const TextHandle& text, Lossy lossy) const {
  std::string bytes;
  if (!text) return bytes;
  // An empty result means that the shortcut did not apply, and the converter below decides what
  // happens to the text.
  if (const string utf8 = IsUTF8() ? StringFromText(text) : string(); !utf8.IsEmpty()) {
    if (!TryResize(bytes, utf8.Length())) return ConversionFailure(kEncodingFailedMessage);
    utf8.View().copy(bytes.data(), bytes.size());
    return bytes;
  }
  const ConverterHandle converter = VELL_TRY(OpenConverter(mName, lossy, "to"));

  UErrorCode status = U_ZERO_ERROR;
  const auto convert = [&] {
    // Has to be reset for the second pass: the first normally leaves an overflow error, with which
    // ICU would return at once.
    status = U_ZERO_ERROR;
    return ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                           text.UTF16Buffer(), text.UnitCount(), &status);
  };
  // With `bytes` still empty the capacity is 0, so this pass only measures. Three letters bound
  // for ISO-8859-1 give 3; the string grows to 3 bytes and the second pass fills them.
  const int32_t length = convert();
  if (IsInvalidCharacter(status)) return ConversionFailure(kInvalidCharacterMessage);
  if (length < 0 || !TryResize(bytes, static_cast<size_t>(length))) {
    return ConversionFailure(kEncodingFailedMessage);
  }
  convert();
  // The buffer fits exactly and leaves no room for a terminating zero. ICU reports that as a
  // warning, which U_FAILURE does not count.
  if (U_FAILURE(status)) return ConversionFailure(kEncodingFailedMessage);
  return bytes;
}

ErrorOr<TextHandle> TextEncodingImp::ConvertDataToText(std::string_view bytes, Lossy lossy) const {
  if (bytes.empty()) return TextHandle();
  // ICU takes lengths as int32_t, so a larger size would be cut by the cast below.
  if (!std::in_range<int32_t>(bytes.size())) return ConversionFailure(kDecodingFailedMessage);
  // A null Text falls through to the converter, which replaces or reports the damaged bytes
  // according to `lossy`.
  if (TextHandle text = IsUTF8() ? TextFromUTF8(bytes) : TextHandle()) return text;
  const ConverterHandle converter = VELL_TRY(OpenConverter(mName, lossy, "from"));

  const auto convert = [&](UChar* units, int32_t capacity, UErrorCode* status) {
    return ucnv_toUChars(converter.get(), units, capacity, bytes.data(),
                         static_cast<int32_t>(bytes.size()), status);
  };
  UErrorCode status = U_ZERO_ERROR;
  TextHandle text = TextFromICU(convert, status);
  // Bytes that hold no character, such as a byte-order mark alone, give the empty Text.
  if (text || U_SUCCESS(status)) return text;
  if (IsInvalidCharacter(status)) return ConversionFailure(kInvalidCharacterMessage);
  return ConversionFailure(kDecodingFailedMessage);
}

std::optional<TextEncodingImp> CheckEncodingName(const TextHandle& name) {
  if (!name) {
    RaiseExceptionWithMessage(RuntimeExceptionClass, "Encoding name cannot be empty");
    return std::nullopt;
  }
  std::string bytes = TextToUTF8(name);
  if (IsConverterName(bytes)) return TextEncodingImp(std::move(bytes));
  RaiseExceptionWithMessage(RuntimeExceptionClass, "Invalid encoding name");
  return std::nullopt;
}

const TextEncodingImp& UTF8Encoding() {
  // Never destroyed, so the reference stays valid during program exit; initialization of the
  // static is thread-safe.
  static const auto& sUTF8Encoding = *new TextEncodingImp("UTF-8");
  return sUTF8Encoding;
}

ObjectHandle NewTextEncodingObject(TextEncodingImp encoding) {
  ObjectHandle object = FrameworkTextEncodingClass.NewInstance();
  // When no instance could be made, the null handle is returned and the encoding is dropped.
  if (object) FrameworkTextEncodingClass.GetData(object)->imp = std::move(encoding);
  return object;
}

const TextEncodingImp* GetTextEncodingImp(RuntimeObject* object) {
  return ImpOrRaise(FrameworkTextEncodingClass, object);
}

}  // namespace vell
