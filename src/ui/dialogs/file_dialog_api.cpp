/*
 * Implements the runtime's open, save and select-folder dialogs on top of RunFileChooser. One
 * record serves all the classes: the initializers set its kind, the setters fill in its fields,
 * and FolderItemDialogShowModal turns those into a request and keeps the chosen items in the
 * record. The result getters read from there until the next showing replaces them. The three
 * Runtime functions at the end do all of this in one call with a temporary dialog.
 */
#include <optional>
#include <utility>
#include <vector>

#include "core/exception/raise.h"
#include "services/files/folder_item.h"
#include "ui/dialogs/file_chooser.h"
#include "vell/file_dialog.h"

namespace vell {
namespace {

// The record of all four dialog classes.
struct FolderItemDialogData : RuntimeObject {
  std::optional<FileChooserKind> kind;  // none for the base class, which cannot be shown
  int64_t top = 0;
  int64_t left = 0;
  string title;
  string actionButtonCaption;
  string cancelButtonCaption;
  string suggestedFileName;
  string promptText;
  string filter;
  ObjectHandle initialDirectory;
  std::vector<ObjectHandle> results;  // of the last showing
  bool multiSelect = false;
};

ClassDecl<FolderItemDialogData> FolderItemDialogClass("FolderItemDialog");

constinit const ClassDefinition kOpenDialogClass("OpenDialog");
constinit const ClassDefinition kSaveAsDialogClass("SaveAsDialog");
constinit const ClassDefinition kSelectFolderDialogClass("SelectFolderDialog");

constexpr int64_t kNoPosition = -1;

// Turns the record into a chooser request and the answer into items. Nothing is shown for a record
// without a kind, and the list is then empty, just as it is after a cancel.
std::vector<ObjectHandle> AskForItems(const FolderItemDialogData& dialog) {
  if (!VELL_CHECK_AS(dialog.kind, "0")) return {};
  FolderItemImp* folder = FolderItemImpOf(dialog.initialDirectory.Get());
  // The path of a folder inside a virtual volume reads like one on disk, which it is not.
  const bool isOnDisk = folder && !folder->IsVirtual();
  // The request takes its values before the chooser opens, so a handler that changes the dialog
  // meanwhile affects the next showing and not this one. Without a folder on disk the initial
  // folder stays empty, and the chooser is not told where to start.
  const std::vector<string> paths = RunFileChooser({
      .kind = *dialog.kind,
      .title = dialog.title,
      .initialFolder = isOnDisk ? folder->AbsolutePath() : string(),
      .suggestedName = dialog.suggestedFileName,
      .types = FileTypeListFromFilter(dialog.filter),
      .multiSelect = dialog.multiSelect,
  });

  std::vector<ObjectHandle> items;
  for (const string& path : paths) {
    // A path for which no item can be made is left out, so there may be fewer items than paths.
    // The others keep their order.
    if (ObjectHandle item = NewFolderItemFromPath(path)) items.push_back(std::move(item));
  }
  return items;
}

// A new FolderItem for the target of a link; any other item itself.
ObjectHandle ResolvedItem(const ObjectHandle& item) {
  // Without an imp, or when ResolveAlias finds no target, the caller gets a handle to the item it
  // passed in.
  FolderItemImp* imp = CheckedFolderItemImp(item.Get(), "folderObj->mImp");
  FolderItemImpPtr target = imp ? imp->ResolveAlias() : nullptr;
  return target ? NewFolderItem(std::move(target)) : item;
}

// Creates a dialog for one showing. The handle lets go of the dialog on return, while the result
// carries a reference of its own for the caller. Nil if no dialog could be made, if the user
// cancels or if no item comes of the chosen path.
RuntimeObject* ShowNewDialog(const ClassDefinition& type, StringRef filter, StringRef name) {
  const ObjectHandle dialog = type.NewInstance();
  auto* data = FolderItemDialogClass.GetDataIfInstance(dialog.Get());
  if (!data) return nullptr;
  data->filter = string(filter);
  data->suggestedFileName = string(name);
  return FolderItemDialogShowModal(dialog.Get());
}

}  // namespace
}  // namespace vell

