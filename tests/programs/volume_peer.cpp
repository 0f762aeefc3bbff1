// Works on the files in the root of a virtual volume as its input tells it, and answers each line
// with the last error code. It never flushes.

#include <iostream>
#include <string>

#include "standin/class_builder.h"
#include "standin/files.h"
#include "vell/folder_item.h"
#include "vell/streams.h"
#include "vell/virtual_volume.h"

using namespace standin;

int main(int, char** argv) {
  StandinBindClasses();
  const Object volume = Own(FolderItemOpenAsVirtualVolume(FolderItemAt(argv[1])));
  const Object root = Own(VirtVolRootGetter(volume));
  Object unfinished;
  for (std::string command, name, argument; std::cin >> command >> name >> argument;) {
    const Object inside = Own(FolderChild(root, Str(name)));
    const Object outside = FolderItemAt(argument);
    if (command == "import") FolderItemCopyFileTo(outside, inside);
    if (command == "export") FolderItemCopyFileTo(inside, outside);
    if (command == "begin") {
      unfinished = Own(FolderItemCreateBinaryFile(inside, nullptr));
      BinaryStreamWrite(unfinished, Str(argument));
    }
    std::cout << FolderItemGetLastError(command == "import" ? outside : inside) << std::endl;
  }
}
