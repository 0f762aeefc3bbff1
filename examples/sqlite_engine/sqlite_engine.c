// A database engine over SQLite, as a plug-in. It links nothing of the run time: everything it
// needs of it comes through the resolver that its main receives.
//
// The application connects through the class SQLiteDatabase, whose DatabaseName is the file. Two
// global methods serve tests and anyone curious about the engine: SQLiteEngineLeaveEmpty names
// slots of the engine and cursor tables that connections made afterwards go without, and
// SQLiteEngineOpenHandles counts the connections and cursors open now. A cursor is freed when it
// is closed, so a second close would be a fault of the run time; a connection once it is closed
// and its last cursor too, so that the record sets of a closed database go on working.

#define _GNU_SOURCE  // strcasestr, uselocale

#include <errno.h>
#include <float.h>
#include <locale.h>
#include <sqlite3.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "vell/array.h"
#include "vell/database.h"
#include "vell/plugin.h"
#include "vell/string.h"

#define ENGINE_EXPORT __attribute__((visibility("default")))

// What the engine asks of the run time.
static struct {
  RuntimeObject* (*wrapCursor)(void* cursor, DBCursorDefinition* table);
  RuntimeObject* (*wrapRowSet)(void* cursor, DBCursorDefinition* table);
  RuntimeObject* (*wrapDatabase)(void* connection, DBEngineDefinition* engine);
  void (*construct)(RuntimeObject* database, void* connection, DBEngineDefinition* engine);
  void (*setConnected)(RuntimeObject* database, uint8_t connected);
  stringStorage* (*databaseName)(RuntimeObject* database);
  void* (*connectionOf)(RuntimeObject* database);
  void (*registerEngine)(DBEngineDefinition* table);
  void (*registerCursor)(DBCursorDefinition* table);
  RuntimeObject* (*newInstance)(const PluginClassDefinition* definition);
  void* (*pluginData)(RuntimeObject* instance, RuntimeClass* owner);
  RuntimeClass* (*classOf)(RuntimeObject* object);
  int64_t (*upperBound)(RuntimeArray* array);
  RuntimeObject* (*readObject)(RuntimeArray* array, int32_t index);
  int64_t (*varType)(RuntimeObject* value);
  int64_t (*toInt64)(RuntimeObject* value);
  double (*toDouble)(RuntimeObject* value);
  stringStorage* (*toString)(RuntimeObject* value);
  uint8_t (*toBoolean)(RuntimeObject* value);
  RuntimeObject* (*toObject)(RuntimeObject* value);
  bool (*isa)(RuntimeObject* object, RuntimeClass* owner);
  void* (*blockData)(RuntimeObject* block);
  int64_t (*blockSize)(RuntimeObject* block);
  RuntimeClass* blockClass;
  RuntimeObject** pendingException;
  stringStorage* (*bytesToString)(const void* bytes, uint32_t length);
  void (*unlockString)(stringStorage* text);
  void (*unlockObject)(RuntimeObject* object);
} gHost;

typedef struct Connection {
  sqlite3* db;
  int64_t errorCode;
  char* errorText;
  sqlite3_stmt* lastBound;  // Kept for the next executeBound of the same text.
  char* lastBoundSql;
  uint32_t lastBoundLength;
  int64_t cursors;  // Open now. A disconnected connection stays until the last one closes.
  int disconnected;
  int failed;  // Not opened: kept only to tell why, until its database connects again or ends.
  struct Connection* nextLive;
} Connection;

// Every connection not yet freed, so that a handle that a database still holds after its
// connection was freed is told from one that is live.
static Connection* gLive;

static int IsLive(const void* handle) {
  for (const Connection* each = gLive; each; each = each->nextLive) {
    if (each == handle) return 1;
  }
  return 0;
}

typedef struct Cursor {
  Connection* connection;
  sqlite3_stmt* statement;
  int columns;
  int64_t row;  // From 0; -1 before the first.
  int atEnd;
  // Whether the statement may run again to go back, which one that writes may not.
  int rerunnable;
  // The same statement with the same values, which counts the rows. Run again, the cursor's own
  // could find another row at its place, since the table may have changed since it began.
  sqlite3_stmt* counter;
  int64_t rows;  // -1 until counted.
  // Whether the rows come from a compound SELECT, whose columns tell the table of one of its
  // parts only; -1 until asked.
  int compound;
  union {
    int64_t integer;
    uint64_t unsignedInteger;
    int32_t integer32;
    uint32_t unsigned32;
    int16_t integer16;
    uint8_t byte;
    double real;
    float single;
    uint8_t boolean;
    uint8_t fields[12];
  } scratch;
  char* target;
  char* condition;
  uint8_t* kinds;  // Of each column, by its declared type: one of the Kind values.
  // The columns of the current row found in the row that its key tells, and that row's number.
  uint8_t* sameRow;
  int64_t sameRowAt;
  int otherRow;  // An edit of the last save was of a column of another row than its key's.
} Cursor;

// What a column's declared type makes of its values.
enum Kind {
  kPlain,
  kBoolean,
  kCurrency,
  kDate,
  kTime,
  kTimeStamp,
  kLong,    // integers reported in 8 bytes of the older kind
  kShort,   // signed 16-bit
  kByte,    // unsigned 8-bit
  kInt32,   // signed 32-bit
  kUInt32,  // unsigned 32-bit
  kUInt64,  // unsigned 64-bit
  kSingle   // reals as 32-bit floats, where they hold them
};

static int64_t gOpenConnections;
static int64_t gOpenCursors;

// Each set of left-out slots has its own tables, which live as long as the process.
typedef struct Tables {
  uint64_t leaveEmpty;
  DBEngineDefinition engine;
  DBCursorDefinition cursor;
  struct Tables* next;
} Tables;

static Tables* gTables;
static uint64_t gLeaveEmpty;
// Not a slot: the word "noRowCount" among them makes countRows answer 0, as an engine does that
// cannot tell its rows before it has read them.
static const uint64_t kNoRowCount = (uint64_t)1 << 63;

// Slots that a test may leave empty, by the names in the tables.
static const char* const kSlotNames[] = {
    "disconnect",
    "tablesCursor",
    "columnsCursor",
    "selectPlain",
    "executePlain",
    "insertRecord",
    "selectBound",
    "applyUpdates",
    "indexesCursor",
    "lastErrorNumber",
    "lastErrorText",
    "commitWork",
    "rollbackWork",
    "beginWork",
    "prepare",
    "executeBound",
    "insertRecordReturning",
    "closeCursor",
    "countColumns",
    "nameOfColumn",
    "countRows",
    "fetchValue",
    "releaseFetchedValue",
    "advance",
    "removeRow",
    "updateTarget",
    "applyEdits",
    "beginEdit",
    "retreat",
    "rewind",
    "seekLast",
    "typeOfColumn",
    "atStart",
    "atEnd",
};
enum { kSlotCount = sizeof kSlotNames / sizeof kSlotNames[0] };

static int Leaves(uint64_t mask, const char* slot) {
  for (int i = 0; i < kSlotCount; ++i) {
    if (strcmp(kSlotNames[i], slot) == 0) return (mask >> i) & 1;
  }
  return 0;
}

static const uint8_t* Bytes(stringStorage* text) { return text ? text->mBuffer + 1 : NULL; }
static uint32_t Length(stringStorage* text) { return text ? text->mLength : 0; }

static stringStorage* NewString(const void* bytes, size_t length) {
  return gHost.bytesToString(bytes, (uint32_t)length);
}

static void Remember(Connection* connection) {
  int code = sqlite3_errcode(connection->db);
  free(connection->errorText);
  connection->errorText = NULL;
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) {
    connection->errorCode = 0;
    return;
  }
  connection->errorCode = code;
  connection->errorText = strdup(sqlite3_errmsg(connection->db));
}

static void Succeeded(Connection* connection) {
  connection->errorCode = 0;
  free(connection->errorText);
  connection->errorText = NULL;
}

// An error of the engine's own.
static void Fail(Connection* connection, const char* text) {
  free(connection->errorText);
  connection->errorCode = SQLITE_ERROR;
  connection->errorText = strdup(text);
}

// The first statement of the text; `tail`, when given, is where the text after it begins.
static sqlite3_stmt* PrepareFirst(Connection* connection, stringStorage* sql, const char** tail) {
  sqlite3_stmt* statement = NULL;
  // The empty String is nil, which SQLite would take for a misuse.
  const char* text = Length(sql) ? (const char*)Bytes(sql) : "";
  if (sqlite3_prepare_v2(connection->db, text, (int)Length(sql), &statement, tail) != SQLITE_OK) {
    Remember(connection);
    sqlite3_finalize(statement);
    return NULL;
  }
  // Blanks and comments alone compile to nothing, which is no result either.
  if (!statement) Fail(connection, "the text holds no statement");
  return statement;
}

static sqlite3_stmt* Prepare(Connection* connection, stringStorage* sql) {
  return PrepareFirst(connection, sql, NULL);
}

// Variants bind by their kind: Nil as NULL, numbers as numbers, everything else as its text. With
// `texts` the texts stay there until the statement has run, so that SQLite need not copy them.
typedef struct BoundTexts {
  stringStorage* inline_[8];
  stringStorage** all;
  int64_t count;
} BoundTexts;

static void KeepText(BoundTexts* texts, stringStorage* text) {
  if (texts->count < 8) {
    texts->inline_[texts->count++] = text;
    return;
  }
  texts->all = realloc(texts->all, (size_t)(texts->count - 7) * sizeof *texts->all);
  texts->all[texts->count++ - 8] = text;
}

