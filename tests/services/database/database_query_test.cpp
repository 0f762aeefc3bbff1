/*
 * Checks how a query object runs, puts a parameter in for %1, hands out rows and reports
 * completion. Oracle fills the SQLite database apart from the connection under test, and Query
 * builds the object, which runs on its first count, on a parameter or on an explicit call. Each
 * completion adds one to gCompleted, a global because the handler is a plain function. Cell reads
 * the results back as text.
 */
#include "tests/core/thread/threads.h"
#include "tests/services/database/sqlite_fixture.h"

namespace test {
namespace {

int gCompleted = 0;
void QueryComplete(RuntimeObject*) { ++gCompleted; }

class DatabaseQueryTest : public SQLiteTest {
 protected:
  DatabaseQueryTest() {
    Define({.name = "CountedQuery",
            .base = "DatabaseQuery",
            .handlers = {{"QueryComplete", QueryComplete}}});
    // Googletest constructs the fixture anew for each test, so none sees the completions of the
    // one before.
    gCompleted = 0;
  }

  // Sets the query up without running it, so that a test chooses what starts the run.
  Object Query(RuntimeObject* db, const char* sql) {
    Object query = New("CountedQuery");
    DatabaseQueryDatabaseSetter(query, db);
    DatabaseQuerySQLQuerySetter(query, Str(sql));
    return query;
  }

