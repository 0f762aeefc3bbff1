/*
 * Keeps a user's print settings and page setup from one dialog to the next and turns an accepted
 * print dialog into a Graphics to draw on. The settings go into each new print dialog and are
 * replaced by a copy of what comes back, from which the resolutions are then taken. Those
 * resolutions convert page sizes to dots, both for the bounds of the new pane and for the
 * measurements that applications ask for.
 */
#include "ui/printing/print_backend.h"

#include <algorithm>
#include <cmath>

#include "base/check.h"
#include "base/saturate.h"
#include "graphics/drawing/graphics_cairo.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/mouse.h"
#include "ui/printing/printer_cairo.h"
#include "ui/printing/setup_string.h"
#include "vell/printing.h"

namespace vell {
namespace {

// The maximum is applied last, so it wins even over the default resolution. With an offer of 600,
// a maximum of 300 gives 300, while a maximum of 0 leaves 600.
void AdoptPrinterResolution(PrintResolution& resolution, GtkPrintSettings* settings) {
  const int64_t offered =
      std::max<int64_t>(gtk_print_settings_get_resolution(settings), kDefaultResolution);
  resolution.current = resolution.maximum >= 1 ? std::min(resolution.maximum, offered) : offered;
}

// The fraction is dropped: 595.3 points at twice the default resolution are 1190.6 dots and give
// 1190.
double PointsToDots(double points, const PrintResolution& resolution) {
  return std::trunc(points * static_cast<double>(resolution.current) / kDefaultResolution);
}

// Null if the dialog is cancelled, which only GTK's asynchronous call reveals.
GObjectRef<GtkPageSetup> RunPageSetupDialog(GtkPrintSettings* settings) {
  struct Answer {
    CHandle<GMainLoop, g_main_loop_unref> loop{g_main_loop_new(nullptr, false)};
    GObjectRef<GtkPageSetup> pageSetup;
  } answer;
  // GTK calls this after the dialog has closed. It takes its own reference to the page setup and
  // ends the loop below.
  const auto onDone = [](GtkPageSetup* pageSetup, gpointer data) {
    Answer& done = *static_cast<Answer*>(data);
    done.pageSetup = GObjectRef<GtkPageSetup>::Retain(pageSetup);
    g_main_loop_quit(done.loop.get());
  };
  AbandonMousePress();
  gtk_print_run_page_setup_dialog_async(nullptr, nullptr, settings, onDone, &answer);
  // Blocks until onDone quits the loop, so `answer` can live on the stack although the call above
  // returns at once.
  g_main_loop_run(answer.loop.get());
  return std::move(answer.pageSetup);
}

}  // namespace

Handle<RuntimeGraphics> GTKPrintBackend::OpenPrinterDialog(ObjectHandle setup, GtkWindow* parent) {
  AbandonMousePress();
  std::optional<PrintJob> job = PrintJob::FromDialog(parent, mSettings.Get(), mPageSetup.Get());
  // A cancelled dialog returns before any member has changed.
  if (!job) return nullptr;
  // A copy, so that the setup string of a later job does not change this one while it is drawn.
  mSettings = GObjectRef<GtkPrintSettings>::Adopt(gtk_print_settings_copy(job->Settings()));
  AdoptPrinterResolution(mHorizontal, mSettings.Get());
  AdoptPrinterResolution(mVertical, mSettings.Get());

  Handle<RuntimeGraphics> object = NewGraphicsObject(nullptr);
  if (!object) return nullptr;
  object->copies = gtk_print_settings_get_n_copies(mSettings.Get());
  object->firstPage = 1;
  object->lastPage = job->LastPage();

  // The job must be measured before it is moved into the pane below.
  const Rect bounds = Rect::FromSize(0, 0, PointsToDots(job->PageWidth(), mHorizontal),
                                     PointsToDots(job->PageHeight(), mVertical));
  // From here on the pane owns the job, and destroying the pane is what prints it.
  auto pane = std::make_unique<PrinterCairo>(bounds, std::move(*job), std::move(setup));
  pane->SetResolution(Saturate<int32_t>(mHorizontal.current), Saturate<int32_t>(mVertical.current));
  object->graphics = std::make_shared<GraphicsCairo>(std::move(pane));
  return object;
}

bool GTKPrintBackend::PageSetupDialog() {
  // The dialog writes to its settings while it is open.
  auto settings = GObjectRef<GtkPrintSettings>::Adopt(
      mSettings ? gtk_print_settings_copy(mSettings.Get()) : gtk_print_settings_new());
  // Both members are replaced only after this has succeeded. Accepting the dialog for the first
  // time also creates the settings that setup strings need.
  GObjectRef<GtkPageSetup> pageSetup = RunPageSetupDialog(settings.Get());
  if (!pageSetup) return false;
  mSettings = std::move(settings);
  mPageSetup = std::move(pageSetup);
  return true;
}

// Created on first use, so that pages can be measured before any dialog. The next print dialog
// then starts from the same object.
GtkPageSetup* GTKPrintBackend::PageSetup() {
  if (!mPageSetup) mPageSetup = GObjectRef<GtkPageSetup>::Adopt(gtk_page_setup_new());
  return mPageSetup.Get();
}

int64_t GTKPrintBackend::GetInfo(uint32_t index) {
  // Positions count from the corner of the printable area, so the paper begins at a negative one:
  // a left margin of 0.25 inches at 600 dots per inch gives -150.
  const auto dots = [this](auto measure, const PrintResolution& resolution, double sign = 1) {
    const double inches = sign * measure(PageSetup(), GTK_UNIT_INCH);
    return Saturate<int64_t>(inches * static_cast<double>(resolution.current));
  };
  switch (index) {
    case kPrinterVerticalResolution: return mVertical.current;
    case kPrinterHorizontalResolution: return mHorizontal.current;
    case kPrinterPrintableLeft:
    case kPrinterPrintableTop: return 0;
    case kPrinterPrintableWidth: return dots(gtk_page_setup_get_page_width, mHorizontal);
    case kPrinterPrintableHeight: return dots(gtk_page_setup_get_page_height, mVertical);
    case kPrinterPaperLeft: return dots(gtk_page_setup_get_left_margin, mHorizontal, -1);
    case kPrinterPaperTop: return dots(gtk_page_setup_get_top_margin, mVertical, -1);
    case kPrinterPaperWidth: return dots(gtk_page_setup_get_paper_width, mHorizontal);
    case kPrinterPaperHeight: return dots(gtk_page_setup_get_paper_height, mVertical);
    case kPrinterMaxVerticalResolution: return mVertical.maximum;
    case kPrinterMaxHorizontalResolution: return mHorizontal.maximum;
    default: VELL_FAIL_FORMAT("0", "%s", "Bad printer request"); return 0;
  }
}

string GTKPrintBackend::GetSetupString() const {
  return mSettings ? WriteSetupString(mSettings.Get()) : string();
}

void GTKPrintBackend::SetSetupString(StringRef text) {
  if (mSettings) ReadSetupString(text, mSettings.Get());
}

}  // namespace vell
