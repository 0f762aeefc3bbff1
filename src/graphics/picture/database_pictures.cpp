// Pictures in the columns of record sets and in records, kept as the bytes of a picture file.

#include <optional>

#include "core/exception/raise.h"
#include "services/database/database.h"
#include "services/database/record.h"
#include "values/memory/classic_memory_block.h"
#include "vell/database.h"
#include "vell/picture.h"

namespace vell {
namespace {

// The limit is inclusive: a JPEG of 16,777,215 bytes is kept, one of 16,777,216 raises.
constexpr uint64_t kLargestJPEG = 0xFFFFFF;

// A missing value, an empty one and a block that could not be made all give Nil, with nothing
// raised here. The getters below all end in this function, so an empty column reads as Nil.
ObjectHandle PictureOfBytes(const std::optional<string>& bytes) {
  if (!bytes || bytes->IsEmpty()) return nullptr;
  const Handle<MemoryBlockObject> block = CreateMemoryBlock(bytes->View());
  if (!block) return nullptr;
  // Adopt takes over the reference that PictureFromMemoryBlock returns. The getters hand it on
  // with Release, so it is neither dropped early nor counted twice.
  return ObjectHandle::Adopt(PictureFromMemoryBlock(block.Get()));
}

// The file's bytes in memory. Nothing when the picture cannot be written, or when a JPEG is too
// large to keep, which raises.
std::optional<string> BytesOfPicture(RuntimeObject* picture, int64_t format, int32_t quality) {
  // The handle owns the exported block, so each return below gives it up.
  const Handle<MemoryBlockObject> block = Handle<MemoryBlockObject>::Adopt(
      static_cast<MemoryBlockObject*>(PictureExportToData(picture, format, quality)));
  if (!block) return std::nullopt;
  // Five consecutive format codes, starting at kPictureFormatJPEG, count as JPEG. Other formats
  // have no size limit here.
  if (format >= kPictureFormatJPEG && format <= kPictureFormatJPEG + 4 &&
      static_cast<uint64_t>(block->mSize) > kLargestJPEG) {
    RaiseExceptionWithMessage(UnsupportedFormatExceptionClass,
                              "Cannot convert JPEGs that are larger than &hFFFFFF bytes long");
    return std::nullopt;
  }
  return string(block->Bytes(), 0xFFFF);
}

// A Nil picture still reaches the column, as an empty value. A picture that gives no bytes does
// not, so AssignColumn is not called and the column keeps its content.
void AssignPicture(RuntimeObject* column, RuntimeObject* picture, int64_t format, int32_t quality) {
  if (!picture) return AssignColumn(column, {}, kDBTypeUnspecified);
  if (std::optional<string> bytes = BytesOfPicture(picture, format, quality)) {
    AssignColumn(column, std::move(*bytes), kDBTypeUnspecified);
  }
}

// `raise` only decides what happens when no column has that name: an exception, or a silent Nil. A
// column that is found but empty gives Nil either way.
RuntimeObject* RecordPicture(RuntimeObject* self, stringStorage* name, bool raise) {
  const RecordColumns* columns = RecordColumnsOrRaise(self);
  if (!columns) return nullptr;
  const DBRecordColumn* column = columns->Find(name);
  if (!column) {
    if (raise) {
      RaiseExceptionWithMessage(
          InvalidArgumentExceptionClass,
          Concatenate(string("No row with name ", kEncodingASCII), StringRef(name)));
    }
    return nullptr;
  }
  return PictureOfBytes(string(column->value)).Release();
}

// Unlike in AssignPicture, a Nil picture is ignored and the column is left alone. Encoding comes
// before Set, so a failed export or an oversized JPEG changes nothing in the record either.
void SetRecordPicture(RuntimeObject* self, stringStorage* name, int64_t format, int32_t quality,
                      RuntimeObject* picture, uint32_t type) {
  RecordColumns* columns = RecordColumnsOrRaise(self);
  if (!columns || !picture) return;
  if (const std::optional<string> bytes = BytesOfPicture(picture, format, quality)) {
    columns->Set(name, *bytes, type);
  }
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* DatabaseFieldPictureGetter(RuntimeObject* self, int64_t) {
  return PictureOfBytes(PictureBytes(self)).Release();
}
RuntimeObject* DatabaseFieldConvertToPicture(RuntimeObject* self) {
  return PictureOfBytes(PictureBytes(self)).Release();
}
RuntimeObject* cursorFieldJPEGGetter(RuntimeObject* self, int64_t) {
  return PictureOfBytes(PictureBytes(self)).Release();
}

// The format is fixed to JPEG, so the size limit applies to every picture assigned here.
void cursorFieldJPEGSetter(RuntimeObject* self, int64_t, RuntimeObject* picture) {
  AssignPicture(self, picture, kPictureFormatJPEG, -1);
}

void DatabaseFieldPictureSetter(RuntimeObject* self, int64_t format, int32_t quality,
                                RuntimeObject* picture) {
  AssignPicture(self, picture, format, quality);
}

RuntimeObject* getDatabaseRecordJPEGColumn(RuntimeObject* self, stringStorage* name) {
  return RecordPicture(self, name, false);
}
void setDatabaseRecordJPEGColumn(RuntimeObject* self, stringStorage* name, RuntimeObject* picture) {
  SetRecordPicture(self, name, kPictureFormatJPEG, -1, picture, kDBTypeText);
}
RuntimeObject* DatabaseRecordPictureColumnGetter(RuntimeObject* self, stringStorage* name) {
  return RecordPicture(self, name, false);
}
// The only getter here that raises for an unknown column name; the two for a DatabaseRecord return
// Nil.
RuntimeObject* DatabaseRowPictureColumnGetter(RuntimeObject* self, stringStorage* name) {
  return RecordPicture(self, name, true);
}
void DatabaseRecordPictureColumnSetter(RuntimeObject* self, stringStorage* name, int64_t format,
                                       int32_t quality, RuntimeObject* picture) {
  SetRecordPicture(self, name, format, quality, picture, kDBTypeText);
}
// Differs from the DatabaseRecord setter only in the type stored with the bytes: binary instead of
// text.
void DatabaseRowPictureColumnSetter(RuntimeObject* self, stringStorage* name, int64_t format,
                                    int32_t quality, RuntimeObject* picture) {
  SetRecordPicture(self, name, format, quality, picture, kDBTypeBinary);
}
