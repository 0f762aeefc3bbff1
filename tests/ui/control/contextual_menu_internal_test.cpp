/*
 * Checks how a contextual menu's two events, building the menu and delivering the choice, climb
 * from a control through its parent to the window. Each test shows the same nested controls, calls
 * the library's entry points on the innermost one, and reads from the log which handlers ran. A
 * handler that returns true or raises ends the climb.
 */
#include "ui/control/contextual_menu.h"

#include "tests/support/flavours.h"
#include "vell/exception.h"

namespace test {
namespace {

// Inner lies in Outer, in the window.
class ContextualMenuChain : public FlavouredTest {
 protected:
  std::vector<Handler> Handlers(bool answer) const {
    // The second event's name depends on the flavour, but it is logged as "Selected" in both, so
    // one expectation serves them.
    return {mLog.Answering<RuntimeObject*, int64_t, int64_t>(answer, "ConstructContextualMenu"),
            {Pick("ContextualMenuItemSelected", "ContextualMenuAction"),
             mLog.Answering<RuntimeObject*>(answer, "Selected").code}};
  }

  Object ShowChain(bool outerAnswers) const {
    return Show(
        {.name = "Main",
         .handlers = Handlers(false),
         .controls = {ButtonDesign("Outer", {10, 20, 200, 100}, Handlers(outerAnswers),
                                   {ButtonDesign("Inner", {30, 40, 100, 40}, Handlers(false))})}});
  }
};
TEST_IN_BOTH_FLAVOURS(ContextualMenuChain);

TEST_P(ContextualMenuChain, LeadsThroughTheParentsToTheWindow) {
  RuntimeObject* inner = Member(ShowChain(false), "Inner");
  EXPECT_FALSE(vell::ConstructContextualMenu(inner, nullptr, {35, 47}));
  EXPECT_FALSE(vell::DeliverContextualMenuChoice(inner, nullptr));
  // The point is given in the window's coordinates and each handler gets it in its own: (35, 47)
  // less Inner's (30, 40) is (5, 7), and less Outer's (10, 20) is (25, 27).
  EXPECT_THAT(mLog.Take(),
              ElementsAre("Inner.ConstructContextualMenu Nil 5 7",
                          "Outer.ConstructContextualMenu Nil 25 27",
                          "Main.ConstructContextualMenu Nil 35 47", "Inner.Selected Nil",
                          "Outer.Selected Nil", "Main.Selected Nil"));
}

TEST_P(ContextualMenuChain, EndsAtTheHandlerThatTakesCharge) {
  RuntimeObject* inner = Member(ShowChain(true), "Inner");
  EXPECT_TRUE(vell::ConstructContextualMenu(inner, nullptr, {35, 47}));
  EXPECT_TRUE(vell::DeliverContextualMenuChoice(inner, nullptr));
  // Inner declines and Outer accepts, so the window must hear of neither event.
  EXPECT_THAT(mLog.Take(), testing::Not(testing::Contains(HasSubstr("Main"))));
}

// What the handler raises goes back to the caller, and no other handler runs while it is pending.
TEST_P(ContextualMenuChain, EndsAtTheHandlerThatRaises) {
  const std::vector<Handler> raising = {
      {"ConstructContextualMenu",
       [log = mLog](RuntimeObject* self, RuntimeObject*, int64_t, int64_t) {
         log.Note(self, "ConstructContextualMenu");
         RaiseOutOfBoundsException();
         // The answer is false, yet the calls below return true: a raised exception counts as
         // taking charge.
         return false;
       }},
      {Pick("ContextualMenuItemSelected", "ContextualMenuAction"),
       [log = mLog](RuntimeObject* self, RuntimeObject*) {
         log.Note(self, "Selected");
         RaiseOutOfBoundsException();
         return false;
       }}};
  const Object window =
      Show({.name = "Main",
            .handlers = Handlers(false),
            .controls = {ButtonDesign("Outer", {10, 20, 200, 100}, Handlers(false),
                                      {ButtonDesign("Inner", {30, 40, 100, 40}, raising)})}});
  RuntimeObject* inner = Member(window, "Inner");
  EXPECT_TRUE(vell::ConstructContextualMenu(inner, nullptr, {35, 47}));
  // Takes the first exception, so that the second call starts with none pending.
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_TRUE(vell::DeliverContextualMenuChoice(inner, nullptr));
  EXPECT_RAISED("OutOfBoundsException");
  EXPECT_THAT(mLog.Take(), ElementsAre("Inner.ConstructContextualMenu", "Inner.Selected"));
}

}  // namespace
}  // namespace test
