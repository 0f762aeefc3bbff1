// Notebook: notes in folders, kept in an SQLite database. To start it:
//
//   ./dev run notebook                  the notebook in ~/.local/share/notebook
//   ./dev run notebook other.sqlite     another one
//
// A good order in which to read it:
//
//   main_window   the window, its toolbar, menus and tray icon, and what each command does
//   notes_list    a list box with folders, sortable columns and a column that paints pictures
//   styles        a styled text's bold and italic runs, to and from JSON
//   store         the database, through the SQLite engine plug-in (examples/sqlite_engine)
//   dialogs       file dialogs and messages; text_file writes the exports
//
// docs/events.md gives the parameters of each event's handler.

#include <cstdlib>
#include <list>

#include "examples/notebook/dialogs.h"
#include "examples/notebook/main_window.h"
#include "standin/application.h"
#include "standin/files.h"

using namespace notebook;

namespace {

Path DefaultNotebook() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const Path folder =
      (data && *data ? Path(data) : Path(home ? home : ".") / ".local/share") / "notebook";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder / "notes.sqlite";
}

}  // namespace

int main() {
  std::list<MainWindow> windows;
  const auto open = [&](const Path& database) {
    Attempt("Notebook cannot open “" + database.string() + "”.",
            [&] { windows.emplace_back(database).Open(); });
  };
  // One of the two fires at start-up: the first for each file that is named on the command line.
  const auto documentOpened = [&](RuntimeObject*, RuntimeObject* file) {
    open(standin::PathOf(file));
  };
  const auto documentCreated = [&](RuntimeObject*) -> int64_t {
    open(DefaultNotebook());
    return 0;
  };
  return standin::Run(
      {.handlers = {{"DocumentOpened", documentOpened}, {"DocumentCreated", documentCreated}}});
}
