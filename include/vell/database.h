// Databases over engines that plug-ins supply: the tables through which an engine and its result
// sets are reached, the Database class, record sets and row sets with their columns, free-standing
// records and rows, the scrollable cursor with its row store, and DatabaseQuery.
//
// An engine plug-in fills a DBEngineDefinition and a DBCursorDefinition, keeps both alive for the
// life of the process, and wraps its native handles with the functions that its resolver gives
// under the names QUIMConstructDBDatabase, QUIMdbDatabaseFromDBDatabase, QUIMdbCursorFromDBCursor
// and NewRowSetFromDBCursor. A null slot means that the engine lacks that operation; the run time
// then writes SQL of its own where it can.
//
// Statements that the run time writes itself mark each bound parameter with "?", so an engine's
// `executeBound` must accept that marker. Table and column names that it writes are put in square
// brackets, so that they may be words of the language; a table's name that holds dots has each of
// its parts in brackets, so that "main.people" names the table in its schema. A name that holds "]"
// or a zero byte cannot be written: no statement runs, and the database reports the host error
// kDatabaseUnsafeName. These statements are UTF-8, and so is each name and value written in them.
// A record's values go to `executeBound` as Variants of their types: integers as Int64, reals as
// Double, Booleans as Boolean, bytes as a classic MemoryBlock and the rest as Strings.
//
// This header is C and is meant to be included by plug-ins too.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The host error of a statement that was refused because a name in it cannot be written safely.
// Its message names the table or column.
#define kDatabaseUnsafeName 1001
// The host error of a save of which no edit could be handed to the engine, as when the engine
// cannot say which table and row an edited column belongs to, or the statements would go to a
// database that was closed.
#define kDatabaseEditsNotSaved 1002

// The code of each value that travels between the run time and an engine, with its data.
enum {
  kDBTypeNull = 0,
  kDBTypeByte = 1,        // uint8_t
  kDBTypeShort = 2,       // int16_t
  kDBTypeLong = 3,        // int64_t, in 8 bytes
  kDBTypeChar = 4,        // bytes, with the length
  kDBTypeText = 5,        // bytes, with the length
  kDBTypeFloat = 6,       // float
  kDBTypeDouble = 7,      // double
  kDBTypeDate = 8,        // year, month, day: 16 bits each, most significant byte first
  kDBTypeTime = 9,        // hour, minute, second, the same way
  kDBTypeTimeStamp = 10,  // the date's three fields, then the time's
  kDBTypeCurrency = 11,   // int64_t, ten thousandths
  kDBTypeBoolean = 12,    // one byte, non-zero is true
  kDBTypeBinary = 14,     // bytes, with the length; also 15 and 16
  kDBTypeLongBinary = 15,
  kDBTypeMacPicture = 16,
  kDBTypeString = 18,  // the data is the address of a stringStorage*, which the engine keeps
  kDBTypeInt64 = 19,
  kDBTypeUInt64 = 20,
  kDBTypeUInt8 = 21,
  kDBTypeUInt16 = 22,
  kDBTypeInt32 = 23,
  kDBTypeUInt32 = 24,
  kDBTypeUnspecified = 255  // text of no particular type, in records and pending edits only
};

// One column of a record that is inserted: the list is the run time's, and the engine only reads
// it during the call.
typedef struct DBRecordColumn {
  struct DBRecordColumn* next;
  stringStorage* name;
  stringStorage* value;  // Nil for NULL.
  uint32_t type;
  uint32_t padding;
} DBRecordColumn;

// A value assigned to a column of the current row and not yet saved.
typedef struct DBPendingEdit {
  struct DBPendingEdit* next;
  uint32_t column;  // From 0.
  uint32_t padding1;
  stringStorage* value;  // Nil for NULL.
  uint32_t type;
  uint32_t padding2;
} DBPendingEdit;