static void ReleaseTexts(BoundTexts* texts) {
  for (int64_t i = 0; i < texts->count; ++i) {
    gHost.unlockString(i < 8 ? texts->inline_[i] : texts->all[i - 8]);
  }
  free(texts->all);
  texts->all = NULL;
  texts->count = 0;
}

static int64_t CountOf(RuntimeArray* parameters) {
  return parameters ? gHost.upperBound(parameters) + 1 : 0;
}

// A classic MemoryBlock as a blob of its bytes; nothing for any other object. A block whose size
// is unknown cannot go in.
static int BindBlock(sqlite3_stmt* statement, int place, RuntimeObject* value, int* result) {
  RuntimeObject* object = gHost.toObject(value);
  const int block = object && gHost.blockClass && gHost.isa(object, gHost.blockClass);
  if (block) {
    const int64_t size = gHost.blockSize(object);
    const void* bytes = gHost.blockData(object);
    if (size < 0 || size > INT32_MAX || (size > 0 && !bytes)) {
      *result = SQLITE_MISUSE;
    } else {
      // Without bytes SQLite would bind NULL, not an empty blob.
      *result = sqlite3_bind_blob(statement, place, size ? bytes : "", (int)size, SQLITE_TRANSIENT);
    }
  }
  if (object) gHost.unlockObject(object);
  return block;
}

// The first `count` of the parameters. A parameter that cannot be read, as one whose conversion
// to text raised, binds nothing, so that no statement runs with some other value in its place.
static int Bind(Connection* connection, sqlite3_stmt* statement, RuntimeArray* parameters,
                int64_t count, BoundTexts* texts) {
  for (int64_t i = 0; i < count; ++i) {
    RuntimeObject* value = gHost.readObject(parameters, (int32_t)i);
    int place = (int)i + 1;
    int result = SQLITE_OK;
    const int64_t kind = value ? gHost.varType(value) : 0;
    switch (kind) {
      case 0:
      case 1: result = sqlite3_bind_null(statement, place); break;
      case 2:
      case 3: result = sqlite3_bind_int64(statement, place, gHost.toInt64(value)); break;
      case 4:
      case 5: result = sqlite3_bind_double(statement, place, gHost.toDouble(value)); break;
      case 11: result = sqlite3_bind_int(statement, place, gHost.toBoolean(value) ? 1 : 0); break;
      default: {
        if (kind == 9 && BindBlock(statement, place, value, &result)) {
          if (result != SQLITE_OK) {
            gHost.unlockObject(value);
            Fail(connection, "a MemoryBlock parameter of unknown size cannot be bound");
            return 0;
          }
          break;
        }
        const RuntimeObject* pendingBefore = *gHost.pendingException;
        // An empty String has no buffer, and SQLite would take a null pointer for NULL.
        stringStorage* text = gHost.toString(value);
        if (*gHost.pendingException != pendingBefore) {
          gHost.unlockString(text);
          gHost.unlockObject(value);
          Fail(connection, "a parameter cannot be read as a value that SQLite holds");
          return 0;
        }
        const char* bytes = text ? (const char*)Bytes(text) : "";
        result = sqlite3_bind_text(statement, place, bytes, (int)Length(text),
                                   texts ? SQLITE_STATIC : SQLITE_TRANSIENT);
        if (texts) {
          KeepText(texts, text);
        } else {
          gHost.unlockString(text);
        }
      }
    }
    if (value) gHost.unlockObject(value);
    if (result != SQLITE_OK) {
      Remember(connection);
      return 0;
    }
  }
  return 1;
}

static Tables* TablesFor(uint64_t mask);

static uint8_t KindOf(sqlite3_stmt* statement, int column) {
  static const struct {
    const char* declared;
    uint8_t kind;
  } kKinds[] = {{"BOOLEAN", kBoolean}, {"CURRENCY", kCurrency},   {"DATE", kDate},
                {"TIME", kTime},       {"TIMESTAMP", kTimeStamp}, {"LONG", kLong},
                {"SMALLINT", kShort},  {"TINYINT", kByte},        {"INT32", kInt32},
                {"UINT32", kUInt32},   {"UINT64", kUInt64},       {"FLOAT", kSingle}};
  const char* declared = sqlite3_column_decltype(statement, column);
  for (size_t i = 0; declared && i < sizeof kKinds / sizeof kKinds[0]; ++i) {
    if (strcasecmp(declared, kKinds[i].declared) == 0) return kKinds[i].kind;
  }
  return kPlain;
}

static RuntimeObject* NewCursor(Connection* connection, sqlite3_stmt* statement,
                                sqlite3_stmt* counter, int rowSet) {
  Cursor* cursor = calloc(1, sizeof *cursor);
  cursor->connection = connection;
  cursor->statement = statement;
  cursor->counter = counter;
  cursor->columns = sqlite3_column_count(statement);
  cursor->row = -1;
  cursor->rows = -1;
  cursor->compound = -1;
  cursor->rerunnable = sqlite3_stmt_readonly(statement);
  cursor->kinds = calloc((size_t)cursor->columns + 1, 1);
  cursor->sameRow = calloc((size_t)cursor->columns + 1, 1);
  cursor->sameRowAt = -1;
  for (int column = 0; column < cursor->columns; ++column) {
    cursor->kinds[column] = KindOf(statement, column);
  }
  ++gOpenCursors;
  ++connection->cursors;
  Succeeded(connection);
  DBCursorDefinition* table = &TablesFor(gLeaveEmpty)->cursor;
  return rowSet ? gHost.wrapRowSet(cursor, table) : gHost.wrapCursor(cursor, table);
}

static int MoreStatementsFollow(Connection* connection, const char* tail, const char* end);

// Only the first statement of a text gives rows, so a text of several runs none, where the others
// would be dropped without a word.
static RuntimeObject* Select(Connection* connection, stringStorage* sql, RuntimeArray* parameters,
                             int rowSet) {
  const char* tail = NULL;
  sqlite3_stmt* statement = PrepareFirst(connection, sql, &tail);
  if (!statement) return NULL;
  if (tail && MoreStatementsFollow(connection, tail, (const char*)Bytes(sql) + Length(sql))) {
    sqlite3_finalize(statement);
    Fail(connection, "a select runs a text of one statement");
    return NULL;
  }
  sqlite3_stmt* counter = sqlite3_stmt_readonly(statement) ? Prepare(connection, sql) : NULL;
  // A cursor runs its statement again when it starts over, so SQLite keeps copies of the texts.
  const int64_t count = CountOf(parameters);
  if (!Bind(connection, statement, parameters, count, NULL) ||
      (counter && !Bind(connection, counter, parameters, count, NULL))) {
    sqlite3_finalize(counter);
    sqlite3_finalize(statement);
    return NULL;
  }
  return NewCursor(connection, statement, counter, rowSet);
}

static sqlite3_stmt* PrepareText(Connection* connection, const char* sql, const char* parameter) {
  sqlite3_stmt* statement = NULL;
  if (sqlite3_prepare_v2(connection->db, sql, -1, &statement, NULL) != SQLITE_OK) {
    Remember(connection);
    return NULL;
  }
  if (parameter) sqlite3_bind_text(statement, 1, parameter, -1, SQLITE_TRANSIENT);
  return statement;
}

static RuntimeObject* SelectText(Connection* connection, const char* sql, const char* parameter) {
  sqlite3_stmt* statement = PrepareText(connection, sql, parameter);
  if (!statement) return NULL;
  return NewCursor(connection, statement, PrepareText(connection, sql, parameter), 0);
}

// The engine's connection slots.

static void FreeConnection(Connection* connection) {
  for (Connection** at = &gLive; *at; at = &(*at)->nextLive) {
    if (*at == connection) {
      *at = connection->nextLive;
      break;
    }
  }
  sqlite3_finalize(connection->lastBound);
  free(connection->lastBoundSql);
  free(connection->errorText);
  sqlite3_close_v2(connection->db);
  free(connection);
  --gOpenConnections;
}

static void Disconnect(void* handle) {
  Connection* connection = handle;
  connection->disconnected = 1;
  if (connection->cursors == 0) FreeConnection(connection);
}

static RuntimeObject* TablesCursor(void* handle) {
  return SelectText(handle, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                    NULL);
}

static char* CopyText(stringStorage* text) {
  char* copy = malloc(Length(text) + 1);
  if (Length(text)) memcpy(copy, Bytes(text), Length(text));
  copy[Length(text)] = 0;
  return copy;
}

