/*
 * Wraps a cursor handed over by a database engine in a runtime object and serves the row and
 * column calls made on it. The engine is reached through a table of slots that may be null, so the
 * calls test a slot first and otherwise use stored flags or a default answer. WrapCursor steps a
 * new cursor onto its first row, and the moves drop pending edits before they update mAtStart and
 * mAtEnd. Once cursorClose has nulled mCursor, OpenCursorOrRaise turns later use into an
 * exception. Column objects hold a handle to their cursor object and a zero-based index.
 */
#include <string>

#include "base/check.h"
#include "core/exception/raise.h"
#include "services/database/database.h"

namespace vell {

// Three classes share one record type, so the same functions can serve them; where the class
// matters, as in the message of OpenCursorOrRaise, the code asks IsInstance.
ClassDecl<DatabaseCursorObject> RecordSetClass("RecordSet");
ClassDecl<DatabaseCursorObject> DatabaseCursorClass("DatabaseCursor");
ClassDecl<DatabaseCursorObject> RowSetClass("RowSet");
ClassDecl<DatabaseFieldObject> DatabaseFieldClass("DatabaseField");
ClassDecl<DatabaseFieldObject> DatabaseCursorFieldClass("DatabaseCursorField");
ClassDecl<DatabaseFieldObject> DatabaseColumnClass("DatabaseColumn");

// Set keeps one edit per column, so the first match is the only one. Null means that the column
// has no pending edit.
const DBPendingEdit* PendingEdits::Find(uint32_t column) const {
  for (const DBPendingEdit* edit = mHead; edit; edit = edit->next) {
    if (edit->column == column) return edit;
  }
  return nullptr;
}

// Takes over the storage of text through Release, so the list holds that reference until a later
// Set replaces it or Clear gives it up. A second edit of a column overwrites the first in place,
// and a new column goes to the head.
void PendingEdits::Set(uint32_t column, string text, uint32_t type) {
  for (DBPendingEdit* edit = mHead; edit; edit = edit->next) {
    if (edit->column != column) continue;
    ReleaseStringStorage(std::exchange(edit->value, text.Release()));
    edit->type = type;
    return;
  }
  mHead = new DBPendingEdit{.next = mHead, .column = column, .value = text.Release(), .type = type};
}

void PendingEdits::Clear() {
  while (DBPendingEdit* edit = mHead) {
    // The head moves on before the node is deleted, because next cannot be read afterwards.
    mHead = edit->next;
    ReleaseStringStorage(edit->value);
    delete edit;
  }
}

DatabaseObject* DatabaseCursorObject::Database() const {
  return DatabaseClass.GetDataIfInstance(mDatabase.Get());
}

// Keeps mOpenRecordSets equal to the number of cursors tied to a database. The old database is
// counted down before its handle is replaced, as the object may be gone after that. Setting the
// same database again takes a count of 3 to 2 and back to 3; null only counts down.
void DatabaseCursorObject::SetDatabase(RuntimeObject* db) {
  if (DatabaseObject* old = Database()) --old->mOpenRecordSets;
  mDatabase = ObjectHandle(db);
  if (DatabaseObject* now = Database()) ++now->mOpenRecordSets;
}

// Zero stands for a closed cursor and for an engine without the slot, so callers that must tell
// these from an empty list test countColumns themselves.
int32_t DatabaseCursorObject::ColumnCount() const {
  return mCursor && mTable->countColumns ? mTable->countColumns(mCursor) : 0;
}

string DatabaseCursorObject::ColumnName(int32_t index) const {
  if (mCursor && mTable->nameOfColumn) {
    string name;
    name.Adopt(mTable->nameOfColumn(mCursor, index));
    return name;
  }
  // Made-up names count from 1, so index 0 gives "field1". The sum is done in 64 bits so that the
  // largest index cannot overflow.
  return string("field" + std::to_string(int64_t{index} + 1), kEncodingASCII);
}

DatabaseCursorObject* DatabaseFieldObject::Cursor() const {
  return mCursor ? RecordOrRaise<DatabaseCursorObject>(mCursor.Get()) : nullptr;
}

// The error getters prefer a host error to the engine's own, so one left from an earlier call
// would hide the outcome of the next.
void ForgetEarlierRefusal(DatabaseCursorObject& rs) {
  if (DatabaseObject* db = rs.Database()) db->ClearHostError();
}

void MoveCursorNext(DatabaseCursorObject& rs) {
  rs.mEdits.Clear();
  // An engine without an advance slot counts as being at the end at once. A failed step leaves
  // mAtStart alone; WrapCursor settles that flag for the first step.
  rs.mAtEnd = !(rs.mTable->advance && rs.mTable->advance(rs.mCursor));
  if (!rs.mAtEnd) rs.mAtStart = false;
}

ObjectHandle WrapCursor(const ClassDeclBase& decl, void* cursor, DBCursorDefinition* table) {
  if (!cursor || !VELL_CHECK(table)) return nullptr;
  ObjectHandle object = decl.NewInstance();
  if (!VELL_CHECK_AS(object, "obj")) return nullptr;
  auto* rs = RecordOrRaise<DatabaseCursorObject>(object.Get());
  rs->mCursor = cursor;
  rs->mTable = table;
  MoveCursorNext(*rs);
  // After the first step both flags are false if there is a row and both true if there is none.
  // RefreshFlags later reads the pair of true flags as the sign of an empty result.
  rs->mAtStart = rs->mAtEnd;
  return object;
}

// Gate for calls that need a live cursor: it returns null after raising, so callers just return
// their default. Only a RowSet gets its own wording; the other two classes share the RecordSet
// text.
DatabaseCursorObject* OpenCursorOrRaise(RuntimeObject* self) {
  DatabaseCursorObject* rs = RecordOrRaise<DatabaseCursorObject>(self);
  if (!rs || rs->mCursor) return rs;
  RaiseExceptionWithMessage(UnsupportedOperationExceptionClass, RowSetClass.IsInstance(self)
                                                                    ? "RowSet was closed"
                                                                    : "RecordSet was closed");
  return nullptr;
}

RuntimeObject* QUIMdbCursorFromDBCursor(void* cursor, DBCursorDefinition* table) {
  return WrapCursor(RecordSetClass, cursor, table).Release();
}

RuntimeObject* NewRowSetFromDBCursor(void* cursor, DBCursorDefinition* table) {
  return WrapCursor(RowSetClass, cursor, table).Release();
}

namespace {

// The flags follow the engine after a move that the engine made, when it can tell.
void RefreshFlags(DatabaseCursorObject& rs, bool both) {
  const DBCursorDefinition& table = *rs.mTable;
  // One engine flag is enough to trust the engine; a flag whose slot is missing then keeps its old
  // value.
  if (table.atStart || table.atEnd) {
    if (table.atStart) rs.mAtStart = table.atStart(rs.mCursor);
    if (table.atEnd) rs.mAtEnd = table.atEnd(rs.mCursor);
    return;
  }
  // Without engine flags, a row count of 0 or the pair of true flags marks an empty result, whose
  // flags must stay true. Otherwise the move is taken to have landed on a row, so the end flag
  // falls.
  const bool empty = table.countRows ? table.countRows(rs.mCursor) == 0 : rs.mAtStart && rs.mAtEnd;
  if (empty) return;
  rs.mAtEnd = false;
  if (both) rs.mAtStart = false;
}

// Built on the first lookup by name and kept until mColumns is reset, so later lookups do not ask
// the engine for names again. An engine that cannot count its columns gives an empty map, and no
// name is found.
const StringMap<int32_t>& ColumnMap(DatabaseCursorObject& rs) {
  if (!rs.mColumns) {
    rs.mColumns = std::make_unique<StringMap<int32_t>>();
    const int32_t count = rs.ColumnCount();
    for (int32_t i = 0; i < count; ++i) rs.mColumns->SetValue(rs.ColumnName(i), i);
  }
  return *rs.mColumns;
}

ObjectHandle NewColumn(const ClassDeclBase& decl, RuntimeObject* cursor, int32_t index) {
  ObjectHandle column = decl.NewInstance();
  if (!VELL_CHECK_AS(column, "retVal")) return nullptr;
  auto* field = RecordOrRaise<DatabaseFieldObject>(column.Get());
  field->mCursor = ObjectHandle(cursor);
  field->mColumn = static_cast<uint32_t>(index);
  return column;
}

// Chooses how a failed lookup is reported: kClassic returns null quietly, kNewer raises. It also
// picks the class of the column object.
enum class Face { kClassic, kNewer };

RuntimeObject* ColumnByName(RuntimeObject* self, stringStorage* name, Face face) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return nullptr;
  int32_t index = 0;
  if (!ColumnMap(*rs).Lookup(string(name), index)) {
    if (face == Face::kNewer) {
      RaiseExceptionWithMessage(
          InvalidArgumentExceptionClass,
          Concatenate(string("No column with name ", kEncodingASCII), StringRef(name)));
    }
    return nullptr;
  }
  return NewColumn(face == Face::kNewer ? DatabaseColumnClass : DatabaseFieldClass, self, index)
      .Release();
}

// Positions count from 1 while the stored index counts from 0: of three columns, 1 to 3 become 0
// to 2, and 0 or 4 is refused. Without countColumns no range is known, and both faces return null
// without raising.
RuntimeObject* ColumnByPosition(RuntimeObject* self, int32_t position, Face face) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs || !rs->mTable->countColumns) return nullptr;
  if (position < 1 || position > rs->ColumnCount()) {
    if (face == Face::kNewer) RaiseFrameworkException(OutOfBoundsExceptionClass);
    return nullptr;
  }
  return NewColumn(face == Face::kNewer ? DatabaseColumnClass : DatabaseFieldClass, self,
                   position - 1)
      .Release();
}

}  // namespace
}  // namespace vell

