// Handlers that do something drastic in events that a seeded draw picks, while a user clicks,
// types, drags and moves the windows. The fixture and the sanitizers notice what that breaks.
//
// Every choice is drawn from the seed in the same order on every run, and each strike acts once,
// in the first delivery of its event: the same seed gives the same run.

#include <gtk/gtk.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "vell/container.h"
#include "vell/control.h"
#include "vell/graphics.h"
#include "vell/page_panel.h"
#include "vell/picture.h"
#include "vell/tab_panel.h"
#include "vell/window.h"

namespace test {
namespace {

// Those of every control, then those that some have.
const std::vector<const char*> kControlEvents = {
    "Opening",   "Closing",     "FocusReceived", "FocusLost",    "MouseEnter",       "MouseExit",
    "MouseMove", "MouseDown",   "MouseDrag",     "MouseUp",      "MouseWheel",       "KeyDown",
    "KeyUp",     "Pressed",     "ValueChanged",  "PanelChanged", "SelectionChanged", "Paint",
    "Activated", "Deactivated", "DoublePressed"};
// Control() gives each control the first 13 names, up to KeyUp. A further common event must go
// before Pressed and raise this count, or the types would get the wrong handlers.
constexpr size_t kCommonEvents = 13;

// Plan picks from these lists by position, so adding, removing or reordering a name changes the
// run that a seed gives.
const std::vector<const char*> kWindowEvents = {
    "Opening",         "Closing",   "CancelClosing", "Activated",  "Deactivated", "Paint",
    "Moved",           "Resized",   "Resizing",      "MouseEnter", "MouseExit",   "MouseMove",
    "MouseDown",       "MouseDrag", "MouseUp",       "MouseWheel", "KeyDown",     "KeyUp",
    "MenuBarSelected", "Minimized", "Maximized",     "Restored"};

// For the embedded Tray only. Plan does not draw from this list, though its handlers report to
// Fired like the others.
const std::vector<const char*> kContainerEvents = {
    "Opening", "Closing", "FocusReceived", "FocusLost", "MouseDown", "MouseUp", "Paint", "Resized"};

// The victim's controls, and those that can hold others ("" is the window).
constexpr const char* kControls[] = {"Button", "Box",    "Inner", "Pad",   "Check", "Tabs",
                                     "Paged",  "Choice", "Slide", "Radio", "Note"};
constexpr const char* kHolders[] = {"", "Box", "Pad", "Tabs"};

// Plan draws a number below kCount and casts it, so kCount must stay last and the values must stay
// without gaps.
enum class Deed {
  kCloseWindow,
  kCloseControl,
  kMove,
  kReparent,
  kHide,
  kShow,
  kDisable,
  kEnable,
  kRefresh,
  kDrawInto,
  kFocus,
  kResizeWindow,
  kTurnPage,
  kMoveToPage,
  kRemoveTab,
  kAddControl,
  kCaption,
  kEmbed,
  kCloseContainer,
  kPopover,
  kCount
};

// One planned deed, waiting for its event. Plan fills in every field, whether the deed uses it or
// not, and Commit looks the names up only when the event comes, as the controls may have changed
// by then.
struct Strike {
  std::string event;
  std::string victim;  // the control whose event it is; "" for the window
  Deed deed;
  std::string target;  // a control; "" for the window
  std::string holder;
  // Each is from 0 to 249; Commit scales them to what its deed needs.
  uint64_t numbers[4];
  bool isDone = false;
};

// Goes by the native handle, since the object itself outlives the closing for as long as a
// reference such as mVictim holds it.
bool IsOpen(RuntimeObject* window) { return WindowHandleGetter(window, 0) != nullptr; }

// Run opens a victim and plans strikes, Act plays the user, and the events this causes reach
// Fired, which hands matching strikes to Commit. Commit may raise more events and so enter Fired
// again.
class RandomHandlers : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    CollectUnhandledExceptions(mExceptions);
    // Taken before the helper classes and windows exist, so the final count covers them as well.
    mObjectsBefore = RuntimeDebugObjectCount();
  }