static RuntimeObject* ColumnsCursor(void* handle, stringStorage* table) {
  char* name = CopyText(table);
  RuntimeObject* result = SelectText(
      handle, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid", name);
  free(name);
  return result;
}

static RuntimeObject* IndexesCursor(void* handle, stringStorage* table) {
  char* name = CopyText(table);
  RuntimeObject* result = SelectText(handle, "SELECT name FROM pragma_index_list(?)", name);
  free(name);
  return result;
}

static RuntimeObject* SelectPlain(void* handle, stringStorage* sql) {
  return Select(handle, sql, NULL, 0);
}

static RuntimeObject* SelectBound(void* handle, stringStorage* sql, RuntimeArray* parameters) {
  return Select(handle, sql, parameters, 1);
}

static void Exec(Connection* connection, const char* sql) {
  if (sqlite3_exec(connection->db, sql, NULL, NULL, NULL) == SQLITE_OK) {
    Succeeded(connection);
  } else {
    Remember(connection);
  }
}

static void ExecutePlain(void* handle, stringStorage* sql) {
  char* text = CopyText(sql);
  Exec(handle, text);
  free(text);
}

// Whether a statement follows in the text after the first, which prepare reads up to `tail`.
static int MoreStatementsFollow(Connection* connection, const char* tail, const char* end) {
  while (tail < end) {
    sqlite3_stmt* next = NULL;
    const char* after = NULL;
    const int result = sqlite3_prepare_v2(connection->db, tail, (int)(end - tail), &next, &after);
    sqlite3_finalize(next);
    // Text that does not compile is a statement that fails.
    if (result != SQLITE_OK || next) return 1;
    if (!after || after <= tail) return 0;
    tail = after;
  }
  return 0;
}

// A text of several statements without parameters runs them all in turn, as the plain slot does,
// and stops at the first that fails. Parameters could not tell which of them they belong to.
static void ExecuteScript(Connection* connection, stringStorage* sql, RuntimeArray* parameters) {
  if (CountOf(parameters) > 0) {
    return Fail(connection, "parameters are bound only to a text of one statement");
  }
  char* text = CopyText(sql);
  Exec(connection, text);
  free(text);
}

static void ExecuteBound(void* handle, stringStorage* sql, RuntimeArray* parameters) {
  Connection* connection = handle;
  sqlite3_stmt* statement = NULL;
  if (connection->lastBound && connection->lastBoundLength == Length(sql) &&
      memcmp(connection->lastBoundSql, Bytes(sql), Length(sql)) == 0) {
    // Every run ends with a reset, so the statement is ready.
    statement = connection->lastBound;
  } else {
    // The empty String is nil, which SQLite would take for a misuse.
    const char* start = Length(sql) ? (const char*)Bytes(sql) : "";
    const char* tail = NULL;
    if (sqlite3_prepare_v2(connection->db, start, (int)Length(sql), &statement, &tail) !=
        SQLITE_OK) {
      Remember(connection);
      sqlite3_finalize(statement);
      return;
    }
    if (!statement) return Succeeded(connection);  // nothing but blanks and comments
    if (tail && MoreStatementsFollow(connection, tail, start + Length(sql))) {
      sqlite3_finalize(statement);
      return ExecuteScript(connection, sql, parameters);
    }
    sqlite3_finalize(connection->lastBound);
    free(connection->lastBoundSql);
    connection->lastBound = statement;
    connection->lastBoundSql = CopyText(sql);
    connection->lastBoundLength = Length(sql);
  }
  BoundTexts texts = {0};
  const int64_t given = CountOf(parameters);
  if (!Bind(connection, statement, parameters, given, &texts)) {
    ReleaseTexts(&texts);
    return;
  }
  // Places that the parameters leave out are NULL, not what a call before bound there.
  for (int64_t place = given + 1; place <= sqlite3_bind_parameter_count(statement); ++place) {
    sqlite3_bind_null(statement, (int)place);
  }
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  ReleaseTexts(&texts);
  if (result == SQLITE_DONE) {
    Succeeded(connection);
  } else {
    Remember(connection);
  }
  sqlite3_reset(statement);
}

// An identifier in double quotes, each quote in it doubled.
static void AppendName(char** text, size_t* length, const uint8_t* name, uint32_t nameLength) {
  *text = realloc(*text, *length + 2 * nameLength + 3);
  (*text)[(*length)++] = '"';
  for (uint32_t i = 0; i < nameLength; ++i) {
    if (name[i] == '"') (*text)[(*length)++] = '"';
    (*text)[(*length)++] = (char)name[i];
  }
  (*text)[(*length)++] = '"';
  (*text)[*length] = 0;
}

static void AppendText(char** text, size_t* length, const char* more) {
  size_t add = strlen(more);
  *text = realloc(*text, *length + add + 1);
  memcpy(*text + *length, more, add + 1);
  *length += add;
}

// Numbers are read in the C locale's way, whatever the application's is.
static locale_t NumberLocale(void) {
  static locale_t c;
  if (!c) c = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
  return c;
}

// Not type codes: text of no particular type for a column declared for reals, which goes in as
// the real that it reads as when it is a plain decimal number; and for a column declared UINT64,
// whose numbers above the signed range read as their unsigned digits, which go in as those bits.
enum { kRealText = 0x100, kUnsignedText = 0x101 };

// Digits with an optional sign, point and exponent, as SQL reads a number; not hexadecimal, nor
// the words for infinity, which SQL keeps as text.
static int IsPlainDecimal(const char* text) {
  if (*text == '+' || *text == '-') ++text;
  if (!((*text >= '0' && *text <= '9') || *text == '.')) return 0;
  return strspn(text, "0123456789.eE+-") == strlen(text);
}

// A value as its type code says: a number as a number and bytes as bytes, since a column that
// declares no type keeps what it is given. Text of no particular type, and text that does not
// read as its type, goes as text. The empty String is nil, so nil is NULL only where the type
// names no text or bytes.
static void BindTyped(sqlite3_stmt* statement, int place, stringStorage* value, uint32_t type) {
  if (!value) {
    if (type == kDBTypeChar || type == kDBTypeText) {
      sqlite3_bind_text(statement, place, "", 0, SQLITE_STATIC);
    } else if (type == kDBTypeBinary || type == kDBTypeLongBinary || type == kDBTypeMacPicture) {
      sqlite3_bind_zeroblob(statement, place, 0);
    } else {
      sqlite3_bind_null(statement, place);
    }
    return;
  }
  const uint32_t length = Length(value);
  const char* bytes = length ? (const char*)Bytes(value) : "";
  char* text = CopyText(value);
  char* end = NULL;
  int whole = 0;  // The text reads as a number to its last byte.
  switch (type) {
    case kUnsignedText:
      if (strcasecmp(text, "true") == 0 || strcasecmp(text, "false") == 0) {
        whole = 1;
        sqlite3_bind_int(statement, place, strcasecmp(text, "true") == 0);
        break;
      }
      // fall through
    case kDBTypeByte:
    case kDBTypeShort:
    case kDBTypeLong:
    case kDBTypeInt64:
    case kDBTypeUInt8:
    case kDBTypeUInt16:
    case kDBTypeInt32:
    case kDBTypeUInt32:
    case kDBTypeUInt64: {
      errno = 0;
      long long integer = strtoll(text, &end, 10);
      if (errno == ERANGE && text[0] != '-') {
        // An unsigned number above the signed range keeps its bits, as UINT64 columns hold them.
        errno = 0;
        integer = (long long)strtoull(text, &end, 10);
      }
      whole = length && end == text + length && errno == 0;
      if (whole) sqlite3_bind_int64(statement, place, integer);
      break;
    }
    case kRealText:
    case kDBTypeFloat:
    case kDBTypeDouble: {
      const locale_t c = NumberLocale();
      if (!c || (type == kRealText && !IsPlainDecimal(text))) break;
      errno = 0;
      const double real = strtod_l(text, &end, c);
      // Below the normal range the result is still the nearest double, where SQLite's own reading
      // of the text makes the smallest of them 0.
      const int underflow = errno == ERANGE && real >= -DBL_MIN && real <= DBL_MIN;
      whole = length && end == text + length && (errno == 0 || underflow);
      if (whole) sqlite3_bind_double(statement, place, real);
      break;
    }
    case kDBTypeBoolean:
      whole = strcasecmp(text, "true") == 0 || strcasecmp(text, "false") == 0;
      if (whole) sqlite3_bind_int(statement, place, strcasecmp(text, "true") == 0);
      break;
    case kDBTypeBinary:
    case kDBTypeLongBinary:
    case kDBTypeMacPicture:
      whole = 1;
      sqlite3_bind_blob(statement, place, bytes, (int)length, SQLITE_TRANSIENT);
      break;
    default: break;
  }
  free(text);
  if (!whole) sqlite3_bind_text(statement, place, bytes, (int)length, SQLITE_TRANSIENT);
}

static uint32_t TypeForTableColumn(Connection* connection, const char* table, const char* column);

// The type that a value goes in as, by its own and by what its column declares: text of no
// particular type as the column asks, and the digits of any text into a UINT64 column as the
// number that the column reads them as.
static uint32_t TypeForValue(uint32_t type, uint32_t declared) {
  if (type == kDBTypeUnspecified) return declared;
  if ((type == kDBTypeChar || type == kDBTypeText) && declared == kUnsignedText) {
    return kDBTypeUInt64;
  }
  return type;
}

static int IsText(uint32_t type) {
  return type == kDBTypeUnspecified || type == kDBTypeChar || type == kDBTypeText;
}

static int64_t Insert(Connection* connection, stringStorage* table, DBRecordColumn* columns) {
  char* sql = NULL;
  size_t length = 0;
  AppendText(&sql, &length, "INSERT INTO ");
  AppendName(&sql, &length, Bytes(table), Length(table));
  AppendText(&sql, &length, " (");
  int count = 0;
  for (DBRecordColumn* column = columns; column; column = column->next, ++count) {
    if (count) AppendText(&sql, &length, ", ");
    AppendName(&sql, &length, Bytes(column->name), Length(column->name));
  }
  AppendText(&sql, &length, ") VALUES (");
  for (int i = 0; i < count; ++i) AppendText(&sql, &length, i ? ", ?" : "?");
  AppendText(&sql, &length, ")");
  sqlite3_stmt* statement = NULL;
  int result = sqlite3_prepare_v2(connection->db, sql, -1, &statement, NULL);
  free(sql);
  if (result != SQLITE_OK) {
    Remember(connection);
    return 0;
  }
  // A value of no particular type goes in as its column's declared type asks, as an edit does.
  char* tableName = CopyText(table);
  int place = 1;
  for (DBRecordColumn* column = columns; column; column = column->next, ++place) {
    uint32_t type = column->type;
    if (IsText(type) && column->value) {
      char* name = CopyText(column->name);
      type = TypeForValue(type, TypeForTableColumn(connection, tableName, name));
      free(name);
    }
    BindTyped(statement, place, column->value, type);
  }
  free(tableName);
  // A table without rowids leaves the number as it was, which is another row's; then the
  // connection keeps that number and the insert reports none.
  const sqlite3_int64 before = sqlite3_last_insert_rowid(connection->db);
  sqlite3_set_last_insert_rowid(connection->db, 0);
  result = sqlite3_step(statement);
  sqlite3_finalize(statement);
  const sqlite3_int64 rowid = sqlite3_last_insert_rowid(connection->db);
  if (rowid == 0) sqlite3_set_last_insert_rowid(connection->db, before);
  if (result != SQLITE_DONE) {
    Remember(connection);
    return 0;
  }
  Succeeded(connection);
  return rowid;
}

static void InsertRecord(void* handle, stringStorage* table, DBRecordColumn* columns) {
  Insert(handle, table, columns);
}

static int64_t InsertRecordReturning(void* handle, stringStorage* table, DBRecordColumn* columns,
                                     void* extra) {
  (void)extra;
  return Insert(handle, table, columns);
}

// A table's name, after its schema's where there is one, so that a table of the same name in
// another schema, such as a temporary one, is not the one that the statement reaches.
static void AppendTable(char** text, size_t* length, const char* schema, const char* table) {
  if (schema) {
    AppendName(text, length, (const uint8_t*)schema, (uint32_t)strlen(schema));
    AppendText(text, length, ".");
  }
  AppendName(text, length, (const uint8_t*)table, (uint32_t)strlen(table));
}

static int SameText(const char* one, const char* other) {
  return one == other || (one && other && strcmp(one, other) == 0);
}

// One column of an edited row: its table and column, the condition that selects the row, and the
// new value (NULL when nil). The texts are the engine's own copies.
typedef struct Assignment {
  char* schema;  // Nil where the statement names the table alone.
  char* table;
  char* column;
  char* condition;
  stringStorage* value;
  uint32_t type;
} Assignment;

static char* CopyBytes(const uint8_t* bytes, size_t length) {
  char* copy = malloc(length + 1);
  if (length) memcpy(copy, bytes, length);
  copy[length] = 0;
  return copy;
}

// False for a target without the mark between its table and its column.
static int Assign(Assignment* assignment, const uint8_t* target, uint32_t targetLength,
                  const uint8_t* condition, uint32_t conditionLength, stringStorage* value,
                  uint32_t type) {
  const uint8_t* mark = target ? memchr(target, '!', targetLength) : NULL;
  if (!mark) return 0;
  assignment->table = CopyBytes(target, (size_t)(mark - target));
  assignment->column = CopyBytes(mark + 1, (size_t)(targetLength - (mark + 1 - target)));
  assignment->condition = CopyBytes(condition, conditionLength);
  assignment->value = value;
  assignment->type = type;
  return 1;
}

static void FreeAssignments(Assignment* assignments, int count) {
  for (int i = 0; i < count; ++i) {
    free(assignments[i].schema);
    free(assignments[i].table);
    free(assignments[i].column);
    free(assignments[i].condition);
  }
  free(assignments);
}

// "UPDATE "table" SET "column" = ?, ... WHERE condition", one statement for all the columns of a
// row of a table, so that a changed key and the row's other columns go in together: a column
// written after the key would look for the row under the key it no longer has. The first
// statement that fails stops the rest.
static void RunAssignments(Connection* connection, Assignment* assignments, int count) {
  // The statements of a row save it together: the savepoint takes back those that ran when a
  // later one fails, inside the application's transaction as well as outside one.
  if (sqlite3_exec(connection->db, "SAVEPOINT vell_save_row", NULL, NULL, NULL) != SQLITE_OK) {
    return Remember(connection);
  }
  int* written = calloc((size_t)count + 1, sizeof *written);
  const Assignment** values = calloc((size_t)count + 1, sizeof *values);
  Succeeded(connection);
  for (int first = 0; first < count; ++first) {
    if (written[first]) continue;
    const Assignment* row = &assignments[first];
    char* sql = NULL;
    size_t length = 0;
    int places = 0;
    AppendText(&sql, &length, "UPDATE ");
    AppendTable(&sql, &length, row->schema, row->table);
    AppendText(&sql, &length, " SET ");
    for (int each = first; each < count; ++each) {
      const Assignment* other = &assignments[each];
      if (written[each] || !SameText(other->schema, row->schema) ||
          strcmp(other->table, row->table) != 0 || strcmp(other->condition, row->condition) != 0) {
        continue;
      }
      written[each] = 1;
      if (places) AppendText(&sql, &length, ", ");
      AppendName(&sql, &length, (const uint8_t*)other->column, (uint32_t)strlen(other->column));
      AppendText(&sql, &length, " = ?");
      values[places++] = other;
    }
    AppendText(&sql, &length, " WHERE ");
    AppendText(&sql, &length, row->condition);
    sqlite3_stmt* statement = NULL;
    int result = sqlite3_prepare_v2(connection->db, sql, -1, &statement, NULL);
    free(sql);
    if (result != SQLITE_OK) {
      Remember(connection);
      break;
    }
    for (int place = 0; place < places; ++place) {
      BindTyped(statement, place + 1, values[place]->value, values[place]->type);
    }
    result = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
      Remember(connection);
      break;
    }
    // The row was changed or removed since it was read, by another result or by this one's
    // earlier save of its key: its edits reach no row.
    if (sqlite3_changes(connection->db) == 0) {
      Fail(connection, "the row to save is no longer in its table as it was read");
      break;
    }
  }
  free(values);
  free(written);
  // Outside a transaction the release commits, and a commit that fails leaves nothing saved
  // either, as a single statement would. The error of the save stays the one to report.
  if (connection->errorCode == 0 &&
      sqlite3_exec(connection->db, "RELEASE vell_save_row", NULL, NULL, NULL) == SQLITE_OK) {
    return;
  }
  if (connection->errorCode == 0) Remember(connection);
  sqlite3_exec(connection->db, "ROLLBACK TO vell_save_row", NULL, NULL, NULL);
  sqlite3_exec(connection->db, "RELEASE vell_save_row", NULL, NULL, NULL);
}

