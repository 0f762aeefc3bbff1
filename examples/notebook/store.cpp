/*
 * Keeps folders and notes in one SQLite database, reached through an entry point that is looked up
 * in the plug-in table. The constructor connects and runs kSchema; after that, statements go
 * through Execute and Select, which bind the parameters and then call Check to turn a failure into
 * std::runtime_error. Notes and Summary share one query in Summaries, so both fill the same
 * fields. Adding a folder or a note is followed at once by a query for the new row's id on the
 * same connection.
 */
#include "examples/notebook/store.h"

#include <stdexcept>

#include "standin/application.h"
#include "standin/arrays.h"
#include "standin/class_builder.h"
#include "vell/database.h"
#include "vell/exception.h"
#include "vell/picture.h"
#include "vell/plugin.h"
#include "vell/variant.h"

using namespace standin;

namespace notebook {
namespace {

// The compiled program names the plug-in's members that it calls in this section, and finds them
// resolved when it starts.
constexpr char kEngine[] = "libsqlite_engine.so";
[[gnu::section("vell_plugins"), gnu::used]] PluginSectionEntry gEngine[] = {
    {"SQLiteDatabase.Connect() As Boolean", nullptr, kEngine, nullptr}};

// The classes that the compiler makes for what the plug-in defines.
void DefineEngineClasses() {
  // Comes first, since the next class names Database as its base.
  DefineBuiltInClasses();
  Define({.name = "SQLiteDatabase", .base = "Database"});
  Define({.name = "SQLitePreparedStatement"});
}
STANDIN_INITIALIZER(DefineEngineClasses);

// These run each time a notebook is opened, so each must do no harm to a file that is already set
// up: the tables are made only if missing, and the folder is added only when there is none. An
// INTEGER PRIMARY KEY is SQLite's rowid, which is why last_insert_rowid() gives the id of a new
// folder or note.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS folders (id INTEGER PRIMARY KEY, name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, "
    "folder INTEGER NOT NULL REFERENCES folders (id), title TEXT NOT NULL DEFAULT '', "
    "body TEXT NOT NULL DEFAULT '', styles TEXT NOT NULL DEFAULT '[]', "
    "modified TIMESTAMP NOT NULL DEFAULT (datetime('now', 'localtime')), picture BLOB)",
    "INSERT INTO folders (name) SELECT 'Notes' WHERE NOT EXISTS (SELECT 1 FROM folders)",
};

constexpr char kNoteGone[] = "The note is no longer in the notebook.";

// Keeps the order, since the first value goes to the first question mark, and so on.
Array<Object> ParameterArray(const std::vector<Object>& parameters) {
  Array<Object> array;
  for (const Object& parameter : parameters) array.Append(parameter);
  return array;
}

Object Column(RuntimeObject* rows, const char* name) {
  return Own(RowSetDatabaseColumnByName(rows, Str(name)));
}

std::string TextOf(RuntimeObject* rows, const char* name) {
  return Take(cursorFieldStringValueGetter(Column(rows, name), 0));
}

int64_t NumberOf(RuntimeObject* rows, const char* name) {
  return CursorFieldInt64ValueGetter(Column(rows, name));
}

// The first line, without what surrounds it.
std::string TitleOf(const std::string& body) {
  // Without a line break, find_first_of gives npos and substr takes the whole body.
  const std::string line = body.substr(0, body.find_first_of("\r\n"));
  const size_t start = line.find_first_not_of(" \t");
  // A blank first line gives an empty title, even if later lines have text.
  if (start == std::string::npos) return "";
  // For "  Milk " the first letter is at 2 and the last at 5, so 5 + 1 - 2 = 4 characters are
  // kept: "Milk".
  return line.substr(start, line.find_last_not_of(" \t") + 1 - start);
}

}  // namespace

Store::Store(const Path& file) : mDatabase(New("SQLiteDatabase")) {
  using Connect = bool(RuntimeObject*);
  // The table holds an untyped address, so this type must agree with the declaration in gEngine:
  // it takes the database and returns a Boolean.
  auto* connect = reinterpret_cast<Connect*>(gEngine[0].resolvedEntrypoint);
  if (!connect) throw std::runtime_error("The SQLite engine plug-in is missing.");
  DatabaseDatabaseNameSetter(mDatabase, Str(file.string()));
  if (!connect(mDatabase)) Check();
  for (const char* statement : kSchema) Execute(statement, {});
}

void Store::Close() {
  if (mDatabase) databaseClose(mDatabase);
  // Makes a second Close do nothing, as when the destructor runs after an explicit call, and makes
  // Execute and Select throw.
  mDatabase = nullptr;
}

void Store::Check() {
  // The library raises by leaving an exception pending; taking it is the language's Catch.
  const Object exception = Own(RuntimeTakeCurrentException());
  if (exception) throw std::runtime_error(Take(RuntimeExceptionMessageGetter(exception)));
  // The database also records errors without raising them, so both places are looked at after a
  // call.
  if (databaseErrorGetter(mDatabase)) {
    throw std::runtime_error(Take(databaseErrorStringGetter(mDatabase)));
  }
}

void Store::Execute(const char* sql, const std::vector<Object>& parameters) {
  if (!mDatabase) throw std::runtime_error("The notebook is closed.");
  DatabaseExecuteSQL(mDatabase, Str(sql), ParameterArray(parameters));
  Check();
}

