// A PrinterSetup's settings as the text that applications store: a line of "key=value" for each,
// after one that names the version.
#pragma once

#include "core/string/string.h"

typedef struct _GtkPrintSettings GtkPrintSettings;

namespace vell {

string WriteSetupString(GtkPrintSettings* settings);

// Changes the settings that the text names. A text of another origin changes nothing.
void ReadSetupString(StringRef text, GtkPrintSettings* settings);

}  // namespace vell