using namespace vell;

void cursorMoveNext(RuntimeObject* self) {
  if (DatabaseCursorObject* rs = OpenCursorOrRaise(self)) MoveCursorNext(*rs);
}

void CursorMovePrev(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return;
  rs->mEdits.Clear();
  if (!rs->mTable->retreat) return;
  rs->mTable->retreat(rs->mCursor);
  // A step back may land before the first row, so mAtStart is not cleared by inference as it is
  // after a move to the first or last row.
  RefreshFlags(*rs, false);
}

void CursorMoveFirst(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return;
  rs->mEdits.Clear();
  if (!rs->mTable->rewind) return;
  rs->mTable->rewind(rs->mCursor);
  RefreshFlags(*rs, true);
}

void CursorMoveLast(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return;
  rs->mEdits.Clear();
  if (!rs->mTable->seekLast) return;
  rs->mTable->seekLast(rs->mCursor);
  RefreshFlags(*rs, true);
}

// The engine's answer, when it has one, also overwrites the stored flag. A closed cursor raises
// and answers true.
bool cursorBOFGetter(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return true;
  if (rs->mTable->atStart) rs->mAtStart = rs->mTable->atStart(rs->mCursor);
  return rs->mAtStart;
}

bool cursorEOFGetter(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return true;
  if (rs->mTable->atEnd) rs->mAtEnd = rs->mTable->atEnd(rs->mCursor);
  return rs->mAtEnd;
}