using namespace vell;

void FolderItemDialogInitializer(RuntimeObject* self) {
  FolderItemDialogData* dialog = RecordOrRaise<FolderItemDialogData>(self);
  // Where the kind is already set, top and left keep the 0 they start with; otherwise both become
  // -1. The outcome thus depends on whether this runs before or after the initializer that sets
  // the kind.
  if (!dialog || dialog->kind) return;
  dialog->top = kNoPosition;
  dialog->left = kNoPosition;
}

// The kind is what makes a dialog showable: AskForItems gives up without one, and the chooser
// picks its GTK action, its filters and its way of asking by it.
void OpenDialogInitializer(RuntimeObject* self) {
  SetField<&FolderItemDialogData::kind>(self, FileChooserKind::kOpen);
}

void SaveAsDialogInitializer(RuntimeObject* self) {
  SetField<&FolderItemDialogData::kind>(self, FileChooserKind::kSave);
}

void SelectFolderDialogInitializer(RuntimeObject* self) {
  SetField<&FolderItemDialogData::kind>(self, FileChooserKind::kSelectFolder);
}

// The Strings go with the record.
void FolderItemDialogFinalizer(RuntimeObject* self) {
  FolderItemDialogData* dialog = RecordOrRaise<FolderItemDialogData>(self);
  if (!dialog) return;
  // These fields refer to other objects, which are let go here and not first when the record
  // itself goes.
  dialog->initialDirectory = nullptr;
  dialog->results.clear();
}

// This accessor and those that follow name their field by a member pointer, so a new property
// takes a field in the record and a pair of functions like these.
stringStorage* FolderItemDialogTitleGetter(RuntimeObject* self) {
  return GetField<&FolderItemDialogData::title>(self);
}

void FolderItemDialogTitleSetter(RuntimeObject* self, stringStorage* title) {
  SetField<&FolderItemDialogData::title>(self, title);
}

stringStorage* FolderItemDialogSuggestedFileNameGetter(RuntimeObject* self) {
  return GetField<&FolderItemDialogData::suggestedFileName>(self);
}

void FolderItemDialogSuggestedFileNameSetter(RuntimeObject* self, stringStorage* name) {
  SetField<&FolderItemDialogData::suggestedFileName>(self, name);
}

stringStorage* FolderItemDialogFilterGetter(RuntimeObject* self) {
  return GetField<&FolderItemDialogData::filter>(self);
}

// The filter is kept as plain text and is split into file types at each showing, so a change
// counts from the next one.
void FolderItemDialogFilterSetter(RuntimeObject* self, stringStorage* filter) {
  SetField<&FolderItemDialogData::filter>(self, filter);
}

stringStorage* FolderItemDialogActionButtonCaptionGetter(RuntimeObject* self) {
  return GetField<&FolderItemDialogData::actionButtonCaption>(self);
}

void FolderItemDialogActionButtonCaptionSetter(RuntimeObject* self, stringStorage* caption) {
  SetField<&FolderItemDialogData::actionButtonCaption>(self, caption);
}

stringStorage* FolderItemDialogCancelButtonCaptionGetter(RuntimeObject* self) {
  return GetField<&FolderItemDialogData::cancelButtonCaption>(self);
}

void FolderItemDialogCancelButtonCaptionSetter(RuntimeObject* self, stringStorage* caption) {
  SetField<&FolderItemDialogData::cancelButtonCaption>(self, caption);
}

stringStorage* FolderItemDialogPromptTextGetter(RuntimeObject* self) {
  return GetField<&FolderItemDialogData::promptText>(self);
}

void FolderItemDialogPromptTextSetter(RuntimeObject* self, stringStorage* text) {
  SetField<&FolderItemDialogData::promptText>(self, text);
}

RuntimeObject* FolderItemDialogInitialDirectoryGetter(RuntimeObject* self) {
  return GetField<&FolderItemDialogData::initialDirectory>(self);
}

