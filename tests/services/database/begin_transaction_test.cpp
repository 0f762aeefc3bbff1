#include <memory>
#include <string>
#include <vector>

#include "tests/support/runtime.h"
#include "vell/array.h"
#include "vell/database.h"

namespace test {
namespace {

// What an engine was asked to do, as one line per call.
std::vector<std::string> gCalls;

void Note(const char* slot, stringStorage* sql = nullptr) {
  gCalls.push_back(sql ? std::string(slot) + " " + standin::Bytes(sql) : std::string(slot));
}

struct Engine {
  uint32_t version;
  bool beginWork;
  bool executeBound;
};

DBEngineDefinition* EngineTable(const Engine& kind) {
  static std::vector<std::unique_ptr<DBEngineDefinition>> sTables;  // alive for the process
  auto table = std::make_unique<DBEngineDefinition>();
  table->version = kind.version;
  table->executePlain = [](void*, stringStorage* sql) { Note("executePlain", sql); };
  if (kind.beginWork) table->beginWork = [](void*) { Note("beginWork"); };
  if (kind.executeBound) {
    table->executeBound = [](void*, stringStorage* sql, RuntimeArray* parameters) {
      Note("executeBound", sql);
      gCalls.back() += " with " + std::to_string(RuntimeUBound(parameters) + 1);
    };
  }
  sTables.push_back(std::move(table));
  return sTables.back().get();
}

class BeginningWork : public testing::TestWithParam<std::pair<Engine, const char*>> {};

INSTANTIATE_TEST_SUITE_P(
    Engines, BeginningWork,
    testing::Values(std::pair{Engine{2, true, true}, "beginWork"},
                    std::pair{Engine{1, true, false}, "executePlain BEGIN TRANSACTION"},
                    std::pair{Engine{1, true, true}, "executeBound BEGIN TRANSACTION with 0"},
                    std::pair{Engine{3, false, false}, "executePlain BEGIN TRANSACTION"}));

// The engine's own slot is used only by tables of the version that has it.
TEST_P(BeginningWork, GoesThroughTheSlotThatTheTablesVersionAllows) {
  gCalls.clear();
  int connection = 0;
  const Object db = Own(QUIMdbDatabaseFromDBDatabase(&connection, EngineTable(GetParam().first)));
  ASSERT_TRUE(db);
  DatabaseBeginTransaction(db);
  EXPECT_THAT(gCalls, testing::ElementsAre(GetParam().second));
}

}  // namespace
}  // namespace test
