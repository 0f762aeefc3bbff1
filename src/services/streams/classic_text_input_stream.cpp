/*
 * Reads text from a byte store through a read-ahead buffer, as Strings or as Text. The buffer
 * holds bytes that were taken from the store but not yet given out, so the store can be ahead of
 * the reader, and the end, position and seek functions reckon with both. A read uses the encoding
 * passed with the call or else the stream's own, which the initializer sets to UTF-8. The Text
 * functions call the String ones and convert the result.
 */
#include <algorithm>
#include <optional>

#include "core/encoding/encoding_object.h"
#include "core/text/text_string.h"
#include "services/streams/classic_stream.h"
#include "services/streams/read_ahead.h"

namespace vell {
namespace {

struct TextInputStreamObject : ClassicStreamObject {
  // An encoding given with the call wins and is looked up. Without one the kept code is used, and
  // only a stream whose encoding has no known code comes to the look-up by its own object.
  TextEncodingCode EncodingFor(RuntimeObject* wanted) const {
    if (!wanted && encodingCode) return *encodingCode;
    return GetEncodingFromTEObject(wanted ? wanted : encoding.Get());
  }

  // The two fields must change together: EncodingFor uses encodingCode without looking at the
  // object, so setting `encoding` alone would leave reads with the old code.
  void SetEncoding(RuntimeObject* object) {
    encoding = ObjectHandle(object);
    encodingCode = KnownEncodingCode(object);
  }

  ObjectHandle encoding;
  // The code of `encoding`, kept so that a read need not look it up; none for an object that is
  // no TextEncoding, whose look-up each read reports.
  std::optional<TextEncodingCode> encodingCode;
  ReadAhead readAhead;
};

ClassDecl<TextInputStreamObject> TextInputStreamClass("TextInputStream");

// Null for a closed stream.
TextInputStreamObject* OpenStream(RuntimeObject* self) {
  TextInputStreamObject* stream = TextInputStreamClass.GetData(self);
  // Callers use the mechanism unchecked after this, so a stream without one must not get through.
  return stream && stream->mechanism ? stream : nullptr;
}

// Takes over the reference that the String functions release to their caller, so the String must
// not be freed again.
RuntimeText* AsText(stringStorage* result) { return TextFromString(AdoptString(result)).Release(); }

}  // namespace

ObjectHandle NewTextInputStream(ByteStore store) {
  return NewStreamOver(TextInputStreamClass, std::move(store));
}

}  // namespace vell

using namespace vell;

void TextInputStreamInitializer(RuntimeObject* self) {
  // The adopted handle lives until the setter returns, and by then the stream has a handle of its
  // own.
  TextInputStreamEncodingSetter(
      self, ObjectHandle::Adopt(GetEncodingObjectFromCode(kEncodingUTF8)).Get());
}

void TextInputStreamDestructor(RuntimeObject* self) {
  TextInputStreamClose(self);
  TextInputStreamEncodingSetter(self, nullptr);
}

void TextInputStreamHandleCtor(RuntimeObject* self, int64_t handle, int64_t kind) {
  if (auto* stream = TextInputStreamClass.GetData(self)) stream->OpenHandle(handle, kind);
}

int64_t TextInputStreamHandleGetter(RuntimeObject* self, int64_t kind) {
  // Unlike the other getters this one asks with GetDataIfInstance, and it answers 0 when that
  // gives no data.
  const auto* stream = TextInputStreamClass.GetDataIfInstance(self);
  return stream ? stream->NativeHandle(kind) : 0;
}

void TextInputStreamClose(RuntimeObject* self) {
  if (auto* stream = TextInputStreamClass.GetData(self)) stream->Close();
}

RuntimeObject* TextInputStreamEncodingGetter(RuntimeObject* self) {
  const auto* stream = TextInputStreamClass.GetData(self);
  return stream ? stream->encoding.Retain() : nullptr;
}

