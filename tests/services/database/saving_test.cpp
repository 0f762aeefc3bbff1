#include "tests/services/database/sqlite_fixture.h"
#include "vell/exception.h"
#include "vell/variant.h"

namespace test {
namespace {

constexpr char kPeopleAndPets[] =
    "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, note TEXT);"
    "CREATE TABLE pets (pid INTEGER PRIMARY KEY, owner INTEGER, pet TEXT);"
    "INSERT INTO people VALUES (1, 'Ann', 'first'), (2, 'Bo', 'second');"
    "INSERT INTO pets VALUES (10, 1, 'dog'), (20, 2, 'fish');";

constexpr char kJoined[] =
    "SELECT people.id, name, note, pets.pid, pet FROM people JOIN pets ON pets.owner = people.id "
    "ORDER BY people.id";

// Edits one column of the current row and saves the row.
void SaveText(const Object& rows, const char* column, const String& text) {
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Own(RowSetDatabaseColumnByName(rows, Str(column))), 0, text);
  RowSetSaveRow(rows);
}

struct SavingPath {
  const char* name;
  const char* leaveEmpty;  // the engine's slots that the path does without
  bool commit;
};

class SavingEdits : public SQLiteTest, public testing::WithParamInterface<SavingPath> {};

INSTANTIATE_TEST_SUITE_P(
    Paths, SavingEdits,
    testing::Values(
        SavingPath{"CursorCommitted", "", true}, SavingPath{"CursorRolledBack", "", false},
        SavingPath{"UpdateNodesCommitted", "applyEdits", true},
        SavingPath{"BoundStatementsRolledBack", "applyEdits applyUpdates", false},
        SavingPath{"BoundStatementsCommitted", "applyEdits applyUpdates", true},
        SavingPath{"LiteralStatementsCommitted", "applyEdits applyUpdates executeBound", true},
        SavingPath{"LiteralStatementsRolledBack", "applyEdits applyUpdates executeBound", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SavingEdits, WritesQuotesAndNullIntoBothTablesOfAJoinedRow) {
  Oracle(kPeopleAndPets);
  const Object db = Connect(GetParam().leaveEmpty);
  DatabaseBeginTransaction(db);
  const Object rows = Own(DatabaseSelectSQL(db, Str(kJoined), Parameters()));
  ASSERT_TRUE(rows);
  cursorMoveNext(rows);
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("O'Brien \"Bo\" ]; DROP TABLE pets"));
  CursorFieldValueSetter(Column(rows, "note"), 0, nullptr);
  cursorFieldStringValueSetter(Column(rows, "pet"), 0, Str("cat's"));
  RowSetSaveRow(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  EXPECT_EQ(TextOf(rows, "name"), "O'Brien \"Bo\" ]; DROP TABLE pets");
  cursorClose(rows);
  if (GetParam().commit) {
    databaseCommit(db);
  } else {
    databaseRollback(db);
  }
  databaseClose(db);

  EXPECT_EQ(Oracle("SELECT id, name, quote(note) FROM people; SELECT pid, pet FROM pets;"),
            GetParam().commit ? "1|Ann|'first'\n2|O'Brien \"Bo\" ]; DROP TABLE pets|NULL\n"
                                "10|dog\n20|cat's\n"
                              : "1|Ann|'first'\n2|Bo|'second'\n10|dog\n20|fish\n");
}

// An edit answers reads of its column until the row moves: NULL as NULL, as the row will read once
// it is read again, and the empty String as a String.
TEST_F(SQLiteTest, AnEditToNullReadsAsNullAndAnEditToTheEmptyStringAsAString) {
  Oracle(kPeopleAndPets);
  const Object db = Connect();
  const Object rows = Own(
      DatabaseSelectSQL(db, Str("SELECT id, name, note FROM people ORDER BY id"), Parameters()));
  ASSERT_TRUE(rows);
  RowSetEditRow(rows);
  CursorFieldValueSetter(Column(rows, "note"), 0, nullptr);
  CursorFieldValueSetter(Column(rows, "name"), 0, Box(Str("")));
  for (int saved = 0; saved < 2; ++saved) {
    EXPECT_EQ(Own(CursorFieldValueGetter(Column(rows, "note"), 0)), nullptr);
    EXPECT_EQ(Own(RowSetColumnValue(rows, 2)), nullptr);
    EXPECT_EQ(TextOf(rows, "note"), "");
    const Object name = Own(CursorFieldValueGetter(Column(rows, "name"), 0));
    EXPECT_EQ(VarType(name), 8);
    EXPECT_EQ(Take(VariantToString(name)), "");
    if (!saved) RowSetSaveRow(rows);
  }
  CursorMoveFirst(rows);
  EXPECT_EQ(Own(RowSetColumnValue(rows, 2)), nullptr);
  EXPECT_EQ(VarType(Own(RowSetColumnValue(rows, 1))), 8);
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT quote(name), quote(note) FROM people WHERE id = 1;"), "''|NULL\n");
}

TEST_F(SQLiteTest, SavingRequiresEditingAndAnEngineThatCanTakeTheEdits) {
  Oracle(kPeopleAndPets);
  const Object db = Connect("applyEdits applyUpdates updateTarget");
  const Object rows = Own(DatabaseSelectSQL(db, Str(kJoined), Parameters()));
  ASSERT_TRUE(rows);
  RowSetSaveRow(rows);
  EXPECT_RAISED("DatabaseException",
                "No rows to update (i.e. SaveRow must be paired with an EditRow)", 0);
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("ignored outside editing"));
  EXPECT_EQ(TextOf(rows, "name"), "Ann");

  RowSetEditRow(rows);
  RowSetSaveRow(rows);  // nothing to save
  SaveText(rows, "name", Str("Eve"));
  EXPECT_RAISED("DatabaseException", "No edit of the row could be handed to the engine", 0);
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("Eve"));
  cursorUpdate(rows);  // the classic call raises nothing, and tells through the error properties
  EXPECT_EQ(databaseErrorCodeGetter(db), kDatabaseEditsNotSaved);
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT name FROM people;"), "Ann\nBo\n");
}

// Through the engine's cursor, its update nodes, and bound and literal statements.
class SavingByKey : public SQLiteTest, public testing::WithParamInterface<const char*> {
 protected:
  // The rows of a query on the tables that the statements make, through the path's engine.
  Object OpenRows(const char* tables, const char* query) {
    Oracle(tables);
    mDatabase = Connect(GetParam());
    return Own(DatabaseSelectSQL(mDatabase, Str(query), Parameters()));
  }