// One changed column for `applyUpdates`. The bytes are not terminated.
typedef struct DBUpdateNode {
  struct DBUpdateNode* next;
  const uint8_t* target;  // "table!column"
  uint32_t targetLength;
  uint32_t padding1;
  const uint8_t* condition;  // SQL that selects the row
  uint32_t conditionLength;
  uint32_t padding2;
  stringStorage* value;  // Nil for NULL.
} DBUpdateNode;

// Each slot takes the engine's connection handle first. Strings passed in are lent; strings and
// objects returned carry one reference. A cursor object returned must come from
// QUIMdbCursorFromDBCursor or NewRowSetFromDBCursor.
typedef struct DBEngineDefinition {
  uint32_t version;  // 2 or more makes `beginWork` usable.
  uint8_t hostReserved;
  uint8_t reserved1[3];
  void (*disconnect)(void* connection);
  RuntimeObject* (*tablesCursor)(void* connection);
  RuntimeObject* (*columnsCursor)(void* connection, stringStorage* table);
  RuntimeObject* (*selectPlain)(void* connection, stringStorage* sql);
  void (*executePlain)(void* connection, stringStorage* sql);
  void* reserved2;
  void (*insertRecord)(void* connection, stringStorage* table, DBRecordColumn* columns);
  RuntimeObject* (*selectBound)(void* connection, stringStorage* sql, RuntimeArray* parameters);
  void (*applyUpdates)(void* connection, DBUpdateNode* updates);
  void* reserved3;
  RuntimeObject* (*indexesCursor)(void* connection, stringStorage* table);
  int64_t (*lastErrorNumber)(void* connection);
  stringStorage* (*lastErrorText)(void* connection);
  void (*commitWork)(void* connection);
  void (*rollbackWork)(void* connection);
  void (*beginWork)(void* connection);
  void* reserved4[7];
  RuntimeObject* (*prepare)(void* connection, stringStorage* sql);
  // The parameters are Variants, in an array of objects.
  void (*executeBound)(void* connection, stringStorage* sql, RuntimeArray* parameters);
  int64_t (*insertRecordReturning)(void* connection, stringStorage* table, DBRecordColumn* columns,
                                   void* extra);
} DBEngineDefinition;

// Each slot takes the engine's cursor handle first. Columns count from 0.
typedef struct DBCursorDefinition {
  void* reserved1;
  void* hostReserved;
  void (*closeCursor)(void* cursor);
  int32_t (*countColumns)(void* cursor);
  stringStorage* (*nameOfColumn)(void* cursor, int32_t column);
  int32_t (*countRows)(void* cursor);
  // The data stays readable until `releaseFetchedValue`.
  void (*fetchValue)(void* cursor, int32_t column, const void** data, uint8_t* type,
                     int32_t* length);
  void (*releaseFetchedValue)(void* cursor);
  uint8_t (*advance)(void* cursor);  // Non-zero while a row is current.
  void (*removeRow)(void* cursor);
  void* reserved2;
  // "table!column" and an SQL condition for the current row; zero when the column cannot change.
  uint8_t (*updateTarget)(void* cursor, int32_t column, const uint8_t** target,
                          int32_t* targetLength, const uint8_t** condition,
                          int32_t* conditionLength);
  void (*applyEdits)(void* cursor, DBPendingEdit* edits);
  void (*beginEdit)(void* cursor);
  void (*retreat)(void* cursor);
  void (*rewind)(void* cursor);
  void (*seekLast)(void* cursor);
  int32_t (*typeOfColumn)(void* cursor, int32_t column);
  uint8_t (*atStart)(void* cursor);
  uint8_t (*atEnd)(void* cursor);
} DBCursorDefinition;

