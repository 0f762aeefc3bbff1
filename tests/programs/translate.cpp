// translate LANGUAGE KEY...: prints the translation of each key, or "default".
#include <iostream>

#include "standin/values.h"
#include "vell/string_functions.h"

using namespace standin;

int main(int argc, char** argv) {
  for (int i = 2; i < argc; ++i) {
    std::cout << Take(SystemGetLocalizedString(Str(argv[i]), Str("default"), Str(argv[1]))) << ';';
  }
}
