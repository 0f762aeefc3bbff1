// Works the Mutex named by its argument as its input tells it, and answers each line.

#include <iostream>
#include <string>

#include "standin/class_builder.h"
#include "vell/thread.h"

int main(int, char** argv) {
  StandinBindClasses();
  const standin::Object mutex = standin::New("Mutex");
  MutexContructor(mutex, standin::Str(argv[1]));
  for (std::string command; std::getline(std::cin, command);) {
    bool succeeded = true;
    if (command == "lock") MutexLock(mutex);
    if (command == "try") succeeded = MutexTryLock(mutex);
    if (command == "unlock") MutexUnlock(mutex);
    std::cout << (succeeded ? "done" : "busy") << std::endl;
  }
}
