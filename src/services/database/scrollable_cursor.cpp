// The row store and the ScrollableCursor that keeps a whole result in it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/check.h"
#include "services/database/database.h"
#include "services/database/record.h"
#include "services/files/data_file.h"
#include "services/streams/byte_store_values.h"
#include "vell/application.h"

struct ListChunk {
  uint32_t count = 0;
  vell::ByteStore index;
  vell::ByteStore data;
};

namespace vell {
namespace {

// Row offsets are 32-bit: the data store ends at 4 GiB.
constexpr int64_t kLargestOffset = UINT32_MAX;

ListChunkStore* AsStore(RandomAccessMechanism* store) {
  return reinterpret_cast<ListChunkStore*>(store);
}

RandomAccessMechanism* FromStore(ListChunkStore* store) {
  return reinterpret_cast<RandomAccessMechanism*>(store);
}

std::optional<uint32_t> RowOffset(ListChunk* chunk, int32_t row) {
  if (!chunk || row < 0 || static_cast<uint32_t>(row) >= chunk->count) return std::nullopt;
  RandomAccessMechanism& index = *chunk->index;
  uint32_t offset = 0;
  uint32_t read = 0;
  if (!index.SetPosition(int64_t{row} * 4) || !index.Read(&offset, 4, &read) || read != 4) {
    return std::nullopt;
  }
  return offset;
}

struct ScrollableCursorObject : RuntimeObject {
  ListChunk* mRows = nullptr;
  int32_t mColumnCount = 0;
};

ClassDecl<ScrollableCursorObject> ScrollableCursorClass("ScrollableCursor");

// Collects one row in memory, so that the row reaches the data store in one write.
class RowBuffer final : public RandomAccessMechanism {
 public:
  bool Write(const void* buffer, int64_t count) override {
    mBytes.append(static_cast<const char*>(buffer), static_cast<size_t>(count));
    return true;
  }
  bool Read(void*, int64_t, uint32_t*) override { return false; }
  bool Close() override { return true; }
  bool IsEOF() override { return true; }
  bool SetPosition(int64_t) override { return false; }
  int64_t Length() override { return static_cast<int64_t>(mBytes.size()); }
  bool SetLength(int64_t) override { return false; }
  int64_t Position() override { return Length(); }

  const std::string& Bytes() const { return mBytes; }
  void Clear() { mBytes.clear(); }

 private:
  std::string mBytes;
};

bool WriteText(RandomAccessMechanism& store, const string& text) {
  if (text.Length() > INT32_MAX) return false;
  const auto length = static_cast<int32_t>(text.Length());
  const auto encoding = static_cast<int32_t>(text.Get() ? text.Encoding() : kEncodingASCII);
  return WriteCompactInteger(store, length) && WriteCompactInteger(store, encoding) &&
         PutStringBytes(store, text);
}

// Appends the rows of one fill. Both stores are written at their ends, so the data store's length
// is asked once and neither store seeks between rows.
class RowAppender {
 public:
  explicit RowAppender(ListChunk& rows) : mRows(rows), mEnd(rows.data->Length()) {
    mReady = mEnd >= 0 && mEnd <= kLargestOffset && rows.data->SetPosition(mEnd) &&
             rows.index->SetPosition(int64_t{rows.count} * 4);
  }

  // A row is counted only once all of it is written; a failure drops it and ends the fill.
  bool Append(DatabaseCursorObject& rs, int32_t columns) {
    if (!mReady || mRows.count == UINT32_MAX) return false;
    mReady = false;
    mRow.Clear();
    for (int32_t column = 0; column < columns; ++column) {
      if (!WriteText(mRow, ColumnText(rs, static_cast<uint32_t>(column)))) return false;
    }
    const int64_t end = mEnd + mRow.Length();
    const auto offset = static_cast<uint32_t>(mEnd);
    if (end > kLargestOffset || !mRows.index->Write(&offset, 4)) return false;
    if (!mRows.data->Write(mRow.Bytes().data(), mRow.Length())) {
      mRows.data->SetLength(mEnd);
      return false;
    }
    ++mRows.count;
    mEnd = end;
    mReady = true;
    return true;
  }

 private:
  ListChunk& mRows;
  int64_t mEnd;
  bool mReady = false;
  RowBuffer mRow;
};

}  // namespace
}  // namespace vell

