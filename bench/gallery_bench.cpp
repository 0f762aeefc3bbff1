/*
 * Compares two heap figures from a single run of reopen_gallery, so memory that stays behind after
 * each opening raises the ratio.
 */
#include <cstdio>
#include <sstream>

#include "bench/comparison.h"
#include "tests/support/display.h"
#include "tests/support/process.h"

namespace bench {
namespace {

struct BytesInUse {
  double whenWarm = 0;
  double atEnd = 0;
};

// One long run serves both sides.
const BytesInUse& ReopenGallery() {
  static const BytesInUse sBytes = [] {
    test::StartDisplay();
    const test::Finished run = test::RunProgram(test::OurProgram("reopen_gallery"));
    BytesInUse bytes;
    // The program prints the warm figure first and the final one second.
    std::istringstream(run.output) >> bytes.whenWarm >> bytes.atEnd;
    if (run.status != 0) std::fputs("The gallery failed, or left objects alive.\n", stderr);
    // A nonzero exit status discards both figures, even if they were read.
    return run.status == 0 ? bytes : BytesInUse();
  }();
  return sBytes;
}

const Measurement kReopening(
    "window: heap after opening the gallery 1,000 times", Unit::kBytes,
    [] { return ReopenGallery().atEnd; }, "after 100 times",
    [] { return ReopenGallery().whenWarm; }, 1.05);

}  // namespace
}  // namespace bench
