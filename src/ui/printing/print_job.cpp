/*
 * Carries a print job from the dialog to its output. The dialog's operation leaves behind the
 * settings, the page size and whether a preview was asked for; the recorded pages come later and
 * are sent out according to these. A printer or a preview gets all recordings and leaves the page
 * ranges to GTK. For a file, the pages are first picked, ordered and repeated here, then exported
 * by GTK as PDF or written through cairo as PostScript or SVG.
 */
#include "ui/printing/print_job.h"

#include <cairo-ps.h>
#include <cairo-svg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/saturate.h"
#include "ui/gtk/gtk.h"

namespace vell {
namespace {

using PageList = std::vector<cairo_surface_t*>;

// An operation runs only once.
GObjectRef<GtkPrintOperation> NewOperation(GtkPrintSettings* settings, GtkPageSetup* pageSetup) {
  auto operation = GObjectRef<GtkPrintOperation>::Adopt(gtk_print_operation_new());
  gtk_print_operation_set_print_settings(operation.Get(), settings);
  gtk_print_operation_set_default_page_setup(operation.Get(), pageSetup);
  return operation;
}

// Counted from 0, and with an end also where the user left that open. One range covers all pages
// if the user chose none; the dialog keeps what was typed earlier even then.
std::vector<GtkPageRange> ChosenRanges(GtkPrintSettings* settings) {
  // The count stays 0 when no ranges are stored. GTK allocates the array, so it is copied below
  // and then freed by its handle.
  int count = 0;
  const CHandle<GtkPageRange, g_free> stored(gtk_print_settings_get_page_ranges(settings, &count));
  if (count == 0 || gtk_print_settings_get_print_pages(settings) != GTK_PRINT_PAGES_RANGES) {
    return {{0, INT32_MAX}};
  }
  std::vector<GtkPageRange> ranges(stored.get(), stored.get() + count);
  for (GtkPageRange& range : ranges) {
    // A negative end means that the range is open: 4 to -1 becomes 4 to INT32_MAX, which is the
    // fifth page and all after it.
    if (range.end < 0) range.end = INT32_MAX;
  }
  return ranges;
}

// Pages come in the order of the ranges, and twice if ranges overlap. Of five pages, the ranges 1
// to 2 and 4 to 9 choose 1, 2 and 4, as the end is cut to the last page. Without pages that end is
// -1 and nothing is chosen.
PageList PagesInRanges(const PageList& pages, const std::vector<GtkPageRange>& ranges) {
  PageList chosen;
  for (const GtkPageRange& range : ranges) {
    const int64_t last = std::min<int64_t>(range.end, std::ssize(pages) - 1);
    for (int64_t page = std::max(range.start, 0); page <= last; ++page) {
      chosen.push_back(pages[page]);
    }
  }
  return chosen;
}

// Each copy in turn when they are collated, else each page as often as there are copies.
PageList InPrintedOrder(PageList pages, GtkPrintSettings* settings) {
  // Reversing comes before copying, so collated copies each run backwards. Pages A and B in two
  // copies give A B A B when collated and A A B B when not; reversed and collated they give B A B
  // A.
  if (gtk_print_settings_get_reverse(settings)) std::reverse(pages.begin(), pages.end());
  const int copies = std::max(gtk_print_settings_get_n_copies(settings), 1);
  const bool collated = gtk_print_settings_get_collate(settings);
  PageList printed;
  for (int outer = 0; outer < (collated ? copies : 1); ++outer) {
    for (cairo_surface_t* page : pages) printed.insert(printed.end(), collated ? 1 : copies, page);
  }
  return printed;
}

// Empty unless the user chose to print to a file.
std::string OutputPath(GtkPrintSettings* settings) {
  constexpr std::string_view kScheme = "file://";
  const char* setting = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
  if (!setting || !*setting) return {};
  const std::string_view uri = setting;
  const std::string escaped(uri.substr(std::min(uri.size(), kScheme.size())));
  const CHandle<gchar, g_free> unescaped(g_uri_unescape_string(escaped.c_str(), nullptr));
  // Unescaping returns null for a malformed escape, and then the text is used as it stands.
  const std::string path = unescaped ? unescaped.get() : escaped;
  return path.starts_with('/') ? path : '/' + path;
}

enum class FileFormat { kPdf, kPostScript, kSvg };

// The file printer's choice. GTK exports PDF only, so the others are written here.
FileFormat FormatOf(GtkPrintSettings* settings) {
  // The setting may be missing, hence the null checks. A missing or unknown format counts as PDF,
  // which is left to GTK.
  const char* format = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT);
  if (format && g_ascii_strcasecmp(format, "ps") == 0) return FileFormat::kPostScript;
  if (format && g_ascii_strcasecmp(format, "svg") == 0) return FileFormat::kSvg;
  return FileFormat::kPdf;
}

// The page that GTK would print on: the chosen one, turned and sized as the settings say.
GObjectRef<GtkPageSetup> PrintedPageSetup(GtkPrintSettings* settings, GtkPageSetup* chosen) {
  // Works on a copy, because the job's own page setup must stay as it was chosen.
  auto page =
      GObjectRef<GtkPageSetup>::Adopt(chosen ? gtk_page_setup_copy(chosen) : gtk_page_setup_new());
  // Without this key the getter would answer portrait and undo a landscape page setup.
  if (gtk_print_settings_has_key(settings, GTK_PRINT_SETTINGS_ORIENTATION)) {
    gtk_page_setup_set_orientation(page.Get(), gtk_print_settings_get_orientation(settings));
  }
  // GTK returns a new paper size here and copies it into the page setup, so this one has to be
  // freed.
  if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
    gtk_page_setup_set_paper_size(page.Get(), paper);
    gtk_paper_size_free(paper);
  }
  return page;
}

