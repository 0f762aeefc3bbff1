// The classic FolderItem, which names a file or a folder, with its Permissions, the well-known
// folders and the application's document types. vell/streams.h opens files.
//
// An operation on the file system raises nothing when it fails. FolderItemGetLastError tells, until
// the next operation or query: 0, an errno value, or kVellFileNameTaken.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

enum { kVellFileNameTaken = 102 };

// How a path is written. A relative native path starts at the application's folder, and a SaveInfo
// is accepted in place of a native path.
enum {
  kVellPathInExistingFolder = 0,  // Native; the item's folder must exist.
  kVellPathShell = 1,             // With backslash escapes; one that is not absolute raises.
  kVellPathURL = 2,               // "file://", without a host.
  kVellPathNative = 3
};

// Making items. All but the "True" forms follow a symbolic link, by one level.

// Nil when the path is not valid in its mode.
VELL_API RuntimeObject* RuntimeGetFolderItem(stringStorage* path, int64_t pathMode);
VELL_API RuntimeObject* RuntimeGetTrueFolderItem(stringStorage* path, int64_t pathMode);
// For plug-ins. Nil unless the item's folder exists.
VELL_API RuntimeObject* FolderItemFromPath(const char* path);
// Names the application's folder.
VELL_API void FolderItemPathCtorNoParams(RuntimeObject* self);
// A path that is not valid raises UnsupportedFormatException.
VELL_API void FolderItemPathCtor(RuntimeObject* self, stringStorage* path, int64_t pathMode);
// Any mode but shell, URL and native raises InvalidArgumentException.
VELL_API void FolderItemPathModeAndAliasCtor(RuntimeObject* self, stringStorage* path,
                                             int64_t pathMode, bool followAlias);
VELL_API void FolderItemCopyCtor(RuntimeObject* self, RuntimeObject* other);
VELL_API void FolderItemDestructor(RuntimeObject* self);

// Neighbours. Each is of the class of `self`, and Nil when there is none.

