// Prints the path of the resource that its argument names.

#include <iostream>

#include "standin/class_builder.h"
#include "vell/io.h"

using namespace standin;

int main(int, char** argv) {
  StandinBindClasses();
  const Object item = Own(SpecialFolder_GetResource(Txt(argv[1])));
  std::cout << (item ? Take(FolderItem_Path(item)) : "Nil");
}
