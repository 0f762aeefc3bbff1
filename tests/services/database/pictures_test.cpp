/*
 * Stores pictures in a BLOB column and in a DatabaseRow and reads them back, expecting the bytes
 * of an image file as the stored form. The first test follows a picture from a pending edit
 * through the save to a new query; the second needs no database.
 */
#include "standin/pictures.h"
#include "tests/services/database/sqlite_fixture.h"
#include "vell/picture.h"

namespace test {
namespace {

TEST_F(SQLiteTest, KeepsAPictureAsTheBytesOfItsFile) {
  Oracle(
      "CREATE TABLE art (id INTEGER PRIMARY KEY, image BLOB); INSERT INTO art VALUES (1, NULL);");
  const Object db = Connect();
  const Object rows = Own(DatabaseSelectSQL(db, Str("SELECT id, image FROM art"), Parameters()));
  ASSERT_TRUE(rows);
  EXPECT_EQ(Own(DatabaseFieldPictureGetter(Column(rows, "image"), 0)), nullptr);
  RowSetEditRow(rows);
  DatabaseFieldPictureSetter(Column(rows, "image"), kPictureFormatPNG, -1, NewPicture(30, 20));
  // The edit answers reads before it is saved, where the stored value is still NULL.
  const Object pending = Own(DatabaseFieldPictureGetter(Column(rows, "image"), 0));
  ASSERT_TRUE(pending);
  EXPECT_EQ(pictureWidthGetter(pending), 30);
  RowSetSaveRow(rows);
  cursorClose(rows);

  // A new query reads what the table holds, not what the edit kept.
  const Object again = Own(databaseSQLSelect(db, Str("SELECT id, image FROM art")));
  ASSERT_TRUE(again);
  const Object picture = Own(DatabaseFieldConvertToPicture(Own(cursorGetFieldByIndex(again, 2))));
  ASSERT_TRUE(picture);
  EXPECT_EQ(pictureWidthGetter(picture), 30);
  EXPECT_EQ(pictureHeightGetter(picture), 20);
  cursorClose(again);
  databaseClose(db);
  // These eight bytes are the signature that starts every PNG file, so nothing was put before the
  // file's data.
  EXPECT_EQ(Oracle("SELECT hex(substr(image, 1, 8)) FROM art;"), "89504E470D0A1A0A\n");
}

TEST(DatabaseRows, KeepPicturesAsTheBytesOfTheirFiles) {
  const Object record = New("DatabaseRow");
  DatabaseRowPictureColumnSetter(record, Str("image"), kPictureFormatJPEG, 80, NewPicture(8, 9));
  EXPECT_EQ(DatabaseRowColumnTypeByName(record, Str("image")), kDBTypeBinary);
  const Object picture = Own(DatabaseRowPictureColumnGetter(record, Str("image")));
  ASSERT_TRUE(picture);
  EXPECT_EQ(pictureHeightGetter(picture), 9);
  // For a missing column this getter returns null and also raises.
  EXPECT_EQ(DatabaseRowPictureColumnGetter(record, Str("other")), nullptr);
  EXPECT_RAISED("InvalidArgumentException", "No row with name other");
  EXPECT_EQ(getDatabaseRecordJPEGColumn(record, Str("other")), nullptr);
}

}  // namespace
}  // namespace test