  // What the statements read once the rows and the database are closed.
  std::string CloseAndRead(const Object& rows, const std::string& statements) {
    cursorClose(rows);
    databaseClose(mDatabase);
    return Oracle(statements);
  }

  Object mDatabase;
};

INSTANTIATE_TEST_SUITE_P(Paths, SavingByKey,
                         testing::Values("", "applyEdits", "applyEdits applyUpdates",
                                         "applyEdits applyUpdates executeBound"));

// A row is told apart by its whole key, or by the rowid of a table without one. One that nothing
// tells apart can be neither saved nor removed, and nothing changes.
struct Picking {
  const char* tables;
  const char* query;
  const char* column;  // the one that the save changes
  bool isToldApart;
  const char* readBack;
  const char* expected;
};

constexpr Picking kPickings[] = {
    {"CREATE TABLE pairs (a INTEGER, b TEXT, v TEXT, PRIMARY KEY (a, b));"
     "INSERT INTO pairs VALUES (1, 'x', 'old'), (1, 'y', 'old'), (2, 'x', 'old');",
     "SELECT a, b, v FROM pairs ORDER BY a, b", "v", true,
     "SELECT a, b, v FROM pairs ORDER BY a, b;", "1|x|new\n2|x|old\n"},
    // The result names each row of the table twice.
    {"CREATE TABLE twice (a INTEGER, b TEXT, v TEXT, PRIMARY KEY (a, b));"
     "INSERT INTO twice VALUES (1, 'x', 'old'), (2, 'x', 'old');",
     "SELECT p.a, p.b, p.v, q.a, q.b, q.v AS w FROM twice p JOIN twice q "
     "ON q.a = p.a + 1 AND q.b = p.b",
     "w", false, "SELECT a, b, v FROM twice ORDER BY a, b;", "1|x|old\n2|x|old\n"},
    {"CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('a'), ('b'), ('c');",
     "SELECT rowid, body FROM notes ORDER BY rowid", "body", true,
     "SELECT rowid, body FROM notes ORDER BY rowid;", "1|new\n3|c\n"},
    // SQLite lets rows share a NULL key, which then tells none of them.
    {"CREATE TABLE open (k TEXT PRIMARY KEY, v TEXT);"
     "INSERT INTO open VALUES (NULL, 'a'), (NULL, 'b');",
     "SELECT k, v FROM open", "v", false, "SELECT v FROM open ORDER BY v;", "a\nb\n"},
    // The same table twice, at keys that only the digits after the fifteenth tell apart.
    {"CREATE TABLE near (k REAL PRIMARY KEY, v TEXT);"
     "INSERT INTO near VALUES (0.3, 'old'), (0.1 + 0.2, 'old');",
     "SELECT p.k, p.v, q.k, q.v AS w FROM near p JOIN near q ON q.k > p.k", "w", false,
     "SELECT v FROM near;", "old\nold\n"},
    // A join of the table with itself gives the key of one row and the name of another.
    {"CREATE TABLE staff (id INTEGER PRIMARY KEY, name TEXT, boss INTEGER);"
     "INSERT INTO staff VALUES (1, 'Ann', 2), (2, 'Bo', NULL);",
     "SELECT b.name AS boss, s.id FROM staff s JOIN staff b ON b.id = s.boss", "boss", false,
     "SELECT id, name FROM staff;", "1|Ann\n2|Bo\n"},
    // SQLite names one part's table for every row of a compound, here first for a row of second.
    {"CREATE TABLE first (id INTEGER PRIMARY KEY, v TEXT);"
     "CREATE TABLE second (id INTEGER PRIMARY KEY, v TEXT);"
     "INSERT INTO first VALUES (1, 'old'), (2, 'old'); INSERT INTO second VALUES (2, 'old');",
     "SELECT id, v FROM first WHERE id > 5 UNION ALL SELECT id, v FROM second", "v", false,
     "SELECT id, v FROM first; SELECT id, v FROM second;", "1|old\n2|old\n2|old\n"},
};

TEST_P(SavingByKey, ChangesAndRemovesOnlyARowThatItsKeyOrRowidTellsApart) {
  for (const Picking& picking : kPickings) {
    SCOPED_TRACE(picking.query);
    const Object rows = OpenRows(picking.tables, picking.query);
    ASSERT_TRUE(rows);
    // Saves this row, then removes the next one.
    SaveText(rows, picking.column, Str("new"));
    if (picking.isToldApart) {
      EXPECT_EQ(databaseErrorCodeGetter(mDatabase), 0)
          << Take(databaseErrorStringGetter(mDatabase));
      cursorMoveNext(rows);
      RowSetRemoveRow(rows);
      EXPECT_EQ(databaseErrorCodeGetter(mDatabase), 0)
          << Take(databaseErrorStringGetter(mDatabase));
    } else {
      EXPECT_RAISED("DatabaseException");
      RowSetRemoveRow(rows);
      EXPECT_RAISED("DatabaseException");
    }
    EXPECT_EQ(CloseAndRead(rows, picking.readBack), picking.expected);
  }
}

// The key's value is written as what it is stored as: a number in a column without a type is
// no text, and a real's every digit picks it apart from its neighbours.
TEST_P(SavingByKey, TellsARowByTheStoredValueOfItsKey) {
  Oracle(
      "CREATE TABLE loose (id PRIMARY KEY, v TEXT);"
      "INSERT INTO loose VALUES (1, 'old'), (2, 'old');"
      "CREATE TABLE reals (k REAL PRIMARY KEY, v TEXT);"
      "INSERT INTO reals VALUES (0.1 + 0.2, 'sum'), (0.3, 'three');");
  const Object db = Connect(GetParam());
  for (const char* select :
       {"SELECT id, v FROM loose ORDER BY id", "SELECT k, v FROM reals ORDER BY v"}) {
    const Object rows = Own(DatabaseSelectSQL(db, Str(select), Parameters()));
    ASSERT_TRUE(rows);
    SaveText(rows, "v", Str("new"));
    EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
    cursorClose(rows);
  }
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT id, v FROM loose ORDER BY id; SELECT k = 0.3, v FROM reals ORDER BY k;"),
            "1|new\n2|old\n1|three\n0|new\n");
}

