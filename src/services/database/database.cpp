/*
 * Carries calls on a database object to its engine through a table of slots, and falls back to SQL
 * text or another slot where the engine lacks one. Many calls first go through
 * EnsureDatabaseConnected, which opens a connection on demand from stored data source details.
 * Select results pass through AdoptResult, and schema results get their database directly, so that
 * their cursors are counted and can find its errors. Errors come from two places: a host error
 * kept in the object, which wins, and the engine's own last error. Inserts use the engine's insert
 * slot or a statement built here from the record's columns.
 */
#include "services/database/database.h"

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "core/encoding/conversion.h"
#include "core/exception/raise.h"
#include "services/database/record.h"
#include "services/database/sql_text.h"
#include "values/array/array.h"
#include "values/memory/classic_memory_block.h"
#include "vell/array.h"
#include "vell/number.h"
#include "vell/variant.h"

namespace vell {

ClassDecl<DatabaseObject> DatabaseClass("Database");

// The getters take a code of 0 as no host error, so a message stored with 0 is not reported.
void DatabaseObject::SetHostError(int64_t code, const string& message) {
  mHostError = code;
  mHostErrorMessage = message;
}

// True if the database is connected on return. If it is not, the data source factory makes a
// second database object, whose connection and engine are moved into this one. Without data source
// details nothing can be opened and the answer is false, as it is for null, which lets callers
// pass the result of RecordOrRaise unchecked.
bool EnsureDatabaseConnected(DatabaseObject* db) {
  if (!db) return false;
  if (db->mConnection && db->mConnected) return true;
  if (db->mDataSourceLength == 0) return false;
  // Adopt takes over the factory's reference, so the second object goes away when this function
  // returns.
  const ObjectHandle made = ObjectHandle::Adopt(gCallDataSourceFactory(
      db->mDataSourceName, db->mDataSourceData, static_cast<int32_t>(db->mDataSourceLength)));
  DatabaseObject* other = DatabaseClass.GetDataIfInstance(made.Get());
  if (!other) return false;
  // The other object gives up its connection, so that its end closes nothing.
  db->mConnection = std::exchange(other->mConnection, nullptr);
  db->mEngine = std::exchange(other->mEngine, nullptr);
  other->mConnected = false;
  // Done last, once the connection and engine are both in place, since other calls rely on the
  // mark to use them.
  db->MarkConnected(true);
  return true;
}

// Turns the recorded error into an exception that carries code and text. Both come through the
// public getters, so a host error wins here too. Null is accepted because a cursor may have no
// database.
void RaiseDatabaseErrorIfAny(RuntimeObject* db) {
  if (!db) return;
  const int64_t code = databaseErrorCodeGetter(db);
  if (code == 0) return;
  string message;
  message.Adopt(databaseErrorStringGetter(db));
  RaiseExceptionWithMessage(DatabaseExceptionClass, message, code);
}

void RefuseUnsafeName(DatabaseObject& db, std::string_view name) {
  std::string message = "Cannot write the name \"";
  // A zero byte could cut the message short where it is read as a C string, so a name made of a, a
  // zero byte and b is shown as "a?b".
  for (const char c : name) message += c == '\0' ? '?' : c;
  message += "\" into a statement";
  db.SetHostError(kDatabaseUnsafeName, string(message, kEncodingUTF8));
}

namespace {

// The array is created by its upper bound, not its size: three values give 2, and none gives -1,
// an array without elements.
ArrayHandle NewVariantArray(const std::vector<ObjectHandle>& values) {
  ArrayHandle array = ArrayHandle::Adopt(RuntimeArrayCreateSingleDimBoundedArray(
      kArrayOfObject, static_cast<int32_t>(values.size()) - 1));
  for (size_t i = 0; i < values.size(); ++i) {
    RuntimeDirectWriteObjectArray(array.Get(), static_cast<int32_t>(i), values[i].Get());
  }
  return array;
}

// Passes an empty array, not null, as the parameters, so the engine gets an array object even when
// there is nothing to bind.
void ExecuteBoundWithoutParameters(DatabaseObject& db, stringStorage* sql) {
  const ArrayHandle none = NewVariantArray({});
  db.mEngine->executeBound(db.mConnection, sql, none.Get());
}

void ExecuteWithoutParameters(DatabaseObject& db, const char* sql) {
  const DBEngineDefinition* engine = db.LiveEngine();
  if (!engine) return;
  const string statement(sql, kEncodingASCII);
  if (engine->executeBound) {
    ExecuteBoundWithoutParameters(db, statement.Get());
  } else if (engine->executePlain) {
    engine->executePlain(db.mConnection, statement.Get());
  }
}

// A transaction that the bound slot began is ended by it too, else its work would be lost.
void EndTransaction(RuntimeObject* self, void (*DBEngineDefinition::*slot)(void*),
                    const char* sql) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  const DBEngineDefinition* engine = db ? db->LiveEngine() : nullptr;
  if (!engine) return;
  // The caller names the slot by pointer to member, so commit and rollback share this code. The
  // SQL text is needed only if that slot is null.
  if (engine->*slot) return (engine->*slot)(db->mConnection);
  const string statement(sql, kEncodingASCII);
  if (engine->executePlain) {
    engine->executePlain(db->mConnection, statement.Get());
  } else if (engine->executeBound) {
    ExecuteBoundWithoutParameters(*db, statement.Get());
  }
}

// Gives the result of a select its query and its database.
RuntimeObject* AdoptResult(DatabaseObject& db, RuntimeObject* result, StringRef sql) {
  if (!result) return nullptr;
  // Takes the first class that matches. A result of some other class is returned untouched,
  // without a query or a database.
  if (auto* rs = RecordSetClass.GetDataIfInstance(result) ?: RowSetClass.GetDataIfInstance(result)
                     ?: DatabaseCursorClass.GetDataIfInstance(result)) {
    rs->mQuery = string(sql.Get());
    rs->SetDatabase(&db);
    // A column map built before the result was handed over is dropped, so the next lookup by name
    // reads the columns afresh.
    rs->mColumns.reset();
  }
  return result;
}

DatabaseCursorObject* CursorData(RuntimeObject* object) {
  if (auto* rs = RowSetClass.GetDataIfInstance(object)) return rs;
  if (auto* rs = RecordSetClass.GetDataIfInstance(object)) return rs;
  return DatabaseCursorClass.GetData(object);
}

using SchemaSlot = RuntimeObject* (*)(DatabaseObject& db, StringRef table);

// Returns the engine's object as it is and only ties it to the database. Null covers a database
// that cannot connect and an engine without the slot.
RuntimeObject* ClassicSchema(RuntimeObject* self, SchemaSlot slot, StringRef table) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!EnsureDatabaseConnected(db)) return nullptr;
  RuntimeObject* result = slot(*db, table);
  if (DatabaseCursorObject* rs = result ? CursorData(result) : nullptr) rs->SetDatabase(db);
  return result;
}

