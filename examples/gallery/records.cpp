// A data control, the strip that walks the records of a query, with a field bound to one of its
// columns. The records are in a database in memory, on the SQLite engine that comes with the
// examples.

#include "examples/gallery/exhibits.h"
#include "examples/gallery/gallery.h"
#include "standin/class_builder.h"
#include "vell/data_control.h"
#include "vell/database.h"
#include "vell/plugin.h"

namespace gallery {
namespace {

constexpr const char* kPeople[] = {
    "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT)",
    "INSERT INTO people (name) VALUES ('Ada'), ('Grace'), ('Edsger'), ('Barbara')"};

void ConnectPeople(RuntimeObject* navigator) {
  using Connect = bool(RuntimeObject*);
  auto* connect = reinterpret_cast<Connect*>(
      RuntimeLookupPluginEntrypoint(Str("SQLiteDatabase.Connect() As Boolean")));
  if (!connect) return Set(navigator, {{"Caption", "No engine"}});
  const Object db = New("SQLiteDatabase");
  DatabaseDatabaseNameSetter(db, Str(":memory:"));
  if (!connect(db)) return Set(navigator, {{"Caption", "No database"}});
  for (const char* sql : kPeople) databaseSQLExecute(db, Str(sql));
  DataControlDBSetter(navigator, 0, db);
}

}  // namespace

void LoadPlugins() {
  static const bool loaded = [] {
    Define({.name = "SQLiteDatabase", .base = "Database"});
    Define({.name = "SQLitePreparedStatement"});
    RuntimeLoadPlugin(Str("libsqlite_engine.so"));
    ResolvePluginClasses();
    return true;
  }();
  (void)loaded;
}

ControlDesign Records(Cell cell) {
  return Group(cell, "Records",
               {{.type = "DataControl",
                 .name = "Navigator",
                 .bounds = cell.Row(34, 30),
                 .properties = {{"Caption", "People"},
                                {"TableName", "people"},
                                {"SQLQuery", "SELECT id, name FROM people ORDER BY id"},
                                {"Bold", true}},
                 .handlers = {{"Open", ConnectPeople}}},
                {.type = "DesktopLabel",
                 .name = "NameLabel",
                 .bounds = cell.Row(78, 20),
                 .properties = {{"Caption", "Name:"}}},
                {.type = "TextField",
                 .name = "PersonName",
                 .bounds = cell.Row(100, 34),  // the field's natural height in the default theme
                 .properties = {{"DataSource", "Navigator"}, {"DataField", "name"}}}});
}

}  // namespace gallery