Object Store::Select(const char* sql, const std::vector<Object>& parameters) {
  if (!mDatabase) throw std::runtime_error("The notebook is closed.");
  Object rows = Own(DatabaseSelectSQL(mDatabase, Str(sql), ParameterArray(parameters)));
  Check();
  // Callers read the rows without a test of their own, so nil must not get through.
  if (!rows) throw std::runtime_error("The database gave no answer.");
  return rows;
}

std::vector<Folder> Store::Folders() {
  std::vector<Folder> folders;
  const Object rows = Select("SELECT id, name FROM folders ORDER BY id", {});
  // The row set starts on its first row, so the end is tested before anything is read; an empty
  // table gives an empty vector.
  for (; !cursorEOFGetter(rows); cursorMoveNext(rows)) {
    folders.push_back({NumberOf(rows, "id"), TextOf(rows, "name")});
  }
  return folders;
}

int64_t Store::FirstFolder() {
  // Another program may have removed them all.
  const std::vector<Folder> folders = Folders();
  return folders.empty() ? AddFolder("Notes") : folders.front().id;
}

int64_t Store::AddFolder(const std::string& name) {
  Execute("INSERT INTO folders (name) VALUES (?)", {Box(name)});
  // SQLite keeps this value for each connection, so a row added by another program does not
  // disturb it.
  return NumberOf(Select("SELECT last_insert_rowid() AS id", {}), "id");
}

void Store::RenameFolder(int64_t folder, const std::string& name) {
  Execute("UPDATE folders SET name = ? WHERE id = ?", {Box(name), Box(folder)});
}

std::vector<NoteSummary> Store::Notes(const std::string& search) {
  // instr counts from 1 and gives 0 when nothing is found. An empty search is found at 1, so it
  // matches every note.
  return Summaries("instr(lower(body), lower(?)) > 0", Box(search));
}

NoteSummary Store::Summary(int64_t note) {
  std::vector<NoteSummary> notes = Summaries("id = ?", Box(note));
  return notes.empty() ? NoteSummary() : std::move(notes.front());
}

// The condition becomes part of the SQL, so it must be fixed text with a single question mark; the
// value to compare with goes in the parameter.
std::vector<NoteSummary> Store::Summaries(const char* condition, const Object& parameter) {
  std::vector<NoteSummary> notes;
  const std::string sql =
      std::string("SELECT id, folder, title, modified, picture FROM notes WHERE ") + condition +
      " ORDER BY title, id";
  const Object rows = Select(sql.c_str(), {parameter});
  for (; !cursorEOFGetter(rows); cursorMoveNext(rows)) {
    notes.push_back({.id = NumberOf(rows, "id"),
                     .folder = NumberOf(rows, "folder"),
                     .title = TextOf(rows, "title"),
                     .modified = TextOf(rows, "modified"),
                     .picture = Own(DatabaseFieldPictureGetter(Column(rows, "picture"), 0))});
  }
  return notes;
}

NoteText Store::Text(int64_t note) {
  const Object rows = Select("SELECT body, styles FROM notes WHERE id = ?", {Box(note)});
  if (cursorEOFGetter(rows)) throw std::runtime_error(kNoteGone);
  return {TextOf(rows, "body"), TextOf(rows, "styles")};
}

int64_t Store::AddNote(int64_t folder) {
  // The other columns take their defaults: no text, an empty list of styles, the present time and
  // no picture.
  Execute("INSERT INTO notes (folder) VALUES (?)", {Box(folder)});
  return NumberOf(Select("SELECT last_insert_rowid() AS id", {}), "id");
}

void Store::SaveText(int64_t note, const std::string& body, const std::string& styles) {
  Execute(
      "UPDATE notes SET title = ?, body = ?, styles = ?, "
      "modified = datetime('now', 'localtime') WHERE id = ?",
      {Box(TitleOf(body)), Box(body), Box(styles), Box(note)});
  // An UPDATE that matches no row is no error to SQLite, so the count shows whether the note still
  // exists. changes() speaks of the latest change on this connection, so nothing may be written in
  // between.
  if (NumberOf(Select("SELECT changes() AS count", {}), "count") == 0) {
    throw std::runtime_error(kNoteGone);
  }
}

void Store::AttachPicture(int64_t note, RuntimeObject* picture) {
  // A row set writes the edits of its current row back by the table's primary key.
  const Object rows = Select("SELECT id, picture FROM notes WHERE id = ?", {Box(note)});
  if (cursorEOFGetter(rows)) throw std::runtime_error(kNoteGone);
  RowSetEditRow(rows);
  DatabaseFieldPictureSetter(Column(rows, "picture"), kPictureFormatPNG, -1, picture);
  RowSetSaveRow(rows);
  // The row set's calls do not go through Execute, so their errors are collected here, before the
  // time is changed.
  Check();
  Execute("UPDATE notes SET modified = datetime('now', 'localtime') WHERE id = ?", {Box(note)});
}

// Unlike SaveText, this succeeds quietly when the note is already gone.
void Store::DeleteNote(int64_t note) { Execute("DELETE FROM notes WHERE id = ?", {Box(note)}); }

}  // namespace notebook
