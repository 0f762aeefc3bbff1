// Writes its command line to the debug log.

#include "standin/application.h"
#include "vell/system.h"

using namespace standin;

int main() {
  return Run({.handlers = {{"Opening", [](RuntimeObject*) {
                              Drov_System_DebugLog(Own(SystemGetCommandLine()));
                            }}}});
}