// How text of no particular type goes into a column of that declared type: bytes into one declared
// for bytes, as TypeOfColumn tells it, since as text a zero byte would end them for every reader of
// text; "true" and "false" into one declared BOOLEAN or for integers as 1 and 0, which SQL reads
// as the truth, where it reads the words as false; digits into one declared UINT64 as the number
// that it reads them as, also above the signed range; a number into one declared for reals as the
// real that it reads as, since SQLite's own reading of the text makes the smallest of them 0; the
// rest as text, which a column of a numeric type makes a number of where it reads as one. The
// declared type counts as SQLite tells a column's affinity.
static uint32_t TypeForDeclared(const char* declared) {
  if (!declared) return kDBTypeUnspecified;
  if (strcasecmp(declared, "UINT64") == 0) return kUnsignedText;
  // A Boolean's type takes any text other than the two words as text.
  if (strcasecmp(declared, "BOOLEAN") == 0 || strcasestr(declared, "INT")) return kDBTypeBoolean;
  if (strcasestr(declared, "CHAR") || strcasestr(declared, "CLOB") ||
      strcasestr(declared, "TEXT")) {
    return kDBTypeUnspecified;
  }
  if (strcasestr(declared, "BLOB")) return kDBTypeBinary;
  if (strcasestr(declared, "REAL") || strcasestr(declared, "FLOA") ||
      strcasestr(declared, "DOUB")) {
    return kRealText;
  }
  return kDBTypeUnspecified;
}

// The same for a column of a table, which only one schema holds.
static uint32_t TypeForTableColumn(Connection* connection, const char* table, const char* column) {
  sqlite3_stmt* statement = NULL;
  if (sqlite3_prepare_v2(connection->db,
                         "SELECT type FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE",
                         -1, &statement, NULL) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return kDBTypeUnspecified;
  }
  sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, column, -1, SQLITE_STATIC);
  const uint32_t type = sqlite3_step(statement) == SQLITE_ROW
                            ? TypeForDeclared((const char*)sqlite3_column_text(statement, 0))
                            : kDBTypeUnspecified;
  sqlite3_finalize(statement);
  return type;
}

static void ApplyUpdates(void* handle, DBUpdateNode* updates) {
  int count = 0;
  for (DBUpdateNode* node = updates; node; node = node->next) ++count;
  Assignment* assignments = calloc((size_t)count + 1, sizeof *assignments);
  int used = 0;
  for (DBUpdateNode* node = updates; node; node = node->next) {
    Assignment* assignment = &assignments[used];
    if (!Assign(assignment, node->target, node->targetLength, node->condition,
                node->conditionLength, node->value, kDBTypeUnspecified)) {
      continue;
    }
    // The nodes tell no type, so their text goes in as the column's declared type asks.
    if (node->value) {
      assignment->type = TypeForTableColumn(handle, assignment->table, assignment->column);
    }
    ++used;
  }
  RunAssignments(handle, assignments, used);
  FreeAssignments(assignments, used);
}

static int64_t LastErrorNumber(void* handle) { return ((Connection*)handle)->errorCode; }

static stringStorage* LastErrorText(void* handle) {
  Connection* connection = handle;
  if (!connection->errorText) return NULL;
  return NewString(connection->errorText, strlen(connection->errorText));
}

static void CommitWork(void* handle) { Exec(handle, "COMMIT"); }
static void RollbackWork(void* handle) { Exec(handle, "ROLLBACK"); }
static void BeginWork(void* handle) { Exec(handle, "BEGIN"); }

