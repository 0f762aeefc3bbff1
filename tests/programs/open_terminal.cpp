// Opens the terminal at PATH for reading and writing, in a session of its own that has no terminal
// yet, and prints 1 if the terminal has become the session's, else 0:
//   classic PATH     as a classic BinaryStream
//   newer PATH       as a BinaryStream of the newer API

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string_view>

#include "standin/class_builder.h"
#include "standin/files.h"
#include "standin/io.h"
#include "vell/io.h"
#include "vell/streams.h"

using namespace standin;

int main(int argc, char** argv) {
  if (argc != 3 || setsid() < 0) return 2;
  StandinBindClasses();
  const bool isClassic = std::string_view(argv[1]) == "classic";
  const Object stream = isClassic
                            ? Own(FolderItemOpenBinaryFile(FolderItemAt(argv[2]), true))
                            : Own(BinaryStream_Open(NewFolderItem(argv[2]), kVellLockReadWrite));
  if (!stream) return 3;
  const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  std::cout << (terminal >= 0) << std::endl;
}
