/*
 * Drives the print and page setup dialogs as a user would and then checks the files that the jobs
 * leave behind. A reaction to a dialog is registered with When before the call that opens the
 * dialog, since that call comes back with the dialog's result. A job is a graphics object: pages
 * are drawn on it in turn, and the output is read after the object has been released. PageTexts
 * and PagePixels turn a PDF into texts and pixels by running outside programs. The fixture holds
 * one printer setup, which some tests share between jobs and others replace with null.
 */
#include "vell/printing.h"

#include <gtk/gtkunixprint.h>

#include <cstdlib>
#include <filesystem>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/pixels.h"
#include "tests/support/process.h"
#include "tests/support/widgets.h"
#include "vell/rgb_surface.h"

namespace test {
namespace {

using testing::AllOf;
using testing::StartsWith;

using Choices = std::vector<std::pair<const char*, std::string>>;

// Presses a button of the dialog with that title, as soon as it can be pressed.
void Answer(const char* title, GtkResponseType response) {
  // Serves both as the condition, where null means not yet, and as the lookup at the moment of the
  // click, so no widget pointer is kept between the two.
  const auto button = [=]() -> GtkWidget* {
    GtkWidget* dialog = FindWindowTitled(title);
    if (!dialog || !IsActive(dialog)) return nullptr;
    GtkWidget* widget = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
    return gtk_widget_is_sensitive(widget) ? widget : nullptr;
  };
  When(button, [=] {
    // The screenshot comes before the click, because the click ends the dialog.
    SaveScreenshot(title);
    gtk_button_clicked(GTK_BUTTON(button()));
  });
}

// Null until the dialog exists and is active, so it can be waited for with When and then called
// again inside the action to reach the same dialog.
GtkPrintUnixDialog* ReadyPrintDialog() {
  GtkWidget* dialog = FindWindowTitled("Print");
  return dialog && IsActive(dialog) ? GTK_PRINT_UNIX_DIALOG(dialog) : nullptr;
}

// A printer takes its options from the settings only as it becomes selected.
void DeselectPrinter(GtkWidget* widget) {
  // A tree view is itself a container, so this test has to come first; otherwise the walk would go
  // into its children and leave the selection alone.
  if (GTK_IS_TREE_VIEW(widget)) {
    gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(widget)));
  } else if (GTK_IS_CONTAINER(widget)) {
    for (GtkWidget* child : ChildrenOf(widget)) DeselectPrinter(child);
  }
}

// The first button in `widget` that is labelled so.
GtkWidget* FindButton(GtkWidget* widget, const char* label) {
  // g_strcmp0 accepts a null label, which a button without a text has.
  if (GTK_IS_BUTTON(widget) && g_strcmp0(gtk_button_get_label(GTK_BUTTON(widget)), label) == 0) {
    return widget;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  for (GtkWidget* child : ChildrenOf(widget)) {
    if (GtkWidget* found = FindButton(child, label)) return found;
  }
  return nullptr;
}

// Picks the file printer in the next print dialog, fills that in, picks the file format labelled
// `format` when there is one, and accepts it.
void ChooseFile(const std::string& path, Choices choices = {},
                GtkResponseType response = GTK_RESPONSE_OK, const char* format = nullptr) {
  // The action runs after this function has returned, while the dialog is open, so it captures the
  // path and the choices by value.
  When(ReadyPrintDialog, [=] {
    GtkPrintSettings* settings = gtk_print_settings_new();
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_settings_set_printer(settings, "Print to File");
    for (const auto& [key, value] : choices) gtk_print_settings_set(settings, key, value.c_str());
    // The selection is cleared before the settings are handed over, so that the file printer
    // becomes selected anew and reads them.
    DeselectPrinter(GTK_WIDGET(ReadyPrintDialog()));
    gtk_print_unix_dialog_set_settings(ReadyPrintDialog(), settings);
    g_free(uri);
    g_object_unref(settings);
    if (format) gtk_button_clicked(GTK_BUTTON(FindButton(GTK_WIDGET(ReadyPrintDialog()), format)));
    // The closing click is a wait of its own, since the response button may stay insensitive until
    // the dialog has taken in the selected printer.
    Answer("Print", response);
  });
}

// The reaction has to be in place before RuntimeOpenPrinter shows the dialog. A null `setup` opens
// a job without one.
Object OpenFilePrinter(RuntimeObject* setup, const std::string& path, Choices choices = {}) {
  ChooseFile(path, std::move(choices));
  return Own(RuntimeOpenPrinter(setup));
}

void DrawPages(RuntimeObject* g, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    // Comparing addresses rather than texts finds the first element even when a later one is equal
    // to it. Three texts thus make two page changes, and no blank page is left at the end.
    if (&text != &texts.front()) RuntimeGraphicsNextPage(g);
    RuntimeGraphicsDrawString(g, Str(text), 20, 40, 0);
  }
}

