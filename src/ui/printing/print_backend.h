#pragma once

#include <cstdint>

#include "graphics/drawing/graphics_object.h"
#include "graphics/surface/drawable.h"
#include "ui/printing/print_job.h"

namespace vell {

// The dots per inch of one direction, in which pages are measured and drawn.
struct PrintResolution {
  int64_t current = kDefaultResolution;
  int64_t maximum = kDefaultResolution;  // no limit below 1
};

// What a PrinterSetup knows: the user's choices so far, and the dialogs that change them.
class GTKPrintBackend {
 public:
  // The Graphics of a new job, which keeps `setup` alive, or Nil. `parent` may be null.
  Handle<RuntimeGraphics> OpenPrinterDialog(ObjectHandle setup, GtkWindow* parent);

  // False, with nothing changed, if it is cancelled.
  bool PageSetupDialog();

  // The indexes are those of vell/printing.h.
  int64_t GetInfo(uint32_t index);

  // Until a dialog has been accepted there are no settings to write or to change.
  string GetSetupString() const;
  void SetSetupString(StringRef text);

  PrintResolution& Horizontal() { return mHorizontal; }
  PrintResolution& Vertical() { return mVertical; }

 private:
  GtkPageSetup* PageSetup();

  GObjectRef<GtkPageSetup> mPageSetup;
  GObjectRef<GtkPrintSettings> mSettings;
  PrintResolution mHorizontal;
  PrintResolution mVertical;
};

}  // namespace vell
