/*
 * Times sorting and adding list box rows in child processes, each of which prints its own seconds;
 * the argument picks the variant to run.
 */
#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

double SecondsOf(const char* argument) {
  // The display has to be there before the child starts, since the child opens its list on it.
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram("sort_rows", {argument}));
  // std::stod throws if the line does not begin with a number, so a child that prints no figure
  // never counts as zero seconds.
  return std::stod(child.ReadLine());
}

const Measurement kSorting(
    "list box: sort 100,000 rows by a text column", Unit::kSeconds,
    [] { return SecondsOf("vell"); }, "a GtkListStore sorted by that column",
    [] { return SecondsOf("bare"); }, 1.5);

const Measurement kSortingByHandler(
    "list box: sort 100,000 rows through a comparison handler", Unit::kSeconds,
    [] { return SecondsOf("vell-handler"); }, "a GtkListStore with a sort function",
    [] { return SecondsOf("bare-function"); }, 3);

double SecondsToAdd(const char* mode) {
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram("add_children", {mode}));
  return std::stod(child.ReadLine());
}

// A child goes in where the last one went, without moving the rows after the folder again.
const Measurement kAddingChildren(
    "list box: 20,000 children of the first of 100,000 rows, from its expand event", Unit::kSeconds,
    [] { return SecondsToAdd("folder"); }, "as many rows added at the end",
    [] { return SecondsToAdd("append"); }, 1.5);

}  // namespace
}  // namespace bench