VELL_ASSERT_SIZE(DBRecordColumn, 32);
VELL_ASSERT_OFFSET(DBRecordColumn, type, 24);
VELL_ASSERT_SIZE(DBPendingEdit, 32);
VELL_ASSERT_OFFSET(DBPendingEdit, value, 16);
VELL_ASSERT_SIZE(DBUpdateNode, 48);
VELL_ASSERT_OFFSET(DBUpdateNode, condition, 24);
VELL_ASSERT_OFFSET(DBUpdateNode, value, 40);
VELL_ASSERT_OFFSET(DBEngineDefinition, disconnect, 8);
VELL_ASSERT_OFFSET(DBEngineDefinition, insertRecord, 56);
VELL_ASSERT_OFFSET(DBEngineDefinition, indexesCursor, 88);
VELL_ASSERT_OFFSET(DBEngineDefinition, beginWork, 128);
VELL_ASSERT_OFFSET(DBEngineDefinition, prepare, 192);
VELL_ASSERT_SIZE(DBEngineDefinition, 216);
VELL_ASSERT_OFFSET(DBCursorDefinition, closeCursor, 16);
VELL_ASSERT_OFFSET(DBCursorDefinition, fetchValue, 48);
VELL_ASSERT_OFFSET(DBCursorDefinition, updateTarget, 88);
VELL_ASSERT_OFFSET(DBCursorDefinition, typeOfColumn, 136);
VELL_ASSERT_SIZE(DBCursorDefinition, 160);

// A new connected Database that holds the handle and the table, or Nil for a null handle.
VELL_API RuntimeObject* QUIMdbDatabaseFromDBDatabase(void* connection, DBEngineDefinition* engine);

// The Database. The classic members report failure through the error properties; ExecuteSQL,
// SelectSQL, the newer schema queries and AddRow raise. Once the database is closed, only the
// record sets that it gave out and that are still open reach the engine, and the error properties
// tell what the engine refused them; nothing else does until it is connected again.
VELL_API void DatabaseConstructor(RuntimeObject* self);
VELL_API void databaseDestructor(RuntimeObject* self);
VELL_API void databaseClose(RuntimeObject* self);
// False: only the engines' subclasses connect.
VELL_API bool DatabaseConnect(RuntimeObject* self);
VELL_API stringStorage* DatabaseDatabaseNameGetter(RuntimeObject* self);
VELL_API stringStorage* DatabaseHostGetter(RuntimeObject* self);
VELL_API stringStorage* DatabasePasswordGetter(RuntimeObject* self);
VELL_API stringStorage* DatabaseUserNameGetter(RuntimeObject* self);
VELL_API void DatabaseDatabaseNameSetter(RuntimeObject* self, stringStorage* value);
VELL_API void DatabaseHostSetter(RuntimeObject* self, stringStorage* value);
VELL_API void DatabasePasswordSetter(RuntimeObject* self, stringStorage* value);
VELL_API void DatabaseUserNameSetter(RuntimeObject* self, stringStorage* value);
// Through `executePlain`, or else `executeBound` with no parameters.
VELL_API void databaseSQLExecute(RuntimeObject* self, stringStorage* sql);
// A RecordSet, or Nil.
VELL_API RuntimeObject* databaseSQLSelect(RuntimeObject* self, stringStorage* sql);
// The parameters are Variants, in an array of objects. Errors of the engine raise nothing here.
VELL_API void DatabaseExecuteSQL(RuntimeObject* self, stringStorage* sql, RuntimeArray* parameters);
VELL_API RuntimeObject* DatabaseSelectSQL(RuntimeObject* self, stringStorage* sql,
                                          RuntimeArray* parameters);
// Without the engine's own slots, transactions are statements through whichever of `executePlain`
// and `executeBound` the engine has.
VELL_API void databaseCommit(RuntimeObject* self);
VELL_API void databaseRollback(RuntimeObject* self);
VELL_API void DatabaseBeginTransaction(RuntimeObject* self);
// Whatever the engine's `prepare` makes, or Nil.
VELL_API RuntimeObject* DatabasePrepare(RuntimeObject* self, stringStorage* sql);
VELL_API RuntimeObject* databaseTableSchema(RuntimeObject* self);
VELL_API RuntimeObject* databaseFieldSchema(RuntimeObject* self, stringStorage* table);
VELL_API RuntimeObject* databaseIndexSchema(RuntimeObject* self, stringStorage* table);
VELL_API RuntimeObject* DatabaseTables(RuntimeObject* self);
VELL_API RuntimeObject* DatabaseTableColumns(RuntimeObject* self, stringStorage* table);
VELL_API RuntimeObject* DatabaseTableIndexes(RuntimeObject* self, stringStorage* table);
// The record is a DatabaseRecord or a DatabaseRow.
VELL_API void databaseInsertRecord(RuntimeObject* self, stringStorage* table,
                                   RuntimeObject* record);
