// The sketchpad runs as a program of its own. All that these tests know of it is what its user
// would: the title of the active window, the pixels on the screen and the files.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "tests/support/desktop.h"
#include "tests/support/pixels.h"
#include "tests/support/process.h"
#include "tests/support/x_client.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using testing::UnorderedElementsAre;

// Places are measured from the paper's top-left corner, and the toolbox lies to the left of that.
constexpr int kPaperWidth = 720;
constexpr int kPaperHeight = 520;
constexpr Spot kLineTool = {-110, 67};
constexpr Spot kRectangleTool = {-110, 89};
constexpr Spot kOvalTool = {-110, 111};
constexpr Spot kEraserTool = {-110, 133};
constexpr Spot kFillBox = {-110, 176};
constexpr Spot kRedSwatch = {-128, 276};
constexpr Spot kBlueSwatch = {-96, 308};
constexpr Spot kEndOfWidthSlider = {-36, 419};
// The toolbar is above both.
constexpr Spot kToolbarRectangle = {14, -21};
constexpr Spot kToolbarOval = {97, -21};
constexpr Spot kToolbarColour = {236, -21};
constexpr Spot kToolbarColourArrow = {333, -21};
constexpr uint32_t kSwatchRed = 0xE03131;
constexpr uint32_t kSwatchBlue = 0x1C7ED6;

constexpr const char* kQuestion = "Unsaved changes";

std::string DrawingOf(const std::string& stroke) {
  return R"({"sketchpad": 1, "strokes": [)" + stroke + "]}";
}

// A blue box, unless `fields` say otherwise: of two equal keys the later one holds.
std::string BoxDrawing(const std::string& fields = R"("width": 1)") {
  return DrawingOf(R"({"tool": "rectangle", "color": "#0000FF", "width": 1, "filled": true,)"
                   R"( "points": [100, 50, 300, 150], )" +
                   fields + "}");
}

PixelGrid ReadImage(const std::string& path) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
  if (!pixbuf) throw std::runtime_error(path + " is no image");
  const PixelGrid pixels = PixelsOf(pixbuf);
  g_object_unref(pixbuf);
  return pixels;
}

// The order is unspecified, so compare several names with UnorderedElementsAre. Links and stray
// temporary files are listed too, which lets a test notice leftovers.
std::vector<std::string> FileNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
  return names;
}

// Throws, and so ends the test, since no later step could succeed.
void Await(const std::string& what, const std::function<bool()>& isSo) {
  if (RunUntil(isSo)) return;
  SaveScreenshot("sketchpad_stuck");
  throw std::runtime_error("No " + what + " in \"" + x::TitleOf(x::ActiveWindow()) + '"');
}

void LetProgramCatchUp() { x::WaitForOwner(x::ActiveWindow()); }

void AwaitWindow(const std::string& title) {
  // The active window is looked up anew at each try, as a dialog may still be opening or closing.
  // The whole title must match, so "*box.json" does not pass for "box.json".
  Await("window " + title, [&] { return x::TitleOf(x::ActiveWindow()) == title; });
  LetProgramCatchUp();
}

// The main window's title starts with the drawing's name, after a "*" if that is modified.
void AwaitDrawing(const std::string& name) { AwaitWindow(name + " – Sketchpad"); }

// Waiting for the title first keeps the keys from going to the window that was active before. To
// kQuestion, alt+s saves, alt+d discards, and alt+c or Escape cancels.
void Answer(const std::string& title, const char* keys) {
  AwaitWindow(title);
  SaveScreenshot("sketchpad " + title);
  PressKeys(keys);
}

// The colour in which the theme shows the chosen row of a list that has the keyboard.
uint32_t ChosenRowColor() {
  GtkWidget* list = g_object_ref_sink(gtk_tree_view_new());
  GdkRGBA* color = nullptr;
  gtk_style_context_get(
      gtk_widget_get_style_context(list),
      static_cast<GtkStateFlags>(GTK_STATE_FLAG_SELECTED | GTK_STATE_FLAG_FOCUSED),
      "background-color", &color, nullptr);
  // Adding a half rounds to the nearest step. The result is compared for equality, so cutting
  // 52.9999 down to 52 would keep the row from being found.
  const auto channel = [](double value) { return static_cast<uint32_t>(value * 255 + 0.5); };
  const uint32_t rgb =
      channel(color->red) << 16 | channel(color->green) << 8 | channel(color->blue);
  gdk_rgba_free(color);
  g_object_unref(list);
  return rgb;
}

