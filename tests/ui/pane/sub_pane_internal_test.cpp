/*
 * Tests the tree of panes without windows or widgets: ownership and deletion, moving and bounds,
 * the mouse, enabling, pages, drops and rounding. Every test starts from the same four panes and
 * calls them directly. Those about closing read the shared log, where a "deleted" entry marks the
 * real end of a pane, which may come later than its Close.
 */
#include <algorithm>

#include "tests/ui/pane/probe_internal_test.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/weak_pane.h"

namespace vell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A root with the children a and b; a has the child inner.
class PaneTree : public testing::Test {
 protected:
  void TearDown() override {
    // Some tests close the root themselves. The weak reference is empty by then, which keeps it
    // from being closed twice.
    if (mRootLife) mRoot->Close();
  }

  // The order of the members matters: the log comes before the panes that write to it, and each
  // parent before its children.
  Log mLog;
  ProbePane* mRoot = new ProbePane(mLog, "root", nullptr, MakeRect(0, 0, 200, 100));
  ProbePane* mA = new ProbePane(mLog, "a", mRoot, MakeRect(0, 0, 100, 100));
  ProbePane* mB = new ProbePane(mLog, "b", mRoot, MakeRect(100, 0, 200, 100));
  ProbePane* mInner = new ProbePane(mLog, "inner", mA, MakeRect(10, 10, 50, 50));
  WeakPane<> mRootLife = mRoot;
};

TEST_F(PaneTree, ClosingDeletesTheChildrenFirstFromLastToFirst) {
  mRoot->Close();
  EXPECT_THAT(mLog, ElementsAre("b deleted", "inner deleted", "a deleted", "root deleted"));
}

TEST_F(PaneTree, APaneClosedInsideAScopeLeavesTheTreeAndGoesWithTheScope) {
  const WeakPane<> weak = mB;
  {
    const EventScope scope(*mB);
    mB->Close();
    // A second Close must do nothing. The pane is already out of the tree and weak references to
    // it are empty, but its memory lasts as long as the scope, so the entry appears after the
    // block.
    mB->Close();
    EXPECT_TRUE(scope.Closed());
    EXPECT_FALSE(weak);
    EXPECT_THAT(mRoot->GetChildren(), ElementsAre(mA));
    EXPECT_THAT(mLog, IsEmpty());
  }
  EXPECT_THAT(mLog, ElementsAre("b deleted"));
}

TEST_F(PaneTree, AScopeNoticesThatAnAncestorWasClosed) {
  {
    const EventScope scope(*mInner);
    mRoot->Close();
    EXPECT_TRUE(scope.Closed());
    // Not even b is deleted yet, though it is no ancestor of the scope's pane. All four go once
    // the scope ends.
    EXPECT_THAT(mLog, IsEmpty());
  }
  EXPECT_EQ(mLog.size(), 4);
}

TEST_F(PaneTree, AScopeReleasesThePanesItHeldWhereverThePaneWent) {
  {
    const EventScope scope(*mInner);
    // The scope began when a was the parent. It has to release a and not whatever is above the
    // pane at its end; a pane still held would not be deleted by the Close below.
    mInner->SetParent(mB);
  }
  EXPECT_THAT(mLog, IsEmpty());
  mA->Close();
  EXPECT_THAT(mLog, ElementsAre("a deleted"));
  EXPECT_TRUE(mRoot->ContainsSubPane(mInner, true));
  EXPECT_FALSE(mRoot->ContainsSubPane(mInner, false));
}

TEST_F(PaneTree, ALockedPaneOutlivesItsParent) {
  mInner->Lock();
  mA->Close();
  EXPECT_THAT(mLog, ElementsAre("a deleted"));
  // The parent lets go of the locked child, so that no pointer to a deleted pane is left in it.
  EXPECT_EQ(mInner->GetParent(), nullptr);
  EXPECT_TRUE(mInner->Unlock());
}

TEST_F(PaneTree, AScopeOnAPaneDeeperThanItHoldsStillNoticesAnAncestorClosing) {
  std::vector<SubPane*> chain = {mInner};
  for (int depth = 0; depth < 20; ++depth) {
    chain.push_back(new ProbePane(mLog, "deep", chain.back()));
  }
  {
    const EventScope scope(*chain.back());
    // This pane lies so far above the scope's that the scope does not hold it, so the test locks
    // it to use it after Close. The scope has to remember the closing even once the pane is
    // unlocked.
    SubPane* between = chain[3];
    between->Lock();
    between->Close();
    EXPECT_TRUE(scope.Closed());
    between->Unlock();
    EXPECT_TRUE(scope.Closed());
  }
  // The chain holds inner at 0 and the deep panes at 1 to 20. Closing the one at 3 deletes 3 to
  // 20, which makes 18, and leaves two under inner.
  EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "deep deleted"), 18);
}