// The text of each page of a PDF file.
std::vector<std::string> PageTexts(const std::string& path) {
  // pdftotext ends each page with a form feed, so "a\n\fb\n\f" gives "a" and "b" without an empty
  // entry after the last one. Just the first line of a page is kept, and a blank page gives an
  // empty string.
  std::vector<std::string> pages;
  std::istringstream output(RunProgram({"pdftotext", path, "-"}).output);
  for (std::string page; std::getline(output, page, '\f');) {
    pages.push_back(page.substr(0, page.find('\n')));
  }
  return pages;
}

// At a pixel for each point.
PixelGrid PagePixels(const std::string& path, int page) {
  // Pages count from 1. With -singlefile the image is named after `path` without a page number, so
  // a later call for the same PDF overwrites the image; the pixels have been copied out by then.
  const std::string number = std::to_string(page);
  RunProgram({"pdftoppm", "-png", "-r", "72", "-singlefile", "-f", number, path, path});
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file((path + ".png").c_str(), nullptr);
  const PixelGrid pixels = PixelsOf(pixbuf);
  g_object_unref(pixbuf);
  return pixels;
}

std::string SetupString(RuntimeObject* setup) { return Take(printerSetupStringGetter(setup, 0)); }

class Printing : public ApplicationTest {
 protected:
  void SetUp() override {
    // Limits GTK to its file back end, so that the dialog does not depend on the printers of the
    // machine. It is set ahead of the base class's setup, before anything there can read it.
    setenv("GTK_PRINT_BACKENDS", "file", true);
    ApplicationTest::SetUp();
    mSetup = New("PrinterSetup");
  }

  void TearDown() override {
    // The setup is released before the base class takes down what its SetUp made.
    mSetup = nullptr;
    ApplicationTest::TearDown();
  }

  int64_t Info(uint32_t index) const { return printerSetupInfoGetter(mSetup, index); }

  // Returns what the dialog call returns: true after OK, false after a cancel.
  bool RunPageSetup(GtkResponseType response) const {
    Answer("Page Setup", response);
    return printerSetupPageSetup(mSetup, nullptr);
  }

  // Picks A5 in landscape.
  void AcceptSmallPaper() const {
    // A null result keeps When waiting; inside the action the same lambda gives the dialog.
    const auto ready = [] {
      GtkWidget* dialog = FindWindowTitled("Page Setup");
      return dialog && IsActive(dialog) ? GTK_PAGE_SETUP_UNIX_DIALOG(dialog) : nullptr;
    };
    When(ready, [=] {
      GtkPageSetup* page = gtk_page_setup_new();
      GtkPaperSize* paper = gtk_paper_size_new(GTK_PAPER_NAME_A5);
      // Sets the margins along with the size, so the printable area is smaller than the sheet.
      gtk_page_setup_set_paper_size_and_default_margins(page, paper);
      gtk_page_setup_set_orientation(page, GTK_PAGE_ORIENTATION_LANDSCAPE);
      gtk_page_setup_unix_dialog_set_page_setup(ready(), page);
      gtk_paper_size_free(paper);
      g_object_unref(page);
      Answer("Page Setup", GTK_RESPONSE_OK);
    });
    EXPECT_TRUE(printerSetupPageSetup(mSetup, nullptr));
  }

