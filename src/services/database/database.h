// The records behind Database, its record sets and their columns, and what the parts of the
// database layer ask of each other.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "base/hook.h"
#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "core/string/string_map.h"
#include "vell/database.h"

namespace vell {

struct DatabaseObject : RuntimeObject {
  void* mConnection = nullptr;
  DBEngineDefinition* mEngine = nullptr;
  string mDataSourceName;
  const void* mDataSourceData = nullptr;
  uint32_t mDataSourceLength = 0;
  int64_t mHostError = 0;
  string mHostErrorMessage;
  string mDatabaseName;
  string mHost;
  string mPassword;
  string mUserName;
  bool mConnected = false;
  bool mClosed = false;         // Closed, and not connected again since.
  int64_t mOpenRecordSets = 0;  // Open record sets that this database gave out.

  // The engine's table while the connection is open. Once closed, nothing reaches the engine.
  const DBEngineDefinition* LiveEngine() const { return mConnected ? mEngine : nullptr; }
  // The engine's table for asking about errors. The record sets of a closed connection go on
  // working, so the engine keeps the connection for them and is asked what it refused them;
  // once they have closed too, it is asked no more.
  const DBEngineDefinition* ErrorEngine() const {
    return !mClosed || mOpenRecordSets > 0 ? mEngine : nullptr;
  }
  void SetHostError(int64_t code, const string& message);
  void ClearHostError() { mHostError = 0; }
  void MarkConnected(bool connected) {
    mConnected = connected;
    if (connected) mClosed = false;
  }
};

extern ClassDecl<DatabaseObject> DatabaseClass;

// The pending edits of a record set's current row, newest first.
class PendingEdits {
 public:
  PendingEdits() = default;
  PendingEdits(const PendingEdits&) = delete;
  PendingEdits& operator=(const PendingEdits&) = delete;
  ~PendingEdits() { Clear(); }

  DBPendingEdit* Head() const { return mHead; }
  bool IsEmpty() const { return mHead == nullptr; }
  const DBPendingEdit* Find(uint32_t column) const;
  // Replaces the text and the type of the column's edit, which keeps its place.
  void Set(uint32_t column, string text, uint32_t type);
  void Clear();
  // Moves every edit to `other`, which had none.
  void MoveTo(PendingEdits& other) { other.mHead = std::exchange(mHead, nullptr); }

 private:
  DBPendingEdit* mHead = nullptr;
};

struct DatabaseCursorObject : RuntimeObject {
  void* mCursor = nullptr;
  ObjectHandle mDatabase;
  DBCursorDefinition* mTable = nullptr;
  bool mAtEnd = false;
  bool mAtStart = false;
  bool mEditing = false;
  PendingEdits mEdits;
  string mQuery;
  std::unique_ptr<StringMap<int32_t>> mColumns;

  DatabaseObject* Database() const;
  // Makes db, or Nil, the owning database, which counts the record sets that it has open.
  void SetDatabase(RuntimeObject* db);
  int32_t ColumnCount() const;
  string ColumnName(int32_t index) const;
};

extern ClassDecl<DatabaseCursorObject> RecordSetClass;
extern ClassDecl<DatabaseCursorObject> DatabaseCursorClass;
extern ClassDecl<DatabaseCursorObject> RowSetClass;

struct DatabaseFieldObject : RuntimeObject {
  ObjectHandle mCursor;
  uint32_t mColumn = 0;

  DatabaseCursorObject* Cursor() const;
};

extern ClassDecl<DatabaseFieldObject> DatabaseFieldClass;
extern ClassDecl<DatabaseFieldObject> DatabaseCursorFieldClass;
extern ClassDecl<DatabaseFieldObject> DatabaseColumnClass;

// What an engine plug-in receives from the resolver to wrap its handles and reach their fields.
RuntimeObject* QUIMdbCursorFromDBCursor(void* cursor, DBCursorDefinition* table);
RuntimeObject* NewRowSetFromDBCursor(void* cursor, DBCursorDefinition* table);
void PluginRegisterDBEngine(DBEngineDefinition* table);
void PluginRegisterDBCursor(DBCursorDefinition* table);
RuntimeObject* QUIMDBConnectionDialogCreate();
void QUIMDBConnectionDialogAddField(RuntimeObject* dialog, void* label, void* value,
                                    uint8_t secret);
int32_t QUIMDBConnectionDialogShow(RuntimeObject* dialog, void* parent);
void QUIMDBConnectionDialogDelete(RuntimeObject* dialog);
stringStorage* QUIMGetDBHost(RuntimeObject* database);
stringStorage* QUIMGetDBDatabaseName(RuntimeObject* database);
stringStorage* QUIMGetDBPassword(RuntimeObject* database);
stringStorage* QUIMGetDBUserName(RuntimeObject* database);
void* QUIMGetDBFromQUIMdbDatabase(RuntimeObject* database);
void QUIMConstructDBDatabase(RuntimeObject* database, void* connection, DBEngineDefinition* engine);
void QUIMSetDBIsConnected(RuntimeObject* database, uint8_t connected);
void* QUIMGetCursorFromQUIMdbCursor(RuntimeObject* cursor);

// Wraps a cursor that an engine made, on its first row.
ObjectHandle WrapCursor(const ClassDeclBase& decl, void* cursor, DBCursorDefinition* table);

// The database, with a reference, that the plug-ins' data source of that name makes; Nil for none.
VELL_HOOK(gCallDataSourceFactory,
          RuntimeObject*(const string& name, const void* data, int32_t length));

// Connects through the data source when the database has one. False for Nil.
bool EnsureDatabaseConnected(DatabaseObject* db);
// Raises DatabaseException with the database's error, if it has one.
void RaiseDatabaseErrorIfAny(RuntimeObject* db);

// Sets the host error for a name that no statement can hold.
void RefuseUnsafeName(DatabaseObject& db, std::string_view name);

// Raises UnsupportedOperationException for a closed record set, which then gives Nil.
DatabaseCursorObject* OpenCursorOrRaise(RuntimeObject* self);

// Clears the host error of the record set's database, so that the error properties, and the newer
// members that raise for them, tell of what the engine says of this call, not of an earlier one.
void ForgetEarlierRefusal(DatabaseCursorObject& rs);

// Every move drops the pending edits first.
void MoveCursorNext(DatabaseCursorObject& rs);

// The bytes of a picture in the column: its pending edit, or the engine's value of a type that
// holds bytes. Nothing for a value of another type or no current row.
std::optional<string> PictureBytes(RuntimeObject* column);

// Assigns to the column of a row that is being edited; otherwise nothing happens.
void AssignColumn(RuntimeObject* column, string text, uint32_t type);

// The engine's value of a column of the current row, or of its pending edit, as the text form.
string ColumnText(DatabaseCursorObject& rs, uint32_t column);

// The text that a Double is stored as: 20 digits in the notation that suits it. Fixed notation
// counts them after the point, which leaves fewer than a Double needs to come back unchanged just
// above 1e-5; there the text takes 24, as many as 20 significant digits need.
string DoubleColumnText(double value);

}  // namespace vell
