// DatabaseRecord and DatabaseRow: named column values, each a text with a type code, kept in the
// very list that an engine's insert receives.
#pragma once

#include <cstdint>

#include "core/object/class_decl.h"
#include "core/string/string.h"
#include "vell/database.h"

namespace vell {

class RecordColumns {
 public:
  RecordColumns() = default;
  RecordColumns(const RecordColumns&) = delete;
  RecordColumns& operator=(const RecordColumns&) = delete;
  ~RecordColumns();

  DBRecordColumn* Head() const { return mHead; }
  DBRecordColumn* Find(StringRef name) const;
  // From 0, the column added last first.
  DBRecordColumn* At(int64_t index) const;
  int32_t Count() const;

  // Replaces the value and the type of a column that exists, which keeps its place; a new one
  // comes first.
  void Set(StringRef name, const string& value, uint32_t type);
  // A column without a name, after the others.
  void Append(const string& value, uint32_t type);
  void Clear();

 private:
  DBRecordColumn* mHead = nullptr;
  DBRecordColumn* mTail = nullptr;
};

struct DatabaseRecordObject : RuntimeObject {
  RecordColumns mColumns;
};

extern ClassDecl<DatabaseRecordObject> DatabaseRecordClass;
extern ClassDecl<DatabaseRecordObject> DatabaseRowClass;

// The two classes share one record, and the compiler vouches for the object's class.
RecordColumns* RecordColumnsOrRaise(RuntimeObject* self);

// The list of a DatabaseRecord or DatabaseRow; null for anything else.
const DBRecordColumn* ColumnsOfRecord(RuntimeObject* record);

// The Variant of a stored text, by its type code.
ObjectHandle RecordValueVariant(const DBRecordColumn& column);

}  // namespace vell
