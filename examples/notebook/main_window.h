#pragma once

#include <string>

#include "examples/notebook/notes_list.h"
#include "examples/notebook/store.h"

namespace notebook {

// What the menus and the toolbar offer.
enum class Command {
  kNewNote,
  kNewFolder,
  kAttachPicture,
  kExportNote,
  kExportList,
  kDeleteNote,
  kBold,
  kItalic,
  kFind
};

// The window of one notebook: a toolbar and menus, a search field above the list of notes, and the
// note being written, with its styles and spelling. Its icon in the tray brings it forward.
class MainWindow {
 public:
  // Opens the database, and throws std::runtime_error if it cannot.
  explicit MainWindow(const Path& database) : mStore(database), mName(database.filename()) {}
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Throws std::runtime_error if the notes cannot be read.
  void Open();

  // Nil once the window has closed.
  RuntimeObject* Window() const { return mWindow; }
  RuntimeObject* TrayItem() const { return mTrayItem; }

  // The one whose window, control or tray item that is, or null.
  static MainWindow* Of(RuntimeObject* object);

  void Do(Command command);

 private:
  static RuntimeClass* WindowClass();
  void AddMenus();
  void AddTrayItem();
  void Closed();

  void ShowNote(int64_t note);
  void SaveNote();

  void NewNote();
  void NewFolder();
  void DeleteNote();
  void ToggleStyle(int style);
  void AttachPicture();
  void ExportNote();
  void ExportList();

  Store mStore;
  std::string mName;
  NotesList mList{mStore, [this](int64_t note) { ShowNote(note); }};
  int64_t mNote = 0;        // the one in the editor, or 0
  bool mIsLoading = false;  // while the editor is being given a note
  standin::Object mTrayItem;
  // The library holds the window and its controls for as long as the window is open.
  RuntimeObject* mWindow = nullptr;
  RuntimeObject* mEditor = nullptr;
  RuntimeObject* mSearch = nullptr;
};

}  // namespace notebook
