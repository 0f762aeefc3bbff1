// The newer API's TextInputStream and TextOutputStream.

#include <memory>

#include "core/exception/raise.h"
#include "services/files/vell_folder_item.h"
#include "services/streams/text_stream.h"
#include "vell/io.h"

namespace vell {
namespace {

// The input and output implementations have different methods and no virtual ones in common, so
// each class keeps its own type instead of a shared base.
template <typename Imp>
struct TextStreamData {
  std::unique_ptr<Imp> imp;
};

ClassDecl<TextStreamData<TextInputStreamImp>> VellTextInputStreamClass("Vell.IO.TextInputStream");
ClassDecl<TextStreamData<TextOutputStreamImp>> VellTextOutputStreamClass(
    "Vell.IO.TextOutputStream");

TextInputStreamImp* InputOrRaise(RuntimeObject* self) {
  return ImpOrRaise(VellTextInputStreamClass, self);
}

TextOutputStreamImp* OutputOrRaise(RuntimeObject* self) {
  return ImpOrRaise(VellTextOutputStreamClass, self);
}

// False after raising.
bool SetEncoding(TextStreamImp& stream, RuntimeObject* encoding) {
  // On either failure the stream keeps the encoding it had. The property setters can therefore
  // ignore the result.
  if (!encoding) {
    RaiseFrameworkException(NilObjectExceptionClass, "Encoding cannot be Nil");
    return false;
  }
  const TextEncodingImp* imp = GetTextEncodingImp(encoding);
  if (imp) stream.SetEncoding(encoding, *imp);
  return imp != nullptr;
}

// The file is touched only once nothing else can fail.
template <typename Imp>
RuntimeObject* NewTextStream(const ClassDecl<TextStreamData<Imp>>& decl,
                             ErrorOr<bool> (Imp::*open)(const std::string&), RuntimeObject* file,
                             RuntimeObject* encoding) {
  const std::optional<std::string> path = FilePathOrRaise(file);
  auto stream = std::make_unique<Imp>();
  // Without a path the encoding is not looked at, so a call does not raise twice. The encoding is
  // set before the file is opened because the first read or write needs it.
  if (!path || !SetEncoding(*stream, encoding)) return nullptr;
  ObjectHandle object = decl.NewInstance();
  // `open` is Open, Create or Append. When it fails, the object is given up before it ever holds
  // the stream.
  if (!object || (*stream.*open)(*path).RaiseIfError()) return nullptr;
  decl.GetData(object)->imp = std::move(stream);
  return object.Release();
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* TextInputStream_Open(RuntimeObject* file, RuntimeObject* encoding) {
  return NewTextStream(VellTextInputStreamClass, &TextInputStreamImp::Open, file, encoding);
}

void TextInputStream_Constructor(RuntimeObject* self, int64_t handle, int64_t handleType,
                                 RuntimeObject* encoding) {
  // The object exists already, so this does not go through NewTextStream. A Nil encoding leaves
  // the object's stream as it was.
  auto* data = VellTextInputStreamClass.GetData(self);
  auto stream = std::make_unique<TextInputStreamImp>();
  if (!data || !SetEncoding(*stream, encoding)) return;
  data->imp = std::move(stream);
  // The handle comes last, when the stream is already in place. If it is refused, the exception is
  // raised and the object keeps the stream.
  data->imp->File().FromHandle(handle, handleType).RaiseIfError();
}

void TextInputStream_Close(RuntimeObject* self) {
  if (TextInputStreamImp* stream = InputOrRaise(self)) stream->File().Close().RaiseIfError();
}

bool TextInputStream_EOF(RuntimeObject* self) {
  TextInputStreamImp* stream = InputOrRaise(self);
  // Asking can move the position: an LF still awaited after a CR is taken first, so a pipe that
  // ends in CR LF is reported as ended once the LF has been taken.
  return stream && stream->IsEOF();
}

int64_t TextInputStream_BytePosition(RuntimeObject* self) {
  TextInputStreamImp* stream = InputOrRaise(self);
  // Counts bytes, not characters. While an LF is still awaited, the position is the one just
  // behind the CR.
  return stream ? static_cast<int64_t>(stream->File().Position().ValueOrRaise()) : 0;
}

void TextInputStream_SetBytePosition(RuntimeObject* self, int64_t position) {
  TextInputStreamImp* stream = InputOrRaise(self);
  // This goes through the stream rather than its File(), because the stream has to forget an
  // awaited LF when it moves.
  if (stream) stream->SetPosition(static_cast<uint64_t>(position)).RaiseIfError();
}

RuntimeObject* TextInputStream_Encoding(RuntimeObject* self) {
  TextInputStreamImp* stream = InputOrRaise(self);
  // The caller gets a reference of its own, and the stream keeps the one it has.
  return stream ? stream->Encoding().Retain() : nullptr;
}

void TextInputStream_SetEncoding(RuntimeObject* self, RuntimeObject* encoding) {
  // The position stays where it is. With another encoding object, the next read learns the file's
  // form again.
  if (TextInputStreamImp* stream = InputOrRaise(self)) SetEncoding(*stream, encoding);
}

int64_t TextInputStream_Handle(RuntimeObject* self, int64_t handleType) {
  TextInputStreamImp* stream = InputOrRaise(self);
  return stream ? stream->File().Handle(handleType).ValueOrRaise() : 0;
}

RuntimeText* TextInputStream_Read(RuntimeObject* self, int64_t count) {
  TextInputStreamImp* stream = InputOrRaise(self);
  // The count is checked before the cast, which would turn a negative one into a huge one.
  if (!stream || CheckReadCount(count).RaiseIfError()) return nullptr;
  return stream->Read(static_cast<uint64_t>(count)).ValueOrRaise().Release();
}

RuntimeText* TextInputStream_ReadAll(RuntimeObject* self) {
  TextInputStreamImp* stream = InputOrRaise(self);
  return stream ? stream->ReadAll().ValueOrRaise().Release() : nullptr;
}

RuntimeText* TextInputStream_ReadLine(RuntimeObject* self) {
  TextInputStreamImp* stream = InputOrRaise(self);
  // A blank line and the end of the file both give an empty text, so a loop over lines has to be
  // ended by TextInputStream_EOF.
  return stream ? stream->ReadLine().ValueOrRaise().Release() : nullptr;
}

RuntimeObject* TextOutputStream_Create(RuntimeObject* file, RuntimeObject* encoding) {
  // A created file counts as empty, so the first text written is preceded by the mark if the
  // encoding has one.
  return NewTextStream(VellTextOutputStreamClass, &TextOutputStreamImp::Create, file, encoding);
}

RuntimeObject* TextOutputStream_Append(RuntimeObject* file, RuntimeObject* encoding) {
  // Here the file's length decides: only an empty file gets a mark.
  return NewTextStream(VellTextOutputStreamClass, &TextOutputStreamImp::Append, file, encoding);
}

void TextOutputStream_Close(RuntimeObject* self) {
  if (TextOutputStreamImp* stream = OutputOrRaise(self)) stream->File().Close().RaiseIfError();
}

void TextOutputStream_Flush(RuntimeObject* self) {
  // The stream holds back no text itself, so flushing the file is enough.
  if (TextOutputStreamImp* stream = OutputOrRaise(self)) stream->File().Flush().RaiseIfError();
}

int64_t TextOutputStream_Handle(RuntimeObject* self, int64_t handleType) {
  TextOutputStreamImp* stream = OutputOrRaise(self);
  return stream ? stream->File().Handle(handleType).ValueOrRaise() : 0;
}

RuntimeObject* TextOutputStream_Encoding(RuntimeObject* self) {
  TextOutputStreamImp* stream = OutputOrRaise(self);
  return stream ? stream->Encoding().Retain() : nullptr;
}

void TextOutputStream_SetEncoding(RuntimeObject* self, RuntimeObject* encoding) {
  // Before the first text, a new encoding also decides the mark. After it, the next write learns
  // the form from the file, and no second mark is written.
  if (TextOutputStreamImp* stream = OutputOrRaise(self)) SetEncoding(*stream, encoding);
}

RuntimeText* TextOutputStream_Delimiter(RuntimeObject* self) {
  TextOutputStreamImp* stream = OutputOrRaise(self);
  return stream ? stream->Delimiter().Retain() : nullptr;
}

void TextOutputStream_SetDelimiter(RuntimeObject* self, RuntimeText* delimiter) {
  // Only TextOutputStream_WriteLine uses the delimiter, which is an LF until it is set. With an
  // empty one, WriteLine adds nothing to the text.
  if (TextOutputStreamImp* stream = OutputOrRaise(self)) stream->SetDelimiter(delimiter);
}

void TextOutputStream_Write(RuntimeObject* self, RuntimeText* text) {
  // An empty text writes nothing at all, not even the mark of an empty file.
  if (TextOutputStreamImp* stream = OutputOrRaise(self)) stream->Write(text).RaiseIfError();
}

void TextOutputStream_WriteLine(RuntimeObject* self, RuntimeText* text) {
  // An empty text still writes the delimiter, which in an empty file follows the mark.
  if (TextOutputStreamImp* stream = OutputOrRaise(self)) stream->WriteLine(text).RaiseIfError();
}
