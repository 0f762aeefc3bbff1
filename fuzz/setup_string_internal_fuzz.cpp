// Input: a PrinterSetup's setup string. What is written after reading it must read back unchanged.

#include <gtk/gtk.h>

#include <cstdlib>

#include "base/bytes.h"
#include "base/gobject_ref.h"
#include "ui/printing/setup_string.h"

namespace {

using namespace vell;

string Rewritten(const string& text) {
  const auto settings = GObjectRef<GtkPrintSettings>::Adopt(gtk_print_settings_new());
  ReadSetupString(text, settings.Get());
  return WriteSetupString(settings.Get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const string written = Rewritten(string(ViewBytes(data, size), kEncodingUTF8));
  if (Rewritten(written).View() != written.View()) std::abort();
  return 0;
}
