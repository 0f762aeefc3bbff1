#include <string>
#include <vector>

#include "services/database/database.h"
#include "tests/support/runtime.h"
#include "vell/database.h"

namespace test {
namespace {

// The statements that an engine without slots of its own for edits was given.
std::vector<std::string> gStatements;

// A result of one row whose one column, "name", belongs to the table that the engine names in its
// schema, as an engine of schemas does.
struct Row {
  bool advanced = false;
};

DBCursorDefinition* RowTable() {
  static DBCursorDefinition table = [] {
    DBCursorDefinition t{};
    t.countColumns = [](void*) { return 1; };
    t.nameOfColumn = [](void*, int32_t) { return Str("name").Release(); };
    t.advance = [](void* cursor) -> uint8_t {
      return !std::exchange(static_cast<Row*>(cursor)->advanced, true);
    };
    t.updateTarget = [](void*, int32_t, const uint8_t** target, int32_t* targetLength,
                        const uint8_t** condition, int32_t* conditionLength) -> uint8_t {
      static constexpr char kTarget[] = "sales.people!name";
      static constexpr char kCondition[] = "id = 1";
      *target = reinterpret_cast<const uint8_t*>(kTarget);
      *targetLength = sizeof kTarget - 1;
      *condition = reinterpret_cast<const uint8_t*>(kCondition);
      *conditionLength = sizeof kCondition - 1;
      return 1;
    };
    return t;
  }();
  return &table;
}

DBEngineDefinition* EngineTable() {
  static DBEngineDefinition table = [] {
    DBEngineDefinition t{};
    t.selectPlain = [](void*, stringStorage*) {
      static Row row;
      row = {};
      return vell::QUIMdbCursorFromDBCursor(&row, RowTable());
    };
    t.executePlain = [](void*, stringStorage* sql) { gStatements.push_back(standin::Bytes(sql)); };
    return t;
  }();
  return &table;
}

// A table's name holds its schema before a dot, in the UPDATE as in the INSERT that the run time
// writes.
TEST(UpdateStatements, NameATableInItsSchemaAsTheEngineDoes) {
  gStatements.clear();
  int connection = 0;
  const Object db = Own(QUIMdbDatabaseFromDBDatabase(&connection, EngineTable()));
  const Object rows = Own(databaseSQLSelect(db, Str("SELECT name FROM sales.people")));
  ASSERT_TRUE(rows);
  cursorEdit(rows);
  cursorFieldStringValueSetter(Own(cursorGetFieldByName(rows, Str("name"))), 0, Str("Bea"));
  cursorUpdate(rows);
  const Object record = New("DatabaseRecord");
  setDatabaseRecordColumn(record, Str("name"), Str("Cy"));
  databaseInsertRecord(db, Str("sales.people"), record);
  EXPECT_EQ(databaseErrorCodeGetter(db), 0);
  EXPECT_THAT(gStatements,
              testing::ElementsAre("UPDATE [sales].[people] SET [name] = 'Bea' WHERE id = 1",
                                   "INSERT INTO [sales].[people] ([name]) VALUES ('Cy')"));
  cursorClose(rows);
}

}  // namespace
}  // namespace test
