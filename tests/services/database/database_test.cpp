/*
 * Checks how values travel between parameters, SQLite's storage and the cursors and row sets that
 * read them. Tests write on one side, through the database object or Oracle, and look on the
 * other, so a mistake made alike in writing and reading still shows. How a value reads depends on
 * the declared type of its column and on whether the stored value fits that type. A statement that
 * fails is seen in the error properties of the database, which the next call sets anew, while a
 * bad index, name or parameter raises an exception.
 */
#include "standin/memory_blocks.h"
#include "tests/services/database/sqlite_fixture.h"
#include "vell/date.h"
#include "vell/variant.h"

namespace test {
namespace {

// SQLite stores no dates or amounts as kinds of their own, so the declared names are what tells a
// reader to treat these columns apart. The text has no closing semicolon: whoever appends a
// statement has to add one.
constexpr char kEveryType[] =
    "CREATE TABLE every (id INTEGER PRIMARY KEY, whole INTEGER, real DOUBLE, words TEXT, "
    "bytes BLOB, day DATE, moment TIMESTAMP, clock TIME, flag BOOLEAN, money CURRENCY, "
    "blank TEXT)";

TEST_F(SQLiteTest, ReadsBackEveryKindOfValueThatParametersWrote) {
  Oracle(kEveryType);
  const Object db = Connect();
  // The integer is one past 2^53, so passing through a double would turn it into
  // -9007199254740992. Strings are bound as text, hence the CAST that makes the bytes a blob. The
  // empty Object at the end goes in as NULL.
  DatabaseExecuteSQL(
      db,
      Str("INSERT INTO every (whole, real, words, bytes, day, moment, clock, flag, "
          "money, blank) VALUES (?, ?, ?, CAST(? AS BLOB), ?, ?, ?, ?, ?, ?)"),
      Parameters(int64_t{-9007199254740993}, 0.1, "it's \"quoted\" é", "a\x01z", "2024-02-29",
                 "2024-02-29 23:59:58", "07:08:09", true, "1234.5678", Object()));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);

  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT * FROM every WHERE words LIKE ?"), Parameters("it%")));
  ASSERT_TRUE(rows);
  // A new cursor already stands on its first row, so the values can be read before any move.
  EXPECT_FALSE(cursorEOFGetter(rows));
  EXPECT_EQ(CursorFieldInt64ValueGetter(Column(rows, "whole")), -9007199254740993);
  EXPECT_EQ(cursorFieldDoubleValueGetter(Column(rows, "real")), 0.1);
  EXPECT_EQ(TextOf(rows, "words"), "it's \"quoted\" é");
  EXPECT_EQ(TextOf(rows, "bytes"), std::string("a\x01z"));
  EXPECT_EQ(TextOf(rows, "day"), "2024-02-29");
  EXPECT_EQ(TextOf(rows, "moment"), "2024-02-29 23:59:58");
  EXPECT_EQ(TextOf(rows, "clock"), "07:08:09");
  EXPECT_TRUE(CursorFieldBooleanValueGetter(Column(rows, "flag")));
  // A currency value is an integer count of ten-thousandths, so 1234.5678 is 12345678.
  EXPECT_EQ(CursorFieldCurrencyValueGetter(Column(rows, "money")), 12345678);
  EXPECT_EQ(TextOf(rows, "blank"), "");
  // The text of a NULL is empty, just like that of an empty string, so it takes the Variant's type
  // 0 to tell that there is no value.
  EXPECT_EQ(VarType(Own(CursorFieldValueGetter(Column(rows, "blank"), 0))), 0);
  const Object moment = Own(CursorFieldValueGetter(Column(rows, "moment"), 0));
  EXPECT_EQ(Take(VariantToString(moment)), "2024-02-29 23:59:58");
  cursorMoveNext(rows);
  EXPECT_TRUE(cursorEOFGetter(rows));

