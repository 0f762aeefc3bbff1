/*
 * Carries out the commands on a drawing: new, open, save, export and print. Commands that replace
 * the drawing first ask MayDiscard, which may itself save. Writing goes through WriteOrReport,
 * which reports a failure to the user and returns false.
 */
#include "examples/sketchpad/commands.h"

#include <algorithm>
#include <stdexcept>

#include "examples/sketchpad/dialogs.h"
#include "examples/sketchpad/drawing_json.h"
#include "standin/class_builder.h"
#include "standin/memory_blocks.h"
#include "standin/pictures.h"
#include "vell/printing.h"
#include "vell/window.h"

using namespace standin;

namespace sketchpad {
namespace {

// A C++ exception must never leave a handler, so those of our own are caught in this file.
bool WriteOrReport(const Path& file, const std::string& contents) {
  try {
    ReplaceFile(file, contents);
    return true;
  } catch (const std::runtime_error& error) {
    ReportFailure("save", file, error.what());
    return false;
  }
}

bool SaveTo(Document& document, const Path& file) {
  if (!WriteOrReport(file, ToJson(document.Strokes()))) return false;
  // Reached only once the file is written, so after a failure the document still counts as
  // modified.
  document.MarkSaved(file);
  return true;
}

}  // namespace

bool MayDiscard(Document& document) {
  if (!document.IsModified()) return true;
  const Answer answer = AskAboutUnsavedChanges(document.Name());
  // Choosing to save is not enough: if the save fails or its dialog is cancelled, the answer is
  // false and the drawing stays.
  return answer == Answer::kSave ? Save(document) : answer == Answer::kDiscard;
}

void StartAfresh(Document& document) {
  if (MayDiscard(document)) document.Reset();
}

void ChooseAndOpen(Document& document) {
  if (!MayDiscard(document)) return;
  if (const auto file = AskWhatToOpen(document.File().parent_path())) OpenFile(document, *file);
}

void OpenFile(Document& document, const Path& file) {
  try {
    // The file is read and parsed before Reset is called, so a bad file leaves the present drawing
    // alone.
    document.Reset(FromJson(ReadFile(file)), file);
  } catch (const std::runtime_error& error) {
    ReportFailure("open", file, error.what());
  }
}

bool Save(Document& document) {
  return document.HasFile() ? SaveTo(document, document.File()) : SaveAs(document);
}

bool SaveAs(Document& document) {
  const auto file = AskWhereToSave("Save As", kDrawingType, document.File());
  return file && SaveTo(document, *file);
}

void ExportAsPng(const Document& document) {
  const auto file = AskWhereToSave("Export", kPngType, document.File().replace_extension("png"));
  if (!file) return;
  const Object picture = Render(document.Strokes());
  const Object png = Own(PictureExportToData(picture, kPictureFormatPNG, /*quality=*/-1));
  // The document is not marked as saved, since the picture does not replace the drawing's own
  // file.
  WriteOrReport(*file, BlockBytes(png));
}

void Print(const Document& document) {
  // The page goes to the printer when its Graphics is released.
  const Object page = Own(RuntimeOpenPrinterDialog(/*setup=*/nullptr, Own(getWindow(0))));
  if (!page) return;
  // The smaller ratio makes the whole paper fit: with ratios of 2 and 1.5, both directions are
  // scaled by 1.5.
  const double scale = std::min(graphicsWidthGetter(page, 0) / kPaperWidth,
                                graphicsHeightGetter(page, 0) / kPaperHeight);
  Graphics_Scale(page, scale, scale);

  const Object edge = New("GraphicsPath");
  BezierPathAddRect(edge, 0, 0, kPaperWidth, kPaperHeight);
  // Set after scaling, so the edge is in the paper's own units; strokes that run past it are cut
  // off.
  Graphics_ClipToPath(page, edge);
  Paint(page, document.Strokes());
}

}  // namespace sketchpad
