// What the files of the run-time list box share.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/sort_by_index.h"
#include "core/object/event.h"
#include "ui/listbox/runtime_listbox.h"

namespace vell {

void RaiseOutOfBounds();

// One sort of one list. While a level with a comparison handler is sorted, its rows are lent to
// the sort, and the list finds them here by their current places.
struct RuntimeListbox::SortRun {
  // A row and the rows after it that are deeper: a folder travels with its children.
  struct Group {
    int32_t start = 0;  // in `lent`
    int32_t count = 1;
    // The sort column's text, or null for a row without that cell.
    const std::string* key = nullptr;
  };

  // A row of the level being sorted, at its current place, or null for a row outside it.
  RowEntry* LentRow(int64_t row) {
    if (!sort || row < levelFirst || row >= levelFirst + levelCount) return nullptr;
    const int32_t position = PositionOfRow(row);
    const Group& group = sort->At(position);
    return lent[static_cast<size_t>(group.start + (row - FirstRowOf(position)))].get();
  }

  // Where a position's group now begins among the rows.
  int64_t FirstRowOf(int32_t position) {
    if (uniform) return levelFirst + position;
    int64_t row = levelFirst;
    for (int32_t earlier = 0; earlier < position; ++earlier) row += sort->At(earlier).count;
    return row;
  }

  int32_t PositionOfRow(int64_t row) {
    if (uniform) return static_cast<int32_t>(row - levelFirst);
    int64_t first = levelFirst;
    for (int32_t position = 0;; ++position) {
      first += sort->At(position).count;
      if (row < first) return position;
    }
  }

  int64_t column = 0;
  bool abandoned = false;
  // A comparison handler raised, which ended the sort.
  bool raised = false;
  int64_t levelFirst = 0;
  int64_t levelCount = 0;
  bool uniform = true;
  int32_t groupCount = 0;
  std::vector<std::unique_ptr<RowEntry>> lent;
  IndexSort<Group>* sort = nullptr;
};

}  // namespace vell
