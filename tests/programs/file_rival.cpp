// Does one thing to a file, for a test that runs it beside a rival, and prints the last error code
// or, for "writeable", the answer:
//   rename PATH NAME     gives the item at PATH the name NAME
//   writeable PATH       asks whether the item at PATH could be written: 1 or 0
//   append PATH TEXT     appends TEXT to the text file at PATH
//   removetree PATH      removes the folder at PATH and all that it holds

#include <iostream>
#include <string_view>

#include "standin/class_builder.h"
#include "standin/files.h"
#include "vell/folder_item.h"
#include "vell/streams.h"

using namespace standin;

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  StandinBindClasses();
  const std::string_view command = argv[1];
  const Object item = FolderItemAt(argv[2]);
  if (command == "rename") fileNameSetter(item, Str(argv[3]));
  if (command == "writeable") {
    std::cout << FolderItemIsCurrentlyWriteable(item) << std::endl;
    return 0;
  }
  if (command == "removetree") FolderItem_RemoveFolderAndContents(item);
  if (command == "append") {
    const Object stream = Own(FolderItemAppendTextFile(item));
    TextOutputStreamWrite(stream, Str(argv[3]));
    TextOutputStreamClose(stream);
  }
  std::cout << FolderItemGetLastError(item) << std::endl;
}
