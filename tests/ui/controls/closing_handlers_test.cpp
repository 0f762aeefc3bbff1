// Any handler of any control may close its window, or the control itself with the page it is on.
// The fixture and the sanitizers notice what that leaks or frees too early.

#include <gtk/gtk.h>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/handlers.h"
#include "vell/control.h"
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
  kDrawing = 32,
  kOwnPresses = 64  // which never reach the window, so that there is no contextual menu
};

constexpr unsigned kComboLike = kPresses | kFocus | kKeys;
constexpr unsigned kButtonLike = kComboLike | kWheel;
constexpr unsigned kLabelLike = kPresses | kDrags | kWheel;
constexpr unsigned kCanvasLike = kLabelLike | kFocus | kDrawing;

// How one of a control's own events is provoked.
struct OwnEvent {
  const char* name;
  Shape shape = Shape::kPlain;
  Settings assignment;  // from code; without one, by the user
};

struct Victim {
  const char* type;
  unsigned traits;
  Settings properties;
  std::vector<OwnEvent> events;
};

// The same event by the user and from code.
std::vector<OwnEvent> BothWays(const char* name, Shape shape, Setting assignment) {
  return {{name, shape}, {name, shape, {std::move(assignment)}}};
}

std::vector<Victim> Victims() {
  const Settings rows = {{"InitialValue", "One\nTwo\nThree"}};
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
      {"ScrollBar", kLabelLike | kOwnPresses, range, scrolls},
      {"DesktopScrollBar", kLabelLike | kOwnPresses, range, scrolls},
      {"Slider", kButtonLike | kDrags | kOwnPresses, range, scrolls},
      {"DesktopSlider", kButtonLike | kDrags | kOwnPresses, range, scrolls},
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
      {"Line", kLabelLike, level},
      {"Rectangle", kLabelLike},
      {"Oval", kLabelLike},
      {"DesktopOval", kLabelLike},
      {"RoundRectangle", kLabelLike},
      {"DesktopRectangle", kLabelLike},
  };
}

void PrintTo(const Victim& victim, std::ostream* stream) { *stream << victim.type; }

bool IsNewer(const Victim& victim) { return std::string_view(victim.type).starts_with("Desktop"); }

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
  add(!(victim.traits & kOwnPresses), {{"ConstructContextualMenu", Shape::kMenu}});
  add(victim.traits & kDrags, {{"MouseDrag", Shape::kPoint}});
  add(victim.traits & kFocus,
      {{pick("FocusReceived", "GotFocus")}, {pick("FocusLost", "LostFocus")}});
  add(victim.traits & kKeys, {{"KeyDown", Shape::kKey}, {"KeyUp", Shape::kKeyUp}});
  add(victim.traits & kWheel, {{"MouseWheel", Shape::kWheel}});
  add(victim.traits & kDrawing, {{"Paint", Shape::kPaint},
                                 {pick("Activated", "Activate")},
                                 {pick("Deactivated", "Deactivate")},
                                 {pick("MenuBarSelected", "EnableMenuItems")}});
  return events;
}

// What the handler does.
enum class Strike { kCloseWindow, kRemovePage };

class ClosingHandlers : public ApplicationTest, public testing::WithParamInterface<Victim> {
 protected:
  void StrikeInEveryEvent(Strike strike) {
    for (const OwnEvent& event : EventsOf(GetParam())) {
      SCOPED_TRACE(event.name + std::string(event.assignment.empty() ? "" : " from code"));
      const int64_t objectsBefore = RuntimeDebugObjectCount();
      Open(event, strike);
      Provoke(event);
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
    mHasStruck = false;
    std::vector<Handler> handlers = {
        {event.name, HandlerOfShape(event.shape, [this, strike](RuntimeObject*) {
           if (!std::exchange(mHasStruck, true)) Deal(strike);
         })}};
    if (event.shape == Shape::kPoint && (GetParam().traits & kPresses)) {
      handlers.push_back({"MouseDown", HandlerOfShape(Shape::kPress, [](RuntimeObject*) {})});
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
  }

  // Goes through everything that a user can do, until the handler has run.
  void Provoke(const OwnEvent& event) {
    const auto waitFor = [&](std::string_view name) {
      if (event.name == name) RunUntil([&] { return mHasStruck; });
    };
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
      if (event.shape == Shape::kMenu) Click(At(mWindow, 60, 35), Button::kRight);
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
        [&] { ReleaseButton(); },
        [&] { inList("End Return"); },
        [&] { Click(At(mWindow, 30, 35), Button::kWheelDown); },
        clickTwice,
        [&] { MoveMouse(At(mWindow, 250, 150)); },
        tabToVictim,
        [&] { PressKeys("a"); },
        [&] { enableMenuItems(nullptr); },
        [&] { clearFocus(); },
        leaveWindow,
        [&] { RuntimeCloseWindow(mWindow); },
    };
    for (const auto& step : steps) {
      if (!mHasStruck) step();
    }
    ReleaseButton();
    MoveMouse({900, 900});
  }

  // Borrowed, so that the test itself keeps nothing alive.
  RuntimeObject* mWindow = nullptr;
  bool mHasStruck = false;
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