  // Oracle looks at the stored row itself: the three bytes in hex, the Boolean as the integer 1,
  // and a last 1 that says blank is NULL.
  EXPECT_EQ(Oracle("SELECT whole, real, words, hex(bytes), day, moment, clock, flag, money, "
                   "blank IS NULL FROM every;"),
            "-9007199254740993|0.1|it's \"quoted\" é|61017A|2024-02-29|2024-02-29 23:59:58|"
            "07:08:09|1|1234.5678|1\n");
}

TEST_F(SQLiteTest, BindsAnEmptyStringAsTextAndNotAsNull) {
  // NOT NULL makes the insert fail if the empty string goes in as NULL. In the select, a
  // comparison with NULL would match no row.
  Oracle("CREATE TABLE words (id INTEGER PRIMARY KEY, word TEXT NOT NULL);");
  const Object db = Connect();
  DatabaseExecuteSQL(db, Str("INSERT INTO words (word) VALUES (?)"), Parameters(""));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  const Object rows = Own(
      DatabaseSelectSQL(db, Str("SELECT id FROM words WHERE word = ?"), Parameters(std::string())));
  ASSERT_TRUE(rows);
  EXPECT_FALSE(cursorEOFGetter(rows));
  cursorClose(rows);
  EXPECT_EQ(Oracle("SELECT quote(word) FROM words;"), "''\n");
}

// A MemoryBlock's bytes go in as a blob, zero bytes and all. A parameter that cannot be read runs
// no statement, where its value would have gone in as some other.
TEST_F(SQLiteTest, BindsAMemoryBlockAsABlobAndRunsNothingWithAParameterItCannotRead) {
  Oracle("CREATE TABLE t (id INTEGER PRIMARY KEY, b BLOB);");
  const Object db = Connect();
  // The length is given because a string built from the literal alone would end at the zero byte.
  // The last byte, FF, cannot occur in UTF-8, so the value cannot pass as text either.
  const std::string bytes("a\0b\xff", 4);
  DatabaseExecuteSQL(db, Str("INSERT INTO t (b) VALUES (?), (?)"),
                     Parameters(standin::NewClassicBlock(bytes), standin::NewClassicBlock("")));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  // In SQLite a blob equals no text, even one of the same bytes, so finding the row shows that a
  // select binds the block as a blob too.
  const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT id, b FROM t WHERE b = ?"),
                                            Parameters(standin::NewClassicBlock(bytes))));
  ASSERT_TRUE(rows);
  EXPECT_FALSE(cursorEOFGetter(rows));
  EXPECT_EQ(TextOf(rows, "b"), bytes);
  cursorClose(rows);

  // This other kind of block is the parameter that cannot be read. The call raises an exception
  // and also sets the error code, and the two rows found at the end show that nothing was
  // inserted.
  DatabaseExecuteSQL(db, Str("INSERT INTO t (b) VALUES (?)"), Parameters(standin::NewBlock(bytes)));
  EXPECT_RAISED("TypeMismatchException");
  EXPECT_NE(databaseErrorCodeGetter(db), 0);
  EXPECT_EQ(Own(DatabaseSelectSQL(db, Str("SELECT id FROM t WHERE b = ?"),
                                  Parameters(standin::NewBlock(bytes)))),
            nullptr);
  EXPECT_RAISED("TypeMismatchException");
  // The empty block is stored as a blob of no bytes; typeof would say null if it had gone in as
  // NULL.
  EXPECT_EQ(Oracle("SELECT typeof(b), hex(b) FROM t ORDER BY id;"), "blob|610062FF\nblob|\n");
}

// A select of a text without a statement has no result, and the error properties say why, not
// what they said of the statement before.
TEST_F(SQLiteTest, SaysThatATextWithoutAStatementSelectsNothing) {
  const Object db = Connect();
  // Leaves an error behind, so that a select which set none of its own would be caught showing
  // this one.
  DatabaseExecuteSQL(db, Str("DELETE FROM missing"), Parameters());
  EXPECT_EQ(Take(databaseErrorStringGetter(db)), "no such table: missing");
  for (const char* text : {"", "  -- nothing"}) {
    EXPECT_EQ(Own(DatabaseSelectSQL(db, Str(text), Parameters())), nullptr);
    EXPECT_EQ(Take(databaseErrorStringGetter(db)), "the text holds no statement");
    // A statement that succeeds puts the error code back to 0, so the second text also has to set
    // its message itself. IF NOT EXISTS lets the same statement run in both rounds.
    DatabaseExecuteSQL(db, Str("CREATE TABLE IF NOT EXISTS t (a)"), Parameters());
    EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  }
}