// The child need not exist, and its name may hold "/".
VELL_API RuntimeObject* FolderChild(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* FolderTrueChild(RuntimeObject* self, stringStorage* name);
// From 1, in the order of the file system. A lower index raises OutOfBoundsException.
VELL_API RuntimeObject* FolderItemItem(RuntimeObject* self, int32_t index);
VELL_API RuntimeObject* FolderItemTrueItem(RuntimeObject* self, int32_t index);
VELL_API RuntimeObject* folderParentGetter(RuntimeObject* self);
VELL_API int64_t fileCountGetter(RuntimeObject* self);
// Like GetSpecialFolder. `self` may be Nil.
VELL_API RuntimeObject* folderFindFolder(RuntimeObject* self, int64_t code);

// The way to walk a large folder. Anything but an existing folder raises IOException; one that
// cannot be listed gives Nil.
VELL_API RuntimeObject* FolderItem_Children(RuntimeObject* self, bool resolveAliases);
VELL_API bool FolderItemIterator_MoveNext(RuntimeObject* iterator);
VELL_API RuntimeObject* FolderItemIterator_Value(RuntimeObject* iterator);
VELL_API void FolderItemIterator_Destructor(RuntimeObject* iterator);

// Names and paths, in UTF-8. Paths are not normalised, and a folder's ends with "/".

VELL_API stringStorage* fileNameGetter(RuntimeObject* self);
// Renames the item. It never replaces another.
VELL_API void fileNameSetter(RuntimeObject* self, stringStorage* name);
VELL_API stringStorage* FileDisplayNameGetter(RuntimeObject* self);
VELL_API stringStorage* FolderItemPathGetter(RuntimeObject* self);
VELL_API stringStorage* fileAbsolutePathGetter(RuntimeObject* self);
VELL_API stringStorage* QUIMpathFromFolderItem(RuntimeObject* self);
VELL_API stringStorage* FileShellPathGetter(RuntimeObject* self);
VELL_API stringStorage* FileURLGetter(RuntimeObject* self);

// Which paths a SaveInfo holds. Without an item to be relative to, it is the absolute one.
enum { kVellSaveInfoBoth = 0, kVellSaveInfoRelative = 1, kVellSaveInfoAbsolute = 2 };

// Bytes from which the item can be found again.
VELL_API stringStorage* FolderItemGetSaveInfo(RuntimeObject* self, RuntimeObject* relativeTo,
                                              int32_t mode);
// The item of a SaveInfo that was made relative to `self`, or Nil.
VELL_API RuntimeObject* FolderItemGetRelative(RuntimeObject* self, stringStorage* saveInfo);

// Attributes. Each is asked of the file system anew.

VELL_API bool fileExistsGetter(RuntimeObject* self);
// False for a link to a folder.
VELL_API bool fileDirectoryGetter(RuntimeObject* self);
VELL_API bool fileAliasGetter(RuntimeObject* self);
VELL_API int64_t fileSizeGetter(RuntimeObject* self);
// There are no resource forks: always 0.
VELL_API int64_t fileRFSizeGetter(RuntimeObject* self);
// The name of the registered file type that fits best.
VELL_API stringStorage* fileTypeGetter(RuntimeObject* self);
// An item is hidden by a dot before its name, so the setter renames it.
VELL_API bool fileVisibleGetter(RuntimeObject* self);
VELL_API void fileVisibleSetter(RuntimeObject* self, bool visible);
// Always true; the setter has no effect.
VELL_API bool FileExtensionVisibleGetter(RuntimeObject* self);
VELL_API void FileExtensionVisibleSetter(RuntimeObject* self, bool visible);
// Whether the item cannot be written; the setter has no effect.
VELL_API bool fileLockedGetter(RuntimeObject* self);
VELL_API void fileLockedSetter(RuntimeObject* self, bool locked);
VELL_API bool FolderItemIsCurrentlyReadable(RuntimeObject* self);
// For a missing item, whether it could be created.
VELL_API bool FolderItemIsCurrentlyWriteable(RuntimeObject* self);
// By name. The setters ignore an empty one.
VELL_API stringStorage* FolderItemOwnerGetter(RuntimeObject* self);
VELL_API void FolderItemOwnerSetter(RuntimeObject* self, stringStorage* name);
VELL_API stringStorage* FolderItemGroupGetter(RuntimeObject* self);
VELL_API void FolderItemGroupSetter(RuntimeObject* self, stringStorage* name);
// The POSIX mode bits.
VELL_API int64_t FolderItemGetPermissions(RuntimeObject* self);
VELL_API void FolderItemSetPermissionsInteger(RuntimeObject* self, int64_t bits);
VELL_API void FolderItemSetPermissionsClass(RuntimeObject* self, RuntimeObject* permissions);

// Dates, in whole seconds. Every setter ignores Nil.

// The time of the last change of status. Setting it raises UnsupportedOperationException.
VELL_API RuntimeObject* folderGetCreation(RuntimeObject* self);
VELL_API void folderSetCreation(RuntimeObject* self, RuntimeObject* date);
VELL_API RuntimeObject* FolderItemCreationDateTimeGetter(RuntimeObject* self);
VELL_API void FolderItemCreationDateTimeSetter(RuntimeObject* self, RuntimeObject* dateTime);
// A Date shows the moment at today's offset from UTC, a DateTime at the offset of its own day.
VELL_API RuntimeObject* folderGetModified(RuntimeObject* self);
VELL_API void folderSetModified(RuntimeObject* self, RuntimeObject* date);
VELL_API RuntimeObject* FolderItemModificationDateTimeGetter(RuntimeObject* self);
VELL_API void FolderItemModificationDateTimeSetter(RuntimeObject* self, RuntimeObject* dateTime);

// Operations.

VELL_API void FolderItemCreateAsFolder(RuntimeObject* self);
// A folder must be empty.
VELL_API void FolderItemDelete(RuntimeObject* self);
// Links inside are removed, never followed.
VELL_API void FolderItem_RemoveFolderAndContents(RuntimeObject* self);
// Into the destination if that is a folder, else in its place, and a folder into one of the same
// name there, entry by entry. `self` keeps its path. A file that is replaced keeps its owner and
// permissions, and a link to it is followed. The copy is made whole beside it and then takes its
// place, unless the folder may not be written or the owner cannot be given to another file. Then
// the file is written over, but only if the disk has room for all of it: else the copy fails with
// ENOSPC (EFBIG beyond this process's limit on a file's size) and leaves it as it was. Another
// writer or a quota that fills the disk meanwhile cannot be foreseen, and cuts such a file short.
// Any other failure is EIO.
VELL_API void FolderItemCopyFileTo(RuntimeObject* self, RuntimeObject* destination);
// The same. It fails with EXDEV between file systems, and with EINVAL for a link that would take
// the place of the file it leads to.
VELL_API void FolderItemMoveFileTo(RuntimeObject* self, RuntimeObject* destination);
VELL_API void FolderItemImpMakeFileExecutable(RuntimeObject* self);
// Starts a program, or has the desktop open anything else, without waiting. The parameters are one
// argument, and `activate` has no effect.
VELL_API void FolderItemLaunch(RuntimeObject* self, bool activate);
VELL_API void FolderItemLaunchWithParameters(RuntimeObject* self, stringStorage* parameters,
                                             bool activate);
// There are no resource forks: always Nil.
VELL_API RuntimeObject* FolderItemOpenResourceMovie(RuntimeObject* self, int64_t id);

VELL_API int64_t FolderItemGetLastError(RuntimeObject* self);
VELL_API void FolderItemSetLastError(RuntimeObject* self, int64_t code);
// Empty for every error but that of a folder that is not empty.
VELL_API stringStorage* FolderItemGetLastErrorMessage(RuntimeObject* self);

// Permissions: a set of mode bits. Each Boolean property passes the mask of its own.

VELL_API void PermissionsInitializer(RuntimeObject* self);
VELL_API void PermissionsCtor(RuntimeObject* self, int64_t bits);
VELL_API bool PermissionsGetter(RuntimeObject* self, uint32_t mask);
VELL_API void PermissionsSetter(RuntimeObject* self, uint32_t mask, bool value);

// Well-known places.

// The mount points, from 0, which is the root. Nil for any other index.
VELL_API RuntimeObject* getVolume(int64_t index);
VELL_API int64_t getVolumeCount(void);
// A new empty file. Whatever has its name at exit is deleted, unless it is open for writing.
VELL_API RuntimeObject* getTemporaryFolderItem(void);
// A new SpecialFolder object.
VELL_API RuntimeObject* systemGetSpecialFoldersClass(void);
// The codes run from 1001 to 1048. Nil for one that names no folder here.
VELL_API RuntimeObject* GetSpecialFolder(RuntimeObject* self, int64_t code);
// Raises PlatformNotSupportedException.
VELL_API RuntimeObject* GetSpecialFolderFromCode(RuntimeObject* self, uint32_t code);

// Document types. Only the name and the ";"-separated extensions matter on this platform.

VELL_API void RuntimeRegisterFileType(stringStorage* name, stringStorage* typeCode,
                                      stringStorage* creatorCode, stringStorage* extensions,
                                      stringStorage* identifiers);
// Removes the oldest type of that name.
VELL_API void RuntimeDeregisterFileType(stringStorage* name);

VELL_END_DECLS
