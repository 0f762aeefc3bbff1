#include "core/loop/loop_wake.h"

#include <glib.h>

#include <utility>

namespace vell {

struct WatchSource {
  GSource source;
  DescriptorWatch* watch;

  // The descriptor leaves the poll entirely: with no conditions left, poll(2) would still report a
  // hang-up, and GLib would dispatch this source on every iteration.
  static gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
    reinterpret_cast<WatchSource*>(source)->watch->Disarm();
    return G_SOURCE_CONTINUE;
  }

  static constexpr GSourceFuncs kFunctions = {nullptr, nullptr, Dispatch,
                                              nullptr, nullptr, nullptr};
};

namespace {

GIOCondition ConditionsFor(WaitFor wait) {
  const auto bits = uint8_t(wait);
  return GIOCondition(((bits & uint8_t(WaitFor::kReadable)) ? G_IO_IN : 0) |
                      ((bits & uint8_t(WaitFor::kWritable)) ? G_IO_OUT : 0));
}

bool sShouldSkipWait = false;

gboolean IsWakeDue(GSource*, gint* timeout) {
  *timeout = -1;
  return sShouldSkipWait;
}

gboolean IsWakeDueAfterPoll(GSource*) { return sShouldSkipWait; }

gboolean ConsumeWake(GSource*, GSourceFunc, gpointer) {
  sShouldSkipWait = false;
  return G_SOURCE_CONTINUE;
}

constexpr GSourceFuncs kWakeFunctions = {
    IsWakeDue, IsWakeDueAfterPoll, ConsumeWake, nullptr, nullptr, nullptr};

}  // namespace

DescriptorWatch::~DescriptorWatch() {
  if (!mSource) return;
  g_source_destroy(mSource);
  g_source_unref(mSource);
}

void DescriptorWatch::Arm(int descriptor, WaitFor conditions) {
  if (conditions == WaitFor::kNothing || descriptor < 0) return Disarm();
  if (IsArmed() && descriptor == mDescriptor && conditions == mConditions) return;
  if (!mSource) {
    // GLib's functions table is only read, whatever its declared type says.
    mSource =
        g_source_new(const_cast<GSourceFuncs*>(&WatchSource::kFunctions), sizeof(WatchSource));
    reinterpret_cast<WatchSource*>(mSource)->watch = this;
    g_source_set_name(mSource, "descriptor watch");
    g_source_attach(mSource, nullptr);
  }
  if (IsArmed() && descriptor == mDescriptor) {
    g_source_modify_unix_fd(mSource, mTag, ConditionsFor(conditions));
  } else {
    Disarm();
    mTag = g_source_add_unix_fd(mSource, descriptor, ConditionsFor(conditions));
  }
  mDescriptor = descriptor;
  mConditions = conditions;
}

void DescriptorWatch::Disarm() {
  if (!IsArmed()) return;
  g_source_remove_unix_fd(mSource, std::exchange(mTag, nullptr));
  mDescriptor = -1;
  mConditions = WaitFor::kNothing;
}

void SkipNextWait() {
  static GSource* const sWake = [] {
    GSource* wake = g_source_new(const_cast<GSourceFuncs*>(&kWakeFunctions), sizeof(GSource));
    g_source_set_name(wake, "skip next wait");
    g_source_attach(wake, nullptr);
    return wake;
  }();
  // Read when the next iteration prepares, so no wake-up of a poll is needed on the main thread.
  sShouldSkipWait = sWake != nullptr;
}

}  // namespace vell