// Nor does executing a text without a statement fail, whatever failed before it.
TEST_F(SQLiteTest, ExecutesATextWithoutAStatementAsNothing) {
  const Object db = Connect();
  for (const char* text : {"", "  -- nothing"}) {
    // Fails anew in each round, so the 0 below can only come from the text that holds no
    // statement.
    DatabaseExecuteSQL(db, Str("DELETE FROM missing"), Parameters());
    EXPECT_EQ(Take(databaseErrorStringGetter(db)), "no such table: missing");
    DatabaseExecuteSQL(db, Str(text), Parameters());
    EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  }
}

// Statements after the first of a text are not dropped without a word: without parameters each
// runs, as the plain slot runs them, and with parameters, which could go to any of them, none.
TEST_F(SQLiteTest, RunsEveryStatementOfATextWithoutParameters) {
  const Object db = Connect();
  DatabaseExecuteSQL(db,
                     Str("CREATE TABLE t (a); INSERT INTO t VALUES (1);\nINSERT INTO t VALUES (2)"),
                     Parameters());
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  // The text stops at the statement that fails: 3 stays in the table and 5 is not inserted.
  DatabaseExecuteSQL(
      db, Str("INSERT INTO t VALUES (3); INSERT INTO missing VALUES (4); INSERT INTO t VALUES (5)"),
      Parameters());
  EXPECT_EQ(Take(databaseErrorStringGetter(db)), "no such table: missing");
  // Two parameters and two placeholders would match in number, yet the whole text is refused, so
  // neither 6 nor 7 is stored.
  DatabaseExecuteSQL(db, Str("INSERT INTO t VALUES (?); INSERT INTO t VALUES (?)"),
                     Parameters(int64_t{6}, int64_t{7}));
  EXPECT_EQ(Take(databaseErrorStringGetter(db)),
            "parameters are bound only to a text of one statement");
  // A comment after the semicolon is no second statement, so the parameter is bound.
  DatabaseExecuteSQL(db, Str("INSERT INTO t VALUES (?); -- the last"), Parameters(int64_t{8}));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  databaseClose(db);
  // This engine lacks its plain execute slot, so the classic call has to run both statements by
  // way of the bound one.
  const Object classic = Connect("executePlain");
  databaseSQLExecute(classic, Str("INSERT INTO t VALUES (9); INSERT INTO t VALUES (10)"));
  EXPECT_EQ(databaseErrorCodeGetter(classic), 0) << Take(databaseErrorStringGetter(classic));
  databaseClose(classic);
  // The gaps tell what did not run: 4 and 5 from the text that failed, 6 and 7 from the one that
  // was refused.
  EXPECT_EQ(Oracle("SELECT group_concat(a) FROM t;"), "1,2,3,8,9,10\n");
}

// A select gives the rows of one statement, so one that is given several runs none of them, where
// those after the first would be dropped without a word.
TEST_F(SQLiteTest, SelectsOnlyWithATextOfOneStatement) {
  Oracle("CREATE TABLE t (a); INSERT INTO t VALUES (1);");
  const Object db = Connect();
  EXPECT_EQ(Own(databaseSQLSelect(db, Str("SELECT a FROM t; DELETE FROM t"))), nullptr);
  EXPECT_EQ(Take(databaseErrorStringGetter(db)), "a select runs a text of one statement");
  // RETURNING makes an insert give rows, so a select could run it. It is refused before it writes,
  // or 2 would be in the table at the end.
  EXPECT_EQ(Own(DatabaseSelectSQL(db, Str("INSERT INTO t VALUES (?) RETURNING a; SELECT 1"),
                                  Parameters(int64_t{2}))),
            nullptr);
  EXPECT_EQ(Take(databaseErrorStringGetter(db)), "a select runs a text of one statement");
  const Object rows =
      Own(DatabaseSelectSQL(db, Str("SELECT a FROM t WHERE a = ?; -- the first"), Parameters(1)));
  ASSERT_TRUE(rows);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0) << Take(databaseErrorStringGetter(db));
  EXPECT_EQ(TextOf(rows, "a"), "1");
  cursorClose(rows);
  databaseClose(db);
  EXPECT_EQ(Oracle("SELECT group_concat(a) FROM t;"), "1\n");
}

