// Any handler of any control may close its window, or the control itself with the page it is on.
// The fixture and the sanitizers notice what that leaks or frees too early.

#include <gtk/gtk.h>

#include <optional>
#include <sstream>

#include "standin/class_builder.h"
#include "standin/menu_builder.h"
#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/handlers.h"
#include "tests/support/menus.h"
#include "tests/support/process.h"
#include "tests/support/widgets.h"
#include "vell/control.h"
#include "vell/data_control.h"
#include "vell/database.h"
#include "vell/drag_item.h"
#include "vell/encoding.h"
#include "vell/menu.h"
#include "vell/plugin.h"
#include "vell/tab_panel.h"
#include "vell/window.h"

namespace test {
namespace {

// The events beyond those that every control has.
enum Traits : unsigned {
  kPresses = 1,
  kDrags = 2,
  kFocus = 4,
  kKeys = 8,
  kWheel = 16,
  kDrawing = 32
};

constexpr unsigned kComboLike = kPresses | kFocus | kKeys | kWheel;
constexpr unsigned kButtonLike = kComboLike;
constexpr unsigned kLabelLike = kPresses | kDrags | kWheel;
constexpr unsigned kCanvasLike = kLabelLike | kFocus | kDrawing;

// Where a drag comes from: another window of the application, or another program.
enum class Drag { kNone, kFromWindow, kFromProgram };

// How one of a control's own events is provoked.
struct OwnEvent {
  const char* name;
  Shape shape = Shape::kPlain;
  Settings assignment;  // from code; without one, by the user
  Drag drag = Drag::kNone;
};

struct Victim {
  const char* type;
  unsigned traits;
  Settings properties;
  std::vector<OwnEvent> events;
  // Gives the victim what its own events need, once its window is made.
  void (*prepare)(RuntimeObject* victim) = nullptr;
};

// A data control walks three records of a database in memory, on the SQLite engine plug-in.
void LoadEngine() {
  static const bool loaded = [] {
    Define({.name = "SQLiteDatabase", .base = "Database"});
    Define({.name = "SQLitePreparedStatement"});
    RuntimeLoadPlugin(Str("libsqlite_engine.so"));
    ResolvePluginClasses();
    return true;
  }();
  (void)loaded;
}

void GiveRecords(RuntimeObject* dataControl) {
  const auto connect = reinterpret_cast<bool (*)(RuntimeObject*)>(
      RuntimeLookupPluginEntrypoint(Str("SQLiteDatabase.Connect() As Boolean")));
  ASSERT_NE(connect, nullptr);
  const Object db = New("SQLiteDatabase");
  DatabaseDatabaseNameSetter(db, Str(":memory:"));
  ASSERT_TRUE(connect(db));
  databaseSQLExecute(db, Str("CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT)"));
  databaseSQLExecute(db, Str("INSERT INTO people (name) VALUES ('Ann'), ('Bo'), ('Cy')"));
  DataControlDBSetter(dataControl, 0, db);
}

// The same event by the user and from code.
std::vector<OwnEvent> BothWays(const char* name, Shape shape, Setting assignment) {
  return {{name, shape}, {name, shape, {std::move(assignment)}}};
}

std::vector<Victim> Victims() {
  const Settings rows = {{"InitialValue", "One\nTwo\nThree"}};
  // The press lands on a row, not on a scroll bar.
  const Settings list = {{"InitialValue", "One\nTwo\nThree"}, {"ScrollBarVertical", false}};
  const Settings range = {{"Maximum", 100}, {"LineStep", 1}, {"PageStep", 10}};
  const Settings second = {{"SelectedIndex", 1}};
  const Settings text = {{"Text", "Two"}};
  const std::vector<OwnEvent> scrolls = {{"ValueChanged", Shape::kInteger},
                                         {"ValueChanged", Shape::kInteger, {{"Value", 5}}},
                                         {"ValueChanged", Shape::kInteger, {{"Minimum", 5}}}};
  const auto comboEvents = [&](const char* selection, Shape shape) {
    return std::vector<OwnEvent>{{selection, shape},
                                 {selection, shape, second},
                                 {selection, shape, text},
                                 {"TextChanged"},
                                 {"TextChanged", Shape::kPlain, text}};
  };
  const Settings focusable = {{"AcceptFocus", true}};
  const Settings pages = {{"PanelCount", 2}};
  // Too many to fit, so that the press lands on the arrow that leads to the next.
  const Settings tabs = {{"TabDefinition", "1\n2\n3\n4"}};
  const Settings level = {{"X1", 20}, {"X2", 180}, {"Y1", 35}, {"Y2", 35}, {"BorderWidth", 8}};
  const Settings container = {{"AcceptFocus", true}, {"Visible", true}};
  const Settings sample = {{"Text", "x"}};
  // The user types "a"; a mask that takes no letter refuses the text at once.
  const auto textEvents = [](const char* changed, const char* moved, const char* refused,
                             const char* menus) {
    return std::vector<OwnEvent>{{changed},
                                 {changed, Shape::kPlain, {{"Text", "new"}}},
                                 {moved},
                                 {moved, Shape::kPlain, {{"SelLength", 1}}},
                                 {refused, Shape::kRefusal, {{"Mask", "#"}}},
                                 {menus}};
  };
  const std::vector<OwnEvent> classicText =
      textEvents("TextChange", "SelChange", "ValidationError", "EnableMenuItems");
  const std::vector<OwnEvent> newerText =
      textEvents("TextChanged", "SelectionChanged", "ValidationFailed", "MenuBarSelected");
  const std::vector<OwnEvent> containerEvents = {
      {"KeyDown", Shape::kKey}, {"Moved", Shape::kPlain, {{"Left", 25}}}, {"Resized"}};
  return {
      {"PushButton", kButtonLike, {}, {{"Action"}}},
      {"DesktopButton", kButtonLike, {}, {{"Pressed"}}},
      {"CheckBox", kButtonLike, {{"State", 2}}, BothWays("Action", Shape::kPlain, {"State", 1})},
      {"DesktopCheckBox",
       kButtonLike,
       {},
       BothWays("ValueChanged", Shape::kPlain, {"Value", true})},
      {"RadioButton", kButtonLike, {}, BothWays("Action", Shape::kPlain, {"Value", true})},
      {"DesktopRadioButton",
       kButtonLike,
       {},
       BothWays("ValueChanged", Shape::kPlain, {"Value", true})},
      {"DesktopRadioGroup", kWheel, rows, BothWays("SelectionChanged", Shape::kObject, second[0])},
      {"ProgressBar", kLabelLike},
      {"DesktopProgressBar", kLabelLike},
      {"Label", kLabelLike},
      {"DesktopLabel", kLabelLike},
      {"PopupMenu", kComboLike, rows, BothWays("Change", Shape::kPlain, second[0])},
      {"DesktopPopupMenu", kComboLike, rows,
       BothWays("SelectionChanged", Shape::kObject, second[0])},
      {"ComboBox", kComboLike, rows, comboEvents("Change", Shape::kPlain)},
      {"DesktopComboBox", kComboLike, rows, comboEvents("SelectionChanged", Shape::kObject)},
      {"ScrollBar", kLabelLike, range, scrolls},
      {"DesktopScrollBar", kLabelLike, range, scrolls},
      {"Slider", kButtonLike | kDrags, range, scrolls},
      {"DesktopSlider", kButtonLike | kDrags, range, scrolls},
      {"Canvas", kCanvasLike | kKeys, focusable, {{"DoubleClick", Shape::kPoint}}},
      {"DesktopCanvas", kCanvasLike | kKeys, focusable, {{"DoublePressed", Shape::kPoint}}},
      {"ContainerControl", kCanvasLike, container, containerEvents},
      {"DesktopContainer", kCanvasLike, container, containerEvents},
      {"GroupBox", kLabelLike},
      {"DesktopGroupBox", kLabelLike},
      {"PagePanel", kWheel, pages, {{"Change", Shape::kPlain, {{"Value", 1}}}}},
      {"DesktopPagePanel", kWheel, pages, {{"PanelChanged", Shape::kPlain, {{"Value", 1}}}}},
      {"TabPanel", kFocus | kKeys | kWheel, tabs, BothWays("Change", Shape::kPlain, {"Value", 1})},
      {"DesktopTabPanel", kFocus | kKeys | kWheel, tabs,
       BothWays("PanelChanged", Shape::kPlain, {"Value", 1})},
      {"EditField", kButtonLike, sample, classicText},
      {"TextField", kButtonLike, sample, classicText},
      {"TextArea", kButtonLike, sample, classicText},
      {"DesktopTextField", kButtonLike, sample, newerText},
      {"DesktopTextArea", kButtonLike, sample, newerText},
      {"Listbox", kButtonLike, list, BothWays("Change", Shape::kPlain, {"ListIndex", 1})},
      {"VozedadArozEzu", kButtonLike, list,
       BothWays("SelectionChanged", Shape::kPlain, {"ListIndex", 1})},
      // The press lands on the button that goes to the last record.
      {"DataControl",
       0,
       {{"TableName", "people"}, {"SQLQuery", "SELECT id, name FROM people ORDER BY id"}},
       {{"MoveLast"}, {"Reposition", Shape::kInteger}},
       GiveRecords},
      {"Line", kLabelLike, level},
      {"Rectangle", kLabelLike},
      {"Oval", kLabelLike},
      {"DesktopOval", kLabelLike},
      {"RoundRectangle", kLabelLike},
      {"DesktopRectangle", kLabelLike},
  };
}

void PrintTo(const Victim& victim, std::ostream* stream) { *stream << victim.type; }

bool IsNewer(const Victim& victim) {
  const std::string_view type = victim.type;
  return type.starts_with("Desktop") || type == "VozedadArozEzu";
}

std::vector<OwnEvent> EventsOf(const Victim& victim) {
  const auto pick = [&](const char* newer, const char* classic) {
    return IsNewer(victim) ? newer : classic;
  };
  std::vector<OwnEvent> events = victim.events;
  const auto add = [&events](bool has, std::initializer_list<OwnEvent> more) {
    if (has) events.insert(events.end(), more);
  };
  add(true, {{pick("Opening", "Open")},
             {pick("Closing", "Close")},
             {"MouseEnter"},
             {"MouseMove", Shape::kPoint},
             {"MouseExit"}});
  add(victim.traits & kPresses, {{"MouseDown", Shape::kPress}, {"MouseUp", Shape::kPoint}});
  add(true, {{"ConstructContextualMenu", Shape::kMenu},
             {pick("ContextualMenuItemSelected", "ContextualMenuAction"), Shape::kChoice}});
  add(victim.traits & kDrags, {{"MouseDrag", Shape::kPoint}});
  add(victim.traits & kFocus,
      {{pick("FocusReceived", "GotFocus")}, {pick("FocusLost", "LostFocus")}});
  add(victim.traits & kKeys, {{"KeyDown", Shape::kKey}, {"KeyUp", Shape::kKeyUp}});
  add(victim.traits & kWheel, {{"MouseWheel", Shape::kWheel}});
  add(victim.traits & kDrawing, {{"Paint", Shape::kPaint},
                                 {pick("Activated", "Activate")},
                                 {pick("Deactivated", "Deactivate")},
                                 {pick("MenuBarSelected", "EnableMenuItems")}});
  // A classic container hears only of the drop, and another program's drag passes over nothing.
  const bool hearsOfPassing = victim.type != std::string_view("ContainerControl");
  for (const Drag drag : {Drag::kFromWindow, Drag::kFromProgram}) {
    add(hearsOfPassing,
        {{"DragEnter", Shape::kDragEnter, {}, drag}, {"DragExit", Shape::kDragItem, {}, drag}});
    add(true, {{"DropObject", Shape::kDragItem, {}, drag}});
  }
  add(hearsOfPassing, {{"DragOver", Shape::kDragOver, {}, Drag::kFromWindow}});
  // Last, since the desktop keeps its new scale.
  add(victim.traits & kDrawing, {{"ScaleFactorChanged"}});
  return events;
}

bool IsContainer(const Victim& victim) {
  return std::string_view(victim.type).ends_with("Container") ||
         victim.type == std::string_view("ContainerControl");
}

// What the handler does.
enum class Strike { kCloseWindow, kRemovePage };

class ClosingHandlers : public ApplicationTest, public testing::WithParamInterface<Victim> {
 protected:
  void StrikeInEveryEvent(Strike strike) {
    // The process keeps the encoding that a data control takes, UTF-8, once it is made, and the
    // engine that it reads.
    const Object shared = Own(GetEncodingObjectFromCode(0x08000100));
    if (GetParam().prepare) LoadEngine();
    for (const OwnEvent& event : EventsOf(GetParam())) {
      SCOPED_TRACE(event.name + std::string(event.assignment.empty() ? "" : " from code"));
      const int64_t objectsBefore = RuntimeDebugObjectCount();
      Open(event, strike);
      if (event.drag == Drag::kNone) Provoke(event);
      if (event.drag == Drag::kFromWindow) DragFromWindow(event);
      if (event.drag == Drag::kFromProgram) DragFromProgram();
      EXPECT_TRUE(mHasStruck);
      if (strike == Strike::kRemovePage && getWindowCount() > 0) RuntimeCloseWindow(mWindow);
      EXPECT_EQ(getWindowCount(), 0);
      EXPECT_EQ(RuntimeDebugObjectCount(), objectsBefore);
    }
  }

