// What an engine plug-in reaches through the resolver, besides the entry points.

#include "services/database/database.h"
#include "vell/exception.h"

namespace vell {
namespace {

stringStorage* PropertyOf(RuntimeObject* database, const string DatabaseObject::*field) {
  const DatabaseObject* db = DatabaseClass.GetData(database);
  return db ? (db->*field).Retain() : nullptr;
}

}  // namespace

void PluginRegisterDBEngine(DBEngineDefinition* table) {
  if (table) table->hostReserved = 0;
}

void PluginRegisterDBCursor(DBCursorDefinition* table) {
  if (table) table->hostReserved = nullptr;
}

// There is no connection dialog on this system; the names exist so that engines that ask link.
RuntimeObject* QUIMDBConnectionDialogCreate() { return nullptr; }
void QUIMDBConnectionDialogAddField(RuntimeObject*, void*, void*, uint8_t) {}
int32_t QUIMDBConnectionDialogShow(RuntimeObject*, void*) { return 0; }
void QUIMDBConnectionDialogDelete(RuntimeObject*) {}

stringStorage* QUIMGetDBHost(RuntimeObject* database) {
  return PropertyOf(database, &DatabaseObject::mHost);
}
stringStorage* QUIMGetDBDatabaseName(RuntimeObject* database) {
  return PropertyOf(database, &DatabaseObject::mDatabaseName);
}
stringStorage* QUIMGetDBPassword(RuntimeObject* database) {
  return PropertyOf(database, &DatabaseObject::mPassword);
}
stringStorage* QUIMGetDBUserName(RuntimeObject* database) {
  return PropertyOf(database, &DatabaseObject::mUserName);
}

void* QUIMGetDBFromQUIMdbDatabase(RuntimeObject* database) {
  const DatabaseObject* db = DatabaseClass.GetData(database);
  return db ? db->mConnection : nullptr;
}

void QUIMConstructDBDatabase(RuntimeObject* database, void* connection,
                             DBEngineDefinition* engine) {
  DatabaseObject* db = DatabaseClass.GetData(database);
  if (!db) return;
  db->mConnection = connection;
  db->mEngine = engine;
  db->MarkConnected(true);
}

void QUIMSetDBIsConnected(RuntimeObject* database, uint8_t connected) {
  if (DatabaseObject* db = DatabaseClass.GetData(database)) db->MarkConnected(connected != 0);
}

// The plug-in may hand over any object: only a cursor's record holds a handle.
void* QUIMGetCursorFromQUIMdbCursor(RuntimeObject* cursor) {
  if (!cursor) {
    RaiseNilObjectException();
    return nullptr;
  }
  const DatabaseCursorObject* rs = RowSetClass.GetDataIfInstance(cursor)
                                       ?: RecordSetClass.GetDataIfInstance(cursor)
                                       ?: DatabaseCursorClass.GetData(cursor);
  return rs ? rs->mCursor : nullptr;
}

}  // namespace vell
