#include "host/plugin/strings.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/check.h"
#include "core/encoding/conversion.h"
#include "core/encoding/text_encoding.h"
#include "core/exception/raise.h"
#include "core/string/string.h"
#include "core/string/string_functions.h"
#include "core/string/string_ops.h"
#include "core/text/text.h"
#include "core/text/text_compare.h"
#include "vell/string.h"
#include "vell/text.h"
#include "vell/variant.h"

namespace vell {
namespace {

// What a Nil String reads as: an empty C string.
const char sNullBuffer[8] = {};

void ClearStringData(PluginStringData& record) {
  record.data = nullptr;
  record.length = 0;
  record.encoding = kEncodingUnknown;
  record.string = nullptr;
  record.allocated = 0;
}

// The encoding of that name, when there is a converter for it; whatever the look-up raises is
// dropped, since plug-ins see no exceptions.
std::optional<TextEncodingImp> EncodingNamed(const char* name) {
  std::optional<TextEncodingImp> encoding;
  const ObjectHandle raised =
      CallCatchingException([&] { encoding = CheckEncodingName(TextFromUTF8(name)); });
  if (raised) return std::nullopt;
  return encoding;
}

}  // namespace

stringStorage* QUIMBuildString(const char* bytes, uint32_t length) {
  return QUIMBuildStringWithEncoding(bytes, length, kEncodingUnknown);
}

stringStorage* QUIMBuildStringWithEncoding(const char* bytes, uint32_t length, uint32_t encoding) {
  if (!bytes) length = 0;
  return string(std::string_view(bytes ? bytes : "", length), encoding).Release();
}

void QUIMLockString(stringStorage* text) { RuntimeLockString(text); }
void QUIMUnlockString(stringStorage* text) { RuntimeUnlockString(text); }

uint32_t QUIMGetStringEncoding(stringStorage* text) {
  return text ? text->mEncoding : kEncodingASCII;
}

void QUIMSetStringEncoding(stringStorage* text, uint32_t encoding) {
  if (!text) return;
  text->mEncoding = encoding;
  text->mCharCount = 0;  // counted anew in the new encoding
}

stringStorage* QUIMConvertString(stringStorage* text, uint32_t encoding) {
  return ConvertStringEncoding(StringRef(text), encoding).Release();
}

uint32_t QUIMGetFontEncoding(const char* fontName) {
  return FontNameTextEncoding(string(fontName, kEncodingUTF8));
}

const char* StringGetCString(stringStorage* text) { return StringRef(text).CString(); }

const uint8_t* StringGetPString(stringStorage* text) {
  return text ? text->mBuffer : reinterpret_cast<const uint8_t*>(sNullBuffer);
}

void QUIMStripAmpersands(stringStorage** text) {
  if (!text || !*text) return;
  string stripped = stripAmpersandsCopy(StringRef(*text));
  RuntimeUnlockString(*text);
  *text = stripped.Release();
}

bool PluginGetStringData(stringStorage* text, uint32_t encoding, PluginStringData* record) {
  if (!VELL_CHECK_AS(record, "outData")) return false;
  if (!text) {
    VELL_CHECK_AS(sNullBuffer[0] == 0, "sNullBuffer == 0");
    ClearStringData(*record);
    record->data = sNullBuffer;
    return true;
  }
  const StringRef view(text);
  if (view.Encoding() == encoding) {
    RuntimeLockString(text);
    record->data = view.CString();
    record->length = view.Length();
    record->string = text;
  } else {
    record->string = nullptr;
    record->data = nullptr;
    record->length = 0;
    const int64_t needed = GetStringOps().GetBytes(view, nullptr, 0, encoding);
    if (needed > 0) {
      auto* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(needed) + 4));
      if (!buffer) return false;
      const int64_t written = GetStringOps().GetBytes(view, buffer, needed, encoding);
      std::memset(buffer + written, 0, 4);
      record->data = buffer;
      record->length = static_cast<uint64_t>(written);
    }
  }
  if (record->length != 0) {
    record->encoding = encoding;
    record->allocated = 1;
    return true;
  }
  if (record->string)
    RuntimeUnlockString(record->string);
  else
    std::free(const_cast<char*>(record->data));
  ClearStringData(*record);
  return false;
}

void PluginDisposeStringData(PluginStringData* record) {
  if (!VELL_CHECK_AS(record, "data") || record->allocated == 0) return;
  if (record->string) {
    RuntimeUnlockString(record->string);
  } else {
    std::free(const_cast<char*>(record->data));
  }
  ClearStringData(*record);
}

void PluginLockText(RuntimeText* text) { RuntimeLockText(text); }
void PluginUnlockText(RuntimeText* text) { RuntimeUnlockText(text); }

RuntimeText* PluginConcatenateText(RuntimeText* a, RuntimeText* b) {
  return RuntimeConcatText(a, b);
}

RuntimeObject* PluginNewVariantText(RuntimeText* text) { return TextToVariant(text); }

int32_t PluginCompareText(RuntimeText* a, RuntimeText* b, int64_t options) {
  if (options != 0 && options != 1) return 0;
  return TextCompare(a, b, {.caseSensitive = options == 1, .localeID = ""});
}

RuntimeText* PluginCreateTextFromUTF8(const char* bytes) {
  if (!bytes || !*bytes) return nullptr;
  return TextFromUTF8(bytes).Release();
}

RuntimeText* PluginBuildText(const char* bytes, uint64_t length, const char* encodingName) {
  if (!encodingName) return nullptr;
  const std::optional<TextEncodingImp> encoding = EncodingNamed(encodingName);
  if (!encoding) return nullptr;
  ErrorOr<TextHandle> text = encoding->ConvertDataToText(
      std::string_view(bytes ? bytes : "", bytes ? length : 0), Lossy::kYes);
  return text.HasValue() ? text.Value().Release() : nullptr;
}

PluginTextData* PluginGetTextData(RuntimeText* text, const char* encodingName, int8_t allowLossy) {
  if (!encodingName) return nullptr;
  const std::optional<TextEncodingImp> encoding = EncodingNamed(encodingName);
  if (!encoding) return nullptr;
  ErrorOr<std::string> bytes =
      encoding->ConvertTextToData(text, allowLossy ? Lossy::kYes : Lossy::kNo);
  if (!bytes.HasValue()) return nullptr;
  const std::string& encoded = bytes.Value();
  auto* record = static_cast<PluginTextData*>(std::malloc(sizeof(PluginTextData)));
  auto* data = static_cast<char*>(std::malloc(encoded.empty() ? 1 : encoded.size()));
  char* name = strdup(encodingName);
  if (!record || !data || !name) {
    std::free(record);
    std::free(data);
    std::free(name);
    return nullptr;
  }
  std::memcpy(data, encoded.data(), encoded.size());
  *record = {.data = data, .size = encoded.size(), .encodingName = name};
  return record;
}

void PluginDisposeTextData(PluginTextData* record) {
  if (!record) return;
  std::free(record->data);
  std::free(record->encodingName);
  std::free(record);
}

}  // namespace vell