// A changed key and the other columns of the row are written together, in whichever order they
// were edited, so that none is looked for under the key that the row no longer has.
TEST_P(SavingByKey, WritesANewKeyTogetherWithTheRestOfTheRow) {
  const Object rows = OpenRows(
      "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT);"
      "INSERT INTO people VALUES (1, 'Ann'), (2, 'Bo');",
      "SELECT id, name FROM people ORDER BY id");
  ASSERT_TRUE(rows);
  const Object& db = mDatabase;
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Column(rows, "id"), 0, Str("10"));
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("Eve"));
  RowSetSaveRow(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  cursorMoveNext(rows);
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("Cy"));
  cursorFieldStringValueSetter(Column(rows, "id"), 0, Str("20"));
  RowSetSaveRow(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  EXPECT_EQ(CloseAndRead(rows, "SELECT id, name FROM people ORDER BY id;"), "10|Eve\n20|Cy\n");
}

// A table of the same name in another schema, such as a temporary one, is not the one changed.
// Statements of the run time name a table without its schema, so they save no row of such a table.
TEST_P(SavingByKey, ChangesAndRemovesTheRowInTheTablesOwnSchema) {
  Oracle(
      "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT);"
      "INSERT INTO people VALUES (1, 'Ann'), (2, 'Bo');");
  const Object db = Connect(GetParam());
  databaseSQLExecute(db, Str("CREATE TEMP TABLE people (id INTEGER PRIMARY KEY, name TEXT);"
                             "INSERT INTO temp.people VALUES (1, 'temp'), (2, 'temp');"));
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT id, name FROM main.people ORDER BY id"), Parameters()));
  ASSERT_TRUE(rows);
  SaveText(rows, "name", Str("Eve"));
  const bool byTheEngine = std::string(GetParam()).empty();
  if (!byTheEngine) {
    EXPECT_RAISED("DatabaseException");
  }
  cursorMoveNext(rows);
  RowSetRemoveRow(rows);
  cursorClose(rows);
  const Object temporary = Own(DatabaseSelectSQL(
      db, Str("SELECT group_concat(name) AS names FROM temp.people"), Parameters()));
  ASSERT_TRUE(temporary);
  EXPECT_EQ(TextOf(temporary, "names"), "temp,temp");
  cursorClose(temporary);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT id, name FROM people ORDER BY id;"),
            byTheEngine ? "1|Eve\n" : "1|Ann\n");
}

