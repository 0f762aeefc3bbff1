#include "vell/text_field.h"

#include <gtk/gtk.h>

#include "tests/support/flavours.h"
#include "tests/support/handlers.h"

namespace test {
namespace {

class TextFieldTest : public FlavouredTest {
 protected:
  std::vector<Handler> NotingHandlers() {
    return {mLog.Of(Pick("TextChanged", "TextChange")),
            mLog.Of(Pick("SelectionChanged", "SelChange"))};
  }

  // A button first, which has the focus, then the field.
  RuntimeObject* ShowField(const char* newer, const char* classic, Settings properties = {}) {
    const Object window = Show({.controls = {ButtonDesign("OK", {20, 10, 80, 30}),
                                             {.type = Pick(newer, classic),
                                              .name = "Field",
                                              .bounds = {{20, 60, 200, 28}},
                                              .properties = std::move(properties),
                                              .handlers = NotingHandlers()}}});
    return Member(window, "Field");
  }
};
TEST_IN_BOTH_FLAVOURS(TextFieldTest);

std::string TextOf(RuntimeObject* field) { return Take(editTextGetter(field, 0)); }

TEST_P(TextFieldTest, TypesAccentedText) {
  RuntimeObject* field = ShowField("DesktopTextField", "TextField", {{"Text", "x"}});
  EXPECT_THAT(mLog.Take(), IsEmpty());
  Click(CenterOf(field));
  PressKeys("End");
  mLog.Take();
  TypeText("é");
  EXPECT_EQ(TextOf(field), "xé");
  EXPECT_THAT(mLog.Take(),
              ElementsAre(std::string("Field.") + Pick("TextChanged", "TextChange"),
                          std::string("Field.") + Pick("SelectionChanged", "SelChange")));
}

}  // namespace
}  // namespace test