// A prepared statement is an object of the engine's own class.
typedef struct PreparedData {
  sqlite3_stmt* statement;
} PreparedData;

static PluginClassDefinition gPreparedClass;

static void PreparedDestructor(RuntimeObject* self) {
  PreparedData* data = gHost.pluginData(self, gHost.classOf(self));
  sqlite3_finalize(data->statement);
  data->statement = NULL;
}

static RuntimeObject* PrepareSlot(void* handle, stringStorage* sql) {
  sqlite3_stmt* statement = Prepare(handle, sql);
  if (!statement) return NULL;
  RuntimeObject* prepared = gHost.newInstance(&gPreparedClass);
  if (!prepared) {
    sqlite3_finalize(statement);
    return NULL;
  }
  ((PreparedData*)gHost.pluginData(prepared, gHost.classOf(prepared)))->statement = statement;
  Succeeded(handle);
  return prepared;
}

static PluginClassDefinition gPreparedClass = {
    .version = 10,
    .name = "SQLitePreparedStatement",
    .dataSize = sizeof(PreparedData),
    .destructor = (RuntimeCode)PreparedDestructor,
};

// The cursor slots.

static void CloseCursor(void* handle) {
  Cursor* cursor = handle;
  Connection* connection = cursor->connection;
  sqlite3_finalize(cursor->statement);
  sqlite3_finalize(cursor->counter);
  free(cursor->target);
  free(cursor->condition);
  free(cursor->kinds);
  free(cursor->sameRow);
  --gOpenCursors;
  free(cursor);
  if (--connection->cursors == 0 && connection->disconnected) FreeConnection(connection);
}

static int32_t CountColumns(void* handle) { return ((Cursor*)handle)->columns; }

static stringStorage* NameOfColumn(void* handle, int32_t column) {
  const char* name = sqlite3_column_name(((Cursor*)handle)->statement, column);
  return name ? NewString(name, strlen(name)) : NULL;
}

static uint8_t Advance(void* handle) {
  Cursor* cursor = handle;
  if (cursor->atEnd) return 0;
  int result = sqlite3_step(cursor->statement);
  if (result == SQLITE_ROW) {
    ++cursor->row;
    return 1;
  }
  if (result != SQLITE_DONE) Remember(cursor->connection);
  cursor->atEnd = 1;
  ++cursor->row;
  return 0;
}

// Steps again from the start to the row, since SQLite only goes forward. A statement that writes
// would write again, so its result only goes forward.
static void MoveTo(Cursor* cursor, int64_t row) {
  if (!cursor->rerunnable) return;
  sqlite3_reset(cursor->statement);
  cursor->sameRowAt = -1;  // The row at a place may be another one now.
  cursor->row = -1;
  cursor->atEnd = 0;
  while (cursor->row < row && Advance(cursor)) {
  }
}

// Unknown, -1, for a result that cannot be walked again. The twin counts, so the cursor stays on
// the row that it has, which an edit saved next must reach.
static int32_t CountRows(void* handle) {
  Cursor* cursor = handle;
  if (!cursor->rerunnable || !cursor->counter) return -1;
  if (cursor->rows < 0) {
    int64_t rows = 0;
    int result;
    while ((result = sqlite3_step(cursor->counter)) == SQLITE_ROW) ++rows;
    if (result != SQLITE_DONE) Remember(cursor->connection);
    sqlite3_reset(cursor->counter);
    cursor->rows = rows;
  }
  return (int32_t)cursor->rows;
}

static int32_t CountsNoRows(void* handle) {
  (void)handle;
  return 0;
}

static int IsDeclared(Cursor* cursor, int32_t column, uint8_t kind) {
  return column >= 0 && column < cursor->columns && cursor->kinds[column] == kind;
}

static void PutField(Cursor* cursor, int index, int value) {
  cursor->scratch.fields[2 * index] = (uint8_t)((value >> 8) & 0xFF);
  cursor->scratch.fields[2 * index + 1] = (uint8_t)(value & 0xFF);
}

// One field of a date or time: decimal digits that 16 bits hold, then `after`, which is 0 for the
// end of the text.
static int ReadField(const char** text, char after, int* value) {
  const char* at = *text;
  int digits = 0;
  int read = 0;
  for (; *at >= '0' && *at <= '9'; ++at) {
    if (++digits > 5) return 0;
    read = read * 10 + (*at - '0');
  }
  if (!digits || read > INT16_MAX || *at != after) return 0;
  *value = read;
  *text = after ? at + 1 : at;
  return 1;
}

// Dates are text in SQLite: "2024-02-29", "13:45:00" or both with a blank between. A text with
// anything more, such as a time after a date or a fraction of a second, is reported as the text
// it is, since the fields would lose that part.
static uint8_t DateFields(Cursor* cursor, const char* text, uint8_t type) {
  int f[6] = {0};
  const char* at = text;
  int count = 0;
  if (type == kDBTypeDate) {
    count = ReadField(&at, '-', &f[0]) && ReadField(&at, '-', &f[1]) && ReadField(&at, 0, &f[2])
                ? 3
                : 0;
  } else if (type == kDBTypeTime) {
    count = ReadField(&at, ':', &f[0]) && ReadField(&at, ':', &f[1]) && ReadField(&at, 0, &f[2])
                ? 3
                : 0;
  } else if (type == kDBTypeTimeStamp) {
    count = ReadField(&at, '-', &f[0]) && ReadField(&at, '-', &f[1]) &&
                    ReadField(&at, ' ', &f[2]) && ReadField(&at, ':', &f[3]) &&
                    ReadField(&at, ':', &f[4]) && ReadField(&at, 0, &f[5])
                ? 6
                : 0;
  }
  if (!count) return kDBTypeText;
  for (int i = 0; i < count; ++i) PutField(cursor, i, f[i]);
  return type;
}

// Currency is decimal text, read exactly into ten thousandths.
static int ParseCurrency(const char* text, int64_t* value) {
  int negative = *text == '-';
  if (negative) ++text;
  int64_t whole = 0;
  int digits = 0;
  for (; *text >= '0' && *text <= '9'; ++text, ++digits) whole = whole * 10 + (*text - '0');
  int64_t fraction = 0;
  int places = 0;
  if (*text == '.') {
    for (++text; *text >= '0' && *text <= '9' && places < 4; ++text, ++places) {
      fraction = fraction * 10 + (*text - '0');
    }
  }
  if (*text || (!digits && !places)) return 0;
  for (; places < 4; ++places) fraction *= 10;
  *value = (whole * 10000 + fraction) * (negative ? -1 : 1);
  return 1;
}

// An integer in the width that the column's declared type asks for. SQLite keeps any integer in
// any column, so one that the width cannot hold goes in 64 bits, whole.
static uint8_t IntegerOf(Cursor* cursor, int32_t column, int64_t value) {
  switch (cursor->kinds[column]) {
    case kLong: cursor->scratch.integer = value; return kDBTypeLong;
    case kShort:
      if (value < INT16_MIN || value > INT16_MAX) break;
      cursor->scratch.integer16 = (int16_t)value;
      return kDBTypeShort;
    case kByte:
      if (value < 0 || value > UINT8_MAX) break;
      cursor->scratch.byte = (uint8_t)value;
      return kDBTypeByte;
    case kInt32:
      if (value < INT32_MIN || value > INT32_MAX) break;
      cursor->scratch.integer32 = (int32_t)value;
      return kDBTypeInt32;
    case kUInt32:
      if (value < 0 || value > UINT32_MAX) break;
      cursor->scratch.unsigned32 = (uint32_t)value;
      return kDBTypeUInt32;
    case kUInt64: cursor->scratch.unsignedInteger = (uint64_t)value; return kDBTypeUInt64;
    default: break;
  }
  cursor->scratch.integer = value;
  return kDBTypeInt64;
}

static void FetchValue(void* handle, int32_t column, const void** data, uint8_t* type,
                       int32_t* length) {
  Cursor* cursor = handle;
  sqlite3_stmt* statement = cursor->statement;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: *type = kDBTypeNull; return;
    case SQLITE_INTEGER:
      if (IsDeclared(cursor, column, kBoolean)) {
        cursor->scratch.boolean = sqlite3_column_int64(statement, column) != 0;
        *type = kDBTypeBoolean;
      } else if (IsDeclared(cursor, column, kCurrency) &&
                 !__builtin_mul_overflow(sqlite3_column_int64(statement, column), 10000,
                                         &cursor->scratch.integer)) {
        *type = kDBTypeCurrency;
      } else {
        *type = IntegerOf(cursor, column, sqlite3_column_int64(statement, column));
      }
      *data = &cursor->scratch;
      return;
    case SQLITE_FLOAT:
      // SQLite keeps every real in 8 bytes, so one that a float would round goes as a double.
      cursor->scratch.real = sqlite3_column_double(statement, column);
      *type = kDBTypeDouble;
      if (IsDeclared(cursor, column, kSingle) &&
          (double)(float)cursor->scratch.real == cursor->scratch.real) {
        cursor->scratch.single = (float)cursor->scratch.real;
        *type = kDBTypeFloat;
      }
      *data = &cursor->scratch;
      return;
    case SQLITE_BLOB:
      *data = sqlite3_column_blob(statement, column);
      *length = sqlite3_column_bytes(statement, column);
      *type = kDBTypeBinary;
      return;
    default: {
      const char* text = (const char*)sqlite3_column_text(statement, column);
      const int bytes = sqlite3_column_bytes(statement, column);
      *type = kDBTypeText;
      // The fields and the amount are read up to a zero byte, and would drop what follows it.
      const int whole = text && !memchr(text, 0, (size_t)bytes);
      if (whole && IsDeclared(cursor, column, kDate)) {
        *type = DateFields(cursor, text, kDBTypeDate);
      } else if (whole && IsDeclared(cursor, column, kTime)) {
        *type = DateFields(cursor, text, kDBTypeTime);
      } else if (whole && IsDeclared(cursor, column, kTimeStamp)) {
        *type = DateFields(cursor, text, kDBTypeTimeStamp);
      } else if (whole && IsDeclared(cursor, column, kCurrency) &&
                 ParseCurrency(text, &cursor->scratch.integer)) {
        *type = kDBTypeCurrency;
      }
      if (*type == kDBTypeText) {
        *data = text;
        *length = bytes;
      } else {
        *data = &cursor->scratch;
      }
    }
  }
}

