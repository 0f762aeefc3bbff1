// The data control through which the tests of bound controls walk a table of people.
#pragma once

#include <utility>
#include <vector>

#include "standin/window_builder.h"

namespace test {

// "Nav", at the top of its window, over the table "people" through the query.
inline standin::ControlDesign PeopleNavigator(const char* query,
                                              std::vector<standin::Handler> handlers = {}) {
  return {.type = "DataControl",
          .name = "Nav",
          .bounds = {{10, 10, 300, 30}},
          .properties = {{"Caption", "People"}, {"TableName", "people"}, {"SQLQuery", query}},
          .handlers = std::move(handlers)};
}

}  // namespace test