// The engine's cursor moved whole into a new RowSet, so that only that one closes it.
RuntimeObject* NewerSchema(RuntimeObject* self, SchemaSlot slot, StringRef table) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!EnsureDatabaseConnected(db)) return nullptr;
  const ObjectHandle result = ObjectHandle::Adopt(slot(*db, table));
  DatabaseCursorObject* from = result ? CursorData(result.Get()) : nullptr;
  if (!from) return nullptr;
  if (RowSetClass.IsInstance(result)) {
    from->SetDatabase(db);
    // The local handle gives up its reference on return, so the caller needs one of its own.
    return result.Retain();
  }
  ObjectHandle rowSet = RowSetClass.NewInstance();
  if (!VELL_CHECK_AS(rowSet, "retVal")) return nullptr;
  DatabaseCursorObject* to = RowSetClass.GetData(rowSet);
  // The old object is left without a cursor, so when it ends cursorClose finds nothing to close
  // and the new RowSet is the only owner.
  to->mCursor = std::exchange(from->mCursor, nullptr);
  to->mTable = from->mTable;
  // The flags are copied and WrapCursor is not used, because it would advance the cursor once
  // more. The engine's cursor already stands on its first row, which would then be skipped.
  to->mAtEnd = from->mAtEnd;
  to->mAtStart = from->mAtStart;
  to->mEditing = from->mEditing;
  // Pending edits, query and column map move along with the cursor, so the new object continues
  // exactly where the old one stood.
  from->mEdits.MoveTo(to->mEdits);
  to->mQuery = std::move(from->mQuery);
  to->mColumns = std::move(from->mColumns);
  // The old object leaves its database before the new one joins, so the cursor is counted once and
  // not twice.
  from->SetDatabase(nullptr);
  to->SetDatabase(db);
  return rowSet.Release();
}