// An update target cuts the table from the column at its first exclamation mark, so it cannot tell
// the table "a!b" and its column v from the table a and its column "b!v". Only the engine's own
// cursor, which knows them apart, saves a row of such a table; no path writes into the other one.
TEST_P(SavingByKey, WritesNoOtherTableForATableWhoseNameHoldsTheMarkOfATarget) {
  const Object rows = OpenRows(
      "CREATE TABLE \"a!b\" (id INTEGER PRIMARY KEY, v TEXT);"
      "CREATE TABLE a (id INTEGER PRIMARY KEY, \"b!v\" TEXT);"
      "INSERT INTO \"a!b\" VALUES (1, 'mine'); INSERT INTO a VALUES (1, 'other');",
      "SELECT id, v FROM \"a!b\"");
  ASSERT_TRUE(rows);
  SaveText(rows, "v", Str("new"));
  const bool byTheEngine = std::string(GetParam()).empty();
  if (byTheEngine) {
    EXPECT_EQ(databaseErrorCodeGetter(mDatabase), 0) << Take(databaseErrorStringGetter(mDatabase));
  } else {
    EXPECT_RAISED("DatabaseException");
  }
  EXPECT_EQ(CloseAndRead(rows, "SELECT v FROM \"a!b\"; SELECT \"b!v\" FROM a;"),
            byTheEngine ? "new\nother\n" : "mine\nother\n");
}

