/*
 * Describes the classic file and stream classes, and converts between path strings and FolderItem
 * objects for the rest of the program.
 */
#include "standin/files.h"

#include "standin/class_builder.h"
#include "vell/folder_item.h"
#include "vell/streams.h"
#include "vell/virtual_volume.h"

namespace standin {
namespace {

const BuiltInClasses kFiles = {
    {.name = "FolderItem", .release = FolderItemDestructor},
    {.name = "_FolderItemIterator", .destructor = FolderItemIterator_Destructor},
    {.name = "Permissions", .construct = PermissionsInitializer},
    {.name = "SpecialFolder"},
    {.name = "VirtualVolume", .release = VirtVolDestructor},
    {.name = "BinaryStream",
     .construct = BinaryStreamInitializer,
     .release = BinaryStreamDestructor},
    {.name = "TextInputStream",
     .construct = TextInputStreamInitializer,
     .release = TextInputStreamDestructor},
    {.name = "TextOutputStream",
     .construct = TextOutputStreamInitializer,
     .release = TextOutputStreamDestructor},
};

}  // namespace

// The path is read in the platform's native form, as kVellPathNative says, so it is not a URL.
Object FolderItemAt(std::string_view path) {
  return Own(RuntimeGetTrueFolderItem(Str(path), kVellPathNative));
}

// A null item gives the text "Nil" and never reaches the getter, so callers can print any result.
std::string PathOf(RuntimeObject* item) {
  return item ? Take(fileAbsolutePathGetter(item)) : "Nil";
}

}  // namespace standin
