/* An application in plain C that builds its own class record and raises an instance of it. */
#include <stdlib.h>
#include <vell/application.h>
#include <vell/class.h>
#include <vell/exception.h>
#include <vell/object.h>

/* An application may use an entry point's name for itself. The library must not end up here. */
RuntimeObject* RuntimeLockObject(RuntimeObject* object) {
  (void)object;
  abort();
}

int main(void) {
  RuntimeClass* record = RuntimeNewClass(NULL, 0, 0, 0, 0, 0, 0);
  record->name = "RuntimeException";
  RuntimeInitExternalClasses();

  RaiseExceptionClass(record);
  /* The executable has its own copy of the variable, which is the one that the library writes. */
  return gCurrentException && gCurrentException->classPtr == record ? EXIT_SUCCESS : EXIT_FAILURE;
}