// A row whose key changed since it was read, through another result or through this one's own
// save, is no longer where the edits would go: saving or removing it fails and changes nothing.
TEST_F(SQLiteTest, RefusesToSaveOrRemoveARowWhoseKeyChangedSinceItWasRead) {
  Oracle(
      "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT);"
      "INSERT INTO people VALUES (1, 'Ann'), (2, 'Bo');");
  // Through the engine's cursor and through its update nodes.
  for (const char* leaveEmpty : {"", "applyEdits"}) {
    SCOPED_TRACE(leaveEmpty);
    const Object db = Connect(leaveEmpty);
    const char* query = "SELECT id, name FROM people WHERE id < 3 ORDER BY id";
    const Object stale = Own(DatabaseSelectSQL(db, Str(query), Parameters()));
    const Object changing = Own(DatabaseSelectSQL(db, Str(query), Parameters()));
    ASSERT_TRUE(stale && changing);
    SaveText(changing, "id", Str("7"));
    EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
    SaveText(stale, "name", Str("Eve"));
    EXPECT_RAISED("DatabaseException", "the row to save is no longer in its table as it was read");
    SaveText(changing, "name", Str("Eve"));
    EXPECT_RAISED("DatabaseException", "the row to save is no longer in its table as it was read");
    RowSetRemoveRow(stale);
    EXPECT_RAISED("DatabaseException",
                  "the row to remove is no longer in its table as it was read");
    cursorClose(stale);
    cursorClose(changing);
    databaseClose(db);
    EXPECT_EQ(
        Oracle("SELECT id, name FROM people ORDER BY id; UPDATE people SET id = 1 WHERE id = 7;"),
        "2|Bo\n7|Ann\n");
  }
}

// Of a join of a table with itself, an edit of the other row's column fails the whole save, and
// a column that the row set saved itself may be saved again.
TEST_F(SQLiteTest, RefusesAnEditOfTheOtherRowOfAJoinWithItselfAndSavesAColumnAgain) {
  Oracle(
      "CREATE TABLE staff (id INTEGER PRIMARY KEY, name TEXT, boss INTEGER);"
      "INSERT INTO staff VALUES (1, 'Ann', 2), (2, 'Bo', NULL);");
  const Object db = Connect();
  const Object rows = Own(DatabaseSelectSQL(
      db, Str("SELECT s.id, s.name, b.name AS boss FROM staff s JOIN staff b ON b.id = s.boss"),
      Parameters()));
  ASSERT_TRUE(rows);
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("Ann2"));
  cursorFieldStringValueSetter(Column(rows, "boss"), 0, Str("Bo2"));
  RowSetSaveRow(rows);
  EXPECT_RAISED("DatabaseException",
                "the row that the key tells does not hold an edited column as it was read");
  EXPECT_EQ(Oracle("SELECT id, name FROM staff;"), "1|Ann\n2|Bo\n");
  CursorMoveFirst(rows);
  for (const char* name : {"Ann2", "Ann3"}) {
    SaveText(rows, "name", Str(name));
    EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  }
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT id, name FROM staff;"), "1|Ann3\n2|Bo\n");
}

// Counting the rows leaves the row set on the row that it had, also when rows before it went
// since the query began, so that the row saved next is the one that was read.
TEST_F(SQLiteTest, SavesTheRowThatWasReadAfterTheRowsWereCounted) {
  Oracle(
      "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT);"
      "INSERT INTO people VALUES (1, 'Ann'), (2, 'Bo'), (3, 'Cy');");
  const Object db = Connect();
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT id, name FROM people ORDER BY id"), Parameters()));
  ASSERT_TRUE(rows);
  RowSetRemoveRow(rows);
  cursorMoveNext(rows);
  EXPECT_EQ(TextOf(rows, "name"), "Bo");
  EXPECT_EQ(RecordSetRecordCount(rows), 2);
  EXPECT_EQ(TextOf(rows, "name"), "Bo");
  SaveText(rows, "name", Str("Eve"));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT id, name FROM people ORDER BY id;"), "2|Eve\n3|Cy\n");
}