  // Runs that many rounds, each with a few actions of the user. A window that a handler closed is
  // opened again, with new strikes.
  void Run(uint64_t seed, int rounds) {
    mRandom.seed(seed);
    DefineHelpers();
    // Behind the victim, so that no click reaches the desktop, whose menu would take the keyboard.
    mBackdrop = OpenWindow({.name = "Backdrop", .bounds = {0, 0, 1270, 990}});
    WaitUntilActive(mBackdrop);
    for (int round = 0; round < rounds; ++round) {
      if (!mVictim) OpenVictim();
      // The victim's own handlers may have closed it while it opened; the round then passes
      // without actions.
      if (!mVictim) continue;
      // Adds up to three strikes to those still waiting from earlier rounds.
      Plan(Draw(4));
      for (int action = 0; action < 3 && mVictim; ++action) {
        Act();
        Settle();
        // A victim that is still open but off the screen, as after a strike on its visibility or a
        // minimizing, could take no more input, so it is closed as well. Clearing mVictim ends the
        // round's actions and lets the next round open a new one.
        if (!IsOpen(mVictim) || !IsOnScreen(mVictim.Get())) {
          RuntimeCloseWindow(mVictim);
          mVictim = nullptr;
        }
      }
    }
    ReleaseButton();
    // With mVictim null, Fired ignores the events that the closing below raises, so no strike
    // lands during the teardown. It also gives up the test's own references before objects are
    // counted.
    mVictim = mBackdrop = nullptr;
    while (getWindowCount() > 0) RuntimeCloseWindow(Own(getWindow(0)).Get());
    Settle();
  }

  void ExpectNothingLeft() {
    for (const Object& exception : mExceptions) {
      // A control moved into one inside it, a page that is not there.
      EXPECT_TRUE(IsA(exception, "InvalidParentException") ||
                  IsA(exception, "OutOfBoundsException"))
          << exception->classPtr->name;
    }
    // The collected exceptions are runtime objects themselves and would be counted as left over.
    mExceptions.clear();
    EXPECT_EQ(RuntimeDebugObjectCount(), mObjectsBefore);
  }

 private:
  // The C++ standard fixes the sequence of mt19937_64 but not the results of its distributions, so
  // a plain remainder gives the same numbers with every library. The range must not be 0.
  uint64_t Draw(uint64_t range) { return mRandom() % range; }

  template <typename List>
  const char* PickFrom(const List& names) {
    return names[Draw(std::size(names))];
  }

  std::vector<Handler> HandlersOf(const std::vector<const char*>& events) {
    std::vector<Handler> handlers;
    for (const char* event : events) {
      // A press is taken, so that drags and releases follow.
      const bool answer = event == std::string_view("MouseDown");
      // The lambda keeps the bare pointer to the name, so the lists must hold string literals or
      // others that outlive the windows. The answer is given after the strikes have run, even if
      // they closed the control.
      handlers.push_back({event, [this, event, answer](RuntimeObject* self) {
                            Fired(event, self);
                            return answer;
                          }});
    }
    return handlers;
  }

  // Adds the events that only this type has to the common ones: a canvas ends up with 17 handlers,
  // a label with the 13 common ones.
  ControlDesign Control(const char* type, const char* name, Bounds bounds, Settings properties = {},
                        std::vector<ControlDesign> inside = {}) {
    std::vector<const char*> events(kControlEvents.begin(), kControlEvents.begin() + kCommonEvents);
    const std::string_view kind = type;
    if (kind == "DesktopButton") events.push_back("Pressed");
    if (kind == "DesktopCheckBox" || kind == "DesktopSlider" || kind == "DesktopRadioButton") {
      events.push_back("ValueChanged");
    }
    if (kind == "DesktopTabPanel") events.push_back("PanelChanged");
    if (kind == "DesktopPopupMenu") events.push_back("SelectionChanged");
    if (kind == "DesktopCanvas") {
      events.insert(events.end(), {"Paint", "Activated", "Deactivated", "DoublePressed"});
    }
    return {.type = type,
            .name = name,
            .bounds = bounds,
            .properties = std::move(properties),
            .handlers = HandlersOf(events),
            .controls = std::move(inside)};
  }