  Object mSetup;
};

TEST_F(Printing, OneSetupServesACancelledDialogAndThenTwoJobs) {
  const Object window = OpenWindow({});
  WaitUntilActive(window);
  // The parent window can be checked only while the dialog is open. Capturing by reference works
  // because the dialog call below returns within this scope.
  When(ReadyPrintDialog, [&] {
    EXPECT_EQ(GTK_WIDGET(gtk_window_get_transient_for(GTK_WINDOW(ReadyPrintDialog()))),
              Target(window).Widget());
    Answer("Print", GTK_RESPONSE_CANCEL);
  });
  EXPECT_FALSE(RuntimeOpenPrinterDialog(mSetup, window));
  // A cancelled dialog leaves no settings behind in the setup.
  EXPECT_EQ(SetupString(mSetup), "");

  // The names hold a space, accented letters and a percent sign, all of which must survive the way
  // through a file URI.
  for (const char* name : {"first report.pdf", "résumé 100%.pdf"}) {
    const std::string path = TemporaryPath(name);
    Object g = OpenFilePrinter(mSetup, path);
    ASSERT_TRUE(g);
    EXPECT_EQ(graphicsCopiesGetter(g, 0), 1);
    EXPECT_EQ(graphicsFirstPageGetter(g, 0), 1);
    // INT32_MAX is the last page when the user has set no limit.
    EXPECT_EQ(graphicsLastPageGetter(g, 0), INT32_MAX);
    DrawPages(g, {"one", "two", name});
    // Drawing alone writes no file at the chosen path; releasing the job does.
    EXPECT_FALSE(std::filesystem::exists(path));
    g = nullptr;
    EXPECT_THAT(PageTexts(path), ElementsAre("one", "two", name));
  }
  EXPECT_THAT(SetupString(mSetup), HasSubstr("\nprinter=Print to File\n"));
}

TEST_F(Printing, WritesOnlyTheChosenPages) {
  // Ranges count pages from 0, the last page from 1. "1-2,4" means the second, third and fifth
  // page, so the last page is 5, but with four pages drawn only b and c come out. In "2--1" the
  // end is -1, which leaves the range open: c and d. "all" ignores the ranges, and "7-8" lies past
  // the drawn pages and gives none.
  const std::tuple<const char*, const char*, int32_t, std::vector<std::string>> cases[] = {
      {"ranges", "1-2,4", 5, {"b", "c"}},
      {"ranges", "2--1", INT32_MAX, {"c", "d"}},
      {"all", "1-2", INT32_MAX, {"a", "b", "c", "d"}},
      {"ranges", "7-8", 9, {}},
  };
  for (const auto& [which, ranges, lastPage, pages] : cases) {
    const std::string path = TemporaryPath(std::string(which) + ranges + ".pdf");
    Object g = OpenFilePrinter(nullptr, path, {{"print-pages", which}, {"page-ranges", ranges}});
    EXPECT_EQ(graphicsLastPageGetter(g, 0), lastPage) << ranges;
    DrawPages(g, {"a", "b", "c", "d"});
    g = nullptr;
    EXPECT_EQ(PageTexts(path), pages) << ranges;
  }
}

