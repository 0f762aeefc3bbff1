/*
 * Declares the Vell.IO file classes and creates folder items and text encodings from plain
 * strings.
 */
#include "standin/io.h"

#include "standin/class_builder.h"
#include "vell/io.h"
#include "vell/text.h"

namespace standin {
namespace {

const BuiltInClasses kIO = {
    {.name = "vell.IO.FolderItem"},       {.name = "Vell.IO._FolderItemIterator"},
    {.name = "Vell.IO.BinaryStream"},     {.name = "Vell.IO.TextInputStream"},
    {.name = "Vell.IO.TextOutputStream"},
};

}  // namespace

// The class name starts with a small "vell", just as in the table.
Object NewFolderItem(std::string_view path) {
  Object item = New("vell.IO.FolderItem");
  FolderItem_Constructor(item, Txt(path), false);
  return item;
}

Object EncodingNamed(std::string_view name) { return Own(TextEncoding_FromIANAName(Txt(name))); }

}  // namespace standin