bool ShowsARowOf(const PixelGrid& pixels, uint32_t color) {
  // The run must be unbroken and within one line, so smaller patches of the same colour do not
  // count. A window narrower than this gives false.
  constexpr int kRowWidth = 200;
  for (int y = 0; y < pixels.height; ++y) {
    int run = 0;
    for (int x = 0; x < pixels.width && run < kRowWidth; ++x) {
      run = pixels.At(x, y) == color ? run + 1 : 0;
    }
    if (run == kRowWidth) return true;
  }
  return false;
}

// GTK's file dialog refuses to open anything until it has listed the folder and chosen the first
// file in it, and its print dialog refuses to print until a printer is chosen, so its user waits
// for the chosen row to show.
void AwaitChosenRow() {
  static const uint32_t sChosen = ChosenRowColor();
  const unsigned long dialog = x::ActiveWindow();
  Await("chosen row", [&] {
    const x::Corner topLeft = x::TopLeftOf(dialog);
    const x::Corner bottomRight = x::BottomRightOf(dialog);
    return ShowsARowOf(
        ScreenPixels({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}),
        sChosen);
  });
}

void OpenChosenFile() {
  AwaitWindow("Open");
  AwaitChosenRow();
  PressKeys("alt+o");
}

// Runs the program in a temporary folder and steers it by mouse and keys. A test calls Start, then
// FindPaper, which sets the mWindow and mPaper that the methods taking a Spot depend on. It ends
// with Quit, or with AwaitExit once the question about unsaved work is answered.
class Sketchpad : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    // The program inherits this folder, so a bare name such as "box.json" means the same file to
    // it and to the test.
    fs::current_path(TemporaryPath());
    // With the file backend alone, the print dialog has a single printer to choose.
    setenv("GTK_PRINT_BACKENDS", "file", true);
  }

  void Start(const Command& files = {}) { mProgram.emplace(OurProgram("sketchpad", files)); }

  void StartWithBox() {
    WriteFile("./box.json", BoxDrawing());
    Start({"box.json"});
    FindPaper("box.json");
    AwaitOnlyTheBox();
  }

  // Under the sanitizers, a leak shows in the status.
  void AwaitExit() {
    Await("end of the program", [&] { return mProgram->HasOutput(); });
    EXPECT_EQ(mProgram->Wait(), 0);
    // The next run may bear the same title, and FindPaper could then take a window that is still
    // closing for the new one.
    Await("end of the window", [&] { return !x::IsMapped(mWindow); });
  }

  // Suits an unmodified drawing: otherwise the program asks about unsaved changes and the wait for
  // its end runs out.
  void Quit() {
    PressKeys("ctrl+q");
    AwaitExit();
  }

  void FindPaper(const std::string& drawingName) {
    AwaitDrawing(drawingName);
    mWindow = x::ActiveWindow();
    // The paper fills the window's bottom-right corner. With that corner at 1000,700 the paper
    // starts at 280,180 and the red swatch is expected at 152,456. Red there shows that the place
    // is right and the window painted; until then the corner is measured again, since the window
    // may still change.
    Await("paper", [&] {
      const x::Corner corner = x::BottomRightOf(mWindow);
      mPaper = {corner.x - kPaperWidth, corner.y - kPaperHeight, kPaperWidth, kPaperHeight};
      return PixelAt(OnScreen(kRedSwatch)) == kSwatchRed;
    });
  }

  Spot OnScreen(Spot spot) const { return {mPaper.left + spot.x, mPaper.top + spot.y}; }
  PixelGrid Paper() const { return ScreenPixels(mPaper); }

  void AwaitInk(Spot spot, uint32_t color) const {
    Await("ink at " + std::to_string(spot.x) + "," + std::to_string(spot.y),
          [&] { return PixelAt(OnScreen(spot)) == color; });
  }

  void AwaitOnlyTheBox() const {
    Await("lone box", [&] {
      const PixelGrid paper = Paper();
      // Ink outside the box would stretch these bounds, given as left, top, width and height. The
      // pixel in the middle shows that the box is filled.
      return paper.InkBox() == PixelBox{100, 50, 200, 100} && paper.At(200, 100) == kBlue;
    });
  }

  void Choose(std::initializer_list<Spot> controls) const {
    for (const Spot control : controls) {
      Click(OnScreen(control));
      LetProgramCatchUp();
    }
  }

  // Moves on from each point only when the ink has arrived there.
  void Trace(uint32_t color, std::initializer_list<Spot> points) const {
    // The list must not be empty. Its first point comes again in the loop, where the press alone
    // has to leave ink. A point that already has the colour would end its wait at once.
    MoveMouse(OnScreen(*points.begin()));
    PressButton();
    for (const Spot point : points) {
      MoveMouse(OnScreen(point));
      AwaitInk(point, color);
    }
    ReleaseButton();
    LetProgramCatchUp();
  }

  // Awaits no ink, as the ends may lie off the paper or, with an oval, stay blank. Callers wait
  // for a telling pixel.
  void DragOut(Spot from, Spot to) const {
    Drag(OnScreen(from), OnScreen(to));
    LetProgramCatchUp();
  }

  void Scribble() const { Trace(kBlack, {{400, 300}, kScribbleEnd}); }
  void ClickCloseBox() const {
    x::AskWindowManager("_NET_CLOSE_WINDOW", mWindow, {});
    Settle();
  }

  static constexpr Spot kScribbleEnd = {500, 350};
  std::optional<ChildProcess> mProgram;
  unsigned long mWindow = 0;
  Area mPaper;
};