TEST_F(Printing, WritesTheChosenCopiesInTheChosenOrder) {
  // Collated copies repeat the whole sequence, others repeat each page in place. Reversal applies
  // to the pages, so three uncollated copies start with c three times.
  const std::tuple<const char*, const char*, const char*, std::vector<std::string>> cases[] = {
      {"2", "true", "false", {"a", "b", "c", "a", "b", "c"}},
      {"2", "false", "false", {"a", "a", "b", "b", "c", "c"}},
      {"1", "true", "true", {"c", "b", "a"}},
      {"3", "false", "true", {"c", "c", "c", "b", "b", "b", "a", "a", "a"}},
  };
  for (const auto& [copies, collate, reverse, pages] : cases) {
    const std::string path = TemporaryPath(std::string(copies) + collate + reverse + ".pdf");
    Object g = OpenFilePrinter(nullptr, path,
                               {{"n-copies", copies}, {"collate", collate}, {"reverse", reverse}});
    DrawPages(g, {"a", "b", "c"});
    g = nullptr;
    EXPECT_EQ(PageTexts(path), pages) << copies << collate << reverse;
  }
  const std::string path = TemporaryPath("reversed range.pdf");
  // The job is a temporary that is released at the end of this statement, so the file is complete
  // on the next line. The range "1-2" picks b and c, and the reversal then turns them round.
  DrawPages(
      OpenFilePrinter(nullptr, path,
                      {{"print-pages", "ranges"}, {"page-ranges", "1-2"}, {"reverse", "true"}}),
      {"a", "b", "c", "d"});
  EXPECT_THAT(PageTexts(path), ElementsAre("c", "b"));
}

// An inch by half an inch at the top left of the first of three pages; a file of a format that GTK
// cannot export is written all the same.
TEST_F(Printing, WritesTheChosenFileFormat) {
  // The job is local to the lambda and ends as it returns, so callers can read the file at the
  // returned path.
  const auto print = [](const char* format, const char* extension, const char* ranges) {
    const std::string path = TemporaryPath(std::string("chosen.") + extension);
    ChooseFile(path, {{"print-pages", "ranges"}, {"page-ranges", ranges}}, GTK_RESPONSE_OK, format);
    Object g = Own(RuntimeOpenPrinter(nullptr));
    Fill(g, kRed, {0, 0, 72, 36});
    RuntimeGraphicsNextPage(g);
    RuntimeGraphicsNextPage(g);
    return path;
  };
  // The range "0" keeps just the first page, the one with the mark. A job without a setup draws at
  // 72 dots per inch here, so 72 by 36 dots come out as that many points.
  const PixelGrid expected = PagePixels(print("PDF", "pdf", "0"), 1);
  const PixelBox mark = expected.BoxOf(kRed);
  ASSERT_EQ(std::pair(mark.width, mark.height), std::pair(72, 36));

  EXPECT_THAT(ReadFile(print("Postscript", "ps", "0-1")),
              AllOf(StartsWith("%!PS-Adobe-3.0\n"), HasSubstr("\n%%Pages: 2\n"),
                    HasSubstr("\n%%DocumentMedia: A4 595 842 ")));

  // Of several pages only the last would be seen.
  const std::string svg = print("SVG", "svg", "0");
  EXPECT_THAT(ReadFile(svg), StartsWith("<?xml"));
  // Rendered to the size of the PDF page, so that both marks can be compared in the same pixels.
  // Fitting and rounding may shift an edge, hence the tolerance of one pixel.
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_file_at_size(svg.c_str(), expected.width, expected.height, nullptr);
  ASSERT_TRUE(pixbuf);
  const PixelGrid page = PixelsOf(pixbuf);
  g_object_unref(pixbuf);
  const PixelBox box = page.BoxOf(kRed);
  EXPECT_NEAR(page.height, expected.height, 1);
  EXPECT_NEAR(box.x, mark.x, 1);
  EXPECT_NEAR(box.y, mark.y, 1);
  EXPECT_NEAR(box.width, mark.width, 1);
  EXPECT_NEAR(box.height, mark.height, 1);
}

TEST_F(Printing, JobsThatOverlapKeepTheirOwnPagesAndFiles) {
  Object first = OpenFilePrinter(mSetup, TemporaryPath("1.pdf"));
  Object second = OpenFilePrinter(mSetup, TemporaryPath("2.pdf"));
  // Neither job may depend on the setup's owner still holding it.
  mSetup = nullptr;
  DrawPages(first, {"a", "b"});
  DrawPages(second, {"c"});
  first = nullptr;
  // A page that was begun but never drawn on still counts, which gives the empty text at the end.
  RuntimeGraphicsNextPage(second);
  second = nullptr;
  EXPECT_THAT(PageTexts(TemporaryPath("1.pdf")), ElementsAre("a", "b"));
  EXPECT_THAT(PageTexts(TemporaryPath("2.pdf")), ElementsAre("c", ""));
}