static void ReleaseFetchedValue(void* handle) { (void)handle; }

// How many of the table's declared columns meet the condition.
static int CountTableColumns(Connection* connection, const char* database, const char* table,
                             const char* condition) {
  char* sql = sqlite3_mprintf("SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE %s", condition);
  sqlite3_stmt* statement = NULL;
  const int prepared = sqlite3_prepare_v2(connection->db, sql, -1, &statement, NULL);
  sqlite3_free(sql);
  if (prepared != SQLITE_OK) {
    sqlite3_finalize(statement);
    return -1;
  }
  sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
  sqlite3_bind_text(statement, 2, database, -1, SQLITE_STATIC);
  int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  return count;
}

// How many columns the table's primary key has.
static int KeyColumns(Connection* connection, const char* database, const char* table) {
  return CountTableColumns(connection, database, table, "pk > 0");
}

// Whether the result's column, which is of the table's primary key, is the table's rowid, which
// tells a row by itself. SQLite names it "rowid" under any of its names, unless it is a declared
// INTEGER PRIMARY KEY, which then goes by its own name.
static int IsRowid(Connection* connection, const char* database, const char* table,
                   const char* origin) {
  return sqlite3_stricmp(origin, "rowid") == 0 &&
         CountTableColumns(connection, database, table, "name = 'rowid' COLLATE NOCASE") == 0;
}

// Whether the column comes from that column of that table.
static int ComesFrom(sqlite3_stmt* statement, int column, const char* database, const char* table,
                     const char* origin) {
  const char* itsDatabase = sqlite3_column_database_name(statement, column);
  const char* itsTable = sqlite3_column_table_name(statement, column);
  const char* itsOrigin = sqlite3_column_origin_name(statement, column);
  return itsDatabase && itsTable && itsOrigin && strcmp(itsDatabase, database) == 0 &&
         strcmp(itsTable, table) == 0 && (!origin || strcmp(itsOrigin, origin) == 0);
}

// Reals by their every digit, which their text of fifteen does not hold.
static int SameValue(sqlite3_stmt* statement, int one, int other) {
  const int type = sqlite3_column_type(statement, one);
  if (type != sqlite3_column_type(statement, other)) return 0;
  if (type == SQLITE_FLOAT) {
    return sqlite3_column_double(statement, one) == sqlite3_column_double(statement, other);
  }
  const unsigned char* first = sqlite3_column_text(statement, one);
  int firstLength = sqlite3_column_bytes(statement, one);
  const unsigned char* second = sqlite3_column_text(statement, other);
  int secondLength = sqlite3_column_bytes(statement, other);
  return firstLength == secondLength && (!firstLength || memcmp(first, second, firstLength) == 0);
}

// The value of a column of the current row as a literal of its own storage class, since a
// column that declares no type compares the number 1 unequal to the text '1', and a real needs
// every digit to be told from its neighbours. Nothing for NULL.
static char* KeyLiteral(sqlite3_stmt* statement, int column) {
  const int type = sqlite3_column_type(statement, column);
  if (type == SQLITE_INTEGER) {
    return sqlite3_mprintf("%lld", (long long)sqlite3_column_int64(statement, column));
  }
  if (type == SQLITE_FLOAT) {
    const double real = sqlite3_column_double(statement, column);
    if (real > DBL_MAX) return sqlite3_mprintf("9e999");
    if (real < -DBL_MAX) return sqlite3_mprintf("-9e999");
    // The application's locale may write a decimal comma, which SQL does not read.
    char digits[40];
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    const locale_t before = c ? uselocale(c) : (locale_t)0;
    snprintf(digits, sizeof digits, "%.17g", real);
    if (c) {
      uselocale(before);
      freelocale(c);
    }
    return sqlite3_mprintf("%s", digits);
  }
  if (type != SQLITE_TEXT && type != SQLITE_BLOB) return NULL;
  const uint8_t* bytes = type == SQLITE_TEXT
                             ? (const uint8_t*)sqlite3_column_text(statement, column)
                             : (const uint8_t*)sqlite3_column_blob(statement, column);
  const int count = sqlite3_column_bytes(statement, column);
  if (type == SQLITE_TEXT && bytes && !memchr(bytes, 0, (size_t)count)) {
    return sqlite3_mprintf("%Q", (const char*)bytes);
  }
  // Bytes, and a text with a zero byte in it, go in hexadecimal.
  char* hex = malloc(2 * (size_t)count + 1);
  for (int i = 0; i < count; ++i) snprintf(hex + 2 * i, 3, "%02X", bytes[i]);
  hex[2 * count] = 0;
  char* literal = sqlite3_mprintf(type == SQLITE_TEXT ? "CAST(X'%s' AS TEXT)" : "X'%s'", hex);
  free(hex);
  return literal;
}

static int StartsWith(const char* text, const char* start) {
  return text && strncmp(text, start, strlen(start)) == 0;
}

// Whether the result's rows come out of a compound SELECT: SQLite names for each column the table
// of one of its parts, whichever part gave the row. A compound inside a subquery of an
// expression, such as that of IN, gives no rows of the result. The plan tells; a plan that cannot
// be had counts as compound.
static int FromCompound(Cursor* cursor) {
  if (cursor->compound >= 0) return cursor->compound;
  cursor->compound = 1;
  char* sql = sqlite3_mprintf("EXPLAIN QUERY PLAN %s", sqlite3_sql(cursor->statement));
  sqlite3_stmt* plan = NULL;
  const int prepared = sql ? sqlite3_prepare_v2(cursor->connection->db, sql, -1, &plan, NULL) : 0;
  sqlite3_free(sql);
  if (prepared != SQLITE_OK || !plan) {
    sqlite3_finalize(plan);
    return cursor->compound;
  }
  // Each step's id, its parent's, and whether it is a compound or the subquery of an expression.
  typedef struct {
    int id;
    int parent;
    int compound;
    int expression;
  } Step;
  Step* steps = NULL;
  int count = 0;
  int result;
  while ((result = sqlite3_step(plan)) == SQLITE_ROW) {
    const char* detail = (const char*)sqlite3_column_text(plan, 3);
    if (StartsWith(detail, "CORRELATED ")) detail += strlen("CORRELATED ");
    steps = realloc(steps, (size_t)(count + 1) * sizeof *steps);
    steps[count++] = (Step){
        .id = sqlite3_column_int(plan, 0),
        .parent = sqlite3_column_int(plan, 1),
        .compound = StartsWith(detail, "COMPOUND QUERY") || StartsWith(detail, "MERGE ("),
        .expression = StartsWith(detail, "LIST SUBQUERY") || StartsWith(detail, "SCALAR SUBQUERY"),
    };
  }
  sqlite3_finalize(plan);
  if (result == SQLITE_DONE) {
    cursor->compound = 0;
    for (int i = 0; i < count && !cursor->compound; ++i) {
      if (!steps[i].compound) continue;
      int inExpression = 0;
      // Parents come before their children, so the walk up ends.
      for (int parent = steps[i].parent, at = i - 1; parent && at >= 0 && !inExpression; --at) {
        if (steps[at].id != parent) continue;
        inExpression = steps[at].expression;
        parent = steps[at].parent;
      }
      cursor->compound = !inExpression;
    }
  }
  free(steps);
  return cursor->compound;
}

// Whether the column's value as read is the one of the row that the condition selects. A table
// that the query reads twice, as a join with itself does, may give the key and the column from
// two rows, and SQLite names the same table and column for both. A row that is gone is left to
// the statement, which tells so; once found, a column stays found until the cursor moves, since
// the saves of the cursor itself change its value in the table.
static int OfTheSameRow(Cursor* cursor, int32_t column, const char* database, const char* table,
                        const char* condition) {
  if (cursor->sameRowAt != cursor->row) {
    memset(cursor->sameRow, 0, (size_t)cursor->columns);
    cursor->sameRowAt = cursor->row;
  }
  if (cursor->sameRow[column]) return 1;
  const char* origin = sqlite3_column_origin_name(cursor->statement, column);
  char* value = KeyLiteral(cursor->statement, column);
  char* sql = NULL;
  size_t length = 0;
  AppendText(&sql, &length, "SELECT ");
  AppendName(&sql, &length, (const uint8_t*)origin, (uint32_t)strlen(origin));
  AppendText(&sql, &length, " IS ");
  AppendText(&sql, &length, value ? value : "NULL");
  AppendText(&sql, &length, " FROM ");
  AppendTable(&sql, &length, database, table);
  AppendText(&sql, &length, " WHERE ");
  AppendText(&sql, &length, condition);
  sqlite3_free(value);
  sqlite3_stmt* statement = NULL;
  int same = 1;
  if (sqlite3_prepare_v2(cursor->connection->db, sql, -1, &statement, NULL) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    same = sqlite3_column_int(statement, 0);
    cursor->sameRow[column] = (uint8_t)same;
  }
  sqlite3_finalize(statement);
  free(sql);
  if (!same) cursor->otherRow = 1;
  return same;
}