  // Rows and columns count from 1. A row that is not there gives a marker of its own, which tells
  // it from an empty cell.
  static std::string Cell(RuntimeObject* query, int32_t row, int32_t column) {
    const Object record = Own(databaseQueryGetRow(query, row));
    return record ? Take(getDatabaseRecordIndString(record, column)) : "<none>";
  }
};

TEST_F(DatabaseQueryTest, GivesAnyRowOfALargeResult) {
  Oracle(
      "CREATE TABLE big (id INTEGER PRIMARY KEY, word TEXT);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
      "INSERT INTO big SELECT i, 'w' || i FROM n;");
  const Object db = Connect();
  const Object query = Query(db, "SELECT id, word FROM big ORDER BY id");
  EXPECT_EQ(databaseQueryGetCount(query), 100000);
  // A second count must not run the query again, which gCompleted would show as 2.
  EXPECT_EQ(databaseQueryGetCount(query), 100000);
  EXPECT_EQ(gCompleted, 1);
  uint32_t seed = 12345;
  for (int i = 0; i < 200; ++i) {
    // Unsigned arithmetic wraps, so the fixed seed gives the same scattered rows in each run. The
    // first step gives 3554416254, whose remainder 16254 makes row 16255.
    seed = seed * 1103515245 + 12345;
    const int32_t row = static_cast<int32_t>(seed % 100000) + 1;
    EXPECT_EQ(Cell(query, row, 1), std::to_string(row));
    EXPECT_EQ(Cell(query, row, 2), "w" + std::to_string(row));
  }
  EXPECT_EQ(Cell(query, 0, 1), "<none>");
  EXPECT_EQ(Cell(query, 100001, 1), "<none>");
  const Object record = Own(databaseQueryGetRow(query, 7));
  EXPECT_EQ(getDatabaseRecordFieldCount(record), 2);
  EXPECT_EQ(GetDatabaseRecordFieldType(record, 0), kDBTypeText);
}

struct Substitution {
  const char* sql;
  const char* parameter;
  std::vector<std::string> ids;
};

class Parameter : public DatabaseQueryTest, public testing::WithParamInterface<Substitution> {};

// Where %1 stands decides how the parameter goes in. Bare, "1 OR 1 = 1" is one value that equals
// no id, while t.word still names the column. Between quotes or brackets it is a text or a name,
// and within a comment it cannot end that comment. In 1-%1 the parameter -1 must not make two
// dashes, which would start a comment: the last case is 1 - -1, so id 2.
INSTANTIATE_TEST_SUITE_P(
    Places, Parameter,
    testing::Values(Substitution{"SELECT id FROM t WHERE word = %1", "x'; DROP TABLE t; --", {}},
                    Substitution{"SELECT id FROM t WHERE word = %1", "it's", {"2"}},
                    Substitution{"SELECT id FROM t WHERE word = '%1'", "one' OR '1' = '1", {}},
                    Substitution{"SELECT id FROM t WHERE word = '%1'", "it's", {"2"}},
                    Substitution{"SELECT id FROM t WHERE id = %1", "1", {"1"}},
                    Substitution{"SELECT id FROM t WHERE id = %1", "1 OR 1 = 1", {}},
                    Substitution{"SELECT id FROM t WHERE word = %1", "t.word", {"1", "2"}},
                    Substitution{"SELECT id FROM \"%1\" ORDER BY id", "t\"; DROP TABLE t; --", {}},
                    Substitution{"SELECT id FROM [%1] ORDER BY id", "t", {"1", "2"}},
                    Substitution{"SELECT id FROM [%1] ORDER BY id", "t]; DROP TABLE t; --", {}},
                    Substitution{
                        "SELECT id FROM t -- the word's id\nWHERE id = %1", "1 OR 1 = 1", {}},
                    Substitution{"SELECT id /* it's */ FROM t WHERE id = %1", "1 OR 1 = 1", {}},
                    Substitution{"SELECT id FROM t WHERE id = 1 -- %1", "x\nOR 1 = 1 --", {"1"}},
                    Substitution{"SELECT id FROM t WHERE id = 1 /* %1 */", "*/ OR 1 = 1 /*", {"1"}},
                    Substitution{"SELECT id FROM t WHERE word = '--%1'", "x' OR 1 = 1 --", {}},
                    Substitution{"SELECT id FROM t WHERE id = 1-%1 AND 0", "-1", {}},
                    Substitution{"SELECT id FROM t WHERE id = 1-%1", "-1", {"2"}}));

TEST_P(Parameter, ChangesOnlyTheValueOrTheName) {
  Oracle(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, word TEXT); "
      "INSERT INTO t VALUES (1, 'one'), (2, 'it''s');");
  const Object db = Connect();
  const Object query = Query(db, GetParam().sql);
  databaseQuerySetParameter(query, Str(GetParam().parameter));
  EXPECT_EQ(gCompleted, 1);
  std::vector<std::string> ids;
  for (int32_t row = 1; row <= databaseQueryGetCount(query); ++row) {
    ids.push_back(Cell(query, row, 1));
  }
  EXPECT_EQ(ids, GetParam().ids);
  databaseClose(db);
  // A count of 2 shows that no DROP TABLE within a parameter took effect.
  EXPECT_EQ(Oracle("SELECT count(*) FROM t;"), "2\n");
}

TEST_F(DatabaseQueryTest, PutsAParameterOfAnotherEncodingInAsTheSameCharacters) {
  // Row 1 holds the word in UTF-8, row 2 in the single bytes that the parameter also has. Only a
  // converted parameter finds row 1.
  Oracle(
      "CREATE TABLE t (id INTEGER PRIMARY KEY, word TEXT); "
      "INSERT INTO t VALUES (1, 'd\xC3\xA9j\xC3\xA0'), (2, 'd\xE9j\xE0');");
  const Object db = Connect();
  constexpr uint32_t kWindowsLatin1 = 0x500;
  const Object query = Query(db, "SELECT id FROM t WHERE word = '%1'");
  databaseQuerySetParameter(query, Str("d\xE9j\xE0", kWindowsLatin1));
  EXPECT_EQ(databaseQueryGetCount(query), 1);
  EXPECT_EQ(Cell(query, 1, 1), "1");
}

// A parameter that cannot stand where the query puts it runs nothing, and the database says why.
TEST_F(DatabaseQueryTest, SaysWhyAParameterThatCannotStandInItsPlaceRanNothing) {
  Oracle("CREATE TABLE t (id INTEGER PRIMARY KEY);");
  const Object db = Connect();
  const Object query = Query(db, "SELECT id FROM [%1]");
  // SQLite has no escape for a closing bracket in a bracketed name, so no quoting could fit this
  // one in.
  databaseQuerySetParameter(query, Str("t]"));
  EXPECT_EQ(gCompleted, 1);
  EXPECT_EQ(databaseQueryGetCount(query), 0);
  EXPECT_EQ(databaseErrorCodeGetter(db), kDatabaseUnsafeName);
  EXPECT_THAT(Take(databaseErrorStringGetter(db)), HasSubstr("t]"));
  databaseQuerySetParameter(query, Str("t"));
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
}

TEST_F(DatabaseQueryTest, RunsNothingWithoutADatabaseAndStillCompletes) {
  const Object query = New("CountedQuery");
  DatabaseQuerySQLQuerySetter(query, Str("SELECT 1"));
  databaseQueryRunQuery(query);
  EXPECT_EQ(gCompleted, 1);
  EXPECT_EQ(databaseQueryGetCount(query), 0);
  EXPECT_EQ(databaseQueryGetRow(query, 1), nullptr);
}

// Other threads take turns while the rows are read, and one of them may let go of the query.
TEST_F(DatabaseQueryTest, LastsUntilItsRunEndsWhenAnotherThreadLetsGoOfIt) {
  Oracle("CREATE TABLE t (id INTEGER PRIMARY KEY); INSERT INTO t VALUES (1), (2), (3);");
  const Object db = Connect();
  Object query = Query(db, "SELECT id FROM t");
  // A bare pointer that holds no reference, so once the thread clears query the run itself has to
  // keep the object alive.
  RuntimeObject* const running = query.Get();
  int turns = 0;
  bool reading = false;
  // Stays -1 if the thread does not let go; 0 means that it did so before the completion event.
  int completedWhenLetGo = -1;
  const Object thread = StartThread([&] {
    for (;; YieldToNextThread()) {
      ++turns;
      if (!reading) continue;
      completedWhenLetGo = gCompleted;
      query = nullptr;
      return;
    }
  });
  // The main thread's yields until the other's turn, so that the first yield of the run hands over.
  const auto yieldsUntilItsTurn = [&] {
    const int before = turns;
    int yields = 0;
    while (turns == before) {
      YieldToNextThread();
      ++yields;
    }
    return yields;
  };
  yieldsUntilItsTurn();
  // The first call stops just after the thread's turn, so the second counts the yields of a whole
  // round. With a cycle of 3, the two yields below leave the next one, the first of the run, to
  // hand over.
  const int cycle = yieldsUntilItsTurn();
  for (int i = 1; i < cycle; ++i) YieldToNextThread();
  reading = true;
  databaseQueryRunQuery(running);
  EXPECT_EQ(completedWhenLetGo, 0);
  EXPECT_EQ(gCompleted, 1);
  Join(thread);
}

}  // namespace
}  // namespace test
