#include <algorithm>

#include "base/bytes.h"
#include "core/encoding/encoding_object.h"
#include "core/text/text_string.h"
#include "services/streams/byte_store_values.h"
#include "services/streams/classic_stream.h"
#include "services/streams/memory_block_mechanism.h"

namespace vell {
namespace {

struct BinaryStreamObject : ClassicStreamObject {
  // Turns a value from the host's byte order into the stream's, or back.
  template <typename T>
  T Ordered(T value) const {
    return littleEndian ? value : SwapEndian(value);
  }

  bool littleEndian = false;
};

ClassDecl<BinaryStreamObject> BinaryStreamClass("BinaryStream");

// Nil is reported as the failed check `condition`.
BinaryStreamObject* Unwrap(RuntimeObject* self, const char* condition = "stream") {
  return VELL_CHECK_AS(self, condition) ? BinaryStreamClass.GetData(self) : nullptr;
}

// Null for a closed stream too.
RandomAccessMechanism* StoreOf(RuntimeObject* self) {
  const BinaryStreamObject* stream = Unwrap(self);
  return stream ? stream->mechanism.get() : nullptr;
}

template <typename T>
T ReadValue(RuntimeObject* self, const char* condition = "obj") {
  const BinaryStreamObject* stream = Unwrap(self, condition);
  T value{};
  uint32_t count = 0;
  if (stream && stream->mechanism) stream->mechanism->Read(&value, sizeof value, &count);
  return count == sizeof value ? stream->Ordered(value) : T{};
}

template <typename T>
void WriteValue(RuntimeObject* self, T value, const char* condition = "obj") {
  const BinaryStreamObject* stream = Unwrap(self, condition);
  if (!stream || !stream->mechanism) return;
  value = stream->Ordered(value);
  stream->mechanism->Write(&value, sizeof value);
}

string ReadBytes(RandomAccessMechanism* store, int64_t count, RuntimeObject* encoding) {
  if (!store || count <= 0) return {};
  string bytes;
  char* contents = bytes.Allocate(static_cast<uint64_t>(count));
  uint32_t countRead = 0;
  if (!contents || !store->Read(contents, count, &countRead)) return {};
  return FinishRead(std::move(bytes), countRead, GetEncodingFromTEObject(encoding));
}

}  // namespace

ObjectHandle NewBinaryStream(ByteStore store) {
  return NewStreamOver(BinaryStreamClass, std::move(store));
}

}  // namespace vell

using namespace vell;

void BinaryStreamInitializer(RuntimeObject* self) {
  BinaryStreamObject* stream = Unwrap(self);
  if (!stream) return;
  stream->littleEndian = false;
  stream->errorAtClose = 0;
}

void BinaryStreamDestructor(RuntimeObject* self) { BinaryStreamClose(self); }

void BinaryStringStringCtor(RuntimeObject* self, stringStorage* bytes) {
  BinaryStreamObject* stream = Unwrap(self);
  if (!stream) return;
  auto store = std::make_unique<StringStorageMechanism>();
  store->SetString(bytes);
  stream->mechanism = std::move(store);
}

void BinaryStringMemoryBlockCtor(RuntimeObject* self, RuntimeObject* block) {
  BinaryStreamObject* stream = Unwrap(self);
  if (!stream) return;
  if (const MemoryBlockObject* data = MemoryBlockClass.GetDataIfInstance(block)) {
    stream->littleEndian = data->mLittleEndian;
  }
  auto store = std::make_unique<MemoryBlockMechanism>();
  store->Open(block);
  stream->mechanism = std::move(store);
}

void BinaryStreamHandleCtor(RuntimeObject* self, int64_t handle, int64_t kind) {
  if (BinaryStreamObject* stream = Unwrap(self)) stream->OpenHandle(handle, kind);
}

int64_t BinaryStreamHandleGetter(RuntimeObject* self, int64_t kind) {
  const BinaryStreamObject* stream = Unwrap(self);
  return stream ? stream->NativeHandle(kind) : 0;
}

void BinaryStreamFlush(RuntimeObject* self) {
  if (BinaryStreamObject* stream = Unwrap(self)) stream->Flush();
}

void BinaryStreamClose(RuntimeObject* self) {
  if (BinaryStreamObject* stream = Unwrap(self)) stream->Close();
}

bool BinaryStreamEOF(RuntimeObject* self) {
  const BinaryStreamObject* stream = Unwrap(self);
  return stream && (!stream->mechanism || stream->mechanism->IsEOF());
}

int64_t BinaryStreamGetLength(RuntimeObject* self) {
  RandomAccessMechanism* store = StoreOf(self);
  return store ? store->Length() : 0;
}

void BinaryStreamSetLength(RuntimeObject* self, uint32_t, int64_t length) {
  if (RandomAccessMechanism* store = StoreOf(self)) store->SetLength(length);
}

int64_t BinaryStreamGetPosition(RuntimeObject* self) {
  RandomAccessMechanism* store = StoreOf(self);
  return store ? store->Position() : 0;
}

void BinaryStreamSetPosition(RuntimeObject* self, uint32_t, int64_t position) {
  if (RandomAccessMechanism* store = StoreOf(self)) store->SetPosition(position);
}

