// DatabaseQuery: a query with one parameter, whose whole result is kept for reading by row.

#include <optional>
#include <string>

#include "core/encoding/conversion.h"
#include "core/object/event.h"
#include "services/database/database.h"
#include "services/database/sql_text.h"

namespace vell {
namespace {

struct DatabaseQueryObject : RuntimeObject {
  ObjectHandle mDatabase;
  string mQuery;
  bool mHasRun = false;
  ObjectHandle mResult;
  string mParameter;
};

ClassDecl<DatabaseQueryObject> DatabaseQueryClass("DatabaseQuery");
const Event<void()> kQueryComplete(DatabaseQueryClass, "QueryComplete");
constinit const ClassDefinition kScrollableCursorClass("ScrollableCursor");

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameByte(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// Names joined by ".", such as main.people.
bool IsPlainDottedName(std::string_view text) {
  bool atStart = true;
  for (const char c : text) {
    if (c == '.') {
      if (atStart) return false;
      atStart = true;
    } else if (atStart ? IsNameStart(c) : IsNameByte(c)) {
      atStart = false;
    } else {
      return false;
    }
  }
  return !text.empty() && !atStart;
}

std::string Doubled(std::string_view text, char quote) {
  std::string result;
  for (const char c : text) {
    result += c;
    if (c == quote) result += quote;
  }
  return result;
}

// What the text at hand is inside: a quoted literal or name (its quote or bracket), or a comment.
constexpr char kLineComment = '-';
constexpr char kBlockComment = '*';

// The statement with the parameter in place of each "%1", so that the parameter is only ever a
// value or a name. Nothing when it cannot stand where the template puts it. In a comment the
// parameter would change nothing, and could end the comment, so it is left out there.
std::optional<std::string> Substitute(std::string_view sql, std::string_view parameter) {
  std::string result;
  char open = 0;
  for (size_t at = 0; at < sql.size(); ++at) {
    const char c = sql[at];
    const char next = at + 1 < sql.size() ? sql[at + 1] : '\0';
    if (c == '%' && next == '1') {
      ++at;
      if (open == kLineComment || open == kBlockComment) continue;
      if (open == '\'' || open == '"' || open == '`') {
        result += Doubled(parameter, open);
      } else if (open == '[') {
        if (parameter.find(']') != std::string_view::npos) return std::nullopt;
        result += parameter;
      } else if (parameter.empty() || IsDecimalNumber(parameter) || IsPlainDottedName(parameter)) {
        // A negative number after a minus would begin a comment.
        if (parameter.starts_with('-') && result.ends_with('-')) result += ' ';
        result += parameter;
      } else {
        result += QuotedLiteral(parameter);
      }
      continue;
    }
    result += c;
    if (open == 0) {
      if (c == '\'' || c == '"' || c == '`' || c == '[') {
        open = c;
      } else if ((c == '-' && next == '-') || (c == '/' && next == '*')) {
        open = c == '-' ? kLineComment : kBlockComment;
        result += next;
        ++at;
      }
    } else if (open == kLineComment) {
      if (c == '\n') open = 0;
    } else if (open == kBlockComment) {
      if (c == '*' && next == '/') {
        result += next;
        ++at;
        open = 0;
      }
    } else if ((open == '[' && c == ']') || (open != '[' && c == open)) {
      // A doubled quote closes and opens again, which leaves the state as it was.
      open = 0;
    }
  }
  return result;
}

void RunQuery(RuntimeObject* self, DatabaseQueryObject& query) {
  // Other threads take turns while the rows are read, and may let go of the query meanwhile.
  const ObjectHandle keepAlive(self);
  query.mHasRun = true;
  query.mResult = nullptr;
  if (query.mDatabase && query.mQuery.Get()) {
    // The statement is UTF-8 whatever the encodings of its parts, as every statement that the run
    // time writes, and the scan for quotes and comments never meets a byte inside a character. A
    // query of bytes without an encoding keeps them, and takes the parameter's as they are.
    const TextEncodingCode encoding =
        query.mQuery.Encoding() == kEncodingUnknown ? kEncodingUnknown : kEncodingUTF8;
    const string sqlText = WithBytesIn(encoding, query.mQuery);
    const string parameterText = WithBytesIn(encoding, query.mParameter);
    const std::optional<std::string> sql = Substitute(sqlText.View(), parameterText.View());
    // The error properties tell of this run.
    DatabaseObject* db = DatabaseClass.GetDataIfInstance(query.mDatabase.Get());
    if (db) db->ClearHostError();
    if (!sql && db) RefuseUnsafeName(*db, parameterText.View());
    if (sql) {
      const string statement(*sql, encoding);
      const ObjectHandle recordSet =
          ObjectHandle::Adopt(databaseSQLSelect(query.mDatabase.Get(), statement.Get()));
      ObjectHandle result = recordSet ? kScrollableCursorClass.NewInstance() : nullptr;
      if (result) {
        scrollableCursorConstructor(result.Get(), recordSet.Get());
        query.mResult = std::move(result);
      }
    }
  }
  kQueryComplete.Fire(self);
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* DatabaseQueryDatabaseGetter(RuntimeObject* self) {
  const DatabaseQueryObject* query = RecordOrRaise<DatabaseQueryObject>(self);
  return query ? query->mDatabase.Retain() : nullptr;
}

stringStorage* DatabaseQuerySQLQueryGetter(RuntimeObject* self) {
  const DatabaseQueryObject* query = RecordOrRaise<DatabaseQueryObject>(self);
  return query ? query->mQuery.Retain() : nullptr;
}

void DatabaseQueryDatabaseSetter(RuntimeObject* self, RuntimeObject* database) {
  if (DatabaseQueryObject* query = RecordOrRaise<DatabaseQueryObject>(self)) {
    query->mDatabase = ObjectHandle(database);
  }
}

void DatabaseQuerySQLQuerySetter(RuntimeObject* self, stringStorage* sql) {
  if (DatabaseQueryObject* query = RecordOrRaise<DatabaseQueryObject>(self)) {
    query->mQuery = string(sql);
  }
}

void databaseQuerySetParameter(RuntimeObject* self, stringStorage* value) {
  DatabaseQueryObject* query = RecordOrRaise<DatabaseQueryObject>(self);
  if (!query) return;
  query->mParameter = string(value);
  RunQuery(self, *query);
}

void databaseQueryRunQuery(RuntimeObject* self) {
  if (DatabaseQueryObject* query = RecordOrRaise<DatabaseQueryObject>(self)) {
    RunQuery(self, *query);
  }
}

int32_t databaseQueryGetCount(RuntimeObject* self) {
  DatabaseQueryObject* query = RecordOrRaise<DatabaseQueryObject>(self);
  if (!query) return 0;
  if (!query->mHasRun) {
    query->mHasRun = true;
    if (query->mDatabase && query->mQuery.Get()) RunQuery(self, *query);
  }
  return query->mResult ? scrollableCursorGetCount(query->mResult.Get()) : 0;
}

RuntimeObject* databaseQueryGetRow(RuntimeObject* self, int32_t row) {
  const DatabaseQueryObject* query = RecordOrRaise<DatabaseQueryObject>(self);
  return query && query->mResult ? scrollableCursorGetRow(query->mResult.Get(), row) : nullptr;
}

void databaseQueryDestructor(RuntimeObject* self) {
  if (DatabaseQueryObject* query = RecordOrRaise<DatabaseQueryObject>(self)) {
    query->mDatabase = nullptr;
    query->mResult = nullptr;
    query->mQuery = string();
    query->mParameter = string();
  }
}
