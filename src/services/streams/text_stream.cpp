#include "services/streams/text_stream.h"

#include <algorithm>

#include "services/streams/byte_line.h"
#include "values/memory/growable_bytes.h"

namespace vell {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr size_t kWidestCodeUnit = 4;
constexpr size_t kChunkSize = 16384;
// No more can be decoded at once. It also ends the reading of an endless device.
constexpr uint64_t kLongestPiece = INT32_MAX;

}  // namespace

void TextStreamImp::SetEncoding(RuntimeObject* object, const TextEncodingImp& encoding) {
  if (object == mEncodingObject.Get()) return;
  mEncoding = &encoding;
  mForm.reset();
  mEncodingObject = ObjectHandle(object);
}

ErrorOr<bool> TextStreamImp::LearnForm() {
  if (mForm) return true;
  ErrorOr<TextForm> form = TextForm::OfFile(mFile, *mEncoding);
  if (!form.HasValue()) return form.Error();
  mForm = std::move(form.Value());
  return true;
}

ErrorOr<bool> TextInputStreamImp::Open(const std::string& path) {
  return mFile.Open(path, FileIOStreamPOSIXImp::kLockModeRead);
}

ErrorOr<TextHandle> TextInputStreamImp::Read(uint64_t count) {
  if (ErrorOr<bool> learnt = LearnForm(); !learnt.HasValue()) return learnt.Error();
  return WithoutMark(mFile.ReadText(count, mForm->encoding));
}

// The length is not asked: pipes and the files of /proc have none.
ErrorOr<TextHandle> TextInputStreamImp::ReadAll() {
  if (ErrorOr<bool> learnt = LearnForm(); !learnt.HasValue()) return learnt.Error();
  GrowableBytes bytes;
  char chunk[kChunkSize];
  while (true) {
    ErrorOr<size_t> count = mFile.ReadUpTo(chunk, sizeof chunk);
    if (!count.HasValue()) return count.Error();
    if (count.Value() == 0) return Decode(bytes.View());
    if (!bytes.Append({chunk, count.Value()}, kLongestPiece)) return IOFailure("Error reading");
  }
}

ErrorOr<TextHandle> TextInputStreamImp::ReadLine() {
  if (ErrorOr<bool> learnt = LearnForm(); !learnt.HasValue()) return learnt.Error();
  GrowableBytes line;
  char chunk[kChunkSize];
  while (true) {
    // Either several units that are known to end no line, or one that may.
    const size_t wanted = std::max(BufferedPartOfLine(), mForm->lineFeed.size());
    ErrorOr<size_t> count = mFile.ReadUpTo(chunk, wanted);
    if (!count.HasValue()) return count.Error();
    const std::string_view piece(chunk, count.Value());
    if (piece == mForm->carriageReturn) SkipLineFeed();
    if (piece.empty() || mForm->EndsLine(piece)) return Decode(line.View());
    if (!line.Append(piece, kLongestPiece)) return IOFailure("Error reading");
  }
}

size_t TextInputStreamImp::BufferedPartOfLine() const {
  const std::string_view bytes = mFile.BufferedInput().substr(0, kChunkSize);
  const size_t unitSize = mForm->lineFeed.size();
  if (unitSize == 1) return LengthOfByteLine(bytes);
  size_t length = 0;
  while (length + unitSize <= bytes.size() && !mForm->EndsLine(bytes.substr(length, unitSize))) {
    length += unitSize;
  }
  return length;
}

// The line before it is whole, so a failure here is left to the next read.
void TextInputStreamImp::SkipLineFeed() {
  char buffer[kWidestCodeUnit];
  ErrorOr<size_t> count = mFile.ReadUpTo(buffer, mForm->lineFeed.size());
  if (!count.HasValue()) return;
  const std::string_view unit(buffer, count.Value());
  if (unit != mForm->lineFeed) mFile.Unread(unit);
}

ErrorOr<TextHandle> TextInputStreamImp::Decode(std::string_view bytes) const {
  return WithoutMark(mForm->encoding.ConvertDataToText(bytes, Lossy::kYes));
}

ErrorOr<TextHandle> TextInputStreamImp::WithoutMark(ErrorOr<TextHandle> text) const {
  if (mForm->mark.empty() || !text.HasValue()) return text;
  const std::u16string_view units = text.Value().Units();
  if (!units.starts_with(kByteOrderMark)) return text;
  return CreateTextFromUTF16(units.substr(1));
}

ErrorOr<bool> TextOutputStreamImp::Append(const std::string& path) {
  ErrorOr<bool> opened = mFile.Open(path, FileIOStreamPOSIXImp::kLockModeReadWrite);
  if (!opened.HasValue()) return opened;
  ErrorOr<uint64_t> length = mFile.Length();
  if (!length.HasValue()) return length.Error();
  mIsFileEmpty = length.Value() == 0;
  return mFile.SetPosition(length.Value());
}

ErrorOr<bool> TextOutputStreamImp::Write(const TextHandle& text) {
  if (text.IsEmpty()) return true;
  if (auto ready = mIsFileEmpty ? BeginFile() : LearnForm(); !ready.HasValue()) return ready;
  return mFile.WriteText(text, mForm->encoding);
}

ErrorOr<bool> TextOutputStreamImp::WriteLine(const TextHandle& text) {
  ErrorOr<bool> written = Write(text);
  return written.HasValue() ? Write(mDelimiter) : written;
}

ErrorOr<bool> TextOutputStreamImp::BeginFile() {
  mForm = TextForm::OfNewFile(*mEncoding);
  ErrorOr<bool> written = mFile.WriteBytes(mForm->mark);
  mIsFileEmpty = !written.HasValue();
  return written;
}

}  // namespace vell