int32_t cursorFieldCount(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs || !VELL_CHECK_AS(rs->mTable, "obj and obj->defn")) return 0;
  return rs->ColumnCount();
}

int32_t RowSetColumnCount(RuntimeObject* self) {
  const DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  return rs ? rs->ColumnCount() : 0;
}

// Minus one means unknown or closed, which keeps 0 free for a result that has no rows.
int32_t RecordSetRecordCount(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  return rs && rs->mTable->countRows ? rs->mTable->countRows(rs->mCursor) : -1;
}

// An index outside the columns gives -1 here, where RowSetColumnType raises. If the engine cannot
// count, an index from 0 up goes to it unchecked.
int32_t RecordSetColumnType(RuntimeObject* self, int32_t index) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs || !rs->mTable->typeOfColumn || index < 0) return -1;
  if (rs->mTable->countColumns && index >= rs->ColumnCount()) return -1;
  return rs->mTable->typeOfColumn(rs->mCursor, index);
}

int32_t RowSetColumnType(RuntimeObject* self, int32_t index) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return -1;
  if (rs->mTable->countColumns && (index < 0 || index >= rs->ColumnCount())) {
    RaiseFrameworkException(OutOfBoundsExceptionClass);
    return -1;
  }
  return index >= 0 && rs->mTable->typeOfColumn ? rs->mTable->typeOfColumn(rs->mCursor, index) : -1;
}

