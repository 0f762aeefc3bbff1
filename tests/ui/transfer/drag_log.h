/*
 * Turns drag events and the contents of a drag item into short strings that tests can compare
 * whole. DragHandlers supplies the handlers, which write to copies of the caller's EventLog, and
 * its drop handler lists the entries through ItemsOf and DropRectOf.
 */
#pragma once

#include <string>
#include <vector>

#include "standin/files.h"
#include "tests/support/flavours.h"
#include "vell/drag_item.h"

namespace test {

// "left,top widthxheight" of the current item.
inline std::string DropRectOf(RuntimeObject* drag) {
  return std::to_string(dragItemDropLeft(drag, 0)) + ',' +
         std::to_string(dragItemDropTop(drag, 0)) + ' ' +
         std::to_string(dragItemDropWidth(drag, 0)) + 'x' +
         std::to_string(dragItemDropHeight(drag, 0));
}

// The text or path and the rectangle of each item from the current one on.
inline std::string ItemsOf(RuntimeObject* drag) {
  std::string items;
  // The current entry is listed before the first step, so an item with one entry still gives one.
  // The walk leaves the last entry current; a second call without a reset would list that one
  // alone.
  do {
    const Object file = Own(dragItemFolderItemGetter(drag, 0));
    items += '[' + (file ? PathOf(file) : Take(dragItemTextGetter(drag, 0)));
    items += " at " + DropRectOf(drag) + ']';
  } while (DragItemNextItem(drag));
  return items;
}

enum class Entry { kAccepted, kRefused };

// Handlers that note the four drag events.
inline std::vector<Handler> DragHandlers(const EventLog& log, Entry entry = Entry::kAccepted) {
  const auto enter = [log, entry](RuntimeObject* self, RuntimeObject*, int64_t action) {
    log.Note(self, "DragEnter", action);
    // Returning true from DragEnter refuses the drag.
    return entry == Entry::kRefused;
  };
  const auto over = [log](RuntimeObject* self, int64_t x, int64_t y, RuntimeObject*, int64_t) {
    log.Note(self, "DragOver", x, y);
    return false;
  };
  const auto exit = [log](RuntimeObject* self, RuntimeObject*, int64_t) {
    log.Note(self, "DragExit");
  };
  const auto drop = [log](RuntimeObject* self, RuntimeObject* drag, int64_t action) {
    log.Note(self, "DropObject " + ItemsOf(drag), action);
  };
  // DragEnter has to stay first, since tests copy or replace it through front().
  return {{"DragEnter", enter}, {"DragOver", over}, {"DragExit", exit}, {"DropObject", drop}};
}

}  // namespace test
