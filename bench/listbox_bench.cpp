#include <string>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

double SecondsOf(const char* argument) {
  test::StartDisplay();
  test::ChildProcess child(test::OurProgram("sort_rows", {argument}));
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

}  // namespace
}  // namespace bench