// Bytes given as a String stay bytes in a column declared for them: as text, the zero byte would
// end them for whoever reads them as text. A Boolean's text goes into a BOOLEAN column as the
// number that SQL reads as its truth.
TEST_F(SQLiteTest, SavesTextOfNoParticularTypeAsItsColumnIsDeclared) {
  // Through the engine's cursor and through its update nodes.
  for (const char* leaveEmpty : {"", "applyEdits"}) {
    SCOPED_TRACE(leaveEmpty);
    Oracle(
        "DROP TABLE IF EXISTS files;"
        "CREATE TABLE files (id INTEGER PRIMARY KEY, data BLOB, name TEXT, shown BOOLEAN);"
        "INSERT INTO files VALUES (1, X'00410042', 'a', 0);");
    const Object db = Connect(leaveEmpty);
    const Object rows =
        Own(DatabaseSelectSQL(db, Str("SELECT id, data, name, shown FROM files"), Parameters()));
    ASSERT_TRUE(rows);
    std::string bytes = TextOf(rows, "data");
    ASSERT_EQ(bytes, std::string("\0A\0B", 4));
    bytes[3] = 'C';
    RowSetEditRow(rows);
    cursorFieldStringValueSetter(Column(rows, "data"), 0, Str(bytes));
    cursorFieldStringValueSetter(Column(rows, "name"), 0, Str(std::string("b\0c", 3)));
    CursorFieldBooleanValueSetter(Column(rows, "shown"), 0, true);
    RowSetSaveRow(rows);
    EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
    cursorClose(rows);
    databaseClose(db);
    EXPECT_EQ(Oracle("SELECT typeof(data), length(data), hex(data), typeof(name), shown "
                     "FROM files WHERE shown;"),
              "blob|4|00410043|text|1\n");
  }
}

// A UINT64 column reads its numbers above the signed range as their unsigned digits, so those
// digits, typed back as text, go in as the same bits: SQLite's own reading of the text makes them
// a real that has lost the last digits.
TEST_F(SQLiteTest, SavesTheDigitsOfAnUnsignedColumnAsTheNumberThatItReadsAs) {
  // Through the engine's cursor and through its update nodes.
  for (const char* leaveEmpty : {"", "applyEdits"}) {
    SCOPED_TRACE(leaveEmpty);
    Oracle(
        "DROP TABLE IF EXISTS u;"
        "CREATE TABLE u (id INTEGER PRIMARY KEY, big UINT64, small UINT64, flag UINT64);"
        "INSERT INTO u VALUES (1, -1, 0, 0);");
    const Object db = Connect(leaveEmpty);
    const Object rows =
        Own(DatabaseSelectSQL(db, Str("SELECT id, big, small, flag FROM u"), Parameters()));
    ASSERT_TRUE(rows);
    ASSERT_EQ(TextOf(rows, "big"), "18446744073709551615");
    RowSetEditRow(rows);
    cursorFieldStringValueSetter(Column(rows, "big"), 0, Str("18446744073709551614"));
    CursorFieldValueSetter(Column(rows, "small"), 0, Box(Str("18446744073709551612")));
    cursorFieldStringValueSetter(Column(rows, "flag"), 0, Str("true"));
    RowSetSaveRow(rows);
    EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
    EXPECT_EQ(TextOf(rows, "big"), "18446744073709551614");
    cursorClose(rows);
    // A record's text, as a data control adds what its fields hold.
    const Object record = New("DatabaseRecord");
    setDatabaseRecordColumn(record, Str("big"), Str("18446744073709551613"));
    setDatabaseRecordColumn(record, Str("small"), Str("7"));
    databaseInsertRecord(db, Str("u"), record);
    EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
    databaseClose(db);
    EXPECT_EQ(Oracle("SELECT typeof(big), big, typeof(small), small, flag FROM u ORDER BY id;"),
              "integer|-2|integer|-4|1\ninteger|-3|integer|7|\n");
  }
}

