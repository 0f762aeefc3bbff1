/*
 * Checks how the names of tables and columns get into the INSERT and UPDATE statements of the run
 * time. Names with blanks, quotes, an opening bracket or reserved words have to work; a closing
 * bracket or a zero byte has to stop the write with kDatabaseUnsafeName before anything changes.
 * The tests make their tables with Oracle, connect with some of the engine's slots left empty so
 * that the run time writes the SQL itself, and read the tables back through Oracle after closing
 * the database.
 */
#include "tests/services/database/sqlite_fixture.h"

namespace test {
namespace {

// A doubled quote inside a quoted SQL name stands for one, so the fourth column is qu'o"te. Of the
// brackets, only the closing one would end a bracketed name early, which is why "br[a" can be
// written and "a]b" cannot.
constexpr char kOddNames[] =
    "CREATE TABLE \"odd table\" (id INTEGER PRIMARY KEY, plain_1 TEXT, \"with blank\" TEXT, "
    "\"qu'o\"\"te\" TEXT, \"br[a\" INTEGER, \"a]b\" TEXT);"
    "CREATE TABLE \"odd]table\" (id INTEGER PRIMARY KEY, x TEXT);";

// Column names are std::string so that they can hold a zero byte. A null value goes in as
// String(), which the insert below stores as NULL.
Object Record(const std::vector<std::pair<std::string, const char*>>& columns) {
  Object record = New("DatabaseRecord");
  for (const auto& [name, value] : columns) {
    setDatabaseRecordColumn(record, Str(name), value ? Str(value) : String());
  }
  return record;
}

// Through the statements that the run time writes, with values bound and written out.
class OddNames : public SQLiteTest, public testing::WithParamInterface<const char*> {};

// Without insertRecord the run time has to write the INSERT; without executeBound too, it writes
// the values into the statement as literals.
INSTANTIATE_TEST_SUITE_P(Forms, OddNames,
                         testing::Values("insertRecord", "insertRecord executeBound"));

TEST_P(OddNames, AreWrittenInBracketsOrRefusedWithoutRunningAnything) {
  Oracle(kOddNames);
  const Object db = Connect(GetParam());
  databaseInsertRecord(
      db, Str("odd table"),
      Record({{"plain_1", "it's"}, {"with blank", nullptr}, {"qu'o\"te", "q"}, {"br[a", "7"}}));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));

  // One bad name refuses the whole record, although plain_1 beside it is a good one. The explicit
  // lengths, 3 and 9, keep the zero byte and what follows it, which a plain literal would lose.
  for (const auto& [table, column] :
       std::vector<std::pair<std::string, std::string>>{{"odd table", "a]b"},
                                                        {"odd]table", "x"},
                                                        {"odd table", std::string("a\0b", 3)},
                                                        {std::string("odd\0table", 9), "x"}}) {
    databaseInsertRecord(db, Str(table), Record({{"plain_1", "x"}, {column, "); DROP TABLE t"}}));
    EXPECT_EQ(databaseErrorCodeGetter(db), kDatabaseUnsafeName);
    EXPECT_THAT(Take(databaseErrorStringGetter(db)), HasSubstr("Cannot write the name"));
  }
  databaseClose(db);
  // A single row with id 1 and a count of 0 show that none of the four refused records left a
  // trace. The quote function spells NULL out, which would otherwise print like an empty text.
  EXPECT_EQ(Oracle("SELECT id, plain_1, quote(\"with blank\"), \"qu'o\"\"te\", \"br[a\" FROM "
                   "\"odd table\"; SELECT count(*) FROM \"odd]table\";"),
            "1|it's|NULL|q|7\n0\n");
}