TEST_F(Sketchpad, ShowsTheSamePixelsAfterSavingQuittingAndStartingAgain) {
  Start();
  FindPaper("Untitled.json");
  Trace(kBlack, {{40, 40}, {120, 160}, {200, 30}, {260, 140}});
  Choose({kOvalTool, kRedSwatch});
  // Dragged from bottom right to top left, so the corners arrive in reverse. The oval spans 300 to
  // 500 across and 40 to 200 down, with its middle at 400,120.
  DragOut({500, 200}, {300, 40});
  Choose({kLineTool, kEndOfWidthSlider});
  // Ends 80 pixels beyond the paper, so the line must be cut off at column 719. Row 312, checked
  // below, is 12 under its middle and needs the widened line.
  DragOut({60, 300}, {800, 300});
  Choose({kEraserTool});
  DragOut({400, 300}, {400, 300});
  Choose({kRectangleTool, kFillBox, kBlueSwatch});
  DragOut({100, 400}, {250, 480});
  // Right and bottom edges are excluded: the box covers columns 100 to 249 and rows 400 to 479, so
  // this is its last pixel.
  AwaitInk({249, 479}, kSwatchBlue);

  const PixelGrid drawn = Paper();
  SaveScreenshot("sketchpad");
  EXPECT_EQ(drawn.At(260, 140), kBlack);
  EXPECT_EQ(drawn.At(400, 41), kSwatchRed) << "the oval's frame";
  EXPECT_EQ(drawn.At(400, 120), kWhite) << "its inside";
  EXPECT_EQ(drawn.At(kPaperWidth - 1, 312), kSwatchRed) << "a thick line";
  EXPECT_EQ(drawn.At(400, 300), kWhite) << "the eraser's hole";
  EXPECT_EQ(drawn.BoxOf(kSwatchBlue), (PixelBox{100, 400, 150, 80}));

  AwaitDrawing("*Untitled.json");
  PressKeys("ctrl+s");
  Answer("Save As", "Return");
  AwaitDrawing("Untitled.json");
  Quit();
  ASSERT_THAT(FileNames(), ElementsAre("Untitled.json"));

  Start({"Untitled.json"});
  FindPaper("Untitled.json");
  AwaitInk({249, 479}, kSwatchBlue);
  EXPECT_TRUE(SamePixels(Paper(), drawn));
  Quit();
}

TEST_F(Sketchpad, TakesTheToolAndTheColourFromItsToolbar) {
  Start();
  FindPaper("Untitled.json");
  Choose({kToolbarOval, kToolbarColourArrow});
  PressKeys("Down Down Down Down Down Return");  // the fifth colour, red
  LetProgramCatchUp();
  DragOut({500, 200}, {300, 40});
  AwaitInk({400, 41}, kSwatchRed);
  SaveScreenshot("sketchpad_toolbar");
  EXPECT_EQ(PixelAt(OnScreen({400, 120})), kWhite);
  EXPECT_EQ(PixelAt(OnScreen(kToolbarColour)), kSwatchRed);

  // The line tool comes first so that a rectangle proves the toolbar overrode the toolbox. The
  // toolbar's colour button must in turn follow the toolbox's swatch.
  Choose({kLineTool, kBlueSwatch, kToolbarRectangle, kFillBox});
  DragOut({100, 400}, {250, 480});
  AwaitInk({249, 479}, kSwatchBlue);
  EXPECT_EQ(Paper().BoxOf(kSwatchBlue), (PixelBox{100, 400, 150, 80}));
  EXPECT_EQ(PixelAt(OnScreen(kToolbarColour)), kSwatchBlue);
  PressKeys("ctrl+q");
  Answer(kQuestion, "alt+d");
  AwaitExit();
}

