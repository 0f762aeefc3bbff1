#include "tests/support/flavours.h"
#include "ui/control/runtime_control.h"
#include "ui/databound/data_aware_class.h"
#include "vell/window.h"

namespace test {
namespace {

using vell::BoundControlKind;

struct BoundLabel : vell::DataAwareClass {
  explicit BoundLabel(RuntimeObject* control)
      : DataAwareClass(vell::RecordOf(control), BoundControlKind::kLabel) {}

  void BindTo(const char* name) { SetDataSource(vell::string(name, vell::kEncodingUTF8)); }
};

using DataAwareTest = ApplicationTest;

TEST_F(DataAwareTest, IsRegisteredWithAtMostOneDataControlOfItsWindow) {
  static EventLog sLog;
  vell::gDataControlLink = {
      .addBoundControl = [](RuntimeObject* data, RuntimeObject*,
                            BoundControlKind) { sLog.Note(data, "Add"); },
      .removeBoundControl = [](RuntimeObject* data, RuntimeObject*,
                               BoundControlKind) { sLog.Note(data, "Remove"); },
      .repopulateData = [](RuntimeObject* data) { sLog.Note(data, "Fill"); }};
  Define({.name = "DataControl", .base = "RectControl"});
  const Object window = OpenWindow({.controls = {{.type = "DataControl", .name = "People"},
                                                 {.type = "DataControl", .name = "Orders"},
                                                 {.type = "PushButton", .name = "Shown"}}});
  BoundLabel label(Member(window, "Shown"));

  label.BindTo("PEOPLE");
  label.BindToDataControl();
  EXPECT_THAT(sLog.Take(), ElementsAre("People.Add", "People.Fill", "People.Remove", "People.Add",
                                       "People.Fill"));
  label.BindTo("Shown");
  label.BindTo("");
  EXPECT_THAT(sLog.Take(), ElementsAre("People.Remove"));

  label.BindTo("Orders");
  const Object shown = Share(Member(window, "Shown"));
  RuntimeCloseWindow(window);
  label.UnbindFromDataControl();
  EXPECT_THAT(sLog.Take(), ElementsAre("Orders.Add", "Orders.Fill"));
}

}  // namespace
}  // namespace test