 private:
  void Deal(Strike strike) const {
    if (strike == Strike::kCloseWindow) return RuntimeCloseWindow(mWindow);
    TabPanelRemoveTab(Member(mWindow, "Tabs"), 0);
  }

  // Its tabs are above the window, out of the pointer's way.
  static ControlDesign OnATabPage(ControlDesign victim) {
    victim.properties.push_back({"TabPanelIndex", 1});
    return {.type = "DesktopTabPanel",
            .name = "Tabs",
            .bounds = {{5, -40, 200, 120}},
            .properties = {{"TabDefinition", "1\n2"}, {"TabStop", false}},
            .controls = {std::move(victim)}};
  }

  void Open(const OwnEvent& event, Strike strike) {
    mHasStruck = mHasEntered = false;
    mWindowWidget = nullptr;
    std::vector<Handler> handlers = {
        {event.name, HandlerOfShape(event.shape, [this, strike](RuntimeObject*) {
           if (!std::exchange(mHasStruck, true)) Deal(strike);
         })}};
    if (event.shape == Shape::kPoint && (GetParam().traits & kPresses)) {
      handlers.push_back({"MouseDown", HandlerOfShape(Shape::kPress, [](RuntimeObject*) {})});
    }
    if (event.shape == Shape::kChoice) {
      const Flavour flavour = IsNewer(GetParam()) ? Flavour::kNewer : Flavour::kClassic;
      const auto offer = [flavour](RuntimeObject*, RuntimeObject* menu, int64_t, int64_t) {
        RuntimeMenuItemAppend(menu, NewMenu({.text = "Choice"}, flavour));
        return false;
      };
      handlers.push_back({"ConstructContextualMenu", offer});
    }
    // A radio group has no widget to highlight. A container's entry goes to its own handlers.
    if (event.drag != Drag::kNone && event.shape != Shape::kDragEnter && !IsContainer(GetParam())) {
      handlers.push_back({"DragEnter", HandlerOfShape(Shape::kDragEnter, [this](RuntimeObject*) {
                            mHasEntered = true;
                          })});
    }
    const ControlDesign victim = {.type = GetParam().type,
                                  .name = "Victim",
                                  .bounds = {{20, 20, 160, 30}},
                                  .properties = GetParam().properties,
                                  .handlers = handlers};
    mWindow = RuntimeNewObject(DefineWindow(
        {.base = IsNewer(GetParam()) ? "DesktopWindow" : "Window",
         .controls = {{.type = "PushButton", .name = "FirstFocus", .bounds = {{20, 100, 80, 30}}},
                      strike == Strike::kRemovePage ? OnATabPage(victim) : victim}}));
    const Object creation = Own(mWindow);
    RuntimeCreateWindow(mWindow);
    WindowDefaultConstructor(mWindow);
    // An Open handler may have closed the window already.
    if (GetParam().prepare && !mHasStruck) GetParam().prepare(Member(mWindow, "Victim"));
  }

