// Saving the pending edits of a row: whole through the engine's cursor, as update nodes through
// its connection, or with UPDATE statements of our own.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/encoding/conversion.h"
#include "core/exception/raise.h"
#include "services/database/database.h"
#include "services/database/sql_text.h"
#include "values/array/array.h"
#include "vell/array.h"
#include "vell/variant.h"

namespace vell {
namespace {

// The nodes and the copies of their bytes, owned for one save.
class UpdateNodes {
 public:
  explicit UpdateNodes(DatabaseCursorObject& rs) {
    for (const DBPendingEdit* edit = rs.mEdits.Head(); edit; edit = edit->next) Add(rs, *edit);
  }

  DBUpdateNode* Head() const { return mHead; }

 private:
  struct Owned {
    DBUpdateNode node;
    std::string target;
    std::string condition;
  };

  void Add(DatabaseCursorObject& rs, const DBPendingEdit& edit) {
    if (!rs.mTable->updateTarget) return;
    const uint8_t* target = nullptr;
    const uint8_t* condition = nullptr;
    int32_t targetLength = 0;
    int32_t conditionLength = 0;
    if (!rs.mTable->updateTarget(rs.mCursor, static_cast<int32_t>(edit.column), &target,
                                 &targetLength, &condition, &conditionLength)) {
      return;
    }
    auto owned = std::make_unique<Owned>();
    owned->target = Copy(target, targetLength);
    owned->condition = Copy(condition, conditionLength);
    owned->node = {.next = mHead,
                   .target = reinterpret_cast<const uint8_t*>(owned->target.data()),
                   .targetLength = static_cast<uint32_t>(owned->target.size()),
                   .condition = reinterpret_cast<const uint8_t*>(owned->condition.data()),
                   .conditionLength = static_cast<uint32_t>(owned->condition.size()),
                   .value = edit.value};
    mHead = &owned->node;
    mOwned.push_back(std::move(owned));
  }

  static std::string Copy(const uint8_t* bytes, int32_t length) {
    if (!bytes || length <= 0) return {};
    return {reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)};
  }