TEST_P(OddNames, MayBeWordsOfTheLanguage) {
  Oracle("CREATE TABLE \"order\" (id INTEGER PRIMARY KEY, \"group\" TEXT, \"select\" TEXT);");
  const Object db = Connect(GetParam());
  databaseInsertRecord(db, Str("order"), Record({{"group", "g"}, {"select", "s"}}));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  // The dot parts the schema from the table, so this adds a second row to the same table. It gives
  // no "select" column, hence h|NULL after g|'s'.
  databaseInsertRecord(db, Str("main.order"), Record({{"group", "h"}}));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT \"group\", quote(\"select\") FROM \"order\" ORDER BY id;"),
            "g|'s'\nh|NULL\n");
}

// The statement is UTF-8 throughout, whatever the encodings of the names that it is made of.
TEST_P(OddNames, MayBeInAnyEncoding) {
  Oracle("CREATE TABLE \"caf\xC3\xA9\" (id INTEGER PRIMARY KEY, \"na\xC3\xAFve\" TEXT);");
  const Object db = Connect(GetParam());
  const Object record = New("DatabaseRecord");
  setDatabaseRecordColumn(record, Str("na\xC3\xAFve"), Str("yes"));
  constexpr uint32_t kWindowsLatin1 = 0x500;
  // The byte E9 is the same letter as C3 A9 in UTF-8, so the insert finds the table only if the
  // name is converted first.
  databaseInsertRecord(db, Str("caf\xE9", kWindowsLatin1), record);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT \"na\xC3\xAFve\" FROM \"caf\xC3\xA9\";"), "yes\n");
}

TEST_F(SQLiteTest, AColumnThatNoStatementCanNameIsNotUpdated) {
  Oracle(std::string(kOddNames) + "INSERT INTO \"odd table\" (id, \"a]b\") VALUES (1, 'old');");
  const Object db = Connect("applyEdits applyUpdates");
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT id, \"a]b\" FROM \"odd table\""), Parameters()));
  ASSERT_TRUE(rows);
  RowSetEditRow(rows);
  // Columns count from 1 here: 1 is id and 2 is "a]b". The query may read that column, as it
  // quotes the name itself; only the save has to refuse it.
  cursorFieldStringValueSetter(Own(RowSetDatabaseColumnByIndex(rows, 2)), 0, Str("new"));
  RowSetSaveRow(rows);
  EXPECT_RAISED("DatabaseException", {}, kDatabaseUnsafeName);
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT \"a]b\" FROM \"odd table\";"), "old\n");
}

TEST_F(SQLiteTest, ARowWithAColumnThatNoStatementCanNameIsNotSavedInPart) {
  Oracle(std::string(kOddNames) +
         "INSERT INTO \"odd table\" (id, plain_1, \"a]b\") VALUES (1, 'old', 'old');"
         "INSERT INTO \"odd]table\" (id, x) VALUES (1, 'old');");
  const Object db = Connect("applyEdits applyUpdates");
  const Object rows = Own(DatabaseSelectSQL(
      db,
      Str("SELECT \"odd table\".id, plain_1, \"a]b\", \"odd]table\".id, x FROM \"odd table\", "
          "\"odd]table\""),
      Parameters()));
  ASSERT_TRUE(rows);
  // The first round pairs plain_1 with a bad column of its own table, the second with a good
  // column of a table whose name is bad. Both tables hold one row, so the join gives one. If names
  // were checked only as each statement ran, plain_1 could already be written when the other table
  // is refused.
  for (const char* unsafeFirst : {"a]b", "x"}) {
    RowSetEditRow(rows);
    cursorFieldStringValueSetter(Column(rows, unsafeFirst), 0, Str("new"));
    cursorFieldStringValueSetter(Column(rows, "plain_1"), 0, Str("new"));
    RowSetSaveRow(rows);
    EXPECT_RAISED("DatabaseException", {}, kDatabaseUnsafeName);
  }
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT plain_1, \"a]b\" FROM \"odd table\"; SELECT x FROM \"odd]table\";"),
            "old|old\nold\n");
}

}  // namespace
}  // namespace test