// Each page on the paper, its origin at the margins, as in an exported PDF file.
void WritePages(const std::string& path, FileFormat format, const PageList& pages,
                GtkPageSetup* page) {
  // Points are the unit of both kinds of cairo surface, and these sizes already follow the
  // orientation.
  const double width = gtk_page_setup_get_paper_width(page, GTK_UNIT_POINTS);
  const double height = gtk_page_setup_get_paper_height(page, GTK_UNIT_POINTS);
  const CairoSurface file(format == FileFormat::kSvg
                              ? cairo_svg_surface_create(path.c_str(), width, height)
                              : cairo_ps_surface_create(path.c_str(), width, height));
  const CairoContext cr(cairo_create(file.get()));
  for (cairo_surface_t* recorded : pages) {
    // Saving and restoring keeps the shift by the margins to one page; otherwise the shifts would
    // add up from page to page.
    cairo_save(cr.get());
    cairo_translate(cr.get(), gtk_page_setup_get_left_margin(page, GTK_UNIT_POINTS),
                    gtk_page_setup_get_top_margin(page, GTK_UNIT_POINTS));
    cairo_set_source_surface(cr.get(), recorded, 0, 0);
    cairo_paint(cr.get());
    cairo_restore(cr.get());
    cairo_show_page(cr.get());
  }
  cairo_surface_finish(file.get());
}

// `data` is the list that PrintPages holds while its operation runs, and `number` is an index into
// it from 0.
void OnDrawPage(GtkPrintOperation*, GtkPrintContext* context, int number, gpointer data) {
  const PageList& pages = *static_cast<const PageList*>(data);
  if (number < 0 || number >= std::ssize(pages)) return;
  cairo_t* cr = gtk_print_context_get_cairo_context(context);
  cairo_set_source_surface(cr, pages[number], 0, 0);
  cairo_paint(cr);
}

}  // namespace

