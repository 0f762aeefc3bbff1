#include "services/streams/text_form.h"

namespace vell {
namespace {

using namespace std::string_view_literals;

// A Unicode encoding whose code units are wider than a byte.
struct WideEncoding {
  const char* name;
  std::string_view mark;
  std::string_view carriageReturn;
  std::string_view lineFeed;
};

constexpr WideEncoding kWideEncodings[] = {
    {"UTF-16BE", "\xFE\xFF"sv, "\0\r"sv, "\0\n"sv},
    {"UTF-16LE", "\xFF\xFE"sv, "\r\0"sv, "\n\0"sv},
    {"UTF-32BE", "\0\0\xFE\xFF"sv, "\0\0\0\r"sv, "\0\0\0\n"sv},
    {"UTF-32LE", "\xFF\xFE\0\0"sv, "\r\0\0\0"sv, "\n\0\0\0"sv},
};

TextForm FormOf(const WideEncoding& wide, std::string_view mark) {
  return {.encoding = TextEncodingImp(wide.name),
          .carriageReturn = std::string(wide.carriageReturn),
          .lineFeed = std::string(wide.lineFeed),
          .mark = std::string(mark)};
}

bool ReadsAsLineFeed(const TextEncodingImp& encoding, const std::string& bytes) {
  ErrorOr<TextHandle> text = encoding.ConvertDataToText(bytes, Lossy::kYes);
  return text.HasValue() && text.Value().Units() == u"\n";
}

// A pipe has no position, and is taken to be at its start.
ErrorOr<std::string> LeadingBytes(FileIOStreamPOSIXImp& file, size_t count) {
  ErrorOr<uint64_t> position = file.Position();
  if (position.HasValue()) VELL_TRY(file.SetPosition(0));
  std::string bytes(count, '\0');
  ErrorOr<size_t> countRead = file.ReadUpTo(bytes.data(), count);
  if (position.HasValue()) VELL_TRY(file.SetPosition(position.Value()));
  bytes.resize(VELL_TRY(std::move(countRead)));
  if (!position.HasValue()) file.Unread(bytes);
  return bytes;
}

}  // namespace

// An encoding has many names, so it is told by what it makes of a line feed.
TextForm TextForm::OfNewFile(const TextEncodingImp& encoding) {
  ErrorOr<std::string> sample = encoding.ConvertTextToData("\n", Lossy::kYes);
  const std::string_view bytes = sample.HasValue() ? sample.Value() : ""sv;
  for (const WideEncoding& wide : kWideEncodings) {
    if (bytes == wide.lineFeed) return FormOf(wide, {});
    if (bytes == std::string(wide.mark).append(wide.lineFeed)) return FormOf(wide, wide.mark);
  }
  TextForm form;
  form.encoding = encoding;
  return form;
}

ErrorOr<TextForm> TextForm::OfFile(FileIOStreamPOSIXImp& file, const TextEncodingImp& encoding) {
  TextForm form = OfNewFile(encoding);
  if (form.mark.empty()) return form;
  const std::string start = VELL_TRY(LeadingBytes(file, form.mark.size()));

  for (const WideEncoding& wide : kWideEncodings) {
    if (wide.mark.size() != form.mark.size()) continue;
    if (start == wide.mark) return FormOf(wide, wide.mark);
    // Without a mark, the order is the one that the encoding assumes.
    if (ReadsAsLineFeed(encoding, std::string(wide.lineFeed))) form = FormOf(wide, wide.mark);
  }
  return form;
}

}  // namespace vell
