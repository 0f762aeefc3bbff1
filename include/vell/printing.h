// Printing, and "PrinterSetup", which keeps the user's choices from one job to the next.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// Both show the print dialog and give the Graphics of the first page, or Nil if it is cancelled.
// NextPage starts another page, and all are printed when the Graphics is released. The setup and
// the window may be Nil.
VELL_API RuntimeObject* RuntimeOpenPrinterDialog(RuntimeObject* setup, RuntimeObject* window);
VELL_API RuntimeObject* RuntimeOpenPrinter(RuntimeObject* setup);

VELL_API void PrinterSetupConstructor(RuntimeObject* self);
VELL_API void PrinterSetupDestructor(RuntimeObject* self);

// Shows the page setup dialog. False, with nothing changed, if it is cancelled.
VELL_API bool printerSetupPageSetup(RuntimeObject* self, RuntimeObject* window);

// Resolutions are in dots per inch and lengths in those dots, from the corner of the printable
// area.
enum {
  kPrinterVerticalResolution = 0,
  kPrinterHorizontalResolution = 1,
  kPrinterPrintableLeft = 2,  // always 0
  kPrinterPrintableTop = 3,   // always 0
  kPrinterPrintableWidth = 4,
  kPrinterPrintableHeight = 5,
  kPrinterPaperLeft = 6,
  kPrinterPaperTop = 7,
  kPrinterPaperWidth = 8,
  kPrinterPaperHeight = 9,
  kPrinterMaxVerticalResolution = 10,
  kPrinterMaxHorizontalResolution = 11
};
VELL_API int64_t printerSetupInfoGetter(RuntimeObject* self, uint32_t index);
// Each takes the indexes of its two resolutions and ignores any other. A print dialog sets the
// resolutions to the printer's, but no higher than the maxima: 72 at first, and no limit below 1.
VELL_API void printerSetupResSetter(RuntimeObject* self, uint32_t index, int64_t resolution);
VELL_API void printerSetupMaxResSetter(RuntimeObject* self, uint32_t index, int64_t resolution);

// The settings as "key=value" lines. Until one of the dialogs has been accepted there are none: the
// getter gives an empty String and the setter does nothing.
VELL_API stringStorage* printerSetupStringGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void printerSetupStringSetter(RuntimeObject* self, uint32_t parameter,
                                       stringStorage* text);

// Always False.
VELL_API bool printerSetupGetLandscape(RuntimeObject* self, uint32_t parameter);
VELL_API void printerSetupSetLandscape(RuntimeObject* self, uint32_t parameter, bool value);

VELL_END_DECLS
