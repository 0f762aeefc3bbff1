#include "examples/gallery/gallery.h"

#include <gtk/gtk.h>

#include <cstdlib>

#include "tests/support/desktop.h"
#include "tests/support/display.h"
#include "vell/control.h"
#include "vell/encoding.h"
#include "vell/label.h"
#include "vell/listbox.h"
#include "vell/page_panel.h"
#include "vell/text_field.h"
#include "vell/window.h"

namespace test {
namespace {

struct Look {
  const char* name;
  const char* theme;
  const char* scale = "1";
};

class Gallery : public ApplicationTest, public testing::WithParamInterface<Look> {
 protected:
  void SetUp() override {
    setenv("GTK_THEME", GetParam().theme, true);
    setenv("GDK_SCALE", GetParam().scale, true);
    // Room for the whole window at twice the size.
    StartDisplay("2560x1920");
    ApplicationTest::SetUp();
  }

  static void Visit(RuntimeObject* window) {
    const auto status = [&] { return Take(LabelCaptionGetter(Member(window, "Status"), 0)); };
    const std::string screenshot = std::string("gallery_") + GetParam().name;
    WaitUntilActive(window);
    SaveScreenshot(screenshot);

    // Each field is as tall as the theme makes its text and frame.
    for (const char* name : {"Name", "Phone", "PersonName"}) {
      RuntimeObject* field = Member(window, name);
      int needed = 0;
      gtk_widget_get_preferred_height(Target(field).Widget(), &needed, nullptr);
      EXPECT_GE(ctlPosGetter(field, kVellHeight), needed) << name;
    }

    Click(CenterOf(Member(window, "Coffee")));
    EXPECT_EQ(status(), "Coffee, then.");
    Click(At(Member(window, "Landscape"), 30, 40));
    EXPECT_EQ(CenterOf(Member(window, "Sun")), At(Member(window, "Landscape"), 30, 40));
    Click(CenterOf(Member(window, "Next")));
    EXPECT_EQ(PagePanelValueGetter(Member(window, "Pages"), 0), 1);

    Click(CenterOf(Member(window, "Name")));
    TypeText("Ada");
    EXPECT_EQ(status(), "You wrote: Ada");
    // The mask has put its opening bracket in already.
    Click(CenterOf(Member(window, "Phone")));
    PressKeys("End");
    TypeText("5x");
    EXPECT_EQ(Take(editTextGetter(Member(window, "Phone"), 0)), "(5");
    EXPECT_EQ(status(), "Only a digit fits at 3.");

    GtkToolbar* tools = GTK_TOOLBAR(Target(Member(window, "Tools")).Widget());
    Click(CenterOf(GTK_WIDGET(gtk_toolbar_get_nth_item(tools, 1))));
    EXPECT_EQ(status(), "Pressed Bold: on.");

    // The third folder opens by its triangle and fills itself.
    RuntimeObject* larder = Member(window, "Larder");
    const int64_t rowHeight = ListGetRowHeight(larder, 0);
    const int64_t rowsBefore = listCountGetter(larder, 0);
    const int64_t herbs = rowsBefore - 1;
    Click(At(larder, 10,
             static_cast<int>(ListGetHeaderHeight(larder, 0) + herbs * rowHeight + rowHeight / 2)));
    EXPECT_EQ(listCountGetter(larder, 0), rowsBefore + 3);
    EXPECT_EQ(Take(listGetCell(larder, herbs + 1, 0)), "Basil");
    // A note is edited in place.
    listEditCell(larder, 1, 1);
    WaitUntilOnScreen(Own(listActiveCellGetter(larder, 0)));
    TypeText("Juicy");
    PressKeys("Return");
    EXPECT_EQ(status(), "Apples: Juicy");
    // A check box is ticked inside its box, at the start of its column.
    const auto widthOf = [&](int64_t column) {
      return static_cast<int>(
          listColWidthActualGetter(Own(listColumnGetter(larder, column, true)), 0));
    };
    constexpr int64_t kPears = 2;
    Click(
        At(larder, widthOf(0) + widthOf(1) + 9,
           static_cast<int>(ListGetHeaderHeight(larder, 0) + kPears * rowHeight + rowHeight / 2)));
    EXPECT_EQ(status(), "Pears: in stock");

    // The records walk forward from the first.
    RuntimeObject* person = Member(window, "PersonName");
    EXPECT_EQ(Take(editTextGetter(person, 0)), "Ada");
    Click(At(Member(window, "Navigator"), 167, 15));
    EXPECT_EQ(Take(editTextGetter(person, 0)), "Grace");

    PressKeys("alt+c");
    Click(CenterOf(Member(Member(window, "Container"), "Knock")));
    EXPECT_THAT(status(), HasSubstr("container"));
    SaveScreenshot(screenshot + "_used");
  }
};

TEST_P(Gallery, OpensAndClosesOverAndOverWithoutLeavingAnObject) {
  constexpr int kRounds = 6;
  gallery::LoadPlugins();
  RuntimeClass* type = gallery::DefineGallery();
  // The process keeps the encoding that the data control takes, UTF-8, once it is made.
  const Object shared = Own(GetEncodingObjectFromCode(0x08000100));
  const int64_t objectsBefore = RuntimeDebugObjectCount();
  for (int round = 0; round < kRounds; ++round) {
    Object window = NewWindow(type);
    // Every other one closes before it has reached the screen.
    if (round % 2 == 0) Visit(window);
    RuntimeCloseWindow(window);
    window = nullptr;
    EXPECT_EQ(RuntimeDebugObjectCount(), objectsBefore) << "in round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(, Gallery,
                         testing::Values(Look{"light", "Adwaita"}, Look{"dark", "Adwaita:dark"},
                                         Look{"scaled", "Adwaita", "2"}),
                         [](const auto& look) { return look.param.name; });

}  // namespace
}  // namespace test
