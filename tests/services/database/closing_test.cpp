#include <filesystem>

#include "tests/services/database/sqlite_fixture.h"

namespace test {
namespace {

constexpr char kThreeRows[] =
    "CREATE TABLE t (id INTEGER PRIMARY KEY, word TEXT);"
    "INSERT INTO t VALUES (1, 'one'), (2, 'two'), (3, 'three');";

std::vector<std::string> Walk(SQLiteTest& test, RuntimeObject* rows) {
  std::vector<std::string> words;
  while (!cursorEOFGetter(rows)) {
    words.push_back(Take(cursorFieldStringValueGetter(Own(cursorGetFieldByIndex(rows, 2)), 0)));
    cursorMoveNext(rows);
  }
  (void)test;
  return words;
}

// With the engine's own moves and flags, and without them.
class WalkingBack : public SQLiteTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Engines, WalkingBack,
                         testing::Values("", "atStart atEnd", "atStart atEnd countRows"));

TEST_P(WalkingBack, ReadsTheRowsAgainAfterGoingBackFromTheEnd) {
  Oracle(kThreeRows);
  const Object db = Connect(GetParam());
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT id, word FROM t ORDER BY id")));
  ASSERT_TRUE(rows);
  EXPECT_FALSE(cursorBOFGetter(rows));
  EXPECT_THAT(Walk(*this, rows), ElementsAre("one", "two", "three"));
  EXPECT_EQ(Own(cursorFieldStringValueGetter(Own(cursorGetFieldByIndex(rows, 2)), 0)), nullptr);
  CursorMoveFirst(rows);
  EXPECT_THAT(Walk(*this, rows), ElementsAre("one", "two", "three"));
  CursorMoveLast(rows);
  EXPECT_THAT(Walk(*this, rows), ElementsAre("three"));
  CursorMoveLast(rows);
  CursorMovePrev(rows);
  EXPECT_THAT(Walk(*this, rows), ElementsAre("two", "three"));
}

// Walking back from the last row ends before the first, as a loop on BOF expects.
TEST_F(SQLiteTest, WalksBackToBeforeTheFirstRow) {
  Oracle(kThreeRows);
  const Object db = Connect();
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT id, word FROM t ORDER BY id")));
  ASSERT_TRUE(rows);
  CursorMoveLast(rows);
  std::vector<std::string> words;
  for (int guard = 0; !cursorBOFGetter(rows) && guard < 10; ++guard) {
    words.push_back(Take(cursorFieldStringValueGetter(Own(cursorGetFieldByIndex(rows, 2)), 0)));
    CursorMovePrev(rows);
  }
  EXPECT_THAT(words, ElementsAre("three", "two", "one"));
  EXPECT_FALSE(cursorEOFGetter(rows));
  EXPECT_EQ(Own(cursorFieldStringValueGetter(Own(cursorGetFieldByIndex(rows, 2)), 0)), nullptr);
  cursorMoveNext(rows);
  EXPECT_FALSE(cursorBOFGetter(rows));
  EXPECT_THAT(Walk(*this, rows), ElementsAre("one", "two", "three"));
}

// The count and the last row are those of the rows that are left once the result removed one.
TEST_F(SQLiteTest, CountsAndGoesToTheLastOfTheRowsThatAreLeftAfterARemoval) {
  Oracle(kThreeRows);
  const Object db = Connect();
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT id, word FROM t ORDER BY id"), Parameters()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(RecordSetRecordCount(rows), 3);
  CursorMoveLast(rows);
  EXPECT_EQ(TextOf(rows, "word"), "three");
  RowSetRemoveRow(rows);
  EXPECT_EQ(RecordSetRecordCount(rows), 2);
  CursorMoveLast(rows);
  EXPECT_FALSE(cursorEOFGetter(rows));
  EXPECT_EQ(TextOf(rows, "word"), "two");
  cursorClose(rows);
  EXPECT_EQ(Oracle("SELECT word FROM t;"), "one\ntwo\n");
}

// A statement that writes runs once, however its result is counted or walked.
TEST_F(SQLiteTest, AResultThatWroteIsNotWrittenAgainWhenItIsCountedOrWalkedBack) {
  Oracle(kThreeRows);
  const Object db = Connect();
  const Object rows = Own(DatabaseSelectSQL(
      db, Str("INSERT INTO t (word) VALUES ('four') RETURNING id"), Parameters()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(TextOf(rows, "id"), "4");
  RecordSetRecordCount(rows);
  CursorMoveFirst(rows);
  CursorMoveLast(rows);
  CursorMovePrev(rows);
  EXPECT_EQ(TextOf(rows, "id"), "4");
  cursorClose(rows);
  EXPECT_EQ(Oracle("SELECT count(*) FROM t;"), "4\n");
}

TEST_F(SQLiteTest, AnEmptyResultIsAtBothEnds) {
  Oracle(kThreeRows);
  const Object db = Connect();
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT * FROM t WHERE id > ?"), Parameters(int64_t{5})));
  ASSERT_TRUE(rows);
  EXPECT_TRUE(cursorBOFGetter(rows));
  EXPECT_TRUE(cursorEOFGetter(rows));
  cursorMoveNext(rows);
  EXPECT_TRUE(cursorEOFGetter(rows));
  CursorMoveFirst(rows);
  EXPECT_TRUE(cursorEOFGetter(rows));
  EXPECT_EQ(RecordSetRecordCount(rows), 0);
  for (int back = 0; back < 2; ++back) {
    CursorMovePrev(rows);
    EXPECT_TRUE(cursorBOFGetter(rows));
    EXPECT_TRUE(cursorEOFGetter(rows));
  }
}

TEST_F(SQLiteTest, AClosedDatabaseAndItsRecordSetsReachTheEngineNoMore) {
  Oracle(kThreeRows);
  const Object db = Connect();
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT id, word FROM t")));
  const Object tables = Own(DatabaseTables(db));
  ASSERT_TRUE(rows);
  ASSERT_TRUE(tables);
  const Object word = Own(cursorGetFieldByName(rows, Str("word")));
  cursorClose(tables);
  cursorClose(rows);
  cursorClose(rows);
  databaseClose(db);
  databaseClose(db);
  EXPECT_EQ(OpenHandles(), 0);

  EXPECT_TRUE(cursorEOFGetter(rows));
  EXPECT_RAISED("UnsupportedOperationException", "RecordSet was closed");
  cursorMoveNext(rows);
  EXPECT_RAISED("UnsupportedOperationException", "RecordSet was closed");
  EXPECT_EQ(RowSetColumnCount(tables), 0);
  EXPECT_RAISED("UnsupportedOperationException", "RowSet was closed");
  EXPECT_EQ(Own(cursorFieldNameGetter(word)), nullptr);
  EXPECT_EQ(Own(cursorFieldStringValueGetter(word, 0)), nullptr);

  databaseCommit(db);
  databaseRollback(db);
  DatabaseBeginTransaction(db);
  databaseSQLExecute(db, Str("DELETE FROM t"));
  EXPECT_EQ(Own(databaseSQLSelect(db, Str("SELECT * FROM t"))), nullptr);
  EXPECT_EQ(Own(DatabasePrepare(db, Str("SELECT * FROM t"))), nullptr);
  EXPECT_EQ(Own(databaseTableSchema(db)), nullptr);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  EXPECT_EQ(Own(databaseErrorStringGetter(db)), nullptr);
  DatabaseExecuteSQL(db, Str("DELETE FROM t"), Parameters());
  EXPECT_RAISED("DatabaseException", "Cannot call ExecuteSQL on a closed database.", 0);
  EXPECT_EQ(Own(DatabaseSelectSQL(db, Str("SELECT * FROM t"), Parameters())), nullptr);
  EXPECT_RAISED("DatabaseException", "Cannot call SelectSQL on a closed database.", 0);
  EXPECT_EQ(Oracle("SELECT count(*) FROM t;"), "3\n");
}

// Closing a database leaves the row sets that it gave out working until they close.
TEST_F(SQLiteTest, ARowSetOutlivesTheClosingOfItsDatabase) {
  Oracle(kThreeRows);
  const Object db = Connect();
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT id, word FROM t ORDER BY id"), Parameters()));
  ASSERT_TRUE(rows);
  databaseClose(db);
  cursorMoveNext(rows);
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Column(rows, "word"), 0, Str("deux"));
  RowSetSaveRow(rows);
  EXPECT_THAT(Walk(*this, rows), ElementsAre("deux", "three"));
  EXPECT_EQ(OpenHandles(), 2);
  cursorClose(rows);
  EXPECT_EQ(Oracle("SELECT word FROM t ORDER BY id;"), "one\ndeux\nthree\n");
}

// What the engine refuses a row set after its database closed is still told, until the row sets
// that keep the engine's connection close too.
TEST_F(SQLiteTest, ARowSetTellsWhatItsEngineRefusedAfterItsDatabaseClosed) {
  Oracle(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, word TEXT NOT NULL);"
      "INSERT INTO t VALUES (1, 'one'), (2, 'two');");
  const Object db = Connect();
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT id, word FROM t ORDER BY id"), Parameters()));
  const Object records = Own(databaseSQLSelect(db, Str("SELECT id, word FROM t ORDER BY id")));
  ASSERT_TRUE(rows);
  ASSERT_TRUE(records);
  databaseClose(db);

  RowSetEditRow(rows);
  CursorFieldValueSetter(Column(rows, "word"), 0, nullptr);
  RowSetSaveRow(rows);
  EXPECT_RAISED("DatabaseException", "NOT NULL constraint failed: t.word", 19);

  cursorEdit(records);
  CursorFieldValueSetter(Own(cursorGetFieldByName(records, Str("word"))), 0, nullptr);
  cursorUpdate(records);
  EXPECT_EQ(databaseErrorCodeGetter(db), 19);
  EXPECT_TRUE(databaseErrorGetter(db));
  EXPECT_EQ(Take(databaseErrorStringGetter(db)), "NOT NULL constraint failed: t.word");

  cursorClose(rows);
  cursorClose(records);
  EXPECT_EQ(OpenHandles(), 0);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  EXPECT_EQ(Own(databaseErrorStringGetter(db)), nullptr);
  EXPECT_EQ(Oracle("SELECT word FROM t ORDER BY id;"), "one\ntwo\n");
}

TEST_F(SQLiteTest, TheHostErrorHidesTheEnginesUntilTheNextStatement) {
  const Object db = Connect();
  databaseSQLExecute(db, Str("SELECT * FROM missing"));
  EXPECT_EQ(databaseErrorCodeGetter(db), 1);
  EXPECT_EQ(Take(databaseErrorStringGetter(db)), "no such table: missing");
  QUIMDatabaseSetError(db, 5, "bad");
  EXPECT_TRUE(databaseErrorGetter(db));
  EXPECT_EQ(databaseErrorCodeGetter(db), 5);
  EXPECT_EQ(Take(databaseErrorStringGetter(db)), "bad");
  databaseSQLExecute(db, Str("CREATE TABLE x (a)"));
  EXPECT_FALSE(databaseErrorGetter(db));
  EXPECT_EQ(Own(databaseErrorStringGetter(db)), nullptr);
}

TEST_F(SQLiteTest, SchemaQueriesListTablesColumnsAndIndexes) {
  Oracle(std::string(kThreeRows) + "CREATE INDEX by_word ON t (word);");
  const Object db = Connect();
  const Object tables = Own(DatabaseTables(db));
  ASSERT_TRUE(tables);
  EXPECT_EQ(TextOf(tables, "name"), "t");
  const Object columns = Own(databaseFieldSchema(db, Str("t")));
  ASSERT_TRUE(columns);
  EXPECT_THAT(Walk(*this, columns), ElementsAre("INTEGER", "TEXT"));
  const Object indexes = Own(DatabaseTableIndexes(db, Str("t")));
  ASSERT_TRUE(indexes);
  EXPECT_EQ(TextOf(indexes, "name"), "by_word");
}

// A zero byte would end the name of the file there, and another file would open, or be made.
TEST_F(SQLiteTest, OpensNoFileWhoseNameHoldsAZeroByte) {
  const std::string name = mPath + std::string("\0.kept", 6);
  {
    const Object db = New("SQLiteDatabase");
    DatabaseDatabaseNameSetter(db, Str(name));
    EXPECT_FALSE(PluginMethod<bool(RuntimeObject*)>("SQLiteDatabase.Connect() As Boolean")(db));
    EXPECT_EQ(Take(databaseErrorStringGetter(db)), "the name of the file holds a zero byte");
  }
  EXPECT_FALSE(std::filesystem::exists(mPath));
  Oracle("CREATE TABLE t (id INTEGER PRIMARY KEY);");
  EXPECT_EQ(Own(RuntimeGetDatabase(Str("sqlite"), Str(name))), nullptr);
  EXPECT_EQ(OpenHandles(), 0);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(SQLiteTest, OpensADatabaseThroughTheEnginesDataSource) {
  Oracle(kThreeRows);
  const Object db = Own(RuntimeGetDatabase(Str("sqlite"), Str(mPath)));
  ASSERT_TRUE(db);
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT word FROM t ORDER BY id")));
  ASSERT_TRUE(rows);
  EXPECT_EQ(TextOf(rows, "word"), "one");
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(RuntimeGetDatabase(Str("none"), Str(mPath)), nullptr);
}

// A connection that the engine could not open, or that a second Connect replaced, stays open for
// nothing once nobody can reach it.
TEST_F(SQLiteTest, LeavesNoConnectionOpenThatAFailedOrRepeatedConnectMade) {
  {
    const Object db = New("SQLiteDatabase");
    DatabaseDatabaseNameSetter(db, Str(mPath + ".missing/data.sqlite"));
    EXPECT_FALSE(PluginMethod<bool(RuntimeObject*)>("SQLiteDatabase.Connect() As Boolean")(db));
    EXPECT_EQ(databaseErrorCodeGetter(db), 14);
    EXPECT_EQ(Take(databaseErrorStringGetter(db)), "unable to open database file");
  }
  EXPECT_EQ(OpenHandles(), 0);
  {
    const Object db = Connect();
    EXPECT_TRUE(PluginMethod<bool(RuntimeObject*)>("SQLiteDatabase.Connect() As Boolean")(db));
    databaseSQLExecute(db, Str("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  }
  EXPECT_EQ(OpenHandles(), 0);
}

}  // namespace
}  // namespace test
