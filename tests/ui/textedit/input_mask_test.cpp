/*
 * Drives a text field that has an input mask through keys, clicks and setters, and compares its
 * text, its caret and the events that its handlers get. ShowMasked sets the mask only once the
 * field is there with its properties, so a text among them is the first that the mask checks.
 * Taking the log also empties it, so a test takes it just before the step whose events it
 * compares. A refusal's position counts characters from 1, the caret's from 0.
 */
#include "tests/support/clipboard_peer.h"
#include "tests/support/handlers.h"
#include "tests/ui/textedit/text_control_test.h"

namespace test {
namespace {

class InputMaskTest : public TextControlTest {
 protected:
  // A field that notes "Field.Refused" with the text and the position that its handler is given,
  // and then takes the mask.
  RuntimeObject* ShowMasked(const char* mask, Settings properties = {}) {
    const auto refused = [this](RuntimeObject* self, stringStorage* text, int64_t position) {
      mLog.Note(self, "Refused", text, position);
    };
    RuntimeObject* field = ShowControl(Pick("DesktopTextField", "TextField"), std::move(properties),
                                       {{Pick("ValidationFailed", "ValidationError"), refused}});
    EditMaskSetter(field, 0, Str(mask));
    return field;
  }

  // The entries of refusals only.
  std::vector<std::string> TakeRefusals() {
    // Empties the whole log, so the changes and moves noted so far are dropped along with the
    // refusals that are handed back.
    std::vector<std::string> refusals;
    for (std::string& entry : mLog.Take()) {
      if (entry.starts_with("Field.Refused")) refusals.push_back(std::move(entry));
    }
    return refusals;
  }
};
TEST_IN_BOTH_FLAVOURS(InputMaskTest);

// With a selection, this is where the selection starts.
int64_t Caret(RuntimeObject* field) { return editSelStartGetter(field, 0); }

TEST_P(InputMaskTest, FillsInLiteralsAndRefusesWhatDoesNotFit) {
  RuntimeObject* field = ShowMasked("(###) ###-####");
  EXPECT_EQ(TextOf(field), "(");
  Click(CenterOf(field));
  PressKeys("End");
  TypeText("1");
  EXPECT_EQ(TextOf(field), "(1");
  mLog.Take();
  // The handler gets the text as the key would have made it, "(1x", and the place of the character
  // that does not fit, the third. The field keeps "(1".
  TypeText("x");
  EXPECT_EQ(TextOf(field), "(1");
  EXPECT_THAT(mLog.Take(), ElementsAre("Field.Refused (1x 3")) << "and no change is reported";
  // The 3 ends the first group, the literals ")" and " " go in without being typed, and the 4
  // follows them: seven characters, so the caret is at 7.
  TypeText("234");
  EXPECT_EQ(TextOf(field), "(123) 4");
  EXPECT_EQ(Caret(field), 7);
  // The first BackSpace takes the 4 and the second the space. A deleted literal is not put back at
  // once, or the field could not be emptied past it.
  PressKeys("BackSpace BackSpace");
  EXPECT_EQ(TextOf(field), "(123)");
  EXPECT_EQ(Caret(field), 5);

  const Copier copier("unchanged");
  PressKeys("ctrl+a ctrl+c");
  EXPECT_EQ(PasteInAnotherProgram(), "(123)");
  EXPECT_EQ(TextOf(field), "(123)");
  // Home ends the selection that ctrl+a made, so BackSpace finds nothing before the caret. None of
  // these keys types a character, so none may count as refused.
  PressKeys("F5 Home BackSpace");
  EXPECT_EQ(TextOf(field), "(123)");
  EXPECT_EQ(Caret(field), 0);
  EXPECT_THAT(TakeRefusals(), IsEmpty());
}

// A mask of the window's design comes before the field's pane, which shows its literals as it
// opens, and tells nothing of them; a text that does not fit it stays as it was.
TEST_P(InputMaskTest, ADesignedMaskFillsInItsLiteralsFromTheStart) {
  RuntimeObject* field =
      ShowControl(Pick("DesktopTextField", "TextField"), {{"Mask", "(###) ###-####"}});
  EXPECT_EQ(TextOf(field), "(");
  EXPECT_THAT(mLog.Take(), IsEmpty());
  Click(CenterOf(field));
  PressKeys("End");
  TypeText("555");
  EXPECT_EQ(TextOf(field), "(555) ");

  // The ? wants a letter, so the 1 does not fit, and not even a part of the text is changed.
  RuntimeObject* unfit =
      ShowControl(Pick("DesktopTextField", "TextField"), {{"Text", "12"}, {"Mask", "?##"}});
  EXPECT_EQ(TextOf(unfit), "12");
  // Here the mask stands before the text in the list, and the literal after the second digit is
  // filled in all the same.
  RuntimeObject* fit =
      ShowControl(Pick("DesktopTextField", "TextField"), {{"Mask", "##-##"}, {"Text", "12"}});
  EXPECT_EQ(TextOf(fit), "12-");
}

// What the mask makes of a key is one change, told once the caret is where the mask put it.
TEST_P(InputMaskTest, ReportsItsChangeOnceTheCaretIsInPlace) {
  std::vector<std::string> seen;
  const auto note = [&seen](const char* what) {
    return HandlerOfShape(Shape::kPlain, [&seen, what](RuntimeObject* self) {
      seen.push_back(std::string(what) + " " + TextOf(self) + " " + std::to_string(Caret(self)));
    });
  };
  const Object window =
      Show({.controls = {{.type = Pick("DesktopTextField", "TextField"),
                          .name = "Field",
                          .bounds = Bounds{20, 60, 200, 28},
                          .handlers = {{Pick("TextChanged", "TextChange"), note("text")},
                                       {Pick("SelectionChanged", "SelChange"), note("caret")}}}}});
  RuntimeObject* field = Member(window, "Field");
  EditMaskSetter(field, 0, Str("(###) ###"));
  Click(CenterOf(field));
  PressKeys("End");
  // The click and End may have moved the caret, which is not what is compared.
  seen.clear();
  TypeText("12");
  // The caret starts at 1, behind the "(". The text handler for the first key already reads 2, not
  // the old 1, and each key gives one pair of calls.
  EXPECT_THAT(seen, ElementsAre("text (1 2", "caret (1 2", "text (12 3", "caret (12 3"));
}

// The limit holds for what the mask takes of a key as it does for any typed key: a key that it
// refuses changes nothing and fires nothing, wherever the caret is.
TEST_P(InputMaskTest, ALimitRefusesKeysWithoutAnEvent) {
  RuntimeObject* field = ShowMasked("&&&&&&", {{"LimitText", 4}, {"Text", "aőc"}});
  Click(CenterOf(field));
  PressKeys("End");
  // The limit counts characters: "aőcü" is four of them, though six bytes in UTF-8.
  TypeText("ü");
  EXPECT_EQ(TextOf(field), "aőcü");
  mLog.Take();
  TypeText("x");
  // Puts the caret at 1, inside the full text; the move is then dropped from the log, so that only
  // what "y" causes is left.
  PressKeys("Home Right");
  mLog.Take();
  TypeText("y");
  SaveScreenshot("input_mask_limit");
  EXPECT_EQ(TextOf(field), "aőcü");
  EXPECT_EQ(Caret(field), 1);
  EXPECT_THAT(mLog.Take(), IsEmpty());
  PressKeys("shift+Right");
  TypeText("z");
  EXPECT_EQ(TextOf(field), "azcü") << "a key in place of the selection fits";

  Set(field, {{"Text", ""}, {"LimitText", 2}});
  EditMaskSetter(field, 0, Str("##-#"));
  mLog.Take();
  // The mask would go on to "12-", but that is three characters and the limit is 2.
  TypeText("12");
  EXPECT_EQ(TextOf(field), "12") << "without the literal past the limit";
  EXPECT_EQ(Caret(field), 2);
  EXPECT_THAT(mLog.Take(), ElementsAre(Changed(), Moved(), Changed(), Moved()));
  // The new mask has its literal at the same place past the limit, so the text stays "12" and
  // there is no change to report.
  EditMaskSetter(field, 0, Str("##/#"));
  EXPECT_THAT(mLog.Take(), IsEmpty());
}

TEST_P(InputMaskTest, TakesLettersInItsCase) {
  RuntimeObject* field = ShowMasked(">AAA");
  Click(CenterOf(field));
  TypeText("aé1ß");
  EXPECT_EQ(TextOf(field), "AÉ1ß");
  EXPECT_THAT(TakeRefusals(), IsEmpty());
}

TEST_P(InputMaskTest, TakesOnlyASCIIForLetters) {
  RuntimeObject* field = ShowMasked("??");
  Click(CenterOf(field));
  TypeText("aé");
  EXPECT_EQ(TextOf(field), "a");
  // The é is the second character, whatever its length in bytes.
  EXPECT_THAT(TakeRefusals(), ElementsAre("Field.Refused aé 2"));
}

TEST_P(InputMaskTest, AReadOnlyFieldIsNotChangedByKeys) {
  RuntimeObject* field = ShowMasked("###", {{"ReadOnly", true}, {"Text", "12"}});
  Click(CenterOf(field));
  PressKeys("End");
  // The 3 would fit the mask and the x would not: neither gets as far as being refused.
  TypeText("3x");
  PressKeys("BackSpace");
  EXPECT_EQ(TextOf(field), "12");
  EXPECT_THAT(TakeRefusals(), IsEmpty());
}

// A new mask checks the text at once, as if the text had just been typed.
TEST_P(InputMaskTest, ChecksTheTextWhenItIsSet) {
  // `shown` is the text once the mask has checked it; a null `refusal` means that the handler must
  // not be called.
  struct Case {
    const char* mask;
    const char* text;
    const char* shown;
    const char* refusal;
  };
  // In the C++ strings, "\\##" is the mask \##, whose first # is a literal: "#4" fits and "44"
  // fails at its first character. A backslash at the mask's end adds no place, so "123" fails at 3
  // under "##\\". The 9 and the a may go unfilled, as "5" and "é3" show.
  const Case cases[] = {
      {">AAA", "abc", "ABC", nullptr},
      {"<??", "AB", "ab", nullptr},
      {"99#", "5", "5", nullptr},
      {"99#", "a", "a", "Field.Refused a 1"},
      {">", "any length at all", "ANY LENGTH AT ALL", nullptr},
      {"#.##", "1", "1.", nullptr},
      {"\\##", "#4", "#4", nullptr},
      {"\\##", "44", "44", "Field.Refused 44 1"},
      {"##\\", "12", "12", nullptr},
      {"##\\", "123", "123", "Field.Refused 123 3"},
      {"&&", "\t", "\t", "Field.Refused \t 1"},
      {"A-A", "1", "1-", nullptr},
      {"éa#", "é3", "é3", nullptr},
  };
  RuntimeObject* field = ShowMasked("");
  for (const Case& test : cases) {
    Set(field, {{"Text", test.text}});
    EditMaskSetter(field, 0, Str(test.mask));
    EXPECT_EQ(TextOf(field), test.shown) << test.mask;
    const std::vector<std::string> refusals = TakeRefusals();
    EXPECT_EQ(refusals,
              test.refusal ? std::vector<std::string>{test.refusal} : std::vector<std::string>{})
        << test.mask;
    // Takes the mask off, so that the next text meets its own mask and not this one.
    EditMaskSetter(field, 0, nullptr);
  }
}

// The Mask that a handler sets is checked at once; what it refuses then only beeps.
TEST_P(InputMaskTest, AHandlerThatSetsAMaskTheTextDoesNotFitIsCalledOnce) {
  int calls = 0;
  const auto refused = [&calls](RuntimeObject* self, stringStorage*, int64_t) {
    // Setting the mask again refuses "abc" again, inside the handler. The count stops a field that
    // would call the handler each time at 10 calls, instead of letting it recurse without end.
    if (++calls < 10) EditMaskSetter(self, 0, Str("###"));
  };
  RuntimeObject* field = ShowControl(Pick("DesktopTextField", "TextField"), {{"Text", "abc"}},
                                     {{Pick("ValidationFailed", "ValidationError"), refused}});
  EditMaskSetter(field, 0, Str("###"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(TextOf(field), "abc");

  EditMaskSetter(field, 0, Str("###"));
  EXPECT_EQ(calls, 2) << "and the handler is called again for the next refusal";
}

TEST_P(InputMaskTest, ReservesTheTilde) {
  RuntimeObject* field = ShowMasked("");
  Set(field, {{"Text", "12"}});
  EditMaskSetter(field, 0, Str("#~"));
  EXPECT_RAISED("UnsupportedFormatException",
                "Invalid Mask.  The tilde character (~) is reserved for future use.");
  EXPECT_EQ(TextOf(field), "12");
  EXPECT_THAT(TakeRefusals(), IsEmpty());
}

TEST_P(InputMaskTest, UsesTheLocalesSeparatorsForMoney) {
  UseLocale("de_DE");
  RuntimeObject* field = ShowMasked("");
  Set(field, {{"Text", "1.234,5"}});
  // The mask is written with a comma for groups and a point for decimals whatever the locale; in
  // German they match "." and "," in the text.
  EditMaskSetter(field, 0, Str("#,###.#"));
  EXPECT_EQ(TextOf(field), "1.234,5");
  EXPECT_THAT(TakeRefusals(), IsEmpty());
}

}  // namespace
}  // namespace test