TEST_F(PaneTree, ASecondDelegateReplacesTheFirstAfterAFailedCheck) {
  PaneDelegate first;
  PaneDelegate second;
  mA->SetDelegate(&first);
  // Setting the same delegate again is allowed and fails no check. A different one fails it but is
  // installed all the same.
  mA->SetDelegate(&first);
  mA->SetDelegate(&second);
  EXPECT_THAT(test::TakeFailedChecks(), ElementsAre("not mDelegate"));
  EXPECT_EQ(mA->GetDelegate(), &second);
}

TEST_F(PaneTree, RefusesAMissingParentAndOneInsideItself) {
  mA->SetParent(nullptr);
  mA->SetParent(mInner);
  EXPECT_THAT(test::TakeFailedChecks(), ElementsAre("newParent", testing::_));
  EXPECT_EQ(mA->GetParent(), mRoot);
}

TEST_F(PaneTree, DescendantsMoveAlongUpToTheLargestCoordinate) {
  mA->SetBounds(MakeRect(32740, 5, 32840, 105));
  // Inner moves by the same 32740 and 5 as its parent. Its right edge would be 50 + 32740 = 32790
  // and is cut to 32767, the largest 16-bit coordinate.
  EXPECT_EQ(mInner->GetBounds(), MakeRect(32750, 15, 32767, 55));
}

TEST_F(PaneTree, ExitsComeBeforeEntriesAndAHiddenPaneIsLeft) {
  mRoot->MouseMove(150, 20);
  mRoot->MouseMove(20, 20);
  mInner->SetVisible(false);
  mRoot->MouseMove(21, 20);
  // Entries go from the outer pane to the inner one. After inner is hidden, the same spot belongs
  // to a alone, which was entered before and so gets no second entry.
  EXPECT_THAT(mLog, ElementsAre("b enter", "b exit", "a enter", "inner enter", "inner exit"));
}

TEST_F(PaneTree, NothingCanBeEnabledInsideADisabledPane) {
  mInner->SetEnabled(false, false);
  mA->SetEnabled(false, false);
  mInner->SetEnabled(true, false);
  // The request to enable is dropped, not kept for later: inner's own state stays off while a is
  // disabled.
  EXPECT_FALSE(mInner->GetOwnEnabled());
  EXPECT_TRUE(mB->IsEnabled());
}

TEST_F(PaneTree, OnlyThePanesOfTheCurrentPageAreVisible) {
  mRoot->currentPage = 1;
  mA->SetPanelIndex(2);
  mB->SetPanelIndex(1);
  EXPECT_EQ(mInner->GetPanelIndex(), 2);
  mA->SetVisible(false);
  // Inner took over page 2 from its parent. Hiding and showing a must not bring it up while the
  // root shows page 1.
  mA->SetVisible(true);
  EXPECT_FALSE(mA->IsVisible());
  EXPECT_FALSE(mInner->IsVisible());
  EXPECT_TRUE(mB->IsVisible());
}

TEST_F(PaneTree, ADropGoesToTheInnermostPaneThatAcceptsAny) {
  EXPECT_EQ(mRoot->FindDropTarget(nullptr, 20, 20), nullptr);
  mA->AcceptDataDrop(string("text", kEncodingASCII));
  // Types that differ just in case count as one. At (20, 20) inner is the innermost pane but
  // accepts nothing, so the search goes up to a; at (150, 20) neither b nor the root accepts any.
  mA->AcceptDataDrop(string("TEXT", kEncodingASCII));
  EXPECT_EQ(mA->GetAcceptedDataTypes().size(), 1);
  EXPECT_EQ(mRoot->FindDropTarget(nullptr, 20, 20), mA);
  EXPECT_EQ(mRoot->FindDropTarget(nullptr, 150, 20), nullptr);
}

TEST_F(PaneTree, RoundsDevicePixelsAwayFromZero) {
  EXPECT_EQ(mRoot->ToDevicePixels(2.5), 3);
  EXPECT_EQ(mRoot->ToDevicePixels(-2.5), -3);
  EXPECT_EQ(mRoot->ToDevicePixels(2.1, Rounding::kUp), 3);
  EXPECT_EQ(mRoot->ToDevicePixels(2.9, Rounding::kDown), 2);
  EXPECT_EQ(mRoot->RectToDevicePixels(MakeRect(0, 0, 40000, 1)).right, 32767);
  mRoot->SetScaleFactor(2);
  // With a scale of 2, three device pixels are 1.5 units, which round to 2.
  EXPECT_EQ(mRoot->FromDevicePixels(3), 2);
}

}  // namespace
}  // namespace vell