TEST_F(SQLiteTest, RunsEachStatementItWasGivenWhenStatementsTakeTurns) {
  Oracle("CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER, b INTEGER);");
  const Object db = Connect();
  // Of one length, so that only their bytes tell them apart.
  const String intoA = Str("INSERT INTO t (a) VALUES (?)");
  const String intoB = Str("INSERT INTO t (b) VALUES (?)");
  const String intoBoth = Str("INSERT INTO t (a, b) VALUES (?, ?)");
  // The second round repeats texts that have run before with new values. A statement kept from the
  // first round has to be found by its whole text and bound afresh.
  for (int64_t round = 1; round <= 2; ++round) {
    DatabaseExecuteSQL(db, intoA, Parameters(round));
    DatabaseExecuteSQL(db, intoB, Parameters(10 * round));
    // The same text as intoB in a String of its own, so it must run the same statement although
    // the object is another.
    DatabaseExecuteSQL(db, Str("INSERT INTO t (b) VALUES (?)"), Parameters(100 * round));
  }
  DatabaseExecuteSQL(db, intoBoth, Parameters(int64_t{7}, int64_t{8}));
  // One parameter for two placeholders: SQLite takes an unbound one as NULL, but a statement that
  // is reset keeps its earlier bindings. The row must read 9 and NULL, not 9 and the 8 of the call
  // before.
  DatabaseExecuteSQL(db, intoBoth, Parameters(int64_t{9}));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  EXPECT_EQ(Oracle("SELECT quote(a), quote(b) FROM t ORDER BY id;"),
            "1|NULL\nNULL|10\nNULL|100\n2|NULL\nNULL|20\nNULL|200\n7|8\n9|NULL\n");
}

