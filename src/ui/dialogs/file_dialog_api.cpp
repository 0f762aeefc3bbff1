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

FolderItemDialogData& DialogOf(RuntimeObject* self) {
  return *static_cast<FolderItemDialogData*>(self);
}

std::vector<ObjectHandle> AskForItems(const FolderItemDialogData& dialog) {
  if (!VELL_CHECK_AS(dialog.kind, "0")) return {};
  FolderItemImp* folder = FolderItemImpOf(dialog.initialDirectory.Get());
  const std::vector<string> paths = RunFileChooser({
      .kind = *dialog.kind,
      .title = dialog.title,
      .initialFolder = folder ? folder->AbsolutePath() : string(),
      .suggestedName = dialog.suggestedFileName,
      .types = FileTypeListFromFilter(dialog.filter),
      .multiSelect = dialog.multiSelect,
  });

  std::vector<ObjectHandle> items;
  for (const string& path : paths) {
    if (ObjectHandle item = NewFolderItemFromPath(path)) items.push_back(std::move(item));
  }
  return items;
}

// A new FolderItem for the target of a link; any other item itself.
ObjectHandle ResolvedItem(const ObjectHandle& item) {
  FolderItemImp* imp = CheckedFolderItemImp(item.Get(), "folderObj->mImp");
  FolderItemImpPtr target = imp ? imp->ResolveAlias() : nullptr;
  return target ? NewFolderItem(std::move(target)) : item;
}

RuntimeObject* ShowNewDialog(const ClassDefinition& type, StringRef filter, StringRef name) {
  const ObjectHandle dialog = type.NewInstance();
  if (!dialog) return nullptr;
  DialogOf(dialog.Get()).filter = string(filter);
  DialogOf(dialog.Get()).suggestedFileName = string(name);
  return FolderItemDialogShowModal(dialog.Get());
}

}  // namespace
}  // namespace vell

using namespace vell;

void FolderItemDialogInitializer(RuntimeObject* self) {
  FolderItemDialogData& dialog = DialogOf(self);
  if (dialog.kind) return;
  dialog.top = kNoPosition;
  dialog.left = kNoPosition;
}

void OpenDialogInitializer(RuntimeObject* self) { DialogOf(self).kind = FileChooserKind::kOpen; }

void SaveAsDialogInitializer(RuntimeObject* self) { DialogOf(self).kind = FileChooserKind::kSave; }

void SelectFolderDialogInitializer(RuntimeObject* self) {
  DialogOf(self).kind = FileChooserKind::kSelectFolder;
}

// The Strings go with the record.
void FolderItemDialogFinalizer(RuntimeObject* self) {
  DialogOf(self).initialDirectory = nullptr;
  DialogOf(self).results.clear();
}

stringStorage* FolderItemDialogTitleGetter(RuntimeObject* self) {
  return DialogOf(self).title.Retain();
}

void FolderItemDialogTitleSetter(RuntimeObject* self, stringStorage* title) {
  DialogOf(self).title = string(title);
}

stringStorage* FolderItemDialogSuggestedFileNameGetter(RuntimeObject* self) {
  return DialogOf(self).suggestedFileName.Retain();
}

void FolderItemDialogSuggestedFileNameSetter(RuntimeObject* self, stringStorage* name) {
  DialogOf(self).suggestedFileName = string(name);
}

stringStorage* FolderItemDialogFilterGetter(RuntimeObject* self) {
  return DialogOf(self).filter.Retain();
}

void FolderItemDialogFilterSetter(RuntimeObject* self, stringStorage* filter) {
  DialogOf(self).filter = string(filter);
}

stringStorage* FolderItemDialogActionButtonCaptionGetter(RuntimeObject* self) {
  return DialogOf(self).actionButtonCaption.Retain();
}

void FolderItemDialogActionButtonCaptionSetter(RuntimeObject* self, stringStorage* caption) {
  DialogOf(self).actionButtonCaption = string(caption);
}

stringStorage* FolderItemDialogCancelButtonCaptionGetter(RuntimeObject* self) {
  return DialogOf(self).cancelButtonCaption.Retain();
}

void FolderItemDialogCancelButtonCaptionSetter(RuntimeObject* self, stringStorage* caption) {
  DialogOf(self).cancelButtonCaption = string(caption);
}

stringStorage* FolderItemDialogPromptTextGetter(RuntimeObject* self) {
  return DialogOf(self).promptText.Retain();
}

void FolderItemDialogPromptTextSetter(RuntimeObject* self, stringStorage* text) {
  DialogOf(self).promptText = string(text);
}

RuntimeObject* FolderItemDialogInitialDirectoryGetter(RuntimeObject* self) {
  return DialogOf(self).initialDirectory.Retain();
}

void FolderItemDialogInitialDirectorySetter(RuntimeObject* self, RuntimeObject* folder) {
  DialogOf(self).initialDirectory = ObjectHandle(folder);
}

int64_t FolderItemDialogTopGetter(RuntimeObject* self, uint32_t) { return DialogOf(self).top; }
void FolderItemDialogTopSetter(RuntimeObject* self, int64_t top) { DialogOf(self).top = top; }
int64_t FolderItemDialogLeftGetter(RuntimeObject* self, uint32_t) { return DialogOf(self).left; }
void FolderItemDialogLeftSetter(RuntimeObject* self, int64_t left) { DialogOf(self).left = left; }

RuntimeObject* FolderItemDialogShowModal(RuntimeObject* self) {
  // A timer may let go of the dialog while it is shown.
  const Handle<FolderItemDialogData> dialog(&DialogOf(self));
  dialog->results.clear();
  dialog->results = AskForItems(*dialog);
  return FolderItemDialogResultGetter(self);
}

RuntimeObject* FolderItemDialogShowWithin(RuntimeObject* self, RuntimeObject*) {
  return FolderItemDialogShowModal(self);
}

RuntimeObject* FolderItemDialogResultGetter(RuntimeObject* self) {
  const std::vector<ObjectHandle>& results = DialogOf(self).results;
  return results.empty() ? nullptr : ResolvedItem(results.front()).Release();
}

bool OpenDialogMultiSelectGet(RuntimeObject* self) { return DialogOf(self).multiSelect; }

void OpenDialogMultiSelectSet(RuntimeObject* self, bool multiSelect) {
  DialogOf(self).multiSelect = multiSelect;
}

int64_t OpenDialogCount(RuntimeObject* self) { return std::ssize(DialogOf(self).results); }

RuntimeObject* OpenDialogItem(RuntimeObject* self, int64_t index, bool resolveAlias) {
  if (index < 0 || index >= OpenDialogCount(self)) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  const ObjectHandle& item = DialogOf(self).results[index];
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