TEST_F(Printing, DrawsInTheDotsOfEachDirectionAndKeepsPicturesAsTheyWere) {
  AcceptSmallPaper();
  // The limit of 144 brings the horizontal resolution down from 300, while -1 sets no limit and
  // leaves the vertical one at 300. Unequal values show up any mix-up of the directions.
  printerSetupMaxResSetter(mSetup, kPrinterMaxHorizontalResolution, 144);
  printerSetupMaxResSetter(mSetup, kPrinterMaxVerticalResolution, -1);
  const std::string path = TemporaryPath("dots.pdf");
  Object g = OpenFilePrinter(mSetup, path);
  // GTK's settings say 300 dots per inch unless the printer knows better.
  ASSERT_EQ(Info(kPrinterHorizontalResolution), 144);
  ASSERT_EQ(Info(kPrinterVerticalResolution), 300);
  EXPECT_NEAR(graphicsWidthGetter(g, 0), Info(kPrinterPrintableWidth), 1);
  EXPECT_NEAR(graphicsHeightGetter(g, 0), Info(kPrinterPrintableHeight), 1);

  // One inch in each direction at 144 by 300 dots.
  const Object stamp = SolidPicture(144, 300, kGreen);
  Fill(g, kRed, {0, 0, 144, 300});
  RuntimeGraphicsNextPage(g);
  // No colour is set after the page change, so the red has to carry over. The bar starts 144 dots
  // from the left, which is 72 points, and is 150 dots high, which is 36 points.
  RuntimeGraphicsFillRect(g, 144, 0, 288, 150);
  DrawPicture(g, stamp, 0, 600);
  // Changes the picture after it was drawn but before the job ends; the page must still show
  // green.
  rgbSurfaceSeedFill(Own(pictureRGBSurfaceGetter(stamp, 0)), 0, 0, kBlue);
  g = nullptr;

  const PixelGrid page = PagePixels(path, 2);
  // A5 in landscape is about 595.3 by 419.5 points, rounded up to whole pixels.
  EXPECT_EQ(std::pair(page.width, page.height), std::pair(596, 420));
  const PixelBox inch = PagePixels(path, 1).BoxOf(kRed);
  const PixelBox bar = page.BoxOf(kRed);
  // The paper's left edge is negative, as it is measured from the printable area. At 144 dots per
  // inch, two dots make a point.
  EXPECT_NEAR(inch.x, -Info(kPrinterPaperLeft) / 2, 1);
  EXPECT_NEAR(inch.width, 72, 1);
  EXPECT_NEAR(inch.height, 72, 1);
  EXPECT_NEAR(bar.x, inch.x + 72, 1);
  EXPECT_NEAR(bar.height, 36, 1);
  // The picture starts at 600 of 300 dots per inch, so it covers 144 to 216 points below the
  // origin, and 180 is its middle.
  EXPECT_TRUE(SameColor(page.At(inch.x + 36, inch.y + 180), kGreen));
}

