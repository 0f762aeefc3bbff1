/*
 * Checks what a drag item stores, with no window or mouse involved. An item is a list of entries
 * with a current one, on which the getters and setters act; adding inserts behind the current
 * entry and moves to the new one, and a reset goes back to the first.
 */
#include "standin/pictures.h"
#include "tests/ui/transfer/drag_log.h"

namespace test {
namespace {

TEST(DragItem, AnItemHoldsOneEntryOfEachKindAndRawDataByType) {
  const Object drag = New("DragItem");
  DragItemConstructorWithRectControl(drag, nullptr, 1, 2, 3, 4, nullptr);
  EXPECT_EQ(DropRectOf(drag), "0,0 0x0");
  for (const auto isAvailable :
       {DragItemTextAvailable, DragItemPictureAvailable, DragItemFolderItemAvailable}) {
    EXPECT_FALSE(isAvailable(drag));
  }

  dragItemTextSetter(drag, 0, Str("old"));
  dragItemTextSetter(drag, 0, Str("new"));
  dragItemFolderItemSetter(drag, 0, FolderItemAt("/a"));
  dragItemPictureSetter(drag, 0, NewPicture(1, 1));
  DragItemSetMacData(drag, Str("abcd"), Str("one"));
  // Private and plain data come back through the same getter, whatever the letter case of the
  // type. Raw data of type "TEXT" does not touch the text entry, which stays "new".
  DragItemSetPrivateMacData(drag, Str("TEXT"), Str("two"));

  EXPECT_EQ(Take(dragItemTextGetter(drag, 0)), "new");
  EXPECT_EQ(PathOf(Own(dragItemFolderItemGetter(drag, 0))), "/a");
  EXPECT_TRUE(IsA(Own(dragItemPictureGetter(drag, 0)), "Picture"));
  EXPECT_EQ(Take(DragItemGetMacData(drag, Str("ABCD"))), "one");
  EXPECT_EQ(Take(DragItemGetMacData(drag, Str("text"))), "two");
  EXPECT_FALSE(DragItemMacDataAvailable(drag, Str("abc")));
}

TEST(DragItem, AnItemAddedInTheMiddleKeepsThoseBehindIt) {
  const Object drag = New("DragItem");
  const auto add = [&](const char* text) {
    DragItemAddItem(drag, 0, 0, 1, 1);
    dragItemTextSetter(drag, 0, Str(text));
  };
  dragItemTextSetter(drag, 0, Str("a"));
  add("c");
  DragItemReset(drag);
  // The reset made "a" current again, so "b" lands between "a" and "c".
  add("b");
  DragItemReset(drag);
  EXPECT_EQ(ItemsOf(drag), "[a at 0,0 0x0][b at 0,0 0x0][c at 0,0 0x0]");
  // The walk in ItemsOf ended on "c", and a failed step leaves the item there.
  EXPECT_FALSE(DragItemNextItem(drag));
  EXPECT_EQ(Take(dragItemTextGetter(drag, 0)), "c");
}

TEST(DragItem, APictureSurvivesBeingAssignedToItself) {
  const Object drag = New("DragItem");
  DragItemConstructorWithWindow(drag, nullptr, 0, 0, 0, 0, NewPicture(1, 1));
  // The temporary owner ends with this statement, so only the drag item still keeps the picture
  // alive. A setter that released the old picture before holding the new one would destroy it.
  RuntimeObject* borrowed = Own(DragItemDragPictureGetter(drag, 0));
  DragItemDragPictureSetter(drag, borrowed);
  EXPECT_TRUE(IsA(Own(DragItemDragPictureGetter(drag, 0)), "Picture"));
}

TEST(DragItem, NilIsReported) {
  EXPECT_EQ(dragItemTextGetter(nullptr, 0), nullptr);
  EXPECT_EQ(dragItemGetHandle(nullptr), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("obj && obj->mCurrentEntry", "obj"));
}

}  // namespace
}  // namespace test