stringStorage* RowSetColumnName(RuntimeObject* self, int32_t index) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return nullptr;
  // An engine that cannot count its columns is asked for any index from 0.
  if (index < 0 || (rs->mTable->countColumns && index >= rs->ColumnCount())) {
    RaiseFrameworkException(OutOfBoundsExceptionClass);
    return nullptr;
  }
  // No "field1" style name is made up here, unlike in ColumnName; an engine without the slot gives
  // null.
  return rs->mTable->nameOfColumn ? rs->mTable->nameOfColumn(rs->mCursor, index) : nullptr;
}

RuntimeObject* cursorGetFieldByName(RuntimeObject* self, stringStorage* name) {
  return ColumnByName(self, name, Face::kClassic);
}
RuntimeObject* RowSetDatabaseColumnByName(RuntimeObject* self, stringStorage* name) {
  return ColumnByName(self, name, Face::kNewer);
}
RuntimeObject* cursorGetFieldByIndex(RuntimeObject* self, int32_t position) {
  return ColumnByPosition(self, position, Face::kClassic);
}
RuntimeObject* RowSetDatabaseColumnByIndex(RuntimeObject* self, int32_t position) {
  return ColumnByPosition(self, position, Face::kNewer);
}

void cursorDeleteRecord(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return;
  ForgetEarlierRefusal(*rs);
  // At the end there is no current row to remove, so the engine is not asked.
  if (!rs->mAtEnd && rs->mTable->removeRow) rs->mTable->removeRow(rs->mCursor);
}

void RowSetRemoveRow(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return;
  ForgetEarlierRefusal(*rs);
  if (!rs->mAtEnd && rs->mTable->removeRow) rs->mTable->removeRow(rs->mCursor);
  // Same removal as cursorDeleteRecord, but an error is raised at once instead of waiting in the
  // database's error getters. A cursor without a database raises nothing.
  RaiseDatabaseErrorIfAny(rs->mDatabase.Get());
}

void cursorEdit(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return;
  ForgetEarlierRefusal(*rs);
  rs->mEditing = true;
  if (rs->mTable->beginEdit) rs->mTable->beginEdit(rs->mCursor);
}

void RowSetEditRow(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return;
  ForgetEarlierRefusal(*rs);
  rs->mEditing = true;
  if (rs->mTable->beginEdit) rs->mTable->beginEdit(rs->mCursor);
  RaiseDatabaseErrorIfAny(rs->mDatabase.Get());
}

// May be called again, also by the destructor after an explicit close: it does not use
// OpenCursorOrRaise, which would raise, and the exchange leaves no cursor to close twice. Dropping
// the database also lowers its count of open record sets, once only.
void cursorClose(RuntimeObject* self) {
  DatabaseCursorObject* rs = RecordOrRaise<DatabaseCursorObject>(self);
  if (!rs) return;
  rs->mEdits.Clear();
  if (void* cursor = std::exchange(rs->mCursor, nullptr)) {
    if (rs->mTable->closeCursor) rs->mTable->closeCursor(cursor);
    rs->mQuery = string();
  }
  rs->SetDatabase(nullptr);
  rs->mColumns.reset();
}

void databaseCursorDestructor(RuntimeObject* self) { cursorClose(self); }

// A closed cursor gives null here without an exception, while DatabaseColumnTypeGetter raises for
// it.
stringStorage* cursorFieldNameGetter(RuntimeObject* self) {
  DatabaseFieldObject* field = RecordOrRaise<DatabaseFieldObject>(self);
  const DatabaseCursorObject* rs = field ? field->Cursor() : nullptr;
  if (!rs || !rs->mCursor) return nullptr;
  return rs->ColumnName(static_cast<int32_t>(field->mColumn)).Release();
}

int32_t DatabaseColumnTypeGetter(RuntimeObject* self) {
  DatabaseFieldObject* field = RecordOrRaise<DatabaseFieldObject>(self);
  if (!field) return -1;
  DatabaseCursorObject* rs = OpenCursorOrRaise(field->mCursor.Get());
  if (!rs || !rs->mTable->typeOfColumn) return -1;
  return rs->mTable->typeOfColumn(rs->mCursor, static_cast<int32_t>(field->mColumn));
}

void databaseCursorFieldDestructor(RuntimeObject* self) {
  if (DatabaseFieldObject* field = RecordOrRaise<DatabaseFieldObject>(self)) {
    field->mCursor = nullptr;
  }
}