// The application may keep drawing through the context of a page that the job has left.
TEST_F(Printing, AHandedOutContextStaysOnItsPageUntilTheJobEnds) {
  const std::string path = TemporaryPath("handles.pdf");
  Object g = OpenFilePrinter(mSetup, path);
  auto* first = reinterpret_cast<cairo_t*>(RuntimeGraphicsHandleGetter(g, 7));
  ASSERT_TRUE(first);
  RuntimeGraphicsNextPage(g);
  Fill(g, kBlue, {0, 0, 72, 72});
  auto* second = reinterpret_cast<cairo_t*>(RuntimeGraphicsHandleGetter(g, 7));
  RuntimeGraphicsNextPage(g);
  Fill(g, kGreen, {0, 0, 72, 72});
  EXPECT_EQ(cairo_status(first), CAIRO_STATUS_SUCCESS);
  cairo_set_source_rgb(first, 1, 0, 0);
  // As many dots as the resolution make one inch, which is 72 pixels in PagePixels.
  cairo_rectangle(first, 0, 0, Info(kPrinterHorizontalResolution), 10);
  cairo_fill(first);
  cairo_set_source_rgb(second, 1, 0, 0);
  // A narrow column over the blue square: the square stays visible beside it at its full height.
  cairo_rectangle(second, 0, 0, 10, Info(kPrinterVerticalResolution));
  cairo_fill(second);
  g = nullptr;

  EXPECT_EQ(PagePixels(path, 1).BoxOf(kRed).width, 72);
  const PixelGrid middle = PagePixels(path, 2);
  EXPECT_EQ(middle.BoxOf(kRed).height, 72);
  EXPECT_EQ(middle.BoxOf(kBlue).height, 72);
  // Drawing through the older contexts must not reach the current page.
  EXPECT_EQ(PagePixels(path, 3).BoxOf(kRed), PixelBox{});
}

TEST_F(Printing, APreviewGoesToTheViewerAndNotToThePrinter) {
  // GLib starts the viewer through a program of its own, which cannot run when it is emulated.
  setenv("GIO_LAUNCH_DESKTOP", "/usr/bin/env", true);
  const std::string preview = TemporaryPath("preview.pdf");
  // A move command stands in for the viewer. GTK puts the preview file's name in place of %f, so
  // the preview ends up at a path the test knows.
  g_object_set(gtk_settings_get_default(), "gtk-print-preview-command",
               ("mv %f " + preview).c_str(), nullptr);
  ChooseFile(TemporaryPath("printed.pdf"), {}, GTK_RESPONSE_APPLY);
  DrawPages(Own(RuntimeOpenPrinter(mSetup)), {"a", "b"});
  // The command runs in a process of its own, so the file may appear some time after the job has
  // ended.
  RunUntil([&] { return std::filesystem::exists(preview); });
  EXPECT_THAT(PageTexts(preview), ElementsAre("a", "b"));
  EXPECT_FALSE(std::filesystem::exists(TemporaryPath("printed.pdf")));
}

TEST_F(Printing, PageSetupChangesTheMeasuresUnlessItIsCancelled) {
  EXPECT_FALSE(RunPageSetup(GTK_RESPONSE_CANCEL));
  EXPECT_EQ(SetupString(mSetup), "");
  AcceptSmallPaper();
  // Cancelling after an accepted dialog must keep the A5 page, which the measures below rely on.
  EXPECT_FALSE(RunPageSetup(GTK_RESPONSE_CANCEL));

  // 210 by 148 millimetres.
  printerSetupResSetter(mSetup, kPrinterHorizontalResolution, 100);
  // Setting a maximum through this setter has no effect: it stays at 72, as checked below.
  printerSetupResSetter(mSetup, kPrinterMaxVerticalResolution, 100);
  // 210 mm at 100 dots per inch is 826.8, cut to 826. The height still uses 72 dots: 148 mm gives
  // 419.5, cut to 419.
  EXPECT_EQ(Info(kPrinterPaperWidth), 826);
  EXPECT_EQ(Info(kPrinterPaperHeight), 419);
  EXPECT_LT(Info(kPrinterPaperTop), 0);
  EXPECT_LT(Info(kPrinterPrintableWidth), 826 + Info(kPrinterPaperLeft));
  EXPECT_EQ(Info(kPrinterMaxVerticalResolution), 72);
  EXPECT_FALSE(printerSetupGetLandscape(mSetup, 0));

  // An unknown index reads as 0 and is reported as a failed check.
  EXPECT_EQ(Info(12), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("0"));
}

