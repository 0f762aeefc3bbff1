/*
 * Times bulk insertion and full reads through the Database classes against the same work done with
 * SQLite's C interface. Connect and OpenDirectly open the same file, and both insert functions
 * drop and recreate the table first, so an iteration never adds to the rows of an earlier one. The
 * reading row fills the table once before its loop and times the queries alone.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/comparison.h"
#include "standin/arrays.h"
#include "standin/class_builder.h"
#include "standin/variants.h"
#include "tests/support/runtime.h"
#include "vell/database.h"
#include "vell/plugin.h"

namespace bench {
namespace {

using namespace standin;

constexpr int kRows = 100'000;
constexpr char kCreate[] =
    "DROP TABLE IF EXISTS t; CREATE TABLE t (a INTEGER, b DOUBLE, c TEXT, d TEXT, e INTEGER)";
constexpr char kInsert[] = "INSERT INTO t VALUES (?, ?, ?, ?, ?)";

// In the run's own folder, which goes with the run.
std::string DatabasePath() { return test::TemporaryPath("bench.sqlite"); }

// A connection of the engine plug-in, as an application makes it.
Object Connect() {
  // A local static runs this once per process, however many connections are made; the classes are
  // defined before the plug-in that uses them is loaded and resolved.
  static const bool loaded = [] {
    Define({.name = "SQLiteDatabase", .base = "Database"});
    Define({.name = "SQLitePreparedStatement"});
    RuntimeLoadPlugin(Str("libsqlite_engine.so"));
    ResolvePluginClasses();
    return true;
  }();
  (void)loaded;
  Object db = New("SQLiteDatabase");
  DatabaseDatabaseNameSetter(db, Str(DatabasePath()));
  // The entry point is looked up by its declaration as text and comes back untyped, so this cast
  // has to agree with that declaration.
  reinterpret_cast<bool (*)(RuntimeObject*)>(
      RuntimeLookupPluginEntrypoint(Str("SQLiteDatabase.Connect() As Boolean")))(db);
  return db;
}

void InsertOurs(RuntimeObject* db) {
  // The table is made before the transaction begins, as in InsertDirectly, so that only the rows
  // share it.
  databaseSQLExecute(db, Str(kCreate));
  DatabaseBeginTransaction(db);
  const String insert = Str(kInsert);
  const String word = Str("some words of text");
  for (int row = 0; row < kRows; ++row) {
    // The upper bound 4 gives five slots, one for each placeholder; row 3 becomes 3, 1.5, the
    // words, "3" and 21. A new array is made for each row.
    const auto values = Array<Object>::WithBounds(4);
    values.Set(Box(int64_t{row}), 0);
    values.Set(Box(row * 0.5), 1);
    values.Set(Box(word), 2);
    values.Set(Box(Str(std::to_string(row))), 3);
    values.Set(Box(int64_t{row} * 7), 4);
    DatabaseExecuteSQL(db, insert, values);
  }
  databaseCommit(db);
}

void InsertDirectly(sqlite3* db) {
  sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, kInsert, -1, &statement, nullptr);
  for (int row = 0; row < kRows; ++row) {
    const std::string number = std::to_string(row);
    sqlite3_bind_int64(statement, 1, row);
    sqlite3_bind_double(statement, 2, row * 0.5);
    sqlite3_bind_text(statement, 3, "some words of text", -1, SQLITE_STATIC);
    // A binding outlasts sqlite3_reset, but this string dies with the pass, so SQLite has to take
    // its own copy; the literal above can be bound without one.
    sqlite3_bind_text(statement, 4, number.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 5, int64_t{row} * 7);
    sqlite3_step(statement);
    // Without the reset, SQLite would refuse the next row's bindings on a statement that has been
    // stepped.
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

sqlite3* OpenDirectly() {
  sqlite3* db = nullptr;
  sqlite3_open(DatabasePath().c_str(), &db);
  return db;
}

const Comparison kInsertion(
    "Database: insert 100,000 rows of five columns with parameters in one transaction",
    [](benchmark::State& state) {
      const Object db = Connect();
      for (auto _ : state) InsertOurs(db);
      databaseClose(db);
    },
    "SQLite's C interface with one prepared statement",
    [](benchmark::State& state) {
      sqlite3* db = OpenDirectly();
      for (auto _ : state) InsertDirectly(db);
      sqlite3_close(db);
    },
    1.5);

const Comparison kReading(
    "Database: read every column of 100,000 rows through a RowSet",
    [](benchmark::State& state) {
      const Object db = Connect();
      InsertOurs(db);
      const char* names[] = {"a", "b", "c", "d", "e"};
      for (auto _ : state) {
        const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT * FROM t"), Array<Object>()));
        // The columns are looked up by name once for each query; the same objects then give the
        // field values of whichever row the cursor is on.
        std::vector<Object> columns;
        for (const char* name : names) {
          columns.push_back(Own(RowSetDatabaseColumnByName(rows, Str(name))));
        }
        size_t bytes = 0;
        while (!cursorEOFGetter(rows)) {
          for (const Object& column : columns) {
            // Adds one for each field that yields a string, not its length; the sum only keeps the
            // reads from being optimized away.
            bytes += Own(cursorFieldStringValueGetter(column, 0)) ? 1 : 0;
          }
          cursorMoveNext(rows);
        }
        benchmark::DoNotOptimize(bytes);
        cursorClose(rows);
      }
      databaseClose(db);
    },
    "sqlite3_step and sqlite3_column_text",
    [](benchmark::State& state) {
      sqlite3* db = OpenDirectly();
      InsertDirectly(db);
      for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM t", -1, &statement, nullptr);
        size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
          for (int column = 0; column < 5; ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            // SQLite's text pointer lasts only until the next step, so each field is copied. The
            // length is asked for after the text, so it is that of the UTF-8 form.
            const std::string copy(reinterpret_cast<const char*>(text),
                                   sqlite3_column_bytes(statement, column));
            bytes += copy.empty() ? 0 : 1;
          }
        }
        benchmark::DoNotOptimize(bytes);
        // The statement has to be finalized before sqlite3_close, which otherwise reports the
        // connection as busy.
        sqlite3_finalize(statement);
      }
      sqlite3_close(db);
    },
    1.5);

}  // namespace
}  // namespace bench
