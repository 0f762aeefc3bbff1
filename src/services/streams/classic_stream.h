// What the three classic stream classes share.
#pragma once

#include <cstdint>

#include "base/check.h"
#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "services/files/data_file.h"
#include "vell/streams.h"

namespace vell {

struct ClassicStreamObject : RuntimeObject {
  void Close();
  void Flush();
  // Raises UnsupportedFormatException for a handle that cannot be used.
  void OpenHandle(int64_t handle, int64_t kind);
  int64_t NativeHandle(int64_t kind) const { return mechanism ? mechanism->Handle(kind) : 0; }
  int64_t LastError() const { return mechanism ? mechanism->LastError() : errorAtClose; }

  ByteStore mechanism;  // Null while the stream is closed.
  int64_t errorAtClose = 0;
  bool useIOExceptions = false;
};

// Each gives a new stream that owns the store; Nil for null.
ObjectHandle NewBinaryStream(ByteStore store);
ObjectHandle NewTextInputStream(ByteStore store);
ObjectHandle NewTextOutputStream(ByteStore store);

template <typename Stream>
ObjectHandle NewStreamOver(const ClassDecl<Stream>& decl, ByteStore store) {
  ObjectHandle stream = store ? decl.NewInstance() : nullptr;
  if (stream) decl.GetData(stream)->mechanism = std::move(store);
  return stream;
}

// Cuts a String that was just allocated down to the bytes that arrived, and labels it.
string FinishRead(string bytes, uint64_t length, TextEncodingCode encoding);

}  // namespace vell
