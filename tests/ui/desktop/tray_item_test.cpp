/*
 * Adds tray items to a real tray, clicks their icons and checks which codes their handlers get,
 * what the icon shows and when it comes and goes. A click needs a place on the screen, so a test
 * first waits in ShowsColor until the tray has drawn the picture, then asks CenterOfIcon where it
 * is. The handlers note their calls in mLog, which the tests empty with Take after each step. The
 * last test runs with no tray started.
 */
#include "vell/tray_item.h"

#include <gtk/gtk.h>

#include "tests/support/display.h"
#include "tests/support/flavours.h"
#include "tests/support/pixels.h"
#include "vell/application.h"
#include "vell/picture.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace test {
namespace {

class TrayItemTest : public FlavouredTest {
 protected:
  // The tray has to run before a test adds an item, or there would be nothing to take the icon in.
  void SetUp() override {
    FlavouredTest::SetUp();
    StartTray();
  }

  const char* Pressed() const { return Pick("Pressed", "Action"); }

  // An item that notes its clicks, and whatever `act` does then.
  Object NewItem(std::function<void(RuntimeObject*, int64_t)> act = {}) const {
    Object item = New(Pick("DesktopTrayItem", "TrayItem"));
    // The handler holds a copy of the log, and what it notes there is read back through mLog.
    AddHandler(item, Pressed(),
               [log = mLog, act, event = Pressed()](RuntimeObject* self, int64_t code) {
                 // Notes the click before acting on it, so that the note is there even if `act`
                 // removes the item or quits.
                 log.Note(self, "Pressed", code);
                 if (act) act(self, code);
               });
    return item;
  }

  // The log's line for a click, for example "TrayItem.Pressed 100", with the class name of the
  // flavour under test.
  std::string PressOf(int64_t code) const {
    return std::string(Pick("DesktopTrayItem", "TrayItem")) + ".Pressed " + std::to_string(code);
  }
};
TEST_IN_BOTH_FLAVOURS(TrayItemTest);

// Null before the item is added and again after it is removed, which the tests use to see whether
// an icon exists.
GtkStatusIcon* IconOf(RuntimeObject* item) {
  return static_cast<GtkStatusIcon*>(TrayItemHandle(item, 0));
}

// An icon at x 100 that is 16 wide gives 108. The place holds only until the tray moves the icon.
Spot CenterOfIcon(RuntimeObject* item) {
  GdkRectangle area{};
  gtk_status_icon_get_geometry(IconOf(item), nullptr, &area, nullptr);
  return {area.x + area.width / 2, area.y + area.height / 2};
}

// Once the tray, another program, has taken the icon in and drawn it where it fits it in: it may
// still move the icon after taking it in, and nothing of this process tells when it is done.
bool ShowsColor(RuntimeObject* item, uint32_t color) {
  GtkStatusIcon* icon = IconOf(item);
  EXPECT_TRUE(RunUntil([icon] { return gtk_status_icon_is_embedded(icon); }));
  Settle();
  // Asks for the centre anew at each try, because the icon may move between tries.
  return RunUntil([item, color] { return PixelAt(CenterOfIcon(item)) == color; });
}

TEST_P(TrayItemTest, ReportsEachClickWithItsButton) {
  const Object item = NewItem();
  TrayItemSetPicture(item, 0, SolidPicture(16, 16, kRed));
  ASSERT_TRUE(AddTrayItem(nullptr, item));
  // Only once the icon shows is the tray done fitting it in.
  ASSERT_TRUE(ShowsColor(item, kRed));
  const Spot spot = CenterOfIcon(item);

  Click(spot);
  Click(spot, Button::kRight);
  RunUntil([&] { return !mLog.IsEmpty(); });
  // The left button reports 100 and the right one 101.
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf(100), PressOf(101)));

  DoubleClick(spot);
  // A double click has no code of its own: it reports two left presses.
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf(100), PressOf(100)));

  // Fired by hand, the event passes on whatever code it is given, here one that neither button
  // sends.
  FireTrayItemActionEvent(item, 7);
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf(7)));
  RemoveTrayItem(nullptr, item);
}