  // Defines the classes once per run; each kEmbed or kPopover deed then makes a new instance. Pop
  // starts invisible, so it comes on the screen only when it is shown as a popover.
  void DefineHelpers() {
    mContainerClass =
        DefineWindow({.name = "Tray",
                      .base = "DesktopContainer",
                      .bounds = {0, 0, 100, 60},
                      .handlers = HandlersOf(kContainerEvents),
                      .controls = {Control("DesktopButton", "TrayButton", {10, 10, 80, 30})}});
    mPopoverClass =
        DefineWindow({.name = "Pop",
                      .bounds = {0, 0, 120, 60},
                      .properties = {{"Visible", false}},
                      .handlers = HandlersOf(kWindowEvents),
                      .controls = {Control("DesktopButton", "PopButton", {10, 10, 80, 30})}});
  }

  // Called only while mVictim is null. The four to seven strikes are planned before the window
  // opens, but Fired ignores events until OpenWindow has returned and mVictim is set; those during
  // the waits below can strike.
  void OpenVictim() {
    mStrikes.clear();
    Plan(Draw(4) + 4);
    mVictim = OpenWindow(
        {.name = "Victim",
         .bounds = {100, 100, 400, 300},
         .handlers = HandlersOf(kWindowEvents),
         .controls = {
             Control("DesktopButton", "Button", {10, 10, 80, 30}, {{"Caption", "Go"}}),
             Control("DesktopGroupBox", "Box", {10, 50, 180, 120}, {},
                     {Control("DesktopButton", "Inner", {20, 80, 80, 30}, {{"Caption", "In"}}),
                      Control("DesktopCanvas", "Pad", {110, 80, 70, 70})}),
             Control("DesktopCheckBox", "Check", {10, 180, 100, 25}, {{"Caption", "Tick"}}),
             Control("DesktopTabPanel", "Tabs", {200, 10, 190, 200},
                     {{"TabDefinition", "One\rTwo"}},
                     {Control("DesktopButton", "Paged", {220, 60, 80, 30}, {{"Caption", "Page"}}),
                      Control("DesktopSlider", "Slide", {220, 100, 150, 30},
                              {{"Maximum", 10}, {"TabPanelIndex", 2}}),
                      Control("DesktopRadioButton", "Radio", {220, 140, 150, 25},
                              {{"Caption", "Radio"}})}),
             Control("DesktopPopupMenu", "Choice", {200, 220, 120, 30},
                     {{"InitialValue", "A\rB\rC"}}),
             Control("DesktopLabel", "Note", {200, 260, 150, 25}, {{"Caption", "Note"}}),
         }});
    // Its own handlers may close it meanwhile, and the window manager may leave the focus where it
    // was.
    RunUntil([&] { return !IsOpen(mVictim) || IsOnScreen(mVictim.Get()); });
    // An open window that did not get the focus is activated explicitly, as the keys of Act would
    // otherwise go elsewhere.
    if (IsOpen(mVictim) && !IsActive(mVictim.Get())) ActivateWindow(mVictim.Get());
    RunUntil([&] { return !IsOpen(mVictim) || IsActive(mVictim.Get()); });
    if (!IsOpen(mVictim)) mVictim = nullptr;
  }

  void Plan(uint64_t count) {
    // Strikes that are done are removed here and not in Fired, because Commit can enter Fired
    // again while an outer call still loops over the vector and holds a reference into it.
    std::erase_if(mStrikes, [](const Strike& strike) { return strike.isDone; });
    for (uint64_t i = 0; i < count; ++i) {
      Strike strike;
      // One strike in four is for the window. The event is not matched to the control's type, so a
      // pair such as Paint on Button never fires and waits until the next victim clears the list.
      const bool isWindows = Draw(4) == 0;
      strike.event = isWindows ? PickFrom(kWindowEvents) : PickFrom(kControlEvents);
      strike.victim = isWindows ? "" : PickFrom(kControls);
      strike.deed = static_cast<Deed>(Draw(static_cast<uint64_t>(Deed::kCount)));
      // One target in five is the window, for which many deeds do nothing and some, such as
      // kRefresh, take the whole window.
      strike.target = Draw(5) == 0 ? "" : PickFrom(kControls);
      strike.holder = PickFrom(kHolders);
      for (uint64_t& number : strike.numbers) number = Draw(250);
      mStrikes.push_back(strike);
    }
  }

