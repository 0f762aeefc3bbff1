// Panes for internal tests, which stand in for controls of any kind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/desktop.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_signals.h"
#include "ui/pane/sub_pane.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace vell {

using Log = std::vector<std::string>;

// Writes what happens to it into a log, as "name what".
class ProbePane : public SubPane {
 public:
  // The log is kept by reference and written to even by the destructor, so it must outlive the
  // pane. Without a widget no signals are connected, and the pane can be used in tests that open
  // no window.
  ProbePane(Log& log, std::string name, SubPane* parent, const Rect& bounds = {},
            GtkWidget* widget = nullptr)
      : SubPane(parent, bounds), mLog(log), mName(std::move(name)) {
    if (!widget) return;
    InstallWidget(widget);
    ConnectMouseSignals(widget, *this);
    ConnectFocusSignal(widget, *this);
  }

  // The press is logged whether or not a callback is set. It counts as handled only if the
  // callback says so.
  bool MouseDown(const MouseEventInfo& event) override {
    Note("down");
    return onMouseDown && onMouseDown(event);
  }
  void MouseEnter() override { Note("enter"); }
  void MouseExit() override { Note("exit"); }
  void Paint(const GraphicsRef& graphics, const std::vector<Rect>&) override {
    if (onPaint) onPaint(*graphics);
  }
  void LostFocus() override {
    if (onLostFocus) onLostFocus();
  }
  bool Push() override {
    Note("pushed");
    return true;
  }

  bool IsClickThrough() const override { return isClickThrough; }
  bool AcceptsTabKey(TabDirection) override { return acceptsTabs; }
  SubPane* FindDefaultButton() override { return isDefault ? this : nullptr; }
  // The page number doubles as the switch: 0 makes an ordinary pane, anything above it a tab panel
  // showing that page.
  bool IsTabPanel() const override { return currentPage > 0; }
  int32_t CurrentPanel() const override { return currentPage; }
  // An empty container means that this pane offers no place for the child's widget, which then
  // goes to a container further up.
  ChildContainer GetChildContainer(SubPane* child) override {
    return containerFor ? containerFor(*child) : ChildContainer{};
  }

  bool isClickThrough = false;
  bool acceptsTabs = false;
  bool isDefault = false;
  int32_t currentPage = 0;
  std::function<bool(const MouseEventInfo&)> onMouseDown;
  std::function<void(Graphics&)> onPaint;
  std::function<void()> onLostFocus;
  std::function<ChildContainer(SubPane&)> containerFor;

 private:
  // Being private, it keeps tests from deleting a probe or putting one on the stack; a pane goes
  // by Close. The entry it writes shows exactly when that happens.
  ~ProbePane() override { Note("deleted"); }

  void Note(const std::string& what) { mLog.push_back(mName + " " + what); }

  Log& mLog;
  std::string mName;
};

// A running application whose windows are plain panes.
class ProbeWindowTest : public test::ApplicationTest {
 protected:
  // Windows go first, while the application still runs and the log is still there for the
  // "deleted" entries of their panes.
  void TearDown() override {
    IterateWindows([](Window& window) {
      window.Close();
      return true;
    });
    ApplicationTest::TearDown();
  }

  static Window* NewWindow(FrameType type = FrameType::kDocument) {
    return new Window({.bounds = Rect::FromSize(100, 100, 400, 300), .frameType = type});
  }

  static GtkWidget* Frame(Window* window) { return GTK_WIDGET(window->GetGtkWindow()); }

  // The pointer returned does not own the pane: closing the pane or an ancestor deletes it, after
  // which the pointer must not be used.
  ProbePane* Add(const char* name, SubPane* parent, const Rect& bounds, GtkWidget* widget) {
    return new ProbePane(mLog, name, parent, bounds, widget);
  }

  // Empties the log as well, so a check sees just what happened since the one before.
  Log TakeLog() { return std::exchange(mLog, {}); }

  Log mLog;
};

}  // namespace vell