VELL_API int64_t Database_AddRowWithReturnValue(RuntimeObject* self, stringStorage* table,
                                                RuntimeObject* row, void* extra);
VELL_API bool databaseErrorGetter(RuntimeObject* self);
VELL_API int64_t databaseErrorCodeGetter(RuntimeObject* self);
VELL_API stringStorage* databaseErrorStringGetter(RuntimeObject* self);
// Sets the host error, which the error properties show until the next statement clears it.
VELL_API void QUIMDatabaseSetError(RuntimeObject* self, int32_t code, const char* message);
// Opens a database through a plug-in's data source. Nil when no data source has the name.
VELL_API RuntimeObject* RuntimeGetDatabase(stringStorage* dataSourceName,
                                           stringStorage* connectionData);

// Record sets (RecordSet, DatabaseCursor) and row sets (RowSet). A closed one raises
// UnsupportedOperationException and gives the neutral result. Positions of columns count from 1,
// indexes from 0.
VELL_API void cursorMoveNext(RuntimeObject* self);
VELL_API void CursorMovePrev(RuntimeObject* self);
VELL_API void CursorMoveFirst(RuntimeObject* self);
VELL_API void CursorMoveLast(RuntimeObject* self);
VELL_API bool cursorBOFGetter(RuntimeObject* self);
VELL_API bool cursorEOFGetter(RuntimeObject* self);
VELL_API int32_t cursorFieldCount(RuntimeObject* self);
VELL_API int32_t RowSetColumnCount(RuntimeObject* self);
VELL_API int32_t RecordSetRecordCount(RuntimeObject* self);
// -1 outside the columns.
VELL_API int32_t RecordSetColumnType(RuntimeObject* self, int32_t index);
// Outside the columns OutOfBoundsException and -1.
VELL_API int32_t RowSetColumnType(RuntimeObject* self, int32_t index);
VELL_API stringStorage* RowSetColumnName(RuntimeObject* self, int32_t index);
// A DatabaseField, or Nil.
VELL_API RuntimeObject* cursorGetFieldByName(RuntimeObject* self, stringStorage* name);
// A DatabaseColumn; an unknown name raises InvalidArgumentException.
VELL_API RuntimeObject* RowSetDatabaseColumnByName(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* cursorGetFieldByIndex(RuntimeObject* self, int32_t position);
VELL_API RuntimeObject* RowSetDatabaseColumnByIndex(RuntimeObject* self, int32_t position);
VELL_API void cursorDeleteRecord(RuntimeObject* self);
VELL_API void RowSetRemoveRow(RuntimeObject* self);
VELL_API void cursorEdit(RuntimeObject* self);
VELL_API void RowSetEditRow(RuntimeObject* self);
// Twice is harmless.
VELL_API void cursorClose(RuntimeObject* self);
VELL_API void databaseCursorDestructor(RuntimeObject* self);
// Classic Update and the newer SaveRow, which raises DatabaseException for what the engine
// reports, and when there were edits of which none could be handed to the engine; Update then
// sets the host error kDatabaseEditsNotSaved.
VELL_API void cursorUpdate(RuntimeObject* self);
VELL_API void RowSetSaveRow(RuntimeObject* self);

// Columns (DatabaseField, DatabaseCursorField, DatabaseColumn). Each read goes to the current row;
// on no row it gives Nil, 0 or false.
VELL_API stringStorage* cursorFieldNameGetter(RuntimeObject* self);
VELL_API int32_t DatabaseColumnTypeGetter(RuntimeObject* self);
VELL_API void databaseCursorFieldDestructor(RuntimeObject* self);
VELL_API stringStorage* cursorFieldStringValueGetter(RuntimeObject* self, int64_t unused);
VELL_API stringStorage* databaseCursorFieldGetString(RuntimeObject* self);
VELL_API stringStorage* CursorFieldConvertToString(RuntimeObject* self);
// The engine's bytes, without the edits that are pending.
VELL_API stringStorage* cursorFieldNativeValueGetter(RuntimeObject* self, int64_t unused);
VELL_API RuntimeObject* CursorFieldValueGetter(RuntimeObject* self, int64_t unused);
// Index from 0. Outside the columns OutOfBoundsException and Nil; an engine that does not count
// its columns is asked for any index from 0. Nil once the row set is closed.
VELL_API RuntimeObject* RowSetColumnValue(RuntimeObject* self, int32_t index);
VELL_API int32_t cursorFieldIntegerValueGetter(RuntimeObject* self);
VELL_API int32_t CursorFieldConvertToInteger(RuntimeObject* self);
VELL_API int64_t CursorFieldInt64ValueGetter(RuntimeObject* self);
VELL_API int64_t CursorFieldConvertToInt64(RuntimeObject* self);
VELL_API double cursorFieldDoubleValueGetter(RuntimeObject* self);
VELL_API double CursorFieldConvertToDouble(RuntimeObject* self);
VELL_API int64_t CursorFieldCurrencyValueGetter(RuntimeObject* self);
VELL_API bool CursorFieldBooleanValueGetter(RuntimeObject* self);
VELL_API bool CursorFieldConvertToBoolean(RuntimeObject* self);
VELL_API RuntimeObject* cursorFieldDateValueGetter(RuntimeObject* self);
VELL_API RuntimeObject* CursorFieldConvertToDate(RuntimeObject* self);
VELL_API RuntimeObject* CursorFieldConvertToDateTime(RuntimeObject* self);
VELL_API RuntimeObject* DatabaseColumnDateTimeGetter(RuntimeObject* self, int64_t unused);
// Assignments count only while the row is being edited, and are saved by Update or SaveRow.
VELL_API void cursorFieldStringValueSetter(RuntimeObject* self, int64_t unused,
                                           stringStorage* value);
VELL_API void databaseCursorFieldSetString(RuntimeObject* self, stringStorage* value);
VELL_API void cursorFieldIntegerValueSetter(RuntimeObject* self, int64_t unused, int64_t value);
VELL_API void CursorFieldInt64ValueSetter(RuntimeObject* self, int64_t unused, int64_t value);
VELL_API void cursorFieldDoubleValueSetter(RuntimeObject* self, int64_t unused, double value);
VELL_API void CursorFieldCurrencyValueSetter(RuntimeObject* self, int64_t unused, int64_t value);
VELL_API void CursorFieldBooleanValueSetter(RuntimeObject* self, int64_t unused, bool value);
VELL_API void cursorFieldDateValueSetter(RuntimeObject* self, int64_t unused, RuntimeObject* date);
VELL_API void DatabaseColumnDateTimeSetter(RuntimeObject* self, int64_t unused,
                                           RuntimeObject* dateTime);
VELL_API void CursorFieldValueSetter(RuntimeObject* self, int64_t unused, RuntimeObject* value);

// Pictures in columns, from the bytes of any format that pictures read. Nil for a value of another
// type or bytes that are no picture. A picture whose JPEG takes more than &hFFFFFF bytes raises
// UnsupportedFormatException and assigns nothing.
VELL_API RuntimeObject* DatabaseFieldPictureGetter(RuntimeObject* self, int64_t unused);
VELL_API RuntimeObject* DatabaseFieldConvertToPicture(RuntimeObject* self);
VELL_API RuntimeObject* cursorFieldJPEGGetter(RuntimeObject* self, int64_t unused);
// Nil assigns NULL.
VELL_API void cursorFieldJPEGSetter(RuntimeObject* self, int64_t unused, RuntimeObject* picture);
// The format and the quality are those of PictureExportToData.
VELL_API void DatabaseFieldPictureSetter(RuntimeObject* self, int64_t format, int32_t quality,
                                         RuntimeObject* picture);

// Records (DatabaseRecord) and rows (DatabaseRow): named values, each text with a type code. The
// classic getters give a default for a missing column; the newer ones raise
// InvalidArgumentException. Position 0 is the column added last.
VELL_API void setDatabaseRecordColumn(RuntimeObject* self, stringStorage* name,
                                      stringStorage* value);
VELL_API stringStorage* getDatabaseRecordColumn(RuntimeObject* self, stringStorage* name);
VELL_API stringStorage* DatabaseRowColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* DatabaseRowColumnVariantGetter(RuntimeObject* self, stringStorage* name);
VELL_API void DatabaseRowColumnVariantSetter(RuntimeObject* self, stringStorage* name,
                                             RuntimeObject* value);
VELL_API void databaseRecordDestructor(RuntimeObject* self);
VELL_API stringStorage* GetDatabaseRecordBlobColumn(RuntimeObject* self, stringStorage* name);
VELL_API stringStorage* DatabaseRowBlobColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API void SetDatabaseRecordBlobColumn(RuntimeObject* self, stringStorage* name,
                                          stringStorage* value);
VELL_API bool GetDatabaseRecordBooleanColumn(RuntimeObject* self, stringStorage* name);
VELL_API bool DatabaseRowBooleanColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API void SetDatabaseRecordBooleanColumn(RuntimeObject* self, stringStorage* name, bool value);
VELL_API double getDatabaseRecordDoubleColumn(RuntimeObject* self, stringStorage* name);
VELL_API double DatabaseRowDoubleColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API void setDatabaseRecordDoubleColumn(RuntimeObject* self, stringStorage* name, double value);
VELL_API int64_t getDatabaseRecordIntegerColumn(RuntimeObject* self, stringStorage* name);
VELL_API int64_t DatabaseRowIntegerColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API void setDatabaseRecordIntegerColumn(RuntimeObject* self, stringStorage* name,
                                             int64_t value);
VELL_API int64_t GetDatabaseRecordInt64Column(RuntimeObject* self, stringStorage* name);
VELL_API int64_t DatabaseRowInt64ColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API void SetDatabaseRecordInt64Column(RuntimeObject* self, stringStorage* name, int64_t value);
// Plain decimal text, with "." as the point, is read exactly.
VELL_API int64_t GetDatabaseRecordCurrencyColumn(RuntimeObject* self, stringStorage* name);
VELL_API int64_t DatabaseRowCurrencyColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API void SetDatabaseRecordCurrencyColumn(RuntimeObject* self, stringStorage* name,
                                              int64_t value);
VELL_API RuntimeObject* getDatabaseRecordDateColumn(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* DatabaseRowDateColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API void setDatabaseRecordDateColumn(RuntimeObject* self, stringStorage* name,
                                          RuntimeObject* date);
VELL_API RuntimeObject* DatabaseRowDateTimeColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API void DatabaseRowDateTimeColumnSetter(RuntimeObject* self, stringStorage* name,
                                              RuntimeObject* dateTime);
// Nil pictures set nothing.
VELL_API RuntimeObject* getDatabaseRecordJPEGColumn(RuntimeObject* self, stringStorage* name);
VELL_API void setDatabaseRecordJPEGColumn(RuntimeObject* self, stringStorage* name,
                                          RuntimeObject* picture);
VELL_API RuntimeObject* DatabaseRecordPictureColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* DatabaseRowPictureColumnGetter(RuntimeObject* self, stringStorage* name);
VELL_API void DatabaseRecordPictureColumnSetter(RuntimeObject* self, stringStorage* name,
                                                int64_t format, int32_t quality,
                                                RuntimeObject* picture);
VELL_API void DatabaseRowPictureColumnSetter(RuntimeObject* self, stringStorage* name,
                                             int64_t format, int32_t quality,
                                             RuntimeObject* picture);
VELL_API int32_t getDatabaseRecordFieldCount(RuntimeObject* self);
VELL_API stringStorage* GetDatabaseRecordFieldName(RuntimeObject* self, int32_t index);
VELL_API stringStorage* DatabaseRowColumnName(RuntimeObject* self, int32_t index);
VELL_API int32_t GetDatabaseRecordFieldType(RuntimeObject* self, int32_t index);
VELL_API int32_t DatabaseRowColumnType(RuntimeObject* self, int32_t index);
VELL_API int32_t DatabaseRowColumnTypeByName(RuntimeObject* self, stringStorage* name);
// From 1.
VELL_API stringStorage* getDatabaseRecordIndString(RuntimeObject* self, int32_t position);
VELL_API stringStorage* DatabaseRowColumnAt(RuntimeObject* self, int32_t index);

// The row store: rows of bytes appended to a temporary file, each found by its 4-byte offset in a
// second one. A null store gives null, 0 or nothing.
typedef struct ListChunk ListChunk;
typedef struct ListChunkStore ListChunkStore;  // opaque; the data store
VELL_API ListChunk* newListChunk(void);
// The data store, at the start of a new row; null when that failed, and the row is not counted.
VELL_API ListChunkStore* addListChunk(ListChunk* chunk);
// The data store at the start of the row, from 0; null outside the rows.
VELL_API ListChunkStore* getListChunk(ListChunk* chunk, int32_t row);
VELL_API uint32_t getListChunkOffset(ListChunk* chunk, int32_t row);
VELL_API ListChunkStore* getChunkStorage(ListChunk* chunk);
VELL_API uint32_t listChunkCount(ListChunk* chunk);
VELL_API void disposeListChunk(ListChunk* chunk);

// A ScrollableCursor reads every row of a record set once and gives any row as a DatabaseRecord.
VELL_API void scrollableCursorConstructor(RuntimeObject* self, RuntimeObject* recordSet);
VELL_API void scrollableCursorDestructor(RuntimeObject* self);
VELL_API int32_t scrollableCursorGetCount(RuntimeObject* self);
// From 1; Nil outside the rows.
VELL_API RuntimeObject* scrollableCursorGetRow(RuntimeObject* self, int32_t row);

// DatabaseQuery runs its SQLQuery, in which each "%1" stands for the parameter, and raises
// QueryComplete after each run. Inside a quoted literal or a quoted name the parameter's quote
// characters are doubled; elsewhere an empty text, a decimal number or a plain dotted name goes in
// as it is, and anything else as a quoted literal. In a name in square brackets a "]" runs nothing,
// and the database reports the host error kDatabaseUnsafeName.
// In a comment ("--" to the end of the line, or "/*" to "*/") the parameter is left out.
VELL_API RuntimeObject* DatabaseQueryDatabaseGetter(RuntimeObject* self);
VELL_API stringStorage* DatabaseQuerySQLQueryGetter(RuntimeObject* self);
VELL_API void DatabaseQueryDatabaseSetter(RuntimeObject* self, RuntimeObject* database);
VELL_API void DatabaseQuerySQLQuerySetter(RuntimeObject* self, stringStorage* sql);
VELL_API void databaseQuerySetParameter(RuntimeObject* self, stringStorage* value);
VELL_API void databaseQueryRunQuery(RuntimeObject* self);
VELL_API int32_t databaseQueryGetCount(RuntimeObject* self);
// From 1; Nil outside the rows.
VELL_API RuntimeObject* databaseQueryGetRow(RuntimeObject* self, int32_t row);
VELL_API void databaseQueryDestructor(RuntimeObject* self);

VELL_END_DECLS
