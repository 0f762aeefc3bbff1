// The newer API's BinaryStream, over a file or a memory block.

#include <memory>

#include "core/exception/raise.h"
#include "services/files/vell_folder_item.h"
#include "services/streams/file_stream.h"
#include "services/streams/memory_block_stream.h"
#include "vell/io.h"

namespace vell {
namespace {

// Holds a file stream or a memory block stream through their common base, so the functions below
// need not know which it is.
struct BinaryStreamData {
  std::unique_ptr<BinaryStreamImp> imp;
};

ClassDecl<BinaryStreamData> VellBinaryStreamClass("Vell.IO.BinaryStream");

// Callers take null to mean that there is nothing left to do, and return 0, False or Nil.
BinaryStreamImp* StreamOrRaise(RuntimeObject* self) {
  return ImpOrRaise(VellBinaryStreamClass, self);
}

// `open` gives the new stream its file.
template <typename Open>
RuntimeObject* NewFileStream(Open open) {
  ObjectHandle object = VellBinaryStreamClass.NewInstance();
  auto stream = std::make_unique<FileIOStreamPOSIXImp>();
  // The file is opened only once the object exists, and the object gets the stream only once it is
  // open. A failed open therefore returns Nil, and no object is left with a stream that has no
  // file.
  if (!object || open(*stream).RaiseIfError()) return nullptr;
  VellBinaryStreamClass.GetData(object)->imp = std::move(stream);
  return object.Release();
}

// Null covers both a Nil encoding, which raises here, and an object without an implementation.
// Callers stop in either case before they ask for the stream.
const TextEncodingImp* EncodingOrRaise(RuntimeObject* encoding) {
  if (encoding) return GetTextEncodingImp(encoding);
  RaiseFrameworkException(NilObjectExceptionClass, "The 'encoding' parameter cannot be Nil");
  return nullptr;
}

// T has to be named by the caller, since no argument tells it. It selects how the stream's bytes
// are interpreted, and without a stream the result is T(), which is zero for the types used here.
template <typename T>
T Read(RuntimeObject* self) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  return stream ? stream->ReadValue<T>().ValueOrRaise() : T();
}

// T follows from the argument unless it is named, so the parameter type of each function below
// decides what is written. Changing such a type changes the data in the stream.
template <typename T>
void Write(RuntimeObject* self, T value) {
  if (BinaryStreamImp* stream = StreamOrRaise(self)) stream->WriteValue(value).RaiseIfError();
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* BinaryStream_Create(RuntimeObject* file) {
  const std::optional<std::string> path = FilePathOrRaise(file);
  if (!path) return nullptr;
  // The lambda can hold `path` by reference because NewFileStream calls it before it returns.
  return NewFileStream([&](FileIOStreamPOSIXImp& stream) { return stream.Create(*path); });
}

RuntimeObject* BinaryStream_Open(RuntimeObject* file, int64_t lockMode) {
  const std::optional<std::string> path = FilePathOrRaise(file);
  if (!path) return nullptr;
  return NewFileStream([&](FileIOStreamPOSIXImp& stream) { return stream.Open(*path, lockMode); });
}

// A handle takes the same route as a path, so one that the stream refuses gives Nil rather than an
// object.
RuntimeObject* BinaryStream_FromHandle(int64_t handle, int64_t handleType) {
  return NewFileStream(
      [&](FileIOStreamPOSIXImp& stream) { return stream.FromHandle(handle, handleType); });
}

void BinaryStream_ConstructorFromMemoryBlock(RuntimeObject* self, RuntimeObject* block) {
  // The object exists already, so there is nothing to return. Nil is refused before the object's
  // data is touched, which leaves its stream as it was.
  if (!block) return RaiseFrameworkException(NilObjectExceptionClass, "MemoryBlock cannot be Nil");
  if (BinaryStreamData* data = VellBinaryStreamClass.GetData(self)) {
    data->imp = std::make_unique<MemoryBlockStreamImp>(block);
  }
}

void BinaryStream_Close(RuntimeObject* self) {
  // The stream is closed but stays in the object, so that BinaryStream_IsClosed can still ask it.
  if (BinaryStreamImp* stream = StreamOrRaise(self)) stream->Close().RaiseIfError();
}

bool BinaryStream_IsClosed(RuntimeObject* self) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  return stream && stream->IsClosed();
}

bool BinaryStream_EOF(RuntimeObject* self) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  // Without a stream the answer is False, the same as for a stream with more to read.
  return stream && stream->IsEOF();
}

void BinaryStream_Flush(RuntimeObject* self) {
  if (BinaryStreamImp* stream = StreamOrRaise(self)) stream->Flush().RaiseIfError();
}

int64_t BinaryStream_Length(RuntimeObject* self) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  // Lengths and positions are unsigned in the stream and signed in the API, hence the casts here
  // and in the three functions that follow.
  return stream ? static_cast<int64_t>(stream->Length().ValueOrRaise()) : 0;
}

void BinaryStream_SetLength(RuntimeObject* self, int64_t length) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  // The cast wraps: -1 reaches the stream as 18446744073709551615, and the stream's answer decides
  // whether that raises.
  if (stream) stream->SetLength(static_cast<uint64_t>(length)).RaiseIfError();
}

int64_t BinaryStream_Position(RuntimeObject* self) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  return stream ? static_cast<int64_t>(stream->Position().ValueOrRaise()) : 0;
}

void BinaryStream_SetPosition(RuntimeObject* self, int64_t position) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  if (stream) stream->SetPosition(static_cast<uint64_t>(position)).RaiseIfError();
}