// Ignores the table argument, which is there only so that the three slots fit SchemaSlot and can
// be passed to the same two schema functions.
RuntimeObject* TablesSlot(DatabaseObject& db, StringRef) {
  const DBEngineDefinition* engine = db.LiveEngine();
  return engine && engine->tablesCursor ? engine->tablesCursor(db.mConnection) : nullptr;
}

RuntimeObject* ColumnsSlot(DatabaseObject& db, StringRef table) {
  const DBEngineDefinition* engine = db.LiveEngine();
  return engine && engine->columnsCursor ? engine->columnsCursor(db.mConnection, table.Get())
                                         : nullptr;
}

RuntimeObject* IndexesSlot(DatabaseObject& db, StringRef table) {
  const DBEngineDefinition* engine = db.LiveEngine();
  return engine && engine->indexesCursor ? engine->indexesCursor(db.mConnection, table.Get())
                                         : nullptr;
}

// The INSERT of the fallback, with "?" for each value when the values are bound. It is UTF-8, so
// each name and value in it is too.
std::optional<std::string> InsertStatement(DatabaseObject& db, StringRef table,
                                           const std::vector<const DBRecordColumn*>& columns,
                                           bool bound) {
  const string tableText = WithBytesIn(kEncodingUTF8, table);
  const std::optional<std::string> tableName = QualifiedName(tableText.View());
  // A name that cannot be written into SQL stops the whole insert: the refusal becomes a host
  // error and the caller runs no statement.
  if (!tableName) {
    RefuseUnsafeName(db, tableText.View());
    return std::nullopt;
  }
  std::string names;
  std::string values;
  for (const DBRecordColumn* column : columns) {
    const string nameText = WithBytesIn(kEncodingUTF8, column->name);
    const std::optional<std::string> name = BracketedName(nameText.View());
    if (!name) {
      RefuseUnsafeName(db, nameText.View());
      return std::nullopt;
    }
    // The comma goes before each column except the first, and names and values grow together, so
    // their order matches. Two bound columns end in "VALUES (?, ?)".
    if (!names.empty()) {
      names += ", ";
      values += ", ";
    }
    names += *name;
    // Bound values travel in the parameter array, so their text is not converted here.
    const string valueText = bound ? string() : WithBytesIn(kEncodingUTF8, column->value);
    const std::string_view text = valueText.View();
    const bool numeric = column->type == kDBTypeLong || column->type == kDBTypeInt64 ||
                         column->type == kDBTypeDouble;
    if (bound) {
      values += "?";
    } else if (!column->value) {
      values += "NULL";
    } else if (numeric && IsDecimalNumber(text)) {
      // A number goes in bare only if its text really is one: a long with "12" is written as 12,
      // but text that fails IsDecimalNumber is quoted like other text, whatever the column type
      // says.
      values += text;
    } else {
      values += QuotedLiteral(text);
    }
  }
  return "INSERT INTO " + *tableName + " (" + names + ") VALUES (" + values + ")";
}

// A Boolean and bytes go as what they are too, so that SQL reads a Boolean as the truth and a
// column without a type keeps the bytes as bytes, as an engine's own insert keeps them.
ObjectHandle BoundValue(const DBRecordColumn& column) {
  // A null element in the parameter array is the bound counterpart of the word NULL in the text.
  if (!column.value) return nullptr;
  const string text(column.value);
  switch (column.type) {
    case kDBTypeLong:
    case kDBTypeInt64:
      return ObjectHandle::Adopt(Int64ToVariant(CStrToInteger(StringRef(column.value).CString())));
    case kDBTypeDouble: return ObjectHandle::Adopt(DoubleToVariant(StringVal(column.value)));
    case kDBTypeBoolean:
      // Text that is neither of the two words is not forced into a Boolean; it leaves the switch
      // and is bound as a string.
      if (text == "true" || text == "false") {
        return ObjectHandle::Adopt(BooleanToVariant(text == "true"));
      }
      break;
    case kDBTypeBinary:
    case kDBTypeLongBinary:
    // The value's bytes go into a memory block, which has a length, instead of being treated as
    // text.
    case kDBTypeMacPicture: return ObjectHandle::Adopt(CreateMemoryBlock(text.View()).Release());
    default: break;
  }
  return ObjectHandle::Adopt(StringToVariant(column.value));
}

