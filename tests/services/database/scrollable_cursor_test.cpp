/*
 * Copies a two-row SQLite result into a cursor that can be read in any order, and checks its rows,
 * its texts and its bounds. A second test drives a ListChunk alone, with no database.
 */
#include "tests/services/database/sqlite_fixture.h"
#include "vell/encoding.h"

namespace test {
namespace {

TEST_F(SQLiteTest, AScrollableCursorKeepsEveryRowAndItsTextsEncoding) {
  Oracle("CREATE TABLE t (id INTEGER, word TEXT); INSERT INTO t VALUES (1, 'é'), (2, NULL);");
  const Object db = Connect();
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT id, word FROM t ORDER BY id")));
  ASSERT_TRUE(rows);
  const Object cursor = New("ScrollableCursor");
  scrollableCursorConstructor(cursor, rows);
  // The constructor has read the result to its end, so the rows below come from what the cursor
  // kept.
  EXPECT_TRUE(cursorEOFGetter(rows));
  EXPECT_EQ(scrollableCursorGetCount(cursor), 2);
  const Object first = Own(scrollableCursorGetRow(cursor, 1));
  ASSERT_TRUE(first);
  EXPECT_EQ(getDatabaseRecordFieldCount(first), 2);
  EXPECT_EQ(Take(getDatabaseRecordIndString(first, 1)), "1");
  const String word = Own(getDatabaseRecordIndString(first, 2));
  EXPECT_EQ(Bytes(word), "é");
  // The two UTF-8 bytes of "é" arrive unchanged, but the string carries no encoding.
  EXPECT_EQ(word->mEncoding, kNoEncoding);
  EXPECT_EQ(Take(getDatabaseRecordIndString(first, 1)), "1");
  const Object second = Own(scrollableCursorGetRow(cursor, 2));
  EXPECT_EQ(Take(getDatabaseRecordIndString(second, 2)), "");
  // Rows count from 1, so with two rows both 3 and 0 are outside.
  EXPECT_EQ(scrollableCursorGetRow(cursor, 3), nullptr);
  EXPECT_EQ(scrollableCursorGetRow(cursor, 0), nullptr);
  // The fixture's destructor expects no open handles in the engine.
  cursorClose(rows);
  databaseClose(db);
}

TEST(ListChunks, CountOnlyTheRowsTheyHoldAndAnswerNothingOutsideThem) {
  ListChunk* chunk = newListChunk();
  ASSERT_NE(chunk, nullptr);
  for (int row = 0; row < 1001; ++row) ASSERT_NE(addListChunk(chunk), nullptr);
  EXPECT_EQ(listChunkCount(chunk), 1001u);
  EXPECT_NE(getListChunk(chunk, 1000), nullptr);
  EXPECT_EQ(getListChunk(chunk, 1001), nullptr);
  EXPECT_EQ(getListChunk(chunk, -1), nullptr);
  // Index 1000 is at offset 0, the start of a chunk, so 1001 rows reach across a chunk boundary.
  EXPECT_EQ(getListChunkOffset(chunk, 1000), 0u);
  EXPECT_EQ(getChunkStorage(chunk), getListChunk(chunk, 0));
  disposeListChunk(chunk);
  EXPECT_EQ(listChunkCount(nullptr), 0u);
  EXPECT_EQ(getListChunk(nullptr, 0), nullptr);
  EXPECT_EQ(addListChunk(nullptr), nullptr);
  disposeListChunk(nullptr);
}

}  // namespace
}  // namespace test