using namespace vell;

ListChunk* newListChunk() {
  ByteStore index = CreateTemporaryDataFile();
  ByteStore data = CreateTemporaryDataFile();
  if (!index || !data) return nullptr;
  return new ListChunk{.index = std::move(index), .data = std::move(data)};
}

ListChunkStore* addListChunk(ListChunk* chunk) {
  if (!chunk) return nullptr;
  const int64_t offset = chunk->data->Length();
  if (offset < 0 || offset > kLargestOffset || chunk->count == UINT32_MAX) return nullptr;
  const auto low = static_cast<uint32_t>(offset);
  if (!chunk->data->SetPosition(offset) || !chunk->index->SetPosition(int64_t{chunk->count} * 4) ||
      !chunk->index->Write(&low, 4)) {
    return nullptr;
  }
  ++chunk->count;
  return AsStore(chunk->data.get());
}

ListChunkStore* getListChunk(ListChunk* chunk, int32_t row) {
  const std::optional<uint32_t> offset = RowOffset(chunk, row);
  if (!offset || !chunk->data->SetPosition(*offset)) return nullptr;
  return AsStore(chunk->data.get());
}

uint32_t getListChunkOffset(ListChunk* chunk, int32_t row) {
  return RowOffset(chunk, row).value_or(0);
}

ListChunkStore* getChunkStorage(ListChunk* chunk) {
  return chunk ? AsStore(chunk->data.get()) : nullptr;
}

uint32_t listChunkCount(ListChunk* chunk) { return chunk ? chunk->count : 0; }

void disposeListChunk(ListChunk* chunk) {
  if (!chunk) return;
  chunk->data.reset();
  chunk->index.reset();
  delete chunk;
}

void scrollableCursorConstructor(RuntimeObject* self, RuntimeObject* recordSet) {
  ScrollableCursorObject* sc = RecordOrRaise<ScrollableCursorObject>(self);
  if (!sc) return;
  DatabaseCursorObject* rs = OpenCursorOrRaise(recordSet);
  if (!rs) return;
  disposeListChunk(std::exchange(sc->mRows, nullptr));
  sc->mColumnCount = cursorFieldCount(recordSet);
  sc->mRows = newListChunk();
  if (!sc->mRows) return;
  RowAppender appender(*sc->mRows);
  while (!cursorEOFGetter(recordSet) && rs->mCursor) {
    if (!appender.Append(*rs, sc->mColumnCount)) break;
    cursorMoveNext(recordSet);
    RuntimeBackgroundTask();
  }
}

void scrollableCursorDestructor(RuntimeObject* self) {
  if (ScrollableCursorObject* sc = RecordOrRaise<ScrollableCursorObject>(self)) {
    disposeListChunk(std::exchange(sc->mRows, nullptr));
  }
}

int32_t scrollableCursorGetCount(RuntimeObject* self) {
  const ScrollableCursorObject* sc = RecordOrRaise<ScrollableCursorObject>(self);
  return sc ? static_cast<int32_t>(listChunkCount(sc->mRows)) : 0;
}

RuntimeObject* scrollableCursorGetRow(RuntimeObject* self, int32_t row) {
  const ScrollableCursorObject* sc = RecordOrRaise<ScrollableCursorObject>(self);
  if (!sc || row < 1) return nullptr;
  RandomAccessMechanism* data = FromStore(getListChunk(sc->mRows, row - 1));
  if (!data) return nullptr;
  ObjectHandle record = DatabaseRecordClass.NewInstance();
  DatabaseRecordObject* columns = DatabaseRecordClass.GetData(record);
  if (!columns) return nullptr;
  std::vector<char> bytes;
  for (int32_t column = 0; column < sc->mColumnCount; ++column) {
    int32_t length = 0;
    int32_t encoding = 0;
    if (!ReadCompactInteger(*data, length) || !ReadCompactInteger(*data, encoding) || length < 0) {
      break;
    }
    bytes.resize(static_cast<size_t>(length));
    uint32_t read = 0;
    if (length > 0 && (!data->Read(bytes.data(), length, &read) || read != uint32_t(length))) break;
    columns->mColumns.Append(
        string(std::string_view(bytes.data(), bytes.size()), static_cast<uint32_t>(encoding)),
        kDBTypeText);
  }
  return record.Release();
}
