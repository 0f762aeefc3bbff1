#pragma once

#include <vector>

#include "core/object/handle.h"
#include "graphics/surface/print_pane.h"
#include "ui/printing/print_job.h"

namespace vell {

// The pane of a print job. It records each page, and prints them all when it is destroyed.
class PrinterCairo final : public PrintPane {
 public:
  // The bounds are in dots. `setup`, the job's PrinterSetup, is kept alive until the job ends.
  PrinterCairo(const Rect& bounds, PrintJob job, ObjectHandle setup);
  ~PrinterCairo() override;

  cairo_surface_t* PageSurface() const override;
  void EraseBounds() override { StartPage(); }

 private:
  void StartPage();

  ObjectHandle mSetup;
  PrintJob mJob;
  std::vector<CairoSurface> mPages;  // the last is being drawn
};

}  // namespace vell