// The caller must have checked that the engine is live, because it is used here without a test. A
// null first column is an empty list to the loop.
void InsertThroughSQL(DatabaseObject& db, StringRef table, const DBRecordColumn* first) {
  db.ClearHostError();
  std::vector<const DBRecordColumn*> columns;
  for (const DBRecordColumn* column = first; column; column = column->next) {
    columns.push_back(column);
  }
  const DBEngineDefinition* engine = db.LiveEngine();
  // One decision drives both the statement and the way it is run: question marks are written only
  // if values will be bound to them.
  const bool bound = engine->executeBound != nullptr;
  const std::optional<std::string> sql = InsertStatement(db, table, columns, bound);
  if (!sql) return;
  const string statement(*sql, kEncodingUTF8);
  if (bound) {
    std::vector<ObjectHandle> values;
    // Walks the columns in the order that InsertStatement used, so the first value belongs to the
    // first question mark.
    for (const DBRecordColumn* column : columns) values.push_back(BoundValue(*column));
    const ArrayHandle parameters = NewVariantArray(values);
    engine->executeBound(db.mConnection, statement.Get(), parameters.Get());
  } else {
    // Without a bound slot the values are already in the text, and the ordinary execute call picks
    // the slot to run it.
    databaseSQLExecute(&db, statement.Get());
  }
}

// One reader for the four string properties, chosen by pointer to member. Retain gives the caller
// its own reference, so a later set does not take the text away from it.
stringStorage* PropertyOf(RuntimeObject* self, string DatabaseObject::*field) {
  const DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  return db ? (db->*field).Retain() : nullptr;
}

void SetProperty(RuntimeObject* self, string DatabaseObject::*field, stringStorage* value) {
  if (DatabaseObject* db = RecordOrRaise<DatabaseObject>(self)) db->*field = string(value);
}

}  // namespace
}  // namespace vell

using namespace vell;

// Entry for an engine that already holds an open connection; the new object is marked connected
// and will close it. A null connection, as from a failed open, gives null and no object.
RuntimeObject* QUIMdbDatabaseFromDBDatabase(void* connection, DBEngineDefinition* engine) {
  if (!connection) return nullptr;
  ObjectHandle object = DatabaseClass.NewInstance();
  DatabaseObject* db = DatabaseClass.GetData(object);
  if (!db) return nullptr;
  db->mConnection = connection;
  db->mEngine = engine;
  db->MarkConnected(true);
  return object.Release();
}

void DatabaseConstructor(RuntimeObject* self) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!db) return;
  for (string* property : {&db->mDatabaseName, &db->mHost, &db->mPassword, &db->mUserName}) {
    *property = string("", kEncodingASCII);
  }
}

void databaseDestructor(RuntimeObject* self) { databaseClose(self); }

// The mark falls before the engine is called, so a second close, or the destructor after an
// explicit one, returns at the check and the engine disconnects once. A database that never
// connected has nothing to close.
void databaseClose(RuntimeObject* self) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!db || !db->mConnected || !db->mEngine) return;
  db->mConnected = false;
  db->mClosed = true;
  if (db->mEngine->disconnect) db->mEngine->disconnect(db->mConnection);
}

bool DatabaseConnect(RuntimeObject* self) {
  // Called only for the exception it may raise; the result is not used and the answer is false in
  // either case.
  RecordOrRaise<DatabaseObject>(self);
  return false;
}

stringStorage* DatabaseDatabaseNameGetter(RuntimeObject* self) {
  return PropertyOf(self, &DatabaseObject::mDatabaseName);
}
stringStorage* DatabaseHostGetter(RuntimeObject* self) {
  return PropertyOf(self, &DatabaseObject::mHost);
}
stringStorage* DatabasePasswordGetter(RuntimeObject* self) {
  return PropertyOf(self, &DatabaseObject::mPassword);
}
stringStorage* DatabaseUserNameGetter(RuntimeObject* self) {
  return PropertyOf(self, &DatabaseObject::mUserName);
}
void DatabaseDatabaseNameSetter(RuntimeObject* self, stringStorage* value) {
  SetProperty(self, &DatabaseObject::mDatabaseName, value);
}
void DatabaseHostSetter(RuntimeObject* self, stringStorage* value) {
  SetProperty(self, &DatabaseObject::mHost, value);
}
void DatabasePasswordSetter(RuntimeObject* self, stringStorage* value) {
  SetProperty(self, &DatabaseObject::mPassword, value);
}
void DatabaseUserNameSetter(RuntimeObject* self, stringStorage* value) {
  SetProperty(self, &DatabaseObject::mUserName, value);
}

