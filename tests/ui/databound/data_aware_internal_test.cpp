/*
 * Checks when a bound control registers with the data control that its data source names, and when
 * it leaves it. The fixture fills the hooks for adding, removing and refilling with functions that
 * log the data control, so each expected list is the sequence of calls that binding made. One test
 * steers the binding by hand through a small subclass, the other through real controls in a
 * window.
 */
#include "tests/support/flavours.h"
#include "ui/control/runtime_control.h"
#include "ui/databound/data_aware_class.h"
#include "vell/window.h"

namespace test {
namespace {

using vell::BoundControlKind;

struct BoundLabel : vell::DataAwareClass {
  explicit BoundLabel(RuntimeObject* control)
      : DataAwareClass(*vell::RecordOrRaise<vell::RuntimeControl>(control),
                       BoundControlKind::kLabel) {}

  void BindTo(const char* name) { SetDataSource(vell::string(name, vell::kEncodingUTF8)); }
};

EventLog gLog;

class DataAwareTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    vell::gAddBoundControl.Fill(
        [](RuntimeObject* data, RuntimeObject*, BoundControlKind) { gLog.Note(data, "Add"); });
    vell::gRemoveBoundControl.Fill(
        [](RuntimeObject* data, RuntimeObject*, BoundControlKind) { gLog.Note(data, "Remove"); });
    vell::gRepopulateData.Fill([](RuntimeObject* data) { gLog.Note(data, "Fill"); });
    Define({.name = "DataControl", .base = "RectControl"});
  }
};

TEST_F(DataAwareTest, IsRegisteredWithAtMostOneDataControlOfItsWindow) {
  const Object window = OpenWindow({.controls = {{.type = "DataControl", .name = "People"},
                                                 {.type = "DataControl", .name = "Orders"},
                                                 {.type = "PushButton", .name = "Shown"}}});
  BoundLabel label(Member(window, "Shown"));

  // Names match whatever their case, so PEOPLE finds People. Binding again leaves the data control
  // first, hence the Remove between the two Adds.
  label.BindTo("PEOPLE");
  label.BindToDataControl();
  EXPECT_THAT(gLog.Take(), ElementsAre("People.Add", "People.Fill", "People.Remove", "People.Add",
                                       "People.Fill"));
  label.BindTo("Shown");
  label.BindTo("");
  EXPECT_THAT(gLog.Take(), ElementsAre("People.Remove"));

  label.BindTo("Orders");
  // Keeps the control alive past its window. The close must not log a Remove, nor may the
  // unbinding after it.
  const Object shown = Share(Member(window, "Shown"));
  RuntimeCloseWindow(window);
  label.UnbindFromDataControl();
  EXPECT_THAT(gLog.Take(), ElementsAre("Orders.Add", "Orders.Fill"));
}

TEST_F(DataAwareTest, AControlIsBoundFromItsOpeningToItsClosing) {
  for (const char* type : {"CheckBox", "Label", "PopupMenu", "ComboBox", "TextField", "TextArea"}) {
    const Object window = OpenWindow(
        {.controls = {{.type = type, .name = "Shown", .properties = {{"DataSource", "People"}}},
                      {.type = "DataControl", .name = "People"}}});
    // Opening made the first Add and Fill; a new data field then binds again, and closing the
    // control makes the last Remove.
    Set(Member(window, "Shown"), {{"DataField", "Age"}});
    ControlClose(Member(window, "Shown"));
    EXPECT_THAT(gLog.Take(), ElementsAre("People.Add", "People.Fill", "People.Remove", "People.Add",
                                         "People.Fill", "People.Remove"))
        << type;
  }
}

}  // namespace
}  // namespace test
