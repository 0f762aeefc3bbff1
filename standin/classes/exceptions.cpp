/*
 * Builds the tree of exception classes, which consist of nothing but a name and a base.
 * RuntimeException is the root, and everything else leads back to it, directly or through the
 * error and logic exceptions of Vell.Core.
 */
#include "standin/class_builder.h"

namespace standin {
namespace {

// The default base suits most rows. The root has to pass nullptr, or it would name itself as its
// base.
Class Exception(const char* name, const char* base = "RuntimeException") {
  return {.name = name, .base = base};
}

// Equal short names do not make classes related: Vell.IO.IOException derives from
// Vell.Core.ErrorException and then RuntimeException, so it is not an IOException. Within the
// table each base stands above the classes that derive from it.
const BuiltInClasses kExceptions = {
    Exception("RuntimeException", nullptr),
    Exception("DatabaseException"),
    Exception("EndException"),
    Exception("FunctionNotFoundException"),
    Exception("IllegalCastException"),
    Exception("IllegalLockingException"),
    Exception("InvalidArgumentException"),
    Exception("InvalidParentException"),
    Exception("IOException"),
    Exception("IteratorException"),
    Exception("KeychainException"),
    Exception("KeyNotFoundException"),
    Exception("NetworkException"),
    Exception("NilObjectException"),
    Exception("OLEException"),
    Exception("OutOfBoundsException"),
    Exception("OutOfMemoryException"),
    Exception("PlatformNotSupportedException"),
    Exception("RegistryAccessErrorException"),
    Exception("ServiceNotAvailableException"),
    Exception("StackOverflowException"),
    Exception("ThreadAlreadyRunningException"),
    Exception("ThreadEndException"),
    Exception("TypeMismatchException"),
    Exception("UnsupportedFormatException"),
    Exception("UnsupportedOperationException"),
    Exception("XAMLException"),
    Exception("ObjCException"),

    Exception("Vell.Core.ErrorException"),
    Exception("Vell.IO.IOException", "Vell.Core.ErrorException"),
    Exception("Vell.Net.NetException", "Vell.Core.ErrorException"),
    Exception("Vell.Core.LogicException"),
    Exception("Vell.Core.BadDataException", "Vell.Core.LogicException"),
    Exception("Vell.Core.InvalidArgumentException", "Vell.Core.LogicException"),
    Exception("Vell.Core.IteratorException", "Vell.Core.LogicException"),
    Exception("Vell.Core.UnsupportedOperationException", "Vell.Core.LogicException"),
    Exception("Vell.Threading.IllegalLockingException", "Vell.Core.LogicException"),
    Exception("Vell.Core.PlatformNotSupportedException"),
};

}  // namespace
}  // namespace standin
