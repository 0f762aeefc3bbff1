// VirtualVolume: a tree of folders and files inside one file of less than 2 GiB.
//
// Its items are classic FolderItems. Their paths begin with two slashes, and their names ignore
// ASCII case and are cut to 223 bytes. A file cannot be created over one that exists, is always
// opened for writing too, and cannot be deleted while it is open. Nothing here raises: a failure
// shows as Nil, or in the last error code of the item or the stream.
//
// A volume stays open as long as one of its items or streams exists.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// An empty volume in place of whatever the file held.
VELL_API RuntimeObject* FolderItemCreateVirtualVolume(RuntimeObject* item);
// Nil for a file that is no volume. One that cannot be written, or has a writer already, opens all
// the same, and every change to it fails.
VELL_API RuntimeObject* FolderItemOpenAsVirtualVolume(RuntimeObject* item);
// The volume that holds the item; Nil for an item on disk.
VELL_API RuntimeObject* folderVirtVolGetter(RuntimeObject* item);

VELL_API RuntimeObject* VirtVolRootGetter(RuntimeObject* self);
// Stores the volume's index of blocks. A program that ends without it loses nothing but what its
// open streams have added since they were flushed.
VELL_API void VirtVolFlush(RuntimeObject* self);
VELL_API void VirtVolDestructor(RuntimeObject* self);

VELL_END_DECLS