  // Goes through everything that a user can do, until the handler has run.
  void Provoke(const OwnEvent& event) {
    const auto waitFor = [&](std::string_view name) {
      if (event.name == name) RunUntil([&] { return mHasStruck; });
    };
    // Keys choose from a list that a press opened, however long the press has lasted; letting go
    // first would choose or dismiss by that time.
    const auto inList = [](const char* keys) {
      if (GTK_IS_MENU(gtk_grab_get_current())) PressKeys(keys);
    };
    // Not every control takes the focus from a click.
    const auto tabToVictim = [&] {
      if (Own(WindowFocusGetter(mWindow, 0)) == Member(mWindow, "FirstFocus")) PressKeys("Tab");
    };
    const auto clickTwice = [&] {
      if (GetParam().traits & kDrawing) DoubleClick(At(mWindow, 60, 35));
    };
    const auto askForMenu = [&] {
      if (event.shape == Shape::kChoice) {
        WhenMenuShows([](GtkWidget* shell) { Click(CenterOf(MenuItemAt(shell, {"Choice"}))); });
      }
      if (event.shape == Shape::kMenu || event.shape == Shape::kChoice) {
        Click(At(mWindow, 60, 35), Button::kRight);
      }
    };
    const auto leaveWindow = [&] {
      if (!(GetParam().traits & kDrawing)) return;
      const Object other = OpenWindow({});
      WaitUntilActive(other);
      RuntimeCloseWindow(other);
    };
    const std::function<void()> steps[] = {
        [&] { RunUntil([&] { return mHasStruck || IsActive(mWindow); }); },
        [&] { Set(Member(mWindow, "Victim"), event.assignment); },
        askForMenu,
        [&] { MoveMouse(At(mWindow, 164, 35)); },
        [&] { PressButton(); },
        [&] { waitFor("MouseDrag"); },
        [&] { inList("End Return"); },
        [&] { ReleaseButton(); },
        [&] { Click(At(mWindow, 30, 35), Button::kWheelDown); },
        clickTwice,
        [&] { MoveMouse(At(mWindow, 250, 150)); },
        tabToVictim,
        [&] { PressKeys("a"); },
        [&] { enableMenuItems(nullptr); },
        [&] { clearFocus(); },
        leaveWindow,
        [&] {
          if (event.name == std::string_view("ScaleFactorChanged")) ChangeDesktopScale(2);
        },
        [&] { RuntimeCloseWindow(mWindow); },
    };
    for (const auto& step : steps) {
      if (!mHasStruck) step();
    }
    ReleaseButton();
    MoveMouse({900, 900});
  }