// A value assigned as a Variant is written as its type, also into a column that declares none.
// SQLite reads the text of the smallest Doubles as 0, so they go in as the numbers they are.
TEST_F(SQLiteTest, KeepsTheSmallestDoublesThatARecordOrAnEditGives) {
  constexpr double kSmallest = 4.9406564584124654e-324;
  // Through the engine's cursor and through its update nodes.
  for (const char* leaveEmpty : {"", "applyEdits"}) {
    SCOPED_TRACE(leaveEmpty);
    Oracle("DROP TABLE IF EXISTS r; CREATE TABLE r (id INTEGER PRIMARY KEY, d DOUBLE, f REAL);");
    const Object db = Connect(leaveEmpty);
    const Object record = New("DatabaseRecord");
    setDatabaseRecordDoubleColumn(record, Str("d"), kSmallest);
    databaseInsertRecord(db, Str("r"), record);
    const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT id, d, f FROM r"), Parameters()));
    ASSERT_TRUE(rows);
    EXPECT_EQ(cursorFieldDoubleValueGetter(Column(rows, "d")), kSmallest);
    RowSetEditRow(rows);
    cursorFieldDoubleValueSetter(Column(rows, "f"), 0, -kSmallest);
    RowSetSaveRow(rows);
    EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
    cursorClose(rows);
    databaseClose(db);
    EXPECT_EQ(Oracle("SELECT typeof(d), d > 0 AND d < 2.2250738585072014e-308, typeof(f), "
                     "f < 0 AND f > -2.2250738585072014e-308 FROM r;"),
              "real|1|real|1\n");
  }
}

TEST_F(SQLiteTest, SavesAVariantsNumberAsANumber) {
  Oracle(
      "CREATE TABLE loose (a, b, c, d, e UINT64);"
      "INSERT INTO loose VALUES ('x', 'y', 'z', 'w', 0);");
  const Object db = Connect();
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT rowid, a, b, c, d, e FROM loose"), Parameters()));
  ASSERT_TRUE(rows);
  RowSetEditRow(rows);
  CursorFieldValueSetter(Column(rows, "a"), 0, Box(int64_t{5000000000}));
  CursorFieldValueSetter(Column(rows, "b"), 0, Box(0.25));
  CursorFieldValueSetter(Column(rows, "c"), 0, Box(true));
  CursorFieldValueSetter(Column(rows, "d"), 0, Own(UInt32ToVariant(4000000000u)));
  EXPECT_EQ(TextOf(rows, "d"), "4000000000");
  CursorFieldValueSetter(Column(rows, "e"), 0, Box(uint64_t{18446744073709551615u}));
  RowSetSaveRow(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT typeof(a), a, typeof(b), b, typeof(c), c, typeof(d), d, e FROM loose;"),
            "integer|5000000000|real|0.25|integer|1|integer|4000000000|-1\n");
}

TEST_F(SQLiteTest, AFailingStatementStopsTheSaveAndIsReported) {
  Oracle(std::string(kPeopleAndPets) +
         "CREATE TRIGGER guard BEFORE UPDATE ON pets BEGIN SELECT RAISE(ABORT, 'no pets'); END;");
  const Object db = Connect("applyEdits applyUpdates");
  const Object rows = Own(DatabaseSelectSQL(db, Str(kJoined), Parameters()));
  ASSERT_TRUE(rows);
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("Eve"));  // runs last
  cursorFieldStringValueSetter(Column(rows, "pet"), 0, Str("cat"));
  RowSetSaveRow(rows);
  EXPECT_RAISED("DatabaseException", "no pets");
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT name FROM people; SELECT pet FROM pets;"), "Ann\nBo\ndog\nfish\n");
}

// The engine saves the tables of a row together or not at all: a statement that fails after
// another one ran takes that one back, so that the row is not half saved.
class SavingWhole : public SQLiteTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Paths, SavingWhole, testing::Values("", "applyEdits"));

TEST_P(SavingWhole, AStatementThatFailsTakesBackTheTablesSavedBeforeIt) {
  // Whichever table is saved second refuses, once the first has its new value.
  Oracle(std::string(kPeopleAndPets) +
         "CREATE TRIGGER people_guard BEFORE UPDATE ON people BEGIN SELECT RAISE(ABORT, 'late') "
         "WHERE (SELECT pet FROM pets WHERE pid = 10) = 'cat'; END;"
         "CREATE TRIGGER pets_guard BEFORE UPDATE ON pets BEGIN SELECT RAISE(ABORT, 'late') "
         "WHERE (SELECT name FROM people WHERE id = 1) = 'Eve'; END;");
  const Object db = Connect(GetParam());
  const Object rows = Own(DatabaseSelectSQL(db, Str(kJoined), Parameters()));
  ASSERT_TRUE(rows);
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("Eve"));
  cursorFieldStringValueSetter(Column(rows, "pet"), 0, Str("cat"));
  RowSetSaveRow(rows);
  EXPECT_RAISED("DatabaseException", "late");
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT name FROM people; SELECT pet FROM pets;"), "Ann\nBo\ndog\nfish\n");
}

