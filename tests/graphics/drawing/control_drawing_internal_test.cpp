/*
 * Paints a 60 by 40 control on a real window, placed in three ways, and reads the result back from
 * the screen; the last test checks which image of a set is chosen for a display's scale. Painted
 * builds the window, puts the given painting into the control's onPaint and waits until the window
 * is shown before it reads. The expected boxes are the same for each placement, since the screen
 * is read in the window's coordinates.
 */
#include "graphics/drawing/graphics_object.h"
#include "graphics/picture/picture_pixbuf.h"
#include "tests/support/pixels.h"
#include "tests/ui/pane/probe_internal_test.h"

namespace vell {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::PixelBox;

// A drawing area has a GDK window of its own; a GtkFixed has none and draws on its parent's. In
// the container that is the event box's window, whose origin is not the top level's.
enum class Placement { kOwnWindow, kTransparent, kTransparentInContainer };

// A control of 60 by 40 points at (70, 50) in its window.
class ControlDrawing : public ProbeWindowTest, public testing::WithParamInterface<Placement> {
 protected:
  // What the window shows once the control has painted, as an application would, with `paint`.
  test::PixelGrid Painted(const std::function<void(RuntimeObject*)>& paint) {
    Window* window = NewWindow();
    SubPane* parent = window;
    if (GetParam() == Placement::kTransparentInContainer) parent = AddContainer(window);
    GtkWidget* widget =
        GetParam() == Placement::kOwnWindow ? gtk_drawing_area_new() : gtk_fixed_new();
    ProbePane* control = Add("control", parent, Rect::FromSize(70, 50, 60, 40), widget);
    ConnectDrawSignal(widget, *control);
    // Copies the painting, because the control keeps this function and may be asked to paint again
    // after Painted has returned.
    control->onPaint = [=](Graphics& graphics) {
      paint(PaintGraphics(graphics.shared_from_this()).Object());
    };
    window->Show();
    test::WaitUntilOnScreen(Frame(window));
    test::Settle();
    return test::ScreenPixels(test::AreaOf(window->GetWidget()));
  }

 private:
  SubPane* AddContainer(Window* window) {
    GtkWidget* box = gtk_event_box_new();
    GtkWidget* fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(box), fixed);
    gtk_widget_show(fixed);
    ProbePane* container = Add("container", window, Rect::FromSize(30, 20, 200, 200), box);
    container->containerFor = [=](SubPane&) { return ChildContainer{fixed}; };
    return container;
  }
};

INSTANTIATE_TEST_SUITE_P(Placements, ControlDrawing,
                         testing::Values(Placement::kOwnWindow, Placement::kTransparent,
                                         Placement::kTransparentInContainer));

TEST_P(ControlDrawing, IsRelativeToTheControlAndStaysInsideIt) {
  const test::PixelGrid screen = Painted([](RuntimeObject* g) {
    test::Fill(g, kRed, {-100, -100, 500, 500});
    graphicsForeColorSetter(g, kGreen);
    graphicsFillPolygon(g, test::Array<double>{0, 2, 3, 6, 3, 6, 8, 2, 8});
    // Is 30 by 30 from (50, 30), but the control ends at (60, 40), which leaves 10 by 10 at (120,
    // 80).
    test::DrawPicture(g, test::SolidPicture(30, 30, kBlue), 50, 30);
    EXPECT_EQ(graphicsPixelGetter(g, 3, 4), kGreen);
  });
  EXPECT_EQ(screen.BoxOf(kRed), (PixelBox{70, 50, 60, 40}));
  EXPECT_EQ(screen.BoxOf(kGreen), (PixelBox{72, 53, 4, 5}));
  EXPECT_EQ(screen.BoxOf(kBlue), (PixelBox{120, 80, 10, 10}));
}

TEST_P(ControlDrawing, IsTransformedAboutTheControlsCorner) {
  const test::PixelGrid screen = Painted([](RuntimeObject* g) {
    Graphics_Translate(g, 10, 5);
    test::Fill(g, kRed, {-100, -100, 500, 500});
    Graphics_Scale(g, 2, 2);
    test::Fill(g, kGreen, {1, 1, 3, 3});
    // The offset is not scaled: the black square lands at 70 + 10 + 5 * 2 = 90 across, and its
    // shadow 10 further on at 100, not 20 further.
    GraphicsShadow(g, kBlue, 10, 0, 0);
    test::Fill(g, test::kBlack, {5, 5, 2, 2});
  });
  EXPECT_EQ(screen.BoxOf(kRed), (PixelBox{70, 50, 60, 40}));
  EXPECT_EQ(screen.BoxOf(kGreen), (PixelBox{82, 57, 6, 6}));
  EXPECT_EQ(screen.BoxOf(kBlue), (PixelBox{100, 65, 4, 4}));
}

// Says that it is on a display of scale 2.
struct SharpPane : Pane {
  SharpPane() : Pane({}) {}
  double GetWidgetScaleFactor() const override { return 2; }
};

using PictureWidgets = test::ApplicationTest;

TEST_F(PictureWidgets, ShowTheImageThatSuitsTheScale) {
  const test::Object sharp = test::SolidPicture(32, 32, kBlue);
  // At 144 dots to the inch its 32 pixels make 16 points, the size asked for, at scale 2.
  PictureHResSetter(sharp, 0, 144);
  const test::Object set = test::NewImageSet(16, 16, {test::SolidPicture(16, 16, kRed), sharp});
  const auto imageFor = [&](const Pane* pane) {
    return GObjectRef<GtkImage>::Adopt(
        GTK_IMAGE(g_object_ref_sink(CreateImageFromPicture(set, pane, 16, 16))));
  };
  EXPECT_EQ(test::PixelsOf(gtk_image_get_pixbuf(imageFor(nullptr).Get())).At(15, 15), kRed);

  const SharpPane pane;
  cairo_surface_t* value = nullptr;
  // Hands out a new reference to the surface, which the CairoSurface below takes over; the image
  // itself is released at the end of this statement.
  g_object_get(imageFor(&pane).Get(), "surface", &value, nullptr);
  const CairoSurface surface(value);
  std::pair<double, double> scale;
  cairo_surface_get_device_scale(surface.get(), &scale.first, &scale.second);
  EXPECT_EQ(cairo_image_surface_get_width(surface.get()), 32);
  EXPECT_EQ(scale, std::pair(2.0, 2.0));
}

}  // namespace
}  // namespace vell
