/*
 * Reads and writes text in a file, working from the form that its encoding takes there.
 * SetEncoding stores the encoding, and LearnForm settles the form on first use, after which line
 * ends, the mark and conversion come from it. A read finishes a pending line end, notes whether it
 * starts at the first byte, and only then takes bytes, since that answer decides whether a leading
 * byte-order mark is dropped. The output side writes the mark into an empty file itself, before
 * the first text that is not empty.
 */
#include "services/streams/text_stream.h"

#include <algorithm>
#include <utility>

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

// The object already held changes nothing, so a form learned from the file survives. Another
// object drops the form, and the next read or write settles it anew.
void TextStreamImp::SetEncoding(RuntimeObject* object, const TextEncodingImp& encoding) {
  if (object == mEncodingObject.Get()) return;
  mEncoding = &encoding;
  mForm.reset();
  mEncodingObject = ObjectHandle(object);
}

ErrorOr<bool> TextStreamImp::LearnForm() {
  if (mForm) return true;
  // A failure leaves mForm empty, so the next call tries again.
  mForm = VELL_TRY(TextForm::OfFile(mFile, *mEncoding));
  return true;
}

ErrorOr<bool> TextInputStreamImp::Open(const std::string& path) {
  return mFile.Open(path, FileIOStreamPOSIXImp::kLockModeRead);
}

ErrorOr<TextHandle> TextInputStreamImp::Read(uint64_t count) {
  VELL_TRY(LearnForm());
  FinishLineEnd();
  const bool atStart = BeginRead();
  return WithoutMark(mFile.ReadText(count, mForm->encoding), atStart);
}

// The length is not asked: pipes and the files of /proc have none.
ErrorOr<TextHandle> TextInputStreamImp::ReadAll() {
  VELL_TRY(LearnForm());
  FinishLineEnd();
  const bool atStart = BeginRead();
  GrowableBytes bytes;
  char chunk[kChunkSize];
  while (true) {
    const size_t count = VELL_TRY(mFile.ReadUpTo(chunk, sizeof chunk));
    if (count == 0) return Decode(bytes.View(), atStart);
    if (!bytes.Append({chunk, count}, kLongestPiece)) return IOFailure("Error reading");
  }
}

ErrorOr<TextHandle> TextInputStreamImp::ReadLine() {
  VELL_TRY(LearnForm());
  FinishLineEnd();
  const bool atStart = BeginRead();
  GrowableBytes line;
  char chunk[kChunkSize];
  while (true) {
    // Either several units that are known to end no line, or one that may.
    const size_t wanted = std::max(BufferedPartOfLine(), mForm->lineFeed.size());
    const std::string_view piece(chunk, VELL_TRY(mFile.ReadUpTo(chunk, wanted)));
    // With "ab\r\ncd" buffered in UTF-8, the first pass takes "ab", the second takes the CR alone
    // and SkipLineFeed the LF, and "ab" is returned.
    if (piece == mForm->carriageReturn) {
      // A writer that waits for an answer to each line would wait for ever.
      if (mFile.IsInputAtHand()) {
        // SkipLineFeed reads into a buffer of its own, so `piece` still holds the CR for the test
        // below.
        SkipLineFeed(mForm->lineFeed);
      } else {
        mLineFeedMayFollow = mForm->lineFeed;
      }
    }
    // An empty result is a blank line or the end of the file; only IsEOF tells them apart.
    if (piece.empty() || mForm->EndsLine(piece)) return Decode(line.View(), atStart);
    if (!line.Append(piece, kLongestPiece)) return IOFailure("Error reading");
  }
}

bool TextInputStreamImp::BeginRead() {
  ErrorOr<uint64_t> position = mFile.Position();
  const bool atStart = position.HasValue() ? position.Value() == 0 : !mHasRead;
  mHasRead = true;
  return atStart;
}

size_t TextInputStreamImp::BufferedPartOfLine() const {
  const std::string_view bytes = mFile.BufferedInput().substr(0, kChunkSize);
  const size_t unitSize = mForm->lineFeed.size();
  if (unitSize == 1) return LengthOfByteLine(bytes);
  size_t length = 0;
  // Nothing is consumed. For the UTF-16LE bytes 61 00 62 00 0D 00 0A the result is 4, and ReadLine
  // then reads the CR as a single unit.
  while (length + unitSize <= bytes.size() && !mForm->EndsLine(bytes.substr(length, unitSize))) {
    length += unitSize;
  }
  return length;
}

// The line before it is whole, so a failure here is left to the next read.
void TextInputStreamImp::SkipLineFeed(std::string_view lineFeed) {
  char buffer[kWidestCodeUnit];
  ErrorOr<size_t> count = mFile.ReadUpTo(buffer, lineFeed.size());
  if (!count.HasValue()) return;
  const std::string_view unit(buffer, count.Value());
  // Part of a unit at the file's end goes back as well.
  if (unit != lineFeed) mFile.Unread(unit);
}

void TextInputStreamImp::FinishLineEnd() {
  // The field is empty before the read starts, and the string taken out of it lives until the call
  // returns.
  if (!mLineFeedMayFollow.empty()) SkipLineFeed(std::exchange(mLineFeedMayFollow, {}));
}

// Where the end is asked, waiting is no harm: it waits for the next byte anyway.
bool TextInputStreamImp::IsEOF() {
  FinishLineEnd();
  return mFile.IsEOF();
}

ErrorOr<bool> TextInputStreamImp::SetPosition(uint64_t position) {
  // The awaited LF belongs to the old position. Kept, it could swallow a real one at the new
  // position.
  mLineFeedMayFollow.clear();
  return mFile.SetPosition(position);
}

ErrorOr<TextHandle> TextInputStreamImp::Decode(std::string_view bytes, bool atStart) const {
  return WithoutMark(mForm->encoding.ConvertDataToText(bytes, Lossy::kYes), atStart);
}

ErrorOr<TextHandle> TextInputStreamImp::WithoutMark(ErrorOr<TextHandle> text, bool atStart) const {
  if (!atStart || mForm->mark.empty() || !text.HasValue()) return text;
  const std::u16string_view units = text.Value().Units();
  if (!units.starts_with(kByteOrderMark)) return text;
  return CreateTextFromUTF16(units.substr(1));
}

ErrorOr<bool> TextOutputStreamImp::Append(const std::string& path) {
  VELL_TRY(mFile.OpenToAppend(path));
  const uint64_t length = VELL_TRY(mFile.Length());
  // An empty file gets its mark from BeginFile; any other has its form learned from what it holds.
  mIsFileEmpty = length == 0;
  return mFile.SetPosition(length);
}

ErrorOr<bool> TextOutputStreamImp::Write(const TextHandle& text) {
  if (text.IsEmpty()) return true;
  VELL_TRY(mIsFileEmpty ? BeginFile() : LearnForm());
  return mFile.WriteText(text, mForm->encoding);
}

ErrorOr<bool> TextOutputStreamImp::WriteLine(const TextHandle& text) {
  VELL_TRY(Write(text));
  return Write(mDelimiter);
}

ErrorOr<bool> TextOutputStreamImp::BeginFile() {
  mForm = TextForm::OfNewFile(*mEncoding);
  ErrorOr<bool> written = mFile.WriteBytes(mForm->mark);
  // After a failure the file still counts as empty, so the next Write tries the mark again.
  mIsFileEmpty = !written.HasValue();
  return written;
}

}  // namespace vell
