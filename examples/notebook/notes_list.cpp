/*
 * Fills a hierarchical list box from the store and passes its events to the NotesList attached to
 * it. Show reads the matching notes into mNotes but adds only the folder rows; opening a folder
 * raises RowExpanded, whose handler adds that folder's notes. Each row carries its database id as
 * a tag, so a row that sorting has moved can still be matched to its record. While mIsFilling is
 * set, the handlers do not take the code's own changes to the list for the user's.
 */
#include "examples/notebook/notes_list.h"

#include <algorithm>
#include <utility>

#include "examples/notebook/dialogs.h"
#include "standin/arrays.h"
#include "standin/class_builder.h"
#include "standin/pictures.h"
#include "vell/dictionary.h"
#include "vell/json.h"
#include "vell/listbox.h"
#include "vell/variant.h"

using namespace standin;

namespace notebook {
namespace {

constexpr int64_t kEditable = 3;
// The list's selection when no row is selected, and RowOf's answer when nothing matches.
constexpr int64_t kNoRow = -1;
constexpr int64_t kRowHeight = 28;
constexpr const char* kHasPicture = "picture";  // what the picture column sorts by

// Only the row shows this word. mNotes and ToJson keep the empty title.
std::string TitleToShow(const std::string& title) { return title.empty() ? "Untitled" : title; }

// A handler is one function for every list, as the compiler would make it, so it finds the
// NotesList of its list here.
std::vector<NotesList*> sAttached;

}  // namespace

// The handlers capture nothing, so each looks up its NotesList through Of and does nothing when
// none is attached to the list.
ControlDesign NotesList::Design(Bounds bounds) {
  const auto expanded = [](RuntimeObject* list, int64_t row) {
    if (NotesList* self = Of(list)) self->Expanded(row);
  };
  const auto collapsed = [](RuntimeObject* list, int64_t row) {
    if (NotesList* self = Of(list)) self->Collapsed(row);
  };
  const auto selected = [](RuntimeObject* list) {
    if (NotesList* self = Of(list)) self->SelectionChanged();
  };
  const auto edited = [](RuntimeObject* list, int64_t row, int64_t column) {
    if (NotesList* self = Of(list)) self->Renamed(row, column);
  };
  const auto paint = [](RuntimeObject* list, RuntimeObject* g, int64_t row, int64_t column,
                        int64_t /*x*/, int64_t /*y*/) {
    const NotesList* self = Of(list);
    return self && self->PaintPicture(g, row, column);
  };
  return {.type = "VozedadArozEzu",
          .name = "Notes",
          .bounds = bounds,
          .properties = {{"ColumnCount", 3},
                         {"ColumnWidths", "*, 150, 64"},
                         {"HasHeading", true},
                         {"Hierarchical", true},
                         {"DefaultRowHeight", kRowHeight},
                         {"InitialValue", "Title\tModified\tPicture"}},
          .handlers = {{"RowExpanded", expanded},
                       {"RowCollapsed", collapsed},
                       {"SelectionChanged", selected},
                       {"CellAction", edited},
                       {"PaintCellText", paint}}};
}

NotesList* NotesList::Of(RuntimeObject* list) {
  const auto attached = std::ranges::find(sAttached, list, &NotesList::mList);
  return attached == sAttached.end() ? nullptr : *attached;
}

// Detaching first keeps this object from standing in sAttached twice. It must be listed there
// before Show runs, because the folders that Show opens are filled by a handler that looks it up.
// The last search is used again.
void NotesList::Attach(RuntimeObject* list) {
  Detach();
  mList = list;
  sAttached.push_back(this);
  Show(mSearch);
}

void NotesList::Detach() {
  std::erase(sAttached, this);
  mList = nullptr;
}

void NotesList::Expanded(int64_t row) {
  // Forgetting the folder here makes the next Show open it again.
  mClosedFolders.erase(IdAt(row));
  AddNotesOf(IdAt(row));
  // The rows come in the store's order; the list is filled, then sorted, as a whole.
  if (!mIsFilling) Resort();
}

// Emptying the list closes its folders too.
void NotesList::Collapsed(int64_t row) {
  if (!mIsFilling) mClosedFolders.insert(IdAt(row));
}

void NotesList::SelectionChanged() {
  // A selected folder row is reported as note 0.
  if (!mIsFilling) Attempt("The note cannot be read.", [this] { mChosen(SelectedNote()); });
}

// A folder's name was edited in place.
void NotesList::Renamed(int64_t row, int64_t column) {
  if (!listGetFolder(mList, row) || column != kTitleColumn) return;
  const std::string name = Take(listGetCell(mList, row, column));
  Attempt("The folder cannot be renamed.", [&] {
    // A name that is erased comes back.
    if (!name.empty()) return mStore.RenameFolder(IdAt(row), name);
    for (const Folder& folder : mStore.Folders()) {
      if (folder.id == IdAt(row)) listSetCell(mList, row, column, Str(folder.name));
    }
  });
  // The new name may belong elsewhere in the order. The row number must not be used after this,
  // since sorting can move the row.
  Resort();
}

// Sorting selects the same rows again in their new places. That chooses no other note, so the
// editor keeps its note, and the caret stays where the user types in its title.
void NotesList::Resort() {
  // A folder's name may be committed while the list is being filled.
  const bool wasFilling = std::exchange(mIsFilling, true);
  RuntimeListResort(mList);
  // Puts back the earlier value instead of false, so that a rename committed in the middle of Show
  // leaves the flag set until Show is done.
  mIsFilling = wasFilling;
}

void NotesList::Show(const std::string& search) {
  // Read before the list is emptied, which loses the selection.
  const int64_t selected = SelectedNote();
  mSearch = search;
  // Set before emptying, or Collapsed would record every open folder as closed by the user.
  mIsFilling = true;
  RuntimeListEmpty(mList);
  mNotes.clear();
  for (NoteSummary& note : mStore.Notes(search)) mNotes.emplace(note.id, std::move(note));
  for (const Folder& folder : mStore.Folders()) {
    const bool hasNotes = std::ranges::any_of(
        mNotes, [&](const auto& entry) { return entry.second.folder == folder.id; });
    // A search hides folders without a match; without a search, empty folders are listed too.
    if (!search.empty() && !hasNotes) continue;
    RuntimeListAddParent(mList, Str(folder.name));
    const int64_t row = ListboxLastAddedRowIndexGetter(mList, 0);
    // The tag must be set before the folder is opened, because Expanded reads it to learn whose
    // notes to add.
    ListSetRowTag(mList, row, Box(folder.id));
    listCellTypeSetter(mList, row, kTitleColumn, kEditable);
    listSetCellBold(mList, row, kTitleColumn, true);
    // Opening the folder fills it.
    if (!mClosedFolders.contains(folder.id)) listSetExpanded(mList, row, true);
  }
  RuntimeListResort(mList);
  // Clears the selection if the note no longer matches or its folder is closed.
  Select(selected);
  mIsFilling = false;
  // The handler ignored the selection changes made while filling, so the outcome is reported once
  // here.
  mChosen(SelectedNote());
}

void NotesList::AddNotesOf(int64_t folder) {
  // The map is ordered by id, and so are the new rows until the list is sorted.
  for (const auto& [id, note] : mNotes) {
    if (note.folder != folder) continue;
    RuntimeListAddRow(mList, Str(""));
    const int64_t row = ListboxLastAddedRowIndexGetter(mList, 0);
    ListSetRowTag(mList, row, Box(id));
    FillRow(row, note);
  }
}

void NotesList::FillRow(int64_t row, const NoteSummary& note) {
  listSetCell(mList, row, kTitleColumn, Str(TitleToShow(note.title)));
  listSetCell(mList, row, kModifiedColumn, Str(note.modified));
  listSetCell(mList, row, kPictureColumn, Str(note.picture ? kHasPicture : ""));
}

int64_t NotesList::IdAt(int64_t row) const {
  return VariantToInt64(Own(ListGetRowTag(mList, row)));
}

// Folders and notes are numbered in separate tables, so folder 1 and note 1 can both be listed;
// the kind of row must match as well as the id. A note in a closed folder has no row and gives
// kNoRow.
int64_t NotesList::RowOf(int64_t id, bool isFolder) const {
  const int64_t count = listCountGetter(mList, 0);
  for (int64_t row = 0; row < count; ++row) {
    if (listGetFolder(mList, row) == isFolder && IdAt(row) == id) return row;
  }
  return kNoRow;
}

int64_t NotesList::SelectedNote() const {
  // There is no list before Attach or after Detach.
  if (!mList) return 0;
  const int64_t row = listSelectionGetter(mList, 0);
  return row == kNoRow || listGetFolder(mList, row) ? 0 : IdAt(row);
}

int64_t NotesList::SelectedFolder() const {
  const int64_t row = listSelectionGetter(mList, 0);
  // This may add a folder to the store if it has none.
  if (row == kNoRow) return mStore.FirstFolder();
  // Note rows are made only from mNotes, so the id is found there; at() would throw otherwise.
  return listGetFolder(mList, row) ? IdAt(row) : mNotes.at(IdAt(row)).folder;
}

void NotesList::Select(int64_t note) {
  const int64_t row = note ? RowOf(note, false) : kNoRow;
  listSelectionSetter(mList, 0, row);
}

void NotesList::Refresh(int64_t note) {
  NoteSummary summary = mStore.Summary(note);
  const int64_t row = RowOf(note, false);
  // Nothing changes for a note that the store no longer has, or that has no row.
  if (!summary.id || row == kNoRow) return;
  // The row is filled before the summary is moved into mNotes, which takes its strings.
  FillRow(row, summary);
  mNotes[note] = std::move(summary);
  Resort();
}

void NotesList::EditFolderName(int64_t folder) {
  const int64_t row = RowOf(folder, true);
  if (row != kNoRow) listEditCell(mList, row, kTitleColumn);
}

bool NotesList::PaintPicture(RuntimeObject* g, int64_t row, int64_t column) const {
  if (column != kPictureColumn || listGetFolder(mList, row)) return false;
  const auto note = mNotes.find(IdAt(row));
  // True means that the cell has been dealt with, so a note without a picture gets an empty cell.
  if (note == mNotes.end() || !note->second.picture) return true;
  RuntimeObject* picture = note->second.picture;
  // As large as the cell allows, without changing its shape.
  const double width = pictureWidthGetter(picture);
  const double height = pictureHeightGetter(picture);
  // Leaves a margin of 2 on each side. In a 64 by 28 cell, a 200 by 100 picture gets min(60 / 200,
  // 24 / 100) = 0.24 and is drawn 48 by 24. A small picture is enlarged by the same rule.
  const double scale =
      std::min((graphicsWidthGetter(g, 0) - 4) / width, (graphicsHeightGetter(g, 0) - 4) / height);
  RuntimeGraphicsDrawPicture(g, picture, 2, 2, width * scale, height * scale, 0, 0, width, height);
  return true;
}

std::string NotesList::ToJson() const {
  const Array<Object> notes;
  const auto add = [&](const std::string& folder, const NoteSummary& note) {
    const Object entry = New("Dictionary");
    dictionaryValueSetter(entry, Box("folder"), Box(folder));
    dictionaryValueSetter(entry, Box("title"), Box(note.title));
    dictionaryValueSetter(entry, Box("modified"), Box(note.modified));
    dictionaryValueSetter(entry, Box("picture"), Box(static_cast<bool>(note.picture)));
    notes.Append(entry);
  };
  // A closed folder's notes are not rows, and come in the store's order.
  const int64_t count = listCountGetter(mList, 0);
  // The name from the last folder row passed, which the note rows below it belong to.
  std::string folder;
  for (int64_t row = 0; row < count; ++row) {
    const int64_t id = IdAt(row);
    if (!listGetFolder(mList, row)) {
      add(folder, mNotes.at(id));
      continue;
    }
    folder = Take(listGetCell(mList, row, kTitleColumn));
    // An open folder's notes follow as rows of their own; adding them here too would list them
    // twice.
    if (listGetExpanded(mList, row)) continue;
    for (const auto& [noteId, note] : mNotes) {
      if (note.folder == id) add(folder, note);
    }
  }
  return Take(GenerateJSONString(Box(notes), /*format=*/nullptr, /*expanded=*/true)) + '\n';
}

}  // namespace notebook
