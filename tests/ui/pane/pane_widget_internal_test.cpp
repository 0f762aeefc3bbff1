/*
 * Tests how panes and their GTK widgets stay in step: where a widget sits in its container, when
 * it is painted, and how it is drawn into a bitmap. The panes are probes whose behaviour is set
 * through callbacks, in windows of a running application. Positions are checked through GTK's own
 * child properties, and painting through pixels on the screen or in a bitmap.
 */
#include "graphics/drawing/graphics.h"
#include "graphics/surface/drawable.h"
#include "tests/ui/pane/probe_internal_test.h"
#include "ui/gtk/pane_widget.h"
#include "ui/pane/weak_pane.h"

namespace vell {
namespace {

using namespace test;

constexpr RGBAColor kRed(255, 0, 0);

class PaneWidget : public ProbeWindowTest {
 protected:
  // A pane that fills itself with a colour.
  ProbePane* AddPainter(const char* name, SubPane* parent, const Rect& bounds, RGBAColor color) {
    // An event box has a window of its own and no content, and app-paintable keeps GTK from
    // drawing its background, so the colour seen comes from onPaint. The bounds are read at each
    // paint and not stored, since drawing elsewhere moves them for a while.
    ProbePane* pane = Add(name, parent, bounds, gtk_event_box_new());
    ConnectDrawSignal(pane->GetWidget(), *pane);
    gtk_widget_set_app_paintable(pane->GetWidget(), TRUE);
    pane->onPaint = [pane, color](Graphics& graphics) {
      graphics.SetForeColor(color);
      graphics.FillRect(pane->GetBounds());
    };
    return pane;
  }

  static GdkPoint PlaceInFixed(const SubPane* pane) {
    GdkPoint place = {};
    // The widget's parent must be a container with the child properties "x" and "y", such as a
    // GtkFixed. The place is relative to that container, not to the window.
    gtk_container_child_get(GTK_CONTAINER(gtk_widget_get_parent(pane->GetWidget())),
                            pane->GetWidget(), "x", &place.x, "y", &place.y, nullptr);
    return place;
  }