TEST_F(SQLiteTest, ReadsWhatTheOracleWrote) {
  // 4294967301 is 2^32 + 5, which a read of 32 bits would turn into 5. The semicolon in front
  // closes the CREATE TABLE.
  Oracle(std::string(kEveryType) +
         "; INSERT INTO every (whole, real, words, flag, money) VALUES "
         "(4294967301, 2.5, 'x''y', 0, 7);");
  const Object db = Connect();
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT whole, real, words, flag, money "
                                                    "FROM every")));
  ASSERT_TRUE(rows);
  // Cursor fields count from 1, so the five columns are 1 to 5, and 0 and 6 below give null
  // without an exception.
  const Object whole = Own(cursorGetFieldByIndex(rows, 1));
  EXPECT_EQ(Text(cursorFieldStringValueGetter(whole, 0)), "4294967301");
  EXPECT_EQ(CursorFieldInt64ValueGetter(whole), 4294967301);
  // A column is found by name whatever the case of its letters.
  EXPECT_EQ(Text(cursorFieldStringValueGetter(Own(cursorGetFieldByName(rows, Str("REAL"))), 0)),
            "2.5");
  EXPECT_EQ(Text(cursorFieldStringValueGetter(Own(cursorGetFieldByIndex(rows, 3)), 0)), "x'y");
  EXPECT_EQ(Text(cursorFieldStringValueGetter(Own(cursorGetFieldByIndex(rows, 4)), 0)), "false");
  // The stored integer 7 is a whole amount, so it reads as 70000 ten-thousandths.
  EXPECT_EQ(CursorFieldCurrencyValueGetter(Own(cursorGetFieldByIndex(rows, 5))), 70000);
  EXPECT_EQ(cursorGetFieldByIndex(rows, 0), nullptr);
  EXPECT_EQ(cursorGetFieldByIndex(rows, 6), nullptr);
  // This row set call counts from 1 as well but raises an exception for a bad index. Names, values
  // and types count from 0, so 5 is the first index past the end.
  EXPECT_EQ(RowSetDatabaseColumnByIndex(rows, 0), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(RowSetColumnName(rows, 5), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(RowSetColumnValue(rows, -1), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  // A type is a plain number, so -1 stands for a column that is not there.
  EXPECT_EQ(RecordSetColumnType(rows, 5), -1);
  EXPECT_EQ(RowSetDatabaseColumnByName(rows, Str("absent")), nullptr);
  EXPECT_RAISED("InvalidArgumentException", "No column with name absent");
}

TEST_F(SQLiteTest, WritesDatesAndTimesWithTwoDigitsForEveryFieldButTheYear) {
  // The stored texts have single digits, so the padded ones expected below must be put together
  // from the fields and not copied. The year 7 stays as it is.
  Oracle(
      "CREATE TABLE d (moment TIMESTAMP, day DATE, clock TIME);"
      "INSERT INTO d VALUES ('7-1-2 3:4:5', '2024-2-29', '23:0:9');");
  const Object db = Connect();
  const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT * FROM d"), Parameters()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(TextOf(rows, "moment"), "7-01-02 03:04:05");
  EXPECT_EQ(TextOf(rows, "day"), "2024-02-29");
  EXPECT_EQ(TextOf(rows, "clock"), "23:00:09");
  // The date object made from the field pads its month and day in the same way.
  const Object day = Own(cursorFieldDateValueGetter(Column(rows, "day")));
  ASSERT_TRUE(day);
  EXPECT_EQ(Take(dateSQLDateGetter(day, 0)), "2024-02-29");
}

// A text that says more than its column's declared type holds is read as the text it is.
TEST_F(SQLiteTest, ReadsADateOrTimeThatSaysMoreThanItsTypeHoldsAsItsText) {
  Oracle(
      "CREATE TABLE d (moment TIMESTAMP, day DATE, clock TIME);"
      "INSERT INTO d VALUES ('2024-02-29 23:59:58.250', '2024-02-29 10:30:00', '10:00:00.5');"
      "INSERT INTO d VALUES ('2024-02-29 23:59:58', '40000-01-02', '07:08:09');");
  const Object db = Connect();
  const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT * FROM d"), Parameters()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(TextOf(rows, "moment"), "2024-02-29 23:59:58.250");
  EXPECT_EQ(TextOf(rows, "day"), "2024-02-29 10:30:00");
  EXPECT_EQ(TextOf(rows, "clock"), "10:00:00.5");
  // In the second row the moment and the clock fit their types and read as usual, and the year of
  // five digits comes through whole.
  cursorMoveNext(rows);
  EXPECT_EQ(TextOf(rows, "moment"), "2024-02-29 23:59:58");
  EXPECT_EQ(TextOf(rows, "day"), "40000-01-02");
  EXPECT_EQ(TextOf(rows, "clock"), "07:08:09");
}

// A zero byte ends no text, so what follows it is part of the value, which fields or an amount
// would drop.
TEST_F(SQLiteTest, ReadsADateOrAmountWithAZeroByteInItsTextAsTheText) {
  // The texts are written as bytes in hex and cast, since a zero byte cannot stand in an SQL
  // string literal.
  Oracle(
      "CREATE TABLE d (day DATE, clock TIME, money CURRENCY);"
      "INSERT INTO d VALUES (CAST(X'323032342D30322D3239002B31' AS TEXT), "
      "CAST(X'31303A30303A3030007A' AS TEXT), CAST(X'313200612062' AS TEXT));");
  const Object db = Connect();
  const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT * FROM d"), Parameters()));
  ASSERT_TRUE(rows);
  // The lengths count the zero byte and what follows it: 10 characters of date, the zero and 2
  // more make 13.
  EXPECT_EQ(TextOf(rows, "day"), std::string("2024-02-29\0+1", 13));
  EXPECT_EQ(TextOf(rows, "clock"), std::string("10:00:00\0z", 10));
  EXPECT_EQ(TextOf(rows, "money"), std::string("12\0a b", 6));
  // Type 8 is a string, so the amount column gives its text and not the 12 in front of the zero
  // byte.
  EXPECT_EQ(VarType(Own(CursorFieldValueGetter(Column(rows, "money"), 0))), 8);
}

// One integer as stored in a column of the declared type, with the text and the Variant type it
// must read as. A varType of 0 leaves the type unchecked.
struct Width {
  const char* declared;
  const char* stored;
  const char* text;
  int64_t varType;
};

class IntegerWidths : public SQLiteTest, public testing::WithParamInterface<Width> {};

// Type 2 is the narrower integer and 3 the 64-bit one. The value decides as well as the
// declaration: a LONG of 5 gives 2, and 4294967301 gives 3. A TINYINT holds 0 to 255, so 200 fits
// while -1 and 256 do not. The UINT64 of -1 reads as 2^64 - 1. The CURRENCY value times 10000
// would be 10^19, more than 64 signed bits hold, so it stays an integer.
INSTANTIATE_TEST_SUITE_P(
    Declared, IntegerWidths,
    testing::Values(Width{"LONG", "4294967301", "4294967301", 3}, Width{"LONG", "5", "5", 2},
                    Width{"SMALLINT", "-300", "-300", 2}, Width{"TINYINT", "200", "200", 2},
                    Width{"INT32", "-7", "-7", 2}, Width{"UINT32", "4000000000", "4000000000", 0},
                    Width{"UINT64", "-1", "18446744073709551615", 0},
                    // SQLite keeps any integer in any column; one too wide for its type is whole.
                    Width{"SMALLINT", "40000", "40000", 3}, Width{"TINYINT", "-1", "-1", 3},
                    Width{"TINYINT", "256", "256", 3},
                    Width{"INT32", "5000000000", "5000000000", 3}, Width{"UINT32", "-1", "-1", 3},
                    Width{"CURRENCY", "1000000000000000", "1000000000000000", 3}),
    [](const auto& info) {
      // Test names must differ, and several types occur more than once, so the index follows the
      // type.
      return std::string(info.param.declared) + "_" + std::to_string(info.index);
    });

TEST_P(IntegerWidths, ReadAsTheirOwnTextAndTheVariantThatHoldsThem) {
  Oracle(std::string("CREATE TABLE w (v ") + GetParam().declared + "); INSERT INTO w VALUES (" +
         GetParam().stored + ");");
  const Object db = Connect();
  const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT v FROM w"), Parameters()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(TextOf(rows, "v"), GetParam().text);
  const Object value = Own(RowSetColumnValue(rows, 0));
  // Two unsigned cases set no type; the text of their Variant is still checked below.
  if (GetParam().varType != 0) {
    EXPECT_EQ(VarType(value), GetParam().varType);
  }
  EXPECT_EQ(Take(VariantToString(value)), GetParam().text);
}

// A single's text has fewer digits than a double's. SQLite keeps every real in 8 bytes, also in a
// column declared FLOAT, so a real that a single would round reads whole.
TEST_F(SQLiteTest, ReadsSinglesAndDoublesToTheirOwnPrecision) {
  // 16777217 is 2^24 + 1, which a single rounds to 16777216, so column t shows whether a real is
  // narrowed. 0.375 is exact in both widths.
  Oracle(
      "CREATE TABLE r (s FLOAT, d DOUBLE, t FLOAT, u FLOAT);"
      "INSERT INTO r VALUES (0.1, 2.5e-300, 16777217, 0.375);");
  const Object db = Connect();
  const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT s, d, t, u FROM r"), Parameters()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(TextOf(rows, "s"), "0.1");
  // The value must be the double 0.1 itself; a single widened to a double would be about
  // 0.1000000015.
  EXPECT_EQ(VariantToDouble(Own(RowSetColumnValue(rows, 0))), 0.1);
  EXPECT_EQ(cursorFieldDoubleValueGetter(Column(rows, "t")), 16777217);
  EXPECT_EQ(cursorFieldDoubleValueGetter(Column(rows, "u")), 0.375);
  EXPECT_EQ(TextOf(rows, "d"), "2.500000000e-300");
  EXPECT_EQ(cursorFieldDoubleValueGetter(Column(rows, "d")), 2.5e-300);
}

}  // namespace
}  // namespace test
