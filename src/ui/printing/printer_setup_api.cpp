/*
 * Connects the runtime's PrinterSetup objects to the print back end that each of them owns. The
 * constructor creates the back end and the destructor releases it; the functions between look it
 * up first and do nothing, or return an empty result, when there is none. Both ways of opening a
 * printer meet in OpenJob, which also serves callers that have no PrinterSetup.
 */
#include <memory>

#include "base/check.h"
#include "ui/printing/print_backend.h"
#include "ui/window/runtime_view.h"
#include "ui/window/window.h"
#include "vell/printing.h"

namespace vell {
namespace {

struct PrinterSetupObject : RuntimeObject {
  std::unique_ptr<GTKPrintBackend> mHelper;
};

ClassDecl<PrinterSetupObject> PrinterSetupClass("PrinterSetup");

// Null in two cases: the object has no PrinterSetup data, or its back end is missing, which is
// also reported.
GTKPrintBackend* BackendOf(RuntimeObject* self) {
  const PrinterSetupObject* setup = PrinterSetupClass.GetData(self);
  return setup && VELL_CHECK_AS(setup->mHelper, "obj->mHelper") ? setup->mHelper.get() : nullptr;
}

// The back end of a job's PrinterSetup, reported with `message` when it has none.
GTKPrintBackend* JobBackendOf(const ObjectHandle& active, const char* message) {
  const PrinterSetupObject* setup = PrinterSetupClass.GetData(active);
  if (!setup) return nullptr;
  VELL_CHECK_FORMAT(setup->mHelper, "activePrintObject->mHelper", "%s", message);
  return setup->mHelper.get();
}

Handle<RuntimeGraphics> OpenJob(RuntimeObject* setup, GtkWindow* parent, const char* message) {
  // Without a setup the job gets a new one. Passing it on to OpenPrinterDialog keeps it alive for
  // as long as the job's pane exists.
  const ObjectHandle active = setup ? ObjectHandle(setup) : PrinterSetupClass.NewInstance();
  if (!VELL_CHECK_AS(active, "activePrintObject")) return nullptr;
  GTKPrintBackend* backend = JobBackendOf(active, message);
  return backend ? backend->OpenPrinterDialog(active, parent) : nullptr;
}

// A view may be missing or have no window pane. The result is then null, and the dialog opens
// without a parent.
GtkWindow* DialogParent(RuntimeObject* window) {
  const RuntimeView* view = AsView(window);
  const Window* pane = view ? GetViewWindowPane(*view) : nullptr;
  return pane ? pane->GetGtkWindow() : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* RuntimeOpenPrinterDialog(RuntimeObject* setup, RuntimeObject* window) {
  return OpenJob(setup, DialogParent(window), "There's no GTKPrintHelper!").Release();
}

RuntimeObject* RuntimeOpenPrinter(RuntimeObject* setup) {
  return OpenJob(setup, nullptr, "").Release();
}

void PrinterSetupConstructor(RuntimeObject* self) {
  PrinterSetupObject* setup = PrinterSetupClass.GetData(self);
  if (setup) setup->mHelper = std::make_unique<GTKPrintBackend>();
}

void PrinterSetupDestructor(RuntimeObject* self) {
  if (PrinterSetupObject* setup = PrinterSetupClass.GetData(self)) setup->mHelper.reset();
}

bool printerSetupPageSetup(RuntimeObject* self, RuntimeObject* /*window*/) {
  const ObjectHandle keptAlive(self);  // handlers run while the dialog is open
  GTKPrintBackend* backend = BackendOf(self);
  // False stands for a cancelled dialog as well as for a missing back end.
  return backend && backend->PageSetupDialog();
}

int64_t printerSetupInfoGetter(RuntimeObject* self, uint32_t index) {
  GTKPrintBackend* backend = BackendOf(self);
  return backend ? backend->GetInfo(index) : 0;
}

// The index selects the direction, and any other index changes nothing. The value holds until a
// print dialog is accepted, which sets both directions anew.
void printerSetupResSetter(RuntimeObject* self, uint32_t index, int64_t resolution) {
  GTKPrintBackend* backend = BackendOf(self);
  if (!backend) return;
  if (index == kPrinterVerticalResolution) backend->Vertical().current = resolution;
  if (index == kPrinterHorizontalResolution) backend->Horizontal().current = resolution;
}

// A new maximum leaves the current resolution alone and takes effect with the next accepted print
// dialog: with 600 in use, setting 300 still reports 600 until then.
void printerSetupMaxResSetter(RuntimeObject* self, uint32_t index, int64_t resolution) {
  GTKPrintBackend* backend = BackendOf(self);
  if (!backend) return;
  if (index == kPrinterMaxVerticalResolution) backend->Vertical().maximum = resolution;
  if (index == kPrinterMaxHorizontalResolution) backend->Horizontal().maximum = resolution;
}

stringStorage* printerSetupStringGetter(RuntimeObject* self, uint32_t) {
  const GTKPrintBackend* backend = BackendOf(self);
  // The string's reference goes to the caller; without a back end the result is null.
  return backend ? backend->GetSetupString().Release() : nullptr;
}

void printerSetupStringSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  if (GTKPrintBackend* backend = BackendOf(self)) backend->SetSetupString(text);
}

bool printerSetupGetLandscape(RuntimeObject*, uint32_t) { return false; }

void printerSetupSetLandscape(RuntimeObject*, uint32_t, bool) {}