std::optional<PrintJob> PrintJob::FromDialog(GtkWindow* parent, GtkPrintSettings* settings,
                                             GtkPageSetup* pageSetup) {
  // The plus sign turns the lambda into a plain function pointer, which G_CALLBACK can cast.
  const auto onBeginPrint =
      +[](GtkPrintOperation* operation, GtkPrintContext* context, PrintJob* job) {
        // Keeps a reference to the settings, as the operation is released when FromDialog returns.
        // Having them is also the sign that the dialog was accepted.
        job->mSettings =
            GObjectRef<GtkPrintSettings>::Retain(gtk_print_operation_get_print_settings(operation));
        job->mPageWidth = gtk_print_context_get_width(context);
        job->mPageHeight = gtk_print_context_get_height(context);
        gtk_print_operation_cancel(operation);
      };
  const auto onPreview = +[](GtkPrintOperation*, GtkPrintOperationPreview*, GtkPrintContext*,
                             GtkWindow*, PrintJob* job) -> gboolean {
    job->mIsPreview = true;
    // False lets GTK's own preview handler run after this one.
    return false;
  };

  // The signal handlers write to this local object. That works because the run below does not
  // return until the operation has ended.
  PrintJob job;
  job.mPageSetup = GObjectRef<GtkPageSetup>::Retain(pageSetup);
  const GObjectRef<GtkPrintOperation> operation = NewOperation(settings, pageSetup);
  g_signal_connect(operation.Get(), "begin-print", G_CALLBACK(onBeginPrint), &job);
  g_signal_connect(operation.Get(), "preview", G_CALLBACK(onPreview), &job);
  gtk_print_operation_run(operation.Get(), GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, parent,
                          nullptr);
  // Still null if begin-print never came, as after a cancelled dialog.
  if (!job.mSettings) return std::nullopt;
  return job;
}

// Ranges count from 0 and the result from 1, so the ranges 0 to 2 and 6 to 8 give 9. An open range
// ends at INT32_MAX, where a plain addition would overflow.
int32_t PrintJob::LastPage() const {
  int32_t last = 0;
  for (const GtkPageRange& range : ChosenRanges(Settings())) last = std::max(last, range.end);
  return SaturatingAdd(last, 1);
}

void PrintJob::PrintPages(std::span<const CairoSurface> pages) const {
  // Holds bare pointers, so `pages` has to outlive the run at the end, during which OnDrawPage
  // reads this list.
  PageList surfaces;
  for (const CairoSurface& page : pages) surfaces.push_back(page.get());
  const GObjectRef<GtkPrintOperation> operation = NewOperation(Settings(), mPageSetup.Get());
  auto action = mIsPreview ? GTK_PRINT_OPERATION_ACTION_PREVIEW : GTK_PRINT_OPERATION_ACTION_PRINT;

  const std::string path = OutputPath(Settings());
  // A preview goes to the screen even if an output file is set.
  if (!mIsPreview && !path.empty()) {
    // GTK picks the pages for a printer and makes its copies, but exports what it is given once.
    surfaces = InPrintedOrder(PagesInRanges(surfaces, ChosenRanges(Settings())), Settings());
    if (const FileFormat format = FormatOf(Settings()); format != FileFormat::kPdf) {
      // The chosen ranges may lie beyond the last page; then no file is created.
      if (!surfaces.empty()) {
        WritePages(path, format, surfaces, PrintedPageSetup(Settings(), mPageSetup.Get()).Get());
      }
      return;
    }
    action = GTK_PRINT_OPERATION_ACTION_EXPORT;
    gtk_print_operation_set_export_filename(operation.Get(), path.c_str());
  }
  if (surfaces.empty()) return;

  gtk_print_operation_set_n_pages(operation.Get(), Saturate<int>(surfaces.size()));
  g_signal_connect(operation.Get(), "draw-page", G_CALLBACK(OnDrawPage), &surfaces);
  gtk_print_operation_run(operation.Get(), action, nullptr, nullptr);
}

}  // namespace vell