void TextInputStreamEncodingSetter(RuntimeObject* self, RuntimeObject* encoding) {
  if (auto* stream = TextInputStreamClass.GetData(self)) stream->SetEncoding(encoding);
}

int64_t TextInputStreamLastErrorGetter(RuntimeObject* self) {
  const auto* stream = TextInputStreamClass.GetData(self);
  return stream ? stream->LastError() : 0;
}

bool TextInputStreamGetUseIOExceptions(RuntimeObject* self) {
  const auto* stream = TextInputStreamClass.GetData(self);
  return stream && stream->useIOExceptions;
}

void TextInputStreamSetUseIOExceptions(RuntimeObject* self, bool use) {
  if (auto* stream = TextInputStreamClass.GetData(self)) stream->useIOExceptions = use;
}

bool TextInputStreamEOF(RuntimeObject* self) {
  TextInputStreamObject* stream = OpenStream(self);
  // Unread bytes settle the answer without asking the store, which may itself be at its end
  // already.
  if (!stream || stream->readAhead.Count() > 0) return false;
  // Where the end is asked, waiting is no harm: it waits for the next byte anyway.
  stream->readAhead.FinishLineEnd(*stream->mechanism);
  // The count is asked again because finishing the line end may have brought in a byte that is
  // still unread.
  return stream->readAhead.Count() == 0 && stream->mechanism->IsEOF();
}

// A LF that may still follow a CR counts as unread. Only a store without a position leaves one.
int64_t TextInputStreamGetPosition(RuntimeObject* self) {
  const TextInputStreamObject* stream = OpenStream(self);
  // A store at 4096 with 4000 bytes unread gives 96, the place the reader has reached. A store
  // that reports 0 while 10 bytes are unread would give -10, so the result is held at 0.
  return stream ? std::max<int64_t>(stream->mechanism->Position() - stream->readAhead.Count(), 0)
                : 0;
}

void TextInputStreamSetPosition(RuntimeObject* self, uint32_t, int64_t position) {
  TextInputStreamObject* stream = OpenStream(self);
  // When the store refuses the position, the buffer is left alone and reading goes on from where
  // it was.
  if (!stream || !stream->mechanism->SetPosition(position)) return;
  // The buffered bytes belong to the old position. They must go before the refill, or the next
  // read would give them out as if they came from the new one.
  stream->readAhead.Discard();
  stream->readAhead.Refill(*stream->mechanism);
}

stringStorage* TextInputStreamRead(RuntimeObject* self, int64_t count, RuntimeObject* encoding) {
  TextInputStreamObject* stream = OpenStream(self);
  if (!stream) return nullptr;
  return stream->readAhead.Read(*stream->mechanism, count, stream->EncodingFor(encoding)).Release();
}

stringStorage* TextInputStreamReadLine(RuntimeObject* self, RuntimeObject* encoding) {
  TextInputStreamObject* stream = OpenStream(self);
  if (!stream) return nullptr;
  return stream->readAhead.ReadLine(*stream->mechanism, stream->EncodingFor(encoding)).Release();
}

stringStorage* TextInputStreamReadAll(RuntimeObject* self, RuntimeObject* encoding) {
  // A null object is sorted out here, before OpenStream asks the class for its data.
  TextInputStreamObject* stream = self ? OpenStream(self) : nullptr;
  if (!stream) return nullptr;
  return stream->readAhead.ReadAll(*stream->mechanism, stream->EncodingFor(encoding)).Release();
}

RuntimeText* TextInputStreamReadT(RuntimeObject* self, int64_t count, RuntimeObject* encoding) {
  // A closed stream gives a null String, which is passed on to AsText like any other result.
  return AsText(TextInputStreamRead(self, count, encoding));
}

RuntimeText* TextInputStreamReadLineT(RuntimeObject* self, RuntimeObject* encoding) {
  return AsText(TextInputStreamReadLine(self, encoding));
}

RuntimeText* TextInputStreamReadAllT(RuntimeObject* self, RuntimeObject* encoding) {
  return AsText(TextInputStreamReadAll(self, encoding));
}
