// Asking the user for a file or folder: "FolderItemDialog" and its subclasses "OpenDialog",
// "SaveAsDialog" and "SelectFolderDialog".
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// The base class's initializer runs before the subclass's.
VELL_API void FolderItemDialogInitializer(RuntimeObject* self);
VELL_API void OpenDialogInitializer(RuntimeObject* self);
VELL_API void SaveAsDialogInitializer(RuntimeObject* self);
VELL_API void SelectFolderDialogInitializer(RuntimeObject* self);
VELL_API void FolderItemDialogFinalizer(RuntimeObject* self);

VELL_API stringStorage* FolderItemDialogTitleGetter(RuntimeObject* self);
VELL_API void FolderItemDialogTitleSetter(RuntimeObject* self, stringStorage* title);
VELL_API stringStorage* FolderItemDialogSuggestedFileNameGetter(RuntimeObject* self);
VELL_API void FolderItemDialogSuggestedFileNameSetter(RuntimeObject* self, stringStorage* name);
// Names of registered file types, separated by ";". A name to save under gets the first extension
// of the type that the user selects.
VELL_API stringStorage* FolderItemDialogFilterGetter(RuntimeObject* self);
VELL_API void FolderItemDialogFilterSetter(RuntimeObject* self, stringStorage* filter);
VELL_API RuntimeObject* FolderItemDialogInitialDirectoryGetter(RuntimeObject* self);
VELL_API void FolderItemDialogInitialDirectorySetter(RuntimeObject* self, RuntimeObject* folder);

// These are kept, but have no effect on this platform. Top and Left start as -1.
VELL_API int64_t FolderItemDialogTopGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void FolderItemDialogTopSetter(RuntimeObject* self, int64_t top);
VELL_API int64_t FolderItemDialogLeftGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void FolderItemDialogLeftSetter(RuntimeObject* self, int64_t left);
VELL_API stringStorage* FolderItemDialogActionButtonCaptionGetter(RuntimeObject* self);
VELL_API void FolderItemDialogActionButtonCaptionSetter(RuntimeObject* self,
                                                        stringStorage* caption);
VELL_API stringStorage* FolderItemDialogCancelButtonCaptionGetter(RuntimeObject* self);
VELL_API void FolderItemDialogCancelButtonCaptionSetter(RuntimeObject* self,
                                                        stringStorage* caption);
VELL_API stringStorage* FolderItemDialogPromptTextGetter(RuntimeObject* self);
VELL_API void FolderItemDialogPromptTextSetter(RuntimeObject* self, stringStorage* text);

// Both wait for the user's answer and give the Result. The window has no effect on this platform.
VELL_API RuntimeObject* FolderItemDialogShowModal(RuntimeObject* self);
VELL_API RuntimeObject* FolderItemDialogShowWithin(RuntimeObject* self, RuntimeObject* window);

// The first item that was chosen in the last showing, or its target if it is a link. Nil if the
// user cancelled.
VELL_API RuntimeObject* FolderItemDialogResultGetter(RuntimeObject* self);

VELL_API bool OpenDialogMultiSelectGet(RuntimeObject* self);
VELL_API void OpenDialogMultiSelectSet(RuntimeObject* self, bool multiSelect);
VELL_API int64_t OpenDialogCount(RuntimeObject* self);
// The index counts from 0; a bad one raises OutOfBoundsException.
VELL_API RuntimeObject* OpenDialogItem(RuntimeObject* self, int64_t index, bool resolveAlias);

// Each shows a dialog of its own and gives the Result.
VELL_API RuntimeObject* RuntimeGetOpenFolderItem(stringStorage* filter);
VELL_API RuntimeObject* RuntimeGetSaveFolderItem(stringStorage* filter, stringStorage* defaultName);
VELL_API RuntimeObject* RuntimeSelectFolder(void);

VELL_END_DECLS
