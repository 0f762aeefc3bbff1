/*
 * Opens the two GStreamer libraries and answers whether both can be used. The first failed test
 * decides the answer, which a static keeps for later calls, so its message is printed once.
 */
#include "ui/media/gstreamer_library.h"

#include <cstdio>

namespace vell {
namespace {

constinit RuntimeLibrary<GStreamerFunctions> gCore("libgstreamer-1", "libgstreamer-1.0.so.0");
constinit RuntimeLibrary<GStreamerVideoFunctions> gVideo("libgstvideo-1", "libgstvideo-1.0.so.0");

// Why GStreamer cannot be used, or null. The video library is looked for only after the core.
const char* FindLibraries() {
  // Both presence tests come before the completeness tests, so a missing video library is reported
  // even where the core is incomplete.
  if (!gCore.Get().IsPresent()) return "Cannot find libgstreamer-1\n";
  if (!gVideo.Get().IsPresent()) return "Cannot find libgstvideo-1\n";
  if (!gVideo.Get().IsComplete()) return "Incompatible version of libgstvideo\n";
  if (!gCore.Get().IsComplete()) return "Incompatible version of libgstreamer\n";
  return nullptr;
}

}  // namespace

bool InitializeGStreamer() {
  static const bool sUsable = [] {
    const char* failure = FindLibraries();
    if (failure) {
      std::fputs(failure, stdout);
      std::fflush(stdout);
    }
    return !failure;
  }();
  return sUsable;
}

const GStreamerFunctions& GStreamer() { return gCore.Get(); }
const GStreamerVideoFunctions& GStreamerVideo() { return gVideo.Get(); }

}  // namespace vell