  void Fired(const char* event, RuntimeObject* self) {
    if (!mVictim) return;
    // Every DesktopWindow counts as "", so an event of another window with these handlers can set
    // off a window strike too. The deed acts on mVictim all the same.
    const std::string name = IsA(self, "DesktopWindow") ? "" : Take(ControlNameGetter(self, 0));
    for (Strike& strike : mStrikes) {
      if (strike.isDone || strike.event != event || strike.victim != name) continue;
      // Marked before the deed runs: closing a control from its own Closing handler, for example,
      // may deliver the event again. Several strikes that match one event all run, in the order
      // they were planned.
      strike.isDone = true;
      Commit(strike);
    }
  }

  // Looks up its controls by name each time, since earlier deeds may have closed, moved or added
  // some. Where a control is null, the deed does nothing or falls back to the window or to Button.
  void Commit(const Strike& strike) {
    // A bare pointer is enough: mVictim is cleared only outside handlers, so it holds the window
    // even after a strike has closed it.
    RuntimeObject* window = mVictim;
    RuntimeObject* target = strike.target.empty() ? nullptr : Member(window, strike.target);
    RuntimeObject* holder = strike.holder.empty() ? nullptr : Member(window, strike.holder);
    RuntimeObject* tabs = Member(window, "Tabs");
    const auto [a, b, c, d] = strike.numbers;
    switch (strike.deed) {
      case Deed::kCloseWindow: return RuntimeCloseWindow(window);
      case Deed::kCloseControl: return target ? ControlClose(target) : void();
      // Width runs from 0 to 124 and height from 0 to 62, so empty controls occur too.
      case Deed::kMove: return target ? RuntimeControlMove(target, a, b, c / 2, d / 4) : void();
      // A null holder means the window. The draw may also ask for Box inside its own Pad, which
      // raises the InvalidParentException that ExpectNothingLeft accepts.
      case Deed::kReparent: return target ? ControlParentSetter(target, 0, holder) : void();
      case Deed::kHide: return target ? ControlVisibleSetter(target, 0, false) : void();
      case Deed::kShow: return target ? ControlVisibleSetter(target, 0, true) : void();
      case Deed::kDisable: return target ? controlEnabledSetter(target, 0, false) : void();
      case Deed::kEnable: return target ? controlEnabledSetter(target, 0, true) : void();
      case Deed::kRefresh:
        return target ? RuntimeControlRefresh(target, true) : formRefresh(window, true);
      case Deed::kDrawInto: {
        const Object picture = Own(newPicture(300, 300, 32));
        const Object graphics = Own(pictureGraphicsGetter(picture, 0));
        if (target) return RuntimeControlDrawInto(target, graphics, 5, 5);
        return formDrawInto(window, graphics, 0, 0, false);
      }
      case Deed::kFocus: return target ? RuntimeSetFocus(target) : void();
      // Gives widths from 150 to 399, the victim having opened with 400.
      case Deed::kResizeWindow: return windowPosSetter(window, kVellWidth, 150 + a);
      // The remainder has three values but Tabs starts with two pages, and may lose some through
      // kRemoveTab, so a page that is not there gets asked for as well.
      case Deed::kTurnPage: return tabs ? PagePanelValueSetter(tabs, 0, a % 3) : void();
      case Deed::kMoveToPage: return target ? ControlTabPanelIndexSetter(target, 0, a % 3) : void();
      case Deed::kRemoveTab: return tabs ? TabPanelRemoveTab(tabs, a % 3) : void();
      // Reuses the name of the target, so the window may come to hold two controls of one name, or
      // a button under a name that belonged to another type.
      case Deed::kAddControl:
        AddControl(window,
                   {.type = "DesktopButton",
                    .name = strike.target.empty() ? "Added" : strike.target,
                    .bounds = Bounds{static_cast<int64_t>(a), static_cast<int64_t>(b), 60, 30}});
        return;
      case Deed::kCaption:
        // The type is checked as well, because the name may belong to a control without a caption,
        // such as Slide.
        return target && IsA(target, "DesktopButton") ? Set(target, {{"Caption", "Changed"}})
                                                      : void();
      case Deed::kEmbed: {
        const Object container = NewWindow(mContainerClass);
        // A holder that has been closed counts as the window here. Tabs needs a call of its own,
        // as the container must be given a page.
        if (!holder) return EmbedWithin(container, window, a, b, -1, -1);
        if (holder == tabs) return EmbedWithinPanel(container, holder, a % 2, 5, 30, -1, -1);
        return EmbedWithinControl(container, holder, 5, 5, -1, -1);
      }
      case Deed::kCloseContainer: {
        // Null until a kEmbed deed has put a Tray into this window.
        RuntimeObject* container = Member(window, "Tray");
        return container ? RuntimeCloseWindow(container) : void();
      }
      case Deed::kPopover: {
        const Object popover = NewWindow(mPopoverClass);
        RuntimeObject* anchor = target ? target : Member(window, "Button");
        return DesktopWindow_ShowAsPopover(popover, anchor, a % 4, false, false, -1, -1);
      }
      case Deed::kCount: return;
    }
  }

