/*
 * Exercises Database, DatabaseRecord and DatabaseRow in memory, with no engine connected. The
 * getDatabaseRecord calls work on a DatabaseRow too, so several tests write a column through one
 * family of calls and read it through the other. The families differ at the edges: for a missing
 * column the classic getters give zero or null, while the DatabaseRow getters also raise. Numbers
 * are checked both as values and as the text that the column gives for them.
 */
#include "standin/variants.h"
#include "tests/support/runtime.h"
#include "vell/database.h"
#include "vell/variant.h"

namespace test {
namespace {

TEST(Databases, StartUnconnectedWithoutAnErrorAndWithEmptyProperties) {
  const Object db = New("Database");
  EXPECT_FALSE(DatabaseConnect(db));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  // With no error yet the text is a null String, unlike the properties below, which read as empty.
  EXPECT_EQ(databaseErrorStringGetter(db), nullptr);
  EXPECT_FALSE(databaseErrorGetter(db));
  for (auto* getter : {DatabaseDatabaseNameGetter, DatabaseHostGetter, DatabasePasswordGetter,
                       DatabaseUserNameGetter}) {
    EXPECT_EQ(Take(getter(db)), "");
  }
  // The classic select tells of the closed database only by returning null; the two newer calls
  // raise.
  EXPECT_EQ(databaseSQLSelect(db, Str("SELECT 1")), nullptr);
  EXPECT_EQ(DatabaseSelectSQL(db, Str("SELECT 1"), nullptr), nullptr);
  EXPECT_RAISED("DatabaseException", "Cannot call SelectSQL on a closed database.");
  DatabaseExecuteSQL(db, Str("SELECT 1"), nullptr);
  EXPECT_RAISED("DatabaseException", "Cannot call ExecuteSQL on a closed database.");
}

TEST(DatabaseRecords, KeepTheLastAddedColumnFirstAndReplaceValueAndTypeInPlace) {
  const Object record = New("DatabaseRecord");
  setDatabaseRecordColumn(record, Str("a"), Str("1"));
  setDatabaseRecordIntegerColumn(record, Str("x"), 42);
  setDatabaseRecordColumn(record, Str("c"), Str("3"));
  // Names match whatever their case, so this changes x instead of adding a fourth column. Added as
  // a, x, c, the columns stand as c, x, a; x keeps its place and its first spelling, but its type
  // turns from integer to text.
  setDatabaseRecordColumn(record, Str("X"), Str("abc"));
  EXPECT_EQ(getDatabaseRecordFieldCount(record), 3);
  EXPECT_EQ(Take(GetDatabaseRecordFieldName(record, 0)), "c");
  EXPECT_EQ(Take(GetDatabaseRecordFieldName(record, 1)), "x");
  // This call counts from 1, so 2 is the column that the calls around it find at 1.
  EXPECT_EQ(Take(getDatabaseRecordIndString(record, 2)), "abc");
  EXPECT_EQ(GetDatabaseRecordFieldType(record, 1), kDBTypeText);
  // With three columns, 3 is the first position past the end.
  EXPECT_EQ(GetDatabaseRecordFieldName(record, 3), nullptr);
  EXPECT_EQ(GetDatabaseRecordFieldType(record, -1), -1);
  EXPECT_EQ(getDatabaseRecordIntegerColumn(record, Str("missing")), 0);
  EXPECT_EQ(getDatabaseRecordDateColumn(record, Str("missing")), nullptr);
}

TEST(DatabaseRows, RaiseForMissingColumnsAndPositions) {
  const Object row = New("DatabaseRow");
  EXPECT_EQ(DatabaseRowColumnGetter(row, Str("none")), nullptr);
  EXPECT_RAISED("InvalidArgumentException", "No row with name none");
  EXPECT_EQ(DatabaseRowColumnName(row, 0), nullptr);
  EXPECT_RAISED("OutOfBoundsException");
  // The -1 stands for no type and comes along with the exception, so a caller may see either.
  EXPECT_EQ(DatabaseRowColumnType(row, 0), -1);
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_EQ(DatabaseRowColumnTypeByName(row, Str("none")), -1);
}

TEST(DatabaseRows, ReadTheirTextsByTypeAsTheGettersSay) {
  const Object row = New("DatabaseRow");
  setDatabaseRecordColumn(row, Str("flag"), Str("TRUE"));
  setDatabaseRecordColumn(row, Str("one"), Str("1"));
  setDatabaseRecordColumn(row, Str("yes"), Str("yes"));
  EXPECT_TRUE(DatabaseRowBooleanColumnGetter(row, Str("flag")));
  EXPECT_TRUE(DatabaseRowBooleanColumnGetter(row, Str("one")));
  EXPECT_FALSE(DatabaseRowBooleanColumnGetter(row, Str("yes")));
  // The classic getter does not take "1" as true, though the newer one does for the same column.
  EXPECT_FALSE(GetDatabaseRecordBooleanColumn(row, Str("one")));

  // Currency counts ten-thousandths, so the text 12.3457 below reads as 123457. Doubles of this
  // size lie 128 apart and cannot hold this number, so a detour through one would change it.
  SetDatabaseRecordCurrencyColumn(row, Str("money"), 922337203685477580);
  EXPECT_EQ(DatabaseRowCurrencyColumnGetter(row, Str("money")), 922337203685477580);
  setDatabaseRecordColumn(row, Str("price"), Str("12.3457"));
  EXPECT_EQ(GetDatabaseRecordCurrencyColumn(row, Str("price")), 123457);

  DatabaseRowColumnVariantSetter(row, Str("nil"), nullptr);
  DatabaseRowColumnVariantSetter(row, Str("nil"), Box(int64_t{5000000000}));
  // The second assignment replaces the null and sets the type anew. The number is too large for 32
  // bits, so a narrower step on the way would show.
  EXPECT_EQ(DatabaseRowColumnTypeByName(row, Str("nil")), kDBTypeInt64);
  const Object value = Own(DatabaseRowColumnVariantGetter(row, Str("nil")));
  EXPECT_EQ(VarType(value), 3);
  EXPECT_EQ(VariantToInt64(value), 5000000000);

  setDatabaseRecordDoubleColumn(row, Str("third"), 1.0 / 3);
  EXPECT_EQ(DatabaseRowDoubleColumnGetter(row, Str("third")), 1.0 / 3);
  EXPECT_EQ(Take(getDatabaseRecordColumn(row, Str("third"))), "0.33333333333333331483");
  // Just above 1e-5, twenty digits after the point are four too few.
  const double small = 2.8630803500000027e-05;
  setDatabaseRecordDoubleColumn(row, Str("small"), small);
  EXPECT_EQ(getDatabaseRecordDoubleColumn(row, Str("small")), small);
  // The text has no exponent: four zeros, then twenty digits, which makes 24 places after the
  // point.
  EXPECT_EQ(Take(getDatabaseRecordColumn(row, Str("small"))), "0.000028630803500000027057");
  // A Double keeps every digit that tells it apart from its neighbours.
  DatabaseRowColumnVariantSetter(row, Str("sum"), Box(0.1 + 0.2));
  EXPECT_EQ(DatabaseRowColumnTypeByName(row, Str("sum")), kDBTypeDouble);
  // The sum is 0.30000000000000004; cut to fifteen digits it would read back as 0.3, which is
  // another Double.
  EXPECT_EQ(VariantToDouble(Own(DatabaseRowColumnVariantGetter(row, Str("sum")))), 0.1 + 0.2);
}

// Unsigned Variants share the VarType of the signed, and keep every digit.
TEST(DatabaseRows, KeepTheDigitsOfUnsignedVariants) {
  const Object row = New("DatabaseRow");
  // Read as a signed 32-bit number this would be -294967296, and the 64-bit one below would be -1.
  DatabaseRowColumnVariantSetter(row, Str("u"), Own(UInt32ToVariant(4000000000u)));
  DatabaseRowColumnVariantSetter(row, Str("w"), Own(UInt64ToVariant(18446744073709551615ull)));
  DatabaseRowColumnVariantSetter(row, Str("i"), Box(-5));
  EXPECT_EQ(Take(getDatabaseRecordColumn(row, Str("u"))), "4000000000");
  EXPECT_EQ(DatabaseRowColumnTypeByName(row, Str("u")), kDBTypeLong);
  EXPECT_EQ(Take(getDatabaseRecordColumn(row, Str("w"))), "18446744073709551615");
  EXPECT_EQ(DatabaseRowColumnTypeByName(row, Str("w")), kDBTypeInt64);
  // The Variant that comes back also has to give the unsigned digits, not only the column's text.
  EXPECT_EQ(Take(VariantToString(Own(DatabaseRowColumnVariantGetter(row, Str("w"))))),
            "18446744073709551615");
  EXPECT_EQ(VariantToInt64(Own(DatabaseRowColumnVariantGetter(row, Str("i")))), -5);
  EXPECT_EQ(Take(getDatabaseRecordColumn(row, Str("i"))), "-5");
}

}  // namespace
}  // namespace test