  static GraphicsRef NewBitmapGraphics(DrawableRef& bitmap) {
    // The bitmap is handed back so that the caller keeps it alive while drawing and reading
    // pixels.
    bitmap = Drawable::Create(100, 100);
    return bitmap->NewGraphics();
  }
};

TEST_F(PaneWidget, ANewParentsOffsetsCountAsThoseOfTheFirstDo) {
  Window* window = NewWindow();
  ProbePane* box = Add("box", window, MakeRect(10, 10, 200, 200), gtk_fixed_new());
  // The container starts 2 to the right of and 18 below the box's corner. A pane at (30, 20) in a
  // box at (10, 10) thus lands at 30 - 10 - 2 = 18 and 20 - 10 - 18 = -8.
  box->containerFor = [box](SubPane&) { return ChildContainer{box->GetWidget(), 2, 18}; };
  ProbePane* born = Add("born", box, MakeRect(30, 20, 90, 50), gtk_button_new());
  ProbePane* holder = Add("holder", window, MakeRect(30, 20, 90, 50), gtk_button_new());
  ProbePane* carried = Add("carried", holder, MakeRect(30, 20, 90, 50), gtk_button_new());
  holder->SetParent(box);

  // Three ways into the box: created in it, moved to it, and carried along inside a moved pane.
  // The holder offers no container, so the widget of "carried" goes to that of the next ancestor,
  // the box.
  for (const ProbePane* pane : {born, holder, carried}) {
    EXPECT_EQ(gtk_widget_get_parent(pane->GetWidget()), box->GetWidget());
    EXPECT_THAT(PlaceInFixed(pane), testing::FieldsAre(18, -8));
  }
}

TEST_F(PaneWidget, AWidgetFollowsItsPageAndSurvivesHavingNone) {
  Window* window = NewWindow();
  ProbePane* tabs = Add("tabs", window, MakeRect(10, 10, 200, 200), gtk_fixed_new());
  tabs->currentPage = 1;
  tabs->containerFor = [tabs](SubPane& child) {
    return ChildContainer{child.GetPanelIndex() == 1 ? tabs->GetWidget() : nullptr};
  };
  ProbePane* button = Add("button", tabs, MakeRect(30, 20, 90, 50), gtk_button_new());

  button->SetPanelIndex(1);
  EXPECT_EQ(gtk_widget_get_parent(button->GetWidget()), tabs->GetWidget());
  // Page 7 has no container. The widget is parked hidden in the window's container, at the place
  // it has there, instead of losing its parent and with it its life.
  button->SetPanelIndex(7);
  EXPECT_EQ(gtk_widget_get_parent(button->GetWidget()), window->GetWidget());
  EXPECT_THAT(PlaceInFixed(button), testing::FieldsAre(30, 20));
  EXPECT_FALSE(gtk_widget_get_visible(button->GetWidget()));
}

TEST_F(PaneWidget, RepaintsWhenInvalidatedButNotFromInsideItsOwnPaint) {
  Window* window = NewWindow();
  ProbePane* pane = AddPainter("pane", window, MakeRect(20, 20, 80, 80), kRed);
  WaitUntilActive(Frame(window));
  EXPECT_EQ(PixelAt(At(Frame(window), 20, 20)), 0xFF0000);
  EXPECT_NE(PixelAt(At(Frame(window), 19, 19)), 0xFF0000);

  int paints = 0;
  // Asking for a repaint during the paint must neither recurse nor queue another one: the count is
  // 1 right after Update and still 1 once pending events have run.
  pane->onPaint = [&](Graphics&) {
    ++paints;
    pane->Invalidate(true);
    pane->Update();
  };
  pane->Invalidate(true);
  pane->Update();
  EXPECT_EQ(paints, 1);
  Settle();
  EXPECT_EQ(paints, 1);
  // The callback refers to the local counter, but the pane lives until the window is closed in
  // TearDown. A paint in between would write to a variable that is gone.
  pane->onPaint = nullptr;
}

TEST_F(PaneWidget, APaintMayCloseOrMoveAnyPane) {
  Window* window = NewWindow();
  ProbePane* first = AddPainter("first", window, MakeRect(0, 0, 50, 50), kRed);
  ProbePane* closed = Add("closed", window, MakeRect(50, 0, 100, 50), gtk_button_new());
  ProbePane* moved = Add("moved", window, MakeRect(100, 100, 150, 150), gtk_button_new());
  ProbePane* box = Add("box", window, MakeRect(90, 90, 200, 200), gtk_fixed_new());
  box->containerFor = [box](SubPane&) { return ChildContainer{box->GetWidget()}; };
  // The tree changes while GTK is walking it to draw. The pane closes itself during its own
  // callback, so it has to last until that callback returns.
  first->onPaint = [&](Graphics&) {
    closed->Close();
    moved->SetParent(box);
    first->Close();
  };
  WaitUntilActive(Frame(window));
  EXPECT_THAT(TakeLog(), ElementsAre("closed deleted", "first deleted"));
  EXPECT_EQ(gtk_widget_get_parent(moved->GetWidget()), box->GetWidget());

  AddPainter("last", window, MakeRect(0, 0, 50, 50), kRed)->onPaint = [&](Graphics&) {
    window->Close();
  };
  RunUntil([] { return GetWindowCount() == 0; });
  // Runs what is still pending after the window is gone, where a leftover draw or idle call would
  // touch deleted panes.
  Settle();
}

TEST_F(PaneWidget, DrawsATreeAnywhereAndPutsItsBoundsBack) {
  Window* window = NewWindow();
  ProbePane* outer = AddPainter("outer", window, MakeRect(100, 50, 160, 110), kRed);
  ProbePane* inner = AddPainter("inner", outer, MakeRect(110, 60, 120, 70), {0, 0, 255});
  DrawableRef bitmap;
  const GraphicsRef graphics = NewBitmapGraphics(bitmap);
  outer->DrawInto(graphics, 0, 0);

  // The outer corner (100, 50) is moved to (0, 0), so the inner pane covers 10 to 20 both ways and
  // (15, 15) is blue. The tree is 60 wide, which leaves (65, 5) untouched.
  EXPECT_EQ(graphics->Pixel(5, 5), kRed);
  EXPECT_EQ(graphics->Pixel(15, 15), RGBAColor(0, 0, 255));
  EXPECT_NE(graphics->Pixel(65, 5), kRed);
  EXPECT_EQ(inner->GetBounds(), MakeRect(110, 60, 120, 70));
}

TEST_F(PaneWidget, DrawsAHiddenWidgetAndLeavesItAsItWas) {
  Window* window = NewWindow();
  ProbePane* button = Add("button", window, MakeRect(30, 20, 110, 60), gtk_button_new());
  button->SetVisible(false);
  DrawableRef bitmap;
  const GraphicsRef graphics = NewBitmapGraphics(bitmap);
  // The red ground shows how far the drawing reaches. A button of 80 by 40 drawn at (10, 10) ends
  // at (90, 50): it covers (80, 45) and leaves (95, 55) red.
  graphics->SetForeColor(kRed);
  graphics->FillRect(MakeRect(0, 0, 100, 100));
  DrawWidgetInto(*button, *graphics, 10, 10);

  EXPECT_NE(graphics->Pixel(80, 45), kRed);
  EXPECT_EQ(graphics->Pixel(95, 55), kRed);
  EXPECT_EQ(gtk_widget_get_parent(button->GetWidget()), window->GetWidget());
  EXPECT_THAT(PlaceInFixed(button), testing::FieldsAre(30, 20));
  EXPECT_FALSE(gtk_widget_get_visible(button->GetWidget()));
}

}  // namespace
}  // namespace vell