// The host error is cleared first so that the getters afterwards speak of this statement. If no
// connection can be made, the call returns without raising.
void databaseSQLExecute(RuntimeObject* self, stringStorage* sql) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!db) return;
  db->ClearHostError();
  const DBEngineDefinition* engine = EnsureDatabaseConnected(db) ? db->LiveEngine() : nullptr;
  if (!engine) return;
  // An engine of the newer kind runs the statement through its bound slot, as a select does.
  if (engine->executePlain) {
    engine->executePlain(db->mConnection, sql);
  } else if (engine->executeBound) {
    ExecuteBoundWithoutParameters(*db, sql);
  }
}

RuntimeObject* databaseSQLSelect(RuntimeObject* self, stringStorage* sql) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  // The order of the tests matters: EnsureDatabaseConnected is false for null, so db is not read
  // when the object had no record.
  if (!EnsureDatabaseConnected(db) || !db->LiveEngine()) return nullptr;
  const DBEngineDefinition* engine = db->mEngine;
  if (engine->selectPlain) return AdoptResult(*db, engine->selectPlain(db->mConnection, sql), sql);
  if (engine->selectBound) {
    // Without parameters the bound slot gets null for the array, whereas the execute path passes
    // an empty array.
    return AdoptResult(*db, engine->selectBound(db->mConnection, sql, nullptr), sql);
  }
  RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                            "SelectSQL is not supported, please contact the plug-in author");
  return nullptr;
}

// Refuses in two different ways: no connection raises a database exception, and an engine without
// the bound slot raises an unsupported operation. There is no fallback to executePlain, since it
// has no place for the parameters.
void DatabaseExecuteSQL(RuntimeObject* self, stringStorage* sql, RuntimeArray* parameters) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!db) return;
  db->ClearHostError();
  if (!EnsureDatabaseConnected(db) || !db->LiveEngine()) {
    return RaiseExceptionWithMessage(DatabaseExceptionClass,
                                     "Cannot call ExecuteSQL on a closed database.");
  }
  if (!db->mEngine->executeBound) {
    return RaiseExceptionWithMessage(
        UnsupportedOperationExceptionClass,
        "ExecuteSQL is not supported, please contact the plug-in author");
  }
  db->mEngine->executeBound(db->mConnection, sql, parameters);
}

RuntimeObject* DatabaseSelectSQL(RuntimeObject* self, stringStorage* sql,
                                 RuntimeArray* parameters) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!db) return nullptr;
  db->ClearHostError();
  if (!EnsureDatabaseConnected(db) || !db->LiveEngine()) {
    RaiseExceptionWithMessage(DatabaseExceptionClass,
                              "Cannot call SelectSQL on a closed database.");
    return nullptr;
  }
  if (!db->mEngine->selectBound) {
    RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                              "SelectSQL is not supported, please contact the plug-in author");
    return nullptr;
  }
  // The result is tied to this database, so errors on its rows can be found through it and it
  // counts as an open record set.
  return AdoptResult(*db, db->mEngine->selectBound(db->mConnection, sql, parameters), sql);
}

void databaseCommit(RuntimeObject* self) {
  EndTransaction(self, &DBEngineDefinition::commitWork, "commit");
}

void databaseRollback(RuntimeObject* self) {
  EndTransaction(self, &DBEngineDefinition::rollbackWork, "rollback");
}

// Does not try to connect: a database that is not live is left alone without an exception.
void DatabaseBeginTransaction(RuntimeObject* self) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  const DBEngineDefinition* engine = db ? db->LiveEngine() : nullptr;
  if (!engine) return;
  // The version is tested first, so beginWork is read only from a table new enough to have it; a
  // version 1 engine gets the SQL text.
  if (engine->version >= 2 && engine->beginWork) return engine->beginWork(db->mConnection);
  ExecuteWithoutParameters(*db, "BEGIN TRANSACTION");
}

RuntimeObject* DatabasePrepare(RuntimeObject* self, stringStorage* sql) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  const DBEngineDefinition* engine = db ? db->LiveEngine() : nullptr;
  // Null covers a database that is not live and an engine that cannot prepare; neither raises, and
  // no connection is attempted.
  return engine && engine->prepare ? engine->prepare(db->mConnection, sql) : nullptr;
}

