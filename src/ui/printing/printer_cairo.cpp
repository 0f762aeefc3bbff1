/*
 * Records each page on a cairo surface of its own, the newest of which is the one being drawn, and
 * hands them all to the print job at the end.
 */
#include "ui/printing/printer_cairo.h"

#include "ui/gtk/optional_functions.h"

namespace vell {

PrinterCairo::PrinterCairo(const Rect& bounds, PrintJob job, ObjectHandle setup)
    : PrintPane(bounds), mSetup(std::move(setup)), mJob(std::move(job)) {
  StartPage();
}

PrinterCairo::~PrinterCairo() { mJob.PrintPages(mPages); }

cairo_surface_t* PrinterCairo::PageSurface() const {
  return mPages.empty() ? nullptr : mPages.back().get();
}

void PrinterCairo::StartPage() {
  const auto newRecording = gOptionalCairo.Get().cairo_recording_surface_create;
  // Without this cairo function no page is stored, so PageSurface returns null and the job has
  // nothing to print.
  if (!newRecording) return;
  const cairo_rectangle_t extents{0, 0, mJob.PageWidth(), mJob.PageHeight()};
  mPages.emplace_back(newRecording(CAIRO_CONTENT_COLOR_ALPHA, &extents));

  const CairoContext context(cairo_create(PageSurface()));
  cairo_set_source_rgb(context.get(), 1, 1, 1);
  cairo_rectangle(context.get(), 0, 0, extents.width, extents.height);
  cairo_fill(context.get());
}

}  // namespace vell