  DBUpdateNode* mHead = nullptr;
  std::vector<std::unique_ptr<Owned>> mOwned;
};

struct UpdateGroup {
  std::string table;
  std::string condition;
  std::string setList;
  std::vector<stringStorage*> values;  // Lent by the nodes; NULLs are written in the text.
  std::string unsafeName;              // A name that no statement can hold; then nothing runs.
};

std::string_view View(const uint8_t* bytes, uint32_t length) {
  return bytes ? std::string_view(reinterpret_cast<const char*>(bytes), length)
               : std::string_view();
}

std::vector<UpdateGroup> GroupNodes(const DBUpdateNode* nodes, bool bound) {
  std::vector<UpdateGroup> groups;  // In the order of creation.
  for (const DBUpdateNode* node = nodes; node; node = node->next) {
    const std::string_view target = View(node->target, node->targetLength);
    const size_t mark = target.find('!');
    const std::string_view table = target.substr(0, mark);
    const std::string_view column =
        mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
    const std::string_view condition = View(node->condition, node->conditionLength);
    UpdateGroup* group = nullptr;
    for (UpdateGroup& each : groups) {
      if (each.condition == condition &&
          string(each.table, kEncodingUTF8) == string(table, kEncodingUTF8)) {
        group = &each;
      }
    }
    if (!group) {
      groups.push_back({.table = std::string(table), .condition = std::string(condition)});
      group = &groups.back();
    } else {
      group->setList += ", ";
    }
    const std::optional<std::string> name = BracketedName(column);
    if (!name) {
      group->unsafeName = std::string(column);
      continue;
    }
    group->setList += *name + " = ";
    if (!node->value) {
      group->setList += "NULL";
    } else if (bound) {
      group->setList += "?";
      group->values.push_back(node->value);
    } else {
      group->setList += QuotedLiteral(WithBytesIn(kEncodingUTF8, node->value).View());
    }
  }
  return groups;
}

bool LeftAnError(DatabaseObject& db) { return databaseErrorCodeGetter(&db) != 0; }

// The name of a table or column that no statement of the save can hold, if there is one.
std::optional<std::string> UnsafeName(const std::vector<UpdateGroup>& groups) {
  for (const UpdateGroup& group : groups) {
    if (!group.unsafeName.empty()) return group.unsafeName;
    if (!QualifiedName(group.table)) return group.table;
  }
  return std::nullopt;
}

void RunGroup(DatabaseObject& db, const UpdateGroup& group, bool bound) {
  const string statement("UPDATE " + *QualifiedName(group.table) + " SET " + group.setList +
                             " WHERE " + group.condition,
                         kEncodingUTF8);
  if (!bound) return databaseSQLExecute(&db, statement.Get());
  ArrayHandle parameters = ArrayHandle::Adopt(RuntimeArrayCreateSingleDimBoundedArray(
      kArrayOfObject, static_cast<int32_t>(group.values.size()) - 1));
  for (size_t i = 0; i < group.values.size(); ++i) {
    const ObjectHandle value = ObjectHandle::Adopt(StringToVariant(group.values[i]));
    RuntimeDirectWriteObjectArray(parameters.Get(), static_cast<int32_t>(i), value.Get());
  }
  db.mEngine->executeBound(db.mConnection, statement.Get(), parameters.Get());
}

// The groups run newest first, and the first that leaves an error stops the rest. A name that
// no statement can hold stops the save before anything runs, so that no part of the row is saved.
// False when the database cannot take the nodes at all, being closed, without a connection or
// without statements; a refusal of its own is in the error properties already.
bool ApplyUpdateNodes(DatabaseObject& db, DBUpdateNode* nodes) {
  const DBEngineDefinition* engine = db.LiveEngine();
  if (!engine) return false;
  if (engine->applyUpdates) {
    engine->applyUpdates(db.mConnection, nodes);
    return true;
  }
  if (!db.mConnection || !(engine->executeBound || engine->executePlain)) return false;
  const bool bound = engine->executeBound != nullptr;
  const std::vector<UpdateGroup> groups = GroupNodes(nodes, bound);
  db.ClearHostError();
  if (const std::optional<std::string> unsafe = UnsafeName(groups)) {
    RefuseUnsafeName(db, *unsafe);
    return true;
  }
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    RunGroup(db, *group, bound);
    if (LeftAnError(db)) break;
  }
  return true;
}

constexpr char kEditsNotHanded[] = "No edit of the row could be handed to the engine";

// Whether any edit reached the engine.
bool SaveEdits(DatabaseCursorObject& rs) {
  if (rs.mEdits.IsEmpty()) return false;
  if (rs.mTable->applyEdits) {
    rs.mTable->applyEdits(rs.mCursor, rs.mEdits.Head());
    return true;
  }
  DatabaseObject* db = rs.Database();
  if (!db) return false;
  const UpdateNodes nodes(rs);
  return nodes.Head() && ApplyUpdateNodes(*db, nodes.Head());
}

}  // namespace
}  // namespace vell

using namespace vell;

void cursorUpdate(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs || !rs->mEditing) return;
  ForgetEarlierRefusal(*rs);
  // Edits that reach no engine are lost once the row moves, so the error properties say so.
  if (!rs->mEdits.IsEmpty() && !SaveEdits(*rs)) {
    if (DatabaseObject* db = rs->Database()) {
      db->SetHostError(kDatabaseEditsNotSaved, string(kEditsNotHanded, kEncodingASCII));
    }
  }
  rs->mEditing = false;
}

void RowSetSaveRow(RuntimeObject* self) {
  DatabaseCursorObject* rs = OpenCursorOrRaise(self);
  if (!rs) return;
  if (!rs->mEditing) {
    return RaiseExceptionWithMessage(
        DatabaseExceptionClass, "No rows to update (i.e. SaveRow must be paired with an EditRow)");
  }
  if (rs->mEdits.IsEmpty()) {
    rs->mEditing = false;
    return;
  }
  ForgetEarlierRefusal(*rs);
  const bool handed = SaveEdits(*rs);
  rs->mEditing = false;
  if (!handed) {
    return RaiseExceptionWithMessage(DatabaseExceptionClass, kEditsNotHanded);
  }
  RaiseDatabaseErrorIfAny(rs->mDatabase.Get());
}