bool BinaryStream_LittleEndian(RuntimeObject* self) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  return stream && stream->LittleEndian();
}

void BinaryStream_SetLittleEndian(RuntimeObject* self, uint8_t littleEndian) {
  // Every value but 0 counts as True, so 1 and 255 both select little-endian.
  if (BinaryStreamImp* stream = StreamOrRaise(self)) stream->SetLittleEndian(littleEndian != 0);
}

int64_t BinaryStream_Handle(RuntimeObject* self, int64_t handleType) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  return stream ? stream->Handle(handleType).ValueOrRaise() : 0;
}

RuntimeObject* BinaryStream_Read(RuntimeObject* self, int64_t count) {
  BinaryStreamImp* stream = StreamOrRaise(self);
  // The count is checked while it is still signed, because a negative one would look huge after
  // the cast. The check is skipped when there is no stream, so a call does not raise twice.
  if (!stream || CheckReadCount(count).RaiseIfError()) return nullptr;
  return stream->Read(static_cast<uint64_t>(count)).ValueOrRaise().Release();
}

RuntimeText* BinaryStream_ReadText(RuntimeObject* self, int64_t count, RuntimeObject* encoding) {
  const TextEncodingImp* decoder = EncodingOrRaise(encoding);
  // The encoding comes first. When it is Nil the stream is not asked for, and the only exception
  // is the one about the encoding.
  BinaryStreamImp* stream = decoder ? StreamOrRaise(self) : nullptr;
  if (!stream || CheckReadCount(count).RaiseIfError()) return nullptr;
  return stream->ReadText(static_cast<uint64_t>(count), *decoder).ValueOrRaise().Release();
}

// A Boolean takes one byte, and any value but 0 reads as True: a byte of 2 gives True, though
// BinaryStream_WriteBoolean writes only 0 or 1.
bool BinaryStream_ReadBoolean(RuntimeObject* self) { return Read<int8_t>(self) != 0; }
int8_t BinaryStream_ReadInt8(RuntimeObject* self) { return Read<int8_t>(self); }
int16_t BinaryStream_ReadInt16(RuntimeObject* self) { return Read<int16_t>(self); }
int32_t BinaryStream_ReadInt32(RuntimeObject* self) { return Read<int32_t>(self); }
int64_t BinaryStream_ReadInt64(RuntimeObject* self) { return Read<int64_t>(self); }
uint8_t BinaryStream_ReadUInt8(RuntimeObject* self) { return Read<uint8_t>(self); }
uint16_t BinaryStream_ReadUInt16(RuntimeObject* self) { return Read<uint16_t>(self); }
uint32_t BinaryStream_ReadUInt32(RuntimeObject* self) { return Read<uint32_t>(self); }
uint64_t BinaryStream_ReadUInt64(RuntimeObject* self) { return Read<uint64_t>(self); }
// A Currency travels as its raw 64-bit integer. Nothing is scaled here, so BinaryStream_ReadInt64
// would give the same number from the same bytes.
int64_t BinaryStream_ReadCurrency(RuntimeObject* self) { return Read<int64_t>(self); }
float BinaryStream_ReadSingle(RuntimeObject* self) { return Read<float>(self); }
double BinaryStream_ReadDouble(RuntimeObject* self) { return Read<double>(self); }

void BinaryStream_Write(RuntimeObject* self, RuntimeObject* block) {
  if (BinaryStreamImp* stream = StreamOrRaise(self)) stream->Write(block).RaiseIfError();
}

void BinaryStream_WriteText(RuntimeObject* self, RuntimeText* text, RuntimeObject* encoding) {
  const TextEncodingImp* encoder = EncodingOrRaise(encoding);
  // The order is that of BinaryStream_ReadText: without an encoder the stream is left alone, and
  // nothing is written.
  BinaryStreamImp* stream = encoder ? StreamOrRaise(self) : nullptr;
  if (stream) stream->WriteText(text, *encoder).RaiseIfError();
}

// Naming int8_t keeps T from becoming bool. True is converted to 1 and False to 0, which matches
// the type that BinaryStream_ReadBoolean reads.
void BinaryStream_WriteBoolean(RuntimeObject* self, bool value) { Write<int8_t>(self, value); }
void BinaryStream_WriteInt8(RuntimeObject* self, int8_t value) { Write(self, value); }
void BinaryStream_WriteInt16(RuntimeObject* self, int16_t value) { Write(self, value); }
void BinaryStream_WriteInt32(RuntimeObject* self, int32_t value) { Write(self, value); }
void BinaryStream_WriteInt64(RuntimeObject* self, int64_t value) { Write(self, value); }
void BinaryStream_WriteUInt8(RuntimeObject* self, uint8_t value) { Write(self, value); }
void BinaryStream_WriteUInt16(RuntimeObject* self, uint16_t value) { Write(self, value); }
void BinaryStream_WriteUInt32(RuntimeObject* self, uint32_t value) { Write(self, value); }
void BinaryStream_WriteUInt64(RuntimeObject* self, uint64_t value) { Write(self, value); }
// T is int64_t here too, so the bytes are those that BinaryStream_WriteInt64 would write for the
// same integer.
void BinaryStream_WriteCurrency(RuntimeObject* self, int64_t value) { Write(self, value); }
void BinaryStream_WriteSingle(RuntimeObject* self, float value) { Write(self, value); }
void BinaryStream_WriteDouble(RuntimeObject* self, double value) { Write(self, value); }