// Whether the folder is on disk or inside a virtual volume is looked at when the dialog is shown,
// not here.
void FolderItemDialogInitialDirectorySetter(RuntimeObject* self, RuntimeObject* folder) {
  SetField<&FolderItemDialogData::initialDirectory>(self, folder);
}

int64_t FolderItemDialogTopGetter(RuntimeObject* self, uint32_t) {
  return GetField<&FolderItemDialogData::top>(self);
}

void FolderItemDialogTopSetter(RuntimeObject* self, int64_t top) {
  SetField<&FolderItemDialogData::top>(self, top);
}

int64_t FolderItemDialogLeftGetter(RuntimeObject* self, uint32_t) {
  return GetField<&FolderItemDialogData::left>(self);
}

void FolderItemDialogLeftSetter(RuntimeObject* self, int64_t left) {
  SetField<&FolderItemDialogData::left>(self, left);
}

RuntimeObject* FolderItemDialogShowModal(RuntimeObject* self) {
  // A timer may let go of the dialog while it is shown.
  const Handle<FolderItemDialogData> dialog(RecordOrRaise<FolderItemDialogData>(self));
  if (!dialog) return nullptr;
  // Handlers may run while the chooser is open. Clearing first means that they find a count of 0
  // and not the items of the showing before.
  dialog->results.clear();
  dialog->results = AskForItems(*dialog);
  // After a cancel the list is empty, so this gives Nil.
  return FolderItemDialogResultGetter(self);
}

RuntimeObject* FolderItemDialogShowWithin(RuntimeObject* self, RuntimeObject*) {
  return FolderItemDialogShowModal(self);
}

// Gives the first chosen item with links resolved, as a reference that the caller owns. The list
// keeps the link itself, so it is resolved anew on each call, and two calls for a link give two
// different objects. Nil before the first showing and after a cancel.
RuntimeObject* FolderItemDialogResultGetter(RuntimeObject* self) {
  const FolderItemDialogData* dialog = RecordOrRaise<FolderItemDialogData>(self);
  if (!dialog || dialog->results.empty()) return nullptr;
  return ResolvedItem(dialog->results.front()).Release();
}

bool OpenDialogMultiSelectGet(RuntimeObject* self) {
  return GetField<&FolderItemDialogData::multiSelect>(self);
}

void OpenDialogMultiSelectSet(RuntimeObject* self, bool multiSelect) {
  SetField<&FolderItemDialogData::multiSelect>(self, multiSelect);
}

int64_t OpenDialogCount(RuntimeObject* self) {
  const FolderItemDialogData* dialog = RecordOrRaise<FolderItemDialogData>(self);
  return dialog ? std::ssize(dialog->results) : 0;
}

// Gives one of the chosen items as a reference that the caller owns. With resolveAlias a link is
// replaced by its target; without it the caller gets the very object in the list.
RuntimeObject* OpenDialogItem(RuntimeObject* self, int64_t index, bool resolveAlias) {
  const FolderItemDialogData* dialog = RecordOrRaise<FolderItemDialogData>(self);
  if (!dialog) return nullptr;
  // Indexes start at 0: with three results 0 to 2 are valid, while -1 and 3 raise. After a cancel
  // every index raises.
  if (index < 0 || index >= std::ssize(dialog->results)) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  const ObjectHandle& item = dialog->results[index];
  return resolveAlias ? ResolvedItem(item).Release() : item.Retain();
}

RuntimeObject* RuntimeGetOpenFolderItem(stringStorage* filter) {
  return ShowNewDialog(kOpenDialogClass, filter, nullptr);
}

RuntimeObject* RuntimeGetSaveFolderItem(stringStorage* filter, stringStorage* defaultName) {
  return ShowNewDialog(kSaveAsDialogClass, filter, defaultName);
}

RuntimeObject* RuntimeSelectFolder() {
  return ShowNewDialog(kSelectFolderDialogClass, nullptr, nullptr);
}