TEST_F(Sketchpad, UndoesAndRedoesStrokes) {
  StartWithBox();
  Scribble();
  AwaitDrawing("*box.json");
  PressKeys("ctrl+z");
  // The star goes because undoing returns to the saved state. Without the last undo below, Quit
  // would meet the question about unsaved changes.
  AwaitDrawing("box.json");
  AwaitOnlyTheBox();
  PressKeys("shift+ctrl+z");
  AwaitInk(kScribbleEnd, kBlack);
  PressKeys("ctrl+z");
  Quit();
}

TEST_F(Sketchpad, ReportsEachDamagedFileOnItsCommandLineAndKeepsTheDrawing) {
  // Each entry is a file name, which reappears in a dialog's title, and contents that must be
  // refused. The 100,000 brackets would exhaust the stack of a parser that recurses without limit.
  // 4294967297 is 2^32 + 1, which cut to 32 bits would pass as a width of 1. Three numbers leave a
  // point without its second coordinate.
  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"cut", BoxDrawing().substr(0, 70)},
      {"deep", std::string(100'000, '[')},
      {"list", "[1, 2]"},
      {"newer", R"({"sketchpad": 2, "strokes": []})"},
      {"no-list", R"({"sketchpad": 1, "strokes": {}})"},
      {"null-stroke", DrawingOf("null")},
      {"tool", BoxDrawing(R"("tool": "chisel")")},
      {"colour", BoxDrawing(R"("color": "#12345G")")},
      {"width", BoxDrawing(R"("width": 4294967297)")},
      {"fill", BoxDrawing(R"("filled": [])")},
      {"no-points", BoxDrawing(R"("points": [])")},
      {"odd-points", BoxDrawing(R"("points": [1, 2, 3])")},
      {"far-point", BoxDrawing(R"("points": [1, -1e300])")}};
  WriteFile("./box.json", BoxDrawing());
  Command files = {"box.json", "missing"};
  for (const auto& [name, contents] : damaged) {
    WriteFile(TemporaryPath(name), contents);
    files.push_back(name);
  }
  // No program ever writes to it.
  ASSERT_EQ(mkfifo(TemporaryPath("pipe").c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until a writer comes, so a program that waited for
  // one would hang and its dialog would not appear.
  files.push_back("pipe");

  Start(files);
  Answer("Cannot open missing", "alt+c");
  for (const auto& [name, contents] : damaged) Answer(std::string("Cannot open ") + name, "alt+c");
  Answer("Cannot open pipe", "alt+c");
  FindPaper("box.json");
  AwaitOnlyTheBox();
  Quit();
}

TEST_F(Sketchpad, OpensWhatTheUserChoosesUnlessItIsDamaged) {
  StartWithBox();
  Scribble();
  // Damages the file behind the program's back. Agreeing to discard the changes must not yet drop
  // the drawing, since the chosen file may prove unreadable.
  WriteFile("./box.json", "{ not JSON");
  PressKeys("ctrl+o");
  Answer(kQuestion, "alt+d");
  OpenChosenFile();
  Answer("Cannot open box.json", "alt+c");
  AwaitDrawing("*box.json");
  AwaitInk(kScribbleEnd, kBlack);

  fs::remove("box.json");
  WriteFile("./other.json", BoxDrawing());
  PressKeys("ctrl+o");
  Answer(kQuestion, "alt+d");
  OpenChosenFile();
  AwaitDrawing("other.json");
  AwaitOnlyTheBox();
  Quit();
}

TEST_F(Sketchpad, AsksBeforeUnsavedWorkIsLost) {
  StartWithBox();
  Scribble();
  for (const char* shortcut : {"ctrl+n", "ctrl+o", "ctrl+q"}) {
    PressKeys(shortcut);
    Answer(kQuestion, "alt+c");
    AwaitDrawing("*box.json");
  }
  ClickCloseBox();
  Answer(kQuestion, "Escape");
  AwaitDrawing("*box.json");
  AwaitInk(kScribbleEnd, kBlack);
  EXPECT_EQ(ReadFile("box.json"), BoxDrawing());

  PressKeys("ctrl+n");
  Answer(kQuestion, "alt+s");
  AwaitDrawing("Untitled.json");
  AwaitInk(kScribbleEnd, kWhite);
  EXPECT_THAT(ReadFile("box.json"), HasSubstr("[400,300,"));

  // To cancel the file dialog is to cancel quitting.
  Scribble();
  PressKeys("ctrl+q");
  Answer(kQuestion, "alt+s");
  Answer("Save As", "alt+c");
  AwaitDrawing("*Untitled.json");
  ClickCloseBox();
  Answer(kQuestion, "alt+d");
  AwaitExit();
  EXPECT_THAT(FileNames(), ElementsAre("box.json"));
}

TEST_F(Sketchpad, AFailedSaveKeepsTheOldFileAndTheWork) {
  constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
  // By default this signal kills a process that writes past its file size limit. When it is
  // ignored, the write fails with EFBIG, which the program can report.
  std::signal(SIGXFSZ, SIG_IGN);  // The program inherits this.
  WriteFile("./box.json", BoxDrawing());
  fs::permissions("box.json", kPrivate);
  // Saving under the link's name has to reach box.json itself, and a failed save must leave no
  // third file behind.
  fs::create_symlink("box.json", "link.json");
  Start({"link.json"});
  FindPaper("link.json");
  Scribble();

  // To the program this is a disk that fills up after a few bytes.
  rlimit usual = {};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Lowers the soft limit alone, so the usual one can be restored later without privileges. It is
  // set on the running program, which spares its start and the test's own files.
  const rlimit tiny = {16, usual.rlim_max};
  ASSERT_EQ(prlimit(mProgram->Id(), RLIMIT_FSIZE, &tiny, nullptr), 0);
  PressKeys("ctrl+q");
  Answer(kQuestion, "alt+s");
  Answer("Cannot save link.json", "alt+c");
  AwaitDrawing("*link.json");
  EXPECT_EQ(ReadFile("box.json"), BoxDrawing());
  EXPECT_THAT(FileNames(), UnorderedElementsAre("box.json", "link.json"));

  ASSERT_EQ(prlimit(mProgram->Id(), RLIMIT_FSIZE, &usual, nullptr), 0);
  PressKeys("ctrl+q");
  Answer(kQuestion, "alt+s");
  AwaitExit();
  EXPECT_THAT(ReadFile("box.json"), HasSubstr("[400,300,"));
  EXPECT_EQ(fs::status("box.json").permissions(), kPrivate);
}

TEST_F(Sketchpad, ExportsThePaperAsPng) {
  StartWithBox();
  const PixelGrid shown = Paper();
  PressKeys("ctrl+e");
  Answer("Export", "Return");
  AwaitDrawing("box.json");
  Quit();
  EXPECT_TRUE(ReadFile("box.png").starts_with("\x89PNG"));
  EXPECT_TRUE(SamePixels(ReadImage("box.png"), shown));
}

TEST_F(Sketchpad, PrintsThePaperAcrossOnePage) {
  // 200 by 100 points of the box are on the paper, in its last corner.
  WriteFile("./box.json", BoxDrawing(R"("points": [520, 420, 900, 900])"));
  Start({"box.json"});
  FindPaper("box.json");
  PressKeys("ctrl+p");
  Answer("Print", "Tab");  // Tabbing into the list chooses its one printer.
  AwaitChosenRow();
  PressKeys("alt+p");
  AwaitDrawing("box.json");
  Quit();

  EXPECT_THAT(RunProgram({"pdfinfo", "output.pdf"}).output, testing::ContainsRegex("Pages: +1\n"));
  RunProgram({"pdftoppm", "-png", "-r", "72", "-singlefile", "output.pdf", "page"});
  const PixelGrid page = ReadImage("page.png");
  const PixelBox box = page.BoxOf(kBlue);
  constexpr int kMargins = 36;
  // kMargins covers both sides together. On a page 612 pixels wide the scale is (612 - 36) / 720 =
  // 0.8, so the visible 200 by 100 should measure 160 by 80, give or take blended edges.
  const double scale = static_cast<double>(page.width - kMargins) / kPaperWidth;
  EXPECT_NEAR(box.width, 200 * scale, 2);
  EXPECT_NEAR(box.height, 100 * scale, 2);
}

}  // namespace
}  // namespace test