// The newer calls raise for what the engine says of them, not for what was refused before.
TEST_F(SQLiteTest, AnEarlierRefusalIsNoErrorOfTheRowThatIsEditedSavedOrRemovedNow) {
  Oracle(kPeopleAndPets);
  const Object db = Connect("insertRecord");
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT id, name FROM people ORDER BY id"), Parameters()));
  ASSERT_TRUE(rows);
  const Object record = New("DatabaseRecord");
  setDatabaseRecordColumn(record, Str("name"), Str("Cy"));
  databaseInsertRecord(db, Str("odd]table"), record);
  EXPECT_EQ(databaseErrorCodeGetter(db), kDatabaseUnsafeName);
  RowSetEditRow(rows);
  EXPECT_EQ(Own(RuntimeTakeCurrentException()), nullptr);
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("Eve"));
  RowSetSaveRow(rows);
  EXPECT_EQ(Own(RuntimeTakeCurrentException()), nullptr);
  databaseInsertRecord(db, Str("odd]table"), record);
  cursorMoveNext(rows);
  RowSetRemoveRow(rows);
  EXPECT_EQ(Own(RuntimeTakeCurrentException()), nullptr);
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT name FROM people;"), "Eve\n");
}

// The classic calls leave in the error properties what the engine says of them.
TEST_F(SQLiteTest, AnEarlierRefusalIsNoErrorOfTheRecordThatIsEditedUpdatedOrDeletedNow) {
  Oracle(kPeopleAndPets);
  const Object db = Connect("insertRecord");
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT id, name FROM people ORDER BY id")));
  ASSERT_TRUE(rows);
  const Object record = New("DatabaseRecord");
  setDatabaseRecordColumn(record, Str("name"), Str("Cy"));
  const Object name = Own(cursorGetFieldByName(rows, Str("name")));
  databaseInsertRecord(db, Str("odd]table"), record);
  cursorEdit(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  cursorFieldStringValueSetter(name, 0, Str("Eve"));
  databaseInsertRecord(db, Str("odd]table"), record);
  cursorUpdate(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  databaseInsertRecord(db, Str("odd]table"), record);
  cursorMoveNext(rows);
  cursorDeleteRecord(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT name FROM people;"), "Eve\n");
}

// A closed database takes no statements, so the edits of its row sets that need one are refused
// out loud and not lost without a word.
class SavingAfterClosing : public SQLiteTest, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Paths, SavingAfterClosing,
                         testing::Values("applyEdits", "applyEdits applyUpdates",
                                         "applyEdits applyUpdates executeBound"));

// Nor does an engine that has neither slot for statements take the run time's.
TEST_F(SQLiteTest, RefusesTheEditsThatNeedStatementsOfAnEngineWithoutThem) {
  Oracle(kPeopleAndPets);
  const Object db = Connect("applyEdits applyUpdates executeBound executePlain");
  const Object rows = Own(DatabaseSelectSQL(db, Str(kJoined), Parameters()));
  ASSERT_TRUE(rows);
  SaveText(rows, "name", Str("Eve"));
  EXPECT_RAISED("DatabaseException", "No edit of the row could be handed to the engine", 0);
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT name FROM people;"), "Ann\nBo\n");
}

TEST_P(SavingAfterClosing, RefusesTheEditsThatNeedTheDatabase) {
  Oracle(kPeopleAndPets);
  const Object db = Connect(GetParam());
  const Object rows = Own(DatabaseSelectSQL(db, Str(kJoined), Parameters()));
  ASSERT_TRUE(rows);
  databaseClose(db);
  SaveText(rows, "name", Str("Eve"));
  EXPECT_RAISED("DatabaseException", "No edit of the row could be handed to the engine", 0);
  RowSetEditRow(rows);
  cursorFieldStringValueSetter(Column(rows, "name"), 0, Str("Eve"));
  cursorUpdate(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), kDatabaseEditsNotSaved);
  cursorClose(rows);
  EXPECT_EQ(Oracle("SELECT name FROM people;"), "Ann\nBo\n");
}

}  // namespace
}  // namespace test
