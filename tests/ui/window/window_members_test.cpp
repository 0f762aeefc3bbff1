/*
 * Opens windows from designs and checks under which keys, in which order and at which indices they
 * hold their members, through adding, closing and renaming. Keys reads a window's whole list,
 * while Member looks up one entry by key. Handlers write to the fixture's mLog, and Take empties
 * it, so each comparison covers only what has happened since the last one. Each test runs in both
 * flavours.
 */
#include "tests/support/flavours.h"
#include "vell/control.h"
#include "vell/window.h"

namespace test {
namespace {

class WindowMembers : public FlavouredTest {
 protected:
  ControlDesign SetMember(const char* name, int64_t index) const {
    // The index turns the key into name$index: "A" with 3 is listed as "A$3".
    ControlDesign design = ButtonDesign(name, {}, LifeHandlers());
    design.index = index;
    return design;
  }
};
TEST_IN_BOTH_FLAVOURS(WindowMembers);

std::vector<std::string> Keys(RuntimeObject* window,
                              stringStorage* (*keyAt)(RuntimeObject*,
                                                      int64_t) = WindowGetObjectName) {
  std::vector<std::string> keys;
  for (int64_t i = 0; i < WindowGetObjectCount(window); ++i) keys.push_back(Take(keyAt(window, i)));
  return keys;
}

TEST_P(WindowMembers, AreListedInOrderSortedAndByKind) {
  const Object window = Show(
      {.controls = {ButtonDesign("b", {}), {.type = "Timer", .name = "Clock"}, SetMember("A", 3)}});
  EXPECT_THAT(Keys(window), ElementsAre("b", "Clock", "A$3"));
  // Sorting ignores case: by character code "Clock" would come before "b".
  EXPECT_THAT(Keys(window, WindowGetAscendingOrderedObjectName), ElementsAre("A$3", "b", "Clock"));
  EXPECT_THAT(Keys(window, WindowGetDescendingOrderedObjectName), ElementsAre("Clock", "b", "A$3"));
  EXPECT_EQ(Own(WindowGetAscendingOrderedObject(window, 1)), Member(window, "B"));
  EXPECT_EQ(Own(RuntimeControlArrayItemReference(window, Str("a"), 3)), Member(window, "A$3"));
  // A control outside a set can't report 0, as that is a valid index, so it reports 2147483648.
  EXPECT_EQ(ControlIndexGetter(Member(window, "b"), 0), 2147483648);

  // The old getter counts nothing on a window of the newer flavour; the DesktopWindow getter below
  // counts the same two controls in both.
  EXPECT_EQ(windowControlCountGetter(window), IsNewer() ? 0 : 2);
  EXPECT_EQ(DesktopWindow_ControlCountGetter(window), 2);
  // Positions here count controls only: "Clock" is skipped, so "A$3" is at 1, though it is at 2 in
  // the whole list.
  EXPECT_EQ(Own(DesktopWindow_ControlGetter(window, 1)), Member(window, "A$3"));
  EXPECT_EQ(DesktopWindow_ObjectCountGetter(window), 1);
  EXPECT_EQ(Own(DesktopWindow_ObjectGetter(window, 0)), Member(window, "Clock"));

  // With three members, -1 and 3 lie just outside the valid range of 0 to 2.
  for (const int64_t index : {-1, 3}) {
    EXPECT_EQ(WindowGetObject(window, index), nullptr);
    for (const auto getter :
         {windowControl, DesktopWindow_ControlGetter, DesktopWindow_ObjectGetter}) {
      EXPECT_EQ(getter(window, index), nullptr);
      EXPECT_RAISED("OutOfBoundsException");
    }
  }
}

TEST_P(WindowMembers, OfAControlSetAreRenumberedAndFillTheFirstFreeIndex) {
  const Object window = Show({.controls = {SetMember("Row", 0), SetMember("Row", 1),
                                           SetMember("Row", 2), SetMember("Row", 5)}});
  RuntimeObject* third = Member(window, "Row$2");
  mLog.Take();

  // Without an index of its own, the new control takes 3, the first gap in 0, 1, 2, 5. Closing 1
  // then moves 2 to 1 and 3 to 2; the gap at 4 ends the run, so 5 stays. The moved ones are listed
  // last.
  AddControl(window, ButtonDesign("Row", {}, LifeHandlers()));
  ControlClose(Member(window, "Row$1"));
  EXPECT_THAT(Keys(window), ElementsAre("Row$0", "Row$5", "Row$1", "Row$2"));
  EXPECT_EQ(Member(window, "Row$1"), third);
  EXPECT_EQ(ControlIndexGetter(third, 0), 1);

  // After the renumbering 3 is free again, hence the second "Row3.Opening". The closed control
  // still logs its old index, 1.
  AddControl(window, ButtonDesign("Row", {}, LifeHandlers()));
  EXPECT_THAT(mLog.Take(), ElementsAre("Row3.Opening", "Row1.Closing", "Row3.Opening"));
}

TEST_P(WindowMembers, LoseOnlyTheControlThatClosesEvenIfItTookAnothersName) {
  const Object window = Show({.controls = {ButtonDesign("A", {}), ButtonDesign("B", {})}});
  // The new name leaves the key alone: the control is still found under "A", and closing it must
  // not remove the entry "B".
  ControlNameSetter(Member(window, "A"), Str("B"));
  ControlClose(Member(window, "A"));
  EXPECT_THAT(Keys(window), ElementsAre("B"));
}

TEST_P(WindowMembers, ReleaseOneWhoseKeyIsTakenAndOutliveOneThatWasNeverAdded) {
  Object window =
      Show({.controls = {ButtonDesign("Twin", {}), ButtonDesign("Twin", {1, 2, 3, 4})}});
  // The later of two designs with the same name gets the key; its bounds tell it from the first.
  EXPECT_THAT(Keys(window), ElementsAre("Twin"));
  EXPECT_EQ(BoundsOf(Member(window, "Twin")), (Bounds{1, 2, 3, 4}));

  // Allocated for the window but not added to its list. It outlives the window here, and must then
  // report no window instead of a stale pointer.
  const Object stray = Own(WindowAllocateObject(window, ClassNamed("DesktopButton")));
  RuntimeCloseWindow(window);
  window = nullptr;
  EXPECT_EQ(controlWindowGetter(stray, 0), nullptr);
}

TEST_P(WindowMembers, PutALateControlWhereTheFirstOfItsClassIs) {
  const Object window =
      Show({.controls = {ButtonDesign("Box", {0, 0, 300, 200}, LifeHandlers(),
                                      {ButtonDesign("First", {10, 10, 100, 40})})}});
  const Object late = AddControl(window, ButtonDesign("Late", {10, 60, 100, 40}));
  Settle();
  EXPECT_EQ(Own(ControlParentGetter(late, 0)), Member(window, "Box"));
  // Box starts at 0, 0 in a window at 100, 100, so 10, 60 comes out at 110, 160 on the screen.
  EXPECT_EQ(AreaOf(late), (Area{110, 160, 100, 40}));
}

TEST_P(WindowMembers, ALateControlIsActiveWhileItsWindowIs) {
  const Object window = Show({});
  const Object late = AddControl(window, ButtonDesign("Late", {10, 10, 100, 40}));
  EXPECT_TRUE(controlActiveGetter(late, 0));
  const Object other = Show({.name = "Other", .bounds = {500, 100, 300, 200}});
  EXPECT_FALSE(controlActiveGetter(late, 0));
  ActivateWindow(window);
  EXPECT_TRUE(controlActiveGetter(late, 0));
}

TEST_P(WindowMembers, TellAPaneChildItsWindowAndIndex) {
  // One variable serves all the children, so it holds the index written last. It is declared
  // before the window so that it outlives the handlers that refer to it.
  int64_t index = 0;
  const auto setWindow = [&](RuntimeObject* self, RuntimeObject* view) {
    mLog.Note(self, "Window", view);
  };
  const auto getIndex = [&](RuntimeObject*) { return index; };
  const auto setIndex = [&](RuntimeObject*, int64_t value) { index = value; };
  Define(
      {.name = "Child", .interfaces = {{"_PaneChild", {setWindow, nullptr, getIndex, setIndex}}}});

  const Object window = Show({.name = "Main", .controls = {{.type = "Child", .name = "C"}}});
  EXPECT_THAT(mLog.Take(), ElementsAre("Child.Window Main"));
  AddControl(window, {.type = "Child", .name = "C"});
  AddControl(window, {.type = "Child", .name = "C"});
  // "C" is taken, so the later two become members 0 and 1 of a set, while the first keeps its
  // plain key.
  EXPECT_THAT(Keys(window), ElementsAre("C", "C$0", "C$1"));
  EXPECT_EQ(index, 1);
}

}  // namespace
}  // namespace test