  // A control that is on the screen, or any point of the window.
  Spot SomewhereInVictim() {
    RuntimeObject* control = Member(mVictim, PickFrom(kControls));
    GtkWidget* widget = control ? Target(control).Widget() : nullptr;
    // A control on a hidden page or one made invisible is not mapped and cannot be clicked. The
    // last draw is made only for a mapped control and picks its center three times in four.
    if (widget && gtk_widget_get_mapped(widget) && Draw(4) != 0) return CenterOf(control);
    // x is drawn in a statement of its own: C++ leaves the order in which arguments are evaluated
    // open, so two draws in one call could swap and change the run.
    const auto x = static_cast<int>(Draw(400));
    return At(mVictim.Get(), x, static_cast<int>(Draw(300)));
  }

  void Act() {
    RuntimeObject* window = mVictim;
    // Two of the twelve numbers click, which makes a plain click twice as likely as any other
    // action.
    switch (Draw(12)) {
      case 0:
      case 1: return Click(SomewhereInVictim());
      case 2: return Click(SomewhereInVictim(), Button::kRight);
      case 3: return Click(SomewhereInVictim(), Button::kWheelDown);
      case 4: return DoubleClick(SomewhereInVictim());
      case 5: {
        // Drawn first for the same reason as x above, so that start and end cannot swap.
        const Spot from = SomewhereInVictim();
        return Drag(from, SomewhereInVictim());
      }
      case 6: {
        const char* const strokes[] = {"Tab", "shift+Tab", "a", "Return", "Escape", "space"};
        return PressKeys(PickFrom(strokes));
      }
      case 7: return MoveMouse(SomewhereInVictim());
      case 8: {
        const auto width = static_cast<int>(300 + Draw(200));
        return ResizeWindow(window, width, static_cast<int>(200 + Draw(200)));
      }
      case 9: {
        const auto x = static_cast<int>(50 + Draw(200));
        return MoveWindow(window, {x, static_cast<int>(50 + Draw(200))});
      }
      case 10: return ActivateWindow(Draw(2) ? mBackdrop.Get() : window);
      // Unless something prevents it, this closes the victim, and Run replaces it in the next
      // round.
      case 11: return ClickCloseBox(window);
    }
  }

  std::mt19937_64 mRandom;
  std::vector<Strike> mStrikes;
  RuntimeClass* mContainerClass = nullptr;
  RuntimeClass* mPopoverClass = nullptr;
  // Null while no victim is open, which also switches off the strikes in Fired.
  Object mVictim;
  Object mBackdrop;
  // Holds a reference to each exception, so it must be emptied before objects are counted.
  std::vector<Object> mExceptions;
  int64_t mObjectsBefore = 0;
};

TEST_F(RandomHandlers, BreakNothingAndLeaveNothingBehind) {
  // Seed 1 with 16 rounds of at most three actions each, so up to 48 actions.
  Run(1, 16);
  ExpectNothingLeft();
}

}  // namespace
}  // namespace test
