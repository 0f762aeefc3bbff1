// GTK asks for a job's pages while its dialog's operation runs, but an application draws them after
// the dialog has returned. So a job takes two operations: the first shows the dialog and is
// cancelled as soon as the user's choices are known; the second prints recordings of the pages.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/gobject_ref.h"
#include "graphics/surface/cairo_handles.h"
#include "ui/gtk/gtk_types.h"

typedef struct _GtkPageSetup GtkPageSetup;
typedef struct _GtkPrintSettings GtkPrintSettings;

namespace vell {

// What the user chose in one print dialog.
class PrintJob {
 public:
  // Nothing if the dialog is cancelled. Each argument may be null.
  static std::optional<PrintJob> FromDialog(GtkWindow* parent, GtkPrintSettings* settings,
                                            GtkPageSetup* pageSetup);

  GtkPrintSettings* Settings() const { return mSettings.Get(); }

  // Of the printable area, in points.
  double PageWidth() const { return mPageWidth; }
  double PageHeight() const { return mPageHeight; }

  // Counted from 1; the largest number there is unless the user has limited the pages.
  int32_t LastPage() const;

  // Sends the chosen ones among `pages` to the printer, or writes them to the chosen file.
  void PrintPages(std::span<const CairoSurface> pages) const;

 private:
  PrintJob() = default;

  GObjectRef<GtkPrintSettings> mSettings;
  GObjectRef<GtkPageSetup> mPageSetup;
  double mPageWidth = 0;
  double mPageHeight = 0;
  bool mIsPreview = false;
};

}  // namespace vell