// The condition that selects the current row of the column's table: its rowid equals its value,
// or else each column of the table's primary key does, so the query has to return the rowid or the
// whole key. Nothing when it does
// not, or when it returns the key twice with different values, as a join of the table with itself
// can: then no condition tells the row.
static int RowCondition(Cursor* cursor, int32_t column, const char** table, char** condition) {
  sqlite3_stmt* statement = cursor->statement;
  *table = sqlite3_column_table_name(statement, column);
  const char* database = sqlite3_column_database_name(statement, column);
  if (!*table || !database || FromCompound(cursor)) return 0;
  char* text = NULL;
  size_t length = 0;
  int keys = 0;
  int told = 0;
  int unknown = 0;
  for (int other = 0; other < cursor->columns; ++other) {
    if (!ComesFrom(statement, other, database, *table, NULL)) continue;
    const char* origin = sqlite3_column_origin_name(statement, other);
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(cursor->connection->db, database, *table, origin, NULL, NULL,
                                      NULL, &primaryKey, NULL) != SQLITE_OK ||
        !primaryKey) {
      continue;
    }
    int earlier = -1;
    for (int before = 0; before < other && earlier < 0; ++before) {
      if (ComesFrom(statement, before, database, *table, origin)) earlier = before;
    }
    if (earlier >= 0) {
      if (SameValue(statement, earlier, other)) continue;
      free(text);
      return 0;
    }
    if (told) continue;
    char* value = KeyLiteral(statement, other);
    // The rowid alone tells the row, whatever else of the key the result has.
    if (IsRowid(cursor->connection, database, *table, origin)) {
      told = 1;
      length = 0;
      keys = 0;
      unknown = 0;
    }
    if (!value) {
      // Rows may share a NULL key, so a NULL tells none; without a current row all are NULL.
      unknown = 1;
      if (told) break;
      continue;
    }
    if (keys++) AppendText(&text, &length, " AND ");
    AppendName(&text, &length, (const uint8_t*)origin, (uint32_t)strlen(origin));
    AppendText(&text, &length, " = ");
    AppendText(&text, &length, value);
    sqlite3_free(value);
  }
  if ((told && unknown) ||
      (!told && (unknown || !keys || keys != KeyColumns(cursor->connection, database, *table))) ||
      !OfTheSameRow(cursor, column, database, *table, text)) {
    free(text);
    return 0;
  }
  *condition = text;
  return 1;
}

// How many schemas hold a table of that name.
static int SchemasHolding(Connection* connection, const char* table) {
  sqlite3_stmt* statement = NULL;
  if (sqlite3_prepare_v2(connection->db,
                         "SELECT count(*) FROM pragma_table_list WHERE name = ?1 COLLATE NOCASE",
                         -1, &statement, NULL) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return -1;
  }
  sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
  const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  return count;
}

static int Target(Cursor* cursor, int32_t column, const uint8_t** target, int32_t* targetLength,
                  const uint8_t** condition, int32_t* conditionLength) {
  const char* table = NULL;
  free(cursor->condition);
  cursor->condition = NULL;
  if (!RowCondition(cursor, column, &table, &cursor->condition)) return 0;
  const char* origin = sqlite3_column_origin_name(cursor->statement, column);
  free(cursor->target);
  size_t length = strlen(table) + 1 + strlen(origin);
  cursor->target = malloc(length + 1);
  strcpy(cursor->target, table);
  strcat(cursor->target, "!");
  strcat(cursor->target, origin);
  *target = (const uint8_t*)cursor->target;
  *targetLength = (int32_t)length;
  *condition = (const uint8_t*)cursor->condition;
  *conditionLength = (int32_t)strlen(cursor->condition);
  return 1;
}

// The target names the table without its schema, so a name that two schemas hold cannot be told.
// Its reader takes the table to end at the first exclamation mark, so it would take the table "a!b"
// and its column v for the table a and its column "b!v".
static uint8_t UpdateTarget(void* handle, int32_t column, const uint8_t** target,
                            int32_t* targetLength, const uint8_t** condition,
                            int32_t* conditionLength) {
  Cursor* cursor = handle;
  const char* table = sqlite3_column_table_name(cursor->statement, column);
  if (!table || strchr(table, '!') || SchemasHolding(cursor->connection, table) != 1) return 0;
  return (uint8_t)Target(cursor, column, target, targetLength, condition, conditionLength);
}

// Columns whose row cannot be told are left out; when that leaves nothing, the save fails. Text of
// no particular type goes in as the column's declared type asks.
static void ApplyEdits(void* handle, DBPendingEdit* edits) {
  Cursor* cursor = handle;
  int count = 0;
  for (DBPendingEdit* edit = edits; edit; edit = edit->next) ++count;
  Assignment* assignments = calloc((size_t)count + 1, sizeof *assignments);
  int used = 0;
  cursor->otherRow = 0;
  for (DBPendingEdit* edit = edits; edit; edit = edit->next) {
    // The table and the column as they are, since a target cannot tell them apart in every name.
    const char* table = NULL;
    char* condition = NULL;
    if (!RowCondition(cursor, (int32_t)edit->column, &table, &condition)) continue;
    assignments[used] = (Assignment){
        .table = strdup(table),
        .column = strdup(sqlite3_column_origin_name(cursor->statement, (int)edit->column)),
        .condition = condition,
        .value = edit->value,
        .type = edit->type,
    };
    if (IsText(edit->type) && edit->value) {
      const char* declared = sqlite3_column_decltype(cursor->statement, (int)edit->column);
      assignments[used].type = TypeForValue(edit->type, TypeForDeclared(declared));
    }
    const char* schema = sqlite3_column_database_name(cursor->statement, (int)edit->column);
    assignments[used++].schema = schema ? strdup(schema) : NULL;
  }
  if (cursor->otherRow) {
    // Saving the rest would drop that edit without a word.
    Fail(cursor->connection,
         "the row that the key tells does not hold an edited column as it was read");
  } else if (edits && !used) {
    Fail(cursor->connection, "no edited column tells the row it belongs to");
  } else {
    RunAssignments(cursor->connection, assignments, used);
  }
  FreeAssignments(assignments, used);
}

static void RemoveRow(void* handle) {
  Cursor* cursor = handle;
  const char* table = NULL;
  char* condition = NULL;
  if (!RowCondition(cursor, 0, &table, &condition)) {
    return Fail(cursor->connection, "the row to remove cannot be told");
  }
  char* sql = NULL;
  size_t length = 0;
  AppendText(&sql, &length, "DELETE FROM ");
  AppendTable(&sql, &length, sqlite3_column_database_name(cursor->statement, 0), table);
  AppendText(&sql, &length, " WHERE ");
  AppendText(&sql, &length, condition);
  free(condition);
  Exec(cursor->connection, sql);
  free(sql);
  // A row whose key another result changed since it was read is still there.
  if (cursor->connection->errorCode == 0 && sqlite3_changes(cursor->connection->db) == 0) {
    Fail(cursor->connection, "the row to remove is no longer in its table as it was read");
  }
  // The count had that row.
  if (cursor->connection->errorCode == 0) cursor->rows = -1;
}

static void BeginEdit(void* handle) { Succeeded(((Cursor*)handle)->connection); }

// From the first row it goes before it, where atStart answers true. An empty result stays at its
// end too, since no row follows.
static void Retreat(void* handle) {
  Cursor* cursor = handle;
  const int empty = cursor->atEnd && cursor->row <= 0;
  MoveTo(cursor, cursor->row > 0 ? cursor->row - 1 : -1);
  if (empty) cursor->atEnd = 1;
}

static void Rewind(void* handle) { MoveTo(handle, 0); }

static void SeekLast(void* handle) {
  Cursor* cursor = handle;
  int32_t rows = CountRows(cursor);
  MoveTo(cursor, rows > 0 ? rows - 1 : 0);
}

// The declared type's storage class, as SQLite's codes: 1 integer, 2 float, 3 text, 4 blob.
static int32_t TypeOfColumn(void* handle, int32_t column) {
  const char* declared = sqlite3_column_decltype(((Cursor*)handle)->statement, column);
  if (!declared) return 0;
  if (strcasestr(declared, "INT")) return SQLITE_INTEGER;
  if (strcasestr(declared, "REAL") || strcasestr(declared, "FLOA") || strcasestr(declared, "DOUB"))
    return SQLITE_FLOAT;
  if (strcasestr(declared, "BLOB")) return SQLITE_BLOB;
  return SQLITE_TEXT;
}

// Before the first row, which an empty result never leaves.
static uint8_t AtStart(void* handle) {
  Cursor* cursor = handle;
  return cursor->row < 0 || (cursor->row == 0 && cursor->atEnd);
}
static uint8_t AtEnd(void* handle) { return (uint8_t)((Cursor*)handle)->atEnd; }

#define SLOT(mask, name, function) ((Leaves(mask, name)) ? NULL : (function))