TEST_P(TrayItemTest, ShowsItsPictureAndHelpTagWhetherSetBeforeOrAfterBeingAdded) {
  const Object item = NewItem();
  const Object red = SolidPicture(16, 16, kRed);
  TrayItemSetPicture(item, 0, red);
  TrayItemSetHelpTag(item, 0, Str("Vell, running"));
  // There is no icon yet, so the item itself must keep the picture and the tag until it is added.
  EXPECT_EQ(TrayItemHandle(item, 0), nullptr);
  ASSERT_TRUE(AddTrayItem(nullptr, item));
  GtkStatusIcon* icon = IconOf(item);
  EXPECT_TRUE(ShowsColor(item, kRed));
  SaveScreenshot("tray_item_red");
  g_autofree gchar* tip = gtk_status_icon_get_tooltip_text(icon);
  EXPECT_STREQ(tip, "Vell, running");

  TrayItemSetPicture(item, 0, SolidPicture(16, 16, kBlue));
  // A nil tag must take the tooltip away, not leave an empty one.
  TrayItemSetHelpTag(item, 0, nullptr);
  EXPECT_TRUE(ShowsColor(item, kBlue));
  EXPECT_FALSE(gtk_status_icon_get_has_tooltip(icon));
  EXPECT_EQ(TrayItemHelpTagGetter(item, 0), nullptr);

  // Neither nil nor a vector picture gives the icon a pixbuf, so the blue one must go, yet the
  // getter still gives back what was set.
  for (const Object& none : {Object(), NewVectorPicture(16, 16)}) {
    TrayItemSetPicture(item, 0, none);
    EXPECT_EQ(gtk_status_icon_get_pixbuf(icon), nullptr);
    EXPECT_EQ(Own(TrayItemIconGetter(item, 0)), none);
  }
  RemoveTrayItem(nullptr, item);
}

TEST_P(TrayItemTest, ShowsOneIconForAnItemAddedTwiceAndKeepsItUntilBothAreRemoved) {
  const Object item = NewItem();
  EXPECT_TRUE(AddTrayItem(nullptr, item));
  GtkStatusIcon* first = IconOf(item);
  EXPECT_TRUE(AddTrayItem(nullptr, item));
  // The second adding is accepted but makes no new icon.
  EXPECT_EQ(IconOf(item), first);

  RemoveTrayItem(nullptr, item);
  // The handle is null after this one removal, and adding the item again gives it an icon.
  EXPECT_EQ(IconOf(item), nullptr);
  EXPECT_TRUE(AddTrayItem(nullptr, item));
  EXPECT_NE(IconOf(item), nullptr);

  // Quitting raises EndException, which has to be taken here, and removes the icon as well.
  Drov_ApplicationQuit(0);
  EXPECT_RAISED("EndException");
  EXPECT_EQ(IconOf(item), nullptr);
  // Only the test's own reference is left, so none of the three addings has leaked one.
  EXPECT_EQ(item->refCount, 1U);
}

TEST_P(TrayItemTest, LetsAHandlerRemoveItsOwnItemOrQuit) {
  // Works on `self` and captures no Object, since a captured reference to the item would keep it
  // alive.
  Object removing = NewItem([](RuntimeObject* self, int64_t) { RemoveTrayItem(nullptr, self); });
  TrayItemSetPicture(removing, 0, SolidPicture(16, 16, kRed));
  AddTrayItem(nullptr, removing);
  ASSERT_TRUE(ShowsColor(removing, kRed));
  const Spot spot = CenterOfIcon(removing);
  // The place was read beforehand, because from here on the test no longer holds the item. Its
  // handler then removes it in the middle of its own event.
  removing = {};
  Click(spot);
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf(100)));

  // Another colour, since the tray may show the first icon's pixels where it puts this one.
  const Object quitting = NewItem([](RuntimeObject*, int64_t) { Drov_ApplicationQuit(0); });
  TrayItemSetPicture(quitting, 0, SolidPicture(16, 16, kBlue));
  AddTrayItem(nullptr, quitting);
  ASSERT_TRUE(ShowsColor(quitting, kBlue));
  Click(CenterOfIcon(quitting), Button::kRight);
  EXPECT_THAT(mLog.Take(), ElementsAre(PressOf(101)));
  EXPECT_EQ(IconOf(quitting), nullptr);
}

// Nil and an object of another class are refused with false or null, and nothing is raised on the
// way.
TEST_P(TrayItemTest, AcceptsNilAndAnyOtherObject) {
  EXPECT_FALSE(AddTrayItem(nullptr, nullptr));
  RemoveTrayItem(nullptr, nullptr);
  const Object other = New("Picture");
  EXPECT_FALSE(AddTrayItem(nullptr, other));
  EXPECT_EQ(TrayItemIconGetter(other, 0), nullptr);
}

// A process of its own, so that no tray has been started.
class TrayItemWithoutTray : public ApplicationTest {};

TEST_F(TrayItemWithoutTray, IsAddedAndRemovedAllTheSame) {
  const Object item = New("DesktopTrayItem");
  TrayItemSetPicture(item, 0, SolidPicture(16, 16, kRed));
  EXPECT_TRUE(AddTrayItem(nullptr, item));
  GtkStatusIcon* icon = IconOf(item);
  ASSERT_NE(icon, nullptr);
  // Gives GTK its chance to embed the icon before checking that it has not.
  RunPendingEvents();
  EXPECT_FALSE(gtk_status_icon_is_embedded(icon));
  RemoveTrayItem(nullptr, item);
  EXPECT_EQ(IconOf(item), nullptr);
}

}  // namespace
}  // namespace test
