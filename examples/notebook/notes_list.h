// The list box of notes: each folder a row that opens to show its notes, with their titles, when
// they were last changed and their pictures. A click on a heading sorts by that column.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "examples/notebook/store.h"
#include "standin/window_builder.h"

namespace notebook {

enum NotesColumn : int64_t { kTitleColumn, kModifiedColumn, kPictureColumn };

class NotesList {
 public:
  // The list box in a window's design. Its handlers reach the NotesList that it is attached to.
  static standin::ControlDesign Design(standin::Bounds bounds);

  // `chosen` hears of each note that the user selects; 0 stands for none.
  NotesList(Store& store, std::function<void(int64_t note)> chosen)
      : mStore(store), mChosen(std::move(chosen)) {}
  ~NotesList() { Detach(); }
  NotesList(const NotesList&) = delete;
  NotesList& operator=(const NotesList&) = delete;

  // Shows the notes in a list box of that design, until its window closes.
  void Attach(RuntimeObject* list);
  void Detach();

  // Lists the notes whose text holds `search`, and only the folders that have one of them unless
  // `search` is empty. The selected note stays selected if it is still listed.
  void Show(const std::string& search);
  const std::string& Search() const { return mSearch; }

  int64_t SelectedNote() const;
  // That of the selected row, or else the first.
  int64_t SelectedFolder() const;
  void Select(int64_t note);

  // Shows the note's title, time and picture as the store has them now.
  void Refresh(int64_t note);

  // Lets the user name the folder in its row.
  void EditFolderName(int64_t folder);

  // The listed notes in the order of the list, as a JSON list of objects with the fields
  // "folder", "title", "modified" and "picture", the last true or false.
  std::string ToJson() const;

 private:
  static NotesList* Of(RuntimeObject* list);

  void Expanded(int64_t row);
  void Collapsed(int64_t row);
  void SelectionChanged();
  void Renamed(int64_t row, int64_t column);
  bool PaintPicture(RuntimeObject* g, int64_t row, int64_t column) const;

  void Resort();
  void AddNotesOf(int64_t folder);
  void FillRow(int64_t row, const NoteSummary& note);
  int64_t RowOf(int64_t id, bool isFolder) const;
  int64_t IdAt(int64_t row) const;

  Store& mStore;
  std::function<void(int64_t note)> mChosen;
  std::string mSearch;
  std::map<int64_t, NoteSummary> mNotes;  // those listed, by id
  std::set<int64_t> mClosedFolders;
  bool mIsFilling = false;
  RuntimeObject* mList = nullptr;  // Its window holds it.
};

}  // namespace notebook
