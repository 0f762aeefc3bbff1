// Prints the paths of as many temporary files as its argument says, and ends with its input.

#include <iostream>
#include <string>

#include "standin/class_builder.h"
#include "standin/files.h"
#include "vell/folder_item.h"

int main(int, char** argv) {
  StandinBindClasses();
  for (int count = std::stoi(argv[1]); count > 0; --count) {
    std::cout << standin::PathOf(standin::Own(getTemporaryFolderItem())) << std::endl;
  }
  std::cin.get();
}
