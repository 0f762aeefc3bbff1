#include "values/number/conversion_api.h"

#include "core/encoding/conversion.h"
#include "core/encoding/text_encoding.h"
#include "core/exception/raise.h"
#include "core/text/text_string.h"

namespace vell {

void RaiseInvalidArgument(Api api, const TextHandle& message) {
  if (api == Api::kString) {
    return RaiseExceptionWithMessage(InvalidArgumentExceptionClass, TextToUTF8(message).c_str());
  }
  RaiseFrameworkException(FrameworkInvalidArgumentExceptionClass, message);
}

void RaiseBadData(Api api, const TextHandle& message) {
  if (api == Api::kString) {
    return RaiseExceptionWithMessage(InvalidArgumentExceptionClass, StringFromText(message));
  }
  RaiseFrameworkException(FrameworkBadDataExceptionClass, message);
}

TextHandle ArgumentToText(stringStorage* argument) {
  const string value(argument);
  return TextFromString(value.Encoding() == kEncodingUnknown ? value.WithEncoding(kEncodingASCII)
                                                             : value);
}

TextHandle ArgumentToReadableText(stringStorage* argument) {
  string utf8 = WithBytesIn(kEncodingUTF8, argument);
  // Bytes in an encoding that nothing converts are read as they stand.
  if (utf8.IsEmpty()) utf8 = string(argument);
  ErrorOr<TextHandle> text = UTF8Encoding().ConvertDataToText(utf8.View(), Lossy::kYes);
  return text.HasValue() ? std::move(text.Value()) : TextHandle();
}

std::optional<std::string> UTF8OrRaise(const TextHandle& text) {
  ErrorOr<std::string> bytes = UTF8Encoding().ConvertTextToData(text, Lossy::kNo);
  if (bytes.RaiseIfError()) return std::nullopt;
  return std::move(bytes.Value());
}

}  // namespace vell
