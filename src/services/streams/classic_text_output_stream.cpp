/*
 * Converts text to the stream's encoding and puts the bytes into a byte store. WriteLine sends
 * first the text and then the line end through the same Write, so both are converted alike. The
 * write functions return nothing, so a failed conversion shows only in the last error. The
 * destructor closes the store before it lets go of the delimiter and the encoding.
 */
#include <cerrno>

#include "core/encoding/conversion.h"
#include "core/encoding/encoding_object.h"
#include "core/string/line_endings.h"
#include "services/streams/byte_store_values.h"
#include "services/streams/classic_stream.h"

namespace vell {
namespace {

struct TextOutputStreamObject : ClassicStreamObject {
  void Write(StringRef text) const {
    // Writing to a closed stream does nothing and records no error, and neither does writing empty
    // text.
    if (!mechanism || text.IsEmpty()) return;
    // A stream whose encoding was set to Nil still writes, as UTF-8.
    const string converted = ConvertStringEncoding(
        text, encoding ? GetEncodingFromTEObject(encoding.Get()) : kEncodingUTF8);
    // The text was not empty, so an empty result means that the conversion failed. Nothing is
    // written, and the store is given the error by hand because it took no part in the failure.
    if (converted.IsEmpty()) return mechanism->SetLastError(EILSEQ);
    PutStringBytes(*mechanism, converted);
  }

  ObjectHandle encoding;
  // Empty means the default line end, which WriteLine picks when it writes.
  string delimiter;
};

ClassDecl<TextOutputStreamObject> TextOutputStreamClass("TextOutputStream");

}  // namespace

ObjectHandle NewTextOutputStream(ByteStore store) {
  return NewStreamOver(TextOutputStreamClass, std::move(store));
}

}  // namespace vell

using namespace vell;

void TextOutputStreamInitializer(RuntimeObject* self) {
  TextOutputStreamEncodingSetter(
      self, ObjectHandle::Adopt(GetEncodingObjectFromCode(kEncodingUTF8)).Get());
}

void TextOutputStreamDestructor(RuntimeObject* self) {
  TextOutputStreamClose(self);
  TextOutputStreamDelimiterSetter(self, nullptr);
  TextOutputStreamEncodingSetter(self, nullptr);
}

void TextOutputStreamHandleCtor(RuntimeObject* self, int64_t handle, int64_t kind) {
  if (auto* stream = TextOutputStreamClass.GetData(self)) stream->OpenHandle(handle, kind);
}

int64_t TextOutputStreamHandleGetter(RuntimeObject* self, int64_t kind) {
  const auto* stream = TextOutputStreamClass.GetDataIfInstance(self);
  return stream ? stream->NativeHandle(kind) : 0;
}

void TextOutputStreamClose(RuntimeObject* self) {
  if (auto* stream = TextOutputStreamClass.GetData(self)) stream->Close();
}

RuntimeObject* TextOutputStreamEncodingGetter(RuntimeObject* self) {
  const auto* stream = TextOutputStreamClass.GetData(self);
  return stream ? stream->encoding.Retain() : nullptr;
}

void TextOutputStreamEncodingSetter(RuntimeObject* self, RuntimeObject* encoding) {
  // No code is kept beside the object, as the input stream does, so every write of text looks the
  // encoding up again.
  if (auto* stream = TextOutputStreamClass.GetData(self)) stream->encoding = ObjectHandle(encoding);
}

int64_t TextOutputStreamLastErrorGetter(RuntimeObject* self) {
  const auto* stream = TextOutputStreamClass.GetData(self);
  return stream ? stream->LastError() : 0;
}

bool TextOutputStreamGetUseIOExceptions(RuntimeObject* self) {
  const auto* stream = TextOutputStreamClass.GetData(self);
  return stream && stream->useIOExceptions;
}

void TextOutputStreamSetUseIOExceptions(RuntimeObject* self, bool use) {
  if (auto* stream = TextOutputStreamClass.GetData(self)) stream->useIOExceptions = use;
}

stringStorage* TextOutputStreamDelimiterGetter(RuntimeObject* self) {
  const auto* stream = TextOutputStreamClass.GetData(self);
  return stream ? stream->delimiter.Retain() : nullptr;
}

void TextOutputStreamDelimiterSetter(RuntimeObject* self, stringStorage* delimiter) {
  // Setting Nil makes the delimiter empty and so brings back the default line end.
  if (auto* stream = TextOutputStreamClass.GetData(self)) stream->delimiter = string(delimiter);
}

void TextOutputStreamFlush(RuntimeObject* self) {
  if (auto* stream = TextOutputStreamClass.GetData(self)) stream->Flush();
}

void TextOutputStreamWrite(RuntimeObject* self, stringStorage* text) {
  if (const auto* stream = TextOutputStreamClass.GetData(self)) stream->Write(text);
}

void TextOutputStreamWriteLine(RuntimeObject* self, stringStorage* text) {
  const auto* stream = TextOutputStreamClass.GetData(self);
  if (!stream) return;
  stream->Write(text);
  // With the delimiter ";" the text "ab" is written as "ab;", in two writes. Empty text still gets
  // its line end, since only the first Write has nothing to do. An empty delimiter stands for the
  // default, so it cannot be used to write no line end.
  stream->Write(stream->delimiter.IsEmpty() ? EndOfLineString() : stream->delimiter);
}