TEST_F(Printing, AJobOfASetupWithoutItsBackEndIsReported) {
  // Runs the destructor by hand while mSetup still holds the object, so the calls below meet a
  // setup whose helper is gone.
  PrinterSetupDestructor(mSetup);
  EXPECT_FALSE(RuntimeOpenPrinterDialog(mSetup, nullptr));
  EXPECT_THAT(TakeStandardError(),
              HasSubstr("Condition: activePrintObject->mHelper\nThere's no GTKPrintHelper!\n"));
  EXPECT_FALSE(RuntimeOpenPrinter(mSetup));
  EXPECT_THAT(TakeFailedChecks(),
              ElementsAre("activePrintObject->mHelper", "activePrintObject->mHelper"));
}

TEST_F(Printing, TheSetupStringCarriesTheSettingsOnceThereAreAny) {
  const std::string saved =
      "Linux.SetupString.Version=1\nprinter=Büro\nsource=Tray 2\ncollate=0\norientation=3\n"
      "resolution.x=600\nresolution.y=1200\nreverse=1\nquality=3\nusecolor=0\n"
      "paper=label\npaper.width=200.5\npaper.height=100\n";
  printerSetupStringSetter(mSetup, 0, Str(saved));
  // While the setup has no settings of its own, a string given to it is not kept.
  EXPECT_EQ(SetupString(mSetup), "");

  ASSERT_TRUE(RunPageSetup(GTK_RESPONSE_OK));
  // German writes decimals with a comma, but the 200.5 in the string must be read and written with
  // a point.
  UseLocale("de_DE");
  printerSetupStringSetter(mSetup, 0, Str(saved));
  EXPECT_EQ(SetupString(mSetup), saved);

  // A string with a foreign first line, or none at all, changes nothing.
  printerSetupStringSetter(mSetup, 0, Str("Other.Version=1\nprinter=foreign\n"));
  printerSetupStringSetter(mSetup, 0, nullptr);
  EXPECT_EQ(SetupString(mSetup), saved);

  // Header and keys match in any case, and the version number is not held against the string.
  // "a=b" is cut to "a", a line without "=" is skipped, and the absent source keeps its old value.
  // Unusable values end differently: collate becomes 1, orientation 0, and the resolution stays at
  // 600.
  printerSetupStringSetter(mSetup, 0,
                           Str("linux.setupstring.version=9\nPRINTER=a=b\nnoise\ncollate=no\n"
                               "orientation=99\nresolution.x=50\n"
                               "paper=iso_a5\npaper.width=419.528\npaper.height=595.276"));
  EXPECT_THAT(SetupString(mSetup),
              AllOf(StartsWith("Linux.SetupString.Version=1\nprinter=a\nsource=Tray 2\ncollate=1\n"
                               "orientation=0\nresolution.x=600\n"),
                    HasSubstr("paper=iso_a5\npaper.width=419.528\npaper.height=595.276\n")));
}

TEST_F(Printing, AJobKeepsTheChoicesOfItsDialogWhileTheSetupChanges) {
  const std::string unchanged = TemporaryPath("unchanged.pdf");
  DrawPages(OpenFilePrinter(mSetup, unchanged), {"a"});
  const std::string changed = TemporaryPath("changed.pdf");
  Object g = OpenFilePrinter(mSetup, changed);
  const std::string chosen = SetupString(mSetup);
  printerSetupStringSetter(mSetup, 0,
                           Str("Linux.SetupString.Version=1\norientation=1\npaper=iso_a5\n"
                               "paper.width=419.528\npaper.height=595.276\n"));
  // Makes sure that the setup really changed, as the comparison of the pages would otherwise prove
  // nothing.
  EXPECT_NE(SetupString(mSetup), chosen);
  DrawPages(g, {"b"});
  g = nullptr;
  const PixelGrid expected = PagePixels(unchanged, 1);
  const PixelGrid page = PagePixels(changed, 1);
  // The page size was fixed when the dialog was accepted, so it matches the job printed before the
  // change.
  EXPECT_EQ(std::pair(page.width, page.height), std::pair(expected.width, expected.height));
  EXPECT_THAT(PageTexts(changed), ElementsAre("b"));
}

}  // namespace
}  // namespace test