// The empty table name only fills the signature, as TablesSlot does not read it.
RuntimeObject* databaseTableSchema(RuntimeObject* self) {
  return ClassicSchema(self, TablesSlot, {});
}
RuntimeObject* databaseFieldSchema(RuntimeObject* self, stringStorage* table) {
  return ClassicSchema(self, ColumnsSlot, table);
}
RuntimeObject* databaseIndexSchema(RuntimeObject* self, stringStorage* table) {
  return ClassicSchema(self, IndexesSlot, table);
}
// The newer calls use the same slots as the classic ones but hand back a RowSet, whatever cursor
// class the engine made.
RuntimeObject* DatabaseTables(RuntimeObject* self) { return NewerSchema(self, TablesSlot, {}); }
RuntimeObject* DatabaseTableColumns(RuntimeObject* self, stringStorage* table) {
  return NewerSchema(self, ColumnsSlot, table);
}
RuntimeObject* DatabaseTableIndexes(RuntimeObject* self, stringStorage* table) {
  return NewerSchema(self, IndexesSlot, table);
}

void databaseInsertRecord(RuntimeObject* self, stringStorage* table, RuntimeObject* record) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!EnsureDatabaseConnected(db) || !db->LiveEngine()) return;
  const DBRecordColumn* columns = ColumnsOfRecord(record);
  if (db->mEngine->insertRecord) {
    // The slot takes a non-const list, hence the cast; the columns still belong to the record. An
    // engine with its own insert is preferred to SQL built here.
    return db->mEngine->insertRecord(db->mConnection, table, const_cast<DBRecordColumn*>(columns));
  }
  InsertThroughSQL(*db, table, columns);
}

// Has no SQL fallback, because the statement path returns no value to pass on. The extra argument
// goes to the engine unread, and 0 is the answer if the call cannot be made.
int64_t Database_AddRowWithReturnValue(RuntimeObject* self, stringStorage* table,
                                       RuntimeObject* row, void* extra) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!EnsureDatabaseConnected(db) || !db->LiveEngine()) return 0;
  if (!db->mEngine->insertRecordReturning) {
    RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                              "This variant of AddRow is not supported for this database.");
    return 0;
  }
  return db->mEngine->insertRecordReturning(
      db->mConnection, table, const_cast<DBRecordColumn*>(ColumnsOfRecord(row)), extra);
}

int64_t databaseErrorCodeGetter(RuntimeObject* self) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!db) return 0;
  // A host error hides the engine's error until it is cleared, which is why the execute calls
  // clear it before they start.
  if (db->mHostError != 0) return db->mHostError;
  // An engine still answers for a connection that failed to open.
  const DBEngineDefinition* engine = db->ErrorEngine();
  return engine && engine->lastErrorNumber ? engine->lastErrorNumber(db->mConnection) : 0;
}

// Chooses its source in the same order as databaseErrorCodeGetter, so code and text describe the
// same error. The stored message is retained because the caller gets a reference of its own, while
// the object keeps its copy.
stringStorage* databaseErrorStringGetter(RuntimeObject* self) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (!db) return nullptr;
  if (db->mHostError != 0) return db->mHostErrorMessage.Retain();
  const DBEngineDefinition* engine = db->ErrorEngine();
  return engine && engine->lastErrorText ? engine->lastErrorText(db->mConnection) : nullptr;
}

bool databaseErrorGetter(RuntimeObject* self) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  return db && (db->mHostError != 0 || databaseErrorCodeGetter(self) != 0);
}

// A null message is stored as an empty one, and a code of 0 leaves no error for the getters to
// see.
void QUIMDatabaseSetError(RuntimeObject* self, int32_t code, const char* message) {
  DatabaseObject* db = RecordOrRaise<DatabaseObject>(self);
  if (db) db->SetHostError(code, string(message ? message : "", kEncodingASCII));
}

RuntimeObject* RuntimeGetDatabase(stringStorage* dataSourceName, stringStorage* connectionData) {
  const StringRef data(connectionData);
  // The length goes along with the pointer, so data with a zero byte inside is not cut short.
  RuntimeObject* made = gCallDataSourceFactory(string(dataSourceName), data.CString(),
                                               static_cast<int32_t>(data.Length()));
  // Here the factory's object itself is returned, so it only needs the mark;
  // EnsureDatabaseConnected instead moves the connection into an existing object. Anything that is
  // not a Database is passed on unmarked.
  if (DatabaseObject* db = DatabaseClass.GetDataIfInstance(made)) db->MarkConnected(true);
  return made;
}
