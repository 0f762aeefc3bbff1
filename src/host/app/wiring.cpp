// Where a lower layer needs a higher one it declares a seam. All seams are filled here, while the
// library loads.

namespace vell {
namespace {

void WireLayers() {}

[[maybe_unused]] const bool sIsWired = (WireLayers(), true);

}  // namespace
}  // namespace vell