static Tables* TablesFor(uint64_t mask) {
  for (Tables* tables = gTables; tables; tables = tables->next) {
    if (tables->leaveEmpty == mask) return tables;
  }
  Tables* tables = calloc(1, sizeof *tables);
  tables->leaveEmpty = mask;
  tables->next = gTables;
  gTables = tables;
  DBEngineDefinition* e = &tables->engine;
  e->version = 2;
  e->disconnect = SLOT(mask, "disconnect", Disconnect);
  e->tablesCursor = SLOT(mask, "tablesCursor", TablesCursor);
  e->columnsCursor = SLOT(mask, "columnsCursor", ColumnsCursor);
  e->selectPlain = SLOT(mask, "selectPlain", SelectPlain);
  e->executePlain = SLOT(mask, "executePlain", ExecutePlain);
  e->insertRecord = SLOT(mask, "insertRecord", InsertRecord);
  e->selectBound = SLOT(mask, "selectBound", SelectBound);
  e->applyUpdates = SLOT(mask, "applyUpdates", ApplyUpdates);
  e->indexesCursor = SLOT(mask, "indexesCursor", IndexesCursor);
  e->lastErrorNumber = SLOT(mask, "lastErrorNumber", LastErrorNumber);
  e->lastErrorText = SLOT(mask, "lastErrorText", LastErrorText);
  e->commitWork = SLOT(mask, "commitWork", CommitWork);
  e->rollbackWork = SLOT(mask, "rollbackWork", RollbackWork);
  e->beginWork = SLOT(mask, "beginWork", BeginWork);
  e->prepare = SLOT(mask, "prepare", PrepareSlot);
  e->executeBound = SLOT(mask, "executeBound", ExecuteBound);
  e->insertRecordReturning = SLOT(mask, "insertRecordReturning", InsertRecordReturning);
  DBCursorDefinition* c = &tables->cursor;
  c->closeCursor = SLOT(mask, "closeCursor", CloseCursor);
  c->countColumns = SLOT(mask, "countColumns", CountColumns);
  c->nameOfColumn = SLOT(mask, "nameOfColumn", NameOfColumn);
  c->countRows = SLOT(mask, "countRows", (mask & kNoRowCount) ? CountsNoRows : CountRows);
  c->fetchValue = SLOT(mask, "fetchValue", FetchValue);
  c->releaseFetchedValue = SLOT(mask, "releaseFetchedValue", ReleaseFetchedValue);
  c->advance = SLOT(mask, "advance", Advance);
  c->removeRow = SLOT(mask, "removeRow", RemoveRow);
  c->updateTarget = SLOT(mask, "updateTarget", UpdateTarget);
  c->applyEdits = SLOT(mask, "applyEdits", ApplyEdits);
  c->beginEdit = SLOT(mask, "beginEdit", BeginEdit);
  c->retreat = SLOT(mask, "retreat", Retreat);
  c->rewind = SLOT(mask, "rewind", Rewind);
  c->seekLast = SLOT(mask, "seekLast", SeekLast);
  c->typeOfColumn = SLOT(mask, "typeOfColumn", TypeOfColumn);
  c->atStart = SLOT(mask, "atStart", AtStart);
  c->atEnd = SLOT(mask, "atEnd", AtEnd);
  gHost.registerEngine(e);
  gHost.registerCursor(c);
  return tables;
}

// The connection that a database holds and that nothing else will end: one that failed to open,
// which the run time never disconnects, or, when `replaced`, one still open that a new Connect
// takes the place of.
static void EndHeldConnection(RuntimeObject* self, int replaced) {
  Connection* held = gHost.connectionOf(self);
  if (!held || !IsLive(held)) return;
  if (held->failed) {
    FreeConnection(held);
  } else if (replaced && !held->disconnected) {
    Disconnect(held);
  }
}

static void DatabaseDestructor(RuntimeObject* self) { EndHeldConnection(self, 0); }

// SQLiteDatabase.Connect: opens the file that DatabaseName names, creating it when needed.
static uint8_t Connect(RuntimeObject* self) {
  EndHeldConnection(self, 1);
  stringStorage* name = gHost.databaseName(self);
  char* path = CopyText(name);
  // A zero byte would end the path there, and another file would open, or be made.
  const int cut = strlen(path) != Length(name);
  gHost.unlockString(name);
  Connection* connection = calloc(1, sizeof *connection);
  int result = cut ? SQLITE_CANTOPEN
                   : sqlite3_open_v2(path, &connection->db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, NULL);
  free(path);
  ++gOpenConnections;
  connection->nextLive = gLive;
  gLive = connection;
  if (cut) {
    Fail(connection, "the name of the file holds a zero byte");
  } else {
    Remember(connection);
  }
  if (result != SQLITE_OK) {
    // Only the error is left of it.
    connection->failed = 1;
    sqlite3_close_v2(connection->db);
    connection->db = NULL;
  }
  gHost.construct(self, connection, &TablesFor(gLeaveEmpty)->engine);
  if (result != SQLITE_OK) gHost.setConnected(self, 0);
  return result == SQLITE_OK;
}

// The data source "SQLite": its data is the path of the file.
static RuntimeObject* OpenDataSource(const void* data, int32_t length) {
  if (!data || length <= 0 || memchr(data, 0, (size_t)length)) return NULL;
  char* path = malloc((size_t)length + 1);
  memcpy(path, data, (size_t)length);
  path[length] = 0;
  Connection* connection = calloc(1, sizeof *connection);
  int result = sqlite3_open_v2(path, &connection->db, SQLITE_OPEN_READWRITE, NULL);
  free(path);
  if (result != SQLITE_OK) {
    sqlite3_close_v2(connection->db);
    free(connection);
    return NULL;
  }
  ++gOpenConnections;
  connection->nextLive = gLive;
  gLive = connection;
  return gHost.wrapDatabase(connection, &TablesFor(gLeaveEmpty)->engine);
}

static void LeaveEmpty(stringStorage* slots) {
  uint64_t mask = 0;
  char* names = CopyText(slots);
  for (char* name = strtok(names, " ,"); name; name = strtok(NULL, " ,")) {
    for (int i = 0; i < kSlotCount; ++i) {
      if (strcmp(kSlotNames[i], name) == 0) mask |= (uint64_t)1 << i;
    }
    if (strcmp(name, "noRowCount") == 0) mask |= kNoRowCount;
  }
  free(names);
  gLeaveEmpty = mask;
}

static int64_t OpenHandles(void) { return gOpenConnections + gOpenCursors; }

static PluginMethodDefinition gDatabaseMethods[] = {
    {.function = (RuntimeCode)Connect,
     .setter = QUIMnoImplementation,
     .declaration = "Connect() As Boolean"},
};

static PluginClassDefinition gDatabaseClass = {
    .version = 10,
    .name = "SQLiteDatabase",
    .methods = gDatabaseMethods,
    .methodCount = 1,
    .destructor = (RuntimeCode)DatabaseDestructor,
};

static PluginMethodDefinition gGlobalMethods[] = {
    {.function = (RuntimeCode)LeaveEmpty, .declaration = "SQLiteEngineLeaveEmpty(slots As String)"},
    {.function = (RuntimeCode)OpenHandles, .declaration = "SQLiteEngineOpenHandles() As Integer"},
};

ENGINE_EXPORT void QUIMPluginMain(PluginEntrypointResolver resolve) {
  void* (*script)(const char*) = (void* (*)(const char*))resolve("GetDrovScriptResolver");
  gHost.wrapCursor = resolve("QUIMdbCursorFromDBCursor");
  gHost.wrapRowSet = resolve("NewRowSetFromDBCursor");
  gHost.wrapDatabase = resolve("QUIMdbDatabaseFromDBDatabase");
  gHost.construct = resolve("QUIMConstructDBDatabase");
  gHost.setConnected = resolve("QUIMSetDBIsConnected");
  gHost.databaseName = resolve("QUIMGetDBDatabaseName");
  gHost.connectionOf = resolve("QUIMGetDBFromQUIMdbDatabase");
  gHost.registerEngine = resolve("PluginRegisterDBEngine");
  gHost.registerCursor = resolve("PluginRegisterDBCursor");
  gHost.newInstance = resolve("PluginNewInstanceOfClass");
  gHost.pluginData = resolve("PluginGetPluginData");
  gHost.classOf = script("RuntimeClassOf");
  gHost.upperBound = resolve("RuntimeUBound");
  gHost.readObject = resolve("RuntimeDirectReadObjectArray");
  gHost.varType = resolve("VarType");
  gHost.toInt64 = resolve("VariantToInt64");
  gHost.toDouble = resolve("VariantToDouble");
  gHost.toString = resolve("VariantToString");
  gHost.toBoolean = resolve("VariantToBoolean");
  gHost.toObject = resolve("VariantToObject");
  gHost.isa = resolve("RuntimeObjectIsa");
  gHost.blockData = resolve("memoryBlockGetPtr");
  gHost.blockSize = resolve("memoryBlockGetSize");
  gHost.pendingException = script("&gCurrentException");
  gHost.bytesToString = script("RuntimeGetStructureContents");
  gHost.unlockString = script("RuntimeUnlockString");
  gHost.unlockObject = script("RuntimeUnlockObject");
  // The class of the classic MemoryBlock, whose parameters go in as blobs. An application that
  // uses no MemoryBlock has none, and then passes none.
  RuntimeClass* (*classNamed)(const char*) = resolve("pluginObjectType");
  gHost.blockClass = classNamed("MemoryBlock");

  ((void (*)(int32_t))resolve("RegisterPluginVersion"))(13);
  void (*registerClass)(PluginClassDefinition*) = resolve("PluginRegisterClass");
  registerClass(&gDatabaseClass);
  registerClass(&gPreparedClass);
  void (*registerDataSource)(const char*, RuntimeObject* (*)(const void*, int32_t)) =
      resolve("RegisterDataSource");
  registerDataSource("SQLite", OpenDataSource);
  void (*registerMethod)(PluginMethodDefinition*) = resolve("PluginRegisterMethod");
  for (size_t i = 0; i < sizeof gGlobalMethods / sizeof gGlobalMethods[0]; ++i) {
    gGlobalMethods[i].setter = QUIMnoImplementation;
    registerMethod(&gGlobalMethods[i]);
  }
}
