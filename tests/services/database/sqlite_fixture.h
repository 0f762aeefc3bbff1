// Databases on the SQLite engine plug-in, loaded from "Libs" as an application's would be, with
// the sqlite3 program as the witness of what is in the file.
#pragma once

#include <string>

#include "standin/arrays.h"
#include "standin/variants.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/database.h"
#include "vell/plugin.h"

namespace test {

// A member that a loaded plug-in registered, by its key.
template <typename Signature>
Signature* PluginMethod(const char* key) {
  return reinterpret_cast<Signature*>(RuntimeLookupPluginEntrypoint(Str(key)));
}

// Loads the engine and keeps a database file of the test's own.
class SQLiteEngine {
 public:
  void LoadEngine();

  // A database on the test's file, connected; the engine goes without the slots named.
  Object Connect(const char* leaveEmpty = "");

  // What the sqlite3 program prints for the statements, in its list mode.
  std::string Oracle(const std::string& sql);

  // Connections and cursors that the engine has open now.
  int64_t OpenHandles();

  static std::string Text(stringStorage* result) { return Take(result); }
  Object Column(RuntimeObject* rowSet, const char* name);
  std::string TextOf(RuntimeObject* rowSet, const char* name);

  const std::string mPath = TemporaryPath("data.sqlite");
};

class SQLiteTest : public testing::Test, public SQLiteEngine {
 protected:
  SQLiteTest() { LoadEngine(); }
  ~SQLiteTest() override { EXPECT_EQ(OpenHandles(), 0); }
};

template <typename T>
Object AsParameter(const T& value) {
  return Box(value);
}
inline Object AsParameter(const Object& value) { return value; }

// Parameters for SelectSQL and ExecuteSQL. Object() stands for NULL.
template <typename... Values>
Array<Object> Parameters(const Values&... values) {
  Array<Object> array;
  (array.Append(AsParameter(values)), ...);
  return array;
}

inline void SQLiteEngine::LoadEngine() {
  // The class's destructor is the one that the engine registers, as an application links it.
  Define({.name = "SQLiteDatabase", .base = "Database", .destructor = [](RuntimeObject* self) {
            if (auto* end = PluginMethod<void(RuntimeObject*)>("SQLiteDatabase.__exit")) end(self);
          }});
  Define({.name = "SQLitePreparedStatement"});
  RuntimeLoadPlugin(Str("libsqlite_engine.so"));
  ResolvePluginClasses();
}

inline Object SQLiteEngine::Connect(const char* leaveEmpty) {
  PluginMethod<void(stringStorage*)>("SQLiteEngineLeaveEmpty(slots As String)")(Str(leaveEmpty));
  Object db = New("SQLiteDatabase");
  DatabaseDatabaseNameSetter(db, Str(mPath));
  EXPECT_TRUE(PluginMethod<bool(RuntimeObject*)>("SQLiteDatabase.Connect() As Boolean")(db));
  return db;
}

inline std::string SQLiteEngine::Oracle(const std::string& sql) {
  const Finished run = RunProgram({"sqlite3", "-batch", mPath}, sql);
  EXPECT_EQ(run.status, 0) << run.errors;
  return run.output;
}

inline int64_t SQLiteEngine::OpenHandles() {
  return PluginMethod<int64_t()>("SQLiteEngineOpenHandles() As Integer")();
}

inline Object SQLiteEngine::Column(RuntimeObject* rowSet, const char* name) {
  return Own(RowSetDatabaseColumnByName(rowSet, Str(name)));
}

inline std::string SQLiteEngine::TextOf(RuntimeObject* rowSet, const char* name) {
  return Text(cursorFieldStringValueGetter(Column(rowSet, name), 0));
}

}  // namespace test
