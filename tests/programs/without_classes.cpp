// Fails to create an object in an application that has no NilObjectException to raise for that.

#include "vell/exception.h"
#include "vell/object.h"

int main() { return RuntimeNewObject(nullptr) || RuntimeGetCurrentException(); }