  // Once the window is active, the victim takes text.
  void AcceptDrops() {
    RunUntil([&] { return IsActive(mWindow); });
    RuntimeObject* victim = Member(mWindow, "Victim");
    IsContainer(GetParam()) ? formAcceptTextDrop(victim) : controlAcceptTextDrop(victim);
    mWindowWidget = Target(mWindow).Widget();
  }

  bool HasEntered() const {
    return mHasStruck || mHasEntered || (mWindowWidget && IsDropHighlighted(mWindowWidget));
  }

  // From a canvas of another window, past the victim to an empty place of its window.
  void DragFromWindow(const OwnEvent& event) {
    AcceptDrops();
    const auto press = [this](RuntimeObject* self, int64_t, int64_t) {
      const Object drag = New("DragItem");
      DragItemConstructorWithRectControl(drag.Get(), self, 0, 0, 10, 10, nullptr);
      dragItemTextSetter(drag.Get(), 0, Str("hi"));
      mHasDragBegun = mIsDragging = true;
      DragItemDrag(drag.Get());
      mIsDragging = false;
      return true;
    };
    Object source =
        OpenWindow({.name = "Source",
                    .base = IsNewer(GetParam()) ? "DesktopWindow" : "Window",
                    .bounds = {500, 100, 120, 120},
                    .controls = {{.type = IsNewer(GetParam()) ? "DesktopCanvas" : "Canvas",
                                  .name = "Spring",
                                  .bounds = {{10, 10, 100, 100}},
                                  .handlers = {{"MouseDown", press}}}}});
    WaitUntilActive(source);
    const Spot over = At(mWindow, 60, 35);
    const Spot away = At(mWindow, 250, 150);
    const bool leaves = event.name == std::string_view("DragExit");
    InTurn({{[this] { return mIsDragging; }, [over] { MoveMouse(over); }},
            {[this] { return HasEntered(); },
             [=, this] {
               if (leaves && !mHasStruck) MoveMouse(away);
             }},
            {[] { return true; }, [] { ReleaseButton(); }}});
    mHasDragBegun = false;
    MoveMouse(At(source, 60, 60));
    PressButton();
    // Otherwise the button would stay down for the events that follow.
    if (!mHasDragBegun) {
      ADD_FAILURE() << "The press on the other window began no drag";
      ReleaseButton();
    }
    RuntimeCloseWindow(source);
  }

