#include "ui/gtk/optional_functions.h"

namespace vell {

constinit RuntimeLibrary<GtkFunctions> gOptionalGtk(kLinkedLibraries);
constinit RuntimeLibrary<GdkFunctions> gOptionalGdk(kLinkedLibraries);
constinit RuntimeLibrary<CairoFunctions> gOptionalCairo(kLinkedLibraries);

}  // namespace vell