int64_t BinaryStreamLastErrorGetter(RuntimeObject* self) {
  if (!VELL_CHECK_FORMAT(self, "obj", "No binary stream to get last error code on!")) return 0;
  const BinaryStreamObject* stream = Unwrap(self);
  return stream ? stream->LastError() : 0;
}

bool BinaryStreamLittleEndianGetter(RuntimeObject* self) {
  const BinaryStreamObject* stream = Unwrap(self);
  return stream && stream->littleEndian;
}

void BinaryStreamLittleEndianSetter(RuntimeObject* self, bool littleEndian) {
  if (BinaryStreamObject* stream = Unwrap(self)) stream->littleEndian = littleEndian;
}

bool BinaryStreamGetUseIOExceptions(RuntimeObject* self) {
  const BinaryStreamObject* stream = Unwrap(self);
  return stream && stream->useIOExceptions;
}

void BinaryStreamSetUseIOExceptions(RuntimeObject* self, bool use) {
  if (BinaryStreamObject* stream = Unwrap(self)) stream->useIOExceptions = use;
}

bool BinaryStreamReadBoolean(RuntimeObject* self) { return BinaryStreamReadByte(self) != 0; }
int64_t BinaryStreamReadByte(RuntimeObject* self) { return ReadValue<uint8_t>(self, "stream"); }
int8_t BinaryStreamReadInt8(RuntimeObject* self) { return ReadValue<int8_t>(self); }
int16_t BinaryStreamReadInt16(RuntimeObject* self) { return ReadValue<int16_t>(self); }
int32_t BinaryStreamReadInt32(RuntimeObject* self) { return ReadValue<int32_t>(self, "stream"); }
int64_t BinaryStreamReadInt64(RuntimeObject* self) { return ReadValue<int64_t>(self); }
uint8_t BinaryStreamReadUInt8(RuntimeObject* self) { return ReadValue<uint8_t>(self); }
uint16_t BinaryStreamReadUInt16(RuntimeObject* self) { return ReadValue<uint16_t>(self); }
uint32_t BinaryStreamReadUInt32(RuntimeObject* self) { return ReadValue<uint32_t>(self); }
uint64_t BinaryStreamReadUInt64(RuntimeObject* self) { return ReadValue<uint64_t>(self); }
int64_t BinaryStreamReadCurrency(RuntimeObject* self) { return ReadValue<int64_t>(self); }
double BinaryStreamReadDouble(RuntimeObject* self) { return ReadValue<double>(self, "stream"); }
double BinaryStreamReadFloat(RuntimeObject* self) { return ReadValue<float>(self, "stream"); }

stringStorage* BinaryStreamRead(RuntimeObject* self, int64_t count, RuntimeObject* encoding) {
  return ReadBytes(StoreOf(self), count, encoding).Release();
}

RuntimeText* BinaryStreamReadT(RuntimeObject* self, int64_t count, RuntimeObject* encoding) {
  return TextFromString(ReadBytes(StoreOf(self), count, encoding)).Release();
}

stringStorage* BinaryStreamReadPString(RuntimeObject* self, RuntimeObject* encoding) {
  RandomAccessMechanism* store = StoreOf(self);
  return store ? ReadBytes(store, BinaryStreamReadByte(self), encoding).Release() : nullptr;
}

void BinaryStreamWriteBoolean(RuntimeObject* self, bool value) {
  BinaryStreamWriteByte(self, value);
}

void BinaryStreamWriteByte(RuntimeObject* self, int64_t value) {
  WriteValue(self, static_cast<uint8_t>(value), "stream");
}

void BinaryStreamWriteInt8(RuntimeObject* self, int8_t value) { WriteValue(self, value); }
void BinaryStreamWriteInt16(RuntimeObject* self, int16_t value) { WriteValue(self, value); }
void BinaryStreamWriteInt32(RuntimeObject* self, int32_t value) { WriteValue(self, value); }
void BinaryStreamWriteInt64(RuntimeObject* self, int64_t value) { WriteValue(self, value); }
void BinaryStreamWriteUInt8(RuntimeObject* self, uint8_t value) { WriteValue(self, value); }
void BinaryStreamWriteUInt16(RuntimeObject* self, uint16_t value) { WriteValue(self, value); }
void BinaryStreamWriteUInt32(RuntimeObject* self, uint32_t value) { WriteValue(self, value); }
void BinaryStreamWriteUInt64(RuntimeObject* self, uint64_t value) { WriteValue(self, value); }
void BinaryStreamWriteCurrency(RuntimeObject* self, int64_t value) { WriteValue(self, value); }
void BinaryStreamWriteDouble(RuntimeObject* self, double value) {
  WriteValue(self, value, "stream");
}

void BinaryStreamWriteFloat(RuntimeObject* self, double value) {
  WriteValue(self, static_cast<float>(value), "stream");
}

void BinaryStreamWrite(RuntimeObject* self, stringStorage* bytes) {
  RandomAccessMechanism* store = StoreOf(self);
  if (store && bytes) PutStringBytes(*store, bytes);
}

void BinaryStreamWritePString(RuntimeObject* self, stringStorage* bytes) {
  RandomAccessMechanism* store = StoreOf(self);
  if (!store) return;
  const StringRef text(bytes);
  const auto length = static_cast<uint8_t>(std::min<uint64_t>(text.Length(), UINT8_MAX));
  if (store->Write(&length, 1) && length > 0) store->Write(text.CString(), length);
}
