#include <algorithm>
#include <vector>

#include "base/c_handle.h"
#include "base/check.h"
#include "base/scoped_flag.h"
#include "core/loop/timeout.h"
#include "ui/control/caption_label.h"
#include "ui/controls/tab_panel.h"
#include "ui/gtk/contents_fixed.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_widget.h"
#include "ui/pane/event_scope.h"

namespace vell {
namespace {

void DestroyIfEmpty(GtkWidget* page, GtkWidget* /*removed*/, SubPane* panel) {
  const CHandle<GList, g_list_free> widgets(gtk_container_get_children(GTK_CONTAINER(page)));
  if (!widgets) DestroyPaneWidget(page, panel);
}

// A closed control whose handler is still running keeps its widget, which would go with the page.
void DestroyOnceEmpty(GtkWidget* page, SubPane* panel) {
  g_signal_connect_after(page, "remove", G_CALLBACK(DestroyIfEmpty), panel);
  DestroyIfEmpty(page, nullptr, panel);
}

// A tab panel on a GtkNotebook, with a GtkFixed for each page.
//
// The notebook goes on using its pages after it has announced a switch, so no handler of the
// application, which might remove them, may run before it is done.
class TabPanelGTK final : public TabPanel {
 public:
  TabPanelGTK(const PanePlace& place, PanelDelegate* delegate, const FontStyle& font)
      : TabPanel(place, delegate, font) {
    InstallWidget(gtk_notebook_new());
    gtk_notebook_set_scrollable(Notebook(), TRUE);
    g_signal_connect(Notebook(), "switch-page", G_CALLBACK(OnSwitchPage), this);
  }

  int64_t PanelCount() const override { return std::ssize(mTabs); }

  int32_t CurrentPanel() const override {
    const int current = gtk_notebook_get_current_page(Notebook());
    return current < 0 ? 0 : IndexOfPage(gtk_notebook_get_nth_page(Notebook(), current)) + 1;
  }

  ChildContainer GetChildContainer(SubPane* child) override {
    if (!VELL_CHECK_AS(child, "forChild")) return {};
    const int32_t page = child->GetPanelIndex();
    return {page >= 1 && page <= PanelCount() ? mTabs[page - 1].page : nullptr};
  }

  void DrawContentInto(const GraphicsRef& graphics) override {
    DrawWidgetWithoutContents(*this, *graphics);
    DrawChildrenInto(graphics);
  }

  void AddPanel(int64_t index, const string& caption) override {
    const int32_t current = std::max(CurrentPanel(), 1);
    const int position = index < PanelCount() ? PositionOfTab(index) : -1;
    GtkWidget* page = NewContentsFixed();
    GtkWidget* label = gtk_label_new(nullptr);
    gtk_widget_show(label);
    mTabs.insert(mTabs.begin() + index, {page, CaptionLabel(label, Font(), caption)});
    Quietly([&] { gtk_notebook_insert_page(Notebook(), page, label, position); });
    RaiseTab(current - 1);
  }

  void RemovePanel(int64_t index) override {
    const EventScope scope(*this);
    const auto page = GObjectRef<GtkWidget>::Retain(mTabs[index].page);
    CloseControlsOfPage(index);
    // Their handlers may have added or removed tabs.
    index = IndexOfPage(page.Get());
    if (scope.Closed() || index < 0) return;

    const bool wasCurrent = index + 1 == CurrentPanel();
    mTabs.erase(mTabs.begin() + index);
    const bool hasSuccessor = wasCurrent && !mTabs.empty();
    if (hasSuccessor) RaiseTab(std::min(index, PanelCount() - 1));
    Quietly([&] { gtk_widget_hide(page.Get()); });
    ShiftControlsFromPage(index, -1);
    DestroyOnceEmpty(page.Get(), this);
    if (hasSuccessor) ReportPanelChanged();
  }

  void SetFont(const FontStyle& font) override {
    TabPanel::SetFont(font);
    for (Tab& tab : mTabs) tab.label.SetFont(font);
  }

  void SetCaption(int64_t index, const string& caption) override {
    mTabs[index].label.SetCaption(caption);
  }

  string GetCaption(int64_t index) const override {
    return string(gtk_label_get_text(GTK_LABEL(mTabs[index].label.Widget())), kEncodingUTF8);
  }

 private:
  struct Tab {
    GtkWidget* page;
    CaptionLabel label;
  };

  GtkNotebook* Notebook() const { return GTK_NOTEBOOK(GetWidget()); }

  // A removed page may stay in the notebook for a while, hidden, so a tab's index and its position
  // there can differ.
  int PositionOfTab(int64_t index) const {
    return gtk_notebook_page_num(Notebook(), mTabs[index].page);
  }

  int32_t IndexOfPage(const GtkWidget* page) const {
    const auto found = std::find_if(mTabs.begin(), mTabs.end(),
                                    [page](const Tab& tab) { return tab.page == page; });
    return found == mTabs.end() ? -1 : static_cast<int32_t>(found - mTabs.begin());
  }

  void RaiseTab(int64_t index) override {
    Quietly([&] { gtk_notebook_set_current_page(Notebook(), PositionOfTab(index)); });
  }

  void Quietly(const std::function<void()>& change) {
    const ScopedFlag fromCode(mIsChangedFromCode);
    change();
  }

  static void OnSwitchPage(GtkNotebook* notebook, GtkWidget*, guint, TabPanelGTK* self) {
    // Otherwise the notebook hands the focus to a control of the new page, which fires events.
    if (gtk_container_get_focus_child(GTK_CONTAINER(notebook))) {
      gtk_widget_grab_focus(GTK_WIDGET(notebook));
    }
    if (self->mIsChangedFromCode) return;
    self->mSwitchReport.Start(0, [self] {
      self->mSwitchReport.Stop();
      self->ReportSwitch();
    });
  }

  std::vector<Tab> mTabs;
  bool mIsChangedFromCode = false;
  Timeout mSwitchReport;
};

}  // namespace

TabPanel* NewTabPanelPane(const PanePlace& place, PanelDelegate* delegate, const FontStyle& font) {
  return new TabPanelGTK(place, delegate, font);
}

}  // namespace vell
