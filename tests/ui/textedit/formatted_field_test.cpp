#include <memory>
#include <utility>

#include "tests/support/handlers.h"
#include "tests/ui/textedit/text_control_test.h"
#include "vell/control.h"

namespace test {
namespace {

class FormattedFieldTest : public TextControlTest {
 protected:
  RuntimeObject* ShowFormatted() {
    return ShowControl(Pick("DesktopTextField", "TextField"), {{"Format", "#,##0.00"}});
  }
};
TEST_IN_BOTH_FLAVOURS(FormattedFieldTest);

struct Selection {
  int64_t start;
  int64_t length;
  bool operator==(const Selection&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Selection& selection) {
  return stream << selection.start << "+" << selection.length;
}

Selection SelectionOf(RuntimeObject* field) {
  return {editSelStartGetter(field, 0), editSelLengthGetter(field, 0)};
}

std::string FormattedOf(RuntimeObject* field) {
  return Take(TextFieldFormattedTextGetter(field, 0));
}

TEST_P(FormattedFieldTest, ShowsZeroFormattedWhileEmpty) {
  RuntimeObject* field = ShowFormatted();
  EXPECT_EQ(TextOf(field), "0.00");
  EXPECT_EQ(FormattedOf(field), "0.00");
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

// Coming back by Tab, the field puts back the selection that it had, over GTK's selecting the whole
// text; by a click, GTK puts the caret where the click lands.
TEST_P(FormattedFieldTest, ShowsTheTextFormattedOnlyWithoutTheFocus) {
  RuntimeObject* field = ShowFormatted();
  Click(CenterOf(field));
  EXPECT_EQ(TextOf(field), "");
  TypeText("1234.5");
  PressKeys("Left Left");
  PressKeys("Tab");
  EXPECT_EQ(TextOf(field), "1,234.50");
  EXPECT_EQ(FormattedOf(field), "1,234.50");

  PressKeys("Tab");
  EXPECT_EQ(TextOf(field), "1234.5");
  EXPECT_EQ(SelectionOf(field), (Selection{4, 0}));

  PressKeys("Tab");
  Click(At(field, 10, 14));
  EXPECT_EQ(TextOf(field), "1234.5");
  EXPECT_EQ(SelectionOf(field), (Selection{0, 0}));
}

// The text that a handler of the lost focus sets is formatted once, and comes back unformatted.
TEST_P(FormattedFieldTest, KeepsTheTextThatAHandlerOfTheLostFocusSets) {
  const auto setText = [](RuntimeObject* self) { editTextSetter(self, 0, Str("1234.5")); };
  RuntimeObject* field =
      ShowControl(Pick("DesktopTextField", "TextField"), {{"Format", "#,##0.00"}},
                  {{Pick("FocusLost", "LostFocus"), HandlerOfShape(Shape::kPlain, setText)}});
  Click(CenterOf(field));
  TypeText("7");
  PressKeys("Tab");
  EXPECT_EQ(TextOf(field), "1,234.50");
  EXPECT_EQ(FormattedOf(field), "1,234.50");

  PressKeys("Tab");
  EXPECT_EQ(TextOf(field), "1234.5");
}

// A handler of the lost focus that takes the focus back finds the typed text, and leaves it there.
TEST_P(FormattedFieldTest, KeepsWhatWasTypedWhenAHandlerOfTheLostFocusTakesTheFocusBack) {
  const auto refusals = std::make_shared<int>(1);
  const auto takeBack = [refusals](RuntimeObject* self) {
    if (std::exchange(*refusals, 0) == 1) RuntimeSetFocus(self);
  };
  RuntimeObject* field =
      ShowControl(Pick("DesktopTextField", "TextField"), {{"Format", "#,##0.00"}},
                  {{Pick("FocusLost", "LostFocus"), HandlerOfShape(Shape::kPlain, takeBack)}});
  Click(CenterOf(field));
  TypeText("1234.5");
  PressKeys("Tab");
  EXPECT_EQ(*refusals, 0);
  EXPECT_EQ(TextOf(field), "1234.5");

  PressKeys("Tab");
  EXPECT_EQ(TextOf(field), "1,234.50");
  PressKeys("Tab");
  EXPECT_EQ(TextOf(field), "1234.5");
}

// The limit is on the text, whose formatting may be longer and shows whole.
TEST_P(FormattedFieldTest, ShowsTheWholeFormattingOfATextAtItsLimit) {
  RuntimeObject* field = ShowControl(Pick("DesktopTextField", "TextField"),
                                     {{"Format", "#,##0.00"}, {"LimitText", 6}});
  Click(CenterOf(field));
  TypeText("12345.6");
  EXPECT_EQ(TextOf(field), "12345.");
  PressKeys("Tab");
  SaveScreenshot("formatted_field_at_its_limit");
  EXPECT_EQ(TextOf(field), "12,345.00");

  editLimitTextSetter(field, 0, 5);
  editTextSetter(field, 0, Str("9876.5"));
  EXPECT_EQ(TextOf(field), "9,876.00") << "of what the field holds";
  mLog.Take();
  PressKeys("Tab");
  EXPECT_EQ(TextOf(field), "9876.");
  EXPECT_THAT(mLog.Take(), testing::Not(testing::Contains(Changed())));
  TypeText("4");
  EXPECT_EQ(TextOf(field), "9876.") << "which is full";
}

TEST_P(FormattedFieldTest, UsesTheLocalesSeparators) {
  UseLocale("de_DE");
  RuntimeObject* field = ShowFormatted();
  Click(CenterOf(field));
  TypeText("1234,5");
  PressKeys("Tab");
  EXPECT_EQ(TextOf(field), "1.234,50");
}

}  // namespace
}  // namespace test