  // Dropped on the victim, which hears of the exit just before the drop.
  void DragFromProgram() {
    AcceptDrops();
    if (!mOtherProgram) {
      mOtherProgram.emplace(OurProgram("drag_source", {"text/plain", "hi"}));
      std::istringstream(mOtherProgram->ReadLine()) >> mOtherStart.x >> mOtherStart.y;
    }
    MoveMouse(mOtherStart);
    PressButton();
    MoveMouse({mOtherStart.x - 40, mOtherStart.y});
    // Otherwise the test would wait for ever, with the button down.
    if (!RunUntil([&] { return mOtherProgram->HasOutput(); })) {
      ADD_FAILURE() << "The press on the other program's window began no drag";
      return ReleaseButton();
    }
    ASSERT_EQ(mOtherProgram->ReadLine(), "begun");
    MoveMouse(At(mWindow, 60, 35));
    RunUntil([&] { return HasEntered(); });
    ReleaseButton();
    std::string outcome;
    while (outcome != "succeeded" && outcome != "failed") {
      if (!RunUntil([&] { return mOtherProgram->HasOutput(); })) {
        return ADD_FAILURE() << "The other program never said how its drag ended";
      }
      outcome = mOtherProgram->ReadLine();
    }
  }

  // Borrowed, so that the test itself keeps nothing alive.
  RuntimeObject* mWindow = nullptr;
  bool mHasStruck = false;
  bool mHasEntered = false;
  bool mIsDragging = false;
  bool mHasDragBegun = false;
  GtkWidget* mWindowWidget = nullptr;  // whose victim is the only one to take drops
  std::optional<ChildProcess> mOtherProgram;
  Spot mOtherStart;
};

std::string NameOf(const testing::TestParamInfo<Victim>& victim) { return victim.param.type; }

TEST_P(ClosingHandlers, MayCloseTheWindow) { StrikeInEveryEvent(Strike::kCloseWindow); }
INSTANTIATE_TEST_SUITE_P(, ClosingHandlers, testing::ValuesIn(Victims()), NameOf);

// One flavour is enough here, since both have the same widgets.
std::vector<Victim> NewerVictims() {
  std::vector<Victim> victims = Victims();
  std::erase_if(victims, std::not_fn(IsNewer));
  return victims;
}

class HandlersOnAPage : public ClosingHandlers {};

TEST_P(HandlersOnAPage, MayRemoveIt) { StrikeInEveryEvent(Strike::kRemovePage); }
INSTANTIATE_TEST_SUITE_P(, HandlersOnAPage, testing::ValuesIn(NewerVictims()), NameOf);

}  // namespace
}  // namespace test
