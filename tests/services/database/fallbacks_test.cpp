#include "tests/services/database/sqlite_fixture.h"
#include "vell/variant.h"

namespace test {
namespace {

// Ends with its semicolon, so tests append further statements directly. The id is SQLite's rowid,
// so a row inserted without one gets a number by itself.
constexpr char kTable[] = "CREATE TABLE t (id INTEGER PRIMARY KEY, word TEXT);";

// Transactions go through the statements of the run time when the engine lacks their slots.
class Transactions : public SQLiteTest, public testing::WithParamInterface<const char*> {};

// The first engine has its own transaction slots and the second has none. The last two also lack
// one of the execute slots, so the transaction statements have to go through the one that is left.
INSTANTIATE_TEST_SUITE_P(Engines, Transactions,
                         testing::Values("", "beginWork commitWork rollbackWork",
                                         "beginWork commitWork rollbackWork executeBound",
                                         "beginWork commitWork rollbackWork executePlain"));

TEST_P(Transactions, CommitOneAndRollAnotherBack) {
  Oracle(kTable);
  const Object db = Connect(GetParam());
  DatabaseBeginTransaction(db);
  databaseSQLExecute(db, Str("INSERT INTO t (word) VALUES ('kept')"));
  databaseCommit(db);
  // SQLite nests no transactions, so this begin succeeds only if the commit above has ended the
  // first one.
  DatabaseBeginTransaction(db);
  databaseSQLExecute(db, Str("INSERT INTO t (word) VALUES ('dropped')"));
  databaseRollback(db);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT word FROM t;"), "kept\n");
}

// As the classic select does, so that a statement is not dropped while no error tells of it.
TEST_F(SQLiteTest, AClassicExecuteUsesTheBoundSlotWithoutParameters) {
  Oracle(kTable);
  const Object db = Connect("executePlain");
  databaseSQLExecute(db, Str("INSERT INTO t (word) VALUES ('one')"));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  // An error has to come back through the bound slot too, with SQLite's own message.
  databaseSQLExecute(db, Str("INSERT INTO missing VALUES (1)"));
  EXPECT_EQ(Take(databaseErrorStringGetter(db)), "no such table: missing");
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT word FROM t;"), "one\n");
}

TEST_F(SQLiteTest, AClassicSelectUsesTheBoundSlotWithoutParameters) {
  Oracle(std::string(kTable) + "INSERT INTO t VALUES (1, 'one');");
  const Object db = Connect("selectPlain");
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT word FROM t")));
  ASSERT_TRUE(rows);
  EXPECT_EQ(TextOf(rows, "word"), "one");
}

TEST_F(SQLiteTest, SaysWhatTheEngineCannotDo) {
  Oracle(kTable);
  // The plain execute slot stays, so what is refused below is refused for want of the bound slots,
  // the selects and the insert that reports a row number.
  const Object db = Connect("selectPlain selectBound executeBound insertRecordReturning");
  EXPECT_EQ(databaseSQLSelect(db, Str("SELECT 1")), nullptr);
  EXPECT_RAISED("UnsupportedOperationException",
                "SelectSQL is not supported, please contact the plug-in author", 0);
  EXPECT_EQ(DatabaseSelectSQL(db, Str("SELECT 1"), Parameters()), nullptr);
  EXPECT_RAISED("UnsupportedOperationException",
                "SelectSQL is not supported, please contact the plug-in author", 0);
  // Even an empty list of parameters asks for the bound slot; the call does not fall back to the
  // plain one.
  DatabaseExecuteSQL(db, Str("SELECT 1"), Parameters());
  EXPECT_RAISED("UnsupportedOperationException",
                "ExecuteSQL is not supported, please contact the plug-in author", 0);
  const Object row = New("DatabaseRow");
  EXPECT_EQ(Database_AddRowWithReturnValue(db, Str("t"), row, nullptr), 0);
  EXPECT_RAISED("UnsupportedOperationException",
                "This variant of AddRow is not supported for this database.", 0);
}

TEST_F(SQLiteTest, AddsARowAndGivesWhatTheEngineReports) {
  // With 41 as the highest id, SQLite numbers the next row 42, which can be mistaken neither for a
  // count of rows nor for a default.
  Oracle(std::string(kTable) + "INSERT INTO t VALUES (41, 'before');");
  const Object db = Connect();
  const Object row = New("DatabaseRow");
  setDatabaseRecordColumn(row, Str("word"), Str("after"));
  EXPECT_EQ(Database_AddRowWithReturnValue(db, Str("t"), row, nullptr), 42);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT id, word FROM t ORDER BY id;"), "41|before\n42|after\n");
}

// A table without rowids has no number to report for its new row, which is not the one before.
TEST_F(SQLiteTest, AddsARowWithoutRowidAndReportsNoRowidOfAnotherTable) {
  Oracle(std::string(kTable) + "CREATE TABLE w (k TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID;");
  const Object db = Connect();
  const Object row = New("DatabaseRow");
  setDatabaseRecordColumn(row, Str("word"), Str("first"));
  // Leaves 1 as the last rowid of the connection. SQLite does not change that number for a table
  // without rowids, so passing it on would report 1 for the next row.
  EXPECT_EQ(Database_AddRowWithReturnValue(db, Str("t"), row, nullptr), 1);
  const Object keyed = New("DatabaseRow");
  setDatabaseRecordColumn(keyed, Str("k"), Str("a"));
  EXPECT_EQ(Database_AddRowWithReturnValue(db, Str("w"), keyed, nullptr), 0);
  // A 0 is no failure here: the error code tells whether the row was added.
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT k FROM w;"), "a\n");
}

// A record's numbers and bytes go in as what they are, also into columns that declare no type,
// where SQLite keeps a value as it was given.
TEST_F(SQLiteTest, AddsARecordsValuesAsTheirTypesSay) {
  Oracle("CREATE TABLE loose (a, b, c, d, e, f);");
  const Object db = Connect();
  const Object record = New("DatabaseRecord");
  setDatabaseRecordIntegerColumn(record, Str("a"), 42);
  setDatabaseRecordDoubleColumn(record, Str("b"), 0.5);
  SetDatabaseRecordBlobColumn(record, Str("c"), Str(std::string("a\x01z")));
  // A text of one digit shows whether the declared kind or the look of the value counts: it must
  // stay text.
  setDatabaseRecordColumn(record, Str("d"), Str("7"));
  SetDatabaseRecordInt64Column(record, Str("e"), -9007199254740993);
  SetDatabaseRecordBooleanColumn(record, Str("f"), true);
  databaseInsertRecord(db, Str("loose"), record);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  databaseClose(db);
  // Without a declared type the text '42' does not equal the number 42, so the row is found only
  // if a went in as an integer.
  EXPECT_EQ(Oracle("SELECT typeof(a), a, typeof(b), b, typeof(c), hex(c), typeof(d), typeof(e), e, "
                   "typeof(f), f FROM loose WHERE a = 42;"),
            "integer|42|real|0.5|blob|61017A|text|integer|-9007199254740993|integer|1\n");
}

// So do they through the run time's own INSERT, which binds them as Variants of their kinds.
TEST_F(SQLiteTest, TheRunTimesInsertAddsARecordsValuesAsTheirTypesSay) {
  Oracle("CREATE TABLE loose (a, b, c, d, e, f, g);");
  const Object db = Connect("insertRecord");
  const Object record = New("DatabaseRecord");
  setDatabaseRecordIntegerColumn(record, Str("a"), 42);
  setDatabaseRecordDoubleColumn(record, Str("b"), 0.5);
  // The length keeps the zero byte in the middle, which hex shows as 61007A.
  SetDatabaseRecordBlobColumn(record, Str("c"), Str(std::string("a\0z", 3)));
  setDatabaseRecordColumn(record, Str("d"), Str("7"));
  SetDatabaseRecordBooleanColumn(record, Str("e"), true);
  SetDatabaseRecordBooleanColumn(record, Str("f"), false);
  // A Boolean set as a Variant and not through the Boolean setter must be stored as the same
  // integer 1.
  DatabaseRowColumnVariantSetter(record, Str("g"), Box(true));
  databaseInsertRecord(db, Str("loose"), record);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  databaseClose(db);
  // SQLite takes a text such as 'true' for 0 in a condition, so the row appears only if the
  // Booleans went in as numbers.
  EXPECT_EQ(Oracle("SELECT typeof(a), a, typeof(b), b, typeof(c), hex(c), typeof(d), typeof(e), e, "
                   "typeof(f), f, typeof(g), g FROM loose WHERE e AND NOT f AND g;"),
            "integer|42|real|0.5|blob|61007A|text|integer|1|integer|0|integer|1\n");
}

// The empty String is nil, which a value of text or bytes holds as no text, not as NULL: only
// the Nil Variant is NULL. Through the engine's insert and its cursor, which see the types.
TEST_F(SQLiteTest, WritesAnEmptyTextOrBlobAndNotNull) {
  // NOT NULL on word and data makes the insert fail if an empty value turns into NULL; note may be
  // NULL for the last step.
  Oracle(
      "CREATE TABLE kept (id INTEGER PRIMARY KEY, word TEXT NOT NULL, data BLOB NOT NULL, "
      "note TEXT);");
  const Object db = Connect();
  const Object record = New("DatabaseRecord");
  setDatabaseRecordColumn(record, Str("word"), Str(""));
  SetDatabaseRecordBlobColumn(record, Str("data"), Str(""));
  setDatabaseRecordColumn(record, Str("note"), Str("x"));
  databaseInsertRecord(db, Str("kept"), record);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT id, word, note FROM kept"), Parameters()));
  ASSERT_TRUE(rows);
  // Values are set between the edit and the save, and the save writes them.
  RowSetEditRow(rows);
  // The first update writes empty strings held in Variants, which must stay texts of no characters
  // in both columns.
  CursorFieldValueSetter(Column(rows, "word"), 0, Box(Str("")));
  CursorFieldValueSetter(Column(rows, "note"), 0, Box(Str("")));
  RowSetSaveRow(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  EXPECT_EQ(Oracle("SELECT quote(word), quote(data), quote(note) FROM kept;"), "''|X''|''\n");
  RowSetEditRow(rows);
  // A null Variant is the one value here that becomes NULL, so quote gives NULL for note and
  // leaves the other two as they were.
  CursorFieldValueSetter(Column(rows, "note"), 0, nullptr);
  RowSetSaveRow(rows);
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT quote(word), quote(data), quote(note) FROM kept;"), "''|X''|NULL\n");
}

// A value written out into a statement is in the statement's UTF-8, whatever its own encoding.
TEST_F(SQLiteTest, WritesOutTextOfAnyEncodingAsUTF8) {
  Oracle(kTable);
  // Without these slots no insert or edit can bind its values, so they are written into the text
  // of a plain statement.
  const Object db = Connect("insertRecord executeBound applyEdits applyUpdates");
  constexpr uint32_t kWindowsLatin1 = 0x500;
  const Object record = New("DatabaseRecord");
  setDatabaseRecordColumn(record, Str("word"), Str("d\xE9j\xE0", kWindowsLatin1));
  databaseInsertRecord(db, Str("t"), record);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  // The second copy is left unedited, so the last check sees an inserted text and an edited one
  // side by side.
  databaseInsertRecord(db, Str("t"), record);
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT id, word FROM t ORDER BY id")));
  ASSERT_TRUE(rows);
  cursorEdit(rows);
  cursorFieldStringValueSetter(Own(cursorGetFieldByName(rows, Str("word"))), 0,
                               Str("na\xEFve", kWindowsLatin1));
  cursorUpdate(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  cursorClose(rows);
  databaseClose(db);
  // Each accented letter was one byte and is now two: EF became C3 AF, E9 became C3 A9 and E0
  // became C3 A0.
  EXPECT_EQ(Oracle("SELECT word FROM t ORDER BY id;"), "na\xC3\xAFve\nd\xC3\xA9j\xC3\xA0\n");
}

TEST_F(SQLiteTest, ColumnsWithoutNamesAreCalledByTheirPlace) {
  Oracle(std::string(kTable) + "INSERT INTO t VALUES (7, 'seven');");
  // Without names from the engine a cursor calls its columns field1, field2 and so on, and finds
  // them by those names in any case.
  const Object db = Connect("nameOfColumn");
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT id, word FROM t")));
  ASSERT_TRUE(rows);
  EXPECT_EQ(Take(cursorFieldNameGetter(Own(cursorGetFieldByIndex(rows, 1)))), "field1");
  EXPECT_EQ(Take(cursorFieldStringValueGetter(Own(cursorGetFieldByName(rows, Str("FIELD2"))), 0)),
            "seven");
  // The row set makes up no such name and gives null.
  EXPECT_EQ(RowSetColumnName(rows, 0), nullptr);
}

TEST_F(SQLiteTest, OfTwoColumnsWithOneNameTheLaterIsFound) {
  const Object db = Connect();
  // Names are compared without regard to case, so Id matches both columns, and the value 2 shows
  // that the later one wins.
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT 1 AS id, 2 AS ID")));
  ASSERT_TRUE(rows);
  EXPECT_EQ(Take(cursorFieldStringValueGetter(Own(cursorGetFieldByName(rows, Str("Id"))), 0)), "2");
}

TEST_F(SQLiteTest, ARowSetReadsItsValuesAndNamesByIndexWhenTheEngineCannotCountItsColumns) {
  Oracle(std::string(kTable) + "INSERT INTO t VALUES (7, 'seven');");
  const Object db = Connect("countColumns");
  const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT id, word FROM t"), Parameters()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(Take(VariantToString(Own(RowSetColumnValue(rows, 1)))), "seven");
  EXPECT_EQ(Take(RowSetColumnName(rows, 1)), "word");
  // A negative index is out of range whatever the number of columns, so it raises an exception
  // even when they cannot be counted.
  EXPECT_EQ(RowSetColumnValue(rows, -1), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(RowSetColumnName(rows, -1), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  cursorClose(rows);
  // Once closed, the row set gives null for an index that was good before.
  EXPECT_EQ(RowSetColumnValue(rows, 0), nullptr);
}

TEST_F(SQLiteTest, ACursorThatCannotAdvanceIsAtBothEndsAtOnce) {
  Oracle(std::string(kTable) + "INSERT INTO t VALUES (7, 'seven');");
  // The table has a row, but a cursor that cannot be moved to it counts as empty, so both ends are
  // true.
  const Object db = Connect("advance atStart atEnd");
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT id FROM t")));
  ASSERT_TRUE(rows);
  EXPECT_TRUE(cursorEOFGetter(rows));
  EXPECT_TRUE(cursorBOFGetter(rows));
  // The field itself can still be asked for; it just has no text to give.
  EXPECT_EQ(Own(cursorFieldStringValueGetter(Own(cursorGetFieldByIndex(rows, 1)), 0)), nullptr);
}

}  // namespace
}  // namespace test
